// The real Quorvin with real input on the X display: the status bar shows
// the prompt of the menu command the keys highlight, in the language the
// program runs in; and the Tool Box command brings the drawing tool bar
// out of its edge when it hides there.
#include "QuorvinProcess.h"
#include "StartedQuorvin.h"
#include "XInput.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

namespace {

const UINT kToolBox = 26032;
const int kStatusBarId = 0xE801;

// A partial translation whose only text is the prompt of Next Page, the
// first command of the board's Page menu.
const char kLanguage[] = "[Language]\r\nLanguage=1031\r\n"
                         "[String]\r\n34136=Turns to the page after this one (translated)\\nNext Page\r\n";
const wchar_t kTranslatedPrompt[] = L"Turns to the page after this one (translated)";

bool WriteTextFile(const CString& path, const char* text)
{
    FILE* file = _wfopen(path, L"wb");
    if (!file)
        return false;
    const bool written = fputs(text, file) >= 0;
    return fclose(file) == 0 && written;
}

// The text of the status bar's first part, read through the message the
// bar answers for any process.
CString StatusText(HWND frame)
{
    HWND bar = ::GetDlgItem(frame, kStatusBarId);
    wchar_t text[256] = {};
    DWORD_PTR length = 0;
    if (!bar || !::SendMessageTimeoutW(bar, WM_GETTEXT, 256, reinterpret_cast<LPARAM>(text), SMTO_ABORTIFHUNG, 2000,
                                       &length))
        return CString();
    return text;
}

class QuorvinTranslatedBoard : public StartedQuorvinActiveBoard
{
protected:
    void PrepareFolder() override
    {
        ASSERT_TRUE(WriteTextFile(folder.Path(L"Config.ini"), "[Main]\r\nLanguage=1031\r\n"));
        ASSERT_TRUE(::CreateDirectoryW(folder.Path(L"Language"), nullptr));
        ASSERT_TRUE(WriteTextFile(folder.Path(L"Language\\Test.lng"), kLanguage));
    }
};

TEST_F(QuorvinTranslatedBoard, TheStatusBarShowsTheHighlightedCommandsPromptFromTheLanguageFile)
{
    ASSERT_TRUE(WaitUntil([&] { return (::GetWindowLongPtrW(frame, GWL_STYLE) & WS_CAPTION) == WS_CAPTION; }))
        << "the board is not in a window";
    HWND bar = ::GetDlgItem(frame, kStatusBarId);
    ASSERT_TRUE(bar && ::IsWindowVisible(bar)) << "the windowed board shows no status bar";
    RECT rc = {};
    ::GetWindowRect(view, &rc);
    ASSERT_TRUE(XMove((rc.left + rc.right) / 2, (rc.top + rc.bottom) / 2));
    // Alt+P opens the Page menu with its first command highlighted.
    ASSERT_TRUE(XKey(L"alt+p"));
    EXPECT_TRUE(WaitUntil([&] { return StatusText(frame) == kTranslatedPrompt; }))
        << "the status bar shows \"" << static_cast<LPCWSTR>(StatusText(frame)) << "\"";
    ASSERT_TRUE(XKey(L"Escape Escape"));
}

// The drawing tool bar hides at the top edge when the board takes the
// activation from it; Tool Box (from the program's menu) slides it in.
using QuorvinToolBox = StartedQuorvinXBoard;

TEST_F(QuorvinToolBox, SlidesTheDrawingToolBarInFromItsEdge)
{
    HWND drawBar = quorvin.WaitForDrawToolBar();
    ASSERT_NE(nullptr, drawBar);
    // The pointer away from the bar's strip, which would slide it in too.
    ASSERT_TRUE(XMove(::GetSystemMetrics(SM_CXSCREEN) / 2, ::GetSystemMetrics(SM_CYSCREEN) * 2 / 3));
    RECT rc = {};
    ASSERT_TRUE(WaitUntil([&] { return ::GetWindowRect(drawBar, &rc) && rc.top < 0 && rc.bottom < 20; }))
        << "the bar did not hide at the top edge: " << rc.left << "," << rc.top << " " << rc.right << ","
        << rc.bottom;
    const int height = rc.bottom - rc.top;

    ::PostMessageW(frame, WM_COMMAND, kToolBox, 0);
    EXPECT_TRUE(WaitUntil([&] { return ::GetWindowRect(drawBar, &rc) && rc.top == 0; }))
        << "the bar stayed at " << rc.left << "," << rc.top << " " << rc.right << "," << rc.bottom;
    EXPECT_EQ(height, rc.bottom - rc.top) << "the bar slid in at another size";
    EXPECT_TRUE(::IsWindowVisible(drawBar));
}

} // namespace
