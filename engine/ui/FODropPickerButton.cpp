/*
 * Runs a combo-like button that owns one pop-up picker at a time. DropDown creates the pop-up with
 * the button as its parent; the picker's messages come back through WindowProc, which stores the
 * value with ClosePopup and informs the notify window with Tell. Painting goes from OnPaint
 * through DrawItem to DrawButton, which calls the derived class's DrawSample. Derived classes
 * supply the pop-up and the sample, while this code keeps m_pPopup, m_bPopupOpen and m_nValue in
 * step.
 */
#include "engine/ui/FODropPickerButton.h"

#include "engine/base/DiagramGlobals.h"
#include "engine/base/FOFailureLog.h"
#include "engine/ui/FOPickerDrawing.h"
#include "framework/DC.h"
#include "framework/DataExchange.h"
#include "framework/Exceptions.h"
#include "framework/GdiObjects.h"

#include <algorithm>

IMPLEMENT_DYNAMIC(CFODropPickerButton, CButton)

BEGIN_MESSAGE_MAP(CFODropPickerButton, CButton)
    ON_CONTROL_REFLECT(BN_CLICKED, &CFODropPickerButton::OnClicked)
    ON_WM_CREATE()
    ON_WM_ERASEBKGND()
    ON_WM_PAINT()
    ON_WM_KEYDOWN()
    ON_WM_GETDLGCODE()
END_MESSAGE_MAP()

CFODropPickerButton::CFODropPickerButton(UINT nNotifyBase, int nValue, int cx, int cy)
    : m_nPopupWidth(cx), m_nPopupHeight(cy), m_nNotifyBase(nNotifyBase), m_pPopup(nullptr), m_bDropped(FALSE),
      m_nValue(nValue), m_pNotifyWnd(nullptr), m_bPopupOpen(FALSE), m_nArrowKind(DFCS_SCROLLCOMBOBOX),
      m_crHot(CLR_INVALID)
{
}

CFODropPickerButton::~CFODropPickerButton()
{
    delete m_pPopup;
    m_pPopup = nullptr;
}

void CFODropPickerButton::PreSubclassWindow()
{
    CButton::PreSubclassWindow();
    ModifyStyle(0, BS_OWNERDRAW);
    AdjustSize();
}

int CFODropPickerButton::OnCreate(LPCREATESTRUCT lpCreateStruct)
{
    const int nResult = CButton::OnCreate(lpCreateStruct);
    AdjustSize();
    return nResult;
}

// Repeated calls give the same size, since the height depends on system metrics alone and the
// width only grows to its minimum.
void CFODropPickerButton::AdjustSize()
{
    if (m_pNotifyWnd == nullptr)
        m_pNotifyWnd = GetParent();
    const int e = ::GetSystemMetrics(SM_CXEDGE), a = ::GetSystemMetrics(SM_CYEDGE) + 1;
    // With edges of 2 and thumbs of 17, e is 2, a is 3 and d is 17, so the height becomes 23 and
    // the width at least 38.
    const int d = std::max({ 5 * e, ::GetSystemMetrics(SM_CXHTHUMB), 5 * a, ::GetSystemMetrics(SM_CYVTHUMB) });
    CRect rc;
    GetWindowRect(&rc);
    // MoveWindow expects parent client coordinates, but GetWindowRect gives screen ones.
    if (CWnd* pParent = GetParent())
        pParent->ScreenToClient(&rc);
    MoveWindow(rc.left, rc.top, std::max(rc.Width(), 2 * e + 2 * d), d + 2 * a, TRUE);
}

void CFODropPickerButton::OnClicked()
{
    DropDown();
}

void CFODropPickerButton::DropDown()
{
    m_bDropped = TRUE;
    CRect rcAnchor;
    GetWindowRect(&rcAnchor);
    delete m_pPopup;
    m_pPopup = MakePopup();
    // Stays FALSE until CreatePopup succeeds, so a notification arriving meanwhile makes
    // ClosePopup return early instead of deleting the pop-up under construction.
    m_bPopupOpen = FALSE;
    if (m_pPopup->CreatePopup(WS_POPUP | WS_VISIBLE | FO_POPUP_BELOW_ANCHOR, &rcAnchor, this, m_nValue,
                              m_nPopupWidth, m_nPopupHeight, 0))
        m_bPopupOpen = TRUE;
    else
    {
        delete m_pPopup;
        m_pPopup = nullptr;
    }
    Invalidate(FALSE);
}

void CFODropPickerButton::ClosePopup(int nValue)
{
    // With no open pop-up, the reported value is dropped as well.
    if (!m_bPopupOpen)
        return;
    SetValue(nValue);
    delete m_pPopup;
    m_pPopup = nullptr;
    m_bPopupOpen = FALSE;
}

// Sends rather than posts, so the receiver's handler has finished before the button goes on.
void CFODropPickerButton::Tell(UINT nMessage, int nValue)
{
    if (m_pNotifyWnd && m_pNotifyWnd->GetSafeHwnd())
        m_pNotifyWnd->SendMessage(nMessage, static_cast<WPARAM>(static_cast<UINT>(nValue)),
                                  static_cast<LPARAM>(GetDlgCtrlID()));
}

void CFODropPickerButton::OnCustomPicked(int nValue)
{
    // Read before ClosePopup overwrites m_nValue; afterwards the change could not be detected.
    const int nOld = m_nValue;
    ClosePopup(nValue);
    if (nValue != nOld)
        Tell(m_nNotifyBase + 3, nValue);
}

LRESULT CFODropPickerButton::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    // Takes three messages ahead of the message map. With a base of 1244 these are 1244 to 1246,
    // and a change goes out as 1247.
    if (message < m_nNotifyBase || message > m_nNotifyBase + 2)
        return CButton::WindowProc(message, wParam, lParam);
    const int nValue = static_cast<int>(static_cast<UINT>(wParam));
    m_bDropped = FALSE;
    if (message == m_nNotifyBase)
    {
        const int nOld = m_nValue;
        ClosePopup(nValue);
        // Sent even when the same value is chosen again; only base + 3 depends on a change.
        Tell(m_nNotifyBase, nValue);
        if (nValue != nOld)
            Tell(m_nNotifyBase + 3, nValue);
    }
    else if (message == m_nNotifyBase + 1)
    {
        // A cancel also stores the value that came with it, but sends no base + 3.
        ClosePopup(nValue);
        Tell(m_nNotifyBase + 1, nValue);
    }
    else
        OnCustomPicked(nValue);
    // A handler called through Tell may have destroyed the button's window.
    if (m_hWnd)
        Invalidate(FALSE);
    return 1;
}

BOOL CFODropPickerButton::OnEraseBkgnd(CDC* pDC)
{
    (void)pDC;
    // Claims the background is erased, because DrawItem covers the whole client area; erasing
    // first would flicker.
    return TRUE;
}

void CFODropPickerButton::OnPaint()
{
    CPaintDC dc(this);
    CRect rc;
    GetClientRect(&rc);
    DRAWITEMSTRUCT dis = {};
    dis.CtlType = ODT_BUTTON;
    dis.CtlID = static_cast<UINT>(GetDlgCtrlID());
    dis.itemAction = ODA_DRAWENTIRE;
    dis.hwndItem = m_hWnd;
    dis.rcItem = rc;
    // WM_PAINT is handled here without the parent's WM_DRAWITEM, so the item state has to be
    // gathered by hand.
    if (GetState() & BST_PUSHED)
        dis.itemState |= ODS_SELECTED;
    if (::GetFocus() == m_hWnd)
        dis.itemState |= ODS_FOCUS;
    if (!IsWindowEnabled())
        dis.itemState |= ODS_DISABLED;
    dis.hDC = dc.GetSafeHdc();
    DrawItem(&dis);
}

void CFODropPickerButton::DrawItem(LPDRAWITEMSTRUCT lpDrawItemStruct)
{
    CDC* pDC = qvwnd::DCFromHandle(lpDrawItemStruct->hDC);
    const CRect rc = lpDrawItemStruct->rcItem;
    CDC memDC;
    CBitmap bitmap;
    if (memDC.CreateCompatibleDC(pDC) && bitmap.CreateCompatibleBitmap(pDC, rc.Width(), rc.Height()))
    {
        CBitmap* pOld = memDC.SelectObject(&bitmap);
        memDC.FillSolidRect(&rc, FOGetGlobals().clrWindowFrame);
        memDC.SaveDC();
        DrawButton(&memDC, lpDrawItemStruct);
        memDC.RestoreDC(-1);
        pDC->BitBlt(0, 0, rc.Width(), rc.Height(), &memDC, 0, 0, SRCCOPY);
        // The bitmap must leave the DC before it is destroyed, as GDI does not delete a selected
        // bitmap.
        memDC.SelectObject(pOld);
        return;
    }
    // Draws straight to the target when the off-screen bitmap cannot be made.
    pDC->SaveDC();
    DrawButton(pDC, lpDrawItemStruct);
    pDC->RestoreDC(-1);
}

void CFODropPickerButton::DrawButton(CDC* pDC, LPDRAWITEMSTRUCT lpDrawItemStruct)
{
    const UINT nState = lpDrawItemStruct->itemState;
    const BOOL bDisabled = (nState & ODS_DISABLED) != 0;
    CRect r = lpDrawItemStruct->rcItem;
    pDC->FillSolidRect(&r, ::GetSysColor(bDisabled ? COLOR_BTNFACE : COLOR_WINDOW));
    pDC->DrawEdge(&r, EDGE_SUNKEN, BF_RECT | BF_ADJUST);
    CRect rcArrow(r.right - ::GetSystemMetrics(SM_CXVSCROLL), r.top, r.right, r.bottom);
    UINT nArrow = m_nArrowKind | DFCS_ADJUSTRECT;
    if (nState & ODS_SELECTED)
        nArrow |= DFCS_PUSHED | DFCS_FLAT;
    if (bDisabled)
        nArrow |= DFCS_INACTIVE;
    pDC->DrawFrameControl(&rcArrow, DFC_SCROLL, nArrow);
    // Must follow DrawFrameControl: DFCS_ADJUSTRECT has changed rcArrow, and the sample area ends
    // 2 pixels left of the result.
    r.right = rcArrow.left - 2;
    const BOOL bHot = m_bDropped || (nState & ODS_FOCUS) != 0;
    if (bHot)
        pDC->FillSolidRect(&r, m_crHot == CLR_INVALID ? FOGetGlobals().clrActiveCaption : m_crHot);
    CRect rcClip = r;
    rcClip.DeflateRect(2, 2);
    pDC->SaveDC();
    pDC->IntersectClipRect(&rcClip);
    DrawSample(pDC, r, bHot, bDisabled);
    // Lifts the clip region, which would otherwise cut off the frame drawn next along the edge of
    // r.
    pDC->RestoreDC(-1);
    if (bHot)
    {
        CBrush white(RGB(255, 255, 255));
        // DrawFocusRect works by XOR, so the white frame beneath keeps its dots visible on
        // whatever colour fills the area.
        pDC->FrameRect(&r, &white);
        pDC->DrawFocusRect(&r);
    }
}

void CFODropPickerButton::OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags)
{
    if (nChar == VK_SPACE || nChar == VK_DOWN)
    {
        DropDown();
        // The key is not passed on: a button's own Space handling would end in a click and drop
        // the menu a second time.
        return;
    }
    CButton::OnKeyDown(nChar, nRepCnt, nFlags);
}

UINT CFODropPickerButton::OnGetDlgCode()
{
    // Without DLGC_WANTARROWS the dialog would use Down to move the focus, and OnKeyDown would not
    // see it.
    return DLGC_BUTTON | DLGC_WANTARROWS;
}

void AFXAPI DDX_FOPickerValue(CDataExchange* pDX, int nIDC, int& value)
{
    HWND hWnd = pDX->PrepareCtrl(nIDC);
    // Looks only among attached window objects, so a control without one gives null here and
    // leaves value as it was.
    CFODropPickerButton* pButton = dynamic_cast<CFODropPickerButton*>(CWnd::FromHandlePermanent(hWnd));
    if (pButton == nullptr)
    {
        FOLogFailure(L"", L"DDX_FOPickerValue", L"the control is no drop-down button");
        return;
    }
    if (pDX->m_bSaveAndValidate)
        value = pButton->GetValue();
    else
        pButton->SetValue(value);
}
