/*
 * Holds the fixed table of paper sizes and hands out a pointer to it, which stays valid while the
 * program runs.
 */
#include "engine/model/FOPaperSize.h"

namespace {
// The metric texts have two blanks after the colon, the inch texts one.
const FOPaperSize kPaperSizes[] = {
    { 99, L"" },
    { 100, L"A5:  148 mm x 210 mm" },
    { 101, L"A4:  210 mm x 297 mm" },
    { 102, L"A3:  297 mm x 420 mm" },
    { 103, L"A2:  420 mm x 594 mm" },
    { 104, L"A1:  594 mm x 841 mm" },
    { 105, L"A0:  841 mm x 1189 mm" },
    { 106, L"Letter: 8.5 in x 11 in" },
    { 107, L"Folio: 8.5 in x 13 in" },
    { 108, L"Legal: 8.5 in x 14 in" },
    { 109, L"Tabloid: 11 in x 17 in" },
};
}

const FOPaperSize* FOGetPaperSizes(int* pCount)
{
    // Counted from the table, so a new row needs no change here; pCount may be null.
    if (pCount)
        *pCount = static_cast<int>(sizeof(kPaperSizes) / sizeof(kPaperSizes[0]));
    return kPaperSizes;
}
