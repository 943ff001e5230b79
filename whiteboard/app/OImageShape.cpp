/*
 * Draws a picture with a caption over it and keeps the picture's encoded bytes with the shape.
 * SetPictureFile fills the path and the bytes, and Serialize stores both. DrawBody decodes the
 * bytes, or loads the file if there are none, into a cache that later paints reuse, then calls
 * DrawTextNew. Moving, scaling or loading the shape marks the caption layout stale.
 */
#include "whiteboard/app/OImageShape.h"

#include "engine/shapes/FOCompProperties.h"
#include "foundation/Guarded.h"
#include "framework/Archive.h"
#include "framework/DC.h"
#include "framework/GdiObjects.h"
#include "whiteboard/app/CoreVantor.h"
#include "whiteboard/app/ExtDataModel.h"
#include "whiteboard/app/PictureFiles.h"

IMPLEMENT_SERIAL(OImageShape, CFORectShape, VERSIONABLE_SCHEMA | 3)

OImageShape::OImageShape() : m_nStored1(2), m_nStored2(-1)
{
    if (CFOCompProperties* pRecord = GetDefaultProperty())
        pRecord->SetType(QV_TYPE_GALLERY_IMAGE);
    SetTextFlag(TRUE);
    ApplyDefaultStyle();
}

// The decoded picture and the caption layout are not copied; the new shape builds its own when it
// is first drawn.
OImageShape::OImageShape(const OImageShape& source)
    : CFORectShape(source), m_strPath(source.m_strPath), m_nStored1(source.m_nStored1),
      m_nStored2(source.m_nStored2)
{
    m_encoded.Copy(source.m_encoded);
}

OImageShape::~OImageShape() = default;

CFODrawShape* OImageShape::Copy() const
{
    return new OImageShape(*this);
}

void OImageShape::Serialize(CArchive& ar)
{
    // Errors reach the page, which fails the read.
    const UINT schema = ar.IsLoading() ? ar.GetObjectSchema() : 3;
    // The schema is taken before the base class reads, because in MFC the archive gives it out
    // once per object and answers -1 after that.
    CFORectShape::Serialize(ar);
    if (ar.IsStoring()) {
        ar << m_nStored1 << m_nStored2 << m_strPath;
        m_encoded.Serialize(ar);
        return;
    }
    m_layout.MarkStale();
    m_pCached.reset();
    ar >> m_nStored1 >> m_nStored2 >> m_strPath;
    // Cleared even when no bytes follow, so a shape from an older schema falls back to its file in
    // DrawBody.
    m_encoded.RemoveAll();
    // An unknown schema of -1 becomes 4294967295 as a UINT and would pass the first test, hence
    // the second.
    if (schema >= 3 && schema != (UINT)-1)
        m_encoded.Serialize(ar);
}

void OImageShape::Scale(double sx, double sy, double cx, double cy)
{
    // The caption was laid out for the old rectangle, so its lines no longer fit once the shape is
    // scaled.
    m_layout.MarkStale();
    CFORectShape::Scale(sx, sy, cx, cy);
}

void OImageShape::Offset(int dx, int dy)
{
    m_layout.MarkStale();
    CFORectShape::Offset(dx, dy);
}

void OImageShape::SetPictureFile(const CString& strPath)
{
    m_strPath = strPath;
    // The old bytes go before the load, so a failure cannot leave them stored under the new path.
    m_encoded.RemoveAll();
    CxImage picture;
    if (!LoadImageFile(strPath, picture))
        return;
    std::vector<BYTE> bytes;
    if (picture.Encode(bytes, picture.GetType()) && !bytes.empty()) {
        m_encoded.SetSize((INT_PTR)bytes.size());
        memcpy(m_encoded.GetData(), bytes.data(), bytes.size());
    }
}

CString OImageShape::FullPath() const
{
    return ResolveGalleryPath(m_strPath, CCoreVantor::GetInstance().m_option.m_strGallery);
}

void OImageShape::DrawBody(CDC* pDC)
{
    Guarded(L"", L"OnDraw3d", [&] {
        if (!pDC)
            return;
        const CString full = FullPath();
        if (!m_pCached) {
            // Kept bytes take precedence over the file, whose existence is tested only when there
            // are none.
            if (m_encoded.GetSize() == 0) {
                if (!IsExistingFile(full)) {
                    CFORectShape::DrawBody(pDC);
                    CString text;
                    if (const CFOCompProperties* pRecord = ReadDefaultProperty())
                        text = pRecord->GetName();
                    // Without a property record the name is missing and the text is just the
                    // ending.
                    text += L" have no file";
                    CRect rc(m_rcPosition);
                    rc.NormalizeRect();
                    ::DrawTextW(pDC->GetSafeHdc(), text, text.GetLength(), &rc,
                                DT_CENTER | DT_VCENTER | DT_SINGLELINE);
                    return;
                }
                std::unique_ptr<CxImage> picture(new CxImage);
                if (LoadImageFile(full, *picture))
                    m_pCached = std::move(picture);
            } else {
                std::unique_ptr<CxImage> picture(new CxImage);
                // The bytes are stored without their picture type, so it is worked out from the
                // path, even if the file itself is gone.
                if (picture->Decode(m_encoded.GetData(), (size_t)m_encoded.GetSize(), PictureTypeOf(full)))
                    m_pCached = std::move(picture);
            }
        }
        // After a failed load or decode neither picture nor caption is drawn; the cache stays
        // empty, so the next paint tries again.
        if (!m_pCached)
            return;
        CRect rc(m_rcPosition);
        rc.NormalizeRect();
        m_pCached->Draw(pDC->GetSafeHdc(), rc, nullptr, true);
        DrawTextNew(pDC);
    });
}

void OImageShape::DrawTextNew(CDC* pDC)
{
    Guarded(L"", L"DrawTextNew", [&] {
        CFOCompProperties* pRecord = GetDefaultProperty();
        if (!pDC || !pRecord || pRecord->GetCaption().IsEmpty())
            return;
        HDC hdc = pDC->GetSafeHdc();
        // The saved state covers text colour, background mode, font and clipping, so the single
        // RestoreDC undoes them all.
        const int saved = ::SaveDC(hdc);
        ::SetBkMode(hdc, TRANSPARENT);
        ::SetTextColor(hdc, pRecord->GetTextColor());
        if (CFont* pFont = pRecord->GetFont(pDC))
            ::SelectObject(hdc, pFont->GetSafeHandle());
        // Clip to the shape's rectangle in device units.
        CRect rc(m_rcPosition);
        // A flipped shape can have left greater than right; the corners are put in order first.
        rc.NormalizeRect();
        POINT corners[2] = {{rc.left, rc.top}, {rc.right, rc.bottom}};
        ::LPtoDP(hdc, corners, 2);
        // Clip regions are in device units. At two pixels per logical unit, a rectangle from
        // (10,20) to (110,70) gives a region from (20,40) to (220,140). RGN_AND keeps the clipping
        // already set for this paint, and the DC takes a copy, so the region can be deleted at
        // once.
        HRGN clip = ::CreateRectRgn(corners[0].x, corners[0].y, corners[1].x, corners[1].y);
        ::ExtSelectClipRgn(hdc, clip, RGN_AND);
        ::DeleteObject(clip);
        // Only the single-line bit of format is used below; it tells the layout whether to keep
        // the caption on one line.
        UINT format = DT_WORDBREAK;
        if (!pRecord->IsMultiLine())
            format = DT_SINGLELINE;
        m_layout.Layout(pDC, pRecord->GetCaption(), m_rcPosition, (format & DT_SINGLELINE) != 0, false,
                        pRecord->GetTextHorzAlign(), pRecord->GetTextVertAlign());
        m_layout.Draw(pDC);
        ::RestoreDC(hdc, saved);
    });
}

void OImageShape::Offset(POINT ptOffset)
{
    // Both Offset overloads need this, as either can be the one that moves the shape.
    m_layout.MarkStale();
    CFORectShape::Offset(ptOffset);
}
