// What the music and quick-launch panes share, in the real desk bar: the
// document's records listed in their stored order with the first selected,
// Delete on the list taking the selected record out of the list and the
// document, and the list laid out under the hint band and the tool bar,
// down to the pane's foot or its control row, its columns filling it.
#include "PanesTestSupport.h"

#include "whiteboard/deskbar/MusicWnd.h"
#include "whiteboard/deskbar/TasksWnd.h"

#include <functional>

using namespace panestest;

namespace {

struct PaneCase
{
    const char* name;
    int nPane;
    // A record of the path at the stored position, into the document.
    std::function<void(CSkelvinDoc&, const CString&, int)> add;
    std::function<CObArray&(CSkelvinDoc&)> records;
    std::function<CFileListPane*(CDlgControl&)> pane;
    std::function<OUpDownListCtrl&(CFileListPane&)> list;
    // The window the pane keeps below its list, or null.
    std::function<HWND(CFileListPane&)> below;
};

const PaneCase kCases[] = {
    {"music", PaneMusic,
     [](CSkelvinDoc& doc, const CString& path, int position) {
         CVqItemData* record = new CVqItemData;
         record->m_strPath = path;
         record->m_nPosition = position;
         doc.m_music.m_items.Add(record);
     },
     [](CSkelvinDoc& doc) -> CObArray& { return doc.m_music.m_items; },
     [](CDlgControl& bar) -> CFileListPane* { return &bar.GetMusicPane(); },
     [](CFileListPane& pane) -> OUpDownListCtrl& { return static_cast<CMusicWnd&>(pane).GetList(); },
     [](CFileListPane& pane) { return static_cast<CMusicWnd&>(pane).GetControls().GetSafeHwnd(); }},
    {"quick launch", PaneQuickLaunch,
     [](CSkelvinDoc& doc, const CString& path, int position) {
         CTaskData* task = new CTaskData;
         task->m_strPath = path;
         task->UpdateFromPath();
         task->m_nPosition = position;
         doc.m_tasks.Add(task);
     },
     [](CSkelvinDoc& doc) -> CObArray& { return doc.m_tasks; },
     [](CDlgControl& bar) -> CFileListPane* { return &bar.GetQuickLaunchPane(); },
     [](CFileListPane& pane) -> OUpDownListCtrl& { return static_cast<CTasksWnd&>(pane).GetList(); },
     [](CFileListPane&) -> HWND { return nullptr; }},
};

class FileListPanes : public PaneTest
{
protected:
    // A new document with only the case's records (a new one comes with
    // entries of its own), shown in the case's pane of the one desk bar.
    CFileListPane* Show(const PaneCase& c, std::initializer_list<const wchar_t*> paths)
    {
        // The panes hold the records of the document shown last until they
        // are loaded with the new one.
        std::unique_ptr<CSkelvinDoc> shown = std::move(doc);
        doc = NewDocument();
        if (!doc)
            return nullptr;
        CObArray& records = c.records(*doc);
        for (INT_PTR i = 0; i < records.GetSize(); ++i)
            delete records.GetAt(i);
        records.RemoveAll();
        int position = 0;
        for (const wchar_t* path : paths)
            c.add(*doc, path, position++);
        if (m_bar == nullptr)
            m_bar = MakeBar();
        if (m_bar == nullptr)
            return nullptr;
        m_bar->GetTabStrip().SelectTab(c.nPane);
        g_pDeskBarLink->LoadPanes(doc.get());
        deskbartest::PumpTranslated(30);
        return c.pane(*m_bar);
    }

    // The records' paths, row by row.
    static std::vector<std::wstring> Paths(OUpDownListCtrl& list)
    {
        std::vector<std::wstring> paths;
        for (int row = 0; row < list.GetItemCount(); ++row)
            paths.push_back(static_cast<LPCWSTR>(list.GetRecord(row)->m_strPath));
        return paths;
    }

    static CRect RectIn(HWND hwnd, HWND parent)
    {
        CRect rc;
        ::GetWindowRect(hwnd, &rc);
        ::MapWindowPoints(nullptr, parent, reinterpret_cast<POINT*>(&rc), 2);
        return rc;
    }

    // Where the list stands in the pane, and that its columns fill it.
    static void ExpectListLaidOut(CFileListPane& pane, OUpDownListCtrl& list, HWND below)
    {
        CRect client;
        pane.GetClientRect(&client);
        const CRect bar = RectIn(pane.GetToolBar().GetSafeHwnd(), pane.GetSafeHwnd());
        const CRect rc = RectIn(list.GetSafeHwnd(), pane.GetSafeHwnd());
        EXPECT_EQ(60, bar.top) << "the bar stands under the hint band";
        EXPECT_EQ(bar.bottom, rc.top) << "the list starts under the bar";
        EXPECT_EQ(0, rc.left);
        EXPECT_EQ(client.right, rc.right);
        const int foot = below ? RectIn(below, pane.GetSafeHwnd()).top : client.bottom;
        EXPECT_EQ(foot, rc.bottom) << "the list ends at the pane's foot or its control row";
        if (below) {
            EXPECT_EQ(client.bottom, RectIn(below, pane.GetSafeHwnd()).bottom) << "the control row stands at the foot";
        }
        CRect listClient;
        list.GetClientRect(&listClient);
        int columns = 0;
        const int count = Header_GetItemCount(ListView_GetHeader(list.GetSafeHwnd()));
        for (int c = 0; c < count; ++c)
            columns += ListView_GetColumnWidth(list.GetSafeHwnd(), c);
        EXPECT_NEAR(listClient.Width(), columns, 1) << "the columns fill the list";
    }

    CDlgControl* m_bar = nullptr;
};

} // namespace

TEST_F(FileListPanes, TheDocumentsRecordsShowInTheirStoredOrderWithTheFirstSelected)
{
    for (const PaneCase& c : kCases) {
        SCOPED_TRACE(c.name);
        CFileListPane* pane = Show(c, {});
        ASSERT_NE(nullptr, pane);
        c.add(*doc, L"C:\\third.txt", 2);
        c.add(*doc, L"C:\\first.txt", 0);
        c.add(*doc, L"C:\\second.txt", 1);
        pane->LoadFromDocument(doc.get());
        OUpDownListCtrl& list = c.list(*pane);
        EXPECT_EQ((std::vector<std::wstring>{L"C:\\first.txt", L"C:\\second.txt", L"C:\\third.txt"}), Paths(list));
        EXPECT_EQ(std::vector<int>{0}, Selected(list));
        EXPECT_EQ(0, list.GetNextItem(-1, LVNI_FOCUSED));
        EXPECT_EQ(doc.get(), pane->GetDocument());
    }
}

TEST_F(FileListPanes, DeleteOnTheListTakesTheSelectedRecordsOutOfTheListAndTheDocument)
{
    for (const PaneCase& c : kCases) {
        SCOPED_TRACE(c.name);
        CFileListPane* pane = Show(c, {L"C:\\0.txt", L"C:\\1.txt", L"C:\\2.txt"});
        ASSERT_NE(nullptr, pane);
        OUpDownListCtrl& list = c.list(*pane);
        SelectOnly(list, {0, 2});
        doc->SetModifiedFlag(FALSE);
        // The key as the keyboard sends it to the list, which tells its pane.
        list.SendMessage(WM_KEYDOWN, VK_DELETE, 0x01530001);
        list.SendMessage(WM_KEYUP, VK_DELETE, 0xC1530001);
        deskbartest::PumpTranslated(20);
        EXPECT_EQ(std::vector<std::wstring>{L"C:\\1.txt"}, Paths(list));
        ASSERT_EQ(1, c.records(*doc).GetSize());
        EXPECT_EQ(CString(L"C:\\1.txt"), static_cast<CVqItemData*>(c.records(*doc).GetAt(0))->m_strPath);
        EXPECT_TRUE(doc->IsModified());
    }
}

TEST_F(FileListPanes, TheListFillsThePaneUnderItsBarAtEverySize)
{
    for (const PaneCase& c : kCases) {
        SCOPED_TRACE(c.name);
        CFileListPane* pane = Show(c, {L"C:\\a.txt"});
        ASSERT_NE(nullptr, pane);
        OUpDownListCtrl& list = c.list(*pane);
        HWND below = c.below(*pane);
        ExpectListLaidOut(*pane, list, below);
        // Narrower and shorter, then wider and taller than the bar made it.
        const CRect rc = RectIn(pane->GetSafeHwnd(), ::GetParent(pane->GetSafeHwnd()));
        for (const CSize& size : {CSize(rc.Width() - 40, rc.Height() - 80), CSize(rc.Width() + 60, rc.Height() + 50)}) {
            SCOPED_TRACE(size.cx);
            pane->SetWindowPos(nullptr, 0, 0, size.cx, size.cy, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
            ExpectListLaidOut(*pane, list, below);
        }
    }
}
