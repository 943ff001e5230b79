/*
 * Puts a tool bar with two combo boxes into a small pop-up window of its own and turns a choice in
 * either box into a call on g_pViewLink. CreateFloating has to succeed before ShowAt has anything
 * to show: it makes the host window, then the bar as its child, loads the buttons, swaps two of
 * them for the boxes and fits the host around the result. WindowProc picks out the boxes'
 * selection messages and leaves the rest to the base class.
 */
#include "whiteboard/deskbar/FormatBar.h"

#include "foundation/UiLanguage.h"
#include "framework/BCGPToolbarComboBoxButton.h"
#include "framework/BCGPToolbarFontCombo.h"
#include "whiteboard/app/AppLinks.h"
#include "whiteboard/res/DrawToolBarRes.h"
#include "whiteboard/res/SkelvinViewRes.h"

#include <cwchar>
#include <set>
#include <vector>

// The font box: the TrueType and device fonts of the default character set,
// each name in its own face.
class CFontNameButton : public CBCGPToolbarFontCombo
{
public:
    CFontNameButton(int iWidth)
        : CBCGPToolbarFontCombo(ID_FONT_NAME, -1, TRUETYPE_FONTTYPE | DEVICE_FONTTYPE, DEFAULT_CHARSET,
                                WS_VISIBLE | WS_VSCROLL | WS_TABSTOP | CBS_DROPDOWN | CBS_OWNERDRAWFIXED |
                                    CBS_AUTOHSCROLL | CBS_HASSTRINGS,
                                iWidth)
    {
    }
};

// The size box: the usual sizes of a scalable font, in points.
class CFontSizeButton : public CBCGPToolbarComboBoxButton
{
public:
    CFontSizeButton(int iWidth)
        : CBCGPToolbarComboBoxButton(ID_FONT_SIZE, -1, WS_VISIBLE | WS_VSCROLL | WS_TABSTOP | CBS_DROPDOWN, iWidth)
    {
    }

    // Clears the list first, because it runs again on each SetFontNameSize and the sizes would
    // otherwise pile up.
    void RebuildSizes()
    {
        static const int kSizes[] = {8, 9, 10, 11, 12, 14, 16, 18, 20, 22, 24, 26, 28, 36, 48, 72};
        RemoveAllItems();
        for (int size : kSizes) {
            CString text;
            text.Format(L"%d", size);
            AddItem(text);
        }
    }
    // The size given in twips (twentieths of a point), shown in points.
    void SetTwips(int nTwips)
    {
        // Whole points only: 240 twips show as 12, and 250 also show as 12 because the division
        // drops the rest.
        CString text;
        text.Format(L"%d", nTwips / 20);
        SetText(text);
    }

protected:
    void OnComboCreated() override { RebuildSizes(); }
};

IMPLEMENT_DYNCREATE(CFormatBar, CBCGPToolBar)

CFormatBar::CFormatBar() : m_pFontName(nullptr), m_pFontSize(nullptr), m_nCharWidth(8), m_nCharHeight(16)
{
    // The average width and height of the GUI font scale the boxes. If the metrics cannot be read,
    // the 8 and 16 set above stay. The stock font is not deleted, but the old font must be
    // selected back before the screen DC is released.
    HDC hdc = ::GetDC(nullptr);
    HGDIOBJ hOld = ::SelectObject(hdc, ::GetStockObject(DEFAULT_GUI_FONT));
    TEXTMETRICW tm = {};
    if (::GetTextMetricsW(hdc, &tm)) {
        m_nCharWidth = tm.tmAveCharWidth;
        m_nCharHeight = tm.tmHeight;
    }
    ::SelectObject(hdc, hOld);
    ::ReleaseDC(nullptr, hdc);
    // A static member of the font combo class, so this sets the height for the other font combos
    // of the program too.
    CBCGPToolbarFontCombo::m_nFontHeight = m_nCharHeight;
}

CFormatBar::~CFormatBar()
{
    // The bar is a child of the host window, so it is destroyed before its host.
    if (m_hWnd)
        DestroyWindow();
    if (m_wndHost.GetSafeHwnd())
        m_wndHost.DestroyWindow();
}

BOOL CFormatBar::CreateFloating(CWnd* pOwner)
{
    // A second call changes nothing, not even the owner.
    if (m_hWnd)
        return TRUE;
    LPCTSTR lpszClass = AfxRegisterWndClass(0, ::LoadCursorW(nullptr, IDC_ARROW), ::GetSysColorBrush(COLOR_BTNFACE));
    const CString caption = LangGetTextEx(L"FormatBarCaption", L"Font");
    // The 100 by 40 size is provisional; the host is fitted to the bar at the end.
    if (!m_wndHost.CreateEx(WS_EX_TOOLWINDOW | WS_EX_TOPMOST, lpszClass, caption, WS_POPUP | WS_CAPTION, 0, 0, 100,
                            40, pOwner ? pOwner->GetSafeHwnd() : nullptr, nullptr))
        return FALSE;
    if (!CreateEx(&m_wndHost, 0, WS_CHILD | WS_VISIBLE | CBRS_ALIGN_TOP | CBRS_TOOLTIPS, CRect(1, 1, 1, 1), 151)) {
        m_wndHost.DestroyWindow();
        return FALSE;
    }
    static const UINT kButtons[] = {ID_FONT_NAME, ID_FONT_SIZE, ID_BOLD, ID_ITALIC,
                                    ID_UNDERLINE, ID_ALIGN_LEFT, ID_ALIGN_CENTER, ID_ALIGN_RIGHT};
    if (!LoadButtons(kButtons, static_cast<int>(std::size(kButtons)), IDR_FONT_BAR, 0, TRUE)) {
        DestroyWindow();
        m_wndHost.DestroyWindow();
        return FALSE;
    }
    // The host is only the bar's parent; pOwner is named as owner so that the commands go there.
    SetOwner(pOwner);
    // Must come before the layout is calculated, since the boxes are much wider than the buttons
    // they replace.
    ResetButtons();
    const CSize size = CalcFixedLayout(FALSE, TRUE);
    SetWindowPos(nullptr, 0, 0, size.cx, size.cy, SWP_NOZORDER | SWP_NOACTIVATE);
    CRect window, client;
    m_wndHost.GetWindowRect(&window);
    m_wndHost.GetClientRect(&client);
    // Adds the host's frame and caption to the bar's size: a window 100 wide with a client area of
    // 94 and a bar of 300 becomes 306 wide.
    m_wndHost.SetWindowPos(nullptr, 0, 0, size.cx + window.Width() - client.Width(),
                           size.cy + window.Height() - client.Height(), SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    return TRUE;
}

CBCGPToolbarComboBoxButton* CFormatBar::GetFontNameBox() const
{
    return m_pFontName;
}

CBCGPToolbarComboBoxButton* CFormatBar::GetFontSizeBox() const
{
    return m_pFontSize;
}

void CFormatBar::ResetButtons()
{
    // With the fallback character width of 8 the name box is 256 wide and the size box 60. A box
    // that finds no button to replace leaves its pointer null, which SetFontNameSize checks for.
    m_pFontName = new CFontNameButton(32 * m_nCharWidth);
    if (!ReplaceButton(ID_FONT_NAME, m_pFontName))
        m_pFontName = nullptr;
    m_pFontSize = new CFontSizeButton(5 * m_nCharWidth + 20);
    if (!ReplaceButton(ID_FONT_SIZE, m_pFontSize))
        m_pFontSize = nullptr;
}

void CFormatBar::SetFontNameSize(const CString& strName, int nSize)
{
    if (m_pFontName)
        m_pFontName->SetText(strName);
    if (m_pFontSize) {
        m_pFontSize->RebuildSizes();
        // nSize is in points while SetTwips divides by 20, so 12 goes in as 240 and shows as 12.
        m_pFontSize->SetTwips(nSize * 20);
    }
}

void CFormatBar::ShowAt(POINT at)
{
    if (m_wndHost.GetSafeHwnd() == nullptr)
        return;
    CRect window;
    // The point gives the window's lower left corner: y 500 with a height of 60 puts the top at
    // 440. Showing without activation leaves the keyboard focus in the text being edited.
    m_wndHost.GetWindowRect(&window);
    ::SetWindowPos(m_wndHost.GetSafeHwnd(), HWND_TOPMOST, at.x, at.y - window.Height(), 0, 0,
                   SWP_NOSIZE | SWP_NOACTIVATE | SWP_SHOWWINDOW);
    UpdateButtons(FALSE);
}

void CFormatBar::HideBar()
{
    if (m_wndHost.GetSafeHwnd())
        m_wndHost.ShowWindow(SW_HIDE);
}

LRESULT CFormatBar::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_COMMAND && HIWORD(wParam) == CBN_SELENDOK) {
        // The list's choice is not yet the box's text: read the list.
        const HWND hCombo = reinterpret_cast<HWND>(lParam);
        const LRESULT nIndex = ::SendMessageW(hCombo, CB_GETCURSEL, 0, 0);
        CString text;
        if (nIndex != CB_ERR) {
            const LRESULT length = ::SendMessageW(hCombo, CB_GETLBTEXTLEN, static_cast<WPARAM>(nIndex), 0);
            if (length > 0) {
                // One more than the reported length, which does not count the terminating 0 that
                // CB_GETLBTEXT writes.
                std::vector<wchar_t> buffer(static_cast<size_t>(length) + 1, L'\0');
                ::SendMessageW(hCombo, CB_GETLBTEXT, static_cast<WPARAM>(nIndex),
                               reinterpret_cast<LPARAM>(buffer.data()));
                text = buffer.data();
            }
        }
        if (LOWORD(wParam) == ID_FONT_NAME && !text.IsEmpty()) {
            g_pViewLink->SetSelectionFontFace(text);
            return 0;
        }
        if (LOWORD(wParam) == ID_FONT_SIZE) {
            // Text that is empty or does not start with a number gives 0 and changes nothing, but
            // the message still counts as handled. An empty font name, by contrast, goes on to the
            // base class.
            const int nPoints = static_cast<int>(wcstol(text, nullptr, 10));
            if (nPoints > 0)
                g_pViewLink->SetSelectionFontSize(nPoints);
            return 0;
        }
    }
    return CBCGPToolBar::WindowProc(message, wParam, lParam);
}
