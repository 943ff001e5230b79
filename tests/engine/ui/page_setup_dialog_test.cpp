// The page setup dialog: the paper list fills the custom size, the custom
// size and the page counts are checked only in their own mode.
#include "ModalDialogRunner.h"
#include "engine/res/PropDialogsRes.h"
#include "engine/ui/FOPageSetupDialog.h"

using namespace dlgtest;

namespace {
// Drives the page setup dialog in its two modes, custom size and fit to pages, by typing into its
// fields and pressing OK. A refused OK leaves the dialog open and adds a message to m_texts, so
// one run can try bad values first and finish with good ones. Each test also puts a bad value in a
// field of the other mode to show that it is ignored.
class PageSetupDialog : public MessageBoxes
{
};

// CB_SETCURSEL does not notify the parent, so the CBN_SELCHANGE a user's choice would cause is
// sent by hand; without it the size fields would not follow.
void ChoosePaper(HWND h, int nIndex)
{
    HWND hPaper = ::GetDlgItem(h, IDC_FO_SETUP_PAPER);
    ::SendMessageW(hPaper, CB_SETCURSEL, nIndex, 0);
    ::SendMessageW(h, WM_COMMAND, MAKEWPARAM(IDC_FO_SETUP_PAPER, CBN_SELCHANGE), reinterpret_cast<LPARAM>(hPaper));
}

CString Text(HWND h, int id)
{
    wchar_t sz[64] = {};
    ::GetDlgItemTextW(h, id, sz, 64);
    return sz;
}
} // namespace

TEST_F(PageSetupDialog, PapersFillTheCustomSizeWhichMustLieWithinTenMetres)
{
    CFOPageSetupDialog dlg;
    dlg.m_fWidth = 100;
    dlg.m_fHeight = 200;
    CString strWidth, strHeight, strAfterEmpty;
    bool bSizesEnabled = false, bAcrossEnabled = true;
    std::vector<bool> open;
    const INT_PTR result = RunModal(dlg, [&](HWND h) {
        bSizesEnabled = ::IsWindowEnabled(::GetDlgItem(h, IDC_FO_SETUP_WIDTH)) != FALSE;
        bAcrossEnabled = ::IsWindowEnabled(::GetDlgItem(h, IDC_FO_SETUP_ACROSS)) != FALSE;
        ChoosePaper(h, 0); // the empty entry leaves the size
        strAfterEmpty = Text(h, IDC_FO_SETUP_WIDTH);
        // The sizes are shown in millimetres: 11 * 25.4 = 279.4 and 17 * 25.4 = 431.8.
        ChoosePaper(h, 10); // "Tabloid: 11 in x 17 in"
        strWidth = Text(h, IDC_FO_SETUP_WIDTH);
        strHeight = Text(h, IDC_FO_SETUP_HEIGHT);
        Type(h, IDC_FO_SETUP_ACROSS, L"0"); // not looked at in custom mode
        // 0.5 lies below the lower limit of 1 and is refused, while 10000 below is the upper limit
        // itself and is accepted.
        Type(h, IDC_FO_SETUP_WIDTH, L"0.5");
        Press(h, IDOK);
        open.push_back(IsOpen(dlg));
        Type(h, IDC_FO_SETUP_WIDTH, L"10000");
        Press(h, IDOK);
    });
    EXPECT_TRUE(bSizesEnabled);
    EXPECT_FALSE(bAcrossEnabled);
    EXPECT_EQ(CString(L"100"), strAfterEmpty);
    EXPECT_EQ(CString(L"279.4"), strWidth);
    EXPECT_EQ(CString(L"431.8"), strHeight);
    EXPECT_EQ(std::vector<bool>({true}), open);
    ASSERT_EQ(1u, m_texts.size());
    EXPECT_EQ(CString(L"Please enter a number between 1 and 10000."), m_texts[0]);
    EXPECT_EQ(IDOK, result);
    EXPECT_FLOAT_EQ(10000.0f, dlg.m_fWidth);
    // The height was never typed: it comes back from the text the paper choice filled in, and
    // 431.8 has no exact binary form, hence the tolerance.
    EXPECT_NEAR(431.8, dlg.m_fHeight, 0.001);
    EXPECT_FALSE(dlg.m_bFitToPages);
}

TEST_F(PageSetupDialog, FitModeTakesOneToFiftyPagesEachWay)
{
    CFOPageSetupDialog dlg;
    dlg.m_bFitToPages = TRUE;
    std::vector<bool> open;
    const INT_PTR result = RunModal(dlg, [&](HWND h) {
        Type(h, IDC_FO_SETUP_WIDTH, L"0"); // not looked at in fit mode
        // The nearest values outside 1 to 50; each costs one message and leaves the dialog open
        // for the next try.
        for (const wchar_t* text : {L"0", L"51"}) {
            Type(h, IDC_FO_SETUP_ACROSS, text);
            Press(h, IDOK);
            open.push_back(IsOpen(dlg));
        }
        Type(h, IDC_FO_SETUP_ACROSS, L"50");
        Type(h, IDC_FO_SETUP_DOWN, L"2");
        Press(h, IDOK);
    });
    EXPECT_EQ(std::vector<bool>({true, true}), open);
    EXPECT_EQ(2u, m_texts.size());
    EXPECT_EQ(IDOK, result);
    EXPECT_EQ(50, dlg.m_nAcross);
    EXPECT_EQ(2, dlg.m_nDown);
}
