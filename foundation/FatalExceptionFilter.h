// Last chance to record a crash: a structured exception that nothing handled
// is written to the log as a "[Fatal]" line before the system ends the program.
#pragma once

#include "framework/Types.h"

// Installs the filter for the whole process; the programs call it at start-up.
void InstallFatalExceptionFilter();

// The filter itself: logs the exception, then lets the filter that was
// installed before decide (the system's default when there was none).
LONG WINAPI FatalExceptionFilter(EXCEPTION_POINTERS* info);
