// The tips of the program's tool bars come from the command strings of the
// chosen language: the part after the line break, and no tip where that
// part is empty or missing.
#include "DrawBarFixture.h"

#include "tests/engine/controls/ScratchLanguage.h"

#include <commctrl.h>

#include <map>
#include <string>
#include <vector>

namespace drawbartest {
namespace {

const UINT kPencil = 32778, kLine = 32776, kEraser = 34122, kText = 32779;

// The tool-tip controls of this thread.
std::vector<HWND> TipWindows()
{
    std::vector<HWND> found;
    ::EnumThreadWindows(
        ::GetCurrentThreadId(),
        [](HWND hwnd, LPARAM lp) -> BOOL {
            wchar_t cls[64] = {};
            ::GetClassNameW(hwnd, cls, 64);
            if (_wcsicmp(cls, TOOLTIPS_CLASSW) == 0)
                reinterpret_cast<std::vector<HWND>*>(lp)->push_back(hwnd);
            return TRUE;
        },
        reinterpret_cast<LPARAM>(&found));
    return found;
}

// Command -> tip text, for every tool over the bar.
std::map<UINT, std::wstring> Tips(HWND hBar)
{
    std::map<UINT, std::wstring> tips;
    for (HWND hTip : TipWindows()) {
        const int count = static_cast<int>(::SendMessageW(hTip, TTM_GETTOOLCOUNT, 0, 0));
        for (int i = 0; i < count; ++i) {
            wchar_t text[1024] = {};
            TOOLINFOW ti = {};
            ti.cbSize = sizeof ti;
            ti.lpszText = text;
            if (::SendMessageW(hTip, TTM_ENUMTOOLSW, i, reinterpret_cast<LPARAM>(&ti)) && ti.hwnd == hBar)
                tips[static_cast<UINT>(ti.uId)] = text;
        }
    }
    return tips;
}

std::map<UINT, std::wstring> TipsOfNewBar(CWnd& parent)
{
    const UINT ids[] = {kPencil, 0, kLine, kEraser, kText};
    CExtToolBar bar;
    std::map<UINT, std::wstring> tips;
    if (bar.CreateEx(&parent, 0, WS_CHILD | CBRS_ALIGN_TOP | CBRS_TOOLTIPS, CRect(1, 1, 1, 1), 601) &&
        bar.LoadButtons(ids, 5, IDR_DRAWTOOLS_BAR, 0, TRUE)) {
        // The tips are made when the pointer first comes over the bar.
        bar.SendMessage(WM_MOUSEMOVE, 0, MAKELPARAM(2, 2));
        tips = Tips(bar.GetSafeHwnd());
    }
    bar.DestroyWindow();
    return tips;
}

} // namespace

TEST_F(DrawBar, ToolTipsComeFromTheChosenLanguagesCommandStrings)
{
    struct Case
    {
        const char* name;
        std::string strings; // the language's [String] lines, none: built-in texts
        std::map<UINT, std::wstring> tips;
    };
    const Case cases[] = {
        {"built-in", "", {{kPencil, L"Pencil"}, {kLine, L"Line"}, {kEraser, L"Eraser"}, {kText, L"Text"}}},
        {"translated",
         "32778=Freihand zeichnen\\nStift\r\n"
         "32776=Linien\\n\r\n"       // nothing after the break: no tip
         "34122=Radieren\r\n"        // no break at all: no tip
         "32779=Text\\nText\\nmehr\r\n", // only the first break splits
         {{kPencil, L"Stift"}, {kText, L"Text\nmehr"}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.strings.empty()) {
            EXPECT_EQ(c.tips, TipsOfNewBar(m_frame));
        } else {
            ScratchLanguage language(c.strings);
            ASSERT_NE(0u, language.Language());
            EXPECT_EQ(c.tips, TipsOfNewBar(m_frame));
        }
    }
}

} // namespace drawbartest
