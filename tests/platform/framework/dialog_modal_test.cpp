// Modal dialogs from the .rc templates: data exchange both ways, validation
// that keeps the dialog open with the range message, cancel, keyboard.
#include "WindowTestSupport.h"
#include "windows_test_resource.h"

#include "framework/DataExchange.h"
#include "framework/Dialog.h"
#include "framework/MessageBox.h"
#include "framework/StdControls.h"

#include <gtest/gtest.h>

#include <commctrl.h>
#include <string>
#include <vector>

namespace {

// In the WM_APP range, which is free for an application's own messages.
const UINT WM_TEST_STEP = WM_APP + 20;

// The starting values lie within the limits that DoDataExchange checks, so a test that changes one
// control can still close the dialog with OK.
class CValuesDlg : public CDialog
{
public:
    explicit CValuesDlg(CWnd* pParent = nullptr) : CDialog(IDD_VALUES, pParent) {}

    int m_count = 5;
    CString m_name = L"pen";
    double m_scale = 1.5;
    int m_enabled = 1;
    // Position in the radio group that starts at IDC_RED: 0 is red, 1 green, 2 blue.
    int m_colour = 1;
    CString m_shape = L"square";
    CString m_tool = L"marker";
    int m_level = 30;
    // Run on the dialog's thread when WM_TEST_STEP arrives.
    std::function<void(CValuesDlg&)> step;

protected:
    BOOL OnInitDialog() override
    {
        // The lists are filled before the base class runs, because CDialog::OnInitDialog loads the
        // members into the controls, and "square" and "marker" can be selected only once they are
        // there. The tests pick by position: circle is 0 and eraser is 2.
        SendDlgItemMessage(IDC_SHAPE, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(L"circle"));
        SendDlgItemMessage(IDC_SHAPE, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(L"square"));
        for (LPCWSTR tool : {L"pen", L"marker", L"eraser"})
            SendDlgItemMessage(IDC_TOOLS, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(tool));
        return CDialog::OnInitDialog();
    }
    void DoDataExchange(CDataExchange* pDX) override
    {
        // The same code serves loading and saving; pDX carries the direction. Each DDV call stands
        // right after the DDX call of its control, so a refused value is tied to the control that
        // gets the focus.
        DDX_Text(pDX, IDC_COUNT, m_count);
        DDV_MinMaxInt(pDX, m_count, 1, 10);
        DDX_Text(pDX, IDC_NAME, m_name);
        DDV_MaxChars(pDX, m_name, 5);
        DDX_Text(pDX, IDC_SCALE, m_scale);
        DDV_MinMaxDouble(pDX, m_scale, 0.5, 2.5);
        DDX_Check(pDX, IDC_ENABLED, m_enabled);
        DDX_Radio(pDX, IDC_RED, m_colour);
        DDX_CBString(pDX, IDC_SHAPE, m_shape);
        DDX_LBString(pDX, IDC_TOOLS, m_tool);
        DDX_Slider(pDX, IDC_LEVEL, m_level);
    }
    afx_msg LRESULT OnStep(WPARAM, LPARAM)
    {
        // May be empty, in which case the message does nothing.
        if (step)
            step(*this);
        return 0;
    }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CValuesDlg, CDialog)
    ON_MESSAGE(WM_TEST_STEP, &CValuesDlg::OnStep)
END_MESSAGE_MAP()

CString ItemText(CWnd* pDlg, int nID)
{
    CString text;
    pDlg->GetDlgItemText(nID, text);
    return text;
}

// Holds copies of the strings, so an entry stays valid after the message box call that passed the
// pointers has returned.
struct BoxCall
{
    std::wstring text;
    std::wstring caption;
    UINT type;
};

// Sets the test seams for one test and removes them afterwards.
class DialogTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(owner.CreateEx(0, nullptr, L"owner", WS_OVERLAPPEDWINDOW, 100, 100, 500, 400, nullptr,
                                   nullptr));
        AfxSetMessageBoxHook([this](LPCTSTR text, LPCTSTR caption, UINT type) {
            // Recorded before onBox runs, so onBox can already see the entry. Both run inside the
            // message box call, before the dialog carries on.
            boxes.push_back({text, caption, type});
            if (onBox)
                onBox();
            return IDOK;
        });
    }
    void TearDown() override
    {
        // The hook is shared by all dialogs, not tied to one object, and the tests' lambdas refer
        // to their local variables. Left installed, it would run in the next test's dialog with
        // dead references.
        CDialog::SetModalTestHook(nullptr);
        AfxSetMessageBoxHook(nullptr);
    }
    CWnd owner;
    std::vector<BoxCall> boxes;
    std::function<void()> onBox;
};

} // namespace

TEST_F(DialogTest, ModalDialogExchangesDataBothWays)
{
    CValuesDlg dlg(&owner);
    bool ownerDisabled = false;
    std::vector<CString> loaded;
    int loadedCheck = -1;
    int loadedRadio = -1;
    LRESULT loadedLevel = -1;
    // Plays the user's part: DoModal does not return until the dialog closes, so the hook runs
    // from within it, reads what was loaded and then fills in new values.
    CDialog::SetModalTestHook([&](CDialog* pDlg) {
        EXPECT_EQ(pDlg, &dlg);
        EXPECT_TRUE(pDlg->IsWindowVisible());
        ownerDisabled = !owner.IsWindowEnabled();
        for (int id : {IDC_COUNT, IDC_NAME, IDC_SCALE, IDC_SHAPE})
            loaded.push_back(ItemText(pDlg, id));
        loadedCheck = static_cast<int>(pDlg->IsDlgButtonChecked(IDC_ENABLED));
        loadedRadio = pDlg->IsDlgButtonChecked(IDC_GREEN) ? 1 : 0;
        loadedLevel = pDlg->SendDlgItemMessage(IDC_LEVEL, TBM_GETPOS);

        // The spaces around the number are skipped when the value is parsed.
        pDlg->SetDlgItemText(IDC_COUNT, L" 7 ");
        pDlg->SetDlgItemText(IDC_NAME, L"ink");
        pDlg->SetDlgItemText(IDC_SCALE, L"2.25");
        pDlg->CheckDlgButton(IDC_ENABLED, BST_UNCHECKED);
        pDlg->CheckRadioButton(IDC_RED, IDC_BLUE, IDC_BLUE);
        pDlg->SendDlgItemMessage(IDC_SHAPE, CB_SETCURSEL, 0);
        pDlg->SendDlgItemMessage(IDC_TOOLS, LB_SETCURSEL, 2);
        pDlg->SendDlgItemMessage(IDC_LEVEL, TBM_SETPOS, TRUE, 60);
        // Posted rather than sent, so the hook returns first and OK is then handled by the
        // dialog's own message loop.
        pDlg->PostMessage(WM_COMMAND, IDOK);
    });

    EXPECT_EQ(dlg.DoModal(), IDOK);

    EXPECT_TRUE(ownerDisabled);
    EXPECT_TRUE(owner.IsWindowEnabled()) << "enabled again afterwards";
    EXPECT_EQ(dlg.m_hWnd, nullptr);
    EXPECT_EQ(loaded, (std::vector<CString>{L"5", L"pen", L"1.5", L"square"}));
    EXPECT_EQ(loadedCheck, 1);
    EXPECT_EQ(loadedRadio, 1);
    EXPECT_EQ(loadedLevel, 30);
    EXPECT_EQ(dlg.m_count, 7);
    EXPECT_EQ(dlg.m_name, L"ink");
    EXPECT_DOUBLE_EQ(dlg.m_scale, 2.25);
    EXPECT_EQ(dlg.m_enabled, 0);
    // Blue is the third button of the group, hence 2.
    EXPECT_EQ(dlg.m_colour, 2);
    EXPECT_EQ(dlg.m_shape, L"circle");
    EXPECT_EQ(dlg.m_tool, L"eraser");
    EXPECT_EQ(dlg.m_level, 60);
    EXPECT_TRUE(boxes.empty());
}

TEST_F(DialogTest, BadValueKeepsTheDialogOpenWithTheMessage)
{
    struct Case
    {
        int id;
        LPCWSTR bad;
        LPCWSTR good;
        LPCWSTR message;
    };
    // Several good values sit exactly on a limit: 1 and 10 for the count, 2.5 for the scale, and
    // "chalk" with its 5 characters. They show that the limits themselves are accepted.
    const Case cases[] = {
        {IDC_COUNT, L"42", L"10", L"Please enter an integer between 1 and 10."},
        {IDC_COUNT, L"0", L"1", L"Please enter an integer between 1 and 10."},
        {IDC_COUNT, L"abc", L"3", L"Please enter an integer."},
        {IDC_COUNT, L"4x", L"4", L"Please enter an integer."},
        {IDC_COUNT, L"99999999999", L"9", L"Please enter an integer."}, // would not fit
        {IDC_SCALE, L"3", L"2.5", L"Please enter a number between 0.5 and 2.5."},
        {IDC_SCALE, L"one", L"1", L"Please enter a number."},
        {IDC_NAME, L"marker", L"chalk", L"Enter no more than 5 characters."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.id << " " << CStringA(c.bad).GetString());
        // The vector belongs to the fixture, so without this the entries of earlier cases would
        // add up.
        boxes.clear();
        CValuesDlg dlg(&owner);
        int focusAfterFail = 0;
        bool visibleAfterFail = false;
        // Each case presses OK twice. The first OK meets the bad value and brings up the message
        // box; onBox then posts WM_TEST_STEP, and step notes the focus, enters the good value and
        // posts the second OK, which closes the dialog.
        CDialog::SetModalTestHook([&](CDialog* pDlg) {
            pDlg->SetDlgItemText(c.id, c.bad);
            pDlg->PostMessage(WM_COMMAND, IDOK);
        });
        // The message box comes first, then the dialog puts the focus on the
        // control; look at the dialog once that is done, then fix the value.
        dlg.step = [&](CValuesDlg& d) {
            focusAfterFail = ::GetDlgCtrlID(::GetFocus());
            visibleAfterFail = d.IsWindowVisible() != FALSE;
            d.SetDlgItemText(c.id, c.good);
            d.PostMessage(WM_COMMAND, IDOK);
        };
        onBox = [&] { dlg.PostMessage(WM_TEST_STEP); };

        EXPECT_EQ(dlg.DoModal(), IDOK);

        // Exactly one box, so the good value raised none. An ASSERT, because boxes[0] is read
        // next.
        ASSERT_EQ(boxes.size(), 1u);
        EXPECT_EQ(boxes[0].text, c.message);
        EXPECT_EQ(boxes[0].caption, L"QvFrameworkTests");
        EXPECT_EQ(boxes[0].type & MB_ICONMASK, static_cast<UINT>(MB_ICONEXCLAMATION));
        EXPECT_TRUE(visibleAfterFail);
        EXPECT_EQ(focusAfterFail, c.id) << "the offending control has the focus";
        // The lambda refers to this pass's dlg, which is destroyed at the closing brace.
        onBox = nullptr;
    }
}

TEST_F(DialogTest, CancelLeavesTheMembersAlone)
{
    CValuesDlg dlg(&owner);
    CDialog::SetModalTestHook([](CDialog* pDlg) {
        // A value that OK would accept, so it is the cancel that keeps m_count at 5.
        pDlg->SetDlgItemText(IDC_COUNT, L"9");
        pDlg->PostMessage(WM_COMMAND, IDCANCEL);
    });
    EXPECT_EQ(dlg.DoModal(), IDCANCEL);
    EXPECT_EQ(dlg.m_count, 5);
    EXPECT_TRUE(owner.IsWindowEnabled());
}

TEST_F(DialogTest, EscapeKeyCancelsThroughTheDialogManager)
{
    CValuesDlg dlg(&owner);
    CDialog::SetModalTestHook([](CDialog* pDlg) {
        // The key is posted to the edit control, not to the dialog. Turning it into a cancel is up
        // to the dialog handling in the message loop, which a sent message would bypass. The next
        // test does the same with Enter.
        HWND hEdit = ::GetDlgItem(pDlg->m_hWnd, IDC_NAME);
        ::SetFocus(hEdit);
        ::PostMessageW(hEdit, WM_KEYDOWN, VK_ESCAPE, 1);
    });
    EXPECT_EQ(dlg.DoModal(), IDCANCEL);
}

TEST_F(DialogTest, EnterKeyPressesTheDefaultButton)
{
    CValuesDlg dlg(&owner);
    CDialog::SetModalTestHook([](CDialog* pDlg) {
        HWND hEdit = ::GetDlgItem(pDlg->m_hWnd, IDC_COUNT);
        ::SetFocus(hEdit);
        ::SetWindowTextW(hEdit, L"8");
        ::PostMessageW(hEdit, WM_KEYDOWN, VK_RETURN, 1);
    });
    EXPECT_EQ(dlg.DoModal(), IDOK);
    // The new count shows that Enter went through the full OK path, saving included, and did not
    // merely close the dialog.
    EXPECT_EQ(dlg.m_count, 8);
}

TEST_F(DialogTest, TemplateByNameAndMissingTemplate)
{
    int hookCalls = 0;
    CDialog::SetModalTestHook([&](CDialog* pDlg) {
        ++hookCalls;
        pDlg->PostMessage(WM_COMMAND, IDOK);
    });
    CDialog named(L"NAMED_DIALOG", &owner);
    EXPECT_EQ(named.DoModal(), IDOK);
    EXPECT_EQ(hookCalls, 1);

    CDialog missing(4711, &owner);
    // No template has this number, so no window is created: the result is -1, the hook is not
    // called again, and the owner must not be left disabled.
    EXPECT_EQ(missing.DoModal(), -1);
    EXPECT_EQ(hookCalls, 1);
    EXPECT_TRUE(owner.IsWindowEnabled());
}

TEST_F(DialogTest, SameObjectRunsTwice)
{
    CValuesDlg dlg(&owner);
    int runs = 0;
    CDialog::SetModalTestHook([&](CDialog* pDlg) {
        ++runs;
        pDlg->SetDlgItemText(IDC_COUNT, runs == 1 ? L"2" : L"3");
        pDlg->PostMessage(WM_COMMAND, IDOK);
    });
    EXPECT_EQ(dlg.DoModal(), IDOK);
    EXPECT_EQ(dlg.m_count, 2);
    // The second run starts from the 2 saved by the first and needs the object to have let go of
    // its old window.
    EXPECT_EQ(dlg.DoModal(), IDOK);
    EXPECT_EQ(dlg.m_count, 3);
}

namespace {

// An edit control of the template, taken over by DDX_Control.
class CCountingEdit : public CEdit
{
public:
    int chars = 0;

protected:
    afx_msg void OnChar(UINT nChar, UINT nRepCnt, UINT nFlags)
    {
        ++chars;
        // Passing the character on is what puts it into the control; without this call the count
        // would rise but m_text would stay empty.
        CEdit::OnChar(nChar, nRepCnt, nFlags);
    }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CCountingEdit, CEdit)
    ON_WM_CHAR()
END_MESSAGE_MAP()

class CControlDlg : public CDialog
{
public:
    CControlDlg(CWnd* pParent) : CDialog(L"NAMED_DIALOG", pParent) {}
    CCountingEdit m_note;
    CString m_text;
    int initLimit = 0;

protected:
    void DoDataExchange(CDataExchange* pDX) override
    {
        // The first exchange attaches m_note to the edit control that the template created.
        // DDV_MaxChars then has a live control to limit to 12 characters.
        DDX_Control(pDX, IDC_NOTE, m_note);
        DDX_Text(pDX, IDC_NOTE, m_text);
        DDV_MaxChars(pDX, m_text, 12);
    }
    BOOL OnInitDialog() override
    {
        // The base class goes first here, unlike in CValuesDlg: it runs the exchange, and before
        // that m_note has no window to ask for its limit.
        CDialog::OnInitDialog();
        initLimit = static_cast<int>(m_note.GetLimitText());
        return TRUE;
    }
};

} // namespace

TEST_F(DialogTest, DataExchangeSubclassesControls)
{
    CControlDlg dlg(&owner);
    CDialog::SetModalTestHook([&](CDialog* pDlg) {
        // Finding m_note under the control's handle shows that the control's messages are routed
        // to this object.
        EXPECT_EQ(CWnd::FromHandlePermanent(::GetDlgItem(pDlg->m_hWnd, IDC_NOTE)), &dlg.m_note);
        // Each WM_CHAR passes through OnChar, so "hi" counts 2 and also ends up as the text saved
        // by OK.
        for (wchar_t ch : std::wstring(L"hi"))
            dlg.m_note.SendMessage(WM_CHAR, ch, 1);
        pDlg->PostMessage(WM_COMMAND, IDOK);
    });
    EXPECT_EQ(dlg.DoModal(), IDOK);
    EXPECT_EQ(dlg.m_note.chars, 2);
    EXPECT_EQ(dlg.m_text, L"hi");
    EXPECT_EQ(dlg.initLimit, 12) << "DDV_MaxChars limits the edit control";
    EXPECT_EQ(dlg.m_note.m_hWnd, nullptr) << "let go with the dialog";
}
