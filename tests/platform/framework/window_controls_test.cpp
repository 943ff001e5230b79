// The control wrappers against real controls.
#include "WindowTestSupport.h"

#include "framework/CommonControls.h"
#include "framework/StdControls.h"

#include <gtest/gtest.h>

// Gives each test its own popup window as parent for real child controls. The assertion in SetUp
// keeps the test body from running without that window.
class ControlsTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(parent.CreateEx(0, nullptr, L"controls", WS_POPUP, 50, 50, 400, 300, nullptr,
                                    nullptr));
    }
    // Outlives the controls, which are locals of the test bodies and so are destroyed before the
    // fixture.
    CWnd parent;
};

TEST_F(ControlsTest, EditBox)
{
    CEdit edit;
    ASSERT_TRUE(edit.Create(WS_VISIBLE | WS_BORDER | ES_MULTILINE, CRect(0, 0, 200, 80), &parent, 1));
    edit.SetWindowText(L"first\r\nsecond");
    EXPECT_EQ(edit.GetLineCount(), 2);
    // first has 5 characters and the line break 2, so the second line starts at index 7.
    EXPECT_EQ(edit.LineIndex(1), 7);
    // Takes a character index and not a line number: 7 lies in second, which has 6 characters.
    EXPECT_EQ(edit.LineLength(7), 6);
    wchar_t line[16] = L"";
    EXPECT_EQ(edit.GetLine(1, line, 15), 6);
    // The text copied by the control is not terminated, so the string is built from the returned
    // count.
    EXPECT_EQ(std::wstring(line, 6), L"second");
    edit.SetSel(1, 4);
    int start = 0;
    int end = 0;
    edit.GetSel(start, end);
    EXPECT_EQ(start, 1);
    EXPECT_EQ(end, 4);
    // The packed form holds the start in the low word and the end in the high word.
    EXPECT_EQ(edit.GetSel(), static_cast<DWORD>(MAKELONG(1, 4)));
    // Replaces characters 1 to 3, the irs of first, which leaves fXt.
    edit.ReplaceSel(L"X");
    CString text;
    edit.GetWindowText(text);
    EXPECT_EQ(text, L"fXt\r\nsecond");
    edit.SetModify(FALSE);
    EXPECT_FALSE(edit.GetModify());
    edit.SetLimitText(5);
    EXPECT_EQ(edit.GetLimitText(), 5u);
    EXPECT_TRUE(edit.SetReadOnly());
    EXPECT_NE(edit.GetStyle() & ES_READONLY, 0u);
}

TEST_F(ControlsTest, ListBox)
{
    CListBox list;
    ASSERT_TRUE(list.Create(WS_VISIBLE | WS_BORDER | LBS_NOTIFY, CRect(0, 0, 150, 120), &parent, 2));
    // Without LBS_SORT the items keep the order in which they were added, so the indexes here are
    // predictable.
    EXPECT_EQ(list.AddString(L"pen"), 0);
    EXPECT_EQ(list.AddString(L"marker"), 1);
    // Inserting at 0 moves the others up: eraser is 0, pen 1 and marker 2 from here on.
    EXPECT_EQ(list.InsertString(0, L"eraser"), 0);
    EXPECT_EQ(list.GetCount(), 3);
    EXPECT_EQ(list.GetCurSel(), LB_ERR);
    // FindString matches a prefix without regard to case, while FindStringExact needs the whole
    // text. A start of -1 searches from the top.
    EXPECT_EQ(list.FindString(-1, L"mar"), 2);
    EXPECT_EQ(list.FindStringExact(-1, L"mar"), LB_ERR);
    EXPECT_EQ(list.SelectString(-1, L"pe"), 1);
    EXPECT_EQ(list.GetCurSel(), 1);
    CString text;
    list.GetText(2, text);
    EXPECT_EQ(text, L"marker");
    int data = 5;
    list.SetItemDataPtr(2, &data);
    EXPECT_EQ(list.GetItemDataPtr(2), &data);
    // The result is the number of items left, not the index that was deleted.
    EXPECT_EQ(list.DeleteString(0), 2);
    list.ResetContent();
    EXPECT_EQ(list.GetCount(), 0);
}

TEST_F(ControlsTest, ComboBox)
{
    CComboBox combo;
    // For a drop-down list the height of 200 includes the opened list.
    ASSERT_TRUE(combo.Create(WS_VISIBLE | CBS_DROPDOWNLIST | WS_VSCROLL, CRect(0, 0, 150, 200), &parent, 3));
    combo.AddString(L"circle");
    combo.AddString(L"square");
    EXPECT_EQ(combo.GetCount(), 2);
    EXPECT_EQ(combo.SetCurSel(1), 1);
    CString text;
    combo.GetLBText(combo.GetCurSel(), text);
    EXPECT_EQ(text, L"square");
    combo.SetItemData(0, 0x1234);
    EXPECT_EQ(combo.GetItemData(0), 0x1234u);
    EXPECT_EQ(combo.FindStringExact(-1, L"circle"), 0);
}

TEST_F(ControlsTest, ButtonAndStatic)
{
    CButton check;
    ASSERT_TRUE(check.Create(L"Check", WS_VISIBLE | BS_AUTOCHECKBOX, CRect(0, 0, 100, 20), &parent, 4));
    EXPECT_EQ(check.GetCheck(), BST_UNCHECKED);
    // Simulates a real click, and an automatic check box then toggles its own state.
    check.SendMessage(BM_CLICK);
    EXPECT_EQ(check.GetCheck(), BST_CHECKED);
    // The low four bits hold the button type; the mask drops the other style bits.
    EXPECT_EQ(check.GetButtonStyle() & 0x0F, static_cast<UINT>(BS_AUTOCHECKBOX));
    CStatic label;
    // The static control needs SS_ICON to accept and return an icon.
    ASSERT_TRUE(label.Create(L"Label", WS_VISIBLE | SS_ICON, CRect(0, 30, 40, 70), &parent));
    // A shared system icon, so it is not destroyed here.
    HICON hIcon = ::LoadIconW(nullptr, IDI_APPLICATION);
    label.SetIcon(hIcon);
    EXPECT_EQ(label.GetIcon(), hIcon);
}

TEST_F(ControlsTest, ScrollBar)
{
    CScrollBar bar;
    ASSERT_TRUE(bar.Create(WS_VISIBLE | SBS_HORZ, CRect(0, 0, 200, 16), &parent, 5));
    SCROLLINFO si = {sizeof(si), SIF_RANGE | SIF_PAGE | SIF_POS, 0, 100, 10, 30, 0};
    bar.SetScrollInfo(&si);
    EXPECT_EQ(bar.GetScrollPos(), 30);
    // The last reachable position leaves one full page visible: 100 - 10 + 1 = 91.
    EXPECT_EQ(bar.GetScrollLimit(), 91);
    int lo = 0;
    int hi = 0;
    bar.GetScrollRange(&lo, &hi);
    EXPECT_EQ(hi, 100);
}

TEST_F(ControlsTest, CommonControls)
{
    CSpinButtonCtrl spin;
    ASSERT_TRUE(spin.Create(WS_VISIBLE | UDS_SETBUDDYINT, CRect(0, 0, 20, 30), &parent, 6));
    spin.SetRange32(-10, 500);
    int lo = 0;
    int hi = 0;
    spin.GetRange32(lo, hi);
    EXPECT_EQ(lo, -10);
    EXPECT_EQ(hi, 500);
    spin.SetPos(300);
    EXPECT_EQ(spin.GetPos(), 300);

    CSliderCtrl slider;
    ASSERT_TRUE(slider.Create(WS_VISIBLE | TBS_HORZ, CRect(0, 40, 200, 70), &parent, 7));
    slider.SetRange(0, 50, TRUE);
    slider.SetPos(70);
    // 70 lies beyond the range of 0 to 50, so the control stops at 50.
    EXPECT_EQ(slider.GetPos(), 50) << "clamped to the range";
    slider.SetPageSize(5);
    EXPECT_EQ(slider.GetPageSize(), 5);

    CProgressCtrl progress;
    ASSERT_TRUE(progress.Create(WS_VISIBLE, CRect(0, 80, 200, 100), &parent, 8));
    progress.SetRange32(0, 1000);
    progress.SetStep(100);
    progress.SetPos(200);
    // StepIt returns the position before the step, 200, and the bar then stands at 300.
    EXPECT_EQ(progress.StepIt(), 200);
    EXPECT_EQ(progress.GetPos(), 300);
    progress.GetRange(lo, hi);
    EXPECT_EQ(hi, 1000);

    CToolTipCtrl tips;
    ASSERT_TRUE(tips.Create(&parent));
    // The tool is identified by its window, so the later calls pass the same slider to reach this
    // entry.
    EXPECT_TRUE(tips.AddTool(&slider, L"Level"));
    EXPECT_EQ(tips.GetToolCount(), 1);
    tips.UpdateTipText(L"Volume", &slider);
    CString text;
    tips.GetText(text, &slider);
    EXPECT_EQ(text, L"Volume");
    tips.DelTool(&slider);
    EXPECT_EQ(tips.GetToolCount(), 0);
}
