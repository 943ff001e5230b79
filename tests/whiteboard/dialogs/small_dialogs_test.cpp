// The page-size, tip and About dialogs, run modally from their templates and
// driven by clicks on their buttons and the title bar's close command.
#include "DialogTestSupport.h"

#include "whiteboard/app/AboutSkelvin.h"
#include "whiteboard/app/CoreVantor.h"
#include "whiteboard/app/DlgResizeCanvas.h"
#include "whiteboard/app/DlgTips.h"
#include "whiteboard/app/SkelvinOption.h"
#include "whiteboard/res/SmallDialogsRes.h"

#include <commctrl.h>

namespace {

// The click is posted, so it waits in the thread's queue until messages are next pumped. A modal
// hook or message-box answer can therefore call this and return before the button's command runs;
// a sent click would run the command inside the caller. Several posted clicks are handled in the
// order they were posted.
void Click(CWnd* pDlg, int id)
{
    ::PostMessageW(::GetDlgItem(pDlg->m_hWnd, id), BM_CLICK, 0, 0);
}

// The tip of a whole-window tool of the dialog's tool-tip window (the
// owned pop-up of that class); empty when there is none.
CString ToolTipOf(CWnd* pDlg, int id)
{
    // A lambda with captures can't serve as the enumeration callback, so the owner to look for and
    // the window found travel through its LPARAM in this struct. tip stays null when nothing
    // matches.
    struct Search
    {
        HWND owner;
        HWND tip;
    } search = {pDlg->m_hWnd, nullptr};
    ::EnumThreadWindows(::GetCurrentThreadId(), [](HWND hWnd, LPARAM lParam) -> BOOL {
        Search* s = reinterpret_cast<Search*>(lParam);
        wchar_t name[64] = {};
        ::GetClassNameW(hWnd, name, 64);
        // Both conditions are needed: other dialogs' tool tips share the class, and the dialog may
        // own windows of other classes. The comparison ignores case, as window class names do.
        // Returning FALSE ends the enumeration at the first match.
        if (::GetWindow(hWnd, GW_OWNER) == s->owner && lstrcmpiW(name, TOOLTIPS_CLASSW) == 0) {
            s->tip = hWnd;
            return FALSE;
        }
        return TRUE;
    }, reinterpret_cast<LPARAM>(&search));
    if (search.tip == nullptr)
        return CString();
    wchar_t text[256] = {};
    TOOLINFOW ti = {};
    // This size leaves out the structure's last, reserved member, which the older common controls
    // don't accept.
    ti.cbSize = TTTOOLINFOW_V2_SIZE;
    ti.hwnd = pDlg->m_hWnd;
    // With this flag uId holds the control's window handle, not a number, so the lookup below
    // passes GetDlgItem's result. Tools are matched by hwnd and uId together.
    ti.uFlags = TTF_IDISHWND;
    ti.uId = reinterpret_cast<UINT_PTR>(::GetDlgItem(pDlg->m_hWnd, id));
    ti.lpszText = text;
    ::SendMessageW(search.tip, TTM_GETTEXTW, 256, reinterpret_cast<LPARAM>(&ti));
    return text;
}

} // namespace

// Each case runs a new dialog modally: the hook notes what it shows, types the case's texts and
// presses OK. The table takes both limits, 100 and 9999, in each field, the values just outside
// them, 99 and 10000, and then an empty and a non-numeric width.
TEST_F(DialogTest, ResizeCanvasAcceptsOnlyHundredToNineThousandNineHundredNinetyNine)
{
    struct Case
    {
        LPCWSTR width;
        LPCWSTR height;
        bool accepted;
    };
    const Case cases[] = {
        {L"100", L"9999", true}, {L"9999", L"100", true}, {L"1024", L"768", true},
        {L"99", L"600", false},  {L"10000", L"600", false}, {L"800", L"99", false},
        {L"800", L"10000", false}, {L"", L"600", false},   {L"wide", L"600", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << CStringA(c.width).GetString() << " x " << CStringA(c.height).GetString());
        // The fixture's list lasts for the whole test, so without this the single message expected
        // below would be counted together with those of earlier cases.
        boxes.clear();
        CDlgResizeCanvas dlg(&owner);
        dlg.m_nWidth = 800;
        dlg.m_nHeight = 600;
        CString shownWidth, shownHeight, caption;
        // Set anew for each case, because the lambda refers to this pass's dialog texts and case.
        // It must be in place before DoModal, which returns only once the dialog has ended.
        CDialog::SetModalTestHook([&](CDialog* pDlg) {
            shownWidth = ItemText(pDlg, IDC_CANVAS_WIDTH);
            shownHeight = ItemText(pDlg, IDC_CANVAS_HEIGHT);
            pDlg->GetWindowText(caption);
            pDlg->SetDlgItemText(IDC_CANVAS_WIDTH, c.width);
            pDlg->SetDlgItemText(IDC_CANVAS_HEIGHT, c.height);
            Click(pDlg, IDOK);
        });
        // A refused value keeps the dialog open behind the range message;
        // the presenter then cancels.
        bool openAfterBox = false;
        // Runs inside the message box hook, before the box's OK answer is returned. The posted
        // cancel is thus handled only after the dialog has finished refusing the value. Accepted
        // cases show no box and never get here.
        onBox = [&] {
            openAfterBox = dlg.m_hWnd && dlg.IsWindowVisible();
            Click(&dlg, IDCANCEL);
        };

        const INT_PTR result = dlg.DoModal();

        EXPECT_EQ(shownWidth, L"800");
        EXPECT_EQ(shownHeight, L"600");
        EXPECT_EQ(caption, L"Resize Canvas");
        if (c.accepted) {
            EXPECT_EQ(result, IDOK);
            EXPECT_TRUE(boxes.empty());
            EXPECT_EQ(dlg.m_nWidth, _wtoi(c.width));
            EXPECT_EQ(dlg.m_nHeight, _wtoi(c.height));
        } else {
            EXPECT_EQ(result, IDCANCEL);
            ASSERT_EQ(boxes.size(), 1u);
            // Only the width's first character is looked at, which suffices because the cases with
            // a bad height all have the width 800. "10000" starts with a digit and expects the
            // range message; "wide" and the empty text, whose first character is the terminator,
            // expect the other.
            const bool numeric = c.width[0] >= L'0' && c.width[0] <= L'9';
            EXPECT_EQ(boxes[0], numeric ? L"Please enter an integer between 100 and 9999." : L"Please enter an integer.");
            EXPECT_TRUE(openAfterBox);
        }
    }
}

// m_nDontPrompt must be set only when the box is ticked and the dialog is left by its button. The
// flag is then applied to a fresh options object, to check that it decides whether the tip may
// show again.
TEST_F(DialogTest, TipsReadsTheBoxOnlyThroughItsCloseButton)
{
    struct Case
    {
        bool tick;
        bool byTitleBar;
        int flag;
    };
    const Case cases[] = {
        {true, false, 1},  // ticked and closed: tip 5 goes off
        {true, true, 0},   // ticked but closed by the title bar: tip 5 stays
        {false, false, 0}, // closed without ticking
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "tick " << c.tick << " title bar " << c.byTitleBar);
        CSkelvinOption options;
        options.ResetShownTips();
        CDlgTips dlg(&owner);
        dlg.m_strTip = L"Press Escape, then click the right button.";
        dlg.m_strCaption = L"How to Exit Drawing Mode?";
        CString title, text;
        // 99 is no button state, so the unchecked test below also fails if the hook never ran.
        UINT checkedAtOpen = 99;
        CDialog::SetModalTestHook([&](CDialog* pDlg) {
            pDlg->GetWindowText(title);
            text = ItemText(pDlg, IDC_TIPS_TEXT);
            checkedAtOpen = pDlg->IsDlgButtonChecked(IDC_TIPS_DONT_PROMPT);
            // Posted ahead of the close request, so the box is already ticked when the dialog
            // ends.
            if (c.tick)
                Click(pDlg, IDC_TIPS_DONT_PROMPT);
            if (c.byTitleBar)
                pDlg->PostMessage(WM_SYSCOMMAND, SC_CLOSE, 0);
            else
                Click(pDlg, IDOK);
        });

        dlg.DoModal();
        // What the page view does with the answer.
        if (dlg.m_nDontPrompt)
            options.DisableTip(TipLeaveDrawing);

        EXPECT_EQ(title, L"How to Exit Drawing Mode?");
        EXPECT_EQ(text, L"Press Escape, then click the right button.");
        EXPECT_EQ(checkedAtOpen, (UINT)BST_UNCHECKED);
        EXPECT_EQ(dlg.m_nDontPrompt, c.flag);
        EXPECT_EQ(options.CanShowTip(TipLeaveDrawing) > 0, c.flag == 0);
    }
}

TEST_F(DialogTest, TipsPaintsItsPanelWhiteWithThePictureAtTheTop)
{
    CDlgTips dlg(&owner);
    dlg.m_strCaption = L"How to Exit Drawing Mode?";
    COLORREF pictureCorner = CLR_INVALID, panelBelow = CLR_INVALID, textBack = CLR_INVALID;
    // The pixels are read from the screen while the dialog is still up. If they never match, the
    // wait times out and OK is pressed all the same, so DoModal returns and the checks below
    // report the last colours read.
    CDialog::SetModalTestHook([&](CDialog* pDlg) {
        // Another program on the test display may cover the dialog for a
        // moment: raise and repaint it until the pixels are its own.
        auto read = [&] {
            pDlg->SetWindowPos(&CWnd::wndTopMost, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
            pDlg->RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW | RDW_ALLCHILDREN);
            PumpFor(100);
            CRect panel, textRect;
            ::GetWindowRect(::GetDlgItem(pDlg->m_hWnd, IDC_TIPS_HEADER), &panel);
            ::GetWindowRect(::GetDlgItem(pDlg->m_hWnd, IDC_TIPS_TEXT), &textRect);
            HDC screen = ::GetDC(nullptr);
            // The sample points keep off borders and text: 1 px inside the panel's corner, 3 px
            // above the text field, and 2 px inside that field's lower right corner.
            pictureCorner = ::GetPixel(screen, panel.left + 1, panel.top + 1);
            panelBelow = ::GetPixel(screen, panel.left + 3, textRect.top - 3);
            textBack = ::GetPixel(screen, textRect.right - 2, textRect.bottom - 2);
            ::ReleaseDC(nullptr, screen);
            return pictureCorner == RGB(150, 200, 255) && panelBelow == RGB(255, 255, 255)
                   && textBack == RGB(255, 255, 255);
        };
        PumpUntil(read);
        Click(pDlg, IDOK);
    });
    dlg.DoModal();
    // The header picture's first column is pure blue (255, 200, 150 as BGR).
    EXPECT_EQ(pictureCorner, RGB(150, 200, 255));
    EXPECT_EQ(panelBelow, RGB(255, 255, 255));
    EXPECT_EQ(textBack, RGB(255, 255, 255));
}

// A fourth number is dropped and missing ones count as 0: "2, 3, 1, 0" gives V2.3.1 and "4, 1"
// gives V4.1.0. No window is needed, so the fixture isn't used.
TEST(AboutVersionLine, JoinsTheFirstThreeNumbersOfTheProductVersion)
{
    const struct
    {
        LPCWSTR version;
        LPCWSTR line;
    } cases[] = {
        {L"2, 3, 1, 0", L"Quorvin Pro V2.3.1"},
        {L"10, 0, 12", L"Quorvin Pro V10.0.12"},
        {L"4, 1", L"Quorvin Pro V4.1.0"},
        {L"", L"Quorvin Pro V0.0.0"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(CAboutSkelvin::VersionLine(c.version), c.line) << CStringA(c.version).GetString();
}

TEST_F(DialogTest, AboutShowsTheProgramsVersionInBoldAndItsLinks)
{
    CString caption, version, mail, web, mailTip, webTip;
    LONG weight = 0;
    int mailWidth = 0, templateWidth = 0;
    // ShowAboutBox makes the dialog itself, so the hook is this test's only access to it.
    // Everything is copied into locals here, as the controls are gone once the call returns.
    CDialog::SetModalTestHook([&](CDialog* pDlg) {
        pDlg->GetWindowText(caption);
        version = ItemText(pDlg, IDC_ABOUT_VERSION);
        mail = ItemText(pDlg, IDC_ABOUT_MAIL);
        web = ItemText(pDlg, IDC_ABOUT_WEB);
        mailTip = ToolTipOf(pDlg, IDC_ABOUT_MAIL);
        webTip = ToolTipOf(pDlg, IDC_ABOUT_WEB);
        LOGFONT lf = {};
        ::GetObjectW((HFONT)pDlg->SendDlgItemMessage(IDC_ABOUT_VERSION, WM_GETFONT), sizeof lf, &lf);
        weight = lf.lfWeight;
        // These are dialog units, which MapDialogRect turns into pixels by the dialog's font; a
        // fixed pixel width would not hold for other fonts or display scales. The same rectangle
        // is then reused for the link's real size.
        CRect rect(0, 0, 225, 13);
        ::MapDialogRect(pDlg->m_hWnd, &rect);
        templateWidth = rect.Width();
        ::GetWindowRect(::GetDlgItem(pDlg->m_hWnd, IDC_ABOUT_MAIL), &rect);
        mailWidth = rect.Width();
        Click(pDlg, IDOK);
    });

    CCoreVantor::GetInstance().ShowAboutBox();

    EXPECT_EQ(caption, L"About Quorvin");
    EXPECT_EQ(version, L"Quorvin Pro V2.3.1");
    EXPECT_EQ(weight, FW_BOLD);
    EXPECT_EQ(mail.Left(7), L"mailto:");
    EXPECT_EQ(web.Left(8), L"https://");
    // Each link's tool tip names its target.
    EXPECT_EQ(mailTip, mail);
    // ToolTipOf returns an empty text when it finds no tool-tip window, and the prefix checks
    // above rule out an empty link, so a missing tip fails here.
    EXPECT_EQ(webTip, web);
    // Guards the next check, which a width of 0 would also pass.
    EXPECT_GT(mailWidth, 0);
    EXPECT_LT(mailWidth, templateWidth) << "the link fits its text, not the template";
}
