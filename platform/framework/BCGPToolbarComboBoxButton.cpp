/*
 * Ties a native combo box window to the life of a tool-bar button. OnChangeParentWnd creates the
 * window under the bar, lets OnComboCreated fill it and then has OnMove place it; a change of
 * parent destroys it, items included. Until a window exists the text and item methods do nothing
 * or answer with empty values, so filling the list before the button has a live parent has no
 * effect.
 */
#include "framework/BCGPToolbarComboBoxButton.h"

#include "framework/WinApp.h"

#include <vector>

namespace {

// For a drop-down combo box the window height includes the opened list, so this bounds the list
// and not the closed field.
const int kDropHeight = 240;

} // namespace

IMPLEMENT_DYNAMIC(CBCGPToolbarComboBoxButton, CBCGPToolbarButton)

CBCGPToolbarComboBoxButton::CBCGPToolbarComboBoxButton(UINT nID, int iImage, DWORD dwStyle, int iWidth)
    : CBCGPToolbarButton(nID, iImage), m_hCombo(nullptr), m_dwStyle(dwStyle), m_iWidth(iWidth)
{
}

CBCGPToolbarComboBoxButton::~CBCGPToolbarComboBoxButton()
{
    // A parent window destroys its children along with itself, so the handle may already be dead
    // here.
    if (m_hCombo && ::IsWindow(m_hCombo))
        ::DestroyWindow(m_hCombo);
}

CString CBCGPToolbarComboBoxButton::GetText() const
{
    if (m_hCombo == nullptr)
        return CString();
    const int length = ::GetWindowTextLengthW(m_hCombo);
    // One more than the length, for the terminating null that GetWindowTextW writes.
    std::vector<wchar_t> text(static_cast<size_t>(length) + 1, L'\0');
    ::GetWindowTextW(m_hCombo, text.data(), length + 1);
    return CString(text.data());
}

void CBCGPToolbarComboBoxButton::SetText(const CString& text)
{
    if (m_hCombo == nullptr)
        return;
    // Starting at -1 searches the whole list from its first item; the match ignores case.
    const LRESULT nIndex = ::SendMessageW(m_hCombo, CB_FINDSTRINGEXACT, static_cast<WPARAM>(-1),
                                          reinterpret_cast<LPARAM>(static_cast<LPCWSTR>(text)));
    ::SendMessageW(m_hCombo, CB_SETCURSEL, nIndex == CB_ERR ? static_cast<WPARAM>(-1) : static_cast<WPARAM>(nIndex),
                   0);
    // Must follow CB_SETCURSEL: selecting -1 also clears the edit part and would wipe a text set
    // earlier.
    if (nIndex == CB_ERR)
        ::SetWindowTextW(m_hCombo, text);
}

int CBCGPToolbarComboBoxButton::AddItem(const CString& text)
{
    if (m_hCombo == nullptr)
        return -1;
    // The new item's index, which in a sorted list need not be the last one; failures are
    // negative, like the -1 above.
    return static_cast<int>(
        ::SendMessageW(m_hCombo, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(static_cast<LPCWSTR>(text))));
}

void CBCGPToolbarComboBoxButton::RemoveAllItems()
{
    if (m_hCombo)
        ::SendMessageW(m_hCombo, CB_RESETCONTENT, 0, 0);
}

int CBCGPToolbarComboBoxButton::GetCount() const
{
    return m_hCombo ? static_cast<int>(::SendMessageW(m_hCombo, CB_GETCOUNT, 0, 0)) : 0;
}

CString CBCGPToolbarComboBoxButton::GetItem(int nIndex) const
{
    if (m_hCombo == nullptr)
        return CString();
    const LRESULT length = ::SendMessageW(m_hCombo, CB_GETLBTEXTLEN, static_cast<WPARAM>(nIndex), 0);
    // An index outside the list ends here and gives an empty string.
    if (length == CB_ERR)
        return CString();
    std::vector<wchar_t> text(static_cast<size_t>(length) + 1, L'\0');
    ::SendMessageW(m_hCombo, CB_GETLBTEXT, static_cast<WPARAM>(nIndex), reinterpret_cast<LPARAM>(text.data()));
    return CString(text.data());
}

void CBCGPToolbarComboBoxButton::OnDraw(CDC*, const CRect&, HIMAGELIST, BOOL, BOOL, BOOL)
{
    // The combo box paints itself.
}

SIZE CBCGPToolbarComboBoxButton::OnCalculateSize(CDC* pDC, SIZE sizeDefault, BOOL bHorz)
{
    (void)pDC;
    if (!m_bVisible)
        return SIZE{0, 0};
    // On a horizontal bar the button is as wide as the combo box and as high as the bar's default;
    // on a vertical bar it takes the default size.
    return bHorz ? SIZE{m_iWidth, sizeDefault.cy} : sizeDefault;
}

void CBCGPToolbarComboBoxButton::OnChangeParentWnd(CWnd* pWndParent)
{
    // Same parent: the window stays, and with it the items and the selection.
    if (m_hCombo && pWndParent && ::GetParent(m_hCombo) == pWndParent->GetSafeHwnd())
        return;
    if (m_hCombo && ::IsWindow(m_hCombo))
        ::DestroyWindow(m_hCombo);
    // Cleared before the checks below, so that a null parent leaves the button without a combo box
    // and not with a stale handle.
    m_hCombo = nullptr;
    if (pWndParent == nullptr || pWndParent->GetSafeHwnd() == nullptr)
        return;
    // The button's command id becomes the child id, so the parent receives the CBN_ notifications
    // under that id.
    m_hCombo = ::CreateWindowExW(0, L"COMBOBOX", L"", m_dwStyle | WS_CHILD, m_rect.left, m_rect.top, m_iWidth,
                                 kDropHeight, pWndParent->GetSafeHwnd(), reinterpret_cast<HMENU>(UINT_PTR(m_nID)),
                                 AfxGetInstanceHandle(), nullptr);
    if (m_hCombo == nullptr)
        return;
    ::SendMessageW(m_hCombo, WM_SETFONT, reinterpret_cast<WPARAM>(::GetStockObject(DEFAULT_GUI_FONT)), 0);
    // m_hCombo is already set, so an override can call AddItem.
    OnComboCreated();
    OnMove();
}

void CBCGPToolbarComboBoxButton::OnMove()
{
    if (m_hCombo == nullptr)
        return;
    ::SetWindowPos(m_hCombo, nullptr, m_rect.left, m_rect.top + 1, m_rect.Width(), kDropHeight,
                   SWP_NOZORDER | SWP_NOACTIVATE);
}

void CBCGPToolbarComboBoxButton::OnShow(BOOL bShow)
{
    // Shown without activation, so the window being worked in stays active.
    if (m_hCombo)
        ::ShowWindow(m_hCombo, bShow ? SW_SHOWNOACTIVATE : SW_HIDE);
}
