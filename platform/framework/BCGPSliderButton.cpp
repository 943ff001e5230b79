/*
 * Places a live trackbar window in a tool-bar cell and keeps the copies of its command in step.
 * The bar's layout shows, turns and moves the window through the button's hooks, while mouse and
 * key input passes the slider's own window procedure, which compares positions and calls SetValue.
 * SetValue writes to the copies first and sends the command last. Range, value, style and width
 * live in the button, so the window can be destroyed and made again under another parent.
 */
#include "framework/BCGPSliderButton.h"

#include "framework/Archive.h"
#include "framework/FrameWnd.h"

#include <algorithm>

namespace {

// The length along the bar and the thickness across it; a vertical bar swaps the two.
const int kDefaultWidth = 80;
const int kSliderThickness = 25;

// The frame window a bar's commands would reach: the first frame among the
// bar's parents and owners, else its top-level window.
HWND NotifyFrameOf(CWnd* pBar)
{
    // GetParent yields the owner of a popup window, so the walk also leads from a floating bar to
    // the frame that owns it.
    for (HWND hWnd = pBar->GetSafeHwnd(); hWnd != nullptr; hWnd = ::GetParent(hWnd))
        if (dynamic_cast<CFrameWnd*>(CWnd::FromHandlePermanent(hWnd)))
            return hWnd;
    CWnd* pTop = pBar->GetTopLevelParent();
    return pTop ? pTop->GetSafeHwnd() : nullptr;
}

// Finds the copies sitting on this thread's bars; buttons of another kind with the same command
// drop out in the cast.
std::vector<CBCGPSliderButton*> CopiesOf(UINT nID)
{
    std::vector<CBCGPSliderButton*> copies;
    for (CBCGPToolbarButton* pButton : CBCGPToolBar::GetCommandButtons(nID))
        if (CBCGPSliderButton* pSlider = dynamic_cast<CBCGPSliderButton*>(pButton))
            copies.push_back(pSlider);
    return copies;
}

} // namespace

// --- the slider window ---

IMPLEMENT_DYNAMIC(CToolbarSliderCtrl, CSliderCtrl)

LRESULT CToolbarSliderCtrl::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    // These messages can end in a new position: a drag, a key, or the release after a press.
    const BOOL bWatch = (message == WM_MOUSEMOVE && (wParam & MK_LBUTTON)) || message == WM_KEYDOWN ||
                        message == WM_LBUTTONUP;
    if (!bWatch)
        return CSliderCtrl::WindowProc(message, wParam, lParam);
    const int nBefore = GetPos();
    const LRESULT result = CSliderCtrl::WindowProc(message, wParam, lParam);
    // The default handling may have led to the window's destruction; there is no position left to
    // read then.
    if (m_hWnd == nullptr)
        return result;
    const int nAfter = GetPos();
    // A press in the channel moves the thumb before the release, so the release is compared with
    // the button's value. From 10 to 30, both positions read 30 at the release, but GetValue still
    // says 10.
    if (message == WM_LBUTTONUP ? IsWindowVisible() && nAfter != m_button.GetValue() : nAfter != nBefore)
        m_button.SetValue(nAfter, TRUE);
    return result;
}

// --- the button ---

IMPLEMENT_SERIAL(CBCGPSliderButton, CBCGPToolbarButton, 1)

CBCGPSliderButton::CBCGPSliderButton() : CBCGPSliderButton(0) {}

CBCGPSliderButton::CBCGPSliderButton(UINT nID, int iImage, DWORD dwStyle, int iWidth)
    : CBCGPToolbarButton(nID, iImage), m_wndSlider(*this), m_iWidth(iWidth == 0 ? kDefaultWidth : iWidth),
      m_dwStyle(WS_CHILD | WS_VISIBLE | TBS_NOTICKS | dwStyle), m_nMin(0), m_nMax(0), m_nValue(0),
      m_hWndNotify(nullptr)
{
}

CBCGPSliderButton::~CBCGPSliderButton()
{
    // Done while the button's fields still exist, because the slider's window procedure refers
    // back to them.
    if (m_wndSlider.GetSafeHwnd())
        m_wndSlider.DestroyWindow();
}

void CBCGPSliderButton::SetRange(int nMin, int nMax)
{
    m_nMin = nMin;
    m_nMax = nMax;
    std::vector<CBCGPSliderButton*> copies = CopiesOf(m_nID);
    // A button that is not on a bar yet is missing from the list, so it is added for its own
    // window's sake.
    if (std::find(copies.begin(), copies.end(), this) == copies.end())
        copies.push_back(this);
    for (CBCGPSliderButton* pCopy : copies) {
        pCopy->m_nMin = nMin;
        pCopy->m_nMax = nMax;
        if (pCopy->m_wndSlider.GetSafeHwnd())
            pCopy->m_wndSlider.SetRange(nMin, nMax, TRUE);
    }
}

void CBCGPSliderButton::SetValue(int nValue, BOOL bNotify)
{
    m_nValue = nValue;
    std::vector<CBCGPSliderButton*> copies = CopiesOf(m_nID);
    if (std::find(copies.begin(), copies.end(), this) == copies.end())
        copies.push_back(this);
    // The copies are brought up to date before the command goes out, so its handler reads the new
    // value from whichever copy it asks. SetPos sends none of the watched messages, so this does
    // not come back here.
    for (CBCGPSliderButton* pCopy : copies) {
        pCopy->m_nValue = nValue;
        if (pCopy->m_wndSlider.GetSafeHwnd())
            pCopy->m_wndSlider.SetPos(nValue);
    }
    if (!bNotify)
        return;
    // Without a known frame the slider's parent gets the command; a button with neither sends
    // nothing.
    HWND hTarget = m_hWndNotify;
    if (hTarget == nullptr && m_wndSlider.GetSafeHwnd())
        hTarget = ::GetParent(m_wndSlider.GetSafeHwnd());
    if (hTarget)
        ::SendMessageW(hTarget, WM_COMMAND, m_nID, 0);
}

int CBCGPSliderButton::GetPos(UINT nID)
{
    // A slider on a hidden bar counts as invisible and is passed over.
    for (CBCGPSliderButton* pCopy : CopiesOf(nID))
        if (pCopy->m_wndSlider.GetSafeHwnd() && pCopy->m_wndSlider.IsWindowVisible())
            return pCopy->m_wndSlider.GetPos();
    return -1;
}

void CBCGPSliderButton::CopyFrom(const CBCGPToolbarButton& src)
{
    // The window and its target are not copied; OnChangeParentWnd makes them for the new place.
    CBCGPToolbarButton::CopyFrom(src);
    if (const CBCGPSliderButton* pSlider = dynamic_cast<const CBCGPSliderButton*>(&src)) {
        m_iWidth = pSlider->m_iWidth;
        m_dwStyle = pSlider->m_dwStyle;
        m_nMin = pSlider->m_nMin;
        m_nMax = pSlider->m_nMax;
        m_nValue = pSlider->m_nValue;
    }
}

void CBCGPSliderButton::Serialize(CArchive& ar)
{
    // The base part comes first because reading it sets the command id, by which SetRange and
    // SetValue then find the copies.
    CBCGPToolbarButton::Serialize(ar);
    if (ar.IsStoring()) {
        ar << static_cast<int>(m_iWidth) << static_cast<int>(m_dwStyle) << static_cast<int>(m_nMin)
           << static_cast<int>(m_nMax) << static_cast<int>(m_nValue);
        return;
    }
    int width = 0, style = 0, nMin = 0, nMax = 0, nValue = 0;
    ar >> width >> style >> nMin >> nMax >> nValue;
    m_iWidth = width;
    m_dwStyle = static_cast<DWORD>(style);
    SetRange(nMin, nMax);
    SetValue(nValue, FALSE);
}

void CBCGPSliderButton::OnDraw(CDC*, const CRect&, HIMAGELIST, BOOL, BOOL, BOOL)
{
    // The slider paints itself.
}

SIZE CBCGPSliderButton::OnCalculateSize(CDC*, SIZE, BOOL bHorz)
{
    HWND hSlider = m_wndSlider.GetSafeHwnd();
    // Measuring also shows, hides and turns the slider; a layout pass measures twice, so repeating
    // it must do no harm.
    if (!m_bVisible) {
        if (hSlider)
            m_wndSlider.ShowWindow(SW_HIDE);
        return SIZE{0, 0};
    }
    if (hSlider) {
        m_wndSlider.ShowWindow(SW_SHOWNOACTIVATE);
        LONG_PTR style = ::GetWindowLongPtrW(hSlider, GWL_STYLE);
        style = bHorz ? (style & ~static_cast<LONG_PTR>(TBS_VERT)) : (style | TBS_VERT);
        ::SetWindowLongPtrW(hSlider, GWL_STYLE, style);
    }
    return bHorz ? SIZE{m_iWidth, kSliderThickness} : SIZE{kSliderThickness, m_iWidth};
}

void CBCGPSliderButton::OnChangeParentWnd(CWnd* pWndParent)
{
    HWND hSlider = m_wndSlider.GetSafeHwnd();
    // The same parent again keeps the window as it is.
    if (hSlider && pWndParent && ::GetParent(hSlider) == pWndParent->GetSafeHwnd())
        return;
    if (hSlider)
        m_wndSlider.DestroyWindow();
    m_hWndNotify = nullptr;
    if (pWndParent == nullptr || pWndParent->GetSafeHwnd() == nullptr)
        return;
    CRect rc = m_rect;
    rc.DeflateRect(1, 1);
    if (!m_wndSlider.Create(m_dwStyle, rc, pWndParent, m_nID))
        return;
    // The range goes first: a new trackbar spans 0 to 100 and would cut a value of 300 to 100.
    m_wndSlider.SetRange(m_nMin, m_nMax, TRUE);
    m_wndSlider.SetPos(m_nValue);
    m_hWndNotify = NotifyFrameOf(pWndParent);
}

void CBCGPSliderButton::OnMove()
{
    if (m_wndSlider.GetSafeHwnd() && m_wndSlider.IsWindowVisible()) {
        CRect rc = m_rect;
        rc.DeflateRect(1, 1);
        m_wndSlider.SetWindowPos(nullptr, rc.left, rc.top, rc.Width(), rc.Height(),
                                 SWP_NOZORDER | SWP_NOACTIVATE);
    }
}

void CBCGPSliderButton::OnSize(int iSize)
{
    m_iWidth = iSize;
    m_rect.right = m_rect.left + iSize;
    OnMove();
}

void CBCGPSliderButton::OnShow(BOOL bShow)
{
    // Changes the window alone; the next layout goes by m_bVisible again.
    if (m_wndSlider.GetSafeHwnd())
        m_wndSlider.ShowWindow(bShow ? SW_SHOWNOACTIVATE : SW_HIDE);
}
