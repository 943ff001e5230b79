// The music and quick-launch panes' list in a real window: moving selected
// rows, the header sort, and dropped files passed to the owner.
#include "PanesTestSupport.h"

using namespace panestest;

namespace {

// The list's owner: records the drops the list passes on.
class Host : public CWnd
{
public:
    // Kept for counting and comparing only: the handles have already been released and must not be
    // queried for files.
    std::vector<HDROP> drops;

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        if (message == WM_DROPFILES) {
            // The owner of a drop has to release it, so the handle is noted first and then
            // finished. Returning 0 keeps the message from the default handling.
            drops.push_back(reinterpret_cast<HDROP>(wParam));
            DragFinish(reinterpret_cast<HDROP>(wParam));
            return 0;
        }
        return CWnd::WindowProc(message, wParam, lParam);
    }
};

class UpDownList : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // MFC expects one application object per process. It is made by the first test that finds
        // none and deliberately not deleted, so later tests find it again.
        if (!AfxGetApp())
            new CWinApp(L"UpDownListTest");
        ASSERT_TRUE(host.CreateEx(0, AfxRegisterWndClass(0), L"host", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 40, 40, 400,
                                  300, nullptr, nullptr));
        ASSERT_TRUE(list.Create(WS_CHILD | WS_VISIBLE | LVS_REPORT | LVS_SHOWSELALWAYS, CRect(0, 0, 380, 250), &host,
                                500));
        list.InsertColumn(0, L"Name", LVCFMT_LEFT, 150);
        list.InsertColumn(1, L"Type", LVCFMT_LEFT, 100);
        // Five blank images, one for each of the rows A to E. Only their indexes are compared, so
        // they need no content.
        images = ImageList_Create(16, 16, ILC_COLOR24, 5, 0);
        list.SetImageList(images, LVSIL_SMALL);
    }
    void TearDown() override
    {
        host.DestroyWindow();
        ImageList_Destroy(images);
    }
    // Rows named A..E (shown and type texts, images 0..4, a record each).
    void Fill(const std::vector<std::wstring>& names)
    {
        for (size_t i = 0; i < names.size(); ++i) {
            auto record = std::make_unique<CTaskData>();
            record->m_strExtra1 = names[i].c_str();
            record->m_strExtra2 = (L"type " + names[i]).c_str();
            const int row = list.InsertItem(static_cast<int>(i), names[i].c_str(), static_cast<int>(i));
            list.SetItemText(row, 1, record->m_strExtra2);
            // Item data carries no type, so the pointer is turned into the base class first, the
            // type as which the list hands records back.
            list.SetItemData(row, reinterpret_cast<DWORD_PTR>(static_cast<CVqItemData*>(record.get())));
            // The vector takes over ownership. Moving the unique_ptr leaves the record at its
            // address, so the pointer stored in the row stays valid.
            records.push_back(std::move(record));
        }
    }
    std::vector<std::wstring> Records()
    {
        // Names are read through the records, so a move that carried the texts along but left the
        // item data behind would be noticed.
        std::vector<std::wstring> names;
        for (int row = 0; row < list.GetItemCount(); ++row)
            names.push_back(static_cast<LPCWSTR>(list.GetRecord(row)->m_strExtra1));
        return names;
    }

    Host host;
    OUpDownListCtrl list;
    HIMAGELIST images = nullptr;
    std::vector<std::unique_ptr<CTaskData>> records;
};

struct MoveCase
{
    const char* name;
    // Does not own its numbers. They live as long as the case because each case is built in place
    // by the braces of the array.
    std::initializer_list<int> selected;
    bool up;
    std::vector<std::wstring> order;
    std::vector<int> selectedAfter;
};

} // namespace

TEST_F(UpDownList, MovesSelectedRowsPastTheirNeighboursWithTextsImagesAndRecords)
{
    const MoveCase cases[] = {
        {"nothing selected, up", {}, true, {L"A", L"B", L"C", L"D", L"E"}, {}},
        {"nothing selected, down", {}, false, {L"A", L"B", L"C", L"D", L"E"}, {}},
        {"all selected, up", {0, 1, 2, 3, 4}, true, {L"A", L"B", L"C", L"D", L"E"}, {0, 1, 2, 3, 4}},
        {"all selected, down", {0, 1, 2, 3, 4}, false, {L"A", L"B", L"C", L"D", L"E"}, {0, 1, 2, 3, 4}},
        {"rows 0 and 2 up", {0, 2}, true, {L"A", L"C", L"B", L"D", L"E"}, {0, 1}},
        {"rows 3 and 4 down", {3, 4}, false, {L"A", L"B", L"C", L"D", L"E"}, {3, 4}},
        {"rows 1 and 3 down", {1, 3}, false, {L"A", L"C", L"B", L"E", L"D"}, {2, 4}},
        {"rows 1 and 2 up", {1, 2}, true, {L"B", L"C", L"A", L"D", L"E"}, {0, 1}},
    };
    for (const MoveCase& c : cases) {
        SCOPED_TRACE(c.name);
        // The rows are removed before their records, so no row is left holding a pointer to a
        // deleted record.
        list.DeleteAllItems();
        records.clear();
        Fill({L"A", L"B", L"C", L"D", L"E"});
        SelectOnly(list, c.selected);
        if (c.up)
            list.MoveSelectedUp();
        else
            list.MoveSelectedDown();
        // A selected row passes an unselected neighbour but not the list's end or a selected row
        // held there. With rows 0 and 2 moved up, A stays and C passes B, giving A, C, B and the
        // selection 0, 1. With rows 3 and 4 moved down, E is at the end and D stays behind it.
        EXPECT_EQ(c.order, Column(list, 0));
        EXPECT_EQ(c.order, Records());
        EXPECT_EQ(c.selectedAfter, Selected(list));
        for (int row = 0; row < list.GetItemCount(); ++row) {
            const std::wstring name = static_cast<LPCWSTR>(list.GetItemText(row, 0));
            EXPECT_EQ(L"type " + name, static_cast<LPCWSTR>(list.GetItemText(row, 1)));
            // Fill gave each row the image of its letter, so C must still have image 2 wherever it
            // has moved.
            EXPECT_EQ(name[0] - L'A', list.GetItemImage(row, 0));
        }
    }
}

TEST_F(UpDownList, HeaderClickSortsByCodeUnitsAndASecondClickReverses)
{
    // By code unit capitals come before small letters: B is 0x42, a is 0x61 and b is 0x62. "B"
    // precedes "Ba" because it is its beginning. A dictionary order would put "a" first.
    Fill({L"b", L"B", L"a", L"Ba"});
    HWND header = reinterpret_cast<HWND>(list.SendMessage(LVM_GETHEADER));
    ASSERT_NE(nullptr, header);
    RECT first = {};
    Header_GetItemRect(header, 0, &first);
    // The middle of the first heading, well away from the divider, where a press would start
    // resizing the column.
    const LPARAM at = MAKELPARAM((first.left + first.right) / 2, (first.top + first.bottom) / 2);
    auto click = [&] {
        SendMessageW(header, WM_LBUTTONDOWN, MK_LBUTTON, at);
        SendMessageW(header, WM_LBUTTONUP, 0, at);
        deskbartest::PumpTranslated(30);
    };
    click();
    EXPECT_EQ((std::vector<std::wstring>{L"B", L"Ba", L"a", L"b"}), Column(list, 0));
    click();
    EXPECT_EQ((std::vector<std::wstring>{L"b", L"a", L"Ba", L"B"}), Column(list, 0));
    // The second column must follow the first, which shows that whole rows were sorted.
    EXPECT_EQ((std::vector<std::wstring>{L"type b", L"type a", L"type Ba", L"type B"}), Column(list, 1));
}

TEST_F(UpDownList, ComparesKeysCodeUnitByCodeUnit)
{
    // The result is exactly -1, 0 or 1. 0x00e9 comes after "z" (0x7a), unlike in a language's
    // alphabet, and 0xff01 comes after 0x00ff, which a comparison of low bytes or of signed values
    // would get wrong.
    struct { const wchar_t* a; const wchar_t* b; int order; } cases[] = {
        {L"", L"", 0}, {L"a", L"a", 0}, {L"B", L"a", -1}, {L"a", L"B", 1}, {L"a", L"ab", -1},
        {L"ab", L"a", 1}, {L"\x00e9", L"z", 1}, {L"\xff01", L"\x00ff", 1},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.order, OUpDownListCtrl::CompareKeys(c.a, c.b)) << c.order;
}

TEST_F(UpDownList, DroppedFilesReachTheOwner)
{
    // The paths need not exist, as the owner only notes the handle and opens nothing.
    HDROP drop = MakeDrop({L"C:\\one.txt", L"C:\\two"});
    list.SendMessage(WM_DROPFILES, reinterpret_cast<WPARAM>(drop));
    ASSERT_EQ(1u, host.drops.size());
    // The list must pass on the very handle it received, once, and leave releasing it to the
    // owner.
    EXPECT_EQ(drop, host.drops[0]);
}
