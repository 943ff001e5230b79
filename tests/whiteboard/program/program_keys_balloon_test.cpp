// The real Quorvin's shortcut-keys balloon as the presenter sees it: F1 over
// the board opens it, and on the screen its keys stand in one column and
// their meanings start together in a second, whatever each key's width.
#include "QuorvinProcess.h"
#include "RootScreenshot.h"
#include "StartedQuorvin.h"
#include "XInput.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <map>
#include <string>
#include <vector>

namespace {

// A run of inked columns on a band of text rows; runs closer than a word
// space are one.
struct InkRun
{
    int left, right;
};

// The balloon's lines of text as read from the screen: each line's runs,
// split where a gap is wider than a space between words.
class BalloonText
{
public:
    static const int kColumnGap = 7;

    bool Read(const Screenshot& shot, const RECT& window)
    {
        m_shot = &shot;
        m_lines.clear();
        // The ground is the colour most of the balloon shows.
        std::map<COLORREF, int> counts;
        for (int y = window.top; y < window.bottom; y += 2)
            for (int x = window.left; x < window.right; x += 2)
                ++counts[shot.At(x, y)];
        m_ground = std::max_element(counts.begin(), counts.end(),
                                    [](const auto& a, const auto& b) { return a.second < b.second; })
                       ->first;
        // The body is framed by its outline: the rows inked across most of
        // the window are its top and bottom, and its sides are the first
        // and last inked columns of the row between them.
        const int width = window.right - window.left;
        int top = -1, bottom = -1;
        for (int y = window.top; y < window.bottom; ++y) {
            int inked = 0;
            for (int x = window.left; x < window.right; ++x)
                inked += Inked(x, y);
            if (inked > width * 3 / 4) {
                if (top < 0)
                    top = y;
                bottom = y;
            }
        }
        if (top < 0 || bottom - top < 40)
            return false;
        const int middle = (top + bottom) / 2;
        int left = window.left, right = window.right - 1;
        while (left < right && !Inked(left, middle))
            ++left;
        while (right > left && !Inked(right, middle))
            --right;
        m_body = RECT{left + 3, top + 3, right - 3, bottom - 3};
        // Bands of inked rows are lines of text.
        for (int y = m_body.top; y < m_body.bottom;) {
            if (!RowInked(y)) {
                ++y;
                continue;
            }
            const int first = y;
            while (y < m_body.bottom && RowInked(y))
                ++y;
            // The rounded corners of the outline leave a dot or two in
            // the body's first and last rows: no text.
            std::vector<InkRun> runs = Runs(first, y);
            if (std::any_of(runs.begin(), runs.end(), [](const InkRun& r) { return r.right - r.left > 2; }))
                m_lines.push_back(runs);
        }
        return true;
    }
    const std::vector<std::vector<InkRun>>& Lines() const { return m_lines; }

private:
    bool Inked(int x, int y) const
    {
        const COLORREF c = m_shot->At(x, y);
        return c != CLR_INVALID && abs(GetRValue(c) - GetRValue(m_ground)) + abs(GetGValue(c) - GetGValue(m_ground)) +
                                           abs(GetBValue(c) - GetBValue(m_ground)) >
                                       150;
    }
    bool RowInked(int y) const
    {
        for (int x = m_body.left; x < m_body.right; ++x)
            if (Inked(x, y))
                return true;
        return false;
    }
    std::vector<InkRun> Runs(int top, int bottom) const
    {
        std::vector<InkRun> runs;
        for (int x = m_body.left; x < m_body.right; ++x) {
            bool inked = false;
            for (int y = top; y < bottom && !inked; ++y)
                inked = Inked(x, y);
            if (!inked)
                continue;
            if (!runs.empty() && x - runs.back().right <= kColumnGap)
                runs.back().right = x;
            else
                runs.push_back(InkRun{x, x});
        }
        return runs;
    }

    const Screenshot* m_shot = nullptr;
    COLORREF m_ground = 0;
    RECT m_body = {};
    std::vector<std::vector<InkRun>> m_lines;
};

// The shortcut-keys balloon of the process, by its title (the desk bar's
// own tip may show beside it).
HWND KeysBalloon(DWORD pid)
{
    for (const wchar_t* cls : {L"BalloonHelpClassDS", L"BalloonHelpClass"})
        for (HWND hwnd = ::FindWindowExW(nullptr, nullptr, cls, nullptr); hwnd;
             hwnd = ::FindWindowExW(nullptr, hwnd, cls, nullptr)) {
            DWORD owner = 0;
            ::GetWindowThreadProcessId(hwnd, &owner);
            if (owner == pid && ::IsWindowVisible(hwnd) && WindowText(hwnd) == L"Shortcut Keys of Screen Drawing")
                return hwnd;
        }
    return nullptr;
}

using QuorvinKeysBalloon = StartedQuorvinActiveBoard;

} // namespace

TEST_F(QuorvinKeysBalloon, F1ShowsTheKeysAndTheirMeaningsInTwoAlignedColumns)
{
    RECT rc = {};
    ::GetWindowRect(view, &rc);
    ASSERT_TRUE(XMove(rc.left + (rc.right - rc.left) / 4, rc.top + (rc.bottom - rc.top) / 4));
    ASSERT_TRUE(XKey(L"F1"));
    HWND balloon = nullptr;
    ASSERT_TRUE(WaitUntil([&] { return (balloon = KeysBalloon(quorvin.Pid())) != nullptr; }))
        << "F1 opened no shortcut-keys balloon";
    RECT window = {};
    ::GetWindowRect(balloon, &window);

    // The lines below the title (with its icon and close button): a key at
    // the left, then its meaning; a meaning too long for its line goes on
    // under itself.
    Screenshot shot;
    BalloonText text;
    int keyLeft = 0;
    std::vector<int> meaningStarts;
    std::vector<int> keysWithoutMeaning;
    const bool read = WaitUntil([&] {
        if (!shot.Take() || !text.Read(shot, window) || text.Lines().size() < 20)
            return false;
        keyLeft = 1 << 30;
        for (size_t i = 1; i < text.Lines().size(); ++i)
            keyLeft = std::min(keyLeft, static_cast<int>(text.Lines()[i].front().left));
        meaningStarts.clear();
        keysWithoutMeaning.clear();
        for (size_t i = 1; i < text.Lines().size(); ++i) {
            const std::vector<InkRun>& line = text.Lines()[i];
            if (line.front().left > keyLeft + BalloonText::kColumnGap)
                meaningStarts.push_back(line.front().left);
            else if (line.size() >= 2)
                meaningStarts.push_back(line[1].left);
            else
                keysWithoutMeaning.push_back(static_cast<int>(i));
        }
        return meaningStarts.size() >= 20;
    });
    ASSERT_TRUE(read) << "the balloon's lines could not be read from the screen";

    EXPECT_TRUE(keysWithoutMeaning.empty()) << keysWithoutMeaning.size()
                                            << " keys run into their meanings, the first on line "
                                            << (keysWithoutMeaning.empty() ? 0 : keysWithoutMeaning.front());
    // What was read, for a failure's message: each line's runs of ink.
    std::string lines;
    for (const std::vector<InkRun>& line : text.Lines()) {
        for (const InkRun& run : line)
            lines += " " + std::to_string(run.left - keyLeft) + "-" + std::to_string(run.right - keyLeft);
        lines += "\n";
    }
    const auto [first, last] = std::minmax_element(meaningStarts.begin(), meaningStarts.end());
    // A letter's own side bearing moves its first pixel by one or two.
    EXPECT_LE(*last - *first, 2) << "the meanings start anywhere from x = " << *first - keyLeft << " to "
                                 << *last - keyLeft << " past the keys' left; the lines' runs:\n"
                                 << lines;
    ::PostMessageW(balloon, WM_CLOSE, 0, 0);
}
