// The engine's property dialogs run modally and driven by the messages a
// user's clicks and typing send: what they refuse with which message, what
// they enable, which page and cell they open on, and the values and the
// changed flag they hand back.
#include "ModalDialogRunner.h"
#include "tests/engine/InstalledFace.h"
#include "engine/res/PropDialogsRes.h"
#include "engine/ui/FOFillEffectDlg.h"
#include "engine/ui/FOGridPropDlg.h"
#include "engine/ui/FOHyLinkProp.h"
#include "engine/ui/FOImageFillProp.h"
#include "engine/res/EngineRes.h"
#include "engine/ui/FOPropLineDlg.h"
#include "engine/ui/FOPropProtectDlg.h"
#include "engine/ui/FOPropTextDlg.h"
#include "engine/ui/FOTextBulletDlg.h"

#include <commctrl.h>

using namespace dlgtest;

namespace {
// Runs the property dialogs modally, each with a lambda that clicks, types and records what it
// sees in locals, since the windows are gone when RunModal returns. Current and initial members
// are mostly set to the same value first, so m_bChanged tells whether the confirmed result differs
// from the start. Refused input shows up twice: the dialog is still open, and its message is in
// m_texts. A lambda must therefore end with an input that closes its dialog, be it OK, Cancel or a
// double-click on a picker cell.
class PropertyDialogs : public MessageBoxes
{
};

// A click on tab nTab of a sheet's tab control.
void ClickTab(CFOPropertySheetCtrl* pSheet, int nTab)
{
    // The tab's rectangle is asked from the control and its middle clicked, so the helper depends
    // on no fixed tab widths. Waiting messages are pumped before returning, so that callers can
    // read the new active page at once.
    HWND hTab = pSheet->GetTabControl()->GetSafeHwnd();
    RECT rc = {};
    ::SendMessageW(hTab, TCM_GETITEMRECT, nTab, reinterpret_cast<LPARAM>(&rc));
    Click(hTab, (rc.left + rc.right) / 2, (rc.top + rc.bottom) / 2);
    PumpWaiting();
}

// Gives the window's rectangle in the parent's client coordinates, so that two pages can be
// compared by their place in the sheet, wherever the dialog stands on the screen.
CRect WindowRectIn(CWnd* pWnd, CWnd* pParent)
{
    CRect rc;
    pWnd->GetWindowRect(&rc);
    pParent->ScreenToClient(&rc);
    return rc;
}

CString ComboText(HWND hDlg, int id)
{
    HWND hCombo = ::GetDlgItem(hDlg, id);
    const int nSel = static_cast<int>(::SendMessageW(hCombo, CB_GETCURSEL, 0, 0));
    // CB_GETCURSEL gives CB_ERR, which is -1, when nothing is selected; the caller then gets an
    // empty string.
    if (nSel < 0)
        return CString();
    wchar_t sz[128] = {};
    ::SendMessageW(hCombo, CB_GETLBTEXT, nSel, reinterpret_cast<LPARAM>(sz));
    return sz;
}

} // namespace

TEST_F(PropertyDialogs, FillOpensOnTheGradientKeepsItThroughAColourAndDoubleClickConfirms)
{
    CFOFillEffectDlg dlg;
    dlg.m_crFill = dlg.m_crInitFill = RGB(255, 0, 0);
    dlg.m_crPattern = dlg.m_crInitPattern = RGB(0, 0, 255);
    // Type 45 should open the sheet on tab 1 with the picker at value 3.
    dlg.m_nFillType = dlg.m_nInitFillType = 45;
    int nActive = -1, nGradient = -1, nTypeAfterColour = -1, nTexturePage = -1;
    COLORREF crAfter = 0;
    CRect rcFirst, rcTexture;
    // No button is pressed in this lambda: the double-click at its end has to close the dialog
    // with IDOK.
    const INT_PTR result = RunModal(dlg, [&](HWND) {
        CFOPropertySheetCtrl* pSheet = dlg.GetSheet();
        nActive = pSheet->GetActiveIndex();
        CFOFillColorPage* pPage = dlg.GetGradientPage();
        nGradient = pPage->GetPicker()->GetPickerControl()->GetCurrentValue();
        rcFirst = WindowRectIn(pPage, pSheet);
        // The start colour button reports a green choice.
        pPage->GetBackButton().SetColor(RGB(0, 255, 0));
        pPage->SendMessage(1244, RGB(0, 255, 0), IDC_FO_FILL_BACK);
        // Read straight after the message, while the dialog is still open, to show that a new
        // start colour reaches m_crFill at once and leaves the gradient type alone.
        nTypeAfterColour = dlg.m_nFillType;
        crAfter = dlg.m_crFill;
        ClickTab(pSheet, 2);
        nTexturePage = pSheet->GetActiveIndex();
        CFOFillTexturePage* pTexture = dlg.GetTexturePage();
        rcTexture = WindowRectIn(pTexture, pSheet);
        // The cell's rectangle is in the picker window's client coordinates, which is what Click
        // expects, so the double-click lands in the middle of cell 4.
        const CRect rcCell = pTexture->GetPicker()->GetPickerControl()->GetCellAt(4).m_rect;
        Click(pTexture->GetPicker()->GetSafeHwnd(), rcCell.CenterPoint().x, rcCell.CenterPoint().y, true);
    });
    EXPECT_EQ(1, nActive);
    EXPECT_EQ(3, nGradient);
    EXPECT_EQ(45, nTypeAfterColour);
    EXPECT_EQ(RGB(0, 255, 0), crAfter);
    EXPECT_EQ(2, nTexturePage);
    EXPECT_EQ(rcFirst, rcTexture); // every page where the first one was
    EXPECT_EQ(IDOK, result);
    // Texture types count up from 62, so cell 4 gives 66.
    EXPECT_EQ(62 + 4, dlg.m_nFillType);
    EXPECT_TRUE(dlg.m_bChanged);
}

TEST_F(PropertyDialogs, FillOnATextureShowsTheTexturePageAndTheSolidPattern)
{
    CFOFillEffectDlg dlg;
    // 70 is in the texture range, 62 + 8, so the sheet should open on tab 2.
    dlg.m_nFillType = dlg.m_nInitFillType = 70;
    int nActive = -1, nPattern = -1, nPatternPage = -1;
    const INT_PTR result = RunModal(dlg, [&](HWND h) {
        nActive = dlg.GetSheet()->GetActiveIndex();
        ClickTab(dlg.GetSheet(), 0);
        nPatternPage = dlg.GetSheet()->GetActiveIndex();
        // A texture has no matching pattern cell, so the pattern picker falls back to value 1.
        // Looking at that page must not change the fill, as the flag checked after Cancel shows.
        nPattern = dlg.GetPatternPage()->GetPicker()->GetPickerControl()->GetCurrentValue();
        Press(h, IDCANCEL);
    });
    EXPECT_EQ(IDCANCEL, result);
    EXPECT_EQ(2, nActive);
    EXPECT_EQ(0, nPatternPage);
    EXPECT_EQ(1, nPattern);
    EXPECT_FALSE(dlg.m_bChanged);
}

TEST_F(PropertyDialogs, ShadowOffsetsStayWithinAHundred)
{
    CFOPropShadowDlg dlg;
    dlg.m_nOffsetX = dlg.m_nInitOffsetX = 5;
    dlg.m_nOffsetY = dlg.m_nInitOffsetY = 6;
    bool bOpenAfter101 = false;
    // The spin control writes its 32-bit limits through these two addresses, which shows that the
    // arrows and the OK check share the same range.
    int lo = 0, hi = 0;
    const INT_PTR result = RunModal(dlg, [&](HWND h) {
        ::SendDlgItemMessageW(h, IDC_FO_SHADOW_X_SPIN, UDM_GETRANGE32, reinterpret_cast<WPARAM>(&lo),
                              reinterpret_cast<LPARAM>(&hi));
        Type(h, IDC_FO_SHADOW_X, L"101");
        Press(h, IDOK);
        bOpenAfter101 = IsOpen(dlg);
        // Both limits are themselves allowed; one field takes the lower and the other the upper,
        // so a single OK tests both ends.
        Type(h, IDC_FO_SHADOW_X, L"-100");
        Type(h, IDC_FO_SHADOW_Y, L"100");
        Press(h, IDOK);
    });
    EXPECT_EQ(-100, lo);
    EXPECT_EQ(100, hi);
    EXPECT_TRUE(bOpenAfter101);
    ASSERT_EQ(1u, m_texts.size());
    EXPECT_EQ(CString(L"Please enter an integer between -100 and 100."), m_texts[0]);
    EXPECT_EQ(IDOK, result);
    EXPECT_EQ(-100, dlg.m_nOffsetX);
    EXPECT_EQ(100, dlg.m_nOffsetY);
    EXPECT_TRUE(dlg.m_bChanged);

    // The counterpart: OK without an edit still returns IDOK but leaves the changed flag clear.
    CFOPropShadowDlg same;
    same.m_nOffsetX = same.m_nInitOffsetX = 3;
    EXPECT_EQ(IDOK, RunModal(same, [&](HWND h) { Press(h, IDOK); }));
    EXPECT_FALSE(same.m_bChanged);
}

TEST_F(PropertyDialogs, LineArrowsFollowTheShapeKindAndLengthsStayWithinAHundred)
{
    // One pass for a shape without arrows and one for a shape with them; the first five controls
    // follow m_bArrows.
    for (BOOL bArrows : {FALSE, TRUE}) {
        CFOPropLineDlg dlg;
        dlg.m_bArrows = bArrows;
        std::vector<bool> enabled;
        RunModal(dlg, [&](HWND h) {
            for (int id : {IDC_FO_LINE_START_ARROW, IDC_FO_LINE_END_ARROW, IDC_FO_LINE_START_WIDTH,
                           IDC_FO_LINE_END_LENGTH, IDC_FO_LINE_END_WIDTH_SPIN})
                enabled.push_back(::IsWindowEnabled(::GetDlgItem(h, id)) != FALSE);
            // The line colour applies to both kinds of shape, so it is expected enabled in both
            // passes.
            enabled.push_back(::IsWindowEnabled(::GetDlgItem(h, IDC_FO_LINE_COLOR)) != FALSE);
            Press(h, IDCANCEL);
        });
        // The double negation turns the BOOL, which is an int, into a bool; a braced list of bool
        // would reject the narrowing.
        EXPECT_EQ(std::vector<bool>({!!bArrows, !!bArrows, !!bArrows, !!bArrows, !!bArrows, true}), enabled);
    }

    CFOPropLineDlg dlg;
    int nOpen = 0;
    const INT_PTR result = RunModal(dlg, [&](HWND h) {
        // The values just outside 1 to 100. Both refusals happen in one run, so two messages are
        // expected.
        for (const wchar_t* text : {L"0", L"101"}) {
            Type(h, IDC_FO_LINE_START_LENGTH, text);
            Press(h, IDOK);
            nOpen += IsOpen(dlg) ? 1 : 0;
        }
        Type(h, IDC_FO_LINE_START_LENGTH, L"16");
        Press(h, IDOK);
    });
    EXPECT_EQ(2, nOpen);
    EXPECT_EQ(2u, m_texts.size());
    EXPECT_EQ(IDOK, result);
    // The field was edited three times, yet the flag stays clear: it reflects a comparison of
    // final and initial values, not the fact that something was typed.
    EXPECT_FALSE(dlg.m_bChanged); // back at the initial values
}

TEST_F(PropertyDialogs, TextChecksTheSizeAndTheFaceAndMultilineLocksTheVerticalButtons)
{
    // The dialog refuses a face it cannot find, so the test takes one that this machine has; a
    // fixed name could fail for reasons unrelated to the size checks.
    const CString strFace = SomeInstalledFace();
    ASSERT_FALSE(strFace.IsEmpty());
    FO_FONT font;
    font.m_strFaceName = strFace;
    font.m_nPointSize = 12;
    font.m_nWeight = 600;
    CFOPropTextDlg dlg;
    dlg.SetFontInfo(font);
    dlg.m_bMultiLine = dlg.m_bInitMultiLine = TRUE;
    std::vector<bool> vertEnabled;
    bool bBoldChecked = true;
    std::vector<bool> open;
    CString strShown;
    const INT_PTR result = RunModal(dlg, [&](HWND h) {
        strShown = ComboText(h, IDC_FO_TEXT_FONT);
        bBoldChecked = ::IsDlgButtonChecked(h, IDC_FO_TEXT_BOLD) == BST_CHECKED;
        vertEnabled.push_back(::IsWindowEnabled(::GetDlgItem(h, IDC_FO_TEXT_TOP)) != FALSE);
        vertEnabled.push_back(::IsWindowEnabled(::GetDlgItem(h, IDC_FO_TEXT_BOTTOM)) != FALSE);
        // Multi-line starts on, which disables the vertical buttons; switching it off here must
        // enable them again within the same run.
        Toggle(h, IDC_FO_TEXT_MULTILINE);
        vertEnabled.push_back(::IsWindowEnabled(::GetDlgItem(h, IDC_FO_TEXT_MIDDLE)) != FALSE);
        // Too large, not a number, and empty: three kinds of bad size that share one message.
        for (const wchar_t* text : {L"1001", L"1a", L""}) {
            Type(h, IDC_FO_TEXT_SIZE, text);
            Press(h, IDOK);
            open.push_back(IsOpen(dlg));
        }
        // Bold starts unchecked for weight 600, so this toggle checks it.
        Toggle(h, IDC_FO_TEXT_BOLD);
        // Zero passes the size check and is handed back as 0, so the lower limit is 0 and not 1.
        Type(h, IDC_FO_TEXT_SIZE, L"0");
        Press(h, IDOK);
    });
    EXPECT_EQ(strFace, strShown);
    EXPECT_FALSE(bBoldChecked); // 600 is not bold
    EXPECT_EQ(std::vector<bool>({false, false, true}), vertEnabled);
    EXPECT_EQ(std::vector<bool>({true, true, true}), open);
    ASSERT_EQ(3u, m_texts.size());
    for (const CString& s : m_texts)
        EXPECT_EQ(CString(L"Please enter a correct font size!"), s);
    EXPECT_EQ(IDOK, result);
    FO_FONT out;
    dlg.GetFontInfo(out);
    EXPECT_EQ(0, out.m_nPointSize);
    EXPECT_EQ(400, out.m_nWeight); // Bold from 600 gives 400
    EXPECT_FALSE(dlg.m_bMultiLine);
    EXPECT_TRUE(dlg.m_bChanged);

    FO_FONT missing;
    missing.m_strFaceName = L"No Such Face At All";
    missing.m_nPointSize = 10;
    CFOPropTextDlg noFace;
    noFace.SetFontInfo(missing);
    // The three size messages from the first dialog are still in the list; without clearing, the
    // count of one below would fail.
    m_texts.clear();
    bool bOpen = false;
    RunModal(noFace, [&](HWND h) {
        Press(h, IDOK);
        bOpen = IsOpen(noFace);
        // The refused OK left the dialog running, so Cancel is needed to end the modal loop.
        Press(h, IDCANCEL);
    });
    EXPECT_TRUE(bOpen);
    ASSERT_EQ(1u, m_texts.size());
    EXPECT_EQ(CString(L"Please select a correct font name!"), m_texts[0]);
}

TEST_F(PropertyDialogs, GridSpacingIsOneToForty)
{
    CFOGridPropDlg dlg;
    dlg.m_nHorzSpacing = 10;
    dlg.m_nVertSpacing = 10;
    std::vector<bool> open;
    const INT_PTR result = RunModal(dlg, [&](HWND h) {
        // 0 and 41 are the first values outside the range on either side; both are tried in the
        // horizontal field.
        for (const wchar_t* text : {L"0", L"41"}) {
            Type(h, IDC_FO_GRID_X, text);
            Press(h, IDOK);
            open.push_back(IsOpen(dlg));
        }
        // Each field takes one end of the range, so the accepting OK proves that 1 and 40 are both
        // included.
        Type(h, IDC_FO_GRID_X, L"1");
        Type(h, IDC_FO_GRID_Y, L"40");
        Press(h, IDOK);
    });
    EXPECT_EQ(std::vector<bool>({true, true}), open);
    EXPECT_EQ(2u, m_texts.size());
    EXPECT_EQ(IDOK, result);
    EXPECT_EQ(1, dlg.m_nHorzSpacing);
    EXPECT_EQ(40, dlg.m_nVertSpacing);
}

TEST_F(PropertyDialogs, EventNeedsATextForAnActionAndShowsTheCustomCursor)
{
    CFOHyLinkProp dlg;
    // Cursor 3 should tick the custom box and select HANDLE1 in the list, without any input.
    dlg.m_nCursor = dlg.m_nInitCursor = 3;
    CString strCursor;
    bool bCustom = false, bOpen = false, bUrlEnabled = false, bMailEnabled = true;
    const INT_PTR result = RunModal(dlg, [&](HWND h) {
        strCursor = ComboText(h, IDC_FO_EVENT_CURSOR_LIST);
        bCustom = ::IsDlgButtonChecked(h, IDC_FO_EVENT_CUSTOM_CURSOR) == BST_CHECKED;
        // Choosing the URL action enables its own edit and leaves the mail edit disabled, so one
        // text at a time can be entered.
        Toggle(h, IDC_FO_EVENT_URL);
        bUrlEnabled = ::IsWindowEnabled(::GetDlgItem(h, IDC_FO_EVENT_URL_EDIT)) != FALSE;
        bMailEnabled = ::IsWindowEnabled(::GetDlgItem(h, IDC_FO_EVENT_MAIL_EDIT)) != FALSE;
        // The URL edit is still empty here, so this OK is refused; the text typed next lets the
        // second one through.
        Press(h, IDOK);
        bOpen = IsOpen(dlg);
        Type(h, IDC_FO_EVENT_URL_EDIT, L"http://example.org/");
        Press(h, IDOK);
    });
    EXPECT_EQ(CString(L"HANDLE1"), strCursor);
    EXPECT_TRUE(bCustom);
    EXPECT_TRUE(bUrlEnabled);
    EXPECT_FALSE(bMailEnabled);
    EXPECT_TRUE(bOpen);
    ASSERT_EQ(1u, m_texts.size());
    EXPECT_EQ(CString(L"Sorry! Event string cann't be empty!"), m_texts[0]);
    EXPECT_EQ(IDOK, result);
    // The URL choice is stored as action 2, with its text in m_strAction.
    EXPECT_EQ(2, dlg.m_nAction);
    EXPECT_EQ(CString(L"http://example.org/"), dlg.m_strAction);
    EXPECT_EQ(3, dlg.m_nCursor);
    EXPECT_TRUE(dlg.m_bChanged);

    CFOHyLinkProp none;
    // Starts on action 1 with a text and switches to none: the action becomes 0 while the text
    // stays, so no text is demanded or erased.
    none.m_nAction = none.m_nInitAction = 1;
    none.m_strAction = none.m_strInitAction = L"a@b.c";
    EXPECT_EQ(IDOK, RunModal(none, [&](HWND h) {
        Toggle(h, IDC_FO_EVENT_NONE);
        Press(h, IDOK);
    }));
    EXPECT_EQ(0, none.m_nAction);
    EXPECT_EQ(CString(L"a@b.c"), none.m_strAction); // one value, kept
}

TEST_F(PropertyDialogs, ProtectionAllThenNoneChangesNothing)
{
    CFOPropProtectDlg dlg;
    // The two buttons cancel out: all flags are set and then cleared, which is the state a new
    // dialog starts in, so the final comparison finds no change.
    EXPECT_EQ(IDOK, RunModal(dlg, [&](HWND h) {
        Press(h, IDC_FO_PROTECT_ALL);
        Press(h, IDC_FO_PROTECT_NONE);
        Press(h, IDOK);
    }));
    EXPECT_FALSE(dlg.m_bChanged);

    CFOPropProtectDlg all;
    bool bChecked = false;
    EXPECT_EQ(IDOK, RunModal(all, [&](HWND h) {
        Press(h, IDC_FO_PROTECT_ALL);
        // Read before OK, to show that the button ticks the boxes themselves; the members are
        // checked separately once the dialog has closed.
        bChecked = ::IsDlgButtonChecked(h, IDC_FO_PROTECT_ASPECT) == BST_CHECKED;
        Press(h, IDOK);
    }));
    EXPECT_TRUE(bChecked);
    EXPECT_TRUE(all.m_bChanged);
    EXPECT_TRUE(all.m_bNoSelect && all.m_bNoCopy && all.m_bAspect && all.m_bNoDelete);
}

TEST_F(PropertyDialogs, BulletsOpenOnTheirCellAndADoubleClickConfirms)
{
    CFOTextBulletDlg dlg;
    // Bullet types match cell positions from zero: type 5 is cell 5, and a double-click on cell 2
    // gives type 2.
    dlg.m_nBulletType = dlg.m_nInitBulletType = 5;
    int nIndex = -1;
    // Confirming is left to the double-click, so no OK is pressed here.
    const INT_PTR result = RunModal(dlg, [&](HWND) {
        CFOPickerControl* pControl = dlg.GetPicker()->GetPickerControl();
        nIndex = pControl->CurrentIndex();
        const CRect rc = pControl->GetCellAt(2).m_rect;
        Click(dlg.GetPicker()->GetSafeHwnd(), rc.CenterPoint().x, rc.CenterPoint().y, true);
    });
    EXPECT_EQ(5, nIndex); // the sixth cell
    EXPECT_EQ(IDOK, result);
    EXPECT_EQ(2, dlg.m_nBulletType);
    EXPECT_TRUE(dlg.m_bChanged);

    // Confirming the same bullet with OK keeps the flag clear, so it is the different cell, not
    // the closing, that sets it above.
    CFOTextBulletDlg same;
    same.m_nBulletType = same.m_nInitBulletType = 5;
    EXPECT_EQ(IDOK, RunModal(same, [&](HWND h) { Press(h, IDOK); }));
    EXPECT_FALSE(same.m_bChanged);
}

TEST_F(PropertyDialogs, TheImageDialogsColourButtonGivesItsChoice)
{
    CFOImageFillProp dlg;
    dlg.m_bTransparent = TRUE;
    dlg.m_crTransparent = RGB(1, 2, 3);
    int nShown = -1;
    const INT_PTR result = RunModal(dlg, [&](HWND h) {
        // FromHandlePermanent finds just windows with a lasting C++ object and otherwise gives
        // null. A null from it or from the cast ends in the ASSERT below instead of a call through
        // a wrong type.
        CFODropPickerButton* pButton =
            dynamic_cast<CFODropPickerButton*>(CWnd::FromHandlePermanent(::GetDlgItem(h, IDC_FO_IMAGE_COLOR)));
        ASSERT_NE(nullptr, pButton);
        // Taken before the new colour is set, to show that the button opened with the dialog's own
        // m_crTransparent.
        nShown = pButton->GetValue();
        // The palette reports green through the button.
        pButton->SetValue(static_cast<int>(RGB(0, 255, 0)));
        ::SendMessageW(h, 1247, RGB(0, 255, 0), IDC_FO_IMAGE_COLOR);
        Press(h, IDOK);
    });
    EXPECT_EQ(static_cast<int>(RGB(1, 2, 3)), nShown);
    EXPECT_EQ(IDOK, result);
    EXPECT_EQ(RGB(0, 255, 0), dlg.m_crTransparent);
}
