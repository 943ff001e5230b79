// The floors a document's save and open are compared with: the least work
// that moves the same strokes between memory and a file.
//
// Open: the file read in large pieces and every stroke's points copied into
// an array of the stroke's own. Save: every stroke's points copied from the
// shapes into one buffer the size of the file, which is written in large
// pieces through the same temporary-file-and-replace path a save takes.
// Neither parses or builds anything; what a save or open costs beyond them
// is the archive's and the objects' own.
#pragma once

#include "engine/model/FOMultiPageModelManager.h"
#include "engine/shapes/FODrawShape.h"
#include "framework/Exceptions.h"
#include "framework/File.h"
#include "framework/MirrorFile.h"

#include <algorithm>
#include <cstring>
#include <vector>

namespace bench {

// Large pieces, as a reader or writer that wants the disk's full rate asks.
const size_t kFloorPiece = 1 << 20;

// Reads the open file from its start; each of the strokes takes nPoints
// points from its place in the file (the file split in equal strides).
inline void ReadAndCopy(CFile& file, int nStrokes, int nPoints, std::vector<std::vector<POINT>>& out)
{
    file.SeekToBegin();
    const size_t length = static_cast<size_t>(file.GetLength());
    const size_t stride = std::max<size_t>(1, length / static_cast<size_t>(std::max(1, nStrokes)));
    const size_t size = static_cast<size_t>(nPoints) * sizeof(POINT);
    std::vector<BYTE> piece(kFloorPiece);
    out.clear();
    out.reserve(static_cast<size_t>(nStrokes));
    size_t pieceStart = 0;
    for (;;) {
        const UINT n = file.Read(piece.data(), static_cast<UINT>(piece.size()));
        if (n < size)
            break;
        // Every stroke whose place falls in this piece takes its points
        // from there.
        while (static_cast<int>(out.size()) < nStrokes && out.size() * stride < pieceStart + n) {
            const size_t at = std::min(out.size() * stride - std::min(out.size() * stride, pieceStart), n - size);
            const POINT* from = reinterpret_cast<const POINT*>(piece.data() + at);
            out.emplace_back(from, from + nPoints);
        }
        pieceStart += n;
    }
}

// Writes bytes bytes to path: forEachStroke(copy) calls copy(points, count)
// for every stroke, whose points land at the stroke's place in the buffer
// (equal strides, as the open floor takes them back). The buffer is kept by
// the caller, so that rounds after the first write from warm memory, as a
// save reads objects that are warm. Answers false when the file could not be
// written.
template<class ForEachStroke>
bool WriteFloor(const CString& path, size_t bytes, int nStrokes, ForEachStroke forEachStroke, std::vector<BYTE>& buffer)
{
    buffer.resize(bytes);
    const size_t stride = bytes / static_cast<size_t>(std::max(1, nStrokes));
    size_t index = 0;
    forEachStroke([&](const POINT* points, int count) {
        const size_t size = std::min(bytes, static_cast<size_t>(count) * sizeof(POINT));
        const size_t at = std::min(index * stride, bytes - size);
        std::memcpy(buffer.data() + at, points, size);
        ++index;
    });
    CMirrorFile file;
    if (!file.Open(path, CFile::modeCreate | CFile::modeWrite | CFile::shareExclusive))
        return false;
    try {
        for (size_t at = 0; at < bytes; at += kFloorPiece)
            file.Write(buffer.data() + at, static_cast<UINT>(std::min(kFloorPiece, bytes - at)));
        file.Close();
    } catch (CException* e) {
        e->Delete();
        file.Abort();
        return false;
    }
    return index == static_cast<size_t>(nStrokes);
}

// Calls copy(points, count) for every shape on every page of a document, in
// the order a save writes them.
template<class Copy> void ForEachPageStroke(const CFOMultiPageModelManager& document, Copy copy)
{
    for (POSITION pos = document.GetPages().GetHeadPosition(); pos;) {
        const CFOShapeList& shapes = document.GetPages().GetNext(pos)->GetShapes();
        for (POSITION at = shapes.GetHeadPosition(); at;) {
            CFODrawShape* shape = shapes.GetNext(at);
            copy(shape->GetPointData(), shape->GetPointCount());
        }
    }
}

} // namespace bench
