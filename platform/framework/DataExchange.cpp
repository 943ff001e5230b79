/*
 * Moves values between a dialog's controls and its member variables and checks them on the way in.
 * UpdateData builds a CDataExchange and hands it to DoDataExchange, which calls the DDX_ and DDV_
 * functions; these lean on the parse, format and range helpers of the unnamed namespace. The
 * CDataExchange carries the direction and the last control prepared, so a DDV_ check has to follow
 * the DDX_ call for its own control. A rejected value leaves through Fail as an exception, which
 * skips the rest of DoDataExchange.
 */
#include "framework/DataExchange.h"

#include "framework/Exceptions.h"
#include "framework/MessageBox.h"
#include "framework/Wnd.h"
#include "framework/WndState.h"

#include <cerrno>
#include <cfloat>
#include <climits>
#include <cmath>
#include <commctrl.h>
#include <cwchar>

namespace {

const wchar_t kParseInt[] = L"Please enter an integer.";
const wchar_t kParseUInt[] = L"Please enter a positive integer.";
const wchar_t kParseReal[] = L"Please enter a number.";
// The limits go in as ready-made text, so one prompt serves signed and unsigned limits alike.
const wchar_t kIntRange[] = L"Please enter an integer between %s and %s.";
const wchar_t kRealRange[] = L"Please enter a number between %s and %s.";
const wchar_t kMaxChars[] = L"Enter no more than %d characters.";

// The box comes first and the exception last: Fail sets the focus once the box has closed and no
// longer holds it. Since neither this nor Fail returns, callers need no return after it.
[[noreturn]] void FailWith(CDataExchange* pDX, LPCTSTR lpszPrompt)
{
    AfxMessageBox(lpszPrompt, MB_ICONEXCLAMATION);
    pDX->Fail();
}

// Reads the whole text of a window; a window without text gives an empty string.
CString WindowText(HWND hWnd)
{
    CString text;
    int nLen = ::GetWindowTextLengthW(hWnd);
    // The length leaves out the terminating null while the count passed to GetWindowTextW includes
    // it, hence nLen + 1. The reported length may exceed the real one, so the string is cut to the
    // count actually copied.
    int nGot = ::GetWindowTextW(hWnd, text.GetBuffer(nLen), nLen + 1);
    text.ReleaseBuffer(nGot);
    return text;
}

// Setting the same text again would flicker and send a change notification.
void SetWindowTextIfChanged(HWND hWnd, LPCTSTR lpszNew)
{
    // The comparison is exact, so a difference in case or blanks alone still rewrites the control.
    if (WindowText(hWnd) != lpszNew)
        ::SetWindowTextW(hWnd, lpszNew);
}

// Surrounding blanks are allowed, anything else after the number is not.
bool AtEnd(const wchar_t* p)
{
    while (*p == L' ' || *p == L'\t')
        ++p;
    return *p == 0;
}

// Base 10 only. With the limits of a short, "12 " gives 12, while "12a", an empty text and "40000"
// are refused. On failure value is left as it was.
bool ParseSigned(const CString& text, long long minVal, long long maxVal, long long& value)
{
    const wchar_t* begin = text;
    wchar_t* end = nullptr;
    // wcstoll sets errno on overflow but does not clear it on success, so an old ERANGE would
    // otherwise reject a good number.
    errno = 0;
    long long v = std::wcstoll(begin, &end, 10);
    // end == begin means no digits were found. On overflow wcstoll returns the nearest limit of
    // long long, which could pass the range test when that is also maxVal; ERANGE catches it.
    if (end == begin || !AtEnd(end) || errno == ERANGE || v < minVal || v > maxVal)
        return false;
    value = v;
    return true;
}

// As ParseSigned, with zero as the implied lower limit.
bool ParseUnsigned(const CString& text, unsigned long long maxVal, unsigned long long& value)
{
    const wchar_t* begin = text;
    // wcstoull skips leading blanks by itself, but the sign test below has to see the first
    // character after them.
    while (*begin == L' ' || *begin == L'\t')
        ++begin;
    // Without this, "-18446744073709551615" would come back as 1 and pass the limit.
    if (*begin == L'-') // wcstoull would wrap it round
        return false;
    wchar_t* end = nullptr;
    errno = 0;
    unsigned long long v = std::wcstoull(begin, &end, 10);
    if (end == begin || !AtEnd(end) || errno == ERANGE || v > maxVal)
        return false;
    value = v;
    return true;
}

// Accepts what wcstod reads, exponents included, so "1e3" gives 1000.
bool ParseReal(const CString& text, double maxMagnitude, double& value)
{
    const wchar_t* begin = text;
    wchar_t* end = nullptr;
    errno = 0;
    double v = std::wcstod(begin, &end);
    // wcstod also understands "inf" and "nan", which isfinite turns away. The magnitude limit
    // keeps a later cast to float in range: "1e39" is a fine double but lies above FLT_MAX.
    if (end == begin || !AtEnd(end) || errno == ERANGE || !std::isfinite(v) || std::fabs(v) > maxMagnitude)
        return false;
    value = v;
    return true;
}

// Saving parses the control's text, loading formats the variable. minVal and maxVal must be the
// limits of T, as the cast after parsing relies on them. A refused text leaves the variable
// untouched, because FailWith throws before the assignment.
template<class T> void ExchangeSigned(CDataExchange* pDX, int nIDC, T& value, long long minVal, long long maxVal)
{
    HWND hWndCtrl = pDX->PrepareEditCtrl(nIDC);
    if (pDX->m_bSaveAndValidate) {
        long long v = 0;
        if (!ParseSigned(WindowText(hWndCtrl), minVal, maxVal, v))
            FailWith(pDX, kParseInt);
        value = static_cast<T>(v);
    } else {
        CString text;
        text.Format(L"%lld", static_cast<long long>(value));
        SetWindowTextIfChanged(hWndCtrl, text);
    }
}

// The unsigned twin of ExchangeSigned; maxVal must be the largest value T can hold, or the cast
// would cut off high bits.
template<class T> void ExchangeUnsigned(CDataExchange* pDX, int nIDC, T& value, unsigned long long maxVal)
{
    HWND hWndCtrl = pDX->PrepareEditCtrl(nIDC);
    if (pDX->m_bSaveAndValidate) {
        unsigned long long v = 0;
        if (!ParseUnsigned(WindowText(hWndCtrl), maxVal, v))
            FailWith(pDX, kParseUInt);
        value = static_cast<T>(v);
    } else {
        CString text;
        text.Format(L"%llu", static_cast<unsigned long long>(value));
        SetWindowTextIfChanged(hWndCtrl, text);
    }
}

// nDigits counts significant digits, not decimals. With 6, the float 0.1 is shown as "0.1" rather
// than with the noise of its binary form, and 1234567 is shown as "1.23457e+06".
template<class T> void ExchangeReal(CDataExchange* pDX, int nIDC, T& value, double maxMagnitude, int nDigits)
{
    HWND hWndCtrl = pDX->PrepareEditCtrl(nIDC);
    if (pDX->m_bSaveAndValidate) {
        double v = 0;
        if (!ParseReal(WindowText(hWndCtrl), maxMagnitude, v))
            FailWith(pDX, kParseReal);
        value = static_cast<T>(v);
    } else {
        CString text;
        text.Format(L"%.*g", nDigits, static_cast<double>(value));
        SetWindowTextIfChanged(hWndCtrl, text);
    }
}

[[noreturn]] void FailRange(CDataExchange* pDX, LPCTSTR lpszFormat, const CString& strMin, const CString& strMax)
{
    CString prompt;
    // GetString hands plain pointers to the variable argument list, where %s expects them.
    prompt.Format(lpszFormat, strMin.GetString(), strMax.GetString());
    FailWith(pDX, prompt);
}

// Does nothing while loading, so a variable outside its limits is still shown. Both limits are
// inclusive: with 1 and 10, the values 1 and 10 pass and 11 fails. The variable has already been
// assigned by the DDX_ call, so after a failure it holds the refused value.
void CheckIntRange(CDataExchange* pDX, long long value, long long minVal, long long maxVal)
{
    if (!pDX->m_bSaveAndValidate || (value >= minVal && value <= maxVal))
        return;
    CString strMin;
    CString strMax;
    strMin.Format(L"%lld", minVal);
    strMax.Format(L"%lld", maxVal);
    FailRange(pDX, kIntRange, strMin, strMax);
}

// Kept apart from CheckIntRange so that values and limits are compared and printed as unsigned.
void CheckUIntRange(CDataExchange* pDX, unsigned long long value, unsigned long long minVal,
                    unsigned long long maxVal)
{
    if (!pDX->m_bSaveAndValidate || (value >= minVal && value <= maxVal))
        return;
    CString strMin;
    CString strMax;
    strMin.Format(L"%llu", minVal);
    strMax.Format(L"%llu", maxVal);
    FailRange(pDX, kIntRange, strMin, strMax);
}

// The comparison uses full precision while the prompt rounds the limits to nDigits. Written as
// "inside the range", the test also refuses a NaN, for which both comparisons are false.
void CheckRealRange(CDataExchange* pDX, double value, double minVal, double maxVal, int nDigits)
{
    if (!pDX->m_bSaveAndValidate || (value >= minVal && value <= maxVal))
        return;
    CString strMin;
    CString strMax;
    strMin.Format(L"%.*g", nDigits, minVal);
    strMax.Format(L"%.*g", nDigits, maxVal);
    FailRange(pDX, kRealRange, strMin, strMax);
}

// Restores the notification lock-out however UpdateData is left.
class LockoutGuard
{
public:
    // The previous window is kept, not assumed to be null, so an UpdateData nested in another one
    // hands the lock-out back to the outer window when it ends.
    explicit LockoutGuard(HWND hWnd) : m_hOld(qvwnd::State().hLockoutNotifyWindow)
    {
        qvwnd::State().hLockoutNotifyWindow = hWnd;
    }
    ~LockoutGuard() { qvwnd::State().hLockoutNotifyWindow = m_hOld; }

private:
    HWND m_hOld;
};

// A number the control answers to nGet and takes in wParam of nSet: a check
// state or a selected index.
void ExchangeByMessages(CDataExchange* pDX, int nIDC, int& value, UINT nGet, UINT nSet)
{
    HWND hWndCtrl = pDX->PrepareCtrl(nIDC);
    if (pDX->m_bSaveAndValidate)
        value = static_cast<int>(::SendMessageW(hWndCtrl, nGet, 0, 0));
    else
        ::SendMessageW(hWndCtrl, nSet, static_cast<WPARAM>(value), 0);
}

} // namespace

// --- CDataExchange ---

CDataExchange::CDataExchange(CWnd* pDlgWnd, BOOL bSaveAndValidate)
    : m_bSaveAndValidate(bSaveAndValidate), m_pDlgWnd(pDlgWnd), m_idLastControl(0), m_bEditLastControl(FALSE)
{
}

// The id is remembered after the lookup has succeeded, so a missing control does not become the
// target of a later Fail. Clearing the edit flag here keeps edit messages away from check boxes,
// lists and the like.
HWND CDataExchange::PrepareCtrl(int nIDC)
{
    HWND hWndCtrl = ::GetDlgItem(m_pDlgWnd->GetSafeHwnd(), nIDC);
    if (hWndCtrl == nullptr)
        AfxThrowNotSupportedException(); // the template and the code disagree
    m_idLastControl = static_cast<UINT>(nIDC);
    m_bEditLastControl = FALSE;
    return hWndCtrl;
}

HWND CDataExchange::PrepareEditCtrl(int nIDC)
{
    HWND hWndCtrl = PrepareCtrl(nIDC);
    // Has to follow PrepareCtrl, which clears the flag.
    m_bEditLastControl = TRUE;
    return hWndCtrl;
}

// Moves the focus when saving and when some control has been prepared; the exception is thrown in
// any case.
void CDataExchange::Fail()
{
    if (m_bSaveAndValidate && m_idLastControl != 0) {
        HWND hWndLast = ::GetDlgItem(m_pDlgWnd->GetSafeHwnd(), static_cast<int>(m_idLastControl));
        ::SetFocus(hWndLast);
        // Start 0 and end -1 select the whole text, so typing replaces the refused value.
        if (m_bEditLastControl)
            ::SendMessageW(hWndLast, EM_SETSEL, 0, -1);
    }
    AfxThrowUserException();
}

// Returns TRUE when DoDataExchange ran to its end. After FALSE the variables may be a mix: fields
// exchanged before the failing one already hold their new values.
BOOL CWnd::UpdateData(BOOL bSaveAndValidate)
{
    CDataExchange dx(this, bSaveAndValidate);
    // Filling the controls makes them notify (EN_CHANGE ...); the window's
    // handlers must not run on half-exchanged data.
    LockoutGuard lockout(m_hWnd);
    // CUserException is caught ahead of its base class CException, or its case would not be
    // reached and an error would be reported a second time. The lock-out is declared outside the
    // try block, so it still holds while ReportError shows its message.
    try {
        DoDataExchange(&dx);
        return TRUE;
    } catch (CUserException* e) {
        e->Delete(); // the user has been told
    } catch (CException* e) {
        e->ReportError(MB_ICONEXCLAMATION);
        e->Delete();
    }
    return FALSE;
}

// --- DDX ---

void AFXAPI DDX_Text(CDataExchange* pDX, int nIDC, BYTE& value)
{
    // One message for "not a number" and "too big", as the range is the type's.
    HWND hWndCtrl = pDX->PrepareEditCtrl(nIDC);
    // Parsing straight against 255 makes "256" and "abc" fail alike, whereas ExchangeUnsigned
    // would answer with its general prompt.
    if (pDX->m_bSaveAndValidate) {
        unsigned long long v = 0;
        if (!ParseUnsigned(WindowText(hWndCtrl), 255, v))
            FailWith(pDX, L"Please enter an integer between 0 and 255.");
        value = static_cast<BYTE>(v);
    } else {
        CString text;
        text.Format(L"%u", static_cast<unsigned>(value));
        SetWindowTextIfChanged(hWndCtrl, text);
    }
}

void AFXAPI DDX_Text(CDataExchange* pDX, int nIDC, short& value)
{
    ExchangeSigned(pDX, nIDC, value, SHRT_MIN, SHRT_MAX);
}

void AFXAPI DDX_Text(CDataExchange* pDX, int nIDC, int& value)
{
    ExchangeSigned(pDX, nIDC, value, INT_MIN, INT_MAX);
}

void AFXAPI DDX_Text(CDataExchange* pDX, int nIDC, long& value)
{
    ExchangeSigned(pDX, nIDC, value, LONG_MIN, LONG_MAX);
}

void AFXAPI DDX_Text(CDataExchange* pDX, int nIDC, UINT& value)
{
    ExchangeUnsigned(pDX, nIDC, value, UINT_MAX);
}

// DWORD is an unsigned long, 32 bits wide on Windows, so ULONG_MAX is 4294967295.
void AFXAPI DDX_Text(CDataExchange* pDX, int nIDC, DWORD& value)
{
    ExchangeUnsigned(pDX, nIDC, value, ULONG_MAX);
}

void AFXAPI DDX_Text(CDataExchange* pDX, int nIDC, float& value)
{
    ExchangeReal(pDX, nIDC, value, FLT_MAX, FLT_DIG);
}

void AFXAPI DDX_Text(CDataExchange* pDX, int nIDC, double& value)
{
    ExchangeReal(pDX, nIDC, value, DBL_MAX, DBL_DIG);
}

// Any text is valid here, so there is no failure path; a length limit comes from DDV_MaxChars
// called next.
void AFXAPI DDX_Text(CDataExchange* pDX, int nIDC, CString& value)
{
    HWND hWndCtrl = pDX->PrepareEditCtrl(nIDC);
    if (pDX->m_bSaveAndValidate)
        value = WindowText(hWndCtrl);
    else
        SetWindowTextIfChanged(hWndCtrl, value);
}

void AFXAPI DDX_Check(CDataExchange* pDX, int nIDC, int& value)
{
    ExchangeByMessages(pDX, nIDC, value, BM_GETCHECK, BM_SETCHECK);
}

// Walks the controls in their z-order, which for a dialog follows the template. Only radio buttons
// are counted: with radio, static text, radio, the last one has index 1. Loading a value that
// matches no index, such as -1, unchecks the whole group.
void AFXAPI DDX_Radio(CDataExchange* pDX, int nIDC, int& value)
{
    HWND hWndCtrl = pDX->PrepareCtrl(nIDC);
    if (pDX->m_bSaveAndValidate)
        value = -1;
    // The group runs from nIDC to the next control with WS_GROUP.
    int iButton = 0;
    // The body runs before the WS_GROUP test because the first button normally carries that style
    // itself and would end the loop at once.
    do {
        if (::SendMessageW(hWndCtrl, WM_GETDLGCODE, 0, 0) & DLGC_RADIOBUTTON) {
            if (pDX->m_bSaveAndValidate) {
                // The test for -1 makes the first checked button win if several are checked.
                if (::SendMessageW(hWndCtrl, BM_GETCHECK, 0, 0) != BST_UNCHECKED && value == -1)
                    value = iButton;
            } else {
                ::SendMessageW(hWndCtrl, BM_SETCHECK, iButton == value ? BST_CHECKED : BST_UNCHECKED, 0);
            }
            iButton++;
        }
        hWndCtrl = ::GetWindow(hWndCtrl, GW_HWNDNEXT);
    } while (hWndCtrl != nullptr && !(::GetWindowLongPtrW(hWndCtrl, GWL_STYLE) & WS_GROUP));
}

// CB_ERR is -1, so "no selection" needs no case of its own when saving, and loading -1 clears the
// selection.
void AFXAPI DDX_CBIndex(CDataExchange* pDX, int nIDC, int& index)
{
    ExchangeByMessages(pDX, nIDC, index, CB_GETCURSEL, CB_SETCURSEL);
}

void AFXAPI DDX_LBIndex(CDataExchange* pDX, int nIDC, int& index)
{
    ExchangeByMessages(pDX, nIDC, index, LB_GETCURSEL, LB_SETCURSEL);
}

void AFXAPI DDX_CBString(CDataExchange* pDX, int nIDC, CString& value)
{
    HWND hWndCtrl = pDX->PrepareCtrl(nIDC);
    // The three combo box styles are values of the two lowest style bits, not separate flags: a
    // drop list has both set, so testing a single bit would also match another style.
    const bool bDropList = (::GetWindowLongPtrW(hWndCtrl, GWL_STYLE) & 0x3) == CBS_DROPDOWNLIST;
    if (pDX->m_bSaveAndValidate) {
        if (!bDropList) {
            value = WindowText(hWndCtrl);
            return;
        }
        // Emptied up front, so each early return below leaves an empty string for "nothing
        // selected".
        value.Empty();
        LRESULT nIndex = ::SendMessageW(hWndCtrl, CB_GETCURSEL, 0, 0);
        if (nIndex == CB_ERR)
            return;
        int nLen = static_cast<int>(::SendMessageW(hWndCtrl, CB_GETLBTEXTLEN, nIndex, 0));
        if (nLen == CB_ERR)
            return;
        nLen = static_cast<int>(::SendMessageW(hWndCtrl, CB_GETLBTEXT, nIndex,
                                               reinterpret_cast<LPARAM>(value.GetBuffer(nLen))));
        // The failure code -1 must not reach ReleaseBuffer as a length, so it becomes an empty
        // string.
        value.ReleaseBuffer(nLen == CB_ERR ? 0 : nLen);
    } else if (::SendMessageW(hWndCtrl, CB_SELECTSTRING, static_cast<WPARAM>(-1),
                              reinterpret_cast<LPARAM>(value.GetString())) == CB_ERR) {
        // No item starts so: the edit field shows the text (a drop list keeps its selection).
        SetWindowTextIfChanged(hWndCtrl, value);
    }
}

// A list box has no edit field to fall back on, so when loading finds no match the selection is
// cleared.
void AFXAPI DDX_LBString(CDataExchange* pDX, int nIDC, CString& value)
{
    HWND hWndCtrl = pDX->PrepareCtrl(nIDC);
    if (pDX->m_bSaveAndValidate) {
        value.Empty();
        LRESULT nIndex = ::SendMessageW(hWndCtrl, LB_GETCURSEL, 0, 0);
        if (nIndex == LB_ERR)
            return;
        int nLen = static_cast<int>(::SendMessageW(hWndCtrl, LB_GETTEXTLEN, nIndex, 0));
        if (nLen == LB_ERR)
            return;
        nLen = static_cast<int>(::SendMessageW(hWndCtrl, LB_GETTEXT, nIndex,
                                               reinterpret_cast<LPARAM>(value.GetBuffer(nLen))));
        value.ReleaseBuffer(nLen == LB_ERR ? 0 : nLen);
    } else if (::SendMessageW(hWndCtrl, LB_SELECTSTRING, static_cast<WPARAM>(-1),
                              reinterpret_cast<LPARAM>(value.GetString())) == LB_ERR) {
        ::SendMessageW(hWndCtrl, LB_SETCURSEL, static_cast<WPARAM>(-1), 0); // nothing matches: nothing selected
    }
}

// Not done through ExchangeByMessages because TBM_SETPOS takes the position in lParam; its wParam
// asks for a redraw.
void AFXAPI DDX_Slider(CDataExchange* pDX, int nIDC, int& value)
{
    HWND hWndCtrl = pDX->PrepareCtrl(nIDC);
    if (pDX->m_bSaveAndValidate)
        value = static_cast<int>(::SendMessageW(hWndCtrl, TBM_GETPOS, 0, 0));
    else
        ::SendMessageW(hWndCtrl, TBM_SETPOS, TRUE, value);
}

void AFXAPI DDX_Control(CDataExchange* pDX, int nIDC, CWnd& rControl)
{
    // DoDataExchange runs again with each UpdateData, and subclassing twice must not happen. This
    // return comes before PrepareCtrl, so the last control stays what it was.
    if (rControl.m_hWnd != nullptr)
        return; // subclassed by an earlier exchange
    HWND hWndCtrl = pDX->PrepareCtrl(nIDC);
    if (!rControl.SubclassWindow(hWndCtrl))
        AfxThrowNotSupportedException();
}

// --- DDV ---

void AFXAPI DDV_MinMaxInt(CDataExchange* pDX, int value, int minVal, int maxVal)
{
    CheckIntRange(pDX, value, minVal, maxVal);
}

void AFXAPI DDV_MinMaxLong(CDataExchange* pDX, long value, long minVal, long maxVal)
{
    CheckIntRange(pDX, value, minVal, maxVal);
}

// A BYTE fits into the signed type without loss, so it can share CheckIntRange.
void AFXAPI DDV_MinMaxByte(CDataExchange* pDX, BYTE value, BYTE minVal, BYTE maxVal)
{
    CheckIntRange(pDX, value, minVal, maxVal);
}

void AFXAPI DDV_MinMaxUInt(CDataExchange* pDX, UINT value, UINT minVal, UINT maxVal)
{
    CheckUIntRange(pDX, value, minVal, maxVal);
}

void AFXAPI DDV_MinMaxDWord(CDataExchange* pDX, DWORD value, DWORD minVal, DWORD maxVal)
{
    CheckUIntRange(pDX, value, minVal, maxVal);
}

// The limits are shown with 6 significant digits, the same precision DDX_Text uses to show a
// float.
void AFXAPI DDV_MinMaxFloat(CDataExchange* pDX, float const& value, float minVal, float maxVal)
{
    CheckRealRange(pDX, value, minVal, maxVal, FLT_DIG);
}

void AFXAPI DDV_MinMaxDouble(CDataExchange* pDX, double const& value, double minVal, double maxVal)
{
    CheckRealRange(pDX, value, minVal, maxVal, DBL_DIG);
}

// Saving refuses text longer than nChars; exactly nChars passes. Loading only limits what the user
// can type, and text put there by the program may be longer, so the check on saving is still
// needed.
void AFXAPI DDV_MaxChars(CDataExchange* pDX, CString const& value, int nChars)
{
    if (pDX->m_bSaveAndValidate) {
        if (value.GetLength() > nChars) {
            CString prompt;
            prompt.Format(kMaxChars, nChars);
            FailWith(pDX, prompt);
        }
    } else if (pDX->m_idLastControl != 0 && pDX->m_bEditLastControl) {
        HWND hWndLast = ::GetDlgItem(pDX->m_pDlgWnd->GetSafeHwnd(), static_cast<int>(pDX->m_idLastControl));
        ::SendMessageW(hWndLast, EM_LIMITTEXT, static_cast<WPARAM>(nChars), 0);
    }
}
