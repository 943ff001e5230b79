/*
 * Draws a text shape, grows it to fit its text and edits that text in place. SplitText breaks the
 * text into lines for both DrawText and MeasureText, and AutoSize and LayoutEditWindow build on
 * MeasureText. Text on a turned shape is laid out upright and each line is then mapped back.
 * BeginEdit opens a child edit window and turns the shape upright, drawing then places that window
 * instead of painting the caption, and EndEdit removes it and restores the angle. EndEdit does not
 * save, so CommitEditText has to come before it if the typed text is to be kept.
 */
#include "engine/shapes/FOStaticShape.h"

#include "engine/shapes/FOCompProperties.h"
#include "engine/base/FOGeometry.h"
#include "engine/shapes/FOMatrix.h"
#include "engine/shapes/FOTextEdit.h"
#include "framework/Archive.h"
#include "framework/DC.h"
#include "framework/View.h"
#include "framework/Wnd.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cwchar>
#include <memory>

IMPLEMENT_SERIAL(CFOStaticShape, CFODrawPortsShape, VERSIONABLE_SCHEMA | 3)

namespace {
const int kStaticTypeCode = 2;
// AutoSize never makes a shape smaller than this.
const int kMinAutoWidth = 20;
const int kMinAutoHeight = 20;
// Only a computed height below this is raised to kMinAutoHeight: 14 becomes 20, while 15 to 19
// stay as they are.
const int kTinyHeight = 15;
// LF_FACESIZE is 32 and includes the terminator.
const int kMaxFaceName = 31;

// A DC like the screen for measuring when the caller has none.
class CScreenMeasureDC
{
public:
    CScreenMeasureDC() { m_dc.CreateCompatibleDC(nullptr); }
    CDC* Get() { return &m_dc; }

private:
    CDC m_dc;
};

// Measures with whatever font the DC holds, so callers select the right one first. The result is
// in logical units.
CSize TextExtent(CDC* pDC, const CString& strText)
{
    SIZE size = {0, 0};
    ::GetTextExtentPoint32W(pDC->GetSafeHdc(), strText, strText.GetLength(), &size);
    return CSize(size);
}

BOOL IsBreak(wchar_t c)
{
    return c == L'\r' || c == L'\n';
}

CRect Union(const CRect& a, const CRect& b)
{
    POINT out[2];
    FOUnionRect(out, a.left, a.top, a.right, a.bottom, b.left, b.top, b.right, b.bottom);
    return CRect(out[0], out[1]);
}

// A rotation by nAngle about (cx, cy) as one matrix.
CFOMatrix TurnAbout(int nAngle, double cx, double cy)
{
    // The order counts: the centre goes to the origin, the turn happens there, and the last step
    // takes the centre back, so (cx, cy) itself does not move.
    CFOMatrix m;
    m.Translate(-cx, -cy);
    m.Rotate(nAngle);
    m.Translate(cx, cy);
    return m;
}
}

CFOStaticShape::CFOStaticShape()
    : m_pEdit(nullptr), m_pViewWnd(nullptr), m_pOwnerShape(nullptr), m_nSavedAngle(0), m_crBulletSeen(0),
      m_nBulletTypeSeen(0), m_bBulletStale(TRUE), m_pEditFont(nullptr), m_bAutoSize(TRUE)
{
    if (CFOCompProperties* pRecord = GetDefaultProperty())
    {
        pRecord->SetType(kStaticTypeCode);
        pRecord->SetTextHorzAlign(0);
        pRecord->SetFillColor(RGB(255, 255, 255));
        pRecord->SetFillType(0);
        pRecord->SetNoPen(TRUE);
        pRecord->SetFillFlag(TRUE);
        pRecord->SetMultiLine(TRUE);
    }
    m_bRotatable = TRUE;
    m_bText = TRUE;
}

// The editor, its window and its font belong to the source and are deleted by it, so the copy
// starts without them and makes its own bullet tools. It has no owner shape either, so it notifies
// nobody until it is given one.
CFOStaticShape::CFOStaticShape(const CFOStaticShape& source)
    : CFODrawPortsShape(source), m_pEdit(nullptr), m_pViewWnd(nullptr), m_pOwnerShape(nullptr), m_nSavedAngle(0),
      m_crBulletSeen(0), m_nBulletTypeSeen(0), m_bBulletStale(TRUE), m_pEditFont(nullptr),
      m_bAutoSize(source.m_bAutoSize)
{
    m_bRotatable = TRUE;
    m_bText = TRUE;
}

CFOStaticShape::~CFOStaticShape()
{
    EndEdit();
    ResetBulletTools();
}

CFODrawShape* CFOStaticShape::Copy() const
{
    return new CFOStaticShape(*this);
}

CString CFOStaticShape::GetCaption() const
{
    const CFOCompProperties* pRecord = ReadDefaultProperty();
    return pRecord ? pRecord->GetCaption() : CString();
}

// While the editor is open its text is ahead of the stored caption, and sizing has to follow what
// is being typed.
CString CFOStaticShape::GetEditOrCaptionText() const
{
    if (m_pEdit && ::IsWindow(m_pEdit->m_hWnd))
    {
        CString strText;
        m_pEdit->GetWindowText(strText);
        return strText;
    }
    return GetCaption();
}

void CFOStaticShape::Serialize(CArchive& ar)
{
    if (ar.IsStoring())
    {
        // Text still in the editor is moved into the caption first; otherwise the archive would
        // get the caption from before the edit.
        if (m_pEdit && ::IsWindow(m_pEdit->m_hWnd))
        {
            CommitEditText();
            UpdateComp();
        }
        CFODrawPortsShape::Serialize(ar);
        ar << static_cast<DWORD>(m_bAutoSize);
        return;
    }
    // The flag follows the base class's data, in the same order as it was stored.
    CFODrawPortsShape::Serialize(ar);
    DWORD dwAutoSize = 0;
    ar >> dwAutoSize;
    m_bAutoSize = dwAutoSize != 0;
}

void CFOStaticShape::Create(const RECT& rcPos, CString strCaption)
{
    // Corners run from the top left through top right and bottom right to bottom left, so points 0
    // and 2 are opposite each other.
    SetPointCount(4);
    m_points[0] = POINT{rcPos.left, rcPos.top};
    m_points[1] = POINT{rcPos.right, rcPos.top};
    m_points[2] = POINT{rcPos.right, rcPos.bottom};
    m_points[3] = POINT{rcPos.left, rcPos.bottom};
    CFODrawPortsShape::Create(rcPos, strCaption);
}

void CFOStaticShape::UpdateComp()
{
    UpdateArea(&Area());
}

// Whatever holds this shape as its label or part depends on its extent, so a turn ends by having
// m_pOwnerShape recompute. FitToRect does the same.
void CFOStaticShape::Rotate(int nAngle, double cx, double cy)
{
    CFODrawPortsShape::Rotate(nAngle, cx, cy);
    NotifyOwner();
}

void CFOStaticShape::FitToRect(const RECT& rcTarget)
{
    CFODrawPortsShape::FitToRect(rcTarget);
    NotifyOwner();
}

// Works only during an edit: m_pViewWnd is set by BeginEdit and cleared by EndEdit.
void CFOStaticShape::RefreshEdit()
{
    if (!m_pViewWnd || !::IsWindow(m_pViewWnd->m_hWnd))
        return;
    CClientDC dc(m_pViewWnd);
    // Measured in the view's own mapping, whatever view hosts the editor.
    if (CView* pView = dynamic_cast<CView*>(m_pViewWnd))
        pView->OnPrepareDC(&dc);
    AutoSize(&dc);
}

void CFOStaticShape::NotifyOwner()
{
    if (m_pOwnerShape)
        m_pOwnerShape->UpdateComp();
}

// --- drawing ---

void CFOStaticShape::DrawFlat(CDC* pDC)
{
    DrawBody(pDC);
}

void CFOStaticShape::DrawBody(CDC* pDC)
{
    CFOCompProperties* pRecord = GetDefaultProperty();
    if (!pRecord || m_points.empty())
        return;
    FillPolygon(pDC, m_points.data(), GetPointCount(), pRecord->GetFillColor(), pRecord->GetPatternColor(),
                pRecord->GetFillType());
    DrawTextBody(pDC);
}

void CFOStaticShape::DrawTextBody(CDC* pDC)
{
    // The editor shows the text while it exists, so painting the caption as well would show it
    // twice. This is also where the editor gets its place and first becomes visible.
    if (m_pEdit)
    {
        LayoutEditWindow(pDC, GetRect());
        return;
    }
    CRect rc(m_rcPosition);
    rc.NormalizeRect();
    DrawText(pDC, GetCaption(), &rc, GetTextFormat());
}

UINT CFOStaticShape::GetTextFormat() const
{
    const CFOCompProperties* pRecord = ReadDefaultProperty();
    if (!pRecord)
        return DT_WORDBREAK;
    // Left and top have no case of their own, as DT_LEFT and DT_TOP are zero. The flags are read
    // by this class's own DrawText and not handed to GDI.
    UINT nFormat = pRecord->IsMultiLine() ? DT_WORDBREAK : DT_SINGLELINE;
    switch (pRecord->GetTextHorzAlign())
    {
    case 1: nFormat |= DT_CENTER; break;
    case 2: nFormat |= DT_RIGHT; break;
    default: break;
    }
    // Vertical alignment counts for single-line text only; wrapped text starts at the top.
    if (!pRecord->IsMultiLine())
    {
        if (pRecord->GetTextVertAlign() == 1)
            nFormat |= DT_VCENTER;
        else if (pRecord->GetTextVertAlign() == 2)
            nFormat |= DT_BOTTOM;
    }
    return nFormat;
}

// The result is four margins packed into a CRect, not a rectangle. A bullet type above 0 makes the
// horizontal margin four times as wide, which gives the bullet its room on the left.
CRect CFOStaticShape::GetTextMargins(CDC* pDC)
{
    CFOCompProperties* pRecord = GetDefaultProperty();
    CScreenMeasureDC screen;
    if (!pDC)
        pDC = screen.Get();
    CFont* pOld = nullptr;
    if (CFont* pFont = pRecord ? pRecord->GetFont(pDC) : nullptr)
        pOld = pDC->SelectObject(pFont);
    TEXTMETRICW tm = {};
    pDC->GetTextMetrics(&tm);
    if (pOld)
        pDC->SelectObject(pOld);
    const int w = tm.tmAveCharWidth * (pRecord && pRecord->GetBulletType() > 0 ? 4 : 1);
    const int e = tm.tmExternalLeading;
    // The second half is taken as the remainder so that an odd unit is not lost: a width of 7
    // gives 3 on the left and 4 on the right.
    return CRect(w / 2, e / 2, w - w / 2, e - e / 2);
}

void CFOStaticShape::GetCharSize(CDC* pDC, int& nWidth, int& nHeight)
{
    TEXTMETRICW tm = {};
    pDC->GetTextMetrics(&tm);
    // Measures the font already in the DC. For a variable-pitch font the average width is raised
    // by half, so 7 becomes 10.
    nHeight = tm.tmHeight + tm.tmExternalLeading;
    // TMPF_FIXED_PITCH set means a variable-pitch font.
    nWidth = (tm.tmPitchAndFamily & TMPF_FIXED_PITCH) ? tm.tmAveCharWidth * 3 / 2 : tm.tmAveCharWidth;
}

// Breaks the text at line breaks and, where a line is too wide, before a word. Returns the number
// of lines. Single-line text comes back whole, and empty multi-line text gives no lines at all.
// The DC must already hold the text's font.
int CFOStaticShape::SplitText(CDC* pDC, const CString& strText, const CRect& rc, CStringArray& lines)
{
    lines.RemoveAll();
    if (GetTextFormat() & DT_SINGLELINE)
    {
        lines.Add(strText);
        return 1;
    }

    // Lines are measured without the view's horizontal zoom.
    const CSize vpExt = pDC->GetViewportExt();
    const CSize winExt = pDC->GetWindowExt();
    const BOOL bScaled = winExt.cx != 0 && (pDC->GetMapMode() == MM_ANISOTROPIC || pDC->GetMapMode() == MM_ISOTROPIC);
    // Makes one logical unit one device unit across and changes the height by the same factor.
    // With a viewport 200 wide and a window of 100 by 50, the window becomes 200 by 100. The old
    // extent is put back before returning.
    if (bScaled)
        pDC->SetWindowExt(vpExt.cx, static_cast<int>(static_cast<double>(vpExt.cx) / winExt.cx * winExt.cy));

    const CFOCompProperties* pRecord = ReadDefaultProperty();
    const int nPen = pRecord ? pRecord->GetPenWidth() : 0;
    const CRect margins = GetTextMargins(pDC);
    // For a width of 100, a pen of 1 and margins of 3 and 4 this leaves 100 - 2 - 7 + 1 = 92.
    const int nAvail = rc.Width() - 2 * nPen - margins.left - margins.right + 1;

    const int n = strText.GetLength();
    LPCWSTR s = strText;
    int nStart = 0;
    const int nBefore = static_cast<int>(lines.GetSize());
    // A break at p: the line ends before it; a CR LF pair goes as one.
    auto takeBreak = [&](int p) {
        int next = p + 1;
        if (s[p] == L'\r' && next < n && s[next] == L'\n')
            ++next;
        // Text that ends in a break still has an empty line after it, so "abc" followed by CR LF
        // gives two lines. The returned position is then n, which ends the outer loop.
        if (next >= n)
            lines.Add(CString());
        return next;
    };
    // Each pass takes one line starting at nStart. The inner loop adds words until one does not
    // fit, a break comes or the text ends.
    while (nStart < n)
    {
        int p = nStart;
        int nWords = 0;
        int nLastWord = nStart;
        BOOL bTooWide = FALSE;
        for (;;)
        {
            while (p < n && s[p] == L' ')
                ++p;
            if (p >= n || IsBreak(s[p]))
                break;
            const int nWord = p;
            while (p < n && s[p] != L' ' && !IsBreak(s[p]))
                ++p;
            // Measured from the line's start to the end of this word, so spaces after the word
            // cannot push it over the limit.
            const int nWidth = TextExtent(pDC, strText.Mid(nStart, p - nStart)).cx;
            while (p < n && s[p] == L' ')
                ++p;
            ++nWords;
            if (nWidth > nAvail)
            {
                bTooWide = TRUE;
                nLastWord = nWord;
                break;
            }
            nLastWord = nWord;
            if (p >= n || IsBreak(s[p]))
                break;
        }
        // With 50 available, "one two" at 42 and "one two three" at 75, the line is "one two " and
        // "three" starts the next. The space stays with the first line.
        if (bTooWide && nWords > 1)
        {
            // The word that did not fit starts the next line.
            lines.Add(strText.Mid(nStart, nLastWord - nStart));
            nStart = nLastWord;
            continue;
        }
        // Also reached by a single word wider than the line. It is kept whole and sticks out,
        // because moving it to the next line would find the same width and never advance.
        lines.Add(strText.Mid(nStart, p - nStart));
        if (p >= n)
            break;
        if (IsBreak(s[p]))
            nStart = takeBreak(p);
        else
            nStart = p;
    }

    if (bScaled)
        pDC->SetWindowExt(winExt);
    return static_cast<int>(lines.GetSize()) - nBefore;
}

// Returns the widest line by the sum of the line heights. nFirstLineHeight is written only if
// there is a line, so callers set it to 0 beforehand.
CSize CFOStaticShape::MeasureText(CDC* pDC, const CRect& rc, const CString& strText, int& nFirstLineHeight)
{
    CFOCompProperties* pRecord = GetDefaultProperty();
    CFont* pOld = nullptr;
    if (CFont* pFont = pRecord ? pRecord->GetFont(pDC) : nullptr)
        pOld = pDC->SelectObject(pFont);
    TEXTMETRICW tm = {};
    pDC->GetTextMetrics(&tm);
    CStringArray lines;
    SplitText(pDC, strText, rc, lines);
    int cx = 0, cy = 0;
    for (INT_PTR i = 0; i < lines.GetSize(); ++i)
    {
        const CString& line = lines[i];
        // An empty line has no extent of its own but still takes up a line's height.
        const CSize size = line.IsEmpty() ? CSize(1, tm.tmHeight) : TextExtent(pDC, line);
        if (i == 0)
            nFirstLineHeight = size.cy;
        cx = std::max<int>(cx, size.cx);
        cy += size.cy;
    }
    if (pOld)
        pDC->SelectObject(pOld);
    // No lines came back, so the size of one average character stands in and an empty shape still
    // has room for typing.
    if (cx == 0 && cy == 0)
        return CSize(tm.tmAveCharWidth, tm.tmHeight + tm.tmExternalLeading);
    return CSize(cx, cy);
}

void CFOStaticShape::DrawText(CDC* pDC, const CString& strText, RECT* pRect, UINT nFormat)
{
    // pRect supplies only the centre of the turn; the box for the text comes from the shape's
    // points.
    if (!pDC || !pRect || strText.IsEmpty() || m_points.empty())
        return;
    CFOCompProperties* pRecord = GetDefaultProperty();
    CRect R(*pRect);
    R.NormalizeRect();
    const int nSaved = pDC->SaveDC();

    // Angles are in tenths of a degree, the unit of lfEscapement, so 3600 is a full turn. GDI
    // counts escapement counter-clockwise, hence the minus signs below.
    const int A = GetRotateAngle() % 3600;
    // PrepareDC selected the shape's font; a turned shape needs it turned.
    std::unique_ptr<CFont> pTurned;
    if (CFont* pCurrent = pDC->GetCurrentFont())
    {
        LOGFONTW lf = {};
        pCurrent->GetLogFont(&lf);
        if (lf.lfEscapement != -A || lf.lfOrientation != -A)
        {
            lf.lfEscapement = -A;
            lf.lfOrientation = -A;
            pTurned.reset(new CFont);
            if (pTurned->CreateFontIndirect(&lf))
                pDC->SelectObject(pTurned.get());
        }
    }

    const CPoint centre = R.CenterPoint();
    // M turns the outline upright so that wrapping and alignment can work on a plain rectangle.
    // Its inverse later carries each line's starting point back onto the turned shape.
    const CFOMatrix M = TurnAbout(-A, centre.x, centre.y);
    std::vector<POINT> pts(m_points);
    M.TransformPoints(pts.data(), static_cast<int>(pts.size()));
    RECT bounds = {0, 0, 0, 0};
    FOBoundRectOfPoints(bounds, pts.data(), static_cast<int>(pts.size()));
    CRect B(bounds);
    const int nPen = pRecord ? pRecord->GetPenWidth() : 0;
    const CRect margins = GetTextMargins(pDC);
    B.DeflateRect(nPen, nPen);
    B.DeflateRect(margins.left, margins.top, margins.right, margins.bottom);

    CStringArray lines;
    SplitText(pDC, strText, B, lines);
    const CSize spaceSize = TextExtent(pDC, L" ");
    int H = 0;
    for (INT_PTR i = 0; i < lines.GetSize(); ++i)
        H += lines[i].IsEmpty() ? spaceSize.cy : TextExtent(pDC, lines[i]).cy;

    int y = B.top;
    if (nFormat & DT_SINGLELINE)
    {
        if (nFormat & DT_VCENTER)
            y = B.top + (B.Height() - H) / 2;
        else if (nFormat & DT_BOTTOM)
            y = B.bottom - H;
    }

    pDC->SetBkMode(TRANSPARENT);
    pDC->SetTextColor(pRecord ? pRecord->GetTextColor() : RGB(0, 0, 0));
    std::vector<POINT> clip(m_points);
    // Clip regions are in device units, unlike the points. The region is ANDed with the clip
    // already in force and can be deleted at once, since the DC keeps a copy.
    pDC->LPtoDP(clip.data(), static_cast<int>(clip.size()));
    if (HRGN hRgn = ::CreatePolygonRgn(clip.data(), static_cast<int>(clip.size()), WINDING))
    {
        ::ExtSelectClipRgn(pDC->m_hDC, hRgn, RGN_AND);
        ::DeleteObject(hRgn);
    }

    const int nBullet = pRecord ? pRecord->GetBulletType() : 0;
    for (INT_PTR i = 0; i < lines.GetSize(); ++i)
    {
        const CString& line = lines[i];
        const CSize size = line.IsEmpty() ? CSize(1, spaceSize.cy) : TextExtent(pDC, line);
        int x = B.left;
        if (nFormat & DT_CENTER)
            x = B.left + (B.Width() - size.cx) / 2;
        else if (nFormat & DT_RIGHT)
            x = B.right - size.cx;
        POINT at = {x, y};
        M.InverseTransformPoint(at);
        pDC->TextOut(at.x, at.y, line);
        // Bullets are drawn only on an unturned shape, one for each line including wrapped ones.
        if (A == 0 && nBullet > 0)
        {
            const int h = size.cy;
            // The bullet sits in the left margin at two thirds of the line's height. With a height
            // of 18, a left margin of 14 and x at 114, it spans 100 to 113 across and y + 3 to y +
            // 15 down.
            const CRect rcBullet(x - margins.left, y + h / 6, x - h / 10, y + h / 6 + 2 * h / 3);
            DrawBullet(pDC, rcBullet, nBullet, CString());
        }
        y += size.cy;
    }

    // Also takes the turned font out of the DC, which has to happen before pTurned deletes it on
    // leaving.
    pDC->RestoreDC(nSaved);
}

// Called before the tools are remade and from the destructor. The stale flag makes the next
// DrawBullet create them anew.
void CFOStaticShape::ResetBulletTools()
{
    m_penBullet.DeleteObject();
    m_brushBullet.DeleteObject();
    m_bBulletStale = TRUE;
}

void CFOStaticShape::DrawBullet(CDC* pDC, const CRect& rc, int nType, const CString& strLabel)
{
    const CFOCompProperties* pRecord = ReadDefaultProperty();
    const COLORREF crBullet = pRecord ? pRecord->GetBulletColor() : RGB(0, 0, 0);
    // The pen and brush are kept from one bullet to the next and remade only when the colour or
    // type differs. The old ones are deleted first, because a tool object can hold one handle at a
    // time.
    if (crBullet != m_crBulletSeen || nType != m_nBulletTypeSeen)
    {
        ResetBulletTools();
        m_crBulletSeen = crBullet;
        m_nBulletTypeSeen = nType;
    }
    if (m_bBulletStale)
    {
        m_penBullet.CreatePen(PS_SOLID, 2, crBullet);
        m_brushBullet.CreateSolidBrush(crBullet);
        m_bBulletStale = FALSE;
    }
    // Half the shorter side, so the figure keeps a square outline centred in rc: a 13 by 12
    // rectangle gives 6.
    const int a = std::min(rc.Width(), rc.Height()) / 2;
    const CPoint c = rc.CenterPoint();
    const int L = c.x - a, T = c.y - a, R = c.x + a, B = c.y + a;
    const int nSaved = pDC->SaveDC();
    pDC->SelectObject(&m_brushBullet);
    pDC->SelectStockObject(NULL_PEN);
    // A type outside 1 to 8 draws nothing.
    switch (nType)
    {
    case 1:
        pDC->Ellipse(L, T, R, B);
        break;
    case 2:
        pDC->Rectangle(L, T, R, B);
        break;
    case 3:
    {
        const POINT pts[] = {{L, c.y}, {c.x, B}, {R, c.y}, {c.x, T}, {L, c.y}};
        pDC->Polygon(pts, 5);
        break;
    }
    case 4:
        pDC->SelectObject(&m_penBullet);
        pDC->SelectStockObject(NULL_BRUSH);
        pDC->Rectangle(L, T, R, B);
        break;
    case 5:
    {
        // An arrowhead pointing right, its back notched in by a third of its width: with a at 6
        // the notch is 4 deep.
        const POINT pts[] = {{L, T}, {L + 2 * a / 3, c.y}, {L, B}, {R, c.y}, {L, T}};
        pDC->Polygon(pts, 5);
        break;
    }
    case 6:
    {
        // A dot with half the radius of type 1.
        const int r = std::min(rc.Width(), rc.Height()) / 4;
        pDC->Ellipse(c.x - r, c.y - r, c.x + r, c.y + r);
        break;
    }
    case 7:
    {
        const int s = 2 * a;
        auto diamond = [&](int x1, int y1, int x2, int y2) {
            const int mx = (x1 + x2) / 2, my = (y1 + y2) / 2;
            const POINT pts[] = {{x1, my}, {mx, y2}, {x2, my}, {mx, y1}, {x1, my}};
            pDC->Polygon(pts, 5);
        };
        // Four small diamonds at the top, left, bottom and right, each kept one unit clear of its
        // neighbours. For a square of 16 at the origin the top one spans 5 to 11 across and 1 to 7
        // down.
        diamond(L + s / 4 + 1, T + 1, L + 3 * s / 4 - 1, c.y - 1);
        diamond(L + 1, T + s / 4 + 1, c.x - 1, T + 3 * s / 4 - 1);
        diamond(L + s / 4 + 1, c.y + 1, L + 3 * s / 4 - 1, B - 1);
        diamond(c.x + 1, T + s / 4 + 1, R - 1, T + 3 * s / 4 - 1);
        break;
    }
    case 8:
        if (!strLabel.IsEmpty())
        {
            // The square leaves 4 units free on the right and at the bottom, and the polygon fills
            // them with a slanted edge so that it looks like a raised block.
            const CRect square(L, T, R - 4, B - 4);
            pDC->FillSolidRect(&square, crBullet);
            const POINT pts[] = {{R - 4, T}, {R - 4, B - 4}, {L, B - 4}, {L + 4, B}, {R, B}, {R, T + 4}, {R - 4, T}};
            pDC->Polygon(pts, 7);
        }
        break;
    default:
        break;
    }
    // Releases the kept pen and brush from the DC; GDI will not properly delete a tool that is
    // still selected when ResetBulletTools comes to it.
    pDC->RestoreDC(nSaved);
}

HBRUSH CFOStaticShape::OnCtlColor(CDC* pDC)
{
    CFOCompProperties* pRecord = GetDefaultProperty();
    if (!pRecord)
        return nullptr;
    // Gives the text background the same colour as the shape's fill. The brush returned stays the
    // property record's, so the caller must not delete it.
    pDC->SetBkColor(pRecord->GetFillColor());
    CBrush* pBrush = pRecord->GetFillBrush(pDC);
    return pBrush ? static_cast<HBRUSH>(pBrush->GetSafeHandle()) : nullptr;
}

// --- size and rotation ---

int CFOStaticShape::PointsToLogical(int nPoints, CDC* pDC, BOOL bVertical)
{
    CScreenMeasureDC screen;
    if (!pDC)
        pDC = screen.Get();
    // A point is 1/72 inch, so 12 points at 96 dots per inch are 16 device units. The origin is
    // converted as well and subtracted, which cancels any window or viewport offset; abs covers an
    // axis that runs the other way.
    POINT pts[2] = {{nPoints * pDC->GetDeviceCaps(LOGPIXELSX) / 72, nPoints * pDC->GetDeviceCaps(LOGPIXELSY) / 72},
                    {0, 0}};
    pDC->DPtoLP(pts, 2);
    return bVertical ? std::abs(pts[0].y - pts[1].y) : std::abs(pts[0].x - pts[1].x);
}

// Finds the rectangle the shape would have at angle 0 by applying its matrix to two opposite base
// corners and turning them back about the centre. The sides may come out swapped, so AutoSize
// normalizes the result.
CRect CFOStaticShape::GetUnrotatedRect()
{
    const int A = GetRotateAngle() % 3600;
    if (A == 0 || BasePoints().size() < 4)
        return CRect(m_rcPosition);
    CRect rcPos(m_rcPosition);
    const CPoint centre = rcPos.CenterPoint();
    CFOMatrix m = m_pMatrix ? *m_pMatrix : CFOMatrix();
    m.Translate(-centre.x, -centre.y);
    m.Rotate(-A);
    m.Translate(centre.x, centre.y);
    POINT p0 = BasePoints()[0], p2 = BasePoints()[2];
    m.TransformPoint(p0);
    m.TransformPoint(p2);
    return CRect(p0.x, p0.y, p2.x, p2.y);
}

// Turns about the centre of the position rectangle, then moves the shape back by however far that
// centre shifted, so that turning upright for an edit and back again does not make it wander.
void CFOStaticShape::TurnInPlace(int nAngle)
{
    if (nAngle == 0)
        return;
    const CPoint before = CRect(m_rcPosition).CenterPoint();
    Rotate(nAngle, before.x, before.y);
    const CPoint after = CRect(m_rcPosition).CenterPoint();
    Offset(before.x - after.x, before.y - after.y);
}

// Only ever enlarges the shape; text that gets shorter leaves the size as it is.
void CFOStaticShape::AutoSize(CDC* pDC)
{
    if (!m_bAutoSize)
        return;
    CScreenMeasureDC screen;
    if (!pDC)
        pDC = screen.Get();
    const CFOCompProperties* pRecord = ReadDefaultProperty();
    const int p = pRecord ? pRecord->GetPenWidth() : 0;
    const CString strText = GetEditOrCaptionText();
    CRect S = GetUnrotatedRect();
    S.NormalizeRect();
    const CRect margins = GetTextMargins(pDC);
    int h1 = 0;
    const CSize size = MeasureText(pDC, S, strText, h1);

    const int nWidth = std::max<int>(kMinAutoWidth, size.cx + margins.left + margins.right + 2 * p + h1 / 2 + 2);
    int nHeight = size.cy + margins.top + margins.bottom + 2 * p + h1 / 4;
    if (nHeight < kTinyHeight)
        nHeight = kMinAutoHeight;
    const CRect before(S);
    if (nWidth > S.Width())
        S.right = S.left + nWidth;
    // The 2 extra units go on only when the shape has to grow: a needed height of 38 in a shape of
    // 30 gives 40, and the next call finds nothing to do.
    if (nHeight > S.Height())
        S.bottom = S.top + nHeight + 2;
    // Leaving here spares the refit and the notice to the owner when the text already fits.
    if (S == before)
        return;

    const int A = GetRotateAngle() % 3600;
    if (A == 0)
    {
        FitToRect(S);
        return;
    }
    // Turned upright about the old centre, fitted, turned back about the new
    // centre, and moved so that the bounding box keeps its top-left corner.
    const CPoint topLeft = GetRect().TopLeft();
    const CPoint oldCentre = CRect(m_rcPosition).CenterPoint();
    Rotate(-A, oldCentre.x, oldCentre.y);
    FitToRect(S);
    const CPoint newCentre = CRect(m_rcPosition).CenterPoint();
    Rotate(A, newCentre.x, newCentre.y);
    // A larger turned rectangle has a larger bounding box, so its corner moves even though the
    // centre of the turn held still.
    const CPoint moved = GetRect().TopLeft();
    Offset(topLeft.x - moved.x, topLeft.y - moved.y);
}

// --- in-place editing ---

DWORD CFOStaticShape::ComputeEditStyle() const
{
    const CFOCompProperties* pRecord = ReadDefaultProperty();
    // WS_VISIBLE is left out on purpose: the window has no size yet, and LayoutEditWindow shows it
    // once it has one.
    DWORD dwStyle = WS_CHILD | WS_CLIPSIBLINGS | ES_MULTILINE | ES_AUTOVSCROLL;
    switch (pRecord ? pRecord->GetTextHorzAlign() : 0)
    {
    case 0: dwStyle |= ES_LEFT; break;
    case 2: dwStyle |= ES_RIGHT; break;
    default: dwStyle |= ES_CENTER; break;
    }
    // Horizontal scrolling is what stops a multi-line edit control from wrapping.
    if (pRecord && !pRecord->IsMultiLine())
        dwStyle |= ES_AUTOHSCROLL;
    return dwStyle;
}

// The caller owns the font returned; it is null without a property record or when GDI cannot
// create it.
CFont* CFOStaticShape::CreateEditFont(double dZoom)
{
    const CFOCompProperties* pRecord = ReadDefaultProperty();
    if (!pRecord)
        return nullptr;
    LOGFONTW lf = {};
    // A negative height asks for the character height instead of the cell height. The zoomed size
    // is cut to whole points first: 11 at a zoom of 1.5 becomes 16.
    lf.lfHeight = -PointsToLogical(static_cast<int>(dZoom * pRecord->GetFontSize()), nullptr, TRUE);
    lf.lfWeight = pRecord->GetFontWeight();
    lf.lfItalic = static_cast<BYTE>(pRecord->IsItalic() ? 1 : 0);
    lf.lfUnderline = static_cast<BYTE>(pRecord->IsUnderline() ? 1 : 0);
    lf.lfStrikeOut = static_cast<BYTE>(pRecord->IsStrikeOut() ? 1 : 0);
    lf.lfCharSet = DEFAULT_CHARSET;
    const CString strFace = pRecord->GetFontFaceName().Left(kMaxFaceName);
    // The structure was zeroed, so at most 31 characters are copied and the last stays the
    // terminator.
    wcsncpy(lf.lfFaceName, strFace, LF_FACESIZE - 1);
    CFont* pFont = new CFont;
    if (!pFont->CreateFontIndirect(&lf))
    {
        delete pFont;
        return nullptr;
    }
    return pFont;
}

BOOL CFOStaticShape::BeginEdit(CWnd* pViewWnd, double dZoom)
{
    // An edit already under way is left alone and also answers FALSE.
    if (!pViewWnd || !::IsWindow(pViewWnd->m_hWnd) || m_pEdit)
        return FALSE;
    m_pViewWnd = pViewWnd;
    m_pEdit = new CFOTextEdit(this);
    if (!m_pEdit->Create(ComputeEditStyle(), CRect(0, 0, 0, 0), pViewWnd, FO_TEXT_EDIT_ID))
    {
        // Put back to the idle state, so that a later call can try again and EndEdit finds nothing
        // to close.
        delete m_pEdit;
        m_pEdit = nullptr;
        m_pViewWnd = nullptr;
        return FALSE;
    }
    m_pEdit->SendMessage(EM_FMTLINES, TRUE);
    m_pEdit->SetWindowText(GetCaption());
    delete m_pEditFont;
    m_pEditFont = CreateEditFont(dZoom);
    // The control uses the font without owning it, so m_pEditFont has to outlive the window.
    if (m_pEditFont)
        m_pEdit->SendMessage(WM_SETFONT, reinterpret_cast<WPARAM>(m_pEditFont->GetSafeHandle()), TRUE);
    // Selects the caption, so that typing replaces it.
    m_pEdit->SendMessage(EM_SETSEL, 0, 0xFFFF);
    m_pEdit->SendMessage(EM_SCROLLCARET);
    m_pEdit->SetFocus();
    // The editor is upright: the shape is turned upright while edited.
    const int A = GetRotateAngle() % 3600;
    if (A != 0)
    {
        // Kept for EndEdit, which turns the shape back by this angle.
        m_nSavedAngle = A;
        TurnInPlace(-A);
    }
    return TRUE;
}

void CFOStaticShape::EndEdit()
{
    if (m_pEdit)
    {
        const int nAngle = m_nSavedAngle;
        m_nSavedAngle = 0;
        CFOTextEdit* pEdit = m_pEdit;
        // Cleared before the window is destroyed, because messages sent during destruction may
        // lead back here or to CommitEditText; both then find no editor, and it is not deleted
        // twice.
        m_pEdit = nullptr;
        pEdit->DestroyWindow();
        delete pEdit;
        m_pViewWnd = nullptr;
        TurnInPlace(nAngle);
    }
    // Comes after the window is gone, since the control was still using the font.
    delete m_pEditFont;
    m_pEditFont = nullptr;
}

// Changes the editor only; the caption follows at the next CommitEditText.
void CFOStaticShape::SetEditText(const CString& strText)
{
    if (m_pEdit && ::IsWindow(m_pEdit->m_hWnd))
        m_pEdit->SetWindowText(strText);
}

void CFOStaticShape::CommitEditText()
{
    if (!m_pEdit || !::IsWindow(m_pEdit->m_hWnd))
        return;
    CString strText;
    m_pEdit->GetWindowText(strText);
    if (CFOCompProperties* pRecord = GetDefaultProperty())
        pRecord->SetCaption(strText);
}

void CFOStaticShape::UpdateEditFont(CWnd* pViewWnd, double dZoom)
{
    if (!m_pEdit || !pViewWnd || !::IsWindow(m_pEdit->m_hWnd))
        return;
    // ComputeEditStyle leaves out WS_VISIBLE, so the current state of that bit is carried over
    // into the new style.
    const DWORD dwOld = m_pEdit->GetStyle();
    const DWORD dwNew = ComputeEditStyle();
    ::SetWindowLongPtrW(m_pEdit->m_hWnd, GWL_STYLE, static_cast<LONG_PTR>(dwNew | (dwOld & WS_VISIBLE)));
    // Read before the text is set again below, because SetWindowText loses the selection; SetSel
    // restores it at the end.
    int nStart = 0, nEnd = 0;
    m_pEdit->GetSel(nStart, nEnd);
    CString strText;
    m_pEdit->GetWindowText(strText);
    if ((dwOld & ~WS_VISIBLE) == (dwNew & ~WS_VISIBLE))
        return;
    m_pEdit->SendMessage(EM_FMTLINES, TRUE);
    m_pEdit->SetWindowText(strText);
    CFont* pFont = CreateEditFont(dZoom);
    delete m_pEditFont;
    m_pEditFont = pFont;
    if (m_pEditFont)
        m_pEdit->SendMessage(WM_SETFONT, reinterpret_cast<WPARAM>(m_pEditFont->GetSafeHandle()), TRUE);
    m_pEdit->SetSel(nStart, nEnd);
    m_pEdit->SendMessage(EM_SCROLLCARET);
}

void CFOStaticShape::LayoutEditWindow(CDC* pDC, const CRect& rc)
{
    if (!m_pEdit || !::IsWindow(m_pEdit->m_hWnd))
        return;
    (void)rc;
    const CFOCompProperties* pRecord = ReadDefaultProperty();
    const int nPen = pRecord ? pRecord->GetPenWidth() : 0;
    CRect margins = GetTextMargins(pDC);
    // The inner box: inside the pen, with the left and top margins taken off. Its top and bottom
    // become those of the editor.
    CRect I = GetPointsBoundRect();
    I.DeflateRect(nPen, nPen);
    I.left += margins.left;
    I.top += margins.top;

    const UINT nFormat = GetTextFormat();
    if (nFormat & DT_SINGLELINE)
    {
        TEXTMETRICW tm = {};
        CFont* pOld = nullptr;
        if (CFont* pFont = pRecord ? const_cast<CFOCompProperties*>(pRecord)->GetFont(pDC) : nullptr)
            pOld = pDC->SelectObject(pFont);
        pDC->GetTextMetrics(&tm);
        if (pOld)
            pDC->SelectObject(pOld);
        // Single-line text gets an editor one line high, placed by the vertical alignment: in a
        // box of 100 from 0, a centred line of 20 runs from 40 to 60.
        const int nLine = tm.tmHeight + tm.tmExternalLeading;
        if (nFormat & DT_VCENTER)
        {
            I.top = I.top + (I.Height() - nLine) / 2;
            I.bottom = I.top + nLine;
        }
        else if (nFormat & DT_BOTTOM)
            I.top = I.bottom - nLine;
        else
            I.bottom = I.top + nLine;
        // The box has already been moved in by the left margin, so this affects only the minimum
        // width worked out below.
        if (nFormat & DT_CENTER)
            margins.left = margins.right = 0;
        else if (nFormat & DT_RIGHT)
            margins.left = 0;
    }

    CRect S(m_rcPosition);
    S.NormalizeRect();
    int h1 = 0;
    CString strText;
    m_pEdit->GetWindowText(strText);
    const CSize size = MeasureText(pDC, S, strText, h1);
    const int nWidth = std::max<int>(kMinAutoWidth, size.cx + margins.left + margins.right + 2 * nPen + h1 / 2 + 2);
    if (S.Width() < nWidth)
        S.right = S.left + nWidth;

    // The sides come from the box and the text's needed width together, top and bottom from the
    // box alone.
    const CRect U = Union(I, S);
    CRect E(U.left, I.top, U.right, I.bottom);
    pDC->LPtoDP(&E);
    E.NormalizeRect();
    E.right += 1;
    E.bottom += 1;

    CRect current;
    m_pEdit->GetWindowRect(&current);
    // The editor does not get narrower during an edit. GetWindowRect answers in screen
    // coordinates, so only its size is used here.
    if (E.Width() < current.Width())
        E.right = E.left + current.Width();
    // This runs at each draw, and without the early return each paint would hide, show and refocus
    // the editor. A new editor has no size yet, so its first layout always goes through.
    if (current.Width() != 0 && current.Height() != 0 && current.Width() == E.Width() &&
        current.Height() == E.Height())
        return;
    // Redrawing is off during the move to avoid flicker. Turning it on again does not paint by
    // itself, hence the Invalidate at the end.
    m_pEdit->SetRedraw(FALSE);
    m_pEdit->ShowWindow(SW_HIDE);
    m_pEdit->MoveWindow(&E);
    m_pEdit->ShowWindow(SW_SHOW);
    // Hiding the window can take the focus from it, so it is given back for typing to go on.
    m_pEdit->SetFocus();
    ::ShowCaret(m_pEdit->m_hWnd);
    m_pEdit->SetRedraw(TRUE);
    m_pEdit->Invalidate();
}
