// Scratch files for tests: a fresh folder under the Windows temporary folder
// (never the root of a drive), removed with its files at the end.
#pragma once

#include "framework/String.h"

#include <vector>

class ScratchFolder
{
public:
    ScratchFolder();
    ~ScratchFolder();
    CString Path(LPCTSTR name) const;
    // Names of the files in the folder.
    std::vector<CString> Files() const;

private:
    CString m_path;
};

// Removes a file, or a folder with everything in it; nothing when it is missing.
void RemoveTree(LPCTSTR path);

std::vector<BYTE> ReadWholeFile(LPCTSTR path);
void WriteWholeFile(LPCTSTR path, const std::vector<BYTE>& bytes);
