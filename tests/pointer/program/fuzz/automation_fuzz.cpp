// Feeds the automation server (the real Tessalex.exe, started by COM as a
// local server) malformed calls and event sinks that misbehave at every
// point of an event, and checks after every step that the server is still
// there and answers.
//
// Calls: IDispatch::Invoke with every member number and unknown ones, every
// call kind, wrong argument counts and types, named arguments, wrong
// interface ids; names nobody declared; the interface's own methods with
// edge values and hot-key records of random bytes.
//
// Sinks: one to four sinks connect and an event burst is set off (the three
// events of GetAllInfo, or a toggle's one). Each sink does one thing at one
// point of the burst (its n-th event): disconnects itself, disconnects
// another sink, connects a new sink (which does the same in turn), lets go
// of the client's object the events come from, calls the server back,
// fails the call, or has its own reference dropped while still connected.
// The behaviours and points are walked in order, with random mixes between.
//
//     automation_fuzz [steps (300)] [random seed (1)] [limit ms per step (60000)]
//
// A step that does not end within the limit (a hang), a server that dies
// or stops answering ends the run with the step's description.
#include "TessalexRunner.h"
#include "TessalyIdl.h"

#include <windows.h>
#include <oleauto.h>

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <random>
#include <string>
#include <vector>

using namespace tessalex;

namespace {

std::atomic<unsigned long long> g_deadline{0};
std::string g_step;
HWND g_serverWindow = nullptr;

std::atomic<unsigned> g_dialogsClosed{0};

// LiveDrawAdvanced (member 16) shows a modal dialog and returns once the
// user closed it. The fuzzer plays that user: it cancels the dialog of the
// server's process whenever one shows, so the call ends as it does for a
// client whose user pressed Cancel.
BOOL CALLBACK CancelAdvancedDialog(HWND window, LPARAM serverPid)
{
    DWORD pid = 0;
    ::GetWindowThreadProcessId(window, &pid);
    wchar_t caption[64] = {};
    if (pid == DWORD(serverPid) && ::IsWindowVisible(window) && ::GetWindowTextW(window, caption, 64) &&
        wcscmp(caption, L"Advanced Live Draw Options") == 0) {
        ::PostMessageW(window, WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED), 0);
        ++g_dialogsClosed;
    }
    return TRUE;
}

// Ends the run when a step passes its deadline, saying whether the server's
// window still answers (a hang of the server or of the calls to it).
DWORD WINAPI Watchdog(LPVOID)
{
    for (;;) {
        ::Sleep(200);
        DWORD serverPid = 0;
        if (g_serverWindow && ::GetWindowThreadProcessId(g_serverWindow, &serverPid))
            ::EnumWindows(CancelAdvancedDialog, LPARAM(serverPid));
        const unsigned long long deadline = g_deadline;
        if (deadline != 0 && ::GetTickCount64() > deadline) {
            DWORD_PTR answer = 0;
            const bool answers = ::SendMessageTimeoutW(g_serverWindow, WM_NULL, 0, 0, SMTO_ABORTIFHUNG, 5000,
                                                       &answer) != 0;
            std::printf("FAILED: hang in step %s (the server's window %s)\n", g_step.c_str(),
                        answers ? "still answers" : "does not answer");
            std::fflush(stdout);
            ::ExitProcess(4);
        }
    }
}

// --- a sink whose every answer the fuzzer chooses ---

class FuzzSink final : public IDispatch
{
public:
    typedef std::function<HRESULT(FuzzSink* self, DISPID id)> Handler;

    FuzzSink(Handler handler, bool answerEventIid, bool answerDispatch)
        : m_handler(std::move(handler)), m_eventIid(answerEventIid), m_dispatch(answerDispatch)
    {
    }

    STDMETHODIMP QueryInterface(REFIID riid, void** ppv) override
    {
        if (!ppv)
            return E_POINTER;
        *ppv = nullptr;
        if (IsEqualIID(riid, IID_IUnknown) || (m_dispatch && IsEqualIID(riid, IID_IDispatch)) ||
            (m_eventIid && IsEqualIID(riid, DIID__IMvPointerEvents))) {
            *ppv = static_cast<IDispatch*>(this);
            AddRef();
            return S_OK;
        }
        return E_NOINTERFACE;
    }
    STDMETHODIMP_(ULONG) AddRef() override { return ::InterlockedIncrement(&m_refs); }
    STDMETHODIMP_(ULONG) Release() override
    {
        const LONG left = ::InterlockedDecrement(&m_refs);
        if (left == 0)
            delete this;
        return left;
    }
    STDMETHODIMP GetTypeInfoCount(UINT* count) override
    {
        if (count)
            *count = 0;
        return S_OK;
    }
    STDMETHODIMP GetTypeInfo(UINT, LCID, ITypeInfo**) override { return E_NOTIMPL; }
    STDMETHODIMP GetIDsOfNames(REFIID, LPOLESTR*, UINT, LCID, DISPID*) override { return E_NOTIMPL; }
    STDMETHODIMP Invoke(DISPID id, REFIID, LCID, WORD, DISPPARAMS*, VARIANT* result, EXCEPINFO*, UINT*) override
    {
        if (result)
            ::VariantInit(result);
        ++m_calls;
        AddRef(); // the handler may disconnect and release this sink
        const HRESULT hr = m_handler ? m_handler(this, id) : S_OK;
        Release();
        return hr;
    }

    // Connects to the object's event point. The sink keeps no reference to
    // the point (which would keep the object alive), only the cookie.
    HRESULT Connect(IUnknown* server)
    {
        IConnectionPoint* point = Point(server);
        if (!point)
            return E_FAIL;
        const HRESULT hr = point->Advise(static_cast<IDispatch*>(this), &m_cookie);
        point->Release();
        if (SUCCEEDED(hr))
            m_server = server;
        return hr;
    }
    // Disconnects from the object it connected to while the client still
    // holds that object (a released object let go of its sinks itself).
    void Disconnect();

    int m_calls = 0;

private:
    ~FuzzSink() = default;

    static IConnectionPoint* Point(IUnknown* server)
    {
        IConnectionPointContainer* container = nullptr;
        if (FAILED(server->QueryInterface(IID_IConnectionPointContainer, reinterpret_cast<void**>(&container))))
            return nullptr;
        IConnectionPoint* point = nullptr;
        container->FindConnectionPoint(DIID__IMvPointerEvents, &point);
        container->Release();
        return point;
    }

    LONG m_refs = 1;
    Handler m_handler;
    bool m_eventIid, m_dispatch;
    IUnknown* m_server = nullptr; // not held
    DWORD m_cookie = 0;
};

// --- the server and the client's objects ---

struct Server
{
    IMvPointer* keeper = nullptr; // keeps a server that COM started running
    IMvPointer* pointer = nullptr; // the newest object carries the events
    HANDLE process = nullptr;

    bool Start()
    {
        if (FAILED(::CoCreateInstance(CLSID_MvPointer, nullptr, CLSCTX_LOCAL_SERVER, IID_IMvPointer,
                                      reinterpret_cast<void**>(&keeper))))
            return false;
        HWND window = FindInstance(15000);
        g_serverWindow = window;
        DWORD pid = 0;
        if (window)
            ::GetWindowThreadProcessId(window, &pid);
        process = pid ? ::OpenProcess(SYNCHRONIZE, FALSE, pid) : nullptr;
        return process != nullptr && NewPointer();
    }
    bool NewPointer()
    {
        return SUCCEEDED(::CoCreateInstance(CLSID_MvPointer, nullptr, CLSCTX_LOCAL_SERVER, IID_IMvPointer,
                                            reinterpret_cast<void**>(&pointer)));
    }
    void DropPointer()
    {
        if (pointer) {
            IMvPointer* gone = pointer;
            pointer = nullptr;
            gone->Release();
        }
    }
    bool Alive() const { return ::WaitForSingleObject(process, 0) == WAIT_TIMEOUT; }
};

Server g_server;

// A call through the client's object with a reference of the call's own, as
// a client must hold it: a sink may drop the client's reference while the
// call still runs.
template<class F> HRESULT Through(F call)
{
    IMvPointer* p = g_server.pointer;
    if (!p)
        return S_FALSE;
    p->AddRef();
    const HRESULT hr = call(p);
    p->Release();
    return hr;
}

void FuzzSink::Disconnect()
{
    IUnknown* server = m_server;
    m_server = nullptr;
    if (!server || server != g_server.pointer)
        return;
    if (IConnectionPoint* point = Point(server)) {
        point->Unadvise(m_cookie);
        point->Release();
    }
}

bool Dead(HRESULT hr)
{
    return hr == RPC_E_DISCONNECTED || hr == RPC_E_SERVER_DIED || hr == RPC_E_SERVER_DIED_DNE ||
           hr == HRESULT_FROM_WIN32(RPC_S_SERVER_UNAVAILABLE) || hr == HRESULT_FROM_WIN32(RPC_S_CALL_FAILED) ||
           hr == CO_E_OBJNOTCONNECTED;
}

// --- malformed calls ---

class Calls
{
public:
    explicit Calls(unsigned seed) : m_rng(seed) {}

    size_t Below(size_t n) { return n == 0 ? 0 : size_t(m_rng() % n); }

    long Edge()
    {
        static const long edges[] = {0, 1, -1, 2, 3, 4, 5, 100, 0x7FFFFFFF, long(0x80000000), 0xFFFF, 0x10000, -100,
                                     400, 1000, 255, 256};
        return Below(4) == 0 ? long(m_rng()) : edges[Below(sizeof(edges) / sizeof(edges[0]))];
    }

    VARIANT Arg()
    {
        VARIANT v;
        ::VariantInit(&v);
        switch (Below(12)) {
        case 0: break; // VT_EMPTY
        case 1: v.vt = VT_NULL; break;
        case 2: v.vt = VT_I4; v.lVal = Edge(); break;
        case 3: v.vt = VT_I2; v.iVal = SHORT(Edge()); break;
        case 4: v.vt = VT_BOOL; v.boolVal = SHORT(Edge()); break;
        case 5: {
            std::wstring text(Below(64), L' ');
            for (wchar_t& c : text)
                c = wchar_t(1 + Below(0xD7FF));
            v.vt = VT_BSTR;
            v.bstrVal = ::SysAllocStringLen(text.data(), UINT(text.size()));
            break;
        }
        case 6: v.vt = VT_R8; v.dblVal = Below(2) ? 1e308 * 10 : -0.0; break;
        case 7: v.vt = VT_DISPATCH; v.pdispVal = nullptr; break;
        case 8: v.vt = VT_ERROR; v.scode = DISP_E_PARAMNOTFOUND; break;
        case 9: {
            SAFEARRAY* array = ::SafeArrayCreateVector(VT_I4, 0, ULONG(Below(5)));
            v.vt = VT_ARRAY | VT_I4;
            v.parray = array;
            break;
        }
        case 10: v.vt = VT_DATE; v.date = double(Edge()); break;
        default: v.vt = VT_UI1; v.bVal = BYTE(Edge()); break;
        }
        return v;
    }

    tHotkey Hotkey()
    {
        tHotkey key;
        BYTE* p = reinterpret_cast<BYTE*>(&key);
        for (size_t i = 0; i < sizeof(key); ++i)
            p[i] = BYTE(m_rng());
        if (Below(2))
            key.m_nVirtualCode = ULONG(Edge());
        return key;
    }

    // One malformed call on the object; what it was in text.
    HRESULT Call(IMvPointer* p, std::string& what)
    {
        char text[160];
        switch (Below(4)) {
        case 0: case 1: {
            static const DISPID ids[] = {1, 2, 3, 4, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 0, 5, 17, -1, -4, 1000,
                                         DISPID_VALUE, DISPID_NEWENUM, DISPID_PROPERTYPUT, LONG(0x80000000)};
            static const WORD flags[] = {DISPATCH_METHOD, DISPATCH_PROPERTYGET, DISPATCH_PROPERTYPUT,
                                         DISPATCH_METHOD | DISPATCH_PROPERTYGET, DISPATCH_PROPERTYPUTREF, 0, 0xFFFF};
            DISPID id = ids[Below(sizeof(ids) / sizeof(ids[0]))];
            // OpenSettings and the toggles are real work; they come less often.
            if ((id == 7 || id == 10) && Below(4) != 0)
                id = 9;
            const WORD flag = flags[Below(sizeof(flags) / sizeof(flags[0]))];
            const UINT count = UINT(Below(6));
            std::vector<VARIANT> args(count);
            for (VARIANT& v : args)
                v = Arg();
            DISPID named = DISPID_PROPERTYPUT;
            const UINT namedCount = count > 0 && Below(3) == 0 ? 1 : 0;
            DISPPARAMS params = {count ? args.data() : nullptr, namedCount ? &named : nullptr, count, namedCount};
            VARIANT result;
            ::VariantInit(&result);
            EXCEPINFO excep = {};
            UINT argErr = 0;
            const IID& iid = Below(8) == 0 ? IID_IDispatch : IID_NULL;
            std::snprintf(text, sizeof(text), "Invoke(id %ld, flags 0x%x, %u args, %u named)", long(id), flag, count,
                          namedCount);
            what = text;
            const HRESULT hr = p->Invoke(id, iid, LOCALE_USER_DEFAULT, flag, &params, Below(2) ? &result : nullptr,
                                         &excep, &argErr);
            ::VariantClear(&result);
            ::SysFreeString(excep.bstrSource);
            ::SysFreeString(excep.bstrDescription);
            ::SysFreeString(excep.bstrHelpFile);
            for (VARIANT& v : args)
                ::VariantClear(&v);
            return hr;
        }
        case 2: {
            std::wstring name(Below(40), L'x');
            for (wchar_t& c : name)
                c = wchar_t(1 + Below(0x7F));
            static const wchar_t* known[] = {L"GetAllInfo", L"TogglePointer", L"getallinfo", L""};
            if (Below(2))
                name = known[Below(4)];
            LPOLESTR names[2] = {&name[0], &name[0]};
            DISPID ids[2] = {0, 0};
            what = "GetIDsOfNames";
            return p->GetIDsOfNames(IID_NULL, names, UINT(1 + Below(2)), LOCALE_USER_DEFAULT, ids);
        }
        default: {
            const long a = Edge(), b = Edge();
            tHotkey one = Hotkey(), two = Hotkey();
            switch (Below(8)) {
            case 0: what = "TogglePointer"; return p->TogglePointer(a);
            case 1: what = "SwitchToMonitor"; return p->SwitchToMonitor(a);
            case 2: what = "ToggleLiveZoom"; return p->ToggleLiveZoom(Below(4) ? a : 0, int(b));
            case 3: what = "SetOptLiveZoom"; return p->SetOptLiveZoom(int(a), char(b), &one);
            case 4:
                what = "SetOptLiveDraw";
                return p->SetOptLiveDraw(a, int(b), int(Edge()), Below(2) ? &one : nullptr,
                                         Below(2) ? &two : nullptr);
            case 5: {
                what = "GetOptLiveDraw";
                LONG colour = 0;
                INT size = 0, opacity = 0;
                return p->GetOptLiveDraw(&colour, &size, &opacity, &one, &two);
            }
            case 6: what = "SwitchOnOff"; return p->SwitchOnOff(VARIANT_BOOL(a));
            default: {
                what = "GetOptLiveZoom";
                INT level = 0;
                CHAR draw = 0;
                return p->GetOptLiveZoom(&level, &draw, &one);
            }
            }
        }
        }
    }

private:
    std::mt19937 m_rng;
};

// --- sinks at every point of an event ---

enum Behaviour
{
    Plain,
    LeaveItself,
    RemoveAnother,
    ConnectAnother,
    DropTheObject,
    CallBack,
    Fail,
    ReleasedEarly,
    NoEventInterface,
    BehaviourCount
};

const char* const kBehaviourNames[] = {"plain",    "leaves itself", "removes another", "connects another",
                                       "drops the object", "calls back", "fails", "released early",
                                       "answers IDispatch only"};

struct SinkPlan
{
    Behaviour what;
    int at; // the event of the burst it acts at
};

struct Scenario
{
    std::vector<FuzzSink*> sinks; // the client's references (null once dropped)
    std::vector<FuzzSink*> extra; // sinks connected during events
    int depth = 0;
};

FuzzSink* MakeSink(Scenario& s, const SinkPlan& plan, size_t index);

HRESULT Act(Scenario& s, const SinkPlan& plan, size_t index, FuzzSink* self)
{
    if (self->m_calls - 1 != plan.at)
        return S_OK;
    switch (plan.what) {
    case LeaveItself: self->Disconnect(); break;
    case RemoveAnother:
        for (size_t n = 1; n < s.sinks.size(); ++n)
            if (FuzzSink* other = s.sinks[(index + n) % s.sinks.size()]) {
                other->Disconnect();
                break;
            }
        break;
    case ConnectAnother:
        // Each new sink connects another in turn: an event must still end.
        if (s.extra.size() < 64 && g_server.pointer) {
            FuzzSink* more = MakeSink(s, {ConnectAnother, 0}, index);
            if (SUCCEEDED(more->Connect(g_server.pointer)))
                s.extra.push_back(more);
            else
                more->Release();
        }
        break;
    case DropTheObject: g_server.DropPointer(); break;
    case CallBack:
        if (s.depth == 0) {
            ++s.depth;
            Through([](IMvPointer* p) { return p->GetAllInfo(); });
            --s.depth;
        }
        break;
    case Fail: return plan.at % 2 ? E_FAIL : DISP_E_EXCEPTION;
    default: break;
    }
    return S_OK;
}

FuzzSink* MakeSink(Scenario& s, const SinkPlan& plan, size_t index)
{
    return new FuzzSink([&s, plan, index](FuzzSink* self, DISPID) { return Act(s, plan, index, self); },
                        plan.what != NoEventInterface, true);
}

// Sinks connect, a burst of events goes off, the sinks leave.
void RunSinks(const std::vector<SinkPlan>& plans, bool toggle)
{
    if (!g_server.pointer && !g_server.NewPointer())
        return;
    // The sinks' handlers hold the scenario; a sink the server still holds
    // after the step (one released early, whose object went on) must never
    // find it gone, so scenarios are kept for the run.
    Scenario& s = *new Scenario;
    for (size_t i = 0; i < plans.size(); ++i) {
        FuzzSink* sink = MakeSink(s, plans[i], i);
        sink->Connect(g_server.pointer);
        s.sinks.push_back(sink);
    }
    for (size_t i = 0; i < plans.size(); ++i)
        if (plans[i].what == ReleasedEarly) {
            // The client lets go of the sink without disconnecting it: the
            // server's reference keeps it until the object goes.
            s.sinks[i]->Release();
            s.sinks[i] = nullptr;
        }
    if (toggle) {
        Through([](IMvPointer* p) { return p->ToggleMouseClicks(); });
        Through([](IMvPointer* p) { return p->ToggleMouseClicks(); });
    } else {
        Through([](IMvPointer* p) { return p->GetAllInfo(); });
    }
    PumpFor(0);
    for (FuzzSink* sink : s.sinks)
        if (sink) {
            sink->Disconnect();
            sink->Release();
        }
    for (FuzzSink* sink : s.extra) {
        sink->Disconnect();
        sink->Release();
    }
    // Sinks released early go with the object that holds them.
    bool released = false;
    for (const SinkPlan& plan : plans)
        released |= plan.what == ReleasedEarly || plan.what == DropTheObject;
    if (released)
        g_server.DropPointer();
}

std::string Describe(const std::vector<SinkPlan>& plans, bool toggle)
{
    std::string text = toggle ? "sinks around a toggle:" : "sinks around GetAllInfo:";
    for (const SinkPlan& plan : plans)
        text += std::string(" [") + kBehaviourNames[plan.what] + " at event " + std::to_string(plan.at) + "]";
    return text;
}

} // namespace

int main(int argc, char** argv)
{
    const unsigned long long steps = argc > 1 ? std::strtoull(argv[1], nullptr, 10) : 300;
    const unsigned seed = argc > 2 ? unsigned(std::strtoul(argv[2], nullptr, 10)) : 1;
    const DWORD limitMs = argc > 3 ? DWORD(std::strtoul(argv[3], nullptr, 10)) : 60000;

    CloseRunningInstance();
    if (RunTessalex(L"/RegServer") != 0) {
        std::printf("FAILED: the server could not be registered\n");
        return 1;
    }
    ::OleInitialize(nullptr);
    ::CreateThread(nullptr, 0, Watchdog, nullptr, 0, nullptr);
    if (!g_server.Start()) {
        std::printf("FAILED: the server did not start\n");
        return 1;
    }

    Calls calls(seed);
    unsigned long long malformed = 0, sinkSteps = 0, refused = 0;
    const DWORD started = ::GetTickCount();
    // Single sinks walk every behaviour at every event of a burst first;
    // then random groups of one to four.
    const int kPoints = 4;
    for (unsigned long long i = 0; i < steps; ++i) {
        g_deadline = ::GetTickCount64() + limitMs;
        HRESULT hr = S_OK;
        if (i % 2 == 0) {
            std::string what;
            if (!g_server.pointer && !g_server.NewPointer()) {
                std::printf("FAILED: no new object after step %llu\n", i);
                return 1;
            }
            g_step = std::to_string(i) + " (a call)";
            hr = Through([&](IMvPointer* p) { return calls.Call(p, what); });
            g_step = std::to_string(i) + " " + what;
            refused += FAILED(hr);
            ++malformed;
        } else {
            const unsigned long long k = i / 2;
            std::vector<SinkPlan> plans;
            bool toggle = false;
            if (k < unsigned(BehaviourCount * kPoints * 2)) {
                plans.push_back({Behaviour(k % BehaviourCount), int((k / BehaviourCount) % kPoints)});
                toggle = k >= unsigned(BehaviourCount * kPoints);
                if (plans[0].what == RemoveAnother)
                    plans.push_back({Plain, 0});
            } else {
                for (size_t n = 1 + calls.Below(4); n > 0; --n)
                    plans.push_back({Behaviour(calls.Below(BehaviourCount)), int(calls.Below(kPoints))});
                toggle = calls.Below(3) == 0;
            }
            g_step = std::to_string(i) + " " + Describe(plans, toggle);
            RunSinks(plans, toggle);
            ++sinkSteps;
        }
        // The server is there and answers.
        if (Dead(hr) || !g_server.Alive()) {
            std::printf("FAILED: the server died in step %s (0x%08lx)\n", g_step.c_str(), hr);
            return 1;
        }
        if (!g_server.pointer && !g_server.NewPointer()) {
            std::printf("FAILED: no new object after step %s\n", g_step.c_str());
            return 1;
        }
        const HRESULT answer = g_server.pointer->GetAllInfo();
        if (answer != S_OK) {
            std::printf("FAILED: the server answered 0x%08lx after step %s\n", answer, g_step.c_str());
            return 1;
        }
        g_deadline = 0;
        if ((i + 1) % 1000 == 0 && i + 1 < steps) {
            std::printf("%llu steps so far (%lu ms)\n", i + 1, ::GetTickCount() - started);
            std::fflush(stdout);
        }
    }
    std::printf("steps %llu: malformed calls %llu (refused %llu), sink groups %llu, advanced dialogs cancelled %u "
                "(%lu ms, seed %u)\n",
                steps, malformed, refused, sinkSteps, unsigned(g_dialogsClosed), ::GetTickCount() - started, seed);
    g_server.pointer->DeActivateAll();
    g_server.DropPointer();
    g_server.keeper->Release();
    ::OleUninitialize();
    std::printf("%llu inputs, 0 failures\n", steps);
    return 0;
}
