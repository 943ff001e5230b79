/*
 * Shows a Windows enhanced metafile as a shape that owns the handle and takes its size from the
 * picture. A picture arrives through LoadFile, SetMetaFile or Serialize; the first two put it in
 * m_hMetaFile, measure it with GetMetaFileSize and fit the shape to it, or put the old state back
 * when it has no usable size. Drawing goes from DrawFlat through DrawBody to DrawPicture, which
 * plays the metafile into the position rectangle or draws a cross when there is none.
 */
#include "engine/shapes/FOEMFShape.h"

#include "engine/base/FOFailureLog.h"
#include "foundation/Guarded.h"
#include "engine/shapes/FOCompProperties.h"
#include "engine/shapes/FOMetaFileArchive.h"
#include "engine/shapes/FOMetaFileBits.h"
#include "engine/shapes/FOPictureCross.h"
#include "framework/Archive.h"
#include "framework/DC.h"
#include "framework/Exceptions.h"
#include "framework/File.h"
#include "imaging/MetafilePlayer.h"
#include "imaging/MetafileSize.h"

#include <cstdlib>
#include <utility>
#include <vector>

IMPLEMENT_SERIAL(CFOEMFShape, CFODrawPortsShape, VERSIONABLE_SCHEMA | 3)

namespace {
const int kEMFTypeCode = 35;
const wchar_t kClass[] = L"CFOEMFShape";

// The whole file, or empty when it cannot be read or is too large.
std::vector<BYTE> ReadWholeFile(LPCTSTR lpszPathName)
{
    std::vector<BYTE> data;
    const BOOL bRead = Guarded(kClass, L"LoadFile", FALSE, [&]() -> BOOL {
        CFile file;
        CFileException error;
        if (!file.Open(lpszPathName, CFile::modeRead | CFile::shareDenyWrite, &error))
            return FALSE;
        const ULONGLONG nLength = file.GetLength();
        if (nLength == 0 || nLength > FO_MAX_METAFILE_BYTES)
            return FALSE;
        data.resize(static_cast<size_t>(nLength));
        const BOOL bWhole = file.Read(data.data(), static_cast<UINT>(data.size())) == data.size();
        file.Close();
        return bWhole;
    });
    // data may already have its full size when the read falls short, and LoadFile takes a
    // non-empty result as success.
    if (!bRead)
        data.clear();
    return data;
}
}

CFOEMFShape::CFOEMFShape() : m_hMetaFile(nullptr)
{
    if (CFOCompProperties* pRecord = GetDefaultProperty())
    {
        pRecord->SetType(kEMFTypeCode);
        pRecord->SetNoPen(TRUE);
        pRecord->SetFillFlag(TRUE);
        pRecord->SetFillType(0);
    }
}

// The metafile is duplicated in memory, so each shape deletes its own handle. If the duplication
// fails, the copy has no picture and draws the cross.
CFOEMFShape::CFOEMFShape(const CFOEMFShape& source)
    : CFODrawPortsShape(source),
      m_hMetaFile(source.m_hMetaFile ? ::CopyEnhMetaFileW(source.m_hMetaFile, nullptr) : nullptr)
{
}

CFOEMFShape::~CFOEMFShape()
{
    if (m_hMetaFile)
        ::DeleteEnhMetaFile(m_hMetaFile);
}

CFODrawShape* CFOEMFShape::Copy() const
{
    return new CFOEMFShape(*this);
}

void CFOEMFShape::Create(const RECT& rcPos, CString strCaption)
{
    // The four points must exist before SetCornerPoints, which writes them by index.
    SetPointCount(4);
    SetCornerPoints(rcPos);
    CFODrawPortsShape::Create(rcPos, strCaption);
    CreatePort(0.5, 0.5);
    UpdateComp();
}

void CFOEMFShape::Serialize(CArchive& ar)
{
    CFODrawPortsShape::Serialize(ar);
    if (ar.IsStoring())
    {
        FOStoreEnhMetaFile(ar, m_hMetaFile);
        return;
    }
    if (m_hMetaFile)
        ::DeleteEnhMetaFile(m_hMetaFile);
    // Cleared before the archive is read: if reading throws, the destructor must not delete the
    // old handle a second time.
    m_hMetaFile = nullptr;
    DWORD nBytes = 0;
    ar >> nBytes;
    m_hMetaFile = FOLoadEnhMetaFileBits(ar, nBytes, kClass);
}

CRect CFOEMFShape::GetPictureRect(int cx, int cy)
{
    const CRect& rc = GetPositionRect();
    return CRect(rc.left, rc.top, rc.left + cx, rc.top + cy);
}

// Converts the frame, given in hundredths of a millimetre, to screen pixels, rounding to the
// nearest. On a screen 500 mm and 1920 pixels wide, a frame width of 10000 gives 1920 * 10000 /
// 50000 = 384. The products are 64-bit because a large frame would overflow an int. cx and cy are
// written just on TRUE.
BOOL CFOEMFShape::GetMetaFileSize(int& cx, int& cy)
{
    ENHMETAHEADER header = {};
    if (!m_hMetaFile || !::GetEnhMetaFileHeader(m_hMetaFile, sizeof(header), &header))
        return FALSE;
    HDC hScreen = ::GetDC(nullptr);
    const int h = ::GetDeviceCaps(hScreen, HORZSIZE) * 100;
    const int v = ::GetDeviceCaps(hScreen, VERTSIZE) * 100;
    const LONGLONG nFrameWidth = static_cast<LONGLONG>(header.rclFrame.right) - header.rclFrame.left;
    const LONGLONG nFrameHeight = static_cast<LONGLONG>(header.rclFrame.bottom) - header.rclFrame.top;
    LONGLONG nWidth = 0, nHeight = 0;
    if (h > 0 && v > 0)
    {
        nWidth = (::GetDeviceCaps(hScreen, HORZRES) * nFrameWidth + h / 2) / h;
        nHeight = (::GetDeviceCaps(hScreen, VERTRES) * nFrameHeight + v / 2) / v;
    }
    // The imaging layer's rule: an inverted or empty frame has no size, and
    // one larger than any picture is refused rather than fitted to.
    std::wstring why;
    if (!qvimg::MetafileSizeFits(nWidth, nHeight, why))
    {
        ::ReleaseDC(nullptr, hScreen);
        FOLogFailure(kClass, L"GetMetaFileSize", why.c_str());
        return FALSE;
    }
    POINT pts[2] = {{0, 0}, {static_cast<LONG>(nWidth), static_cast<LONG>(nHeight)}};
    ::DPtoLP(hScreen, pts, 2);
    ::ReleaseDC(nullptr, hScreen);
    cx = std::abs(pts[1].x - pts[0].x);
    cy = std::abs(pts[1].y - pts[0].y);
    return TRUE;
}

void CFOEMFShape::FitToPicture()
{
    int cx = 0, cy = 0;
    if (GetMetaFileSize(cx, cy))
        FitToRect(GetPictureRect(cx, cy));
}

// Takes ownership of the handle on TRUE; on FALSE it remains the caller's. A shape that already
// has a picture refuses a second one.
BOOL CFOEMFShape::SetMetaFile(HENHMETAFILE hMetaFile)
{
    if (!hMetaFile || m_hMetaFile)
        return FALSE;
    m_hMetaFile = hMetaFile;
    int cx = 0, cy = 0;
    if (!GetMetaFileSize(cx, cy))
    {
        m_hMetaFile = nullptr; // still the caller's
        return FALSE;
    }
    FitToRect(GetPictureRect(cx, cy));
    return TRUE;
}

BOOL CFOEMFShape::LoadFile(LPCTSTR lpszPathName)
{
    const std::vector<BYTE> data = ReadWholeFile(lpszPathName);
    if (data.empty())
    {
        FOLogFailure(kClass, L"LoadFile", L"the file cannot be read");
        return FALSE;
    }
    HENHMETAFILE hLoaded = FOEnhMetaFileFromBits(data.data(), data.size(), kClass, L"LoadFile");
    if (!hLoaded)
        return FALSE;
    // GetMetaFileSize measures the member, so the new picture goes in first while hLoaded keeps
    // the old one for a return.
    std::swap(m_hMetaFile, hLoaded);
    int cx = 0, cy = 0;
    if (!GetMetaFileSize(cx, cy))
    {
        std::swap(m_hMetaFile, hLoaded); // the picture shown so far stays
        ::DeleteEnhMetaFile(hLoaded);
        return FALSE;
    }
    // After the swap hLoaded is the replaced picture, or null on a first load.
    if (hLoaded)
        ::DeleteEnhMetaFile(hLoaded);
    FitToRect(GetPictureRect(cx, cy));
    return TRUE;
}

void CFOEMFShape::DrawFlat(CDC* pDC)
{
    DrawBody(pDC);
}

void CFOEMFShape::DrawBody(CDC* pDC)
{
    CRect rc = GetPositionRect();
    rc.NormalizeRect();
    DrawPicture(pDC, rc);
}

void CFOEMFShape::DrawPicture(CDC* pDC, const RECT& rc)
{
    CFOCompProperties* pRecord = GetDefaultProperty();
    if (!pDC || !pRecord)
        return;
    if (!m_hMetaFile)
    {
        FODrawPictureCross(pDC, rc, pRecord->GetPenColor());
        return;
    }
    // The background is filled first, because a metafile paints just what it recorded and would
    // cover nothing elsewhere.
    POINT corners[4] = {{rc.left, rc.top}, {rc.right, rc.top}, {rc.right, rc.bottom}, {rc.left, rc.bottom}};
    FillPolygon(pDC, corners, 4, pRecord->GetFillColor(), pRecord->GetPatternColor(), pRecord->GetFillType());
    qvimg::PlayMetafileGuarded(pDC->m_hDC, m_hMetaFile, rc);
}
