// The real Quorvin with a gallery beside it: the frame opens the
// shapes-and-gallery bar, its command hides and shows it, and a gallery
// picture or a shape template dragged from the bar with the real mouse lands
// on the board.
#include "StartedQuorvin.h"

#include "ScratchFolder.h"
#include "engine/shapes/FOCompositeShape.h"
#include "engine/shapes/FORectShape.h"
#include "engine/toolbox/FOToolBoxItem.h"
#include "engine/toolbox/FOToolBoxPage.h"
#include "whiteboard/app/OImageShape.h"
#include "whiteboard/app/SkelvinDoc.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

const UINT kWhiteboard = 34069;
const UINT kShapesBarCommand = 34070;
const int kToolBoxId = 1232;
const int kPageWndId = 21321;

// A 2 x 2 24-bit BMP file, all red.
std::vector<BYTE> RedBmp()
{
    std::vector<BYTE> b = {'B', 'M', 70, 0, 0, 0, 0, 0, 0, 0, 54, 0, 0, 0, 40, 0, 0, 0, 2, 0, 0, 0, 2, 0, 0, 0,
                           1,   0,   24, 0, 0, 0, 0, 0, 16, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0};
    for (int row = 0; row < 2; ++row) {
        for (int x = 0; x < 2; ++x)
            b.insert(b.end(), {0, 0, 255});
        b.insert(b.end(), {0, 0});
    }
    return b;
}

std::wstring Num(int n)
{
    return std::to_wstring(n);
}

// The bar: the process's top-level window with the bar's caption.
HWND FindShapesBar(const QuorvinProcess& quorvin)
{
    HWND found = nullptr;
    WaitUntil([&] {
        for (HWND hwnd = ::FindWindowExW(nullptr, nullptr, nullptr, L"Shapes, Gallery"); hwnd && !found;
             hwnd = ::FindWindowExW(nullptr, hwnd, nullptr, L"Shapes, Gallery")) {
            DWORD pid = 0;
            ::GetWindowThreadProcessId(hwnd, &pid);
            if (pid == quorvin.Pid())
                found = hwnd;
        }
        return found != nullptr;
    });
    return found;
}

bool WaitVisible(HWND hwnd, bool visible)
{
    return WaitUntil([&] { return (::IsWindowVisible(hwnd) != FALSE) == visible; });
}

// What a saved profile holds on board page 1001: its shapes' class names
// and, for pictures, their files; for composites, their members' class names.
struct Board
{
    bool read = false;
    std::vector<CString> kinds;
    std::vector<CString> pictures;
    std::vector<CString> members;
};

Board BoardIn(const CString& path)
{
    Board board;
    CSkelvinDoc doc;
    if (::GetFileAttributesW(path) == INVALID_FILE_ATTRIBUTES || !doc.OnOpenDocument(path))
        return board;
    CFOMultiPageModel* page = doc.GetManager()->FindPageById(1001);
    if (!page)
        return board;
    board.read = true;
    for (POSITION pos = page->GetShapes().GetHeadPosition(); pos;) {
        CFODrawShape* shape = page->GetShapes().GetNext(pos);
        board.kinds.push_back(CString(shape->GetRuntimeClass()->m_lpszClassName));
        if (OImageShape* picture = dynamic_cast<OImageShape*>(shape))
            board.pictures.push_back(picture->GetPicturePath());
        if (CFOCompositeShape* composite = dynamic_cast<CFOCompositeShape*>(shape))
            for (POSITION m = composite->GetChildren().GetHeadPosition(); m;) {
                CFODrawShape* member = composite->GetChildren().GetNext(m);
                board.members.push_back(CString(member->GetRuntimeClass()->m_lpszClassName));
            }
    }
    return board;
}

// Saves the board again and again until what it holds passes the check (the
// drop may be handled after the release has reached the program), or gives
// the last board read.
template <typename Check> Board SavedBoardOnceItPasses(HWND frame, const CString& profile, Check check)
{
    Board board;
    WaitUntil(
        [&] {
            board = QuorvinProcess::SaveProfile(frame, profile) ? BoardIn(profile) : Board();
            return board.read && check(board);
        },
        20000);
    return board;
}

// The pointer stands at the point as the program's side sees it.
bool PointerAt(POINT pt)
{
    return WaitUntil([&] {
        POINT at = {};
        return ::GetCursorPos(&at) && at.x == pt.x && at.y == pt.y;
    });
}

// Drags from a screen point to another with the real pointer, as a hand
// does: a press, small moves, steps to the target and a release. The press
// comes once the program sees the pointer at the start, and the release
// once it holds the mouse for the drag with the pointer at the target; the
// call returns when the release has reached it.
bool DragFromTo(const QuorvinProcess& quorvin, POINT from, POINT to)
{
    if (!Xdotool(L"mousemove " + Num(from.x) + L" " + Num(from.y)) || !PointerAt(from))
        return false;
    std::wstring drag = L"mousedown 1 sleep 0.1";
    for (int d = 3; d <= 9; d += 3)
        drag += L" mousemove " + Num(from.x - d) + L" " + Num(from.y + d) + L" sleep 0.05";
    for (int step = 1; step <= 10; ++step)
        drag += L" mousemove " + Num(from.x + (to.x - from.x) * step / 10) + L" " +
                Num(from.y + (to.y - from.y) * step / 10) + L" sleep 0.05";
    const auto dragging = [&] {
        GUITHREADINFO info = {sizeof(info)};
        return ::GetGUIThreadInfo(quorvin.MainThreadId(), &info) && info.hwndCapture;
    };
    return Xdotool(drag) && PointerAt(to) && WaitUntil(dragging) && Xdotool(L"mouseup 1") &&
           quorvin.WaitForDragEnd();
}

HWND Failed(const char* why)
{
    ADD_FAILURE() << why;
    return nullptr;
}

// Starts the program installed in the folder, shows the board with the bar
// over it and drags the first item of the bar's open page onto the board
// with the real pointer, as a hand does: a press, a few small moves inside
// the bar, then steps to the board and a release. The frame, or null.
HWND StartAndDragTheFirstItem(QuorvinProcess& quorvin, const CString& exe)
{
    if (!quorvin.Start(exe))
        return Failed("the program did not start");
    HWND frame = quorvin.WaitForFrame();
    HWND bar = frame ? FindShapesBar(quorvin) : nullptr;
    if (!bar || !WaitVisible(bar, true))
        return Failed("no shapes bar shown");
    HWND page = ::GetDlgItem(::GetDlgItem(bar, kToolBoxId), kPageWndId);
    if (!page)
        return Failed("the bar has no page window");

    ::PostMessageW(frame, WM_COMMAND, kWhiteboard, 0);
    if (!WaitUntil([&] { return ::IsWindowVisible(frame); }) || !RoundTrip(frame))
        return Failed("no board shown");
    HWND view = ::GetDlgItem(frame, 0xE900);
    if (!view)
        return Failed("the board has no view");
    // The board may have come up over the bar; the bar is a tool window the
    // presenter keeps in reach.
    ::SetWindowPos(bar, HWND_TOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);

    // The first item: icons 69 pixels wide with a gap of 4 in centred
    // columns, below a gap of 9.
    RECT rcPage = {};
    ::GetClientRect(page, &rcPage);
    const int columns = std::max(1, static_cast<int>(rcPage.right) / 73);
    POINT from = {(rcPage.right - 73 * columns) / 2 + 34, 30};
    ::ClientToScreen(page, &from);
    RECT rcView = {};
    ::GetWindowRect(view, &rcView);
    const int x1 = rcView.left + (rcView.right - rcView.left) / 3;
    const int y1 = rcView.top + (rcView.bottom - rcView.top) / 2;
    if (!WaitUntil([&] { return ::GetAncestor(::WindowFromPoint(from), GA_ROOT) == bar; }))
        return Failed("the bar is covered where the drag starts");
    if (!DragFromTo(quorvin, from, POINT{x1, y1}))
        return Failed("the drag did not reach the program");
    return frame;
}

// The program installed in the folder with its data, the first item of the
// bar's open page dragged onto the board, the board saved; the program is
// to have lived through the drag and to exit cleanly.
Board BoardAfterDraggingTheFirstItem(const ScratchFolder& folder)
{
    const CString exe = QuorvinProcess::InstallIn(folder.Path(L""));
    QuorvinProcess quorvin;
    HWND frame = StartAndDragTheFirstItem(quorvin, exe);
    if (!frame)
        return Board();
    const Board board =
        SavedBoardOnceItPasses(frame, folder.Path(L"Default.qvx"), [](const Board& b) { return !b.kinds.empty(); });
    EXPECT_TRUE(quorvin.IsRunning()) << "the drag ended the program";
    EXPECT_EQ(0u, quorvin.Exit(frame));
    return board;
}

} // namespace

TEST(QuorvinShapesBar, TheFrameOpensTheBarAndItsCommandHidesAndShowsIt)
{
    ScratchFolder folder;
    const CString exe = QuorvinProcess::InstallIn(folder.Path(L""));
    ::CreateDirectoryW(folder.Path(L"Gallery"), nullptr);
    ::CreateDirectoryW(folder.Path(L"Gallery\\Colours"), nullptr);
    WriteWholeFile(folder.Path(L"Gallery\\Colours\\red.bmp"), RedBmp());

    QuorvinProcess quorvin;
    HWND frame = nullptr;
    ASSERT_TRUE(StartedWithFrame(quorvin, exe, frame));
    HWND bar = FindShapesBar(quorvin);
    ASSERT_NE(nullptr, bar) << "the frame made no shapes bar";
    EXPECT_TRUE(WaitVisible(bar, true)) << "new options show the bar at start";
    // 200 x 300, 220 pixels left of the working monitor's right edge, 100
    // from the top.
    RECT rc = {};
    ::GetWindowRect(bar, &rc);
    EXPECT_EQ(::GetSystemMetrics(SM_CXSCREEN) - 220, rc.left);
    EXPECT_EQ(100, rc.top);
    EXPECT_EQ(200, rc.right - rc.left);
    EXPECT_EQ(300, rc.bottom - rc.top);
    HWND toolBox = ::GetDlgItem(bar, kToolBoxId);
    ASSERT_NE(nullptr, toolBox);
    EXPECT_NE(nullptr, ::GetDlgItem(toolBox, kPageWndId));

    // The Shapes, Gallery command hides the bar and shows it again.
    ::PostMessageW(frame, WM_COMMAND, kShapesBarCommand, 0);
    EXPECT_TRUE(WaitVisible(bar, false));
    ::PostMessageW(frame, WM_COMMAND, kShapesBarCommand, 0);
    EXPECT_TRUE(WaitVisible(bar, true));
    ::PostMessageW(frame, WM_COMMAND, kShapesBarCommand, 0);
    EXPECT_TRUE(WaitVisible(bar, false));
    EXPECT_EQ(0u, quorvin.Exit(frame));

    // Hidden at exit, it stays hidden at the next start.
    QuorvinProcess again;
    ASSERT_TRUE(StartedWithFrame(again, exe, frame));
    bar = FindShapesBar(again);
    ASSERT_NE(nullptr, bar);
    // The start is over once the frame's thread is back at its messages.
    ASSERT_TRUE(RoundTrip(frame));
    EXPECT_FALSE(::IsWindowVisible(bar));
    EXPECT_EQ(0u, again.Exit(frame));
}

// A gallery picture dragged from the bar with the real pointer lands on the
// board as a picture shape of its file, and nothing else does; the program
// then exits cleanly.
TEST(QuorvinShapesBar, AGalleryPictureDragsOntoTheBoard)
{
    if (!HaveXdotool())
        GTEST_SKIP() << "xdotool is needed for a real drag on the X display";
    ScratchFolder folder;
    ::CreateDirectoryW(folder.Path(L"Gallery"), nullptr);
    ::CreateDirectoryW(folder.Path(L"Gallery\\Colours"), nullptr);
    WriteWholeFile(folder.Path(L"Gallery\\Colours\\red.bmp"), RedBmp());
    const Board board = BoardAfterDraggingTheFirstItem(folder);
    ASSERT_TRUE(board.read) << "the board was not saved";
    ASSERT_EQ(1u, board.kinds.size()) << "the board holds something other than the dropped picture";
    ASSERT_EQ(1u, board.pictures.size()) << "the dragged picture is not on the board";
    EXPECT_NE(-1, board.pictures[0].Find(L"red.bmp")) << board.pictures[0].GetString();
}

// A shape template dragged from a shapes page lands on the board as one
// composite holding the template's shapes.
TEST(QuorvinShapesBar, AShapeTemplateDragsOntoTheBoard)
{
    if (!HaveXdotool())
        GTEST_SKIP() << "xdotool is needed for a real drag on the X display";
    ScratchFolder folder;
    ::CreateDirectoryW(folder.Path(L"shapes"), nullptr);
    {
        CFOToolBoxPage shapes;
        shapes.SetCaption(L"Boxes");
        CFOToolBoxItem* item = new CFOToolBoxItem;
        item->m_strCaption = L"Two boxes";
        for (int x : {0, 60}) {
            CFORectShape* rect = new CFORectShape;
            rect->AddRef();
            rect->Create(CRect(x, 0, x + 40, 30), CString());
            item->GetTemplate()->AddChild(rect);
            rect->Release();
        }
        shapes.m_items.AddTail(item);
        ASSERT_TRUE(shapes.SaveToFile(folder.Path(L"shapes\\Boxes.trs")));
        shapes.m_strPath.Empty();
    }
    const Board board = BoardAfterDraggingTheFirstItem(folder);
    ASSERT_TRUE(board.read) << "the board was not saved";
    ASSERT_EQ(1u, board.kinds.size()) << "the template is not on the board as one shape";
    EXPECT_STREQ(L"CFOCompositeShape", board.kinds[0].GetString());
    ASSERT_EQ(2u, board.members.size());
    EXPECT_STREQ(L"CFORectShape", board.members[0].GetString());
    EXPECT_STREQ(L"CFORectShape", board.members[1].GetString());
}

namespace {

// Presses and releases the left button at a screen point, waiting first
// until the point lies on the window and the program sees the pointer there.
bool ClickAt(HWND hwnd, POINT pt)
{
    return WaitUntil([&] { return ::GetAncestor(::WindowFromPoint(pt), GA_ROOT) == ::GetAncestor(hwnd, GA_ROOT); }) &&
           Xdotool(L"mousemove " + Num(pt.x) + L" " + Num(pt.y)) && PointerAt(pt) && Xdotool(L"click 1");
}

// The page window's place in the tool box: the open page's header and those
// before it lie above it, the others below it, all of one height.
struct PageLayout
{
    RECT page = {};  // the page window, in the tool box's client coordinates
    RECT box = {};   // the tool box's client area
    int header = 0;  // the height of a page header
    int above = 0, below = 0;
};

PageLayout LayoutOf(HWND toolBox, HWND pageWnd, int openPage)
{
    PageLayout l;
    ::GetClientRect(toolBox, &l.box);
    ::GetWindowRect(pageWnd, &l.page);
    ::MapWindowPoints(nullptr, toolBox, reinterpret_cast<POINT*>(&l.page), 2);
    l.header = l.page.top / (openPage + 1);
    if (l.header > 0) {
        l.above = l.page.top / l.header;
        l.below = (l.box.bottom - l.page.bottom + l.header / 2) / l.header;
    }
    return l;
}

// The point of the first item of the open page, on the screen. A page
// shows its last items when it opens, as after adding each of them: the page
// is scrolled to its top first, as with the scroll bar.
POINT FirstItem(HWND pageWnd)
{
    ::SendMessageW(pageWnd, WM_VSCROLL, MAKEWPARAM(SB_THUMBPOSITION, 0), 0);
    RECT rc = {};
    ::GetClientRect(pageWnd, &rc);
    const int columns = std::max(1, static_cast<int>(rc.right) / 73);
    POINT pt = {(rc.right - 73 * columns) / 2 + 34, 30};
    ::ClientToScreen(pageWnd, &pt);
    return pt;
}

// Opens page k by a click on its header, which lies below the open page's
// window; waits until the page window has moved under it.
bool OpenPageBelow(HWND toolBox, HWND pageWnd, const PageLayout& now, int openPage, int k)
{
    const int pages = now.above + now.below;
    POINT pt = {now.box.right / 2, now.box.bottom - (pages - k) * now.header + now.header / 2};
    ::ClientToScreen(toolBox, &pt);
    if (!ClickAt(toolBox, pt))
        return false;
    return WaitUntil([&] { return LayoutOf(toolBox, pageWnd, openPage).page.top >= (k + 1) * now.header - 1; });
}

} // namespace

// A fresh build's program lists the pages it ships (four tool-box pages in
// its "shapes" folder and three gallery folders); an outline shape and a
// control dragged from them land on the board; the Image command arms a
// shipped gallery picture, which a click places.
TEST(QuorvinShapesBar, TheShippedPagesAndGalleryServeTheBoard)
{
    if (!HaveXdotool())
        GTEST_SKIP() << "xdotool is needed for a real drag on the X display";
    ScratchFolder folder;
    const CString exe = QuorvinProcess::InstallIn(folder.Path(L""));
    QuorvinProcess::InstallContentIn(folder.Path(L""));

    QuorvinProcess quorvin;
    HWND frame = nullptr;
    ASSERT_TRUE(StartedWithFrame(quorvin, exe, frame));
    HWND bar = FindShapesBar(quorvin);
    ASSERT_TRUE(bar && WaitVisible(bar, true));
    HWND toolBox = ::GetDlgItem(bar, kToolBoxId);
    HWND pageWnd = ::GetDlgItem(toolBox, kPageWndId);
    ASSERT_NE(nullptr, pageWnd);

    // The first page is open: its header above its window, the six others
    // below.
    PageLayout layout = LayoutOf(toolBox, pageWnd, 0);
    ASSERT_GT(layout.header, 8);
    EXPECT_EQ(1, layout.above);
    EXPECT_EQ(6, layout.below) << "the bar does not list the shipped pages";

    ::PostMessageW(frame, WM_COMMAND, kWhiteboard, 0);
    ASSERT_TRUE(WaitUntil([&] { return ::IsWindowVisible(frame); }));
    HWND view = ::GetDlgItem(frame, 0xE900);
    ASSERT_NE(nullptr, view);
    ::SetWindowPos(bar, HWND_TOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    RECT rcView = {};
    ::GetWindowRect(view, &rcView);
    const int w = rcView.right - rcView.left, h = rcView.bottom - rcView.top;

    // "Arrows and Stars" is open: its first item is the right arrow.
    ASSERT_TRUE(DragFromTo(quorvin, FirstItem(pageWnd), {rcView.left + w / 4, rcView.top + h / 3}));
    Board board = SavedBoardOnceItPasses(frame, folder.Path(L"Default.qvx"),
                                         [](const Board& b) { return b.kinds.size() >= 1; });
    ASSERT_EQ(1u, board.kinds.size());
    EXPECT_STREQ(L"CFORightArrowShape", board.kinds[0].GetString());

    // "Controls" is the fourth page: its first item is a push button.
    ASSERT_TRUE(OpenPageBelow(toolBox, pageWnd, layout, 3, 3));
    ASSERT_TRUE(DragFromTo(quorvin, FirstItem(pageWnd), {rcView.left + w / 2, rcView.top + h / 3}));
    board = SavedBoardOnceItPasses(frame, folder.Path(L"Default.qvx"),
                                   [](const Board& b) { return b.kinds.size() >= 2; });
    ASSERT_EQ(2u, board.kinds.size());
    EXPECT_STREQ(L"CFOButtonShape", board.kinds[1].GetString());

    // The Image command takes a shipped gallery picture; a click places it.
    const UINT kImageTool = 32780;
    ::PostMessageW(frame, WM_COMMAND, kImageTool, 0);
    POINT at = {rcView.left + w / 2, rcView.top + 2 * h / 3};
    ASSERT_TRUE(ClickAt(view, at));
    board = SavedBoardOnceItPasses(frame, folder.Path(L"Default.qvx"),
                                   [](const Board& b) { return b.pictures.size() >= 1; });
    ASSERT_EQ(1u, board.pictures.size()) << "the Image command placed no gallery picture";
    EXPECT_NE(-1, board.pictures[0].Find(L".png")) << board.pictures[0].GetString();
    EXPECT_TRUE(quorvin.IsRunning());
    EXPECT_EQ(0u, quorvin.Exit(frame));
}
