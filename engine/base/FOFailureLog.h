// Refused input (a damaged picture, a record that does not add up) is
// reported as FALSE to the caller and with one line in the diagnostic log,
// so that a picture that did not load can be traced to its cause.
#pragma once

#include "framework/Types.h"

// Writes "text" with the class and method to the debugger output and, while
// a log object lives, to the log as LogOtherError. Never throws.
void FOLogFailure(LPCWSTR className, LPCWSTR methodName, LPCWSTR text) noexcept;
