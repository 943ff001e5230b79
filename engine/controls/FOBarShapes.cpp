/*
 * Draws five control look-alikes from plain fills, edges and small triangles inside the shape's
 * normalized rectangle. Each default constructor stores a type code and a fill colour in the
 * property record through SetDefaults, and DrawBody reads the fill back through FillOf at every
 * draw. One macro supplies copying, archiving, file saving and DrawFlat, so a class writes out
 * only its default constructor and its DrawBody. The two scroll bars also share DrawScrollBar,
 * which calls back for the buttons and arrows.
 */
#include "engine/controls/FOBarShapes.h"

#include "engine/controls/FOControlShapeSupport.h"
#include "framework/DC.h"

#include <new>

// The archive stores the class name as text, so renaming a class here breaks loading of objects
// already saved.
IMPLEMENT_SERIAL(CFOHorzScrollBarShape, CFODrawPortsShape, VERSIONABLE_SCHEMA | 3)
IMPLEMENT_SERIAL(CFOVertScrollBarShape, CFODrawPortsShape, VERSIONABLE_SCHEMA | 3)
IMPLEMENT_SERIAL(CFOSpinEditShape, CFODrawPortsShape, VERSIONABLE_SCHEMA | 3)
IMPLEMENT_SERIAL(CFOSliderShape, CFODrawPortsShape, VERSIONABLE_SCHEMA | 3)
IMPLEMENT_SERIAL(CFOListCtrlShape, CFODrawPortsShape, VERSIONABLE_SCHEMA | 3)

// Everything but the defaults and the drawing is the family's.
#define FO_IMPLEMENT_BAR_SHAPE(class_name)                                                         \
    class_name::class_name(const class_name& source) : CFODrawPortsShape()                         \
    {                                                                                              \
        CFODrawPortsShape::operator=(source);                                                      \
    }                                                                                              \
    class_name::~class_name() = default;                                                           \
    void class_name::Serialize(CArchive& ar)                                                       \
    {                                                                                              \
        CFODrawPortsShape::Serialize(ar);                                                          \
    }                                                                                              \
    BOOL class_name::SaveToFile(LPCTSTR lpszPathName)                                              \
    {                                                                                              \
        return FOSaveControlFile<CFODrawPortsShape>(*this, lpszPathName);                          \
    }                                                                                              \
    BOOL class_name::LoadFromFile(LPCTSTR lpszPathName)                                            \
    {                                                                                              \
        return FOLoadControlFile<CFODrawPortsShape>(*this, lpszPathName);                          \
    }                                                                                              \
    void class_name::Create(const RECT& rcPos, CString strCaption)                                 \
    {                                                                                              \
        FOCreateControlOutline(*this, rcPos, strCaption);                                          \
    }                                                                                              \
    CFODrawShape* class_name::Copy() const                                                         \
    {                                                                                              \
        return new (std::nothrow) class_name(*this);                                               \
    }                                                                                              \
    void class_name::DrawFlat(CDC* pDC)                                                            \
    {                                                                                              \
        DrawBody(pDC);                                                                             \
    }

namespace {
// The shape's type code and fill colour.
void SetDefaults(CFODrawShape& shape, int nType, COLORREF crFill)
{
    // Comes first, so that the type and fill set below are the values that stay.
    FOUseRecordDefaults(shape);
    if (CFOCompProperties* pRecord = shape.GetDefaultProperty())
    {
        pRecord->SetType(nType);
        pRecord->SetFillColor(crFill);
    }
    // Applies to every class here at first; a shape that wants its line must set the flag again
    // after SetDefaults.
    shape.SetLineFlag(FALSE);
}

// Falls back to white when the shape has no record, so DrawBody can fill without a test of its
// own.
COLORREF FillOf(const CFODrawShape& shape)
{
    const CFOCompProperties* pRecord = shape.ReadDefaultProperty();
    return pRecord ? pRecord->GetFillColor() : RGB(255, 255, 255);
}

void Glyph(CDC* pDC, POINT a, POINT b, POINT c)
{
    // The first corner is repeated at the end to close the triangle, hence four points for three
    // corners.
    const POINT pts[4] = {a, b, c, a};
    FOFillGlyph(pDC, pts, 4);
}

// The scroll bars' common steps around their buttons and arrows.
template<class TDraw> void DrawScrollBar(CFODrawShape& shape, CDC* pDC, TDraw&& draw)
{
    CRect r;
    shape.GetNormalizedRect(r);
    const int nOldMode = pDC->SetBkMode(TRANSPARENT);
    // The fill must come before the callback, or it would cover the buttons and arrows.
    pDC->FillSolidRect(&r, FillOf(shape));
    draw(r);
    pDC->SetBkMode(nOldMode);
}
}

// --- scroll bars ---

CFOHorzScrollBarShape::CFOHorzScrollBarShape()
{
    // The copy constructor does not pass through here; a copy gets its state from the base class's
    // assignment.
    SetDefaults(*this, 10, FO_CTRL_TRACK);
}
// DrawFlat forwards to DrawBody, so both give the same picture. Copy answers null when the new
// object cannot be allocated.
FO_IMPLEMENT_BAR_SHAPE(CFOHorzScrollBarShape)

void CFOHorzScrollBarShape::DrawBody(CDC* pDC)
{
    DrawScrollBar(*this, pDC, [&](const CRect& r) {
        // For a bar of 0,0 to 200,20, y is 10 and the buttons span 0 to 20 and 180 to 200. The
        // left arrow has its tip at 9,10 and its base at x 12 from y 7 to 13; the right one
        // mirrors it with its tip at 191,10.
        const int L = r.left, T = r.top, R = r.right, B = r.bottom, y = (T + B) / 2;
        FODrawArrowButton(pDC, CRect(L, T, L + 20, B));
        // On a bar narrower than 40 the buttons overlap, and this one, drawn later, lies on top.
        FODrawArrowButton(pDC, CRect(R - 20, T, R, B));
        Glyph(pDC, {L + 12, y - 3}, {L + 9, y}, {L + 12, y + 3});
        Glyph(pDC, {R - 12, y - 3}, {R - 9, y}, {R - 12, y + 3});
    });
}

CFOVertScrollBarShape::CFOVertScrollBarShape()
{
    SetDefaults(*this, 11, FO_CTRL_TRACK);
}
FO_IMPLEMENT_BAR_SHAPE(CFOVertScrollBarShape)

void CFOVertScrollBarShape::DrawBody(CDC* pDC)
{
    DrawScrollBar(*this, pDC, [&](const CRect& r) {
        // The horizontal layout turned on its side: for 0,0 to 20,200, x is 10, the upper tip lies
        // at 10,9 and the lower one at 10,191.
        const int L = r.left, T = r.top, R = r.right, B = r.bottom, x = (L + R) / 2;
        FODrawArrowButton(pDC, CRect(L, T, R, T + 20));
        FODrawArrowButton(pDC, CRect(L, B - 20, R, B));
        Glyph(pDC, {x, T + 9}, {x - 3, T + 12}, {x + 3, T + 12});
        Glyph(pDC, {x, B - 9}, {x - 3, B - 12}, {x + 3, B - 12});
    });
}

// --- spin edit ---

CFOSpinEditShape::CFOSpinEditShape()
{
    SetDefaults(*this, 12, RGB(255, 255, 255));
    SetTextFlag(TRUE);
}
FO_IMPLEMENT_BAR_SHAPE(CFOSpinEditShape)

void CFOSpinEditShape::DrawBody(CDC* pDC)
{
    CRect r;
    GetNormalizedRect(r);
    const int L = r.left, T = r.top, R = r.right, B = r.bottom;
    pDC->FillSolidRect(&r, FillOf(*this));
    pDC->Draw3dRect(&r, FO_CTRL_BLACK, FO_CTRL_BLACK);
    pDC->Draw3dRect(&r, FO_CTRL_DARK, FO_CTRL_WHITE);
    pDC->Draw3dRect(FODeflated(r, 1), FO_CTRL_BLACK, FO_CTRL_SILVER);
    // The line where the two buttons meet, inside a border of one unit. With T 0 and B 22, M is 11
    // and the buttons run 1 to 11 and 11 to 21; with B 23, M is still 11 and the lower button
    // takes the odd unit.
    const int M = T + 1 + (B - T - 2) / 2;
    FODrawArrowButton(pDC, CRect(R - 18, T + 1, R - 2, M));
    FODrawArrowButton(pDC, CRect(R - 18, M, R - 2, B - 1));
    // The arrows are placed from the top and bottom edges, not from M, so in a tall shape they
    // stay near the outer ends of their buttons.
    Glyph(pDC, {R - 11, T + 5}, {R - 12, T + 6}, {R - 10, T + 6});
    Glyph(pDC, {R - 11, B - 5}, {R - 12, B - 6}, {R - 10, B - 6});
    // Keeps the text from painting a background box over the fill; the mode is put back below
    // whether or not there is a record.
    const int nOldMode = pDC->SetBkMode(TRANSPARENT);
    if (CFOCompProperties* pRecord = GetDefaultProperty())
    {
        // Stops two units short of the buttons, which begin at R - 18, so the caption is centred
        // in the field alone.
        CRect rcText(L, T, R - 20, B);
        DrawText(pDC, pRecord->GetCaption(), &rcText, FO_CTRL_TEXT_CENTRED);
    }
    pDC->SetBkMode(nOldMode);
}

// --- slider ---

CFOSliderShape::CFOSliderShape()
{
    // The fill keeps the face colour read at construction, while DrawBody asks for it again at
    // each draw for the edges.
    SetDefaults(*this, 14, FOControlFace());
}
FO_IMPLEMENT_BAR_SHAPE(CFOSliderShape)

void CFOSliderShape::DrawBody(CDC* pDC)
{
    CRect r;
    GetNormalizedRect(r);
    // The bottom is not needed: groove and thumb hang at fixed distances from the top, so a taller
    // slider only gains fill below them.
    const int L = r.left, T = r.top, R = r.right;
    const COLORREF crFace = FOControlFace();
    pDC->FillSolidRect(&r, FillOf(*this));
    pDC->Draw3dRect(CRect(L + 20, T + 12, R - 9, T + 14), FO_CTRL_BLACK, crFace);
    // One unit outside the groove's inner edge on all sides: with L 0 and R 200 the inner
    // rectangle spans 20 to 191 and this one 19 to 192.
    pDC->Draw3dRect(CRect(L + 19, T + 11, R - 8, T + 15), FO_CTRL_DARK, FO_CTRL_WHITE);
    // The thumb is an outline only: the fill colour shows through it.
    pDC->Draw3dRect(CRect(L + 10, T + 4, L + 20, T + 25), FO_CTRL_WHITE, FO_CTRL_BLACK);
    // The inner edge of the thumb, one unit inside the outer one, gives it a raised look.
    pDC->Draw3dRect(CRect(L + 11, T + 5, L + 19, T + 24), crFace, FO_CTRL_DARK);
}

// --- list control ---

CFOListCtrlShape::CFOListCtrlShape()
{
    SetDefaults(*this, 15, RGB(255, 255, 255));
    // Unlike the bars, the list keeps the shape's pen: its line flag stays on.
    SetLineFlag(TRUE);
    // DrawBody does not test this flag and paints the background from the record's fill colour
    // itself.
    SetFillFlag(FALSE);
    SetTextFlag(TRUE);
}
FO_IMPLEMENT_BAR_SHAPE(CFOListCtrlShape)

void CFOListCtrlShape::DrawBody(CDC* pDC)
{
    CRect r;
    GetNormalizedRect(r);
    const int L = r.left, T = r.top, R = r.right;
    const COLORREF crFace = FOControlFace();
    pDC->FillSolidRect(&r, FillOf(*this));
    // The first heading takes a third of the width. With L 0 and R 300 it spans 1 to 99 and the
    // second 100 to 299, both from T + 1 to T + 21; the second also takes what the division leaves
    // over.
    CRect rcFirst(L + 1, T + 1, L + (R - L) / 3 - 1, T + 21);
    pDC->FillSolidRect(&rcFirst, crFace);
    pDC->Draw3dRect(&rcFirst, FO_CTRL_WHITE, FO_CTRL_BLACK);
    // Lets the heading's face colour show behind the letters.
    const int nOldMode = pDC->SetBkMode(TRANSPARENT);
    // A fixed sample heading, the same under every language.
    DrawText(pDC, CString(L"Colors"), &rcFirst, FO_CTRL_TEXT_CENTRED);
    CRect rcSecond(L + (R - L) / 3, T + 1, R - 1, T + 21);
    pDC->FillSolidRect(&rcSecond, crFace);
    pDC->Draw3dRect(&rcSecond, FO_CTRL_WHITE, FO_CTRL_BLACK);
    pDC->SetBkMode(nOldMode);
    // Drawn last, so neither the fill nor the headings can cover the frame.
    FODrawFlatFrame(pDC, r);
}
