// The paper sizes the page-setup dialog lists, in its order; the first entry
// (99, empty) is selected at first.
#pragma once

#include "framework/String.h"

struct FOPaperSize
{
    int m_nId;
    LPCWSTR m_lpszText;
};

// The eleven entries, and their number in *pCount.
const FOPaperSize* FOGetPaperSizes(int* pCount);
