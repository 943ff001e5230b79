// The program's one update checker and how a check is started from the
// user-interface thread: on the checker's worker thread, so the window stays
// responsive while the information file downloads.
#pragma once

#include "foundation/AutoUpdate.h"

// The process's one checker; its owner window is set when a check starts.
CAutoUpdate& TheUpdateChecker();

// Makes owner the window that receives the check's result messages and
// starts a check of the information file at address for the product section,
// comparing with the running program's version text. A check still running
// goes on and no second one starts.
void StartUpdateCheck(HWND owner, LPCWSTR section, LPCWSTR address);
