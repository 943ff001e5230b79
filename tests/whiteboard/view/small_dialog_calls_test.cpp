// The small dialogs the page view opens, answered as a presenter would: the
// tip that tells how to leave drawing mode (once a run, on the screen page
// only, and never again once "Do not prompt again" is ticked), and the page
// size of a whiteboard page.
#include "PageViewFixture.h"

#include "framework/Archive.h"
#include "framework/MemFile.h"

#include <atomic>
#include <functional>
#include <string>
#include <thread>

using namespace pageviewtest;

namespace {

const UINT kPageSize = 34135;
const int kTipText = 1102;
const int kDontPrompt = 1001;
const int kCanvasWidth = 1235;
const int kCanvasHeight = 1236;

std::wstring TextOf(HWND hwnd)
{
    wchar_t text[512] = {};
    ::GetWindowTextW(hwnd, text, 512);
    return text;
}

// Waits on a thread of its own for a dialog of this process with the given
// caption, lets `answer` fill it in, then presses the button. The time-out
// only bounds a dialog that never shows.
class DialogAnswerer
{
public:
    DialogAnswerer(const wchar_t* caption, std::function<void(HWND)> answer, int button, DWORD timeoutMs = 20000)
        : m_caption(caption), m_answer(std::move(answer)), m_button(button)
    {
        m_thread = std::thread([this, timeoutMs] {
            const DWORD start = ::GetTickCount();
            while (::GetTickCount() - start < timeoutMs) {
                HWND dialog = ::FindWindowW(L"#32770", m_caption.c_str());
                if (dialog && ::IsWindowVisible(dialog)) {
                    m_answer(dialog);
                    ::PostMessageW(dialog, WM_COMMAND, m_button, 0);
                    m_shown = true;
                    return;
                }
                ::Sleep(20);
            }
        });
    }
    ~DialogAnswerer()
    {
        if (m_thread.joinable())
            m_thread.join();
    }
    bool Shown()
    {
        if (m_thread.joinable())
            m_thread.join();
        return m_shown;
    }

private:
    std::wstring m_caption;
    std::function<void(HWND)> m_answer;
    int m_button;
    std::thread m_thread;
    std::atomic<bool> m_shown{false};
};

const wchar_t kTipCaption[] = L"How to Exit Drawing Mode?";

// A first run's options, the one-time tips all on and none shown yet (the
// options object lives as long as the test program).
void FirstRunOptions(CSkelvinOption& options)
{
    CSkelvinOption fresh;
    CMemFile file;
    {
        CArchive store(&file, CArchive::store);
        fresh.Serialize(store);
        store.Close();
    }
    file.SeekToBegin();
    CArchive load(&file, CArchive::load);
    options.Serialize(load);
    load.Close();
    options.ResetShownTips();
}

} // namespace

TEST_F(PageView, TheLeaveDrawingTipShowsOnceARunOnTheScreenPageUntilTurnedOff)
{
    FirstRunOptions(Options());

    // The first drawing on the screen page: the tip, left unticked.
    std::wstring tip;
    {
        DialogAnswerer answer(kTipCaption, [&](HWND d) { tip = TextOf(::GetDlgItem(d, kTipText)); }, IDOK);
        StartDrawing();
        ASSERT_TRUE(answer.Shown()) << "no tip on the first drawing";
    }
    EXPECT_EQ(0u, tip.find(L"1. Press Escape key to switch to select mode")) << tip;
    EXPECT_NE(std::wstring::npos, tip.find(L"\n4. Or click the Windows/Drawing button on the tool box."));

    // Once a run: drawing again shows nothing.
    ASSERT_TRUE(View().bSwitchState(DisplayOverlay, FALSE, 0));
    {
        DialogAnswerer answer(kTipCaption, [](HWND) {}, IDOK, 600);
        StartDrawing();
        EXPECT_FALSE(answer.Shown()) << "the tip came twice in one run";
    }

    // The next run shows it again; ticking the box turns it off for good.
    Options().ResetShownTips();
    ASSERT_TRUE(View().bSwitchState(DisplayOverlay, FALSE, 0));
    {
        DialogAnswerer answer(kTipCaption,
                              [](HWND d) { ::SendMessageW(::GetDlgItem(d, kDontPrompt), BM_SETCHECK, BST_CHECKED, 0); },
                              IDOK);
        StartDrawing();
        ASSERT_TRUE(answer.Shown()) << "no tip in the next run";
    }
    Options().ResetShownTips();
    EXPECT_FALSE(Options().CanShowTip(TipLeaveDrawing));
}

TEST_F(PageView, TheLeaveDrawingTipNeverShowsOnABoard)
{
    FirstRunOptions(Options());
    m_doc.GetManager()->ActivatePage(1001);
    DialogAnswerer answer(kTipCaption, [](HWND) {}, IDOK, 600);
    StartDrawing();
    EXPECT_FALSE(answer.Shown());
    EXPECT_TRUE(Options().CanShowTip(TipLeaveDrawing)) << "the board used up the tip";
}

TEST_F(PageView, PageSizeSetsABoardsCanvasAndMarksItModified)
{
    m_doc.GetManager()->ActivatePage(1001);
    StartDrawing();
    const CRect before = Page()->GetCanvasRect();
    ASSERT_FALSE(m_doc.IsModified());

    // Cancel changes nothing.
    {
        DialogAnswerer answer(L"Resize Canvas", [](HWND) {}, IDCANCEL);
        Command(kPageSize);
        ASSERT_TRUE(answer.Shown()) << "no page-size dialog on a board";
    }
    EXPECT_EQ(before, Page()->GetCanvasRect());
    EXPECT_FALSE(m_doc.IsModified());

    // The dialog shows the canvas as it is; OK takes the new size.
    std::wstring shownWidth, shownHeight;
    {
        DialogAnswerer answer(L"Resize Canvas",
                              [&](HWND d) {
                                  shownWidth = TextOf(::GetDlgItem(d, kCanvasWidth));
                                  shownHeight = TextOf(::GetDlgItem(d, kCanvasHeight));
                                  ::SetWindowTextW(::GetDlgItem(d, kCanvasWidth), L"1500");
                                  ::SetWindowTextW(::GetDlgItem(d, kCanvasHeight), L"900");
                              },
                              IDOK);
        Command(kPageSize);
        ASSERT_TRUE(answer.Shown());
    }
    EXPECT_EQ(std::to_wstring(before.Width()), shownWidth);
    EXPECT_EQ(std::to_wstring(before.Height()), shownHeight);
    EXPECT_EQ(CRect(0, 0, 1500, 900), Page()->GetCanvasRect());
    EXPECT_TRUE(m_doc.IsModified());
}

TEST_F(PageView, PageSizeAsksNothingOnTheScreenPage)
{
    StartDrawing();
    const CRect before = Page()->GetCanvasRect();
    DialogAnswerer answer(L"Resize Canvas", [](HWND) {}, IDOK, 600);
    Command(kPageSize);
    EXPECT_FALSE(answer.Shown());
    EXPECT_EQ(before, Page()->GetCanvasRect());
}
