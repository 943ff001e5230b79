// Reading Internet addresses for the download client and for everything that
// opens an address taken from a downloaded file.
#pragma once

#include "framework/String.h"

#include <wininet.h>

// TRUE when the address begins with one of the Internet service prefixes
// WinINet knows ("http://", "ftp://", "mailto:" ...), in any case.
BOOL HasKnownServicePrefix(LPCWSTR address);

// TRUE when the address is a well-formed http:// or https:// address with a
// server name: the only kind we hand to the shell from downloaded data.
BOOL IsWebAddress(LPCWSTR address);

// Where an HTTP request goes. The port is the explicit one when the address
// names one, else the scheme's default (80, or 443 for https).
struct CHttpTarget
{
    BOOL secure = FALSE;     // https: the request needs INTERNET_FLAG_SECURE
    CString server;
    INTERNET_PORT port = 0;
    CString object;          // path and query, at least "/", no fragment
};

// Splits an http:// or https:// address (anything after a "#" ignored). FALSE
// for any other scheme, or when the address has no server.
BOOL SplitHttpAddress(LPCWSTR address, CHttpTarget& target);

// The absolute address a redirect's Location names, resolved against the
// address that was requested; the location itself when it is absolute.
// FALSE when the two cannot be combined.
BOOL ResolveLocation(LPCWSTR requested, LPCWSTR location, CString& resolved);
