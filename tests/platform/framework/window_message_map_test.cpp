// Message maps of real windows: window messages with their parameters
// unpacked, commands, control notifications, reflection to the control,
// registered messages and derived classes' maps.
#include "WindowTestSupport.h"

#include "framework/DC.h"
#include "framework/Exceptions.h"
#include "framework/StdControls.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// The range includes both ends, 110 and 119, and overlaps none of the single IDs, so a command
// matches at most one entry of the map.
const UINT ID_FIRST = 100;
const UINT ID_RANGE_LO = 110;
const UINT ID_RANGE_HI = 119;
const UINT ID_EX = 120;
const UINT ID_BUTTON = 130;
const UINT ID_EDIT = 131;
const UINT ID_NOTIFIER = 132;
// WM_APP starts the area a program may use for its own messages without meeting those of the
// system.
const UINT WM_TEST_PLAIN = WM_APP + 10;
// The system assigns this number at run time. It is no compile-time constant like WM_TEST_PLAIN
// and so has its own kind of map entry.
const UINT g_registered = ::RegisterWindowMessageW(L"QvFrameworkTestRegistered");
// Negative, while the code in NMHDR is unsigned; the tests therefore cast it when they fill a
// header.
const int NM_TEST = -1234;

// One message in a form common to all handlers. The point is not always a position: KeyDown puts
// the repeat count in x and the flags in y, and Size stores width and height.
struct Event
{
    std::string name;
    UINT a;
    CPoint pt;
};

// Records what its map delivers. Mouse, key, size, move and timer messages go to events, commands
// and notifications to commands, while creation and painting are counted. OnPlain and OnRegistered
// leave no record and are checked by their results.
class CProbeWnd : public CWnd
{
public:
    std::vector<Event> events;
    int creates = 0;
    int paints = 0;
    // The answer of OnEx: TRUE ends the routing, FALSE lets it go on as if nobody had handled the
    // command.
    bool exAnswer = FALSE;
    std::vector<std::string> commands;

    void Log(const char* name, UINT a = 0, CPoint pt = CPoint()) { events.push_back({name, a, pt}); }

protected:
    afx_msg int OnCreate(LPCREATESTRUCT lpcs)
    {
        ++creates;
        return CWnd::OnCreate(lpcs);
    }
    afx_msg void OnPaint()
    {
        // Validates the update region. Without it the system would keep asking for the same paint.
        CPaintDC dc(this);
        CRect rc;
        GetClientRect(&rc);
        ::FillRect(dc.m_hDC, &rc, static_cast<HBRUSH>(::GetStockObject(BLACK_BRUSH)));
        ++paints;
    }
    afx_msg void OnLButtonDown(UINT nFlags, CPoint pt) { Log("LButtonDown", nFlags, pt); }
    afx_msg void OnLButtonUp(UINT nFlags, CPoint pt) { Log("LButtonUp", nFlags, pt); }
    afx_msg void OnLButtonDblClk(UINT nFlags, CPoint pt) { Log("LButtonDblClk", nFlags, pt); }
    afx_msg void OnRButtonDown(UINT nFlags, CPoint pt) { Log("RButtonDown", nFlags, pt); }
    afx_msg void OnMButtonUp(UINT nFlags, CPoint pt) { Log("MButtonUp", nFlags, pt); }
    afx_msg void OnMouseMove(UINT nFlags, CPoint pt) { Log("MouseMove", nFlags, pt); }
    afx_msg BOOL OnMouseWheel(UINT nFlags, short zDelta, CPoint pt)
    {
        // The rotation is signed, so -120 is stored as its unsigned conversion; the test's table
        // uses the same cast.
        Log("MouseWheel", static_cast<UINT>(zDelta), pt);
        (void)nFlags;
        return TRUE;
    }
    afx_msg void OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags)
    {
        Log("KeyDown", nChar, CPoint(static_cast<int>(nRepCnt), static_cast<int>(nFlags)));
    }
    afx_msg void OnChar(UINT nChar, UINT nRepCnt, UINT) { Log("Char", nChar, CPoint(static_cast<int>(nRepCnt), 0)); }
    afx_msg void OnSize(UINT nType, int cx, int cy) { Log("Size", nType, CPoint(cx, cy)); }
    afx_msg void OnMove(int x, int y) { Log("Move", 0, CPoint(x, y)); }
    afx_msg void OnTimer(UINT_PTR nIDEvent)
    {
        // A window timer repeats until it is stopped, so the first tick ends it.
        KillTimer(nIDEvent);
        Log("Timer", static_cast<UINT>(nIDEvent));
    }
    afx_msg void OnFirst() { commands.push_back("first"); }
    // One handler serves the whole range, so it is given the ID and logs it, for example as "range
    // 111".
    afx_msg void OnRange(UINT nID) { commands.push_back("range " + std::to_string(nID)); }
    afx_msg BOOL OnEx(UINT nID)
    {
        commands.push_back("ex " + std::to_string(nID));
        return exAnswer;
    }
    afx_msg void OnButtonClicked() { commands.push_back("button clicked"); }
    afx_msg void OnEditChange() { commands.push_back("edit change"); }
    // The value written to pResult becomes the answer to WM_NOTIFY. 17 differs from the 0 that an
    // unhandled notification gives.
    afx_msg void OnTestNotify(NMHDR* pNMHDR, LRESULT* pResult)
    {
        commands.push_back("notify " + std::to_string(pNMHDR->idFrom));
        *pResult = 17;
    }
    // The sum depends on both parameters, so the result alone shows that they arrived and that the
    // answer went back to the sender.
    afx_msg LRESULT OnPlain(WPARAM wParam, LPARAM lParam) { return static_cast<LRESULT>(wParam + lParam); }
    afx_msg LRESULT OnRegistered(WPARAM wParam, LPARAM) { return static_cast<LRESULT>(wParam * 2); }
    DECLARE_MESSAGE_MAP()
};

// Names CWnd as the next map to search for messages without an entry here. Each macro also fixes
// the parameters its handler is given.
BEGIN_MESSAGE_MAP(CProbeWnd, CWnd)
    ON_WM_CREATE()
    ON_WM_PAINT()
    ON_WM_LBUTTONDOWN()
    ON_WM_LBUTTONUP()
    ON_WM_LBUTTONDBLCLK()
    ON_WM_RBUTTONDOWN()
    ON_WM_MBUTTONUP()
    ON_WM_MOUSEMOVE()
    ON_WM_MOUSEWHEEL()
    ON_WM_KEYDOWN()
    ON_WM_CHAR()
    ON_WM_SIZE()
    ON_WM_MOVE()
    ON_WM_TIMER()
    ON_COMMAND(ID_FIRST, &CProbeWnd::OnFirst)
    ON_COMMAND_RANGE(ID_RANGE_LO, ID_RANGE_HI, &CProbeWnd::OnRange)
    ON_COMMAND_EX(ID_EX, &CProbeWnd::OnEx)
    ON_BN_CLICKED(ID_BUTTON, &CProbeWnd::OnButtonClicked)
    ON_EN_CHANGE(ID_EDIT, &CProbeWnd::OnEditChange)
    ON_NOTIFY(NM_TEST, ID_NOTIFIER, &CProbeWnd::OnTestNotify)
    ON_MESSAGE(WM_TEST_PLAIN, &CProbeWnd::OnPlain)
    ON_REGISTERED_MESSAGE(g_registered, &CProbeWnd::OnRegistered)
END_MESSAGE_MAP()

class MessageMapTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Shown only by the tests that look at pixels or click: hiding a
        // window costs Wine two seconds when there is no window manager.
        ASSERT_TRUE(wnd.CreateEx(WS_EX_TOPMOST, nullptr, L"probe", WS_POPUP, 300, 200, 200, 150, nullptr, nullptr));
        // Creation may log events of its own. They are let through first and then cleared, so a
        // test sees what it causes itself. The counter of creations is kept, as the first test
        // reads it.
        PumpFor(20);
        wnd.events.clear();
    }
    CProbeWnd wnd;
};

} // namespace

TEST_F(MessageMapTest, CreateArrivesBeforeCreateExReturns)
{
    // WM_CREATE is sent while CreateEx is still running, so a count of 1 means that the object was
    // tied to its window before the first messages came in.
    EXPECT_EQ(wnd.creates, 1);
    EXPECT_EQ(CWnd::FromHandlePermanent(wnd.m_hWnd), &wnd);
    EXPECT_EQ(CWnd::FromHandle(wnd.m_hWnd), &wnd);
}

TEST_F(MessageMapTest, PaintsThroughItsMap)
{
    // Makes the window visible without activating it, which is enough for painting.
    wnd.ShowWindow(SW_SHOWNA);
    wnd.Invalidate();
    wnd.UpdateWindow();
    EXPECT_GT(wnd.paints, 0);
    HDC hdc = ::GetDC(wnd.m_hWnd);
    // The middle of the 200 by 150 window, which OnPaint has filled with black.
    EXPECT_EQ(::GetPixel(hdc, 100, 75), RGB(0, 0, 0));
    ::ReleaseDC(wnd.m_hWnd, hdc);
}

TEST_F(MessageMapTest, MouseAndKeyboardParametersAreUnpacked)
{
    // A row pairs a raw message with the values its handler has to log.
    struct Case
    {
        UINT message;
        WPARAM wParam;
        LPARAM lParam;
        const char* handler;
        UINT a;
        CPoint pt;
    };
    // The low word of lParam is x and the high word y, both signed: -5 is packed as 0xFFFB and
    // must come back as -5, not 65531. The wheel has its rotation in the high word of wParam, and
    // its screen position is passed on unchanged.
    const Case cases[] = {
        {WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(10, 20), "LButtonDown", MK_LBUTTON, CPoint(10, 20)},
        {WM_LBUTTONUP, 0, MAKELPARAM(11, 21), "LButtonUp", 0, CPoint(11, 21)},
        {WM_LBUTTONDBLCLK, MK_LBUTTON | MK_SHIFT, MAKELPARAM(5, 6), "LButtonDblClk", MK_LBUTTON | MK_SHIFT, CPoint(5, 6)},
        {WM_RBUTTONDOWN, MK_RBUTTON, MAKELPARAM(1, 2), "RButtonDown", MK_RBUTTON, CPoint(1, 2)},
        {WM_MBUTTONUP, 0, MAKELPARAM(3, 4), "MButtonUp", 0, CPoint(3, 4)},
        // Captured mouse left of and above the window: negative coordinates.
        {WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(-5, -7), "MouseMove", MK_LBUTTON, CPoint(-5, -7)},
        {WM_MOUSEWHEEL, MAKEWPARAM(0, static_cast<WORD>(-120)), MAKELPARAM(400, 300), "MouseWheel",
         static_cast<UINT>(-120), CPoint(400, 300)},
        // Repeat count in the low word, scan code and flags in the high word.
        {WM_KEYDOWN, VK_RIGHT, MAKELPARAM(3, 0x14D), "KeyDown", VK_RIGHT, CPoint(3, 0x14D)},
        {WM_CHAR, L'ß', MAKELPARAM(1, 0), "Char", L'ß', CPoint(1, 0)},
    };
    for (const Case& c : cases) {
        wnd.events.clear();
        // Posted rather than sent, so the message also goes through the queue and the message
        // loop.
        wnd.PostMessage(c.message, c.wParam, c.lParam);
        PumpFor(0);
        // Exactly one event, so a message that reached a second handler as well would be noticed.
        ASSERT_EQ(wnd.events.size(), 1u) << c.handler;
        EXPECT_EQ(wnd.events[0].name, c.handler);
        EXPECT_EQ(wnd.events[0].a, c.a) << c.handler;
        EXPECT_EQ(wnd.events[0].pt, c.pt) << c.handler;
    }
}

TEST_F(MessageMapTest, RealClickReachesTheWindow)
{
    wnd.ShowWindow(SW_SHOW);
    CRect rc;
    wnd.GetWindowRect(&rc);
    // With the window at 300, 200 this is 350, 240 on the screen. A popup without a border has its
    // client area at the same corner, so the handler should see 50, 40.
    const CPoint at(rc.left + 50, rc.top + 40);
    // The system gives a click to the window under the pointer, so the test waits until that is
    // this one.
    ASSERT_TRUE(PumpUntil([&] { return ::WindowFromPoint(at) == wnd.m_hWnd; }));
    ::SetCursorPos(at.x, at.y);
    // The buttons are pressed where the pointer is once the system has it.
    ASSERT_TRUE(PumpUntil([&] {
        POINT p;
        ::GetCursorPos(&p);
        return CPoint(p) == at;
    }));
    // Zeroed, so the events carry no movement and the buttons act where the pointer stands.
    INPUT inputs[2] = {};
    inputs[0].type = INPUT_MOUSE;
    inputs[0].mi.dwFlags = MOUSEEVENTF_LEFTDOWN;
    inputs[1].type = INPUT_MOUSE;
    inputs[1].mi.dwFlags = MOUSEEVENTF_LEFTUP;
    // Drops the mouse moves logged so far. More may follow, which is why the loops below look for
    // events by name and not by place.
    wnd.events.clear();
    ASSERT_EQ(::SendInput(2, inputs, sizeof(INPUT)), 2u);
    // Waits for the release, the later of the two events, so the press must be in the log by then.
    ASSERT_TRUE(PumpUntil([&] {
        for (const Event& e : wnd.events)
            if (e.name == "LButtonUp")
                return true;
        return false;
    }));
    bool sawDown = false;
    for (const Event& e : wnd.events)
        if (e.name == "LButtonDown") {
            sawDown = true;
            EXPECT_EQ(e.pt, CPoint(50, 40));
        }
    EXPECT_TRUE(sawDown);
}

TEST_F(MessageMapTest, SizeMoveAndTimer)
{
    // All four values differ from those in SetUp, so both a size and a move message are due.
    wnd.MoveWindow(310, 220, 180, 140);
    wnd.SetTimer(77, 10);
    // Size and move are sent during MoveWindow, but WM_TIMER comes through the message loop, so
    // the timer is the one to wait for.
    ASSERT_TRUE(PumpUntil([&] {
        for (const Event& e : wnd.events)
            if (e.name == "Timer")
                return true;
        return false;
    }));
    bool sawSize = false;
    bool sawMove = false;
    for (const Event& e : wnd.events) {
        if (e.name == "Size") {
            sawSize = true;
            // WM_SIZE gives the client size. Without a border it equals the window size of 180 by
            // 140, and the move likewise reports the window's own corner.
            EXPECT_EQ(e.pt, CPoint(180, 140));
        } else if (e.name == "Move") {
            sawMove = true;
            EXPECT_EQ(e.pt, CPoint(310, 220));
        } else if (e.name == "Timer") {
            EXPECT_EQ(e.a, 77u);
        }
    }
    EXPECT_TRUE(sawSize);
    EXPECT_TRUE(sawMove);
}

TEST_F(MessageMapTest, CommandsFindTheirEntries)
{
    struct Case
    {
        UINT id;
        WORD source; // 0 menu, 1 accelerator
        const char* expected;
    };
    // Covers both ends of the range, and 119 + 100 = 219 lies in no entry. The second row shows
    // that an accelerator finds the same entry as a menu.
    const Case cases[] = {
        {ID_FIRST, 0, "first"},
        {ID_FIRST, 1, "first"},
        {ID_RANGE_LO, 0, "range 110"},
        {ID_RANGE_HI, 0, "range 119"},
        {ID_EX, 0, "ex 120"},
        {ID_RANGE_HI + 100, 0, nullptr}, // no entry
    };
    for (const Case& c : cases) {
        wnd.commands.clear();
        // The ID goes in the low word and the source in the high word; a zero lParam says that no
        // control sent the command.
        wnd.SendMessage(WM_COMMAND, MAKEWPARAM(c.id, c.source), 0);
        if (c.expected == nullptr) {
            EXPECT_TRUE(wnd.commands.empty()) << c.id;
        } else {
            ASSERT_EQ(wnd.commands.size(), 1u) << c.id;
            EXPECT_EQ(wnd.commands[0], c.expected);
        }
    }
}

TEST_F(MessageMapTest, CommandExAnswerDecidesWhetherItWasHandled)
{
    for (BOOL answer : {TRUE, FALSE}) {
        wnd.exAnswer = answer;
        // The handler runs in both rounds, and its answer has to come back unchanged, as the
        // caller uses it to decide whether to ask further.
        EXPECT_EQ(wnd.OnCmdMsg(ID_EX, CN_COMMAND, nullptr, nullptr), answer);
    }
    // Starts out null, so that &wnd in pTarget proves the query filled it in.
    AFX_CMDHANDLERINFO info = {nullptr, nullptr};
    wnd.commands.clear();
    EXPECT_TRUE(wnd.OnCmdMsg(ID_FIRST, CN_COMMAND, nullptr, &info));
    EXPECT_EQ(info.pTarget, &wnd);
    EXPECT_TRUE(wnd.commands.empty()) << "asking for a handler does not run it";
    // 101 has no entry in this map, so even the query is answered with no.
    EXPECT_FALSE(wnd.OnCmdMsg(ID_FIRST + 1, CN_COMMAND, nullptr, &info));
}

TEST_F(MessageMapTest, ControlNotificationsReachTheParent)
{
    CButton button;
    // The controls are children of wnd and carry the IDs its map names, so their notifications
    // arrive there.
    ASSERT_TRUE(button.Create(L"Go", WS_VISIBLE | BS_PUSHBUTTON, CRect(5, 5, 60, 30), &wnd, ID_BUTTON));
    CEdit edit;
    ASSERT_TRUE(edit.Create(WS_VISIBLE | WS_BORDER, CRect(5, 40, 100, 60), &wnd, ID_EDIT));
    // Drops whatever the creation of the controls has logged.
    wnd.commands.clear();
    button.SendMessage(BM_CLICK);
    // A single-line edit reports a change of its text even when the program sets it, so no keys
    // are needed.
    edit.SetWindowText(L"typed");
    EXPECT_EQ(wnd.commands, (std::vector<std::string>{"button clicked", "edit change"}));
}

TEST_F(MessageMapTest, NotifyEntryGetsTheHeaderAndSetsTheResult)
{
    // A plain child stands in for a control with notifications; the entry is found by ID and code,
    // which the header below supplies.
    CWnd notifier;
    ASSERT_TRUE(notifier.Create(nullptr, nullptr, WS_VISIBLE, CRect(0, 0, 10, 10), &wnd, ID_NOTIFIER));
    NMHDR hdr = {notifier.m_hWnd, ID_NOTIFIER, static_cast<UINT>(NM_TEST)};
    wnd.commands.clear();
    // 17 is what OnTestNotify stored through its pointer, so the handler's result has travelled
    // back to the sender.
    EXPECT_EQ(wnd.SendMessage(WM_NOTIFY, ID_NOTIFIER, reinterpret_cast<LPARAM>(&hdr)), 17);
    EXPECT_EQ(wnd.commands, (std::vector<std::string>{"notify 132"}));
    // Another code from the same control has no entry.
    hdr.code = static_cast<UINT>(NM_TEST - 1);
    EXPECT_EQ(wnd.SendMessage(WM_NOTIFY, ID_NOTIFIER, reinterpret_cast<LPARAM>(&hdr)), 0);
}

TEST_F(MessageMapTest, MessageAndRegisteredMessageEntries)
{
    // The handlers compute different things, 2 + 3 = 5 here and 21 * 2 = 42 below, so a mix-up of
    // the two entries would show.
    EXPECT_EQ(wnd.SendMessage(WM_TEST_PLAIN, 2, 3), 5);
    EXPECT_EQ(wnd.SendMessage(g_registered, 21), 42);
    // Another registered message is not this entry's.
    UINT other = ::RegisterWindowMessageW(L"QvFrameworkTestOther");
    EXPECT_EQ(wnd.SendMessage(other, 21), 0);
}

namespace {

// Handles its own click and its own notification (reflection).
class CSelfButton : public CButton
{
public:
    int clicks = 0;
    int notifies = 0;

protected:
    afx_msg void OnReflectedClick() { ++clicks; }
    // Answers 99 where the parent's handler answers 17, so the result shows who replied.
    afx_msg void OnReflectedNotify(NMHDR*, LRESULT* pResult)
    {
        ++notifies;
        *pResult = 99;
    }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CSelfButton, CButton)
    ON_CONTROL_REFLECT(BN_CLICKED, &CSelfButton::OnReflectedClick)
    ON_NOTIFY_REFLECT(NM_TEST, &CSelfButton::OnReflectedNotify)
END_MESSAGE_MAP()

// Picks its own background.
class CColourStatic : public CStatic
{
public:
    // The object owns the brush. The handler merely lends it to the system for painting, so it has
    // to live until the object goes.
    CColourStatic() : brush(::CreateSolidBrush(RGB(0, 0, 255))) {}
    ~CColourStatic() override { ::DeleteObject(brush); }
    HBRUSH brush;
    // 99 is none of the control colour types, so the test can tell that the handler ran.
    UINT lastType = 99;

protected:
    // The returned brush fills the control's area, while the background colour goes behind the
    // characters; both have to be blue for an even surface.
    afx_msg HBRUSH CtlColor(CDC* pDC, UINT nCtlColor)
    {
        lastType = nCtlColor;
        ::SetBkColor(pDC->m_hDC, RGB(0, 0, 255));
        return brush;
    }
    DECLARE_MESSAGE_MAP()
};

// The system sends the colour request to the parent; this entry lets the control answer it once it
// is reflected.
BEGIN_MESSAGE_MAP(CColourStatic, CStatic)
    ON_WM_CTLCOLOR_REFLECT()
END_MESSAGE_MAP()

} // namespace

TEST_F(MessageMapTest, ReflectedNotificationsStayWithTheControl)
{
    CSelfButton button;
    // Has the ID for which the parent's map holds a click entry. The empty list below therefore
    // shows that the control was asked first and that this ended the matter.
    ASSERT_TRUE(button.Create(L"Self", WS_VISIBLE | BS_PUSHBUTTON, CRect(5, 5, 60, 30), &wnd, ID_BUTTON));
    wnd.commands.clear();
    button.SendMessage(BM_CLICK);
    EXPECT_EQ(button.clicks, 1);
    EXPECT_TRUE(wnd.commands.empty()) << "the parent's ON_BN_CLICKED does not run";

    NMHDR hdr = {button.m_hWnd, ID_BUTTON, static_cast<UINT>(NM_TEST)};
    // Goes to the parent, as a control's notification does, and is handed back to the button. The
    // button's answer has to come out as the parent's result.
    EXPECT_EQ(wnd.SendMessage(WM_NOTIFY, ID_BUTTON, reinterpret_cast<LPARAM>(&hdr)), 99);
    EXPECT_EQ(button.notifies, 1);
}

TEST_F(MessageMapTest, ControlPicksItsOwnColours)
{
    CColourStatic label;
    // The text is blank, so no character can cover the pixel read at the end.
    ASSERT_TRUE(label.Create(L"   ", WS_VISIBLE | SS_LEFT, CRect(0, 0, 100, 50), &wnd, 140));
    HDC hdc = ::GetDC(label.m_hWnd);
    // Asks the parent as a static control does before it paints. lParam names the control that the
    // request is reflected to.
    LRESULT brush = wnd.SendMessage(WM_CTLCOLORSTATIC, reinterpret_cast<WPARAM>(hdc), reinterpret_cast<LPARAM>(label.m_hWnd));
    ::ReleaseDC(label.m_hWnd, hdc);
    EXPECT_EQ(reinterpret_cast<HBRUSH>(brush), label.brush);
    EXPECT_EQ(label.lastType, static_cast<UINT>(CTLCOLOR_STATIC));

    // Now the control asks by itself while painting. Pixel 90, 40 lies inside the 100 by 50 label
    // and must show the brush's colour.
    wnd.ShowWindow(SW_SHOWNA);
    label.Invalidate();
    label.UpdateWindow();
    HDC screen = ::GetDC(label.m_hWnd);
    EXPECT_EQ(::GetPixel(screen, 90, 40), RGB(0, 0, 255));
    ::ReleaseDC(label.m_hWnd, screen);
}

namespace {

class CDerivedProbe : public CProbeWnd
{
protected:
    // Has its own name, as the base handler is not virtual; the map decides which of the two runs.
    afx_msg void OnFirstAgain() { commands.push_back("derived first"); }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CDerivedProbe, CProbeWnd)
    ON_COMMAND(ID_FIRST, &CDerivedProbe::OnFirstAgain)
END_MESSAGE_MAP()

} // namespace

TEST(MessageMap, DerivedEntriesComeBeforeTheBaseClasses)
{
    CDerivedProbe wnd;
    ASSERT_TRUE(wnd.CreateEx(0, nullptr, L"derived", WS_POPUP, 0, 0, 50, 50, nullptr, nullptr));
    EXPECT_EQ(wnd.creates, 1) << "the base class's ON_WM_CREATE";
    wnd.SendMessage(WM_COMMAND, ID_FIRST);
    // 111 is not in the derived map, so the search goes on to the range entry of the base.
    // ID_FIRST is in both maps, and the derived entry alone ran.
    wnd.SendMessage(WM_COMMAND, ID_RANGE_LO + 1);
    EXPECT_EQ(wnd.commands, (std::vector<std::string>{"derived first", "range 111"}));
}

namespace {

// Throws from a window message and from a command. The two exceptions differ in kind, because the
// first is to be reported and the second is not.
class CThrowingWnd : public CWnd
{
public:
    // Off at the start, so that the same class can also be created successfully for the command
    // part.
    bool throwOnCreate = false;

protected:
    afx_msg int OnCreate(LPCREATESTRUCT)
    {
        if (throwOnCreate)
            AfxThrowNotSupportedException();
        return 0;
    }
    afx_msg void OnQuiet() { AfxThrowUserException(); }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CThrowingWnd, CWnd)
    ON_WM_CREATE()
    ON_COMMAND(ID_FIRST, &CThrowingWnd::OnQuiet)
END_MESSAGE_MAP()

std::vector<std::wstring> g_reports;
// Collects the text and answers at once, so no message box waits for a person. The text is copied
// into the list and outlives the pointer.
int ReportToList(LPCTSTR text, UINT)
{
    g_reports.push_back(text);
    return IDOK;
}

} // namespace

TEST(MessageMap, ExceptionsInHandlersAreReportedNotPropagated)
{
    g_reports.clear();
    // The reporter applies to the whole program, so the previous one is kept and put back at the
    // end.
    AFX_EXCEPTION_REPORTER old = AfxSetExceptionReporter(&ReportToList);
    {
        CThrowingWnd wnd;
        wnd.throwOnCreate = true;
        // The exception must not leave the handler, since the system's own code lies between it
        // and this call. It turns into a failed creation instead: FALSE, no handle and one report.
        EXPECT_FALSE(wnd.CreateEx(0, nullptr, nullptr, WS_POPUP, 0, 0, 10, 10, nullptr, nullptr));
        EXPECT_EQ(wnd.m_hWnd, nullptr);
        EXPECT_EQ(g_reports.size(), 1u);
    }
    {
        // The user has been told already: nothing more is reported.
        CThrowingWnd wnd;
        ASSERT_TRUE(wnd.CreateEx(0, nullptr, nullptr, WS_POPUP, 0, 0, 10, 10, nullptr, nullptr));
        wnd.SendMessage(WM_COMMAND, ID_FIRST);
        // Still the one entry from the first block, as the list is not cleared in between.
        EXPECT_EQ(g_reports.size(), 1u);
    }
    AfxSetExceptionReporter(old);
}
