// The preferences sheet with its General and Drawing pages: what default
// options show, OK writes them back, Cancel changes nothing.
#include "DeskBarTestSupport.h"

#include "whiteboard/app/CoreVantor.h"
#include "whiteboard/deskbar/PgeOptions.h"
#include "whiteboard/deskbar/PreferencesSheet.h"
#include "whiteboard/res/DeskBarRes.h"

using namespace deskbartest;

namespace {

// What the sheet showed before any click. A box found on neither page has no entry in checks, so a
// missing control fails the map comparison instead of passing as unchecked.
struct Shown
{
    std::map<int, UINT> checks;
    std::wstring title;
    std::vector<std::wstring> tabs;
};

// Runs the sheet; the hook reads the check boxes of both pages, may click
// some, and ends the sheet with the button given.
Shown RunSheet(std::vector<int> clicks, int button)
{
    Shown shown;
    CDialog::SetModalTestHook([&](CDialog* pDialog) {
        CPreferencesSheet* sheet = dynamic_cast<CPreferencesSheet*>(pDialog);
        // Another dialog reaching the hook is left alone.
        if (sheet == nullptr)
            return;
        wchar_t text[128] = {};
        GetWindowTextW(sheet->GetSafeHwnd(), text, 128);
        shown.title = text;
        shown.tabs = TabTexts(GetDlgItem(sheet->GetSafeHwnd(), IDC_PREF_TABS));
        for (int i = 0; i < sheet->GetPageCount(); ++i) {
            HWND page = sheet->GetPage(i)->GetSafeHwnd();
            for (int id : {IDC_PREF_TOPMOST, IDC_PREF_NO_UPDATE, IDC_PREF_CLICK_RESHOW, IDC_PREF_CONTINUOUS,
                           IDC_PREF_DRAW_OVER, IDC_PREF_NO_INK, IDC_PREF_HIDE_CURSOR}) {
                // IsDlgButtonChecked gives 0 for a control the page lacks, so without this test
                // the second page would overwrite the states read from the first.
                if (GetDlgItem(page, id))
                    shown.checks[id] = IsDlgButtonChecked(page, id);
            }
            // Clicking comes after reading, so the result holds the initial states.
            for (int id : clicks) {
                if (HWND box = GetDlgItem(page, id))
                    SendMessageW(box, BM_CLICK, 0, 0);
            }
        }
        // Posted rather than sent, so the button is handled only after the hook has returned.
        sheet->PostMessage(WM_COMMAND, button, 0);
    });
    // The sheet gets the addresses of the pages; declared before it, they are destroyed after it.
    CPgeOptGenral general;
    CPgeOptDrawing drawing;
    CPreferencesSheet sheet;
    sheet.AddPage(&general);
    sheet.AddPage(&drawing);
    const INT_PTR result = sheet.DoModal();
    // The hook refers to locals of this function and must be gone before they are.
    CDialog::SetModalTestHook(nullptr);
    EXPECT_EQ(button, result);
    return shown;
}

} // namespace

TEST_F(DeskBarTest, PreferencesShowTheDefaultOptionsAndCancelChangesNothing)
{
    const Shown shown = RunSheet({IDC_PREF_TOPMOST, IDC_PREF_CLICK_RESHOW, IDC_PREF_NO_INK}, IDCANCEL);
    EXPECT_EQ(L"Program Preferences", shown.title);
    EXPECT_EQ((std::vector<std::wstring>{L"General", L"Drawing"}), shown.tabs);
    const std::map<int, UINT> expected = {
        {IDC_PREF_TOPMOST, 1},    {IDC_PREF_NO_UPDATE, 1}, {IDC_PREF_CLICK_RESHOW, 0}, {IDC_PREF_CONTINUOUS, 1},
        {IDC_PREF_DRAW_OVER, 1},  {IDC_PREF_NO_INK, 0},    {IDC_PREF_HIDE_CURSOR, 0},
    };
    EXPECT_EQ(expected, shown.checks);
    // Each of the three clicks would have turned its option to 0 if applied.
    const CSkelvinOption& option = CCoreVantor::GetInstance().m_option;
    EXPECT_EQ(1, option.m_bTopmost);
    EXPECT_EQ(1, option.m_bReshowOnHover);
    EXPECT_EQ(1, option.m_bDigitalInk);
}

TEST_F(DeskBarTest, PreferencesOkWritesEveryPageBack)
{
    RunSheet({IDC_PREF_TOPMOST, IDC_PREF_NO_UPDATE, IDC_PREF_CLICK_RESHOW, IDC_PREF_CONTINUOUS, IDC_PREF_DRAW_OVER,
              IDC_PREF_NO_INK, IDC_PREF_HIDE_CURSOR},
             IDOK);
    // Boxes worded as a negative store the inverse: "no update" starts at 1, the click clears it,
    // and m_bCheckUpdate becomes 1. "No ink" goes from 0 to 1, leaving m_bDigitalInk at 0.
    const CSkelvinOption& option = CCoreVantor::GetInstance().m_option;
    EXPECT_EQ(0, option.m_bTopmost);
    EXPECT_EQ(1, option.m_bCheckUpdate);
    EXPECT_EQ(0, option.m_bReshowOnHover);
    EXPECT_EQ(1, option.m_bNoContinuousDrawing);
    EXPECT_EQ(0, option.m_bDrawOverShapes);
    EXPECT_EQ(0, option.m_bDigitalInk);
    EXPECT_EQ(1, option.m_bHideDrawingCursor);
    // A page made now shows what was applied.
    CPgeOptGenral general;
    // The reshow box is likewise the inverse of its option: m_bReshowOnHover at 0 reads back as 1.
    EXPECT_EQ(1, general.m_nReshowOnClick);
    EXPECT_EQ(0, general.m_nNoUpdateCheck);
}
