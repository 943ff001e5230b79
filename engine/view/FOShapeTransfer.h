// Shapes moving into and out of a page view without a window: the shape
// stream of the clipboard, of drops and of selected-shapes files, read into
// a list of its own so that only a complete, sound read reaches the caller;
// the files written to a temporary file that replaces the old one only
// when whole; where the next paste lands; and the shapes of a drag in
// progress over the view.
#pragma once

#include "engine/base/FOCompList.h"
#include "engine/view/FODropTarget.h"
#include "framework/Geometry.h"
#include "framework/String.h"

#include <functional>
#include <vector>

class CArchive;

// How a page export writes its file, by the path's extension.
enum
{
    FO_EXPORT_BITMAP = 0,       // any other extension: a bitmap
    FO_EXPORT_BITMAP_NAMED = 1, // no extension: a bitmap with ".bmp" added
    FO_EXPORT_METAFILE = 2,     // "emf" in any case: an enhanced metafile
};

class CFOShapeTransfer
{
public:
    // Reads or writes the list on the archive: a count, then the shapes.
    using Serializer = std::function<void(CArchive&, CFOCompList&)>;

    // The stream's format. A read makes only shape classes, each once, and
    // fails on a count the stream cannot hold.
    static void SerializeList(CArchive& ar, CFOCompList& list);
    // The shapes of nSize bytes appended to list; FALSE, with the list
    // unchanged, when the bytes are not a whole, sound stream.
    static BOOL ReadBytes(const BYTE* pData, UINT nSize, CFOCompList& list, const Serializer& serialize);
    static BOOL WriteBytes(CFOCompList& list, std::vector<BYTE>& bytes, const Serializer& serialize);
    // A file's bytes, whole; FALSE when it cannot be read to its end.
    static BOOL LoadFile(LPCTSTR lpszPath, std::vector<BYTE>& bytes);
    // The bytes written to a temporary file that replaces the file only
    // when written whole; FALSE (the old file kept) otherwise.
    static BOOL SaveFile(LPCTSTR lpszPath, const std::vector<BYTE>& bytes);
    // Runs work; any exception ends it with FALSE and is logged.
    static BOOL Guarded(const std::function<void()>& work);

    // The export of the page to strPath, an FO_EXPORT_* kind; a dot in a
    // folder's name is no extension.
    static int ExportKindOf(const CString& strPath);
    // The shape type of a picture file by its extension (any case): the
    // metafile and bitmap shapes, nDefault for anything else.
    static int PictureTypeOf(const CString& strExt, int nDefault);
    // The scroll position (device units, before any clamp) that shows the
    // page-unit rectangle in the middle of a client area at the zoom.
    static CPoint CentringScroll(const CRect& rcShapes, const CSize& sizeClient, double dZoom);

    // Each copy or cut places the first paste one step down and right of
    // the copied shapes, each paste after it one step further.
    static const int kPasteStep = 12;
    CSize GetPasteOffset() const { return m_sizePasteOffset; }
    void SetPasteOffset(const CSize& size) { m_sizePasteOffset = size; }
    void RestartPastes() { m_sizePasteOffset = CSize(kPasteStep, kPasteStep); }
    void StepPastes() { m_sizePasteOffset += CSize(kPasteStep, kPasteStep); }

    // A drag over the view: the shapes it would drop, where it entered
    // (client and page units) and how far it has moved since, in page
    // units.
    void BeginDrag(const CPoint& ptClient, const CPoint& ptLogical);
    void DragTo(const CPoint& ptLogical);
    CFOCompList dragList;
    CPoint ptDragEnter = CPoint(0, 0);
    CPoint ptDragEnterLogical = CPoint(0, 0);
    CSize sizeDragOffset = CSize(0, 0);
    // The view's registration for drops.
    CFODropTarget dropTarget;

private:
    CSize m_sizePasteOffset = CSize(kPasteStep, kPasteStep);
};
