/*
 * Draws a caption as lines computed by a layout member, and marks that layout stale whenever the
 * shape is serialized, scaled, moved or leaves its editor. Each of these overrides also passes the
 * call on to the engine's shape, which does the real work. Drawing takes one of two ways: with the
 * editor open only its window is placed, otherwise the text is laid out and drawn.
 */
#include "whiteboard/app/OTextShape.h"

#include "engine/shapes/FOCompProperties.h"
#include "foundation/Guarded.h"
#include "framework/DC.h"
#include "framework/GdiObjects.h"
#include "whiteboard/app/ExtDataModel.h"

IMPLEMENT_SERIAL(OTextShape, CFOStaticShape, VERSIONABLE_SCHEMA | 3)

OTextShape::OTextShape()
{
    if (CFOCompProperties* pRecord = GetDefaultProperty())
        pRecord->SetType(QV_TYPE_TEXT);
    ApplyDefaultStyle();
}

// The layout is not copied: the new shape starts with a default one and gets its own lines when it
// is first drawn.
OTextShape::OTextShape(const OTextShape& source) : CFOStaticShape(source) {}

void OTextShape::Serialize(CArchive& ar)
{
    CFOStaticShape::Serialize(ar);
    m_layout.MarkStale();
}

CFODrawShape* OTextShape::Copy() const
{
    return new OTextShape(*this);
}

void OTextShape::Scale(double sx, double sy, double cx, double cy)
{
    m_layout.MarkStale();
    CFOStaticShape::Scale(sx, sy, cx, cy);
}

void OTextShape::Offset(int dx, int dy)
{
    m_layout.MarkStale();
    CFOStaticShape::Offset(dx, dy);
}

void OTextShape::EndEdit()
{
    m_layout.MarkStale();
    CFOStaticShape::EndEdit();
}

void OTextShape::DrawTextBody(CDC* pDC)
{
    if (IsEditing()) {
        LayoutEditWindow(pDC, GetRect());
        return;
    }
    DrawTextNew(pDC);
}

void OTextShape::DrawTextNew(CDC* pDC)
{
    Guarded(L"", L"DrawTextNew", [&] {
        CFOCompProperties* pRecord = GetDefaultProperty();
        if (!pDC || !pRecord)
            return;
        HDC hdc = pDC->GetSafeHdc();
        const int oldMode = ::SetBkMode(hdc, TRANSPARENT);
        const COLORREF oldColor = ::SetTextColor(hdc, pRecord->GetTextColor());
        HGDIOBJ oldFont = nullptr;
        // Without a font the text is drawn in the one already selected; oldFont then stays null
        // and nothing is selected back below.
        if (CFont* pFont = pRecord->GetFont(pDC))
            oldFont = ::SelectObject(hdc, pFont->GetSafeHandle());
        m_layout.Layout(pDC, GetCaption(), m_rcPosition, (GetTextFormat() & DT_SINGLELINE) != 0, true,
                        pRecord->GetTextHorzAlign(), pRecord->GetTextVertAlign());
        m_layout.Draw(pDC);
        if (oldFont)
            ::SelectObject(hdc, oldFont);
        ::SetTextColor(hdc, oldColor);
        ::SetBkMode(hdc, oldMode);
    });
}

void OTextShape::Offset(POINT ptOffset)
{
    // The engine's point form may call the other; each marks and passes on.
    m_layout.MarkStale();
    CFOStaticShape::Offset(ptOffset);
}
