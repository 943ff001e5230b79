// The preferences sheet's Parameter page: it shows the stored gallery
// folder, OK writes what was typed or browsed, Cancel and a cancelled folder
// browser change nothing.
#include "DeskBarTestSupport.h"

#include "whiteboard/app/CoreVantor.h"
#include "whiteboard/deskbar/DlgParameter.h"
#include "whiteboard/deskbar/PgeOptions.h"
#include "whiteboard/deskbar/PreferencesSheet.h"
#include "whiteboard/res/DeskBarRes.h"
#include "whiteboard/res/ParameterPageRes.h"

using namespace deskbartest;

namespace {

// The folder each case starts from. It differs from the typed and the browsed paths, so an
// unwanted write shows.
const wchar_t kStored[] = L"C:\\Stored\\Gallery";

// Filled in by the hook while the sheet is open, because its windows can no longer be read once
// the modal call has returned.
struct Seen
{
    std::vector<std::wstring> tabs;
    CString label;
    CString shown; // the edit when the sheet opened
    CString afterBrowse;
    BOOL modified = FALSE;
};

// Opens the sheet through the hook: reads the tabs and the Parameter page,
// types into its edit when typed is given, clicks Browse when asked, and
// ends the sheet with the button given.
void HookSheet(Seen& seen, const wchar_t* typed, bool browse, int button)
{
    // The hook keeps a reference to seen, so seen must outlive it. Both tests clear the hook
    // before their seen goes out of scope.
    CDialog::SetModalTestHook([&seen, typed, browse, button](CDialog* pDialog) {
        CPreferencesSheet* sheet = dynamic_cast<CPreferencesSheet*>(pDialog);
        // Modal dialogs of another kind are left alone.
        if (sheet == nullptr)
            return;
        seen.tabs = TabTexts(GetDlgItem(sheet->GetSafeHwnd(), IDC_PREF_TABS));
        CDlgParameter* page = nullptr;
        for (int i = 0; i < sheet->GetPageCount(); ++i) {
            if (CDlgParameter* p = dynamic_cast<CDlgParameter*>(sheet->GetPage(i)))
                page = p;
        }
        if (page == nullptr) {
            // A sheet without the page is cancelled so that the modal loop ends. The label and the
            // folder in seen then stay empty and the test fails instead of hanging.
            sheet->PostMessage(WM_COMMAND, IDCANCEL, 0);
            return;
        }
        HWND edit = GetDlgItem(page->GetSafeHwnd(), IDC_PARAM_GALLERY);
        seen.label = Text(GetDlgItem(page->GetSafeHwnd(), IDC_PARAM_GALLERY_LABEL));
        seen.shown = Text(edit);
        if (typed)
            SetWindowTextW(edit, typed);
        if (browse) {
            // The click is sent, so the folder choice is over when the call returns and the edit
            // can be read on the next line.
            SendMessageW(GetDlgItem(page->GetSafeHwnd(), IDC_PARAM_BROWSE), BM_CLICK, 0, 0);
            seen.afterBrowse = Text(edit);
            // Read before the button ends the sheet, since OK clears the modified state.
            seen.modified = page->IsModified();
        }
        sheet->PostMessage(WM_COMMAND, button, 0);
    });
}

// The page with the folder browser answered by the test.
class BrowsedParameter : public CDlgParameter
{
public:
    const wchar_t* m_pszChosen = nullptr; // null: the browser is cancelled
    int m_nAsked = 0;

protected:
    // Counts the call even when it acts as cancelled, and in that case leaves folder untouched.
    BOOL ChooseFolder(CString& folder) override
    {
        ++m_nAsked;
        if (m_pszChosen == nullptr)
            return FALSE;
        folder = m_pszChosen;
        return TRUE;
    }
};

class ParameterPageTest : public DeskBarTest
{
protected:
    void SetUp() override
    {
        DeskBarTest::SetUp();
        CCoreVantor::GetInstance().m_option.m_strGallery = kStored;
    }
    void TearDown() override
    {
        // Also covers a test that ended before it cleared the hook, which would otherwise act on
        // dialogs of later tests.
        CDialog::SetModalTestHook(nullptr);
        DeskBarTest::TearDown();
    }
    static CString Gallery() { return CCoreVantor::GetInstance().m_option.m_strGallery; }
};

} // namespace

TEST_F(ParameterPageTest, ThePreferencesShowTheStoredFolderAndOnlyOkWritesATypedOne)
{
    // Cancel drops a typed path, OK stores it, and OK without typing keeps the old one.
    struct Case
    {
        int button;
        const wchar_t* typed;
        const wchar_t* stored;
    } cases[] = {
        {IDCANCEL, L"D:\\Other", kStored},
        {IDOK, L"D:\\Other", L"D:\\Other"},
        {IDOK, nullptr, kStored},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "button " << c.button << " typed " << (c.typed ? "yes" : "no"));
        // Needed for each case: the second one leaves D:\\Other in the option, and the third
        // expects the stored folder.
        CCoreVantor::GetInstance().m_option.m_strGallery = kStored;
        Seen seen;
        HookSheet(seen, c.typed, false, c.button);
        EXPECT_EQ(c.button == IDOK, ShowPreferences(nullptr) != FALSE);
        CDialog::SetModalTestHook(nullptr);
        EXPECT_EQ((std::vector<std::wstring>{L"General", L"Drawing", L"Parameter"}), seen.tabs);
        EXPECT_EQ(seen.label, L"&Gallery Root Folder:");
        EXPECT_EQ(seen.shown, kStored);
        EXPECT_STREQ(c.stored, static_cast<LPCWSTR>(Gallery()));
    }
}

TEST_F(ParameterPageTest, BrowseFillsTheEditAndMarksThePageCancelledBrowseChangesNothing)
{
    // Browsing changes the edit and the modified mark, but the option changes only with OK. For
    // E:\\Pictures with Cancel, the edit shows the new path while the stored folder stays.
    struct Case
    {
        const wchar_t* chosen;
        int button;
        const wchar_t* edit;
        BOOL modified;
        const wchar_t* stored;
    } cases[] = {
        {nullptr, IDOK, kStored, FALSE, kStored},
        {L"E:\\Pictures", IDCANCEL, L"E:\\Pictures", TRUE, kStored},
        {L"E:\\Pictures", IDOK, L"E:\\Pictures", TRUE, L"E:\\Pictures"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "chosen " << (c.chosen ? "yes" : "no") << " button " << c.button);
        CCoreVantor::GetInstance().m_option.m_strGallery = kStored;
        Seen seen;
        HookSheet(seen, nullptr, true, c.button);
        // Declared before the sheet, so the page is destroyed after the sheet that points to it.
        // The hook finds it by its base class.
        BrowsedParameter page;
        page.m_pszChosen = c.chosen;
        CPreferencesSheet sheet;
        sheet.AddPage(&page);
        EXPECT_EQ(c.button, sheet.DoModal());
        CDialog::SetModalTestHook(nullptr);
        // One click asks once, whether or not a folder was chosen.
        EXPECT_EQ(1, page.m_nAsked);
        EXPECT_EQ(seen.afterBrowse, c.edit);
        EXPECT_EQ(c.modified, seen.modified);
        EXPECT_STREQ(c.stored, static_cast<LPCWSTR>(Gallery()));
        // Applied: nothing left to apply.
        if (c.button == IDOK)
            EXPECT_FALSE(page.IsModified());
    }
}
