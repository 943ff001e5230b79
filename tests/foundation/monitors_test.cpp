// The monitor list over fake monitors (the test display has only one), and
// over the real display.
#include "foundation/MonitorApi.h"
#include "foundation/Monitors.h"
#include "framework/Exceptions.h"
#include "framework/Geometry.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// Runs the monitor classes against a substitute for the system's monitor calls, fed from a table
// of rectangles, so that layouts with several screens can be checked on any machine. Creating a
// FakeMonitorApi makes it the current source and destroying it puts the former one back, so each
// test that uses one keeps it as a local declared before the monitor list. The table position
// gives both the handle and the device name. The last test installs no fake and so asks the real
// display.
struct FakeMonitor
{
    RECT rect;
    RECT work;
    BOOL primary;
};

// Monitor handles 1, 2, ... for the rectangles, listed in the given order.
class FakeMonitorApi : public CMonitorApi
{
public:
    explicit FakeMonitorApi(std::vector<FakeMonitor> monitors) : m_monitors(std::move(monitors))
    {
        // SetMonitorApi hands back the source that was active, which lets fakes nest: locals die
        // in reverse order, so each destructor restores the one beneath it.
        m_previous = SetMonitorApi(this);
    }
    ~FakeMonitorApi() override { SetMonitorApi(m_previous); }

    // Counting from 1 keeps the first monitor's handle from being null, which stands for no
    // monitor.
    static HMONITOR Handle(size_t i) { return reinterpret_cast<HMONITOR>(i + 1); }

    // The table entry stays and is only emptied, because removing it would shift the later
    // monitors to other handles.
    void Disconnect(size_t i) { m_monitors[i].rect = RECT{}; m_gone.push_back(Handle(i)); }

    void EnumMonitors(std::vector<HMONITOR>& out) override
    {
        for (size_t i = 0; i < m_monitors.size(); ++i)
            if (!IsGone(Handle(i)))
                out.push_back(Handle(i));
    }
    BOOL GetMonitorInfo(HMONITOR monitor, MONITORINFOEXW* info) override
    {
        // A null handle becomes 0 - 1, which wraps to the largest size_t, so the bounds check
        // below rejects it too.
        const size_t i = reinterpret_cast<size_t>(monitor) - 1;
        if (i >= m_monitors.size() || IsGone(monitor))
            return FALSE;
        info->rcMonitor = m_monitors[i].rect;
        info->rcWork = m_monitors[i].work;
        info->dwFlags = m_monitors[i].primary ? MONITORINFOF_PRIMARY : 0;
        swprintf(info->szDevice, CCHDEVICENAME, L"\\\\.\\DISPLAY%u", (unsigned)(i + 1));
        return TRUE;
    }
    // PtInRect leaves out the right and bottom edges, so in the three monitor layout x = 1280
    // belongs to the right monitor alone, and an emptied rectangle holds no point. Only
    // MONITOR_DEFAULTTOPRIMARY has a fallback here; other flags give null for a point outside.
    HMONITOR MonitorFromPoint(POINT point, DWORD flags) override
    {
        for (size_t i = 0; i < m_monitors.size(); ++i)
            if (PtInRect(&m_monitors[i].rect, point))
                return Handle(i);
        for (size_t i = 0; i < m_monitors.size(); ++i)
            if (flags == MONITOR_DEFAULTTOPRIMARY && m_monitors[i].primary)
                return Handle(i);
        return nullptr;
    }
    int GetSystemMetrics(int index) override
    {
        // UnionRect ignores empty rectangles, so starting from an empty one adds no false (0, 0)
        // corner and a disconnected monitor does not count towards the desktop.
        RECT all = {};
        for (const auto& m : m_monitors)
            UnionRect(&all, &all, &m.rect);
        switch (index) {
        case SM_CMONITORS: return (int)m_monitors.size();
        case SM_XVIRTUALSCREEN: return all.left;
        case SM_YVIRTUALSCREEN: return all.top;
        case SM_CXVIRTUALSCREEN: return all.right - all.left;
        case SM_CYVIRTUALSCREEN: return all.bottom - all.top;
        }
        return CMonitorApi::GetSystemMetrics(index);
    }

private:
    bool IsGone(HMONITOR h) const
    {
        for (HMONITOR g : m_gone)
            if (g == h)
                return true;
        return false;
    }

    std::vector<FakeMonitor> m_monitors;
    std::vector<HMONITOR> m_gone;
    CMonitorApi* m_previous;
};

// The primary 1280 x 800 monitor listed first, a second one to its left and a
// third to its right.
std::vector<FakeMonitor> ThreeMonitors()
{
    // The listed left edges are 0, -1024 and 1280, so sorting has to change the order. The work
    // areas give up 30, 0 and 40 rows at the bottom.
    return {
        {{0, 0, 1280, 800}, {0, 0, 1280, 770}, TRUE},
        {{-1024, 100, 0, 868}, {-1024, 100, 0, 868}, FALSE},
        {{1280, -200, 3200, 880}, {1280, -200, 3200, 840}, FALSE},
    };
}

CRect RectOf(const CMonitor& monitor)
{
    CRect r;
    monitor.GetMonitorRect(&r);
    return r;
}

} // namespace

TEST(Monitors, AreSortedByTheirLeftEdge)
{
    // The fake goes in before the list is made, so that the list sees its three monitors and not
    // the real display.
    FakeMonitorApi fake(ThreeMonitors());
    CMonitors monitors;
    ASSERT_EQ(3, CMonitors::GetMonitorCount());
    EXPECT_EQ(CRect(-1024, 100, 0, 868), RectOf(monitors.GetMonitor(0)));
    EXPECT_EQ(CRect(0, 0, 1280, 800), RectOf(monitors.GetMonitor(1)));
    EXPECT_EQ(CRect(1280, -200, 3200, 880), RectOf(monitors.GetMonitor(2)));
    EXPECT_FALSE(monitors.GetMonitor(0).IsPrimaryMonitor());
    EXPECT_TRUE(monitors.GetMonitor(1).IsPrimaryMonitor());

    CString name;
    monitors.GetMonitor(2).GetName(name);
    // The name follows the position in the fake's table, not the sorted index; the rightmost
    // monitor is third in both.
    EXPECT_STREQ(L"\\\\.\\DISPLAY3", name.GetString());
    CRect work;
    monitors.GetMonitor(2).GetWorkAreaRect(&work);
    EXPECT_EQ(CRect(1280, -200, 3200, 840), work);
}

TEST(Monitors, ABadIndexRaisesTheInvalidArgumentError)
{
    FakeMonitorApi fake(ThreeMonitors());
    CMonitors monitors;
    // One below the range, the first index past the end, and one far beyond it.
    for (int index : {-1, 3, 100}) {
        bool raised = false;
        try {
            monitors.GetMonitor(index);
        } catch (CInvalidArgException* e) {
            raised = true;
            // The exception is caught by pointer, so the handler has to release it.
            e->Delete();
        }
        EXPECT_TRUE(raised) << index;
    }
}

TEST(Monitors, VirtualDesktopHoldsOriginThenWidthAndHeight)
{
    FakeMonitorApi fake(ThreeMonitors());
    CRect desktop;
    // The edges reach from -1024 to 3200 and from -200 to 880, hence 4224 wide and 1080 high.
    CMonitors::GetVirtualDesktopRect(&desktop);
    // Not the right and bottom edges: the width and height of the whole.
    EXPECT_EQ(CRect(-1024, -200, 4224, 1080), desktop);
}

TEST(Monitors, PrimaryIsTheOneHoldingTheOrigin)
{
    FakeMonitorApi fake(ThreeMonitors());
    EXPECT_EQ(CRect(0, 0, 1280, 800), RectOf(CMonitors::GetPrimaryMonitor()));

    // Nothing at (0, 0): the primary monitor.
    FakeMonitorApi apart({{{100, 0, 900, 600}, {100, 0, 900, 600}, FALSE},
                          {{900, 0, 1700, 600}, {900, 0, 1700, 600}, TRUE}});
    // This second fake covers the first until the test ends. Both of its monitors start at x = 100
    // or later, so the origin lies in neither and the primary flag decides.
    EXPECT_EQ(CRect(900, 0, 1700, 600), RectOf(CMonitors::GetPrimaryMonitor()));
}

TEST(Monitors, ADisconnectedMonitorIsNoLongerValid)
{
    FakeMonitorApi fake(ThreeMonitors());
    CMonitors monitors;
    // Sorted index 2 is also table position 2, so the Disconnect call below hits this very
    // monitor.
    CMonitor right = monitors.GetMonitor(2);
    EXPECT_TRUE(right.IsValid());
    fake.Disconnect(2);
    EXPECT_FALSE(right.IsValid());
    EXPECT_TRUE(monitors.GetMonitor(1).IsValid());
    EXPECT_TRUE(RectOf(right).IsRectEmpty());
    EXPECT_FALSE(IsMonitorAttached(nullptr));
    EXPECT_FALSE(CMonitor().IsValid());
}

TEST(Monitors, CentringKeepsTheSizeAndMayGoBeyondTheWorkArea)
{
    FakeMonitorApi fake(ThreeMonitors());
    CMonitors monitors;
    // The offset is half the difference in size, added to the area's origin. First case: (1280 -
    // 200) / 2 = 540 and (800 - 100) / 2 = 350. On the left monitor -1024 + (1024 - 24) / 2 =
    // -524. In the last case (1280 - 1281) / 2 is 0; rounding down would give -1.
    const struct { int index; BOOL work; CRect in; CRect out; } cases[] = {
        {1, FALSE, CRect(0, 0, 200, 100), CRect(540, 350, 740, 450)},
        {1, TRUE, CRect(10, 10, 210, 110), CRect(540, 335, 740, 435)},
        // Odd differences are cut towards zero.
        {1, FALSE, CRect(0, 0, 201, 101), CRect(539, 349, 740, 450)},
        {0, FALSE, CRect(0, 0, 24, 68), CRect(-524, 450, -500, 518)},
        // Larger than the work area: a negative offset from its origin.
        {2, TRUE, CRect(0, 0, 2000, 1100), CRect(1240, -230, 3240, 870)},
        {1, FALSE, CRect(0, 0, 1281, 801), CRect(0, 0, 1281, 801)},
    };
    for (const auto& c : cases) {
        // The rectangle is changed in place, so each case works on a copy. Where it starts does
        // not matter, only its size.
        CRect r = c.in;
        monitors.GetMonitor(c.index).CenterRectToMonitor(&r, c.work);
        EXPECT_EQ(c.out, r) << c.index << " " << c.work;
    }
}

TEST(Monitors, CopiesNameTheSameMonitor)
{
    FakeMonitorApi fake(ThreeMonitors());
    CMonitors monitors;
    CMonitor a = monitors.GetMonitor(0);
    CMonitor b(a);
    CMonitor c;
    c = a;
    EXPECT_TRUE(a == b);
    EXPECT_TRUE(a == c);
    EXPECT_TRUE(a != monitors.GetMonitor(1));
    EXPECT_EQ(nullptr, CMonitor().GetHandle());
}

TEST(Monitors, TheRealDisplayIsOneMonitor)
{
    CMonitors monitors;
    ASSERT_GE(CMonitors::GetMonitorCount(), 1);
    CMonitor primary = CMonitors::GetPrimaryMonitor();
    EXPECT_TRUE(primary.IsValid());
    EXPECT_TRUE(primary.IsPrimaryMonitor());
    // With one monitor the primary must be entry 0; with more, it may stand anywhere in the sorted
    // list.
    EXPECT_TRUE(primary == monitors.GetMonitor(0) || CMonitors::GetMonitorCount() > 1);
    CRect rect;
    primary.GetMonitorRect(&rect);
    EXPECT_EQ(GetSystemMetrics(SM_CXSCREEN), rect.Width());
    HDC dc = primary.CreateDC();
    EXPECT_NE(nullptr, dc);
    // The check above does not stop the test, so a null context can get here. The caller owns the
    // context and deletes it.
    if (dc)
        DeleteDC(dc);
}
