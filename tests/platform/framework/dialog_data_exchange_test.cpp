// Data exchange per value type, on a plain window with real controls: what
// parses, what is refused and with which message, how values are shown.
#include "WindowTestSupport.h"

#include "framework/DataExchange.h"
#include "framework/Exceptions.h"
#include "framework/MessageBox.h"
#include "framework/StdControls.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

const int IDC_FIELD = 10;
const int IDC_LIST = 11;
const int IDC_RADIO1 = 12; // 12..14, one group
const int IDC_AFTER = 15;

// A window whose data exchange is whatever the test says.
class CFormWnd : public CWnd
{
public:
    // Must be set before UpdateData is called, which ends up in DoDataExchange: calling an empty
    // std::function throws.
    std::function<void(CDataExchange*)> exchange;
    // Counts the EN_CHANGE notifications that reach the parent of the field.
    int changes = 0;

protected:
    void DoDataExchange(CDataExchange* pDX) override { exchange(pDX); }
    afx_msg void OnFieldChange() { ++changes; }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CFormWnd, CWnd)
    ON_EN_CHANGE(IDC_FIELD, &CFormWnd::OnFieldChange)
END_MESSAGE_MAP()

class DataExchangeTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(form.CreateEx(0, nullptr, nullptr, WS_POPUP, 0, 0, 300, 200, nullptr, nullptr));
        ASSERT_TRUE(field.Create(WS_VISIBLE | WS_BORDER | ES_AUTOHSCROLL, CRect(0, 0, 200, 20), &form, IDC_FIELD));
        // Stands in for the real message box, which would wait for a user. It records the text and
        // answers OK.
        AfxSetMessageBoxHook([this](LPCTSTR text, LPCTSTR, UINT) {
            messages.push_back(text);
            return IDOK;
        });
    }
    // The hook holds a pointer to this fixture object, which is destroyed after the test, so it
    // must not stay installed.
    void TearDown() override { AfxSetMessageBoxHook(nullptr); }

    // Puts text in the field and saves it through exchange; the message
    // shown, or "" when the value was taken.
    std::wstring Save(LPCWSTR text, std::function<void(CDataExchange*)> exchange)
    {
        // Messages from an earlier call in the same test would otherwise count as a refusal of
        // this value.
        messages.clear();
        field.SetWindowText(text);
        // The form keeps the callable after Save returns, and the tests' lambdas refer to their
        // local variables. Set a new one before calling UpdateData again once those variables are
        // out of scope.
        form.exchange = std::move(exchange);
        BOOL ok = form.UpdateData(TRUE);
        EXPECT_EQ(ok != FALSE, messages.empty()) << "FALSE exactly when the user was told";
        return messages.empty() ? std::wstring() : messages.back();
    }
    CString Load(std::function<void(CDataExchange*)> exchange)
    {
        form.exchange = std::move(exchange);
        // Loading goes from the variable to the control; the text is then read back from the
        // window itself, as a user would see it.
        EXPECT_TRUE(form.UpdateData(FALSE));
        CString text;
        field.GetWindowText(text);
        return text;
    }

    // Declared before field, so that the child control's object is destroyed before its parent's.
    CFormWnd form;
    CEdit field;
    std::vector<std::wstring> messages;
};

const std::wstring kInt = L"Please enter an integer.";
const std::wstring kUInt = L"Please enter a positive integer.";
const std::wstring kReal = L"Please enter a number.";

} // namespace

TEST_F(DataExchangeTest, IntegersParseWithinTheirType)
{
    // value is compared for accepted text; in rows with a message it is just a filler.
    struct Case
    {
        LPCWSTR text;
        std::wstring message;
        long long value;
    };
    // int
    for (const Case& c : {Case{L"42", L"", 42}, Case{L"  -7 ", L"", -7}, Case{L"+3", L"", 3},
                          Case{L"2147483647", L"", 2147483647}, Case{L"2147483648", kInt, 0}, Case{L"", kInt, 0},
                          Case{L"1.5", kInt, 0}, Case{L"12abc", kInt, 0}}) {
        // INT_MAX itself is taken, while one more gets the same message as text that is no number
        // at all. Trailing characters are refused too: 12abc does not become 12.
        int v = 0;
        EXPECT_EQ(Save(c.text, [&](CDataExchange* pDX) { DDX_Text(pDX, IDC_FIELD, v); }), c.message) << c.text;
        if (c.message.empty()) {
            EXPECT_EQ(v, c.value) << c.text;
        }
    }
    // short, long
    for (const Case& c : {Case{L"-32768", L"", -32768}, Case{L"32768", kInt, 0}}) {
        // The same parsing with narrower bounds: 32768 fits an int but is one too many for a
        // short.
        short v = 0;
        EXPECT_EQ(Save(c.text, [&](CDataExchange* pDX) { DDX_Text(pDX, IDC_FIELD, v); }), c.message) << c.text;
        if (c.message.empty()) {
            EXPECT_EQ(v, c.value);
        }
    }
    long lv = 0;
    EXPECT_EQ(Save(L"-2147483648", [&](CDataExchange* pDX) { DDX_Text(pDX, IDC_FIELD, lv); }), L"");
    // Written as a subtraction because 2147483648 does not fit a 32-bit long, so the minimum
    // cannot be written as one literal of that type.
    EXPECT_EQ(lv, -2147483647L - 1);
    // unsigned types refuse a sign rather than wrapping round
    for (const Case& c : {Case{L"4000000000", L"", 4000000000LL}, Case{L"-1", kUInt, 0}, Case{L"4294967296", kUInt, 0},
                          Case{L"-18446744073709551615", kUInt, 0}}) { // would wrap round to 1
        // UINT and DWORD are equally wide but distinct types, so each has its own DDX_Text
        // overload to check. 4294967296 is 2 to the power 32, one above the maximum. The long
        // negative number is -(2^64 - 1), which 64-bit unsigned arithmetic turns into 1, a value
        // that a later range check would let through.
        UINT v = 0;
        DWORD dw = 0;
        EXPECT_EQ(Save(c.text, [&](CDataExchange* pDX) { DDX_Text(pDX, IDC_FIELD, v); }), c.message) << c.text;
        EXPECT_EQ(Save(c.text, [&](CDataExchange* pDX) { DDX_Text(pDX, IDC_FIELD, dw); }), c.message) << c.text;
        if (c.message.empty()) {
            EXPECT_EQ(v, static_cast<UINT>(c.value));
            EXPECT_EQ(dw, static_cast<DWORD>(c.value));
        }
    }
    BYTE b = 0;
    EXPECT_EQ(Save(L"255", [&](CDataExchange* pDX) { DDX_Text(pDX, IDC_FIELD, b); }), L"");
    EXPECT_EQ(b, 255);
    // A byte out of bounds names its range, whereas the wider types above just ask for an integer.
    EXPECT_EQ(Save(L"256", [&](CDataExchange* pDX) { DDX_Text(pDX, IDC_FIELD, b); }),
              L"Please enter an integer between 0 and 255.");
}

TEST_F(DataExchangeTest, RealNumbers)
{
    double d = 0;
    EXPECT_EQ(Save(L" 2.5e1 ", [&](CDataExchange* pDX) { DDX_Text(pDX, IDC_FIELD, d); }), L"");
    EXPECT_DOUBLE_EQ(d, 25.0);
    // Larger than a double can hold, about 1.8e308, so it must not arrive as infinity.
    EXPECT_EQ(Save(L"1e999", [&](CDataExchange* pDX) { DDX_Text(pDX, IDC_FIELD, d); }), kReal);
    // The C library's number parsing accepts "nan", so well-formed input is not enough; the value
    // has to be a finite number.
    EXPECT_EQ(Save(L"nan", [&](CDataExchange* pDX) { DDX_Text(pDX, IDC_FIELD, d); }), kReal);
    // The decimal separator is the point; the text is refused rather than cut to 2.
    EXPECT_EQ(Save(L"2,5", [&](CDataExchange* pDX) { DDX_Text(pDX, IDC_FIELD, d); }), kReal);
    float f = 0;
    EXPECT_EQ(Save(L"1e39", [&](CDataExchange* pDX) { DDX_Text(pDX, IDC_FIELD, f); }), kReal) << "too big for a float";
    EXPECT_EQ(Save(L"0.25", [&](CDataExchange* pDX) { DDX_Text(pDX, IDC_FIELD, f); }), L"");
    EXPECT_FLOAT_EQ(f, 0.25f);
}

TEST_F(DataExchangeTest, ValuesAreShownReadably)
{
    int i = -3;
    // Above INT_MAX: shown through a signed type it would read -294967296.
    UINT u = 4000000000u;
    double d = 0.1;
    // The nearest float to 0.1 is about 0.100000001, so it must be shown with the precision of a
    // float, not of a double.
    float f = 0.1f;
    BYTE b = 200;
    CString s = L"text";
    EXPECT_EQ(Load([&](CDataExchange* pDX) { DDX_Text(pDX, IDC_FIELD, i); }), L"-3");
    EXPECT_EQ(Load([&](CDataExchange* pDX) { DDX_Text(pDX, IDC_FIELD, u); }), L"4000000000");
    EXPECT_EQ(Load([&](CDataExchange* pDX) { DDX_Text(pDX, IDC_FIELD, d); }), L"0.1");
    EXPECT_EQ(Load([&](CDataExchange* pDX) { DDX_Text(pDX, IDC_FIELD, f); }), L"0.1");
    EXPECT_EQ(Load([&](CDataExchange* pDX) { DDX_Text(pDX, IDC_FIELD, b); }), L"200");
    EXPECT_EQ(Load([&](CDataExchange* pDX) { DDX_Text(pDX, IDC_FIELD, s); }), L"text");
}

TEST_F(DataExchangeTest, RangeChecksName)
{
    struct Case
    {
        std::function<void(CDataExchange*)> exchange;
        std::wstring message;
    };
    // The lambdas in the table capture these by reference, so they are declared ahead of it and
    // live as long as it does.
    UINT u = 0;
    DWORD dw = 0;
    long l = 0;
    BYTE b = 0;
    float f = 0;
    double d = 0;
    // In every row DDX_Text comes first, because the DDV call checks the variable that DDX_Text
    // has just filled from the field.
    const Case cases[] = {
        {[&](CDataExchange* pDX) { DDX_Text(pDX, IDC_FIELD, u); DDV_MinMaxUInt(pDX, u, 10, 20); },
         L"Please enter an integer between 10 and 20."},
        {[&](CDataExchange* pDX) { DDX_Text(pDX, IDC_FIELD, dw); DDV_MinMaxDWord(pDX, dw, 0, 4); },
         L"Please enter an integer between 0 and 4."},
        {[&](CDataExchange* pDX) { DDX_Text(pDX, IDC_FIELD, l); DDV_MinMaxLong(pDX, l, -100, -50); },
         L"Please enter an integer between -100 and -50."},
        {[&](CDataExchange* pDX) { DDX_Text(pDX, IDC_FIELD, b); DDV_MinMaxByte(pDX, b, 1, 9); },
         L"Please enter an integer between 1 and 9."},
        {[&](CDataExchange* pDX) { DDX_Text(pDX, IDC_FIELD, f); DDV_MinMaxFloat(pDX, f, 0.5f, 1.25f); },
         L"Please enter a number between 0.5 and 1.25."},
        {[&](CDataExchange* pDX) { DDX_Text(pDX, IDC_FIELD, d); DDV_MinMaxDouble(pDX, d, -1.5, 12.25); },
         L"Please enter a number between -1.5 and 12.25."},
    };
    // 30 parses as each of the six types and lies outside all six ranges, so the message can come
    // from nothing but the range check.
    for (const Case& c : cases)
        EXPECT_EQ(Save(L"30", c.exchange), c.message);
    // Loading never complains: the program's own values are what they are.
    form.exchange = cases[0].exchange;
    // Outside 10 to 20, so a save of this value would be refused.
    u = 99;
    EXPECT_TRUE(form.UpdateData(FALSE));
}

TEST_F(DataExchangeTest, FillingTheControlsSendsNoNotifications)
{
    int v = 5;
    form.changes = 0;
    Load([&](CDataExchange* pDX) { DDX_Text(pDX, IDC_FIELD, v); });
    EXPECT_EQ(form.changes, 0) << "UpdateData holds the control notifications back";
    // The counterpart: the same kind of change made outside UpdateData does notify the parent, so
    // the zero above is not due to a missing handler.
    field.SetWindowText(L"6");
    EXPECT_EQ(form.changes, 1);
}

namespace {
// The reporter is a plain function pointer and cannot capture, so its count lives in a global that
// the test resets.
int g_reports = 0;
int CountReport(LPCTSTR, UINT)
{
    ++g_reports;
    return IDOK;
}
} // namespace

TEST_F(DataExchangeTest, MissingControlFailsTheExchange)
{
    // The code and the template disagree: reported as an error, not to the user as a bad value.
    g_reports = 0;
    // The previous reporter is put back below. The check in between is an EXPECT, which carries on
    // after a failure, so the restore is still reached.
    AFX_EXCEPTION_REPORTER old = AfxSetExceptionReporter(&CountReport);
    int v = 0;
    // No control on the form has the ID 999.
    form.exchange = [&](CDataExchange* pDX) { DDX_Text(pDX, 999, v); };
    EXPECT_FALSE(form.UpdateData(TRUE));
    AfxSetExceptionReporter(old);
    EXPECT_EQ(g_reports, 1);
    EXPECT_TRUE(messages.empty());
}

TEST_F(DataExchangeTest, ListsRadiosAndChecks)
{
    CListBox list;
    ASSERT_TRUE(list.Create(WS_VISIBLE | LBS_NOTIFY, CRect(0, 30, 100, 100), &form, IDC_LIST));
    for (LPCWSTR item : {L"alpha", L"beta", L"gamma"})
        list.AddString(item);
    // WS_GROUP on the first button opens the group, and the same style on `after` opens the next
    // one and so closes this one. DDX_Radio is given the first button and works with positions
    // from 0 to 2.
    CButton radios[3];
    for (int i = 0; i < 3; ++i)
        ASSERT_TRUE(radios[i].Create(L"r", WS_VISIBLE | BS_AUTORADIOBUTTON | (i == 0 ? WS_GROUP : 0),
                                     CRect(110, 30 + 20 * i, 150, 45 + 20 * i), &form, IDC_RADIO1 + i));
    CButton after;
    ASSERT_TRUE(after.Create(L"a", WS_VISIBLE | BS_AUTORADIOBUTTON | WS_GROUP, CRect(110, 100, 150, 115), &form, IDC_AFTER));

    CString name = L"gam";
    int radio = 2;
    form.exchange = [&](CDataExchange* pDX) {
        DDX_LBString(pDX, IDC_LIST, name);
        DDX_Radio(pDX, IDC_RADIO1, radio);
    };
    ASSERT_TRUE(form.UpdateData(FALSE));
    EXPECT_EQ(list.GetCurSel(), 2) << "the first item that starts so";
    EXPECT_EQ(radios[2].GetCheck(), BST_CHECKED);
    // A scan that ran past the end of the group would meet a second checked button here.
    after.SetCheck(BST_CHECKED); // another group
    ASSERT_TRUE(form.UpdateData(TRUE));
    // The variable held the prefix "gam"; saving stores the full text of the selected item.
    EXPECT_EQ(name, L"gamma");
    EXPECT_EQ(radio, 2);

    // Neither value matches anything, so loading must also clear the selection and the check mark
    // left by the first round.
    name = L"zeta";
    radio = -1;
    ASSERT_TRUE(form.UpdateData(FALSE));
    EXPECT_EQ(list.GetCurSel(), LB_ERR) << "nothing matches: nothing selected";
    ASSERT_TRUE(form.UpdateData(TRUE));
    EXPECT_EQ(name, L"");
    EXPECT_EQ(radio, -1);

    int index = 1;
    form.exchange = [&](CDataExchange* pDX) { DDX_LBIndex(pDX, IDC_LIST, index); };
    ASSERT_TRUE(form.UpdateData(FALSE));
    EXPECT_EQ(list.GetCurSel(), 1);
}

TEST_F(DataExchangeTest, CheckStateAndSelectedIndexGoBothWays)
{
    const int IDC_CHECK = 16;
    const int IDC_COMBO = 17;
    CButton check;
    // Three states, as a two-state box could not show the BST_INDETERMINATE used below.
    ASSERT_TRUE(check.Create(L"c", WS_VISIBLE | BS_AUTO3STATE, CRect(0, 30, 40, 45), &form, IDC_CHECK));
    CListBox list;
    ASSERT_TRUE(list.Create(WS_VISIBLE, CRect(50, 30, 100, 100), &form, IDC_LIST));
    CComboBox combo;
    ASSERT_TRUE(combo.Create(WS_VISIBLE | CBS_DROPDOWNLIST, CRect(110, 30, 200, 120), &form, IDC_COMBO));
    for (LPCWSTR item : {L"alpha", L"beta", L"gamma"})
    {
        list.AddString(item);
        combo.AddString(item);
    }
    const struct
    {
        const char* what;
        // The three DDX functions share this signature, so one loop can drive them all.
        void (*exchange)(CDataExchange*, int, int&);
        int nIDC;
        // Reads the control directly, so a load is checked without relying on the matching save.
        std::function<int()> shown;
        int value;
    } cases[] = {
        {"check", DDX_Check, IDC_CHECK, [&] { return check.GetCheck(); }, BST_INDETERMINATE},
        {"unchecked", DDX_Check, IDC_CHECK, [&] { return check.GetCheck(); }, BST_UNCHECKED},
        {"list index", DDX_LBIndex, IDC_LIST, [&] { return list.GetCurSel(); }, 2},
        {"no list index", DDX_LBIndex, IDC_LIST, [&] { return list.GetCurSel(); }, LB_ERR},
        {"combo index", DDX_CBIndex, IDC_COMBO, [&] { return combo.GetCurSel(); }, 1},
        {"no combo index", DDX_CBIndex, IDC_COMBO, [&] { return combo.GetCurSel(); }, CB_ERR},
    };
    for (const auto& c : cases)
    {
        int value = c.value;
        form.exchange = [&](CDataExchange* pDX) { c.exchange(pDX, c.nIDC, value); };
        ASSERT_TRUE(form.UpdateData(FALSE)) << c.what;
        EXPECT_EQ(c.value, c.shown()) << c.what;
        // Spoils the variable, so the last check can pass only if saving really wrote the
        // control's state back.
        value = 12345;
        ASSERT_TRUE(form.UpdateData(TRUE)) << c.what;
        EXPECT_EQ(c.value, value) << c.what;
    }
}
