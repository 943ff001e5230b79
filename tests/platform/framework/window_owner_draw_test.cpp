// Owner-draw requests reflected to the standard controls, and item texts
// read into a string.
#include "WindowTestSupport.h"

#include "framework/StdControls.h"

#include <gtest/gtest.h>

#include <functional>

namespace {
// Checks that the standard controls answer owner-draw requests handed to OnChildNotify, and that
// reading an item replaces whatever a string held before. The two templates put counters in place
// of the virtual draw and measure handlers, so the first test compares counts around a direct call
// and creates no window. The second test needs real windows: the popup parent comes first, then
// both boxes as its children, and destroying the parent ends them too.
template<class Control> class Drawn : public Control
{
public:
    void DrawItem(LPDRAWITEMSTRUCT) override { ++draws; }
    int draws = 0;
};

// Builds on the drawing counter, so one object counts both kinds of request separately. The
// override compiles only over a control with a virtual MeasureItem.
template<class Control> class Measured : public Drawn<Control>
{
public:
    void MeasureItem(LPMEASUREITEMSTRUCT) override { ++measures; }
    int measures = 0;
};
}

TEST(OwnerDraw, ControlsHandleTheRequestsTheyDraw)
{
    Drawn<CStatic> label;
    Drawn<CButton> button;
    Measured<CListBox> list;
    Measured<CComboBox> combo;
    DRAWITEMSTRUCT dis = {};
    MEASUREITEMSTRUCT mis = {};
    const struct
    {
        const char* control;
        CWnd* wnd;
        UINT message;
        LPARAM lParam;
        // A callable lets a row watch draws, measures or, for WM_DELETEITEM, their sum, which
        // shows that neither handler ran.
        std::function<int()> calls; // of the handler the message should reach
        bool handled;
    } cases[] = {
        {"static", &label, WM_DRAWITEM, reinterpret_cast<LPARAM>(&dis), [&] { return label.draws; }, true},
        {"static", &label, WM_MEASUREITEM, reinterpret_cast<LPARAM>(&mis), [&] { return label.draws; }, false},
        {"button", &button, WM_DRAWITEM, reinterpret_cast<LPARAM>(&dis), [&] { return button.draws; }, true},
        {"button", &button, WM_MEASUREITEM, reinterpret_cast<LPARAM>(&mis), [&] { return button.draws; }, false},
        {"list", &list, WM_DRAWITEM, reinterpret_cast<LPARAM>(&dis), [&] { return list.draws; }, true},
        {"list", &list, WM_MEASUREITEM, reinterpret_cast<LPARAM>(&mis), [&] { return list.measures; }, true},
        {"list", &list, WM_DELETEITEM, 0, [&] { return list.draws + list.measures; }, false},
        {"combo", &combo, WM_DRAWITEM, reinterpret_cast<LPARAM>(&dis), [&] { return combo.draws; }, true},
        {"combo", &combo, WM_MEASUREITEM, reinterpret_cast<LPARAM>(&mis), [&] { return combo.measures; }, true},
    };
    for (const auto& c : cases)
    {
        // Rows share the controls, so counts carry over and only the difference matters: before
        // WM_DELETEITEM the list's sum is already 2 and must stay 2.
        const int before = c.calls();
        // 77 is neither TRUE nor FALSE, so an unhandled request that still wrote a result would be
        // noticed.
        LRESULT result = 77;
        const BOOL handled = c.wnd->OnChildNotify(c.message, 0, c.lParam, &result);
        EXPECT_EQ(c.handled, handled != FALSE) << c.control << " " << c.message;
        EXPECT_EQ(c.handled ? 1 : 0, c.calls() - before) << c.control << " " << c.message;
        EXPECT_EQ(c.handled ? TRUE : 77, result) << c.control << " " << c.message;
    }
    // No answer is asked for: the request is handled all the same.
    EXPECT_TRUE(list.OnChildNotify(WM_MEASUREITEM, 0, reinterpret_cast<LPARAM>(&mis), nullptr));
}

TEST(OwnerDraw, ItemTextsOfListAndComboBoxes)
{
    CWnd parent;
    ASSERT_TRUE(parent.CreateEx(0, nullptr, L"items", WS_POPUP, 50, 50, 300, 200, nullptr, nullptr));
    CListBox list;
    ASSERT_TRUE(list.Create(WS_CHILD | LBS_HASSTRINGS, CRect(0, 0, 100, 100), &parent, 1));
    CComboBox combo;
    ASSERT_TRUE(combo.Create(WS_CHILD | CBS_DROPDOWNLIST | CBS_HASSTRINGS, CRect(0, 0, 100, 100), &parent, 2));
    // Neither box has a sort style, so items keep the order they are added in: index 0 is the
    // empty text, index 1 the word.
    list.AddString(L"");
    list.AddString(L"pen");
    combo.AddString(L"");
    combo.AddString(L"marker");
    const struct
    {
        int index;
        const wchar_t* list;
        const wchar_t* combo;
    } cases[] = {
        {1, L"pen", L"marker"},
        {0, L"", L""},
        {2, L"", L""}, // past the end: the string is emptied
        {-1, L"", L""},
    };
    for (const auto& c : cases)
    {
        // Starting from a non-empty text makes the rows that expect an empty one fail if the call
        // leaves the string alone.
        CString text = L"old";
        list.GetText(c.index, text);
        EXPECT_EQ(CString(c.list), text) << c.index;
        text = L"old";
        combo.GetLBText(c.index, text);
        EXPECT_EQ(CString(c.combo), text) << c.index;
    }
    parent.DestroyWindow();
}
