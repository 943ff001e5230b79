/*
 * The code runs a child edit control that does its own clipboard work, filters typed characters
 * and tells its parent when editing should end. PreTranslateMessage sees keys first and takes
 * Enter, Esc and the arrows; others reach OnKeyDown, and their characters reach OnChar. OnChar
 * asks FilterChar, which either lets the control process the character or leaves text in
 * m_strInsert for InsertText. Focus, showing, clicks and most key releases lead to RefreshText,
 * where m_bRefreshing blocks re-entry while the text is being replaced.
 */
#include "engine/shapes/FOTextEdit.h"

#include "engine/shapes/FOCompProperties.h"
#include "engine/shapes/FODrawShape.h"
#include "framework/WinApp.h"

#include <cstring>

IMPLEMENT_DYNAMIC(CFOTextEdit, CEdit)

BEGIN_MESSAGE_MAP(CFOTextEdit, CEdit)
    ON_WM_ERASEBKGND()
    ON_WM_GETDLGCODE()
    ON_WM_KEYDOWN()
    ON_WM_CHAR()
    ON_WM_KEYUP()
    ON_WM_SETFOCUS()
    ON_WM_SHOWWINDOW()
    ON_WM_LBUTTONDOWN()
    ON_WM_LBUTTONDBLCLK()
    ON_WM_LBUTTONUP()
END_MESSAGE_MAP()

namespace {
// With Ctrl held, a letter arrives in WM_CHAR as its place in the alphabet: C is 3, V is 22, X is
// 24.
const UINT kCtrlC = 3;
const UINT kCtrlV = 22;
const UINT kCtrlX = 24;

BOOL IsKeyDown(int nVirtKey)
{
    // The high bit of the SHORT result means the key is down, which makes the value negative.
    return ::GetKeyState(nVirtKey) < 0;
}

// Closes the clipboard on leaving when this object opened it.
class CClipboardScope
{
public:
    explicit CClipboardScope(HWND hOwner) : m_bOpened(::OpenClipboard(hOwner)) {}
    ~CClipboardScope()
    {
        if (m_bOpened)
            ::CloseClipboard();
    }
    // A copy would close the clipboard a second time.
    CClipboardScope(const CClipboardScope&) = delete;
    CClipboardScope& operator=(const CClipboardScope&) = delete;
    BOOL IsOpen() const { return m_bOpened; }

private:
    BOOL m_bOpened;
};

// Copy does not empty the clipboard, so the copy and cut shortcuts call this first. It closes the
// clipboard again before returning, because Copy opens it for itself.
void EmptyClipboardFor(HWND hOwner)
{
    CClipboardScope clipboard(hOwner);
    if (clipboard.IsOpen())
        ::EmptyClipboard();
}
}

CFOTextEdit::CFOTextEdit(CFODrawShape* pOwner)
    : m_pOwner(pOwner), m_bEditable(TRUE), m_bActive(TRUE), m_nPrivateFormat(0), m_bInserting(FALSE),
      m_bRefreshing(FALSE)
{
    // Only the name is made from the handle, so its low half is enough.
    CString strFormat;
    // A handle of 0x7FF612340000 gives "Labedit 12340000". Registering the same name again returns
    // the same format number, so the editors of one module share it.
    strFormat.Format(L"Labedit %08x",
                     static_cast<unsigned>(reinterpret_cast<UINT_PTR>(AfxGetInstanceHandle()) & 0xFFFFFFFFu));
    m_nPrivateFormat = ::RegisterClipboardFormatW(strFormat);
}

CFOTextEdit::~CFOTextEdit()
{
}

BOOL CFOTextEdit::SetActive(BOOL bActive)
{
    // Without a window the result is FALSE whatever was asked for.
    m_bActive = ::IsWindow(m_hWnd) ? bActive : FALSE;
    return m_bActive;
}

BOOL CFOTextEdit::IsOwnerMultiLine() const
{
    // No owner or no property record counts as single-line.
    const CFOCompProperties* pRecord = m_pOwner ? m_pOwner->ReadDefaultProperty() : nullptr;
    return pRecord && pRecord->IsMultiLine();
}

// --- clipboard ---

BOOL CFOTextEdit::Copy()
{
    if (!m_bActive || !::IsWindow(m_hWnd))
        return FALSE;
    CString strText;
    GetWindowText(strText);
    if (strText.IsEmpty())
        return FALSE;
    // One extra character for the terminator that CF_UNICODETEXT requires: "abc" takes 4 * 2 = 8
    // bytes.
    const size_t nBytes = (static_cast<size_t>(strText.GetLength()) + 1) * sizeof(wchar_t);
    HGLOBAL hData = ::GlobalAlloc(GMEM_MOVEABLE | GMEM_DDESHARE, nBytes);
    if (!hData)
        return FALSE;
    if (void* p = ::GlobalLock(hData))
    {
        std::memcpy(p, static_cast<LPCWSTR>(strText), nBytes);
        ::GlobalUnlock(hData);
    }
    CClipboardScope clipboard(m_hWnd);
    // Once SetClipboardData succeeds the system owns the block, so it is freed only on failure.
    if (!clipboard.IsOpen() || !::SetClipboardData(CF_UNICODETEXT, hData))
    {
        ::GlobalFree(hData);
        return FALSE;
    }
    return TRUE;
}

BOOL CFOTextEdit::Paste()
{
    if (!m_bActive || ::IsClipboardFormatAvailable(m_nPrivateFormat))
        return FALSE;
    // Someone may be holding the clipboard open already (a paste command of
    // the view); then it is read as it is.
    const BOOL bOpen = ::GetOpenClipboardWindow() == nullptr;
    if (bOpen && !::OpenClipboard(::GetParent(m_hWnd)))
        return FALSE;
    BOOL bText = FALSE;
    if (HANDLE hData = ::GetClipboardData(CF_UNICODETEXT))
        if (LPCWSTR p = static_cast<LPCWSTR>(::GlobalLock(hData)))
        {
            // The block may lack its terminator; never read past its size.
            const size_t nMax = ::GlobalSize(hData) / sizeof(wchar_t);
            size_t n = 0;
            while (n < nMax && p[n])
                ++n;
            const CString strText(p, static_cast<int>(n));
            ::GlobalUnlock(hData);
            // TRUE means that text was found, even when AcceptInsertText then refuses it.
            bText = TRUE;
            if (AcceptInsertText(strText))
                ReplaceSel(strText, FALSE);
        }
    // Closed only when opened here; otherwise whoever opened it still needs it.
    if (bOpen)
        ::CloseClipboard();
    return bText;
}

BOOL CFOTextEdit::Cut()
{
    // When Copy fails, the selection stays in place.
    if (!m_bActive || !Copy())
        return FALSE;
    ReplaceSel(L"", FALSE);
    return TRUE;
}

BOOL CFOTextEdit::CanPaste()
{
    return m_bEditable && !::IsClipboardFormatAvailable(m_nPrivateFormat) && m_bActive &&
           ::IsClipboardFormatAvailable(CF_UNICODETEXT);
}

BOOL CFOTextEdit::AcceptInsertText(const CString& strText)
{
    (void)strText;
    return TRUE;
}

// --- typing ---

BOOL CFOTextEdit::FilterChar(UINT nChar, UINT nRepCnt, UINT nFlags)
{
    (void)nFlags;
    // FALSE with an empty m_strInsert swallows the character; FALSE with text in it makes OnChar
    // insert that text.
    if (!m_bEditable || !m_bActive)
    {
        m_strInsert.Empty();
        return FALSE;
    }
    if (nChar != VK_BACK && nRepCnt == 0 && !::GetSystemMetrics(SM_PENWINDOWS))
    {
        m_strInsert.Empty();
        return FALSE;
    }
    // While InsertText runs, m_strInsert is the very text being inserted, passed by reference, so
    // it is not cleared here.
    if (!m_bInserting)
        m_strInsert.Empty();

    if (IsKeyDown(VK_CONTROL))
    {
        BOOL bShortcut = TRUE;
        if (nChar == kCtrlC)
        {
            EmptyClipboardFor(m_hWnd);
            Copy();
        }
        else if (nChar == kCtrlV)
            Paste();
        else if (nChar == kCtrlX)
        {
            EmptyClipboardFor(m_hWnd);
            Cut();
        }
        else
            bShortcut = FALSE;
        if (nChar == L'\n' || (nChar == L'\r' && (GetStyle() & ES_WANTRETURN)))
            m_strInsert += L"\r\n";
        else if (nChar == L'\r')
        {
            m_strInsert.Empty();
            return FALSE;
        }
        // A shortcut handled above must not reach the control as well, or Ctrl+V could paste
        // twice. Other characters go on to it, including those typed with AltGr, for which Windows
        // reports Ctrl as down too.
        return !bShortcut && m_strInsert.IsEmpty();
    }

    // Backspace, Tab and the line break of Shift+Enter are left to the control.
    if (nChar < 32)
        return TRUE;
    m_strInsert = CString(static_cast<wchar_t>(nChar));
    int nStart = 0, nEnd = 0;
    GetSel(nStart, nEnd);
    // The length after the selection is replaced: 10 characters with 3 selected and 1 typed give
    // 8, which a limit of 8 accepts and a limit of 7 drops.
    const int nResult = GetWindowTextLength() - (nEnd - nStart) + m_strInsert.GetLength();
    if (static_cast<UINT>(nResult) > GetLimitText())
        m_strInsert.Empty();
    return FALSE;
}

void CFOTextEdit::InsertText(const CString& strText)
{
    m_bInserting = TRUE;
    ReplaceSel(strText, FALSE);
    m_bInserting = FALSE;
    SendMessage(EM_SCROLLCARET);
}

void CFOTextEdit::OnChar(UINT nChar, UINT nRepCnt, UINT nFlags)
{
    if (FilterChar(nChar, nRepCnt, nFlags))
        Default();
    else if (!m_strInsert.IsEmpty())
        InsertText(m_strInsert);
}

void CFOTextEdit::OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags)
{
    if (!m_bActive)
        return;
    // Shift+Insert and Shift+Delete return before Default, so the control does not act on them
    // again. Shift+Delete without a selection falls through to it.
    if (!IsKeyDown(VK_CONTROL) && IsKeyDown(VK_SHIFT))
    {
        if (nChar == VK_INSERT)
        {
            Paste();
            return;
        }
        int nStart = 0, nEnd = 0;
        GetSel(nStart, nEnd);
        if (nChar == VK_DELETE && nStart != nEnd)
        {
            EmptyClipboardFor(m_hWnd);
            Cut();
            return;
        }
    }
    (void)nRepCnt;
    (void)nFlags;
    Default();
}

void CFOTextEdit::OnKeyUp(UINT nChar, UINT nRepCnt, UINT nFlags)
{
    (void)nRepCnt;
    (void)nFlags;
    Default();
    // The keys excluded here leave the text unchanged.
    if (nChar != VK_SHIFT && nChar != VK_END && nChar != VK_HOME && nChar != VK_UP && nChar != VK_DOWN)
        RefreshText();
}

BOOL CFOTextEdit::PreTranslateMessage(MSG* pMsg)
{
    if (pMsg->message == WM_KEYDOWN && pMsg->hwnd == m_hWnd)
    {
        const UINT nKey = static_cast<UINT>(pMsg->wParam);
        if (nKey == VK_ESCAPE || (nKey == VK_RETURN && !(IsOwnerMultiLine() && IsKeyDown(VK_SHIFT))))
        {
            // The view may end editing and destroy this editor while it is
            // told; nothing here is touched afterwards.
            NotifyEndEdit();
            // Stopping the message here also keeps it from being translated, so no WM_CHAR
            // follows.
            return TRUE;
        }
        if (nKey == VK_LEFT || nKey == VK_RIGHT || nKey == VK_UP || nKey == VK_DOWN)
        {
            // Sent straight to the control, so that accelerators or dialog navigation cannot take
            // the arrows first.
            SendMessage(WM_KEYDOWN, pMsg->wParam, pMsg->lParam);
            return TRUE;
        }
    }
    return CEdit::PreTranslateMessage(pMsg);
}

void CFOTextEdit::NotifyEndEdit()
{
    NMHDR hdr = {};
    hdr.hwndFrom = m_hWnd;
    hdr.idFrom = static_cast<UINT_PTR>(GetDlgCtrlID());
    // Enter and Esc send the same code, so the parent cannot tell them apart by the header.
    hdr.code = FO_EN_END_EDIT;
    // The view lives on this thread, so the notification is handled before
    // the call returns and the header on the stack stays valid.
    ::SendNotifyMessageW(::GetParent(m_hWnd), WM_NOTIFY, hdr.idFrom, reinterpret_cast<LPARAM>(&hdr));
}

// --- painting and focus ---

BOOL CFOTextEdit::OnEraseBkgnd(CDC* pDC)
{
    (void)pDC;
    // Claims the background is done, which avoids a flicker each time RefreshText sets the text
    // again.
    return TRUE;
}

UINT CFOTextEdit::OnGetDlgCode()
{
    return static_cast<UINT>(Default()) | DLGC_WANTARROWS | DLGC_WANTTAB | DLGC_WANTCHARS;
}

void CFOTextEdit::OnSetFocus(CWnd* pOldWnd)
{
    (void)pOldWnd;
    Default();
    RefreshText();
}

void CFOTextEdit::OnShowWindow(BOOL bShow, UINT nStatus)
{
    (void)nStatus;
    if (bShow)
        RefreshText();
    Default();
}

void CFOTextEdit::HandleClick()
{
    // The refresh comes before Default, so the restored selection cannot overwrite the caret
    // position of the click.
    RefreshText();
    Default();
    if (!IsWindowVisible())
    {
        SetActive(TRUE);
        Invalidate();
    }
}

void CFOTextEdit::OnLButtonDown(UINT nFlags, CPoint point)
{
    (void)nFlags;
    (void)point;
    HandleClick();
}

void CFOTextEdit::OnLButtonDblClk(UINT nFlags, CPoint point)
{
    (void)nFlags;
    (void)point;
    HandleClick();
}

void CFOTextEdit::OnLButtonUp(UINT nFlags, CPoint point)
{
    (void)nFlags;
    (void)point;
    Default();
}

BOOL CFOTextEdit::RefreshText()
{
    if (m_bRefreshing || !::IsWindow(m_hWnd))
        return FALSE;
    int nStart = 0, nEnd = 0;
    // Read before SetWindowText, which resets the selection.
    GetSel(nStart, nEnd);
    m_bRefreshing = TRUE;
    CString strText;
    GetWindowText(strText);
    SendMessage(WM_SETFONT, SendMessage(WM_GETFONT), TRUE);
    SetWindowText(strText);
    SetSel(nStart, nEnd);
    SendMessage(EM_SCROLLCARET);
    m_bRefreshing = FALSE;
    ::HideCaret(m_hWnd);
    // Paints at once while the caret is hidden. HideCaret calls add up, so each needs its own
    // ShowCaret.
    UpdateWindow();
    ::ShowCaret(m_hWnd);
    // The flag is already clear, so gaining the focus runs RefreshText once more through
    // OnSetFocus. It ends there, because focusing the window that already has the focus sends no
    // WM_SETFOCUS.
    SetFocus();
    return TRUE;
}
