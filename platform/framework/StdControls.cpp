/*
 * Holds the parts of the control wrappers that need more than one inline message. Each Create
 * names the Windows class to CWnd::Create. Owner-draw requests, which Windows sends to a control's
 * parent, come back through OnChildNotify; the Reflect templates turn them into calls of the
 * control's virtual DrawItem or MeasureItem, and other messages go on to CWnd. List and combo
 * boxes share ReadItemText for fetching an item's text into a CString.
 */
#include "framework/StdControls.h"

IMPLEMENT_DYNAMIC(CStatic, CWnd)
IMPLEMENT_DYNAMIC(CButton, CWnd)
IMPLEMENT_DYNAMIC(CEdit, CWnd)
IMPLEMENT_DYNAMIC(CListBox, CWnd)
IMPLEMENT_DYNAMIC(CComboBox, CWnd)
IMPLEMENT_DYNAMIC(CScrollBar, CWnd)

CScrollBar* qvwnd::ScrollBarFromHandle(HWND hWnd)
{
    // The scroll message names the bar (or trackbar) as a plain window; its
    // object is whatever stands for it, as the handlers' signature has it.
    return static_cast<CScrollBar*>(CWnd::FromHandle(hWnd));
}

namespace {

// A reflected owner-draw message goes to the control's own DrawItem (and
// MeasureItem, for the controls whose items can differ in height); the
// parent then answers TRUE. FALSE for any other message, which takes the
// window's usual route.
template<class Control> BOOL ReflectDraw(Control& control, UINT message, LPARAM lParam, LRESULT* pResult)
{
    if (message != WM_DRAWITEM)
        return FALSE;
    control.DrawItem(reinterpret_cast<LPDRAWITEMSTRUCT>(lParam));
    // pResult may be null when the caller does not want the message's answer.
    if (pResult != nullptr)
        *pResult = TRUE;
    return TRUE;
}

template<class Control> BOOL ReflectDrawOrMeasure(Control& control, UINT message, LPARAM lParam, LRESULT* pResult)
{
    // WM_DRAWITEM is left to ReflectDraw, so this template adds only the measuring.
    if (message != WM_MEASUREITEM)
        return ReflectDraw(control, message, lParam, pResult);
    control.MeasureItem(reinterpret_cast<LPMEASUREITEMSTRUCT>(lParam));
    if (pResult != nullptr)
        *pResult = TRUE;
    return TRUE;
}

// A list item's text through the control's length and text getters; both
// answer -1 (LB_ERR, CB_ERR) for a bad index, which leaves the string empty.
template<class Length, class Text> void ReadItemText(CString& rString, Length getLength, Text getText)
{
    // The -1 comparisons below stand for both controls' error codes, so the two must agree.
    static_assert(LB_ERR == -1 && CB_ERR == -1, "list and combo boxes fail alike");
    rString.Empty();
    // The length is asked first because the text messages take no buffer size. For an item "Red"
    // it is 3, the getter then also returns 3, and the string is released at that length.
    const int nLen = getLength();
    if (nLen == -1)
        return;
    const int nGot = getText(rString.GetBuffer(nLen));
    // If the item can't be read after all, the string is cut to length 0 rather than released at
    // -1.
    rString.ReleaseBuffer(nGot == -1 ? 0 : nGot);
}

} // namespace

// --- CStatic ---

BOOL CStatic::Create(LPCTSTR lpszText, DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID)
{
    return CWnd::Create(L"STATIC", lpszText, dwStyle, rect, pParentWnd, nID);
}

// Does nothing by default: an owner-drawn control stays blank until a derived class overrides
// this, yet the message still counts as handled.
void CStatic::DrawItem(LPDRAWITEMSTRUCT) {}

BOOL CStatic::OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult)
{
    // Reflection comes first; CWnd sees only what it declines.
    if (ReflectDraw(*this, message, lParam, pResult))
        return TRUE;
    return CWnd::OnChildNotify(message, wParam, lParam, pResult);
}

// --- CButton ---

BOOL CButton::Create(LPCTSTR lpszCaption, DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID)
{
    return CWnd::Create(L"BUTTON", lpszCaption, dwStyle, rect, pParentWnd, nID);
}

void CButton::DrawItem(LPDRAWITEMSTRUCT) {}

BOOL CButton::OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult)
{
    if (ReflectDraw(*this, message, lParam, pResult))
        return TRUE;
    return CWnd::OnChildNotify(message, wParam, lParam, pResult);
}

// --- CEdit ---

BOOL CEdit::Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID)
{
    // An edit box starts empty, so no window text is passed.
    return CWnd::Create(L"EDIT", nullptr, dwStyle, rect, pParentWnd, nID);
}

void CEdit::GetSel(int& nStartChar, int& nEndChar) const
{
    // EM_GETSEL writes full 32-bit positions through these pointers, whereas its return value
    // packs each into 16 bits.
    DWORD dwStart = 0;
    DWORD dwEnd = 0;
    SendMessage(EM_GETSEL, reinterpret_cast<WPARAM>(&dwStart), reinterpret_cast<LPARAM>(&dwEnd));
    nStartChar = static_cast<int>(dwStart);
    nEndChar = static_cast<int>(dwEnd);
}

void CEdit::SetSel(int nStartChar, int nEndChar, BOOL bNoScroll)
{
    // By the message's own rules, 0 and -1 select all the text, and a start of -1 removes the
    // selection.
    SendMessage(EM_SETSEL, static_cast<WPARAM>(nStartChar), nEndChar);
    // EM_SETSEL does not scroll by itself, so the caret is brought into view with a second
    // message.
    if (!bNoScroll)
        SendMessage(EM_SCROLLCARET);
}

int CEdit::GetLine(int nIndex, LPTSTR lpszBuffer, int nMaxLength) const
{
    // EM_GETLINE reads the buffer size from the buffer's first word.
    if (nMaxLength <= 0)
        return 0;
    *reinterpret_cast<WORD*>(lpszBuffer) = static_cast<WORD>(nMaxLength);
    // Lines count from 0. A line number past the last gives 0, the same answer as an empty line.
    return static_cast<int>(SendMessage(EM_GETLINE, static_cast<WPARAM>(nIndex), reinterpret_cast<LPARAM>(lpszBuffer)));
}

// --- CListBox ---

BOOL CListBox::Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID)
{
    return CWnd::Create(L"LISTBOX", nullptr, dwStyle, rect, pParentWnd, nID);
}

void CListBox::GetText(int nIndex, CString& rString) const
{
    // The lambdas bind nIndex and pick the raw-buffer overload of GetText, so this does not call
    // itself.
    ReadItemText(
        rString, [&] { return GetTextLen(nIndex); }, [&](LPTSTR lpszBuffer) { return GetText(nIndex, lpszBuffer); });
}

UINT CListBox::ItemFromPoint(CPoint pt, BOOL& bOutside) const
{
    DWORD dw = static_cast<DWORD>(SendMessage(LB_ITEMFROMPOINT, 0, MAKELPARAM(pt.x, pt.y)));
    // The answer packs two values: 0x00010004 means item 4 with bOutside set.
    bOutside = HIWORD(dw) != 0;
    return LOWORD(dw);
}

// The empty defaults leave the items undrawn and the measure structure as it arrived; owner-drawn
// lists override them.
void CListBox::DrawItem(LPDRAWITEMSTRUCT) {}
void CListBox::MeasureItem(LPMEASUREITEMSTRUCT) {}

BOOL CListBox::OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult)
{
    // List items can have their own heights, so measuring is reflected along with drawing.
    if (ReflectDrawOrMeasure(*this, message, lParam, pResult))
        return TRUE;
    return CWnd::OnChildNotify(message, wParam, lParam, pResult);
}

// --- CComboBox ---

BOOL CComboBox::Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID)
{
    return CWnd::Create(L"COMBOBOX", nullptr, dwStyle, rect, pParentWnd, nID);
}

void CComboBox::GetLBText(int nIndex, CString& rString) const
{
    // As in CListBox::GetText, a bad index leaves rString empty instead of reporting an error.
    ReadItemText(
        rString, [&] { return GetLBTextLen(nIndex); }, [&](LPTSTR lpszText) { return GetLBText(nIndex, lpszText); });
}

void CComboBox::DrawItem(LPDRAWITEMSTRUCT) {}
void CComboBox::MeasureItem(LPMEASUREITEMSTRUCT) {}

BOOL CComboBox::OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult)
{
    if (ReflectDrawOrMeasure(*this, message, lParam, pResult))
        return TRUE;
    return CWnd::OnChildNotify(message, wParam, lParam, pResult);
}

// --- CScrollBar ---

BOOL CScrollBar::Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID)
{
    return CWnd::Create(L"SCROLLBAR", nullptr, dwStyle, rect, pParentWnd, nID);
}

BOOL CScrollBar::GetScrollInfo(LPSCROLLINFO lpScrollInfo, UINT nMask)
{
    // Windows requires cbSize to be set before the call, and fills only the fields that nMask
    // selects, so the caller need not prepare the structure.
    lpScrollInfo->cbSize = sizeof(*lpScrollInfo);
    lpScrollInfo->fMask = nMask;
    return ::GetScrollInfo(m_hWnd, SB_CTL, lpScrollInfo);
}

int CScrollBar::GetScrollLimit()
{
    // SB_CTL means the control itself, not a scroll bar built into a window's frame.
    return CWnd::GetScrollLimit(SB_CTL);
}
