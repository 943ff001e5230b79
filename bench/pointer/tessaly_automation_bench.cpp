// The automation server as the pointer pane meets it: a GetAllInfo call
// from another process (with its three events back) once the server runs,
// and the start of the server through COM beside starting the same program
// directly.
#include "BenchReport.h"

#include "TessalexRunner.h"
#include "TessalyIdl.h"
#include "com/DispEventSink.h"

#include <windows.h>

#include <string>
#include <vector>

namespace {

// GetAllInfo with its three events back, over a call that only reads: four
// trips between the processes against one, each as costly as the machine
// makes it.
const double kAllInfoOverRead = 4;

using tessalex::FindInstance;
using tessalex::RunTessalex;
using tessalex::Start;

HANDLE ProcessOf(HWND window)
{
    DWORD pid = 0;
    ::GetWindowThreadProcessId(window, &pid);
    return ::OpenProcess(SYNCHRONIZE, FALSE, pid);
}

// Started directly: until its window answers a second start.
double StartDirectly()
{
    const double t0 = bench::NowMs();
    HANDLE process = Start(L"/m");
    while (!FindInstance())
        ::Sleep(2);
    const double ms = bench::NowMs() - t0;
    RunTessalex(L"/u");
    ::WaitForSingleObject(process, 20000);
    ::CloseHandle(process);
    return ms;
}

// Started by COM: until the first call has come back.
double StartThroughCom()
{
    const double t0 = bench::NowMs();
    IMvPointer* pointer = nullptr;
    if (FAILED(::CoCreateInstance(CLSID_MvPointer, nullptr, CLSCTX_LOCAL_SERVER, IID_IMvPointer,
                                  reinterpret_cast<void**>(&pointer))))
        return 0;
    pointer->OpenSettings();
    const double ms = bench::NowMs() - t0;
    HANDLE process = ProcessOf(FindInstance());
    pointer->Release();
    if (process) {
        ::WaitForSingleObject(process, 20000);
        ::CloseHandle(process);
    }
    return ms;
}

} // namespace

int main()
{
    ::OleInitialize(nullptr);
    RunTessalex(L"/u");
    RunTessalex(L"/RegServer");

    IMvPointer* pointer = nullptr;
    if (FAILED(::CoCreateInstance(CLSID_MvPointer, nullptr, CLSCTX_LOCAL_SERVER, IID_IMvPointer,
                                  reinterpret_cast<void**>(&pointer)))) {
        std::printf("the server cannot be created\n");
        return 1;
    }
    int events = 0;
    CDispEventSink* sink = new CDispEventSink(DIID__IMvPointerEvents, [&](DISPID, const DISPPARAMS&) { ++events; });
    sink->Connect(pointer);
    for (int i = 0; i < 20; ++i)
        pointer->GetAllInfo();
    std::vector<double> calls;
    events = 0;
    for (int i = 0; i < 300; ++i) {
        const double t0 = bench::NowMs();
        pointer->GetAllInfo();
        calls.push_back(bench::NowMs() - t0);
    }
    std::printf("GetAllInfo from another process with its three events: median %.3f ms, 90%% %.3f ms, "
                "%d events for %zu calls\n",
                bench::Quantile(calls, 0.5), bench::Quantile(calls, 0.9), events, calls.size());
    const int eventsSeen = events;
    // The floor in the same run: a call that only reads (no event back),
    // and GetAllInfo with no sink connected.
    std::vector<double> reads, unheard;
    for (int i = 0; i < 300; ++i) {
        int level = 0;
        char draw = 0;
        tHotkey key = {};
        const double t0 = bench::NowMs();
        pointer->GetOptLiveZoom(&level, &draw, &key);
        reads.push_back(bench::NowMs() - t0);
    }
    sink->Disconnect();
    for (int i = 0; i < 300; ++i) {
        const double t0 = bench::NowMs();
        pointer->GetAllInfo();
        unheard.push_back(bench::NowMs() - t0);
    }
    std::printf("floor: a reading call (GetOptLiveZoom) median %.3f ms; GetAllInfo without a sink median %.3f ms\n",
                bench::Quantile(reads, 0.5), bench::Quantile(unheard, 0.5));
    sink->Release();
    HANDLE process = ProcessOf(FindInstance());
    pointer->Release();
    if (process) {
        ::WaitForSingleObject(process, 20000);
        ::CloseHandle(process);
    }

    const bench::Ratios start = bench::Interleave(6, StartThroughCom, StartDirectly);
    bench::Describe("start through COM / start directly", start);

    bench::TimeAgainstFloor("tessaly_getallinfo_ms", bench::Quantile(calls, 0.5), "tessaly_call_floor_ms",
                            bench::Quantile(reads, 0.5), "tessaly_getallinfo_vs_call_floor", kAllInfoOverRead);
    bench::RatioMetrics("tessaly_com_start_ratio", start, "<=", 1.5, 0.3);
    ::OleUninitialize();
    return eventsSeen == 900 ? 0 : 1;
}
