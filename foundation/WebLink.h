// Opening addresses that come from settings or from a downloaded file: only
// web pages ever reach the shell, so neither a changed setting nor the
// maker's information file can make the program run something.
#pragma once

#include "framework/String.h"

#include <windows.h>

// Hands address to the shell's "open" when it is an http or https address;
// FALSE (and nothing opened) otherwise.
BOOL OpenWebLink(HWND hwndParent, LPCWSTR address);

// The page a download button opens: link when it is an https address, else
// fallbackPage.
CString SecureDownloadPage(const CString& link, const CString& fallbackPage);

// A web address setting of the open key. FALSE when the value is there but
// is not an http or https address; the target is then left alone, as it is
// when the value is missing.
BOOL ReadWebAddressSetting(HKEY key, LPCWSTR name, CString& target);
