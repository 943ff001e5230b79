/*
 * Shows a prepared print job on screen, one or two sheets at a time. Each page is recorded once,
 * through the view's own printing, as a metafile on the printer's context; painting plays it into
 * a sheet rectangle fitted to the window. The buttons change the page, the number of sheets or the
 * zoom, then refresh the controls and ask for a repaint. The view is kept as a window handle and
 * looked up at each use, since it may be destroyed first. Once Open has succeeded the window owns
 * itself and is deleted after its destruction.
 */
#include "engine/view/FOPrintPreviewWnd.h"

#include "engine/res/EngineRes.h"
#include "engine/view/FODrawView.h"
#include "framework/DC.h"
#include "framework/WinApp.h"

#include <algorithm>

IMPLEMENT_DYNAMIC(CFOPrintPreviewWnd, CWnd)

BEGIN_MESSAGE_MAP(CFOPrintPreviewWnd, CWnd)
    ON_WM_CREATE()
    ON_WM_PAINT()
    ON_WM_ERASEBKGND()
    ON_WM_SIZE()
    ON_WM_DESTROY()
END_MESSAGE_MAP()

namespace {
// All in screen pixels; kMargin is also the least distance between the bar and a sheet.
const int kBarHeight = 30;
const int kButtonWidth = 84;
const int kMargin = 16;
const int kGap = 16;

CString LoadText(UINT nId)
{
    CString s;
    s.LoadString(nId);
    return s;
}
} // namespace

CFOPrintPreviewWnd::CFOPrintPreviewWnd(CFODrawView* pView, std::unique_ptr<CFOPrintJob> pJob)
    : m_hWndView(pView ? pView->GetSafeHwnd() : nullptr), m_pJob(std::move(pJob))
{
    // Pages count from 1 here, and PageMetafile subtracts 1 to find the slot in m_pages.
    if (m_pJob)
        m_nPage = std::max<UINT>(1, m_pJob->GetFromPage());
}

CFOPrintPreviewWnd::~CFOPrintPreviewWnd()
{
    // Slots stay null for pages that were never shown or could not be recorded.
    for (HENHMETAFILE h : m_pages)
        if (h)
            ::DeleteEnhMetaFile(h);
}

BOOL CFOPrintPreviewWnd::Open()
{
    if (!m_pJob || !m_pJob->GetPrinterDC() || !::IsWindow(m_hWndView))
        return FALSE;
    HWND hOwner = ::GetAncestor(m_hWndView, GA_ROOT);
    CRect rc(0, 0, 800, 600);
    if (hOwner)
    {
        ::GetWindowRect(hOwner, &rc);
        // An owner too small in either direction gives a preview of 640 by 480 at the owner's
        // corner.
        if (rc.Width() < 640 || rc.Height() < 480)
            rc.SetRect(rc.left, rc.top, rc.left + 640, rc.top + 480);
    }
    if (!CreateEx(0, AfxRegisterWndClass(CS_HREDRAW | CS_VREDRAW, ::LoadCursorW(nullptr, IDC_ARROW)), L"Print Preview",
                  WS_OVERLAPPEDWINDOW | WS_CLIPCHILDREN, rc.left, rc.top, rc.Width(), rc.Height(), hOwner, nullptr))
        return FALSE;
    // Set only after creation succeeds: PostNcDestroy also runs for a window that fails in
    // OnCreate, and must not delete the object under the caller of Open.
    m_bOpened = TRUE;
    ShowWindow(SW_SHOW);
    UpdateWindow();
    return TRUE;
}

CFODrawView* CFOPrintPreviewWnd::View() const
{
    if (!::IsWindow(m_hWndView))
        return nullptr;
    // Null also when the handle now belongs to a window that is not a CFODrawView.
    return dynamic_cast<CFODrawView*>(CWnd::FromHandlePermanent(m_hWndView));
}

UINT CFOPrintPreviewWnd::GetPageCount() const
{
    // This is the number of the last page, not how many there are: a job of pages 3 to 5 gives 5.
    return m_pJob ? m_pJob->GetToPage() : 0;
}

int CFOPrintPreviewWnd::OnCreate(LPCREATESTRUCT lpCreateStruct)
{
    if (CWnd::OnCreate(lpCreateStruct) == -1)
        return -1;
    // The texts stand in the order of the command ids, as button i gets the id ID_PREVIEW_PRINT +
    // i. ID_PREVIEW_CLOSE serves as the number of buttons, and UpdateControls finds a button at
    // its id less 1, so a new button must keep the ids running from 1 with Close last.
    const UINT texts[] = {IDS_FO_PREVIEW_PRINT,   IDS_FO_PREVIEW_NEXT,     IDS_FO_PREVIEW_PREV, IDS_FO_PREVIEW_TWO_PAGES,
                          IDS_FO_PREVIEW_ZOOM_IN, IDS_FO_PREVIEW_ZOOM_OUT, IDS_FO_PREVIEW_CLOSE};
    HFONT hFont = static_cast<HFONT>(::GetStockObject(DEFAULT_GUI_FONT));
    for (int i = 0; i < ID_PREVIEW_CLOSE; ++i)
    {
        m_hButtons[i] = ::CreateWindowExW(0, L"BUTTON", LoadText(texts[i]), WS_CHILD | WS_VISIBLE | BS_PUSHBUTTON,
                                          4 + i * (kButtonWidth + 4), 3, kButtonWidth, kBarHeight - 6, m_hWnd,
                                          reinterpret_cast<HMENU>(static_cast<UINT_PTR>(ID_PREVIEW_PRINT + i)),
                                          AfxGetInstanceHandle(), nullptr);
        // Fails the creation, so that Open returns FALSE; UpdateControls relies on every button
        // being there.
        if (!m_hButtons[i])
            return -1;
        ::SendMessageW(m_hButtons[i], WM_SETFONT, reinterpret_cast<WPARAM>(hFont), 0);
    }
    m_hPageText = ::CreateWindowExW(0, L"STATIC", L"", WS_CHILD | WS_VISIBLE | SS_LEFT | SS_CENTERIMAGE,
                                    4 + ID_PREVIEW_CLOSE * (kButtonWidth + 4), 3, 160, kBarHeight - 6, m_hWnd,
                                    nullptr, AfxGetInstanceHandle(), nullptr);
    // The page text may be missing: the preview works without it, and UpdateControls tests for it
    // again.
    if (m_hPageText)
        ::SendMessageW(m_hPageText, WM_SETFONT, reinterpret_cast<WPARAM>(hFont), 0);
    UpdateControls();
    return 0;
}

void CFOPrintPreviewWnd::UpdateControls()
{
    // Next goes grey once the last sheet shown is the last page: with 5 pages and two shown from
    // page 4, 4 + 2 - 1 is not below 5.
    const UINT nCount = GetPageCount();
    const UINT nFirst = m_pJob ? m_pJob->GetFromPage() : 1;
    ::EnableWindow(m_hButtons[ID_PREVIEW_NEXT - 1], m_nPage + m_nShown - 1 < nCount);
    ::EnableWindow(m_hButtons[ID_PREVIEW_PREV - 1], m_nPage > nFirst);
    ::EnableWindow(m_hButtons[ID_PREVIEW_NUMPAGE - 1], nCount > 1);
    ::SetWindowTextW(m_hButtons[ID_PREVIEW_NUMPAGE - 1],
                     LoadText(m_nShown == 2 ? IDS_FO_PREVIEW_ONE_PAGE : IDS_FO_PREVIEW_TWO_PAGES));
    ::EnableWindow(m_hButtons[ID_PREVIEW_ZOOM_IN - 1], m_nZoom < kMaxZoom);
    ::EnableWindow(m_hButtons[ID_PREVIEW_ZOOM_OUT - 1], m_nZoom > 0);
    if (m_hPageText)
    {
        CString strPage;
        strPage.Format(LoadText(IDS_FO_PREVIEW_PAGE), m_nPage, nCount);
        ::SetWindowTextW(m_hPageText, strPage);
    }
}

CRect CFOPrintPreviewWnd::GetPageArea() const
{
    CRect rc;
    GetClientRect(&rc);
    rc.top += kBarHeight;
    return rc;
}

CRect CFOPrintPreviewWnd::GetSheetRect(int i) const
{
    // An empty rectangle means that there is no sheet in this place, and OnPaint skips it.
    if (i < 0 || static_cast<UINT>(i) >= m_nShown || !m_pJob || m_nPage + i > GetPageCount())
        return CRect(0, 0, 0, 0);
    HDC hPrinter = m_pJob->GetPrinterDC();
    // At least 1, as both sizes serve as divisors below.
    const int cxSheet = std::max(1, ::GetDeviceCaps(hPrinter, HORZRES));
    const int cySheet = std::max(1, ::GetDeviceCaps(hPrinter, VERTRES));
    const CRect area = GetPageArea();
    const int nShown = static_cast<int>(m_nShown);
    // An area 1032 wide with two sheets leaves (1032 - 32 - 16) / 2 = 492 for each.
    const int cxRoom = std::max(1, (area.Width() - 2 * kMargin - (nShown - 1) * kGap) / nShown);
    const int cyRoom = std::max(1, area.Height() - 2 * kMargin);
    // Fitted into the room, keeping the sheet's proportions.
    int cx = cxRoom;
    // Tries the full width first. A sheet of 2000 by 3000 in a room of 492 by 600 would be 738
    // high, so the height is held to 600 and the width becomes 400.
    int cy = ::MulDiv(cx, cySheet, cxSheet);
    if (cy > cyRoom)
    {
        cy = cyRoom;
        cx = ::MulDiv(cy, cxSheet, cySheet);
    }
    // Each zoom step enlarges by a half.
    cx = cx * (2 + m_nZoom) / 2;
    // Zoom 0 keeps the fitted size, 1 gives one and a half times, 2 twice: 400 becomes 600, then
    // 800.
    cy = cy * (2 + m_nZoom) / 2;
    const int cxAll = nShown * cx + (nShown - 1) * kGap;
    // An enlarged sheet may start left of the area; OnPaint's clipping cuts off what lies outside.
    const int left = area.left + (area.Width() - cxAll) / 2 + i * (cx + kGap);
    const int top = area.top + std::max(kMargin, (area.Height() - cy) / 2);
    return CRect(left, top, left + cx, top + cy);
}

HENHMETAFILE CFOPrintPreviewWnd::PageMetafile(UINT nPage)
{
    if (nPage == 0 || !m_pJob)
        return nullptr;
    if (m_pages.size() < nPage)
        m_pages.resize(nPage, nullptr);
    // Recorded pages are kept until the window object goes, so paging back or zooming only plays
    // them again, and later changes to the form do not show.
    if (m_pages[nPage - 1])
        return m_pages[nPage - 1];
    CFODrawView* pView = View();
    if (!pView)
        return nullptr;
    HDC hPrinter = m_pJob->GetPrinterDC();
    // The frame is the whole printable sheet (hundredths of a millimetre),
    // so that playing the metafile into a sheet maps sheet to sheet.
    const RECT frame = {0, 0, ::GetDeviceCaps(hPrinter, HORZSIZE) * 100, ::GetDeviceCaps(hPrinter, VERTSIZE) * 100};
    // The printer's context is the reference, so the page is laid out for the printer's resolution
    // and not the screen's.
    HDC hRecord = ::CreateEnhMetaFileW(hPrinter, nullptr, &frame, nullptr);
    if (!hRecord)
        return nullptr;
    CDC dc;
    dc.Attach(hRecord);
    dc.m_bPrinting = TRUE;
    // The job's own print info is used, so its current page is the one recorded last.
    CPrintInfo& info = m_pJob->m_info;
    info.m_nCurPage = nPage;
    info.m_nNumPreviewPages = m_nShown;
    const int nSaved = dc.SaveDC();
    CFOPrintJob::PreparePage(*pView, dc, info);
    pView->OnPrint(&dc, &info);
    dc.RestoreDC(nSaved);
    // The recording context must be let go here, as CloseEnhMetaFile ends it. If that fails the
    // slot stays null, and the next paint tries again.
    dc.Detach();
    m_pages[nPage - 1] = ::CloseEnhMetaFile(hRecord);
    return m_pages[nPage - 1];
}

BOOL CFOPrintPreviewWnd::OnEraseBkgnd(CDC* pDC)
{
    (void)pDC;
    // OnPaint covers the whole client area itself; erasing first would only flicker.
    return TRUE;
}

void CFOPrintPreviewWnd::OnPaint()
{
    CPaintDC dc(this);
    const CRect area = GetPageArea();
    CRect bar;
    GetClientRect(&bar);
    bar.bottom = area.top;
    ::FillRect(dc.GetSafeHdc(), &bar, ::GetSysColorBrush(COLOR_BTNFACE));
    ::FillRect(dc.GetSafeHdc(), &area, ::GetSysColorBrush(COLOR_APPWORKSPACE));
    // The clipping keeps enlarged sheets from painting over the button bar.
    const int nSaved = dc.SaveDC();
    ::IntersectClipRect(dc.GetSafeHdc(), area.left, area.top, area.right, area.bottom);
    for (int i = 0; i < static_cast<int>(m_nShown); ++i)
    {
        const CRect sheet = GetSheetRect(i);
        if (sheet.IsRectEmpty())
            continue;
        // The sheet's shadow, the white paper with its edge, the page.
        CRect shadow(sheet);
        shadow.OffsetRect(3, 3);
        ::FillRect(dc.GetSafeHdc(), &shadow, static_cast<HBRUSH>(::GetStockObject(DKGRAY_BRUSH)));
        ::FillRect(dc.GetSafeHdc(), &sheet, static_cast<HBRUSH>(::GetStockObject(WHITE_BRUSH)));
        // When the page cannot be recorded, the sheet stays blank paper.
        if (HENHMETAFILE hPage = PageMetafile(m_nPage + static_cast<UINT>(i)))
            ::PlayEnhMetaFile(dc.GetSafeHdc(), hPage, &sheet);
        ::FrameRect(dc.GetSafeHdc(), &sheet, static_cast<HBRUSH>(::GetStockObject(BLACK_BRUSH)));
    }
    dc.RestoreDC(nSaved);
}

void CFOPrintPreviewWnd::OnSize(UINT nType, int cx, int cy)
{
    CWnd::OnSize(nType, cx, cy);
    // The sheets are fitted to the client area, so a new size moves all of them.
    Invalidate(FALSE);
}

void CFOPrintPreviewWnd::NextPage()
{
    if (m_nPage + m_nShown - 1 >= GetPageCount())
        return;
    // Goes on by one page even when two are shown: 1 and 2 become 2 and 3.
    ++m_nPage;
    UpdateControls();
    Invalidate(FALSE);
}

void CFOPrintPreviewWnd::PrevPage()
{
    if (!m_pJob || m_nPage <= m_pJob->GetFromPage())
        return;
    --m_nPage;
    UpdateControls();
    Invalidate(FALSE);
}

void CFOPrintPreviewWnd::ToggleTwoPages()
{
    if (m_nShown == 1 && GetPageCount() < 2)
        return;
    m_nShown = m_nShown == 1 ? 2 : 1;
    // Two pages from the last page would show one: start one earlier.
    if (m_nShown == 2 && m_nPage + 1 > GetPageCount())
        --m_nPage;
    UpdateControls();
    Invalidate(FALSE);
}

void CFOPrintPreviewWnd::ZoomIn()
{
    if (m_nZoom >= kMaxZoom)
        return;
    ++m_nZoom;
    UpdateControls();
    Invalidate(FALSE);
}

void CFOPrintPreviewWnd::ZoomOut()
{
    if (m_nZoom <= 0)
        return;
    --m_nZoom;
    UpdateControls();
    Invalidate(FALSE);
}

BOOL CFOPrintPreviewWnd::OnCommand(WPARAM wParam, LPARAM lParam)
{
    // Only clicks from a control are handled here; menu and accelerator commands come with lParam
    // 0.
    if (HIWORD(wParam) != BN_CLICKED || lParam == 0)
        return CWnd::OnCommand(wParam, lParam);
    switch (LOWORD(wParam))
    {
    case ID_PREVIEW_PRINT:
    {
        // Printing leaves the preview, as the pages are then on paper.
        const HWND hView = m_hWndView;
        // This deletes the object through PostNcDestroy, so the view's handle is copied beforehand
        // and no member may be touched afterwards. The command is posted, to run after this
        // handler has returned.
        DestroyWindow();
        if (::IsWindow(hView))
            ::PostMessageW(hView, WM_COMMAND, 57607, 0);
        return TRUE;
    }
    case ID_PREVIEW_NEXT: NextPage(); return TRUE;
    case ID_PREVIEW_PREV: PrevPage(); return TRUE;
    case ID_PREVIEW_NUMPAGE: ToggleTwoPages(); return TRUE;
    case ID_PREVIEW_ZOOM_IN: ZoomIn(); return TRUE;
    case ID_PREVIEW_ZOOM_OUT: ZoomOut(); return TRUE;
    case ID_PREVIEW_CLOSE: DestroyWindow(); return TRUE;
    default: return CWnd::OnCommand(wParam, lParam);
    }
}

void CFOPrintPreviewWnd::OnDestroy()
{
    // The page takes the application's printer back, as after printing.
    if (CFODrawView* pView = View())
        if (m_pJob)
        {
            CDC dc;
            // The context is only lent, as the job deletes it in its own destructor. Nothing is
            // told to a view that is already gone.
            dc.Attach(m_pJob->GetPrinterDC());
            pView->OnEndPrinting(&dc, &m_pJob->m_info);
            dc.Detach();
        }
    CWnd::OnDestroy();
}

void CFOPrintPreviewWnd::PostNcDestroy()
{
    // A window that failed to open is its maker's to delete.
    if (m_bOpened)
        delete this;
}
