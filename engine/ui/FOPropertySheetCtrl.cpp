/*
 * Adapts a standard property sheet so that it can be resized as a child window and take part in
 * its parent's key and command handling. InitLayout measures the tab control and the first page
 * once the window is up, and OnSize later derives the page rectangle from those margins. As tab
 * switches and Apply can disturb the page's position, they post FO_WM_PLACE_PAGE, whose handler
 * restores m_rcPage. Keys and commands pass a chain of hooks, pages and parents, in which the
 * first taker ends the walk. Idle messages refresh the enabled state of the controls.
 */
#include "engine/ui/FOPropertySheetCtrl.h"

#include <commctrl.h>

IMPLEMENT_DYNAMIC(CFOPropertySheetCtrl, CPropertySheet)

BEGIN_MESSAGE_MAP(CFOPropertySheetCtrl, CPropertySheet)
    ON_WM_SIZE()
    ON_MESSAGE(FO_WM_PLACE_PAGE, &CFOPropertySheetCtrl::OnPlacePage)
    ON_MESSAGE(WM_KICKIDLE, &CFOPropertySheetCtrl::OnKickIdleMsg)
    ON_MESSAGE(WM_IDLEUPDATECMDUI, &CFOPropertySheetCtrl::OnIdleUpdateCmdUI)
END_MESSAGE_MAP()

namespace {
// OnCmdMsg treats everything from kWizBack to kWizFinish as one block, so 12324 belongs to it
// without a name of its own.
const UINT kApplyNow = 12321;
const UINT kWizBack = 12323;
const UINT kWizFinish = 12325;

// Works on a copy, so the recorded rectangle stays as it was; afterwards left is not above right,
// nor top above bottom, and the margin arithmetic holds.
CRect Normalised(CRect rc)
{
    rc.NormalizeRect();
    return rc;
}
} // namespace

CFOPropertySheetCtrl::CFOPropertySheetCtrl(LPCTSTR pszCaption, CWnd* pParentWnd, UINT iSelectPage)
    : CPropertySheet(pszCaption, pParentWnd, iSelectPage), m_bDisableIfNoHandler(FALSE), m_bKeepButtons(FALSE),
      m_bChild(FALSE), m_rcPage(0, 0, 0, 0), m_rcTab(0, 0, 0, 0), m_rcFirstPage(0, 0, 0, 0), m_bInitialised(FALSE),
      m_bRouting(FALSE)
{
}

CFOPropertySheetCtrl::~CFOPropertySheetCtrl() = default;

BOOL CFOPropertySheetCtrl::Create(CWnd* pParentWnd, DWORD dwStyle, DWORD dwExStyle)
{
    if (dwStyle == static_cast<DWORD>(-1))
        dwStyle = WS_CHILD | WS_VISIBLE | DS_CONTEXTHELP | DS_SETFONT;
    // Recorded before the window exists, because size messages can arrive during creation and
    // OnSize reads it. A sheet not made through Create keeps FALSE and resizes like an ordinary
    // one.
    m_bChild = (dwStyle & WS_CHILD) != 0;
    if (!CPropertySheet::Create(pParentWnd, dwStyle, dwExStyle | WS_EX_CONTROLPARENT))
        return FALSE;
    // WS_EX_CONTROLPARENT lets Tab in the enclosing dialog walk into the sheet's controls. It is
    // set again on the finished window, and SWP_FRAMECHANGED applies the style without moving or
    // resizing anything.
    ModifyStyleEx(0, WS_EX_CONTROLPARENT);
    SetWindowPos(nullptr, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_FRAMECHANGED);
    return TRUE;
}

BOOL CFOPropertySheetCtrl::OnInitDialog()
{
    if (!CPropertySheet::OnInitDialog())
        return FALSE;
    // Until this is set, OnSize and GetPageArea leave everything to the base class, as no
    // rectangles have been measured.
    m_bInitialised = TRUE;
    InitLayout();
    return TRUE;
}

void CFOPropertySheetCtrl::InitLayout()
{
    // Both rectangles are kept in the sheet's client coordinates, the ones MoveWindow expects for
    // a child. A missing tab control or page leaves its rectangle empty.
    m_rcTab.SetRectEmpty();
    m_rcFirstPage.SetRectEmpty();
    if (m_hWndTab != nullptr) {
        ::GetWindowRect(m_hWndTab, &m_rcTab);
        ScreenToClient(&m_rcTab);
    }
    CPropertyPage* pPage = GetActivePage();
    if (pPage != nullptr && pPage->GetSafeHwnd() != nullptr) {
        pPage->GetWindowRect(&m_rcFirstPage);
        ScreenToClient(&m_rcFirstPage);
    }
    m_rcPage = m_rcFirstPage;
    // m_bKeepButtons is read here, during OnInitDialog, so it has to be set before the sheet is
    // created.
    if (IsWizard() || m_bKeepButtons)
        return;
    // A sheet with buttons of its own: OK takes Cancel's place, Cancel Apply
    // Now's, and Apply Now goes.
    CWnd* pOK = GetDlgItem(IDOK);
    CWnd* pCancel = GetDlgItem(IDCANCEL);
    CWnd* pApply = GetDlgItem(kApplyNow);
    if (pOK == nullptr || pCancel == nullptr || pApply == nullptr)
        return;
    // Both rectangles are read before anything moves: Cancel itself moves below, and OK needs the
    // place it had.
    CRect rcCancel, rcApply;
    pCancel->GetWindowRect(&rcCancel);
    ScreenToClient(&rcCancel);
    pApply->GetWindowRect(&rcApply);
    ScreenToClient(&rcApply);
    pOK->MoveWindow(rcCancel);
    pCancel->MoveWindow(rcApply);
    pApply->ShowWindow(SW_HIDE);
    pApply->EnableWindow(FALSE);
}

CRect CFOPropertySheetCtrl::GetPageArea() const
{
    // An empty m_rcPage means that no page has been measured yet.
    if (m_bInitialised && !m_rcPage.IsRectEmpty())
        return m_rcPage;
    return CPropertySheet::GetPageArea();
}

void CFOPropertySheetCtrl::OnSize(UINT nType, int cx, int cy)
{
    if (!m_bInitialised || !m_bChild) {
        CPropertySheet::OnSize(nType, cx, cy);
        return;
    }
    // Goes past CPropertySheet::OnSize on purpose: the child sheet does its own layout below.
    CWnd::OnSize(nType, cx, cy);
    if (m_hWndTab == nullptr)
        return;
    ::MoveWindow(m_hWndTab, 0, 0, cx, cy, TRUE);
    // The page keeps the margins it had inside the tab control at first.
    const CRect rcTab = Normalised(m_rcTab);
    const CRect rcPage = Normalised(m_rcFirstPage);
    // With the tab control at (5,5)-(305,205) and the page at (9,27)-(301,201), the margins are 4,
    // 22, 4 and 4. The tab control now fills the client area from 0,0, so a 400 x 300 sheet puts
    // the page at (4,22)-(396,296).
    const int nLeft = rcPage.left - rcTab.left;
    const int nTop = rcPage.top - rcTab.top;
    const int nRight = rcTab.right - rcPage.right;
    const int nBottom = rcTab.bottom - rcPage.bottom;
    PlacePage(CRect(nLeft, nTop, cx - nRight, cy - nBottom));
}

void CFOPropertySheetCtrl::PlacePage(const CRect& rc)
{
    CPropertyPage* pPage = GetActivePage();
    if (pPage == nullptr || pPage->GetSafeHwnd() == nullptr)
        return;
    CRect rcNow;
    pPage->GetWindowRect(&rcNow);
    ScreenToClient(&rcNow);
    // Both tests are needed: m_rcPage may already hold the rectangle while the page window has
    // been moved elsewhere.
    if (rc == m_rcPage && rcNow == rc)
        return;
    m_rcPage = rc;
    pPage->MoveWindow(rc, TRUE);
}

// Moves the page without comparing first. An empty m_rcPage is not applied, since it would shrink
// the page to nothing.
LRESULT CFOPropertySheetCtrl::OnPlacePage(WPARAM, LPARAM)
{
    CPropertyPage* pPage = GetActivePage();
    if (pPage != nullptr && pPage->GetSafeHwnd() != nullptr && !m_rcPage.IsRectEmpty())
        pPage->MoveWindow(m_rcPage, TRUE);
    return 0;
}

BOOL CFOPropertySheetCtrl::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult)
{
    // The base class handles the notification first, so that the page switch is under way before
    // the new page is placed; its answer is returned unchanged.
    const BOOL bDone = CPropertySheet::OnNotify(wParam, lParam, pResult);
    NMHDR* pHdr = reinterpret_cast<NMHDR*>(lParam);
    if (pHdr != nullptr && pHdr->hwndFrom == m_hWndTab && pHdr->code == TCN_SELCHANGE)
        OnTabChanged(pHdr);
    return bDone;
}

void CFOPropertySheetCtrl::OnTabChanged(NMHDR*)
{
    // Posted rather than sent, so it is handled after the switch has finished and GetActivePage
    // gives the new page.
    PostMessage(FO_WM_PLACE_PAGE);
}

BOOL CFOPropertySheetCtrl::TranslateKey(MSG* pMsg)
{
    HWND hFocus = ::GetFocus();
    wchar_t szClass[16] = {};
    if (hFocus != nullptr)
        ::GetClassNameW(hFocus, szClass, 16);
    // In a multi-line edit Enter starts a new line, so the hooks are passed over. The class name
    // is compared without regard to case, and only windows of class "Edit" count.
    const bool bMultiLineEdit = hFocus != nullptr && _wcsicmp(szClass, L"Edit") == 0 &&
                                (::GetWindowLongPtrW(hFocus, GWL_STYLE) & ES_MULTILINE);
    if (!bMultiLineEdit) {
        if (pMsg->wParam == VK_ESCAPE && OnEscapeKey())
            return TRUE;
        if (pMsg->wParam == VK_RETURN && OnEnterKey())
            return TRUE;
    }
    if (m_bChild) {
        // The enclosing windows, nearest first, see the key before the sheet.
        for (HWND hParent = ::GetParent(m_hWnd); hParent != nullptr; hParent = ::GetParent(hParent)) {
            // Only windows with a permanent CWnd object can be asked; others are stepped over and
            // the walk goes on.
            CWnd* pParent = CWnd::FromHandlePermanent(hParent);
            if (pParent != nullptr && pParent->PreTranslateMessage(pMsg))
                return TRUE;
            // Stops after the first window that is not a child. For a popup GetParent gives the
            // owner, so going on would offer the key to the window behind the dialog.
            if (!(::GetWindowLongPtrW(hParent, GWL_STYLE) & WS_CHILD))
                break;
        }
    }
    return CPropertySheet::PreTranslateMessage(pMsg);
}

BOOL CFOPropertySheetCtrl::PreTranslateMessage(MSG* pMsg)
{
    // Only plain key presses take this route; characters and Alt combinations go straight to the
    // base class.
    if (pMsg->message == WM_KEYDOWN)
        return TranslateKey(pMsg);
    return CPropertySheet::PreTranslateMessage(pMsg);
}

BOOL CFOPropertySheetCtrl::OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo)
{
    // A non-null pHandlerInfo means the framework is only asking who would handle the command, so
    // the OK and Cancel hooks must not run.
    if (nCode == CN_COMMAND && pHandlerInfo == nullptr) {
        if (nID == IDOK || nID == kWizFinish) {
            // A page that refuses OnKillActive has failed its validation. Returning TRUE swallows
            // the command, so the sheet stays open, just as when a hook answers FALSE.
            CPropertyPage* pPage = GetActivePage();
            if (pPage != nullptr && pPage->GetSafeHwnd() != nullptr && !pPage->OnKillActive())
                return TRUE;
            if (!OnSheetOK())
                return TRUE;
        } else if (nID == IDCANCEL) {
            if (!OnSheetCancel())
                return TRUE;
        }
    }
    // The sheet's own closing and wizard buttons skip the page. kApplyNow is not excluded, so the
    // page can take it first.
    const bool bPageCommand = nID != IDOK && nID != IDCANCEL && nID != 8 && nID != 9 &&
                              (nID < kWizBack || nID > kWizFinish);
    if (bPageCommand && !m_bRouting) {
        CPropertyPage* pPage = GetActivePage();
        if (pPage != nullptr && pPage->GetSafeHwnd() != nullptr) {
            // The page may pass an unhandled command up to its parent, which is this sheet. The
            // flag makes that nested call skip the page, which would otherwise recurse without
            // end.
            m_bRouting = TRUE;
            const BOOL bDone = pPage->OnCmdMsg(nID, nCode, pExtra, pHandlerInfo);
            m_bRouting = FALSE;
            if (bDone)
                return TRUE;
        }
    }
    // Posted before the base class acts, yet handled only when the message loop runs again, and so
    // after Apply is done.
    if (nID == kApplyNow && nCode == CN_COMMAND)
        PostMessage(FO_WM_PLACE_PAGE);
    if (CPropertySheet::OnCmdMsg(nID, nCode, pExtra, pHandlerInfo))
        return TRUE;
    return m_bChild && RouteToParent(nID, nCode, pExtra, pHandlerInfo);
}

BOOL CFOPropertySheetCtrl::RouteToParent(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo)
{
    // Only ids from 0x8000 to 0xEFFF, the framework's range for menu and toolbar commands, go up.
    // A page control's small id could otherwise match an unrelated control of the parent.
    if (nID < 0x8000 || nID > 0xEFFF || (nCode != CN_COMMAND && nCode != static_cast<int>(CN_UPDATE_COMMAND_UI)))
        return FALSE;
    CWnd* pParent = CWnd::FromHandlePermanent(::GetParent(m_hWnd));
    return pParent != nullptr && pParent->OnCmdMsg(nID, nCode, pExtra, pHandlerInfo);
}

// There is no rollback: when a page fails, those before it have already exchanged their data.
// Pages without a window are skipped, as they have no controls to exchange with.
BOOL CFOPropertySheetCtrl::UpdatePages(BOOL bSaveAndValidate)
{
    CPropertyPage* pActive = GetActivePage();
    if (pActive != nullptr && pActive->GetSafeHwnd() != nullptr && !pActive->UpdateData(bSaveAndValidate))
        return FALSE;
    for (int i = 0; i < GetPageCount(); ++i) {
        CPropertyPage* pPage = GetPage(i);
        if (pPage == pActive || pPage->GetSafeHwnd() == nullptr)
            continue;
        if (!pPage->UpdateData(bSaveAndValidate))
            return FALSE;
    }
    return TRUE;
}

void CFOPropertySheetCtrl::OnKickIdle(BOOL bFlag)
{
    if (!IsWindowVisible())
        return;
    // The sheet gets its own message because SendMessageToDescendants reaches only the windows
    // below it. The last two arguments ask for all levels, but only windows with permanent CWnd
    // objects.
    SendMessage(WM_IDLEUPDATECMDUI, bFlag);
    SendMessageToDescendants(WM_IDLEUPDATECMDUI, bFlag, 0, TRUE, TRUE);
}

LRESULT CFOPropertySheetCtrl::OnKickIdleMsg(WPARAM wParam, LPARAM)
{
    // Only a wParam of 0 starts an update. Returning 0 tells a modal loop that no further idle
    // work is wanted for now.
    if (wParam == 0)
        OnKickIdle(m_bDisableIfNoHandler);
    return 0;
}

LRESULT CFOPropertySheetCtrl::OnIdleUpdateCmdUI(WPARAM, LPARAM)
{
    if (IsWindowVisible())
        UpdateControls(this, m_bDisableIfNoHandler);
    return 0;
}

void CFOPropertySheetCtrl::UpdateControls(CWnd* pTarget, BOOL bDisableIfNoHandler)
{
    // Runs the command-update handlers for the target's controls; with the flag set, buttons whose
    // command has no handler are greyed.
    UpdateDialogControls(pTarget, bDisableIfNoHandler);
}
