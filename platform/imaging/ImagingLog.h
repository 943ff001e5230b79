// Where the imaging layer reports the pictures it refuses. The layer sits
// below the programs' log, so the log installs itself here; until then lines
// go to the debugger output.
#pragma once

#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif
#include <windows.h>

namespace qvimg {

using LogSink = void (*)(LPCWSTR line);

// Installs the sink (null: back to the debugger output); returns the previous.
LogSink SetLogSink(LogSink sink);
// Writes one line through the sink.
void LogLine(LPCWSTR line);

} // namespace qvimg
