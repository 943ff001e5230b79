/*
 * Sends each line to the function held in one atomic pointer, loaded once per line, or to the
 * debugger when it is null.
 */
#include "imaging/ImagingLog.h"

#include <atomic>
#include <string>

namespace qvimg {
namespace {

std::atomic<LogSink> g_sink{nullptr};

} // namespace

LogSink SetLogSink(LogSink sink)
{
    return g_sink.exchange(sink);
}

void LogLine(LPCWSTR line)
{
    if (LogSink sink = g_sink.load()) {
        sink(line);
        return;
    }
    std::wstring text = line;
    text += L"\n";
    OutputDebugStringW(text.c_str());
}

} // namespace qvimg
