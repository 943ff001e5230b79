// The pointer pictures that ship beside Tessalex, seen on the screen: the
// pointer effect's hot key (F8 by default) shows the chosen picture at the
// cursor, its hot spot where the file name says.
#include "ScreenPixels.h"
#include "TessalexTest.h"

#include "pointer/app/TessalyOption.h"

#include <gtest/gtest.h>

#include <gdiplus.h>

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

using namespace tessalex;

namespace {

// Checks on the real screen that a pointer picture appears at the cursor and goes away again. For
// each picture the test saves an option file naming it, starts the program, sends the hot key,
// then looks for a window of the picture's exact size and compares screen pixels with the decoded
// file. A second press must hide the window, and the process must end before the next picture's
// turn. The option file is shared with the program, so the fixture keeps its bytes from
// construction until teardown.
std::wstring ProgramFolder()
{
    const std::wstring exe = ExePath();
    return exe.substr(0, exe.find_last_of(L'\\'));
}

// Compares the three low bytes separately and ignores the top one. A difference of 24 still
// passes: 0xFF against 0xE7 is near, 0xFF against 0xE6 is not.
bool Near(DWORD a, DWORD b)
{
    for (int shift : {0, 8, 16})
        if (std::abs(int((a >> shift) & 0xFF) - int((b >> shift) & 0xFF)) > 24)
            return false;
    return true;
}

// A shown window of the process with exactly that rectangle.
bool ShowsWindowAt(DWORD pid, const RECT& expected)
{
    struct Search
    {
        DWORD pid;
        RECT expected;
        bool found;
    } search = {pid, expected, false};
    ::EnumWindows(
        [](HWND hwnd, LPARAM lp) -> BOOL {
            Search* s = reinterpret_cast<Search*>(lp);
            DWORD owner = 0;
            ::GetWindowThreadProcessId(hwnd, &owner);
            RECT rect = {};
            ::GetWindowRect(hwnd, &rect);
            if (owner == s->pid && ::IsWindowVisible(hwnd) && ::EqualRect(&rect, &s->expected))
                s->found = true;
            // Returning FALSE ends the enumeration, so the search stops at the first match.
            return !s->found;
        },
        reinterpret_cast<LPARAM>(&search));
    return search.found;
}

// Press and release go in one SendInput call, so no other input can fall between them.
void PressKey(WORD key)
{
    INPUT input[2] = {};
    input[0].type = input[1].type = INPUT_KEYBOARD;
    input[0].ki.wVk = input[1].ki.wVk = key;
    input[1].ki.dwFlags = KEYEVENTF_KEYUP;
    ::SendInput(2, input, sizeof(INPUT));
}

// The option file as it was, put back when the test ends.
class KeptOptions
{
public:
    KeptOptions() : m_path(DataFolder() + L"\\pointeroption.data")
    {
        std::ifstream in(m_path.c_str(), std::ios::binary);
        // Remembers a missing file apart from an empty one, since the destructor deletes in the
        // first case and rewrites in the second.
        m_existed = in.good();
        m_bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    ~KeptOptions()
    {
        if (!m_existed) {
            ::DeleteFileW(m_path.c_str());
            return;
        }
        std::ofstream out(m_path.c_str(), std::ios::binary | std::ios::trunc);
        out.write(m_bytes.data(), static_cast<std::streamsize>(m_bytes.size()));
    }

private:
    std::wstring m_path;
    bool m_existed = false;
    std::string m_bytes;
};

class PointerPictures : public TessalexTest
{
protected:
    void SetUp() override
    {
        TessalexTest::SetUp();
        Gdiplus::GdiplusStartupInput input;
        ASSERT_EQ(Gdiplus::Ok, Gdiplus::GdiplusStartup(&m_gdiplus, &input, nullptr));
    }
    void TearDown() override
    {
        // The base teardown runs first, so the option file is restored after anything it does.
        // GDI+ shuts down last; the test's bitmaps are locals of its loop and are gone by then.
        TessalexTest::TearDown();
        m_options.reset();
        Gdiplus::GdiplusShutdown(m_gdiplus);
    }

    // Built with the fixture, before SetUp runs, so the bytes are read before the test saves its
    // own options.
    std::unique_ptr<KeptOptions> m_options{new KeptOptions};
    ULONG_PTR m_gdiplus = 0;
};

} // namespace

TEST_F(PointerPictures, TheHotKeyShowsTheShippedPictureAtTheCursor)
{
    const struct
    {
        const wchar_t* file;
        int hotSpot; // -1: the picture is centred on the cursor
    } pictures[] = {
        {L"arrow_red-2.png", 2},
        {L"crosshair.png", -1},
    };
    const int cx = ::GetSystemMetrics(SM_CXSCREEN) / 2, cy = ::GetSystemMetrics(SM_CYSCREEN) / 2;
    for (const auto& p : pictures) {
        SCOPED_TRACE(::testing::PrintToString(std::wstring(p.file)));
        const std::wstring path = ProgramFolder() + L"\\model\\pointer\\" + p.file;
        std::unique_ptr<Gdiplus::Bitmap> picture(Gdiplus::Bitmap::FromFile(path.c_str()));
        ASSERT_TRUE(picture && picture->GetLastStatus() == Gdiplus::Ok) << "the build put no picture beside Tessalex";
        const int width = static_cast<int>(picture->GetWidth()), height = static_cast<int>(picture->GetHeight());

        // The picture chosen and drawn fully opaque, as the pointer page
        // stores a choice.
        CTessalyOption option;
        // Loading first keeps the other options as they are; only the picture and opacity change.
        option.Load(DataFolder().c_str());
        option.m_strPointerImage = path.c_str();
        option.m_nPointerOpacity = 100;
        ASSERT_TRUE(option.Save(DataFolder().c_str()));
        const CHotKey* key = option.GetHotKey(HotKeyPointer);
        // PressKey sends a single key, so a combination with modifiers could not be triggered
        // here.
        ASSERT_TRUE(key->m_nEnabled && !key->m_nCtrl && !key->m_nShift && !key->m_nAlt && !key->m_nWin)
            << "the pointer's hot key is a key without modifiers";

        HANDLE process = nullptr;
        HWND window = nullptr;
        ASSERT_TRUE(StartedTessalex(L"", process, window, 20000));
        const DWORD pid = ::GetProcessId(process);
        ::SetCursorPos(cx, cy);
        // With the cursor at 960, a hot spot of 2 puts the left edge at 958; a centred picture 33
        // wide starts at 960 - 16 = 944.
        const int left = p.hotSpot >= 0 ? cx - p.hotSpot : cx - width / 2;
        const int top = p.hotSpot >= 0 ? cy - p.hotSpot : cy - height / 2;
        const RECT at = {left, top, left + width, top + height};

        PressKey(static_cast<WORD>(key->m_nVirtualKey));
        // From here on the checks are EXPECTs, so a failure still reaches the /u run and
        // CloseHandle below.
        EXPECT_TRUE(pointertest::PumpUntil(10000, [&] { return ShowsWindowAt(pid, at); }))
            << "no window of the picture's size at the cursor";

        // Every opaque pixel of the picture, on the screen where it belongs.
        int opaque = 0, matching = 0;
        const auto pictureShows = [&] {
            const std::vector<DWORD> shown = ScreenPixels(at);
            // Reset on each poll, so the failure message reports the last attempt and not a sum.
            opaque = matching = 0;
            if (shown.size() != size_t(width * height))
                return false;
            for (int y = 0; y < height; ++y) {
                for (int x = 0; x < width; ++x) {
                    Gdiplus::Color colour;
                    picture->GetPixel(x, y, &colour);
                    // Partly transparent pixels mix with whatever lies behind, so their screen
                    // colour cannot be foretold.
                    if (colour.GetA() != 255)
                        continue;
                    ++opaque;
                    const DWORD expected = (DWORD(colour.GetR()) << 16) | (DWORD(colour.GetG()) << 8) | colour.GetB();
                    matching += Near(shown[size_t(y * width + x)], expected) ? 1 : 0;
                }
            }
            // Of 200 opaque pixels 190 must match. Without the first test, a picture with none
            // would pass as 0 >= 0.
            return opaque > 0 && matching * 100 >= opaque * 95;
        };
        EXPECT_TRUE(pointertest::PumpUntil(5000, pictureShows)) << matching << " of " << opaque << " opaque pixels show";
        EXPECT_GT(opaque, width * height / 20) << "a picture with hardly anything to show";

        PressKey(static_cast<WORD>(key->m_nVirtualKey));
        EXPECT_TRUE(pointertest::PumpUntil(10000, [&] { return !ShowsWindowAt(pid, at); })) << "F8 again hides it";
        EXPECT_EQ(0, RunTessalex(L"/u"));
        EXPECT_EQ(WAIT_OBJECT_0, ::WaitForSingleObject(process, 10000));
        ::CloseHandle(process);
    }
}
