// The automation server as the whiteboard's pointer pane uses it: created
// through COM as a local server, called through its interface, its events
// received through a real connection point.
#include "ServerClient.h"
#include "TessalexTest.h"
#include "TessalyIdl.h"
#include "com/DispEventSink.h"
#include "pointer/app/TessalyApp.h"

#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

using namespace tessalex;

namespace {

struct Event
{
    DISPID id;
    std::vector<VARIANT> args; // in the event's order (first argument first)
};

class Client : public ServerClient
{
protected:
    void SetUp() override
    {
        ServerClient::SetUp();
        if (HasFatalFailure())
            return;
        m_sink = new CDispEventSink(DIID__IMvPointerEvents, [this](DISPID id, const DISPPARAMS& params) {
            Event e{id, {}};
            for (UINT i = params.cArgs; i-- > 0;) {
                VARIANT copy;
                ::VariantInit(&copy);
                ::VariantCopy(&copy, &params.rgvarg[i]);
                e.args.push_back(copy);
            }
            m_events.push_back(e);
        });
        ASSERT_EQ(S_OK, m_sink->Connect(m_pointer));
    }

    void TearDown() override
    {
        if (m_pointer) {
            m_pointer->DeActivateAll();
            m_pointer->SwitchOnOff(VARIANT_TRUE);
        }
        if (m_sink) {
            m_sink->Disconnect();
            m_sink->Release();
        }
        ClearEvents();
        ServerClient::TearDown();
    }

    void ClearEvents()
    {
        for (Event& e : m_events)
            for (VARIANT& v : e.args)
                ::VariantClear(&v);
        m_events.clear();
    }

    // Events arrive while the call runs; the pump catches any late one.
    bool WaitForEvents(size_t count, DWORD ms = 3000)
    {
        return PumpUntil(ms, [&] { return m_events.size() >= count; });
    }

    // Asks for everything and waits for the answer, which comes after the
    // events of every earlier call; returns the index of its first event.
    bool AskAllInfo(size_t* at)
    {
        const size_t from = m_events.size();
        if (m_pointer->GetAllInfo() != S_OK)
            return false;
        return PumpUntil(3000, [&] {
            for (*at = from; *at + 2 < m_events.size(); ++*at)
                if (m_events[*at].id == 4 && m_events[*at + 1].id == 1 && m_events[*at + 2].id == 2)
                    return true;
            return false;
        });
    }

    static bool Bool(const VARIANT& v) { return v.vt == VT_BOOL && v.boolVal == VARIANT_TRUE; }

    CDispEventSink* m_sink = nullptr;
    std::vector<Event> m_events;
};

// A hot key the server holds cannot be registered by anybody else.
bool ServerHoldsCtrlShiftF8()
{
    if (::RegisterHotKey(nullptr, 0x5A5A, MOD_CONTROL | MOD_SHIFT, VK_F8)) {
        ::UnregisterHotKey(nullptr, 0x5A5A);
        return false;
    }
    return true;
}

} // namespace

TEST_F(Client, GetAllInfoFiresHotKeyTextsStateAndActivationInThatOrder)
{
    // Asked twice: the second answer follows the first's three events
    // with nothing between them.
    ASSERT_EQ(S_OK, m_pointer->GetAllInfo());
    ASSERT_EQ(S_OK, m_pointer->GetAllInfo());
    ASSERT_TRUE(WaitForEvents(6));
    const DISPID order[] = {4, 1, 2, 4, 1, 2};
    for (size_t i = 0; i < 6; ++i)
        EXPECT_EQ(order[i], m_events[i].id) << "event " << i;

    // Keys 9, 8, 1, 4, 5, 6, 10 as their texts: F8, Ctrl+F8, Ctrl+Shift+F8, ...
    const std::vector<VARIANT>& texts = m_events[0].args;
    ASSERT_EQ(7u, texts.size());
    for (const VARIANT& v : texts)
        EXPECT_EQ(VT_BSTR, v.vt);
    EXPECT_STREQ(L"F8", texts[0].bstrVal);
    EXPECT_STREQ(L"Ctrl + F8", texts[1].bstrVal);
    EXPECT_STREQ(L"Ctrl + Shift + F8", texts[2].bstrVal);
    EXPECT_STREQ(L"F9", texts[3].bstrVal);
    EXPECT_STREQ(L"F10", texts[4].bstrVal);
    EXPECT_STREQ(L"F11", texts[5].bstrVal);

    // Nothing on, live zoom -1, no pointer type yet.
    const std::vector<VARIANT>& state = m_events[1].args;
    ASSERT_EQ(6u, state.size());
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(VT_BOOL, state[i].vt);
        EXPECT_FALSE(Bool(state[i]));
    }
    EXPECT_EQ(-1, state[4].lVal);
    EXPECT_EQ(0, state[5].lVal);

    // Every effect has its own hot key by default.
    const std::vector<VARIANT>& activation = m_events[2].args;
    ASSERT_EQ(3u, activation.size());
    for (const VARIANT& v : activation)
        EXPECT_TRUE(Bool(v));
}

TEST_F(Client, TogglePointerSwitchesTypeThenOff)
{
    const struct { long type; bool on; long reported; } steps[] = {
        {1, true, 1}, {2, true, 2}, {2, false, 2}, {3, true, 3}, {3, false, 3},
    };
    for (const auto& step : steps) {
        ClearEvents();
        ASSERT_EQ(S_OK, m_pointer->TogglePointer(step.type));
        ASSERT_TRUE(WaitForEvents(1)) << "type " << step.type;
        ASSERT_EQ(1, m_events.back().id);
        EXPECT_EQ(step.on, Bool(m_events.back().args[0])) << "type " << step.type;
        EXPECT_EQ(step.reported, m_events.back().args[5].lVal);
    }
    EXPECT_EQ(E_INVALIDARG, m_pointer->TogglePointer(7));
}

TEST_F(Client, TogglesReportTheirEffectAndDeActivateAllReportsItOff)
{
    ASSERT_EQ(S_OK, m_pointer->ToggleMouseClicks());
    ASSERT_EQ(S_OK, m_pointer->ToggleKeystroke());
    ASSERT_EQ(S_OK, m_pointer->ToggleScreenDraw());
    ASSERT_TRUE(WaitForEvents(3));
    const std::vector<VARIANT>& last = m_events[2].args;
    EXPECT_FALSE(Bool(last[0]));
    EXPECT_TRUE(Bool(last[1]));
    EXPECT_TRUE(Bool(last[2]));
    EXPECT_TRUE(Bool(last[3]));

    ClearEvents();
    ASSERT_EQ(S_OK, m_pointer->DeActivateAll());
    ASSERT_TRUE(WaitForEvents(1));
    ASSERT_EQ(1, m_events[0].id);
    for (int i = 0; i < 4; ++i)
        EXPECT_FALSE(Bool(m_events[0].args[i]));

    // With nothing on there is nothing to report: the answer to the next
    // question is the first event.
    ClearEvents();
    ASSERT_EQ(S_OK, m_pointer->DeActivateAll());
    size_t at = 0;
    ASSERT_TRUE(AskAllInfo(&at));
    EXPECT_EQ(0u, at);
}

TEST_F(Client, LiveZoomOptionsAreClampedAndAKeyWithoutTheValidFlagIsIgnored)
{
    tHotkey other = {};
    other.m_bIsActive = 1;
    other.m_bAlt = 1;
    other.m_nVirtualCode = 'Z';
    other.m_bValidKey = 0;
    ASSERT_EQ(S_OK, m_pointer->SetOptLiveZoom(5000, 1, &other));
    ASSERT_TRUE(WaitForEvents(1));
    EXPECT_EQ(5, m_events.back().id);

    int level = 0;
    char draw = 0;
    tHotkey key = {};
    ASSERT_EQ(S_OK, m_pointer->GetOptLiveZoom(&level, &draw, &key));
    EXPECT_EQ(100, level);
    EXPECT_EQ(1, draw);
    EXPECT_EQ(1, key.m_bWin) << "hot key 10 stays Windows + F12";
    EXPECT_EQ((unsigned long)VK_F12, key.m_nVirtualCode);
    EXPECT_EQ(0, key.m_bAlt);

    other.m_bValidKey = 1;
    ASSERT_EQ(S_OK, m_pointer->SetOptLiveZoom(300, 0, &other));
    ASSERT_EQ(S_OK, m_pointer->GetOptLiveZoom(&level, &draw, &key));
    EXPECT_EQ(300, level);
    EXPECT_EQ(0, draw);
    EXPECT_EQ(1, key.m_bAlt);
    EXPECT_EQ((unsigned long)'Z', key.m_nVirtualCode);

    // Back to the default key for the next tests.
    tHotkey original = {};
    original.m_bIsActive = 1;
    original.m_bWin = 1;
    original.m_nVirtualCode = VK_F12;
    original.m_bValidKey = 1;
    ASSERT_EQ(S_OK, m_pointer->SetOptLiveZoom(200, 1, &original));
}

TEST_F(Client, LiveDrawOptionsRoundTrip)
{
    tHotkey clear = {};
    clear.m_bIsActive = 1;
    clear.m_bControl = 1;
    clear.m_nVirtualCode = VK_F11;
    clear.m_bValidKey = 0;
    tHotkey toggle = clear;
    ASSERT_EQ(S_OK, m_pointer->SetOptLiveDraw(0x00FF00, 250, 40, &clear, &toggle));
    ASSERT_TRUE(WaitForEvents(1));
    EXPECT_EQ(6, m_events.back().id);

    LONG colour = 0;
    int pen = 0, opacity = 0;
    tHotkey gotClear = {}, gotToggle = {};
    ASSERT_EQ(S_OK, m_pointer->GetOptLiveDraw(&colour, &pen, &opacity, &gotClear, &gotToggle));
    EXPECT_EQ(0x00FF00, colour);
    EXPECT_EQ(100, pen) << "the pen size is clamped";
    EXPECT_EQ(40, opacity);
    EXPECT_EQ(1, gotClear.m_bControl);
    EXPECT_EQ(0, gotToggle.m_bControl) << "hot key 6 stays F11";
    ASSERT_EQ(S_OK, m_pointer->SetOptLiveDraw(255, 15, 50, &clear, &toggle));
}

TEST_F(Client, SwitchOnOffTakesAnyTrueValueAsOn)
{
    ASSERT_EQ(S_OK, m_pointer->SwitchOnOff(VARIANT_FALSE));
    EXPECT_FALSE(ServerHoldsCtrlShiftF8());
    ASSERT_EQ(S_OK, m_pointer->SwitchOnOff(1));
    EXPECT_TRUE(ServerHoldsCtrlShiftF8());
    ASSERT_EQ(S_OK, m_pointer->SwitchOnOff(VARIANT_FALSE));
    EXPECT_FALSE(ServerHoldsCtrlShiftF8());
    ASSERT_EQ(S_OK, m_pointer->SwitchOnOff(VARIANT_TRUE));
    EXPECT_TRUE(ServerHoldsCtrlShiftF8());

    // Switching on twice leaves no key in conflict with itself.
    ASSERT_EQ(S_OK, m_pointer->SwitchOnOff(VARIANT_TRUE));
    ClearEvents();
    ASSERT_EQ(S_OK, m_pointer->GetAllInfo());
    ASSERT_TRUE(WaitForEvents(1));
    EXPECT_STREQ(L"Ctrl + Shift + F8", m_events[0].args[2].bstrVal);
}

TEST_F(Client, LiveZoomStartsInTheStoredModeAndGoesOffAgain)
{
    // The zoom magnifies from a copy of the screen: it starts full screen
    // (the stored mode) and the client hears so; a second toggle ends it.
    ASSERT_EQ(S_OK, m_pointer->ToggleLiveZoom(-1, -1));
    size_t at = 0;
    ASSERT_TRUE(AskAllInfo(&at));
    EXPECT_EQ(0, m_events[at + 1].args[4].lVal);
    EXPECT_NE(nullptr, ::FindWindowW(nullptr, L"Tessaly LiveZoom"));

    ASSERT_EQ(S_OK, m_pointer->ToggleLiveZoom(-1, -1));
    ASSERT_TRUE(AskAllInfo(&at));
    EXPECT_EQ(-1, m_events[at + 1].args[4].lVal);
    EXPECT_EQ(nullptr, ::FindWindowW(nullptr, L"Tessaly LiveZoom"));
    EXPECT_EQ(E_INVALIDARG, m_pointer->ToggleLiveZoom(9, -1));
}

TEST_F(Client, OpenSettingsShowsTheWindowAndSwitchToMonitorIgnoresAStaleHandle)
{
    ASSERT_EQ(S_OK, m_pointer->OpenSettings());
    HWND window = FindInstance(2000);
    ASSERT_NE(nullptr, window);
    EXPECT_TRUE(::IsWindowVisible(window));
    EXPECT_EQ(S_OK, m_pointer->SwitchToMonitor(0x12345));
    // The title-bar close only hides the settings window; the server goes on.
    ::SendMessageW(window, WM_SYSCOMMAND, SC_CLOSE, 0);
    EXPECT_FALSE(::IsWindowVisible(window));
    EXPECT_EQ(S_OK, m_pointer->GetAllInfo());
}

// A second client of the same program: its own object and its own sink,
// counting the state events it hears and keeping the last one's pointer flag.
struct OtherClient
{
    IMvPointer* pointer = nullptr;
    CDispEventSink* sink = nullptr;
    int stateEvents = 0;
    bool pointerOn = false;

    HRESULT Connect()
    {
        HRESULT hr = ::CoCreateInstance(CLSID_MvPointer, nullptr, CLSCTX_LOCAL_SERVER, IID_IMvPointer,
                                        reinterpret_cast<void**>(&pointer));
        if (FAILED(hr))
            return hr;
        sink = new CDispEventSink(DIID__IMvPointerEvents, [this](DISPID id, const DISPPARAMS& params) {
            if (id != 1 || params.cArgs != 6)
                return;
            ++stateEvents;
            pointerOn = params.rgvarg[5].vt == VT_BOOL && params.rgvarg[5].boolVal == VARIANT_TRUE;
        });
        return sink->Connect(pointer);
    }

    void Leave()
    {
        if (sink) {
            sink->Disconnect();
            sink->Release();
            sink = nullptr;
        }
        if (pointer) {
            pointer->Release();
            pointer = nullptr;
        }
    }
};

TEST_F(Client, EveryConnectedClientHearsEveryEventWhicheverLeaves)
{
    // The fixture's client is the older one; the other connects after it.
    for (const bool olderLeaves : {false, true}) {
        SCOPED_TRACE(olderLeaves ? "the older client leaves" : "the newer client leaves");
        OtherClient newer;
        ASSERT_EQ(S_OK, newer.Connect());
        ClearEvents();

        // A switch made through either object reaches both.
        ASSERT_EQ(S_OK, newer.pointer->TogglePointer(2));
        ASSERT_TRUE(PumpUntil(3000, [&] { return m_events.size() >= 1 && newer.stateEvents >= 1; }))
            << "older heard " << m_events.size() << ", newer " << newer.stateEvents;
        EXPECT_TRUE(Bool(m_events.back().args[0]));
        EXPECT_TRUE(newer.pointerOn);
        ASSERT_EQ(S_OK, m_pointer->TogglePointer(2));
        ASSERT_TRUE(PumpUntil(3000, [&] { return m_events.size() >= 2 && newer.stateEvents >= 2; }));
        EXPECT_FALSE(Bool(m_events.back().args[0]));
        EXPECT_FALSE(newer.pointerOn);

        // One leaves; the one that stays goes on hearing every switch.
        if (olderLeaves) {
            m_sink->Disconnect();
            m_pointer->Release();
            m_pointer = nullptr;
            ASSERT_EQ(S_OK, newer.pointer->TogglePointer(1));
            ASSERT_TRUE(PumpUntil(3000, [&] { return newer.stateEvents >= 3; }));
            EXPECT_TRUE(newer.pointerOn);
            newer.pointer->DeActivateAll();
            ASSERT_TRUE(PumpUntil(3000, [&] { return newer.stateEvents >= 4; }));
            EXPECT_FALSE(newer.pointerOn);
            EXPECT_EQ(2u, m_events.size()) << "a client that left hears nothing";
            // The fixture reconnects so that its tear-down finds a client;
            // the newer object keeps the program running meanwhile.
            ASSERT_EQ(S_OK, ::CoCreateInstance(CLSID_MvPointer, nullptr, CLSCTX_LOCAL_SERVER, IID_IMvPointer,
                                               reinterpret_cast<void**>(&m_pointer)));
            ASSERT_EQ(S_OK, m_sink->Connect(m_pointer));
            newer.Leave();
        } else {
            newer.Leave();
            ClearEvents();
            ASSERT_EQ(S_OK, m_pointer->ToggleMouseClicks());
            ASSERT_TRUE(WaitForEvents(1)) << "the older client hears nothing once the newer left";
            EXPECT_TRUE(Bool(m_events.back().args[1]));
            ASSERT_EQ(S_OK, m_pointer->ToggleMouseClicks());
            ASSERT_TRUE(WaitForEvents(2));
            EXPECT_FALSE(Bool(m_events.back().args[1]));
        }
    }
}

TEST(ClientEnd, ReleasingTheLastObjectEndsAServerThatCOMStarted)
{
    CloseRunningInstance();
    ASSERT_EQ(0, RunTessalex(L"/RegServer"));
    ASSERT_TRUE(SUCCEEDED(::OleInitialize(nullptr)));
    IMvPointer* pointer = nullptr;
    ASSERT_EQ(S_OK, ::CoCreateInstance(CLSID_MvPointer, nullptr, CLSCTX_LOCAL_SERVER, IID_IMvPointer,
                                       reinterpret_cast<void**>(&pointer)));
    HWND window = FindInstance(5000);
    ASSERT_NE(nullptr, window);
    DWORD pid = 0;
    ::GetWindowThreadProcessId(window, &pid);
    HANDLE process = ::OpenProcess(SYNCHRONIZE, FALSE, pid);
    ASSERT_NE(nullptr, process);

    // A second object keeps it alive until both are gone.
    IMvPointer* second = nullptr;
    ASSERT_EQ(S_OK, ::CoCreateInstance(CLSID_MvPointer, nullptr, CLSCTX_LOCAL_SERVER, IID_IMvPointer,
                                       reinterpret_cast<void**>(&second)));
    pointer->Release();
    // A call handled after that release finds the server still there.
    EXPECT_EQ(S_OK, second->GetAllInfo());
    EXPECT_EQ(WAIT_TIMEOUT, ::WaitForSingleObject(process, 0));
    second->Release();
    EXPECT_EQ(WAIT_OBJECT_0, ::WaitForSingleObject(process, 15000));
    ::CloseHandle(process);
    ::OleUninitialize();
}

TEST(ClientEnd, ClientsOfAProgramTheUserStartedReachItAndLeaveItRunning)
{
    CloseRunningInstance();
    HANDLE process = nullptr;
    HWND window = nullptr;
    ASSERT_TRUE(StartedTessalex(L"/m", process, window));
    ASSERT_TRUE(SUCCEEDED(::OleInitialize(nullptr)));
    IMvPointer* pointer = nullptr;
    ASSERT_EQ(S_OK, ::CoCreateInstance(CLSID_MvPointer, nullptr, CLSCTX_LOCAL_SERVER, IID_IMvPointer,
                                       reinterpret_cast<void**>(&pointer)));
    // The object lives in the running program: no second one was started.
    EXPECT_EQ(window, FindInstance());
    EXPECT_EQ(S_OK, pointer->OpenSettings());
    EXPECT_TRUE(::IsWindowVisible(window));
    pointer->Release();
    // The user's program keeps running: the next client reaches it again.
    ASSERT_EQ(S_OK, ::CoCreateInstance(CLSID_MvPointer, nullptr, CLSCTX_LOCAL_SERVER, IID_IMvPointer,
                                       reinterpret_cast<void**>(&pointer)));
    EXPECT_EQ(S_OK, pointer->GetAllInfo());
    pointer->Release();
    EXPECT_EQ(window, FindInstance());
    EXPECT_EQ(WAIT_TIMEOUT, ::WaitForSingleObject(process, 0));
    ::OleUninitialize();
    CloseRunningInstance();
    EXPECT_EQ(WAIT_OBJECT_0, ::WaitForSingleObject(process, 10000));
    ::CloseHandle(process);
}

TEST(ClientEnd, AClientThatComesWhileTheLastServerEndsReachesTheNextOne)
{
    CloseRunningInstance();
    ASSERT_EQ(0, RunTessalex(L"/RegServer"));
    ASSERT_TRUE(SUCCEEDED(::OleInitialize(nullptr)));
    // Each release ends the server that COM started; the next client comes
    // at once, while that server may still be on its way out.
    for (int round = 0; round < 4; ++round) {
        IMvPointer* pointer = nullptr;
        ASSERT_EQ(S_OK, ::CoCreateInstance(CLSID_MvPointer, nullptr, CLSCTX_LOCAL_SERVER, IID_IMvPointer,
                                           reinterpret_cast<void**>(&pointer)))
            << "round " << round;
        EXPECT_EQ(S_OK, pointer->GetAllInfo());
        pointer->Release();
    }

    // The same with the ending instance held up: this thread stands in for
    // it until COM has started the next program, which must wait for it.
    HANDLE holding = ::CreateEventW(nullptr, TRUE, FALSE, nullptr);
    HANDLE done = ::CreateEventW(nullptr, TRUE, FALSE, nullptr);
    bool sawStart = false;
    ASSERT_TRUE(WaitForProcess(false, 15000)) << "the earlier servers have ended";
    bool owned = false;
    std::thread ending([&] {
        HANDLE instance = ::CreateMutexW(nullptr, TRUE, CTessalyApp::kMutexName);
        owned = instance && ::GetLastError() != ERROR_ALREADY_EXISTS;
        ::SetEvent(holding);
        sawStart = WaitForProcess(true, 20000);
        ::ReleaseMutex(instance);
        ::WaitForSingleObject(done, INFINITE);
        ::CloseHandle(instance);
    });
    ::WaitForSingleObject(holding, INFINITE);
    EXPECT_TRUE(owned);
    IMvPointer* pointer = nullptr;
    const HRESULT hr = ::CoCreateInstance(CLSID_MvPointer, nullptr, CLSCTX_LOCAL_SERVER, IID_IMvPointer,
                                          reinterpret_cast<void**>(&pointer));
    ::SetEvent(done);
    ending.join();
    ::CloseHandle(holding);
    ::CloseHandle(done);
    EXPECT_TRUE(sawStart);
    ASSERT_EQ(S_OK, hr);
    EXPECT_EQ(S_OK, pointer->GetAllInfo());
    pointer->Release();
    ::OleUninitialize();
    EXPECT_TRUE(WaitNoInstance(15000));
}
