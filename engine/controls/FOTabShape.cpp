/*
 * Draws a picture of a tab control and keeps the list of pages behind it. Both draw styles go
 * through DrawTabs, which lays the tabs one after another along the side held in m_nOrientation,
 * hands each to the drawer for that side and finishes with the frame of the page body. The tab
 * font is turned to suit the side, so it has to be rebuilt after the side changes; PrepareDC does
 * this before a drawing and EndDraw drops the font again. Changes made in the dialog go through a
 * CFOTabPagesEdit when the shape has an owner page.
 */
#include "engine/controls/FOTabShape.h"

#include "engine/controls/FOControlShapeSupport.h"
#include "engine/controls/FOPropTabDlg.h"
#include "engine/controls/FOTabPagesEdit.h"
#include "engine/base/DiagramGlobals.h"
#include "engine/res/EngineRes.h"
#include "engine/res/TabCalendarRes.h"
#include "foundation/UiLanguage.h"
#include "framework/Archive.h"
#include "framework/DC.h"
#include "framework/ResourceHandle.h"

#include <algorithm>
#include <new>

IMPLEMENT_SERIAL(CFOTabShape, CFODrawPortsShape, VERSIONABLE_SCHEMA | 3)

namespace {
const int kTabType = 16;
// A tab's depth across the strip, and where the strip starts.
const int kStripDepth = 26;
// Space between the shape's edge and a tab's outer side, which leaves a tab 26 - 3 = 23 units
// deep.
const int kStripInset = 3;
const int kStripStart = 5;
const int kTabGap = 3;
// The length of a tab whose page has no caption.
const int kEmptyTabLength = 60;
const int kIconSize = 16;
// Fill of the tabs behind the front one; it does not follow the record's fill colour.
const COLORREF kBackTabFill = RGB(0xBF, 0xBF, 0xBF);

// Polyline leaves out the last point of a line, which is why several callers end one unit past the
// corner they mean, as in B + 1 or L - 1.
void Poly(HDC hdc, std::initializer_list<POINT> pts)
{
    ::Polyline(hdc, pts.begin(), static_cast<int>(pts.size()));
}

// Runs draw with pen selected, then puts the previous pen back.
template<class TDraw> void WithPen(HDC hdc, HGDIOBJ hPen, TDraw&& draw)
{
    // The old pen has to come back because GDI cannot delete a pen that is still selected, and
    // some callers pass a pen that is local to them.
    HGDIOBJ hOld = ::SelectObject(hdc, hPen);
    draw();
    ::SelectObject(hdc, hOld);
}

// Measures in whatever font hdc holds, so the tab font must be selected first. GDI measures as if
// the text were level, so cx is the length along the text for turned tabs too.
SIZE CaptionExtent(HDC hdc, const CString& strCaption)
{
    SIZE size = {0, 0};
    ::GetTextExtentPoint32W(hdc, strCaption.GetString(), strCaption.GetLength(), &size);
    return size;
}
}

CFOTabShape::CFOTabShape()
    : m_nOrientation(kTop), m_crStoredFace(FOGetGlobals().clrBtnFace), m_crStoredTint(RGB(0xF2, 0xF2, 0xE4))
{
    FOUseRecordDefaults(*this);
    if (CFOCompProperties* pRecord = GetDefaultProperty())
    {
        pRecord->SetType(kTabType);
        pRecord->SetFillColor(FOControlFace());
    }
    SetLineFlag(FALSE);
    m_penWhite.CreatePen(PS_SOLID, 1, RGB(255, 255, 255));
    m_penShadow.CreatePen(PS_SOLID, 1, FOGetGlobals().clrBtnShadow);
    BuildTabFont();
}

// The base is filled through its assignment operator, so copying and assigning take the same path.
// The two stored colours, the pens and the font get their values in CopyOwnFields.
CFOTabShape::CFOTabShape(const CFOTabShape& source) : CFODrawPortsShape(), m_nOrientation(kTop)
{
    CFODrawPortsShape::operator=(source);
    CopyOwnFields(source);
}

CFOTabShape& CFOTabShape::operator=(const CFOTabShape& source)
{
    if (this != &source)
    {
        CFODrawPortsShape::operator=(source);
        CopyOwnFields(source);
    }
    return *this;
}

// Brings over what this class adds to its base. Pages are cloned because each list owns its pages.
// Pens and font are made anew rather than shared, and the old pens are deleted first since the
// target of an assignment already has some.
void CFOTabShape::CopyOwnFields(const CFOTabShape& source)
{
    m_nOrientation = source.m_nOrientation;
    m_crStoredFace = source.m_crStoredFace;
    m_crStoredTint = source.m_crStoredTint;
    m_pages = FOClonePages(source.m_pages);
    m_penWhite.DeleteObject();
    m_penShadow.DeleteObject();
    m_penWhite.CreatePen(PS_SOLID, 1, RGB(255, 255, 255));
    m_penShadow.CreatePen(PS_SOLID, 1, FOGetGlobals().clrBtnShadow);
    BuildTabFont();
}

CFOTabShape::~CFOTabShape() = default;

void CFOTabShape::Serialize(CArchive& ar)
{
    CFODrawPortsShape::Serialize(ar);
    if (ar.IsStoring())
    {
        ar << m_nOrientation << static_cast<DWORD>(m_crStoredFace) << static_cast<DWORD>(m_crStoredTint);
        ar << static_cast<int>(m_pages.size());
        for (const std::unique_ptr<CFOTabSubObj>& pPage : m_pages)
            ar.WriteObject(pPage.get());
        return;
    }
    DWORD crFace = 0, crTint = 0;
    int nCount = 0;
    // Must keep the order of the storing branch. The font is not rebuilt for the side read here;
    // PrepareDC does that before the next drawing.
    ar >> m_nOrientation >> crFace >> crTint >> nCount;
    m_crStoredFace = crFace;
    m_crStoredTint = crTint;
    // Loading into a shape that already has pages replaces them.
    m_pages.clear();
    // The count is only as good as the pages that follow it: a short record
    // ends at the archive's end-of-file error, not at an allocation.
    for (int i = 0; i < nCount; ++i)
    {
        // A null object is skipped, so the list can end up shorter than nCount but gets no empty
        // entry that the drawing code would dereference.
        CObject* pObject = ar.ReadOwnedObject(RUNTIME_CLASS(CFOTabSubObj));
        if (pObject)
            m_pages.emplace_back(static_cast<CFOTabSubObj*>(pObject));
    }
}

BOOL CFOTabShape::SaveToFile(LPCTSTR lpszPathName)
{
    return FOSaveControlFile<CFODrawPortsShape>(*this, lpszPathName);
}

BOOL CFOTabShape::LoadFromFile(LPCTSTR lpszPathName)
{
    return FOLoadControlFile<CFODrawPortsShape>(*this, lpszPathName);
}

void CFOTabShape::Create(const RECT& rcPos, CString strCaption)
{
    FOCreateControlOutline(*this, rcPos, strCaption);
}

// Gives null when the shape itself cannot be allocated, so the caller has to check.
CFODrawShape* CFOTabShape::Copy() const
{
    return new (std::nothrow) CFOTabShape(*this);
}

void CFOTabShape::AddPage(CFOTabSubObj* pPage)
{
    if (pPage)
        m_pages.emplace_back(pPage);
}

void CFOTabShape::RemovePage(CFOTabSubObj* pPage)
{
    // Finds the page by address, not by content. A page that is not in the list leaves it as it
    // was.
    auto it = std::find_if(m_pages.begin(), m_pages.end(),
                           [pPage](const std::unique_ptr<CFOTabSubObj>& p) { return p.get() == pPage; });
    if (it == m_pages.end())
        return;
    // Ownership is given up before the erase, which would otherwise delete the page the caller is
    // taking back.
    it->release();
    m_pages.erase(it);
}

bool CFOTabShape::SamePages(const CFOTabPageList& a, const CFOTabPageList& b)
{
    // With both ends passed, std::equal also compares the lengths, so a page added or removed
    // counts as a change.
    return std::equal(a.begin(), a.end(), b.begin(), b.end(),
                      [](const std::unique_ptr<CFOTabSubObj>& p, const std::unique_ptr<CFOTabSubObj>& q) {
                          return p->m_strCaption == q->m_strCaption && p->m_strPageName == q->m_strPageName &&
                                 p->m_strIconKey == q->m_strIconKey && p->m_nData == q->m_nData;
                      });
}

// Appends without clearing, so a second call would leave four pages.
void CFOTabShape::AddStartPages()
{
    const CString strPage = LangLoadString(IDS_FO_PAGE);
    for (int i = 1; i <= 2; ++i)
    {
        CFOTabSubObj* pPage = new CFOTabSubObj;
        pPage->m_strCaption.Format(L"%s%d", strPage.GetString(), i);
        pPage->m_strPageName = pPage->m_strCaption;
        AddPage(pPage);
    }
}

void CFOTabShape::DoCustomProperty()
{
    CFOTabPageList work = FOClonePages(m_pages);
    CFOPropTabDlg dlg(m_pOwnerWnd);
    // The dialog works through a pointer to the local list, so Cancel just lets work go and the
    // shape is untouched.
    dlg.m_pPages = &work;
    dlg.m_nOrientation = m_nOrientation;
    if (dlg.DoModal() != IDOK)
        return;
    if (SamePages(work, m_pages) && dlg.m_nOrientation == m_nOrientation)
        return; // OK without a change leaves the page unmodified
    // The edit takes the pages over by move. A shape without an owner page has nowhere to record a
    // step, so its fields are set directly and no edit is made.
    if (CFOShapePage* pPage = GetOwnerPage())
        pPage->RecordShapeEdit(this, std::make_unique<CFOTabPagesEdit>(std::move(work), dlg.m_nOrientation));
    else
    {
        m_pages = std::move(work);
        m_nOrientation = dlg.m_nOrientation;
    }
    // The side may have changed while the font still has the old turn.
    BuildTabFont();
}

// --- font ---

void CFOTabShape::BuildTabFont()
{
    HGDIOBJ hStock = ::GetStockObject(DEFAULT_GUI_FONT);
    if (!hStock)
        hStock = ::GetStockObject(ANSI_VAR_FONT);
    // Zeroed first, so the fields hold defined values even if GetObject fills in nothing.
    LOGFONTW lf = {};
    ::GetObjectW(hStock, sizeof(lf), &lf);
    // Angles are in tenths of a degree, counted counter-clockwise: 900 makes text read upward,
    // -900 downward. Both fields get the same value, as GDI's compatible graphics mode expects.
    // Top and bottom tabs keep the stock font's own angles.
    if (m_nOrientation == kLeft)
        lf.lfEscapement = lf.lfOrientation = 900;
    else if (m_nOrientation == kRight)
        lf.lfEscapement = lf.lfOrientation = -900;
    // No DC may hold the old font at this point, or GDI could not free it; DrawTabs and
    // GetTabLength put the previous font back when they are done.
    m_tabFont.DeleteObject();
    m_tabFont.CreateFontIndirect(&lf);
}

// Rebuilding for each drawing is how a side set through SetOrientation or read by Serialize
// reaches the font.
void CFOTabShape::PrepareDC(CDC* pDC)
{
    CFODrawPortsShape::PrepareDC(pDC);
    BuildTabFont();
}

void CFOTabShape::EndDraw(CDC* pDC)
{
    CFODrawPortsShape::EndDraw(pDC);
    // The handle stays empty until the next BuildTabFont. GetTabLength and DrawTabs test for that
    // and build a font themselves.
    m_tabFont.DeleteObject();
}

int CFOTabShape::GetTabLength(CDC* pDC, CFOTabSubObj* pPage)
{
    HDC hdc = pDC->m_hDC;
    if (!m_tabFont.GetSafeHandle())
        BuildTabFont();
    HGDIOBJ hOld = ::SelectObject(hdc, m_tabFont.GetSafeHandle());
    const SIZE size = CaptionExtent(hdc, pPage->m_strCaption);
    ::SelectObject(hdc, hOld);
    // The 34 includes the icon's 16, which is taken off again for a page without one. A caption 40
    // wide gives 40 + 34 - 16 = 58, or 74 with an icon.
    return size.cx + 34 - (pPage->m_strIconKey.IsEmpty() ? kIconSize : 0);
}

// --- drawing ---

void CFOTabShape::DrawFlat(CDC* pDC)
{
    DrawTabs(pDC, false);
}

void CFOTabShape::DrawBody(CDC* pDC)
{
    DrawTabs(pDC, true);
}

void CFOTabShape::DrawTabs(CDC* pDC, bool bShaded)
{
    CFOCompProperties* pRecord = GetDefaultProperty();
    // Without a record there is no fill colour, and nothing is drawn.
    if (!pRecord)
        return;
    HDC hdc = pDC->m_hDC;
    CRect r;
    GetNormalizedRect(r);
    const COLORREF crFill = pRecord->GetFillColor();
    // Covers the strip as well as the body. The front tab gets no fill of its own and shows this
    // one.
    pDC->FillSolidRect(&r, crFill);

    // Made before the loop, so GetTabLength finds a font and does not rebuild it while it is
    // selected here.
    if (!m_tabFont.GetSafeHandle())
        BuildTabFont();
    HBRUSH hFill = ::CreateSolidBrush(crFill);
    HGDIOBJ hOldBrush = ::SelectObject(hdc, hFill);
    HGDIOBJ hOldFont = ::SelectObject(hdc, m_tabFont.GetSafeHandle());
    const int nOldMode = ::SetBkMode(hdc, TRANSPARENT);

    int nOffset = 0;
    int nFirstEnd = 0;
    for (size_t i = 0; i < m_pages.size(); ++i)
    {
        CFOTabSubObj* pPage = m_pages[i].get();
        const int w = pPage->m_strCaption.IsEmpty() ? kEmptyTabLength : GetTabLength(pDC, pPage);
        // Lengths add up along the strip: with tabs of 58 and 74, the first runs from 5 to 63 and
        // the second starts at 5 + 58 + 3 = 66 and ends at 140.
        const int nStart = kStripStart + nOffset;
        CRect rcTab;
        // Top and bottom tabs run along x, left and right ones along y from the top down. A side
        // outside the four listed values falls to the default branches and is drawn as top. For a
        // shape at (100, 50), a first top tab of 58 spans 105 to 163 across and 53 to 76 down.
        switch (m_nOrientation)
        {
        case kLeft:
            rcTab.SetRect(r.left + kStripInset, r.top + nStart, r.left + kStripDepth, r.top + nStart + w);
            break;
        case kBottom:
            rcTab.SetRect(r.left + nStart, r.bottom - kStripDepth, r.left + nStart + w, r.bottom - kStripInset);
            break;
        case kRight:
            rcTab.SetRect(r.right - kStripDepth, r.top + nStart, r.right - kStripInset, r.top + nStart + w);
            break;
        default:
            rcTab.SetRect(r.left + nStart, r.top + kStripInset, r.left + nStart + w, r.top + kStripDepth);
            break;
        }
        nOffset += w + kTabGap;
        const bool bAcross = m_nOrientation == kLeft || m_nOrientation == kRight;
        if (i == 0)
        {
            // Taken before the tab is shifted below. DrawBodyFrame takes up the frame line again
            // here, so the stretch along the front tab stays open.
            nFirstEnd = bAcross ? rcTab.bottom : rcTab.right;
            // The front tab reaches out over the strip's edge and is left
            // unfilled, so it joins the page body.
            switch (m_nOrientation)
            {
            // Two units outward and one along the strip. The top tab at 105 to 163 by 53 to 76
            // becomes 106 to 164 by 51 to 76. As the inset is 3, the tab still ends inside the
            // shape.
            case kLeft: rcTab.SetRect(rcTab.left - 2, rcTab.top + 1, rcTab.right, rcTab.bottom + 1); break;
            case kBottom: rcTab.SetRect(rcTab.left + 1, rcTab.top, rcTab.right + 1, rcTab.bottom + 2); break;
            case kRight: rcTab.SetRect(rcTab.left, rcTab.top + 1, rcTab.right + 2, rcTab.bottom + 1); break;
            default: rcTab.SetRect(rcTab.left + 1, rcTab.top - 2, rcTab.right + 1, rcTab.bottom); break;
            }
        }
        else
        {
            const int l = rcTab.left, t = rcTab.top, rr = rcTab.right, b = rcTab.bottom;
            // Six corners, with the two on the outer side cut by 4, and the first repeated to
            // close the figure. The outline drawn later cuts its corners by 2 or 3, so the grey
            // does not stick out beyond it.
            POINT pts[7];
            switch (m_nOrientation)
            {
            case kLeft:
                pts[0] = {rr, t}; pts[1] = {l + 4, t}; pts[2] = {l, t + 4}; pts[3] = {l, b - 4};
                pts[4] = {l + 4, b}; pts[5] = {rr, b}; pts[6] = {rr, t};
                break;
            case kBottom:
                pts[0] = {l, t}; pts[1] = {l, b - 4}; pts[2] = {l + 4, b}; pts[3] = {rr - 4, b};
                pts[4] = {rr, b - 4}; pts[5] = {rr, t}; pts[6] = {l, t};
                break;
            case kRight:
                pts[0] = {l, t}; pts[1] = {rr - 4, t}; pts[2] = {rr, t + 4}; pts[3] = {rr, b - 4};
                pts[4] = {rr - 4, b}; pts[5] = {l, b}; pts[6] = {l, t};
                break;
            default:
                pts[0] = {l, b}; pts[1] = {l, t + 4}; pts[2] = {l + 4, t}; pts[3] = {rr - 4, t};
                pts[4] = {rr, t + 4}; pts[5] = {rr, b}; pts[6] = {l, b};
                break;
            }
            // Filled with the null pen, since the outline comes from the side's own drawer. The
            // previous brush goes back before the grey one is deleted, because GDI does not delete
            // a selected brush.
            HBRUSH hGrey = ::CreateSolidBrush(kBackTabFill);
            HGDIOBJ hPrevBrush = ::SelectObject(hdc, hGrey);
            WithPen(hdc, ::GetStockObject(NULL_PEN), [&] { ::Polygon(hdc, pts, 7); });
            ::SelectObject(hdc, hPrevBrush);
            ::DeleteObject(hGrey);
        }
        switch (m_nOrientation)
        {
        case kLeft: DrawLeftTab(pDC, pPage, rcTab); break;
        case kBottom: DrawBottomTab(pDC, pPage, rcTab); break;
        case kRight: DrawRightTab(pDC, pPage, rcTab); break;
        default: DrawTopTab(pDC, pPage, rcTab); break;
        }
    }

    // With no pages there is no strip to leave room for, so the raised edge runs round the whole
    // rectangle. Otherwise the frame comes after the tabs, so its line lies over their inner ends.
    if (m_pages.empty())
        FODrawRaisedEdge(pDC, r);
    else
        DrawBodyFrame(pDC, r, nFirstEnd, bShaded);

    ::SetBkMode(hdc, nOldMode);
    ::SelectObject(hdc, hOldFont);
    ::SelectObject(hdc, hOldBrush);
    ::DeleteObject(hFill);
}

// Draws white on the edges facing up and left and black on those facing down and right, so the
// body looks raised. The edge shared with the strip is broken where the front tab meets it.
// nFirstEnd is an x for top and bottom tabs and a y for left and right ones.
void CFOTabShape::DrawBodyFrame(CDC* pDC, const CRect& r, int nFirstEnd, bool bShaded)
{
    HDC hdc = pDC->m_hDC;
    // The rectangle's right and bottom lie one past its last units, hence the - 1.
    const int L = r.left, T = r.top, R = r.right - 1, B = r.bottom - 1;
    CPen black;
    black.CreatePen(PS_SOLID, 1, RGB(0, 0, 0));
    switch (m_nOrientation)
    {
    case kLeft:
    {
        const int x = L + kStripDepth;
        WithPen(hdc, m_penWhite.GetSafeHandle(), [&] {
            // First the 5 units before the front tab, together with the top edge; the next stroke
            // goes on below the tab. Ending at B + 1 gets B itself drawn.
            Poly(hdc, {{x, T + kStripStart}, {x, T}, {R, T}});
            Poly(hdc, {{x, nFirstEnd}, {x, B + 1}});
        });
        WithPen(hdc, black.GetSafeHandle(), [&] { Poly(hdc, {{x, B}, {R, B}, {R, T - 1}}); });
        // The shadow runs one unit inside the black edges, here and in the other cases.
        if (bShaded)
            WithPen(hdc, m_penShadow.GetSafeHandle(), [&] { Poly(hdc, {{x + 1, B - 1}, {R - 1, B - 1}, {R - 1, T}}); });
        break;
    }
    case kRight:
    {
        // R is already one less than r.right, so the + 1 leads back to the line where the tabs
        // begin: for r.right = 300, R is 299 and x is 299 - 26 + 1 = 274, the same as 300 - 26.
        // The bottom case does this for y.
        const int x = R - kStripDepth + 1;
        WithPen(hdc, m_penWhite.GetSafeHandle(), [&] { Poly(hdc, {{L, B}, {L, T}, {x, T}}); });
        WithPen(hdc, black.GetSafeHandle(), [&] {
            Poly(hdc, {{x, T}, {x, T + kStripStart}});
            Poly(hdc, {{x, nFirstEnd}, {x, B}, {L - 1, B}});
        });
        if (bShaded)
            WithPen(hdc, m_penShadow.GetSafeHandle(), [&] { Poly(hdc, {{x - 1, nFirstEnd}, {x - 1, B - 1}, {L, B - 1}}); });
        break;
    }
    case kBottom:
    {
        const int y = B - kStripDepth + 1;
        WithPen(hdc, m_penWhite.GetSafeHandle(), [&] { Poly(hdc, {{L, y}, {L, T}, {R, T}}); });
        WithPen(hdc, black.GetSafeHandle(), [&] {
            Poly(hdc, {{L, y}, {L + kStripStart, y}});
            Poly(hdc, {{nFirstEnd, y}, {R - 2, y}, {R, y - 2}, {R, T - 1}});
        });
        if (bShaded)
            WithPen(hdc, m_penShadow.GetSafeHandle(), [&] { Poly(hdc, {{nFirstEnd, y - 1}, {R - 2, y - 1}, {R - 1, y - 2}, {R - 1, T}}); });
        break;
    }
    default:
    {
        const int y = T + kStripDepth;
        WithPen(hdc, m_penWhite.GetSafeHandle(), [&] {
            // The body's upper corners are cut by 2. The top line itself starts only at nFirstEnd,
            // for example at 163 for a front tab laid out from 105 to 163.
            Poly(hdc, {{L, B}, {L, y + 2}, {L + 2, y}});
            Poly(hdc, {{nFirstEnd, y}, {R - 2, y}});
        });
        WithPen(hdc, black.GetSafeHandle(), [&] { Poly(hdc, {{R - 2, y}, {R, y + 2}, {R, B}, {L - 1, B}}); });
        if (bShaded)
            WithPen(hdc, m_penShadow.GetSafeHandle(), [&] { Poly(hdc, {{R - 1, y + 2}, {R - 1, B - 1}, {L, B - 1}}); });
        break;
    }
    }
}

// Draws the outline open towards the body, then the caption. The other three drawers do the same,
// turned to their side.
void CFOTabShape::DrawTopTab(CDC* pDC, CFOTabSubObj* pPage, const CRect& rc)
{
    HDC hdc = pDC->m_hDC;
    const int l = rc.left, t = rc.top, r = rc.right, b = rc.bottom;
    // The flat outline is a single line in the pen the DC already holds, with corners cut by 3.
    // The shaded one cuts them by 2 and uses that same pen for its darker part.
    if (GetDefaultProperty() && GetDefaultProperty()->IsFlat())
        Poly(hdc, {{l, b}, {l, t + 3}, {l + 3, t}, {r - 3, t}, {r, t + 3}, {r, b}});
    else
    {
        // White stops short of (r - 2, t), the point where the next line begins, so the two
        // colours meet without overlapping.
        WithPen(hdc, m_penWhite.GetSafeHandle(), [&] { Poly(hdc, {{l, b}, {l, t + 2}, {l + 2, t}, {r - 2, t}}); });
        Poly(hdc, {{r - 2, t}, {r, t + 2}, {r, b}});
        WithPen(hdc, m_penShadow.GetSafeHandle(), [&] { Poly(hdc, {{r - 1, t + 2}, {r - 1, b}}); });
    }
    DrawTabCaption(pDC, pPage, rc);
}

void CFOTabShape::DrawBottomTab(CDC* pDC, CFOTabSubObj* pPage, const CRect& rc)
{
    HDC hdc = pDC->m_hDC;
    const int l = rc.left, t = rc.top, r = rc.right, b = rc.bottom;
    if (GetDefaultProperty() && GetDefaultProperty()->IsFlat())
        Poly(hdc, {{l, t}, {l, b - 3}, {l + 3, b}, {r - 3, b}, {r, b - 3}, {r, t}});
    else
    {
        // Only the left edge is white, since the outer edge of a bottom tab faces down. The lines
        // up the right side end at t - 1 so that t is still drawn.
        WithPen(hdc, m_penWhite.GetSafeHandle(), [&] { Poly(hdc, {{l, t}, {l, b - 2}}); });
        Poly(hdc, {{l, b - 2}, {l + 2, b}, {r - 2, b}, {r, b - 2}, {r, t - 1}});
        WithPen(hdc, m_penShadow.GetSafeHandle(), [&] { Poly(hdc, {{l + 2, b - 1}, {r - 2, b - 1}, {r - 1, b - 2}, {r - 1, t - 1}}); });
    }
    DrawTabCaption(pDC, pPage, rc);
}

void CFOTabShape::DrawLeftTab(CDC* pDC, CFOTabSubObj* pPage, const CRect& rc)
{
    HDC hdc = pDC->m_hDC;
    const int l = rc.left, t = rc.top, r = rc.right, b = rc.bottom;
    if (GetDefaultProperty() && GetDefaultProperty()->IsFlat())
        Poly(hdc, {{r, t}, {l + 3, t}, {l, t + 3}, {l, b - 3}, {l + 3, b}, {r, b}});
    else
    {
        // White covers the top and the outer left edge; the lower edge is the dark one, with the
        // shadow one unit above it.
        WithPen(hdc, m_penWhite.GetSafeHandle(), [&] { Poly(hdc, {{r, t}, {l + 2, t}, {l, t + 2}, {l, b - 2}}); });
        Poly(hdc, {{l, b - 2}, {l + 2, b}, {r, b}});
        WithPen(hdc, m_penShadow.GetSafeHandle(), [&] { Poly(hdc, {{l + 2, b - 1}, {r, b - 1}}); });
    }
    DrawTabCaption(pDC, pPage, rc);
}

void CFOTabShape::DrawRightTab(CDC* pDC, CFOTabSubObj* pPage, const CRect& rc)
{
    HDC hdc = pDC->m_hDC;
    const int l = rc.left, t = rc.top, r = rc.right, b = rc.bottom;
    if (GetDefaultProperty() && GetDefaultProperty()->IsFlat())
        Poly(hdc, {{l, t}, {r - 3, t}, {r, t + 3}, {r, b - 3}, {r - 3, b}, {l, b}});
    else
    {
        // Only the top edge is white, because the outer side faces right. The lower lines run back
        // to the body and end at l - 1 so that l is covered.
        WithPen(hdc, m_penWhite.GetSafeHandle(), [&] { Poly(hdc, {{l, t}, {r - 2, t}}); });
        Poly(hdc, {{r - 2, t}, {r, t + 2}, {r, b - 2}, {r - 2, b}, {l - 1, b}});
        WithPen(hdc, m_penShadow.GetSafeHandle(), [&] { Poly(hdc, {{r - 1, t + 2}, {r - 1, b - 2}}); });
        WithPen(hdc, m_penShadow.GetSafeHandle(), [&] { Poly(hdc, {{r - 2, b - 1}, {l - 1, b - 1}}); });
    }
    DrawTabCaption(pDC, pPage, rc);
}

// Expects the tab font in the DC, as DrawTabs leaves it; both the measuring and the text output
// use it.
void CFOTabShape::DrawTabCaption(CDC* pDC, CFOTabSubObj* pPage, const CRect& rc)
{
    if (!pPage)
        return;
    HDC hdc = pDC->m_hDC;
    const int x0 = rc.left, y0 = rc.top, x1 = rc.right, y1 = rc.bottom;
    // The caption measured in the tab font: cx along the text, cy across.
    const SIZE size = CaptionExtent(hdc, pPage->m_strCaption);
    const int cy = size.cy;
    int x = 0, y = 0;
    int xIcon = 0, yIcon = 0;
    switch (m_nOrientation)
    {
    case kLeft: // reads upward from the bottom
        // Text turned by 900 has its top on the left, so the starting point lies half a text
        // height left of the centre. For a tab from 103 to 126 and cy = 13 that is 103 + 11 - 6 =
        // 108.
        x = x0 + (x1 - x0) / 2 - cy / 2;
        y = y1 - 6;
        xIcon = x0 + (x1 - x0) / 2 - 8;
        // An icon is placed by its top left corner, so 22 is the margin of 6 plus the icon's 16.
        yIcon = y1 - 22;
        break;
    case kRight: // reads downward from the top
        // Turned the other way, the text has its top on the right, so half the height is added
        // instead.
        x = x0 + (x1 - x0) / 2 + cy / 2;
        y = y0 + 6;
        xIcon = x0 + (x1 - x0) / 2 - 8;
        yIcon = y0 + 6;
        break;
    default:
        x = x0 + 6;
        y = y0 + (y1 - y0) / 2 - cy / 2;
        xIcon = x0 + 6;
        yIcon = y0 + (y1 - y0) / 2 - 8;
        break;
    }
    // The key only decides whether an icon is shown; the picture is the same for every key.
    if (!pPage->m_strIconKey.IsEmpty())
    {
        // The caption moves 19 along the tab, the icon's 16 and a gap of 3. For left and right
        // tabs the 25 is that 19 plus the margin of 6.
        if (m_nOrientation == kLeft)
            y = y1 - 25;
        else if (m_nOrientation == kRight)
            y = y0 + 25;
        else
            x += 19;
        // Loaded without LR_SHARED, so this call owns the icon and destroys it after use. If
        // loading fails, the caption keeps its shifted place.
        HICON hIcon = static_cast<HICON>(::LoadImageW(AfxGetResourceHandle(), MAKEINTRESOURCEW(IDI_FO_TAB_PAGE),
                                                      IMAGE_ICON, kIconSize, kIconSize, 0));
        if (hIcon)
        {
            ::DrawIconEx(hdc, xIcon, yIcon, hIcon, kIconSize, kIconSize, 0, nullptr, DI_NORMAL);
            ::DestroyIcon(hIcon);
        }
    }
    CFOCompProperties* pRecord = GetDefaultProperty();
    const COLORREF crOld = ::SetTextColor(hdc, pRecord ? pRecord->GetTextColor() : RGB(0, 0, 0));
    // Transparent, so the tab's fill shows between the letters. The output is clipped to rc, which
    // cuts off a caption that runs past its tab.
    const int nOldMode = ::SetBkMode(hdc, TRANSPARENT);
    ::ExtTextOutW(hdc, x, y, ETO_CLIPPED, &rc, pPage->m_strCaption.GetString(),
                  static_cast<UINT>(pPage->m_strCaption.GetLength()), nullptr);
    ::SetBkMode(hdc, nOldMode);
    ::SetTextColor(hdc, crOld);
}
