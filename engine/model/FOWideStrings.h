// Wide-string helpers of the export file dialog: splitting a filter list in
// place and copying a string.
#pragma once

#include <cstddef>

// Splits pszText in place at cDelimiter: runs of delimiters are skipped, a
// part in double quotes or apostrophes keeps its delimiters and loses its
// quotes. ppTokens receives up to nMaxCount pointers into pszText; the last
// one runs on to the end when the limit is reached. Returns the number found
// (0 for a null text).
int TokenizeString(wchar_t* pszText, wchar_t** ppTokens, wchar_t cDelimiter, int nMaxCount);

// A new copy, freed by the caller with delete[]. Throws the framework's
// out-of-memory exception when it cannot be allocated.
wchar_t* DuplicateString(const wchar_t* pszText);
