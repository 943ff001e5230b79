// The Tab dialog driven by real messages under the display: adding,
// renaming and removing pages and choosing the side act on a copy; OK puts
// the copy on the shape as one undoable step of a modified page, Cancel
// leaves the shape as it was.
#include "engine/controls/FOTabShape.h"
#include "engine/model/FODataModel.h"
#include "engine/res/EngineRes.h"
#include "engine/res/TabCalendarRes.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {
// Steps run one after the other from a timer inside the dialogs' modal
// loops; a step answers false to be asked again on the next tick (while it
// waits for a window). Every click is posted, so no step blocks in a
// nested dialog.
struct Script
{
    std::vector<std::function<bool()>> steps;
    size_t next = 0;
    bool busy = false;
    int ticks = 0;
};
Script* g_script = nullptr;

void CALLBACK Tick(HWND, UINT, UINT_PTR, DWORD)
{
    Script* s = g_script;
    if (!s || s->busy || s->next >= s->steps.size())
        return;
    s->busy = true;
    if (++s->ticks > 400)
        s->next = s->steps.size(); // give up: the guard below closes the dialogs
    else if (s->steps[s->next]())
        ++s->next;
    s->busy = false;
}

HWND FindDialog(const wchar_t* caption)
{
    struct Search
    {
        const wchar_t* caption;
        HWND found;
    } search = {caption, nullptr};
    ::EnumThreadWindows(
        ::GetCurrentThreadId(),
        [](HWND hWnd, LPARAM lParam) -> BOOL {
            Search* p = reinterpret_cast<Search*>(lParam);
            wchar_t text[64] = {}, cls[16] = {};
            ::GetWindowTextW(hWnd, text, 64);
            ::GetClassNameW(hWnd, cls, 16);
            if (::IsWindowVisible(hWnd) && wcscmp(cls, L"#32770") == 0 && wcscmp(text, p->caption) == 0)
            {
                p->found = hWnd;
                return FALSE;
            }
            return TRUE;
        },
        reinterpret_cast<LPARAM>(&search));
    return search.found;
}

void Click(HWND hDlg, int id)
{
    ::PostMessageW(::GetDlgItem(hDlg, id), BM_CLICK, 0, 0);
}

std::vector<std::wstring> ListTexts(HWND hDlg)
{
    std::vector<std::wstring> texts;
    HWND hList = ::GetDlgItem(hDlg, IDC_FO_TAB_PAGES);
    const int n = static_cast<int>(::SendMessageW(hList, LB_GETCOUNT, 0, 0));
    for (int i = 0; i < n; ++i)
    {
        wchar_t text[128] = {};
        ::SendMessageW(hList, LB_GETTEXT, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(text));
        texts.push_back(text);
    }
    return texts;
}

void Select(HWND hDlg, const wchar_t* text)
{
    ::SendDlgItemMessageW(hDlg, IDC_FO_TAB_PAGES, LB_SELECTSTRING, static_cast<WPARAM>(-1),
                          reinterpret_cast<LPARAM>(text));
}

// A step that waits for the Rename dialog, types the name and ends it with
// the button.
std::function<bool()> Rename(const wchar_t* name, int nButton = IDOK, std::wstring* pOffered = nullptr)
{
    return [=] {
        HWND hRename = FindDialog(L"Rename");
        if (!hRename)
            return false;
        if (pOffered)
        {
            wchar_t text[64] = {};
            ::GetDlgItemTextW(hRename, IDC_FO_RENAME_EDIT, text, 64);
            *pOffered = text;
        }
        ::SetDlgItemTextW(hRename, IDC_FO_RENAME_EDIT, name);
        Click(hRename, nButton);
        return true;
    };
}

// Runs the tab's custom property with the steps; a dialog still open after
// the steps ran out (or 15 s) is cancelled.
void RunTabDialog(CFOTabShape& tab, std::vector<std::function<bool()>> steps)
{
    Script script;
    script.steps = std::move(steps);
    g_script = &script;
    const UINT_PTR timer = ::SetTimer(nullptr, 0, 30, Tick);
    const UINT_PTR guard = ::SetTimer(nullptr, 0, 15000, [](HWND, UINT, UINT_PTR id, DWORD) {
        ::KillTimer(nullptr, id);
        for (const wchar_t* caption : {L"Rename", L"Tab"})
            if (HWND h = FindDialog(caption))
                ::PostMessageW(h, WM_COMMAND, IDCANCEL, 0);
    });
    tab.DoCustomProperty();
    ::KillTimer(nullptr, timer);
    ::KillTimer(nullptr, guard);
    g_script = nullptr;
    EXPECT_EQ(script.steps.size(), script.next) << "steps done";
}

// A tab shape the factory put on a page, with its pages "Page1" and
// "Page2"; the page is unmodified and has nothing to undo.
struct TabOnPage
{
    TabOnPage()
    {
        page.CreateShape(16, CRect(20, 20, 320, 220), CString());
        tab = dynamic_cast<CFOTabShape*>(page.GetShapes().GetHead());
        page.ClearUndoRedo();
        page.SetModifiedFlag(FALSE);
    }
    std::vector<std::wstring> Captions() const
    {
        std::vector<std::wstring> v;
        for (const auto& p : tab->GetPages())
            v.push_back(p->m_strCaption.GetString());
        return v;
    }
    std::vector<std::wstring> Names() const
    {
        std::vector<std::wstring> v;
        for (const auto& p : tab->GetPages())
            v.push_back(p->m_strPageName.GetString());
        return v;
    }
    CFODataModel page;
    CFOTabShape* tab = nullptr;
};

using Texts = std::vector<std::wstring>;
}

TEST(TabDialog, OkPutsTheEditedPagesOnTheShapeAsOneUndoableStep)
{
    TabOnPage t;
    ASSERT_NE(nullptr, t.tab);
    HWND hTab = nullptr;
    Texts atStart, afterAdd, afterRename;
    std::wstring renameOffered;
    bool bTopChecked = false;
    RunTabDialog(*t.tab, {
        [&] {
            hTab = FindDialog(L"Tab");
            if (!hTab)
                return false;
            atStart = ListTexts(hTab);
            bTopChecked = ::IsDlgButtonChecked(hTab, IDC_FO_TAB_TOP) == BST_CHECKED;
            Click(hTab, IDC_FO_TAB_ADD);
            return true;
        },
        [&] {
            afterAdd = ListTexts(hTab);
            Select(hTab, L"Page2");
            Click(hTab, IDC_FO_TAB_EDIT);
            return true;
        },
        Rename(L"Zeta", IDOK, &renameOffered),
        [&] {
            if (FindDialog(L"Rename"))
                return false;
            afterRename = ListTexts(hTab);
            Click(hTab, IDC_FO_TAB_LEFT);
            return true;
        },
        [&] {
            if (::IsDlgButtonChecked(hTab, IDC_FO_TAB_LEFT) != BST_CHECKED)
                return false;
            Click(hTab, IDOK);
            return true;
        },
    });
    EXPECT_EQ((Texts{L"Page1", L"Page2"}), atStart);
    EXPECT_TRUE(bTopChecked);
    // The list box sorts by caption; the tabs keep list order.
    EXPECT_EQ((Texts{L"Page", L"Page1", L"Page2"}), afterAdd);
    EXPECT_EQ(L"Page2", renameOffered);
    EXPECT_EQ((Texts{L"Page", L"Page1", L"Zeta"}), afterRename);

    EXPECT_EQ((Texts{L"Page1", L"Zeta", L"Page"}), t.Captions());
    EXPECT_EQ((Texts{L"Page1", L"Page2", L"Page"}), t.Names()); // renaming keeps the page name
    EXPECT_EQ(CFOTabShape::kLeft, t.tab->GetOrientation());
    EXPECT_EQ(1, t.page.GetUndoCount());
    EXPECT_TRUE(t.page.GetModifiedFlag());

    t.page.Undo();
    EXPECT_EQ((Texts{L"Page1", L"Page2"}), t.Captions());
    EXPECT_EQ(CFOTabShape::kTop, t.tab->GetOrientation());
    t.page.Redo();
    EXPECT_EQ((Texts{L"Page1", L"Zeta", L"Page"}), t.Captions());
    EXPECT_EQ(CFOTabShape::kLeft, t.tab->GetOrientation());
}

TEST(TabDialog, CancelKeepsNothing)
{
    TabOnPage t;
    ASSERT_NE(nullptr, t.tab);
    HWND hTab = nullptr;
    Texts beforeCancel;
    RunTabDialog(*t.tab, {
        [&] {
            hTab = FindDialog(L"Tab");
            if (!hTab)
                return false;
            Click(hTab, IDC_FO_TAB_ADD);
            Select(hTab, L"Page1");
            Click(hTab, IDC_FO_TAB_REMOVE);
            Click(hTab, IDC_FO_TAB_RIGHT);
            return true;
        },
        [&] {
            // A double click in the list renames too.
            Select(hTab, L"Page2");
            ::PostMessageW(hTab, WM_COMMAND, MAKEWPARAM(IDC_FO_TAB_PAGES, LBN_DBLCLK),
                           reinterpret_cast<LPARAM>(::GetDlgItem(hTab, IDC_FO_TAB_PAGES)));
            return true;
        },
        Rename(L"Other"),
        [&] {
            if (FindDialog(L"Rename"))
                return false;
            beforeCancel = ListTexts(hTab);
            Click(hTab, IDCANCEL);
            return true;
        },
    });
    EXPECT_EQ((Texts{L"Other", L"Page"}), beforeCancel);
    EXPECT_EQ((Texts{L"Page1", L"Page2"}), t.Captions());
    EXPECT_EQ(CFOTabShape::kTop, t.tab->GetOrientation());
    EXPECT_EQ(0, t.page.GetUndoCount());
    EXPECT_FALSE(t.page.GetModifiedFlag());
}

TEST(TabDialog, EditWithoutASelectionOrACancelledRenameChangesNothing)
{
    TabOnPage t;
    ASSERT_NE(nullptr, t.tab);
    HWND hTab = nullptr;
    int nWaited = 0;
    bool bRenameWithoutSelection = false;
    RunTabDialog(*t.tab, {
        [&] {
            hTab = FindDialog(L"Tab");
            if (!hTab)
                return false;
            Click(hTab, IDC_FO_TAB_EDIT);
            Click(hTab, IDC_FO_TAB_REMOVE);
            return true;
        },
        [&] {
            // Give a rename dialog time to show up, if one would.
            if (FindDialog(L"Rename"))
                bRenameWithoutSelection = true;
            return ++nWaited > 5;
        },
        [&] {
            Select(hTab, L"Page1");
            Click(hTab, IDC_FO_TAB_EDIT);
            return true;
        },
        Rename(L"Dropped", IDCANCEL),
        [&] {
            if (FindDialog(L"Rename"))
                return false;
            Click(hTab, IDOK);
            return true;
        },
    });
    EXPECT_FALSE(bRenameWithoutSelection);
    EXPECT_EQ((Texts{L"Page1", L"Page2"}), t.Captions());
    // OK without a change records nothing.
    EXPECT_EQ(0, t.page.GetUndoCount());
    EXPECT_FALSE(t.page.GetModifiedFlag());
}
