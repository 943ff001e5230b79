// The paths the music and quick-launch panes take in: files chosen in a
// multiple-selection open dialog, and files and folders dropped on a pane.
#pragma once

#include "framework/String.h"

#include <shellapi.h>
#include <vector>

// The paths of a multiple-selection open dialog's result: a single full
// path, or the folder followed by the names, each ended by a 0 and the
// whole by a second 0. At most nLength characters are read.
std::vector<CString> SplitOpenFileNames(const wchar_t* pBuffer, size_t nLength);
// Runs the open dialog (multiple selection, files that must exist) with the
// filter ("text|pattern|...||"). A choice that does not fit the buffer is
// asked for again with one that does, so every chosen file arrives. FALSE
// on Cancel.
BOOL ChooseFiles(HWND hOwner, const CString& filter, std::vector<CString>& paths);
// ChooseFiles with the filter of string nFilterId, the desk bar's auto-hide
// disarmed while the dialog is open (it would slide the bar away from its
// own dialog).
BOOL ChooseFilesFromDeskBar(HWND hOwner, UINT nFilterId, std::vector<CString>& paths);
// Every dropped path in drop order, of any length.
std::vector<CString> DroppedPaths(HDROP hDrop);
