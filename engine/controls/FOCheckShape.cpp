/*
 * Keeps a checked flag that mouse and keyboard input flip, and draws the box, cross and caption
 * from it. Releases, double clicks and the space bar all go through Toggle, which changes the flag
 * before calling OnStateChanged. The hover flag is separate, passing state: it is neither stored
 * nor copied, and DrawCheck does not read it. The two drawing entry points differ just in the
 * style they pass to DrawCheck.
 */
#include "engine/controls/FOCheckShape.h"

#include "framework/Archive.h"
#include "framework/DC.h"

IMPLEMENT_SERIAL(CFOCheckShape, CFODrawPortsShape, VERSIONABLE_SCHEMA | 3)

namespace {
const int kCheckType = 6;
const int kCaptionIndent = 20;
}

CFOCheckShape::CFOCheckShape() : m_nHover(0), m_nChecked(0)
{
    FOUseRecordDefaults(*this);
    if (CFOCompProperties* pRecord = GetDefaultProperty())
    {
        pRecord->SetType(kCheckType);
        pRecord->SetFillColor(FO_CTRL_WHITE);
    }
    m_bText = TRUE;
}

CFOCheckShape::CFOCheckShape(const CFOCheckShape& source) : CFODrawPortsShape(), m_nHover(0), m_nChecked(0)
{
    CFODrawPortsShape::operator=(source);
    m_nChecked = source.m_nChecked;
}

CFOCheckShape::~CFOCheckShape() = default;

void CFOCheckShape::Serialize(CArchive& ar)
{
    CFODrawPortsShape::Serialize(ar);
    // One call serves both reading and writing, so the order here is the stored layout.
    FOSerializeInt32(ar, m_nChecked);
}

BOOL CFOCheckShape::SaveToFile(LPCTSTR lpszPathName)
{
    return FOSaveControlFile<CFODrawPortsShape>(*this, lpszPathName);
}

BOOL CFOCheckShape::LoadFromFile(LPCTSTR lpszPathName)
{
    return FOLoadControlFile<CFODrawPortsShape>(*this, lpszPathName);
}

void CFOCheckShape::Create(const RECT& rcPos, CString strCaption)
{
    FOCreateControlOutline(*this, rcPos, strCaption);
}

CFODrawShape* CFOCheckShape::Copy() const
{
    return new CFOCheckShape(*this);
}

void CFOCheckShape::Toggle()
{
    // Any non-zero value counts as checked, so a loaded 5 becomes 0 and the next toggle gives 1.
    // SetCheck, by contrast, does not notify.
    m_nChecked = m_nChecked ? 0 : 1;
    OnStateChanged(m_nChecked);
}

void CFOCheckShape::OnChar(UINT, UINT, UINT)
{
}

void CFOCheckShape::OnLButtonDown(UINT, CPoint)
{
    ApplyCursor();
    m_nHover = 1;
    InvalidateBounds();
}

void CFOCheckShape::OnLButtonDblClk(UINT, CPoint point)
{
    // The view routes no release after a double click: the first click's
    // release toggled once, and this is the second toggle of the pair.
    if (!FOIsInControl(*this, point))
        return;
    Toggle();
    InvalidateBounds();
}

void CFOCheckShape::OnLButtonUp(UINT, CPoint point)
{
    // The click action runs before the toggle, so during it GetCheck still returns the old state.
    FOReleaseOverControl(*this, point);
    m_nHover = 0;
    if (FOIsInControl(*this, point))
        Toggle();
}

void CFOCheckShape::OnRButtonDown(UINT, CPoint)
{
}

void CFOCheckShape::OnRButtonDblClk(UINT, CPoint)
{
    m_nHover = 0;
}

void CFOCheckShape::OnRButtonUp(UINT, CPoint)
{
}

void CFOCheckShape::OnMouseMove(UINT, CPoint point)
{
    ApplyCursor();
    const int nInside = FOIsInControl(*this, point) ? 1 : 0;
    // Redraws only when the pointer crosses the edge, not on every move.
    if (nInside == m_nHover)
        return;
    m_nHover = nInside;
    InvalidateBounds();
}

void CFOCheckShape::OnKeyDown(UINT nChar, UINT, UINT)
{
    if (nChar == FO_CTRL_PRESS_KEY)
        InvalidateBounds();
}

// Toggling on release rather than on key down keeps the auto-repeat of a held space bar from
// flipping the box again and again.
void CFOCheckShape::OnKeyUp(UINT nChar, UINT, UINT)
{
    if (nChar != FO_CTRL_PRESS_KEY)
        return;
    Toggle();
    InvalidateBounds();
}

void CFOCheckShape::ResetPressState()
{
    if (!m_nHover)
        return;
    m_nHover = 0;
    InvalidateBounds();
}

void CFOCheckShape::SetMouseCapture(BOOL bOn)
{
    FOSetShapeMouseCapture(*this, bOn);
}

CRect CFOCheckShape::CheckBoxRect(const CRect& rc)
{
    // The box takes 6 pixels above the middle and 7 from it down: top 10 and bottom 40 give cy 25
    // and a box from 19 to 32, 13 high.
    const int cy = (rc.top + rc.bottom) / 2;
    return CRect(rc.left, cy - 6, rc.left + 13, cy + 7);
}

void CFOCheckShape::DrawCheck(CDC* pDC, BOOL bFlat)
{
    CFOCompProperties* pRecord = GetDefaultProperty();
    if (!pRecord)
        return;
    const CRect rc = GetRect();
    const CRect box = CheckBoxRect(rc);
    pDC->FillSolidRect(&box, pRecord->GetFillColor());
    if (bFlat)
        FODrawFlatFrame(pDC, box);
    else
        FODrawSunkenEdge(pDC, box);
    // The cross is drawn with the shape's own pen.
    if (m_nChecked && bFlat)
    {
        pDC->MoveTo(box.left, box.top);
        pDC->LineTo(box.right, box.bottom);
        pDC->MoveTo(box.right, box.top);
        pDC->LineTo(box.left, box.bottom);
    }
    else if (m_nChecked)
    {
        // Two lines wide, inside the edge.
        const CRect in = FODeflated(box, 1);
        // For a box at 0,0 the strokes start at x 3 and 4, and mirrored at 10 and 9, all at y 3.
        // LineTo leaves out its end point, so with a one-pixel pen they cover x 3 to 10 and stay
        // clear of the sunken edge, which takes the outer two pixels on each side.
        pDC->MoveTo(in.left + 2, in.top + 2);
        pDC->LineTo(in.right - 2, in.bottom - 2);
        pDC->MoveTo(in.left + 3, in.top + 2);
        pDC->LineTo(in.right - 1, in.bottom - 2);
        pDC->MoveTo(in.right - 2, in.top + 2);
        pDC->LineTo(in.left + 2, in.bottom - 2);
        pDC->MoveTo(in.right - 3, in.top + 2);
        pDC->LineTo(in.left + 1, in.bottom - 2);
    }
    // The caption starts 20 pixels in, leaving 7 after the 13-pixel box.
    CRect rcText(rc.left + kCaptionIndent, rc.top, rc.right, rc.bottom);
    DrawText(pDC, pRecord->GetCaption(), &rcText, FO_CTRL_TEXT_LEFT);
}

void CFOCheckShape::DrawFlat(CDC* pDC)
{
    DrawCheck(pDC, TRUE);
}

void CFOCheckShape::DrawBody(CDC* pDC)
{
    DrawCheck(pDC, FALSE);
}
