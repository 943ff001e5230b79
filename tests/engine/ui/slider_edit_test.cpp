// The slider edit box: typing keeps a number within the range, F4 opens
// the slider, dragging and keys set the number, and the parent hears of
// each change and of the slider closing.
#include "engine/ui/FOSliderEdit.h"
#include "PickerTestSupport.h"

#include <gtest/gtest.h>

namespace {
class CountingSliderEdit : public CFOSliderEdit
{
public:
    int m_nBeeps = 0;
    void OnInvalidInput() override { ++m_nBeeps; }
};

class SliderEdit : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_owner.Make());
        ASSERT_TRUE(m_edit.Create(0, WS_CHILD | WS_VISIBLE | WS_BORDER | ES_AUTOHSCROLL, CRect(20, 20, 120, 44), &m_owner,
                                  28301));
        m_edit.m_nMin = 1;
        m_edit.m_nMax = 40;
        m_edit.SetValue(5);
        m_owner.Take();
    }
    void TearDown() override
    {
        m_edit.DestroyWindow();
        m_owner.DestroyWindow();
    }
    void Type(const wchar_t* text)
    {
        for (const wchar_t* p = text; *p; ++p)
            m_edit.SendMessage(WM_CHAR, *p, 1);
    }
    CString Text()
    {
        CString s;
        m_edit.GetWindowText(s);
        return s;
    }

    NoteOwner m_owner;
    CountingSliderEdit m_edit;
};
} // namespace

TEST_F(SliderEdit, TypingKeepsANumberWithinTheRange)
{
    EXPECT_EQ(CString(L"5"), Text());
    EXPECT_TRUE(m_owner.Take().empty()); // setting the value tells nobody
    m_edit.SetSel(0, -1);
    Type(L"4");
    EXPECT_EQ((std::vector<Note>{ { 1337, 4, 28301 } }), m_owner.Take());
    Type(L"1"); // 41: out of range
    EXPECT_EQ(1, m_edit.m_nBeeps);
    EXPECT_EQ(CString(L"4"), Text());
    EXPECT_EQ(4, m_edit.GetValue());
    m_edit.SetSel(0, -1);
    Type(L"-"); // a lone sign stays until the next character
    EXPECT_EQ(CString(L"-"), Text());
    Type(L"3");
    EXPECT_EQ(CString(L"4"), Text());
    m_edit.SetSel(0, -1);
    Type(L"x");
    EXPECT_EQ(CString(L"4"), Text());
    Type(L" ");
    EXPECT_EQ(CString(L"4"), Text());
    m_edit.SetValue(99); // ignored outside the range
    EXPECT_EQ(4, m_edit.GetValue());
}

TEST_F(SliderEdit, TheSliderSetsTheNumberFromEndToEnd)
{
    EXPECT_FALSE(m_edit.GetButtonRect().IsRectEmpty());
    // The slider closes when the application loses activation, which another
    // program on the shared test display may cause at any moment: such a
    // disturbed attempt is made again. The slider is reached through its
    // window handle only, since it deletes itself when it closes.
    std::vector<Note> moves, closing;
    CString textAtEnd;
    bool undisturbed = false;
    for (int attempt = 0; attempt < 5 && !undisturbed; ++attempt)
    {
        m_edit.SetValue(5);
        m_owner.Take();
        Key(m_edit, VK_F4);
        ASSERT_NE(nullptr, m_edit.GetSlider());
        const HWND hSlider = m_edit.GetSlider()->GetSafeHwnd();
        EXPECT_EQ(1, m_edit.GetButtonState()); // pushed while open
        CRect rcSlider, rcEdit;
        ::GetWindowRect(hSlider, &rcSlider);
        m_edit.GetWindowRect(&rcEdit);
        EXPECT_EQ(CRect(rcEdit.right - 150, rcEdit.bottom, rcEdit.right, rcEdit.bottom + 20), rcSlider);
        EXPECT_EQ(CFOPopupSliderWnd::ThumbOffset(5, 1, 40), m_edit.GetSlider()->GetThumbOffset());

        ::SendMessageW(hSlider, WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(149, 10)); // far right
        ::SendMessageW(hSlider, WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(0, 10));   // far left
        ::SendMessageW(hSlider, WM_KEYDOWN, VK_LEFT, 1);                       // clamped at the minimum
        ::SendMessageW(hSlider, WM_KEYDOWN, VK_RIGHT, 1);
        moves = m_owner.Take();
        undisturbed = m_edit.GetSlider() != nullptr;
        ::SendMessageW(hSlider, WM_KEYDOWN, VK_ESCAPE, 1);
        closing = m_owner.Take();
        textAtEnd = Text();
    }
    ASSERT_TRUE(undisturbed);
    EXPECT_EQ((std::vector<Note>{ { 1337, 40, 28301 }, { 1337, 1, 28301 }, { 1337, 1, 28301 }, { 1337, 2, 28301 } }),
              moves);
    EXPECT_EQ(nullptr, m_edit.GetSlider());
    EXPECT_EQ((std::vector<Note>{ { 1338, 2, 28301 } }), closing);
    EXPECT_EQ(CString(L"2"), textAtEnd);
    EXPECT_EQ(2, m_edit.GetValue());
    EXPECT_EQ(0, m_edit.GetButtonState());
}

TEST(SliderThumb, AnEmptyRangePutsTheThumbAtTheStart)
{
    const struct
    {
        int value, min, max, offset;
    } cases[] = { { 1, 1, 40, 0 }, { 40, 1, 40, 126 }, { 20, 1, 40, 61 }, { 7, 7, 7, 0 }, { 0, 0, 0, 0 } };
    for (const auto& c : cases)
        EXPECT_EQ(c.offset, CFOPopupSliderWnd::ThumbOffset(c.value, c.min, c.max)) << c.value << " " << c.min;
}

TEST_F(SliderEdit, ADisabledBoxShowsItsButtonInactive)
{
    m_edit.EnableWindow(FALSE);
    EXPECT_EQ(2, m_edit.GetButtonState());
    m_edit.EnableWindow(TRUE);
    EXPECT_EQ(0, m_edit.GetButtonState());
}
