/*
 * Paints six control pictures from the shape's rectangle and its record's fill colour and caption.
 * The template base applies the record defaults first, then each constructor sets its own type,
 * fill and flags over them. Drawing works in layers, fill before edges before text, so the order
 * of calls decides what stays visible. The rectangle, the group frame and the separator look the
 * same in both styles; the others have a separate 3-D form.
 */
#include "engine/controls/FOStaticControlShapes.h"

#include "framework/DC.h"

// The runtime base named here is CFODrawPortsShape, because the template class in between declares
// no runtime class of its own.
IMPLEMENT_SERIAL(CFOStaticRectShape, CFODrawPortsShape, VERSIONABLE_SCHEMA | 3)
IMPLEMENT_SERIAL(CFOEditBoxShape, CFODrawPortsShape, VERSIONABLE_SCHEMA | 3)
IMPLEMENT_SERIAL(CFOFrameShape, CFODrawPortsShape, VERSIONABLE_SCHEMA | 3)
IMPLEMENT_SERIAL(CFOSeparatorShape, CFODrawPortsShape, VERSIONABLE_SCHEMA | 3)
IMPLEMENT_SERIAL(CFOMarqueeShape, CFODrawPortsShape, VERSIONABLE_SCHEMA | 3)
IMPLEMENT_SERIAL(CFOEditWithButtonShape, CFODrawPortsShape, VERSIONABLE_SCHEMA | 3)

namespace {
// The browse button's width at the right of an edit field.
const int kBrowseWidth = 22;
// How far below the top a group frame's groove runs, how far in its label
// starts and how tall the label box is.
const int kFrameDrop = 10;
const int kLabelIndent = 10;
const int kLabelHeight = 24;
// A marquee's text starts this far in from its field's left edge.
const int kMarqueeIndent = 5;
const COLORREF kMarqueeText = RGB(255, 0, 0);

// A filled field in a black one-unit frame.
void DrawFramedField(CDC* pDC, const CRect& rc, COLORREF crFill)
{
    // The fill covers the whole rectangle including its border, so the frame has to come second.
    pDC->FillSolidRect(&rc, crFill);
    FODrawFlatFrame(pDC, rc);
}
}

// --- static rectangle ---

CFOStaticRectShape::CFOStaticRectShape()
{
    SetControlDefaults(1, FO_CTRL_BLACK, TRUE, FALSE);
}

void CFOStaticRectShape::DrawFlat(CDC* pDC)
{
    DrawFramedField(pDC, GetRect(), FillColor());
}

void CFOStaticRectShape::DrawBody(CDC* pDC)
{
    DrawFramedField(pDC, GetRect(), FillColor());
}

// --- edit box ---

CFOEditBoxShape::CFOEditBoxShape()
{
    SetControlDefaults(3, FO_CTRL_WHITE, FALSE, FALSE);
}

void CFOEditBoxShape::DrawFlat(CDC* pDC)
{
    DrawFramedField(pDC, GetRect(), FillColor());
}

void CFOEditBoxShape::DrawBody(CDC* pDC)
{
    const CRect rc = GetRect();
    pDC->FillSolidRect(&rc, FillColor());
    FODrawSunkenEdge(pDC, rc);
}

// --- group frame ---

CFOFrameShape::CFOFrameShape()
{
    SetControlDefaults(4, FOControlFace(), FALSE, TRUE);
}

void CFOFrameShape::DrawFlat(CDC* pDC)
{
    DrawBody(pDC);
}

void CFOFrameShape::DrawBody(CDC* pDC)
{
    const CRect rc = GetRect();
    // For a shape 0,0 to 200,100 the groove's rectangle is 1,10 to 199,99, which leaves room above
    // it for the upper part of the label.
    FODrawEtchedFrame(pDC, CRect(rc.left + 1, rc.top + kFrameDrop, rc.right - 1, rc.bottom - 1));
    // The label box hides the groove's top edge behind the caption.
    const CString strCaption = Caption();
    const int w = FOCaptionWidth(pDC, strCaption);
    // With the shape's left at 0 and a caption 40 wide, the box runs from 10 to 51 and from 0 to
    // 24, across the groove's top at 10. It must be filled after the groove is drawn.
    CRect rcLabel(rc.left + kLabelIndent, rc.top, rc.left + kLabelIndent + 1 + w, rc.top + kLabelHeight);
    pDC->FillSolidRect(&rcLabel, FillColor());
    DrawText(pDC, strCaption, &rcLabel, FO_CTRL_TEXT_CENTRED);
}

// --- separator ---

CFOSeparatorShape::CFOSeparatorShape()
{
    // SetControlDefaults always writes a fill colour, so the record's present one is passed back
    // to keep it.
    if (CFOCompProperties* pRecord = GetDefaultProperty())
        SetControlDefaults(18, pRecord->GetFillColor(), FALSE, TRUE);
}

void CFOSeparatorShape::DrawFlat(CDC* pDC)
{
    DrawBody(pDC);
}

void CFOSeparatorShape::DrawBody(CDC* pDC)
{
    const CRect rc = GetRect();
    // A square shape counts as horizontal. The vertical form returns early and shows no caption.
    if (rc.Width() < rc.Height())
    {
        const int x = rc.left + rc.Width() / 2;
        FODrawEtchedLine(pDC, CRect(x, rc.top, x + 2, rc.bottom));
        return;
    }
    const CString strCaption = Caption();
    const int w = FOCaptionWidth(pDC, strCaption);
    const int nOldMode = pDC->SetBkMode(TRANSPARENT);
    const int y = rc.top + rc.Height() / 2;
    // The line begins where the caption ends: with left 10, right 200, top 0, height 20 and a
    // caption 40 wide, it runs from 50 to 200 at y 10 to 12.
    FODrawEtchedLine(pDC, CRect(rc.left + w, y, rc.right, y + 2));
    CRect rcText(rc);
    DrawText(pDC, strCaption, &rcText, FO_CTRL_TEXT_LEFT);
    pDC->SetBkMode(nOldMode);
}

// --- marquee ---

CFOMarqueeShape::CFOMarqueeShape()
{
    SetControlDefaults(20, FO_CTRL_BLACK, FALSE, TRUE);
    // SetControlDefaults does not cover the text colour, so it is set separately.
    if (CFOCompProperties* pRecord = GetDefaultProperty())
        pRecord->SetTextColor(kMarqueeText);
}

void CFOMarqueeShape::DrawFlat(CDC* pDC)
{
    const CRect rc = GetRect();
    pDC->FillSolidRect(&rc, FillColor());
    // Grey on the upper left and white on the lower right make the field look sunken, even in the
    // flat style.
    pDC->Draw3dRect(&rc, FO_CTRL_GREY, FO_CTRL_WHITE);
    const int nOldMode = pDC->SetBkMode(TRANSPARENT);
    CRect rcText(rc.left + kMarqueeIndent, rc.top, rc.right, rc.bottom);
    DrawText(pDC, Caption(), &rcText, FO_CTRL_TEXT_LEFT);
    pDC->SetBkMode(nOldMode);
}

void CFOMarqueeShape::DrawBody(CDC* pDC)
{
    const CRect rc = GetRect();
    pDC->FillSolidRect(&rc, FillColor());
    FODrawSunkenEdge(pDC, rc);
    const int nOldMode = pDC->SetBkMode(TRANSPARENT);
    // Shrunk first to keep clear of the sunken edge, then indented, so the text starts slightly
    // further in than in the flat style.
    CRect rcText = FODeflated(rc, 1);
    rcText.left += kMarqueeIndent;
    DrawText(pDC, Caption(), &rcText, FO_CTRL_TEXT_LEFT);
    pDC->SetBkMode(nOldMode);
}

// --- edit field with browse button ---

CFOEditWithButtonShape::CFOEditWithButtonShape()
{
    SetControlDefaults(21, FO_CTRL_WHITE, FALSE, FALSE);
}

void CFOEditWithButtonShape::DrawFlat(CDC* pDC)
{
    const CRect rc = GetRect();
    DrawFramedField(pDC, rc, FillColor());
    // With rc.right at 200 the button spans 178 to 199, drawn over a field that runs the full
    // width beneath it.
    const CRect rcButton(rc.right - kBrowseWidth, rc.top, rc.right - 1, rc.bottom);
    FODrawFlatFrame(pDC, rcButton);
    // The face is filled one unit inside, so the frame just drawn survives.
    const CRect rcFace = FODeflated(rcButton, 1);
    pDC->FillSolidRect(&rcFace, FOControlFace());
    CRect rcText(rc.right - kBrowseWidth, rc.top, rc.right, rc.bottom);
    DrawText(pDC, L"...", &rcText, FO_CTRL_TEXT_CENTRED);
}

void CFOEditWithButtonShape::DrawBody(CDC* pDC)
{
    const CRect rc = GetRect();
    // Unlike the flat style, the field ends where the button begins, so its sunken edge closes
    // before the button.
    const CRect rcField(rc.left, rc.top, rc.right - kBrowseWidth, rc.bottom);
    pDC->FillSolidRect(&rcField, FillColor());
    FODrawSunkenEdge(pDC, rcField);
    const CRect rcButton(rc.right - kBrowseWidth, rc.top, rc.right, rc.bottom);
    pDC->FillSolidRect(&rcButton, FOControlFace());
    // Two nested edges make the button look raised: black on the outer lower right, then white and
    // grey one unit further in.
    pDC->Draw3dRect(&rcButton, FOControlFace(), FO_CTRL_BLACK);
    const CRect rcInner = FODeflated(rcButton, 1);
    pDC->Draw3dRect(&rcInner, FO_CTRL_WHITE, FO_CTRL_GREY);
    // The dots sit in the button's upper half.
    CRect rcText(rc.right - kBrowseWidth, rc.top, rc.right, rc.top + rc.Height() / 2);
    DrawText(pDC, L"...", &rcText, FO_CTRL_TEXT_CENTRED);
}
