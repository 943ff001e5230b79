// Every address or file that the programs open for the user goes through
// ShellOpen, so that tests can put a recorder in the shell's place and no
// test starts a browser.
#pragma once

#include "framework/String.h"

enum ShellOpenWay
{
    ShellOpenExecute,            // the shell's "open" verb, shown normally
    ShellOpenInternetShortcut,   // an Internet shortcut's "open" (guessing the
                                 // protocol), falling back to the shell's "open"
};

typedef BOOL (*ShellOpenFunc)(HWND hwndParent, LPCWSTR target, ShellOpenWay way);

// Opens target; TRUE when the shell accepted it. An empty target is never
// handed on.
BOOL ShellOpen(HWND hwndParent, LPCWSTR target, ShellOpenWay way = ShellOpenExecute);

// Puts func in the shell's place (null puts the shell back); returns the
// function that was in place.
ShellOpenFunc SetShellOpenFunc(ShellOpenFunc func);
