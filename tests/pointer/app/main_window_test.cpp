// The main window as switchboard, with stand-in effects: pointer types and
// followers, hot keys, auto-off, live zoom, reverting to defaults, closing
// the settings window, and the events a client receives.
#include "RecordingMain.h"
#include "ScratchFolder.h"
#include "com/DispEventSink.h"
#include "framework/MessageBox.h"
#include "framework/WinApp.h"
#include "pointer/app/CoreVantor.h"
#include "pointer/app/MvPointer.h"
#include "pointer/app/TessalyMain.h"

#include "PointerTestSupport.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

using pointertest::PumpFor;
using pointertest::PumpUntil;

// Runs a real main window, created hidden, over effects that record the calls made on them. SetUp
// resets the shared service singleton, answers message boxes by hook and publishes the window
// through the global pointer and the application object. The tests then drive it with direct calls
// or window messages and compare its flags, the option record, the effects' log and the received
// events. The singleton and the globals outlast a single test, so TearDown must undo what SetUp
// installed.
class MainWindow : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Each box is answered with IDOK at once, so no test can hang on one, and the kept texts
        // let a test assert that none appeared.
        AfxSetMessageBoxHook([this](LPCTSTR text, LPCTSTR, UINT) {
            m_boxes.push_back(text);
            return IDOK;
        });
        CCoreVantor& services = CCoreVantor::GetInstance();
        services.m_strDataFolder = m_folder.Path(L"");
        services.m_option.SetDefaults();
        // The record lives in a singleton, so entries from an earlier test could still be here.
        // The revert test relies on a set that holds exactly its own entry.
        services.m_option.m_mapHiddenCombos.clear();
        m_main = NewRecordingMain(m_effects, &m_log);
        g_pTessalyMain = m_main;
        m_app.m_pMainWnd = m_main;
        // A failure here skips the test body, but TearDown still runs, with m_main set and
        // possibly no window behind it.
        ASSERT_TRUE(m_main->CreateHidden());
    }

    void TearDown() override
    {
        // The sink's callback writes into this fixture, so it is disconnected before the
        // references go. A test may already have disconnected it, which makes this the second
        // call.
        if (m_sink) {
            m_sink->Disconnect();
            m_sink->Release();
        }
        if (m_client)
            m_client->Release();
        // The closing test has already destroyed its window. The object outlives its window and is
        // deleted separately below.
        if (m_main->GetSafeHwnd())
            m_main->DestroyWindow();
        m_app.m_pMainWnd = nullptr;
        g_pTessalyMain = nullptr;
        delete m_main;
        AfxSetMessageBoxHook(nullptr);
        CCoreVantor::GetInstance().m_option.SetDefaults();
    }

    CTessalyOption& Option() { return CCoreVantor::GetInstance().m_option; }
    RecordingEffect& Effect(int i) { return *m_effects[i]; }

    // A client object in this process with a sink on its events.
    void Connect()
    {
        // The fixture owns this reference until TearDown or the test releases it. A failed ASSERT
        // in this helper leaves only the helper, not the calling test.
        ASSERT_EQ(S_OK, CMvPointer::CreateInstance(nullptr, IID_IMvPointer, reinterpret_cast<void**>(&m_client)));
        m_sink = new CDispEventSink(DIID__IMvPointerEvents, [this](DISPID id, const DISPPARAMS& params) {
            std::vector<long> args;
            // DISPPARAMS holds arguments last to first, so the walk runs backwards: with three
            // arguments it visits 2, 1, 0, and args[0] becomes the first declared one.
            // VARIANT_TRUE is -1 and is stored as 1; types other than VT_BOOL and VT_I4 are stored
            // as 0.
            for (UINT i = params.cArgs; i-- > 0;)
                args.push_back(params.rgvarg[i].vt == VT_BOOL ? (params.rgvarg[i].boolVal ? 1 : 0)
                                                              : params.rgvarg[i].vt == VT_I4 ? params.rgvarg[i].lVal
                                                                                             : 0);
            m_events.push_back({id, args});
        });
        ASSERT_EQ(S_OK, m_sink->Connect(m_client));
    }

    struct Event
    {
        DISPID id;
        // Values in declared order. In the state event the first is the pointer's on state, the
        // fifth is -1 while live zoom is off, and the sixth is the pointer type.
        std::vector<long> args;
    };

    CWinApp m_app{L"TessalyMainTest"};
    ScratchFolder m_folder;
    // Declared before the effects, so it is destroyed after them, because members go in reverse
    // order.
    std::vector<EffectCall> m_log;
    std::vector<std::unique_ptr<RecordingEffect>> m_effects;
    // Owned by the fixture and deleted in TearDown, while the effects in m_effects still exist.
    CTessalyMain* m_main = nullptr;
    std::vector<CString> m_boxes;
    IMvPointer* m_client = nullptr;
    CDispEventSink* m_sink = nullptr;
    std::vector<Event> m_events;
};

} // namespace

TEST_F(MainWindow, StartsHiddenWithEveryEffectCreatedInOrder)
{
    EXPECT_FALSE(m_main->IsWindowVisible());
    EXPECT_TRUE(m_boxes.empty());
    std::vector<int> created;
    for (const EffectCall& call : m_log)
        if (call.what == "Create")
            created.push_back(call.effect);
    EXPECT_EQ((std::vector<int>{0, 1, 2, 3, 4}), created);
    // It answers a second start's question with the question.
    const UINT message = CTessalyMain::GetInstanceMessage();
    EXPECT_EQ((LRESULT)message, ::SendMessageW(m_main->GetSafeHwnd(), message, 0, 0));
}

TEST_F(MainWindow, PointerTypesSwitchAndFollowersGoWithThePointer)
{
    // Zero turns the clicks into a follower of the pointer. The keystrokes keep their default,
    // which is to stand alone.
    Option().m_bClicksStandalone = 0;
    EXPECT_TRUE(m_main->TogglePointer(PointerSpotlight));
    EXPECT_EQ(PointerSpotlight, m_main->m_nPointerType);
    EXPECT_TRUE(m_main->m_bClicksOn) << "clicks follow the pointer";
    EXPECT_TRUE(Effect(EffectClicks).m_bOn);
    EXPECT_FALSE(m_main->m_bKeystrokesOn) << "keystrokes have their own key";

    // The return value is the new on state. Asking for another type while the pointer is on
    // changes the type and gives TRUE; asking for the current type again switches it off and gives
    // FALSE.
    EXPECT_TRUE(m_main->TogglePointer(PointerHighlight));
    EXPECT_EQ(PointerHighlight, m_main->m_nPointerType);
    EXPECT_FALSE(m_main->TogglePointer(PointerHighlight));
    EXPECT_FALSE(m_main->m_bPointerOn);
    EXPECT_FALSE(m_main->m_bClicksOn);
    EXPECT_FALSE(Effect(EffectPointer).m_bOn);

    // A follower's own hot key does nothing.
    ::SendMessageW(m_main->GetSafeHwnd(), WM_HOTKEY, HotKeyMouseClicks, 0);
    EXPECT_FALSE(m_main->m_bClicksOn);
}

TEST_F(MainWindow, HotKeysSwitchTheEffects)
{
    HWND hwnd = m_main->GetSafeHwnd();
    // Each row is the state after its key, built on the row before, so the order matters. The
    // second row changes the type without switching off; the third repeats the key, which switches
    // the pointer off but keeps its type. Clicks toggle on their own here because they stand alone
    // by default.
    const struct { int id; BOOL pointerOn; int type; BOOL clicks; } steps[] = {
        {HotKeyHighlight, TRUE, PointerHighlight, FALSE},
        {HotKeySpotlight, TRUE, PointerSpotlight, FALSE},
        {HotKeySpotlight, FALSE, PointerSpotlight, FALSE},
        {HotKeyPointer, TRUE, PointerPicture, FALSE},
        {HotKeyMouseClicks, TRUE, PointerPicture, TRUE},
        {HotKeyMouseClicks, TRUE, PointerPicture, FALSE},
    };
    for (const auto& step : steps) {
        EXPECT_EQ(0, ::SendMessageW(hwnd, WM_HOTKEY, step.id, 0));
        EXPECT_EQ(step.pointerOn, m_main->m_bPointerOn) << "key " << step.id;
        EXPECT_EQ(step.type, m_main->m_nPointerType) << "key " << step.id;
        EXPECT_EQ(step.clicks, m_main->m_bClicksOn) << "key " << step.id;
    }
    ::SendMessageW(hwnd, WM_HOTKEY, HotKeyKeystrokes, 0);
    ::SendMessageW(hwnd, WM_HOTKEY, HotKeyLiveDraw, 0);
    EXPECT_TRUE(m_main->m_bKeystrokesOn);
    EXPECT_TRUE(m_main->m_bLiveDrawOn);

    // The size keys grow and shrink the current look by 10.
    ::SendMessageW(hwnd, WM_HOTKEY, HotKeySpotlight, 0);
    ::SendMessageW(hwnd, WM_HOTKEY, HotKeySizeIncrease, 0);
    // The spotlight key made the spotlight the current look, so the size keys reach its fields:
    // 300 by 200 becomes 310 by 210, and the two decreases below bring the width to 290.
    EXPECT_EQ(310, Option().m_nSpotlightWidth);
    EXPECT_EQ(210, Option().m_nSpotlightHeight);
    ::SendMessageW(hwnd, WM_HOTKEY, HotKeySizeDecrease, 0);
    ::SendMessageW(hwnd, WM_HOTKEY, HotKeySizeDecrease, 0);
    EXPECT_EQ(290, Option().m_nSpotlightWidth);
}

TEST_F(MainWindow, AutoOffSwitchesThePointerAndItsFollowersOff)
{
    Option().m_bAutoOff = 1;
    Option().m_nAutoOffSeconds = 3;
    // Makes the keystrokes a follower, so they must come on with the pointer and go off with it.
    Option().m_bKeystrokesStandalone = 0;
    m_main->m_nAutoOffUnitMs = 20; // a "second" of 20 ms
    // Read before the pointer starts, so the measured time cannot come out shorter than the real
    // wait for that reason.
    const DWORD start = ::GetTickCount();
    ASSERT_TRUE(m_main->TogglePointer(PointerSpotlight));
    EXPECT_TRUE(m_main->m_bKeystrokesOn);
    ASSERT_TRUE(PumpUntil(10000, [&] { return !m_main->m_bPointerOn; }));
    // Three units of 20 ms make 60 ms. The bound is 50 because the tick count advances in coarse
    // steps. The unsigned subtraction stays right even if the counter wraps.
    EXPECT_GE(::GetTickCount() - start, 50u);
    EXPECT_FALSE(m_main->m_bKeystrokesOn);
    EXPECT_FALSE(Effect(EffectPointer).m_bOn);
}

TEST_F(MainWindow, FullScreenZoomTakesLiveDrawAlongAndOtherModesDoNot)
{
    ASSERT_TRUE(m_main->IsLiveZoomAvailable());
    Option().m_nZoomMode = LiveZoomFullScreen;
    Option().m_bDrawWithZoom = 1;
    // LiveZoomOff as the mode asks for the stored mode, here full screen, and -1 as the level
    // means none is given, so SetZoomLevel is not called.
    m_main->ToggleLiveZoomFor(LiveZoomOff, -1);
    EXPECT_TRUE(m_main->m_bLiveZoomOn);
    EXPECT_TRUE(m_main->m_bLiveDrawOn);
    EXPECT_EQ(0, Effect(EffectLiveZoom).Count("SetZoomLevel")) << "the stored level stays the effect's";

    // Another mode while it runs: changed, not switched off.
    m_main->ToggleLiveZoomFor(LiveZoomWindow, 150);
    EXPECT_TRUE(m_main->m_bLiveZoomOn);
    EXPECT_EQ(LiveZoomWindow, Effect(EffectLiveZoom).m_nMode);
    // The count runs from the start of the test: none for the first call, one for the explicit
    // 150.
    EXPECT_EQ(1, Effect(EffectLiveZoom).Count("SetZoomLevel"));

    // The same mode switches it off; live draw goes with it.
    m_main->ToggleLiveZoomFor(LiveZoomWindow, -1);
    EXPECT_FALSE(m_main->m_bLiveZoomOn);
    EXPECT_FALSE(m_main->m_bLiveDrawOn);

    m_main->ToggleLiveZoomFor(LiveZoomLens, -1);
    EXPECT_TRUE(m_main->m_bLiveZoomOn);
    EXPECT_FALSE(m_main->m_bLiveDrawOn) << "lens mode leaves live draw alone";

    // The magnifier closing by itself ends live draw too.
    m_main->ToggleLiveDraw();
    // Live draw was switched on by hand here, not by the zoom, and still ends with it.
    m_main->CloseLiveZoom();
    EXPECT_FALSE(m_main->m_bLiveZoomOn);
    EXPECT_FALSE(m_main->m_bLiveDrawOn);
}

TEST_F(MainWindow, AZoomThatCannotStartStaysOff)
{
    Effect(EffectLiveZoom).m_bZoomStarts = FALSE;
    Connect();
    EXPECT_FALSE(m_main->ToggleLiveZoom(LiveZoomFullScreen));
    EXPECT_FALSE(m_main->m_bLiveZoomOn);
    EXPECT_FALSE(m_main->m_bLiveDrawOn);
    // A failed start still sends exactly one event, which tells clients that zoom is off.
    ASSERT_EQ(1u, m_events.size());
    EXPECT_EQ(-1, m_events[0].args[4]);
}

TEST_F(MainWindow, EventsReportStateAndDeActivateAllReportsWhatItSwitchedOff)
{
    Connect();
    ASSERT_EQ(S_OK, m_client->GetAllInfo());
    ASSERT_EQ(3u, m_events.size());
    // GetAllInfo answers through the sink with three events in a fixed order: 4, 1, 2.
    EXPECT_EQ(4, m_events[0].id);
    EXPECT_EQ(1, m_events[1].id);
    EXPECT_EQ(2, m_events[2].id);

    m_events.clear();
    m_main->TogglePointer(PointerHighlight);
    ASSERT_EQ(1u, m_events.size());
    EXPECT_EQ((std::vector<long>{1, 0, 0, 0, -1, PointerHighlight}), m_events[0].args);

    m_events.clear();
    m_main->DeActivateAll();
    ASSERT_EQ(1u, m_events.size());
    // The type stays in the event after the pointer goes off; only the first value changes.
    EXPECT_EQ((std::vector<long>{0, 0, 0, 0, -1, PointerHighlight}), m_events[0].args);
    m_events.clear();
    m_main->DeActivateAll();
    EXPECT_TRUE(m_events.empty()) << "nothing was on";

    // The object leaves the clients when it goes.
    m_sink->Disconnect();
    m_client->Release();
    // Cleared so that TearDown does not release the client a second time.
    m_client = nullptr;
    EXPECT_EQ(0u, m_main->GetEventClientCount());
    // Sends a state change with no client left; it only has to run through.
    m_main->TogglePointer(PointerSpotlight);
}

TEST_F(MainWindow, RevertToDefaultsKeepsRunningEffectsWithTheDefaultLook)
{
    CHotKey hidden;
    // Ctrl+J. The order is enabled, Shift, Alt, Ctrl, key, Windows, extended, which differs from
    // the order in the option file.
    hidden.Set(1, 0, 0, 1, 'J', 0, 0);
    Option().AddHiddenCombo(hidden);
    m_main->TogglePointer(PointerSpotlight);
    Option().m_nSpotlightWidth = 500;
    Option().m_nSpotlightHeight = 120;
    // Earlier steps may have applied options already, so only the increase is checked: one revert
    // means one more call.
    const int applied = Effect(EffectPointer).Count("ApplyOptions");
    ::SendMessageW(m_main->GetSafeHwnd(), WM_COMMAND, MAKEWPARAM(1263, BN_CLICKED), 0);
    EXPECT_TRUE(m_main->m_bPointerOn);
    EXPECT_EQ(300, Option().m_nSpotlightWidth);
    EXPECT_EQ(200, Option().m_nSpotlightHeight);
    EXPECT_EQ(applied + 1, Effect(EffectPointer).Count("ApplyOptions"));
    EXPECT_EQ(1u, Option().m_mapHiddenCombos.size()) << "the hidden combinations stay";
}

TEST_F(MainWindow, ClosingTheSettingsWindowHidesItAndSavesWhileEffectsGoOn)
{
    m_main->TogglePointer(PointerSpotlight);
    m_main->OpenSettings();
    EXPECT_TRUE(m_main->IsWindowVisible());
    ::SendMessageW(m_main->GetSafeHwnd(), WM_SYSCOMMAND, SC_CLOSE, 0);
    // SC_CLOSE only hides the window, while a plain WM_CLOSE destroys it, as the closing test
    // shows.
    EXPECT_FALSE(m_main->IsWindowVisible());
    EXPECT_TRUE(::IsWindow(m_main->GetSafeHwnd()));
    EXPECT_TRUE(m_main->m_bPointerOn);
    EXPECT_NE(INVALID_FILE_ATTRIBUTES,
              ::GetFileAttributesW(CTessalyOption::FilePath(CCoreVantor::GetInstance().m_strDataFolder)));
    // Escape does not end the window either.
    MSG msg = {m_main->GetSafeHwnd(), WM_KEYDOWN, VK_ESCAPE, 0};
    // TRUE marks the key as handled, so the message loop does not dispatch it.
    EXPECT_TRUE(m_main->PreTranslateMessage(&msg));
}

TEST_F(MainWindow, ShowPageChecksItsIndex)
{
    EXPECT_EQ(-1, m_main->ShowPage(5));
    EXPECT_EQ(-1, m_main->ShowPage(-1));
    // ShowPage returns the page shown before, or -1 for an index out of range. Page 0 is up at
    // first, so this gives 0 and the same call again gives 2.
    EXPECT_EQ(0, m_main->ShowPage(2));
    EXPECT_EQ(2, m_main->ShowPage(2));
    EXPECT_EQ(2, m_main->m_nPageShown);
    EXPECT_EQ(BST_CHECKED, ::IsDlgButtonChecked(m_main->GetSafeHwnd(), 1258));
}

TEST_F(MainWindow, ClosingStopsInputBeforeTheEffectsGoAndSaves)
{
    ::SendMessageW(m_main->GetSafeHwnd(), WM_CLOSE, 0, 0);
    EXPECT_FALSE(::IsWindow(m_main->GetSafeHwnd()));
    EXPECT_FALSE(m_main->GetInputWatcher().IsRunning());
    std::vector<int> destroyed;
    for (const EffectCall& call : m_log)
        if (call.what == "Destroy")
            destroyed.push_back(call.effect);
    // The effects are destroyed in the order they were created, not in reverse.
    EXPECT_EQ((std::vector<int>{0, 1, 2, 3, 4}), destroyed);
    EXPECT_NE(INVALID_FILE_ATTRIBUTES,
              ::GetFileAttributesW(CTessalyOption::FilePath(CCoreVantor::GetInstance().m_strDataFolder)));
}

TEST_F(MainWindow, TheWorkingMonitorIsThePrimaryOneAndBoundsTheSizes)
{
    EXPECT_EQ(CMonitors::GetPrimaryMonitor().GetHandle(), m_main->GetWorkingMonitor());
    int width = 0, height = 0;
    m_main->GetMonitorSize(width, height);
    EXPECT_EQ(::GetSystemMetrics(SM_CXSCREEN), width);
    // Goes 100 past the monitor's width, so the clamp must report a change and bring the value
    // back to exactly that width.
    Option().m_nHighlightWidth = width + 100;
    EXPECT_TRUE(Option().ClampToMonitor());
    EXPECT_EQ(width, Option().m_nHighlightWidth);
    // The list holds one entry per monitor, numbered from 1, with the primary one first.
    const LRESULT items = ::SendDlgItemMessageW(m_main->GetSafeHwnd(), 1338, CB_GETCOUNT, 0, 0);
    EXPECT_EQ(CMonitors::GetMonitorCount(), items);
    wchar_t text[64] = {};
    ::SendDlgItemMessageW(m_main->GetSafeHwnd(), 1338, CB_GETLBTEXT, 0, (LPARAM)text);
    EXPECT_STREQ(L"1. Primary Monitor", text);
}
