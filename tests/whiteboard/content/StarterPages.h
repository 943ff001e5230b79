// The tool-box pages that ship in the data folder's "shapes" folder, made
// through the engine's own tool-box classes so that the shipped files are
// exactly what the program writes.
#pragma once

#include "framework/String.h"

#include <vector>

namespace starter {

struct Item
{
    int nType;              // the shape type the item places
    const wchar_t* caption; // the item's name under its picture
    const wchar_t* prompt;  // what the item's tip says
};

struct Page
{
    const wchar_t* file;    // the file name in the "shapes" folder
    const wchar_t* caption; // the page's header
    std::vector<Item> items;
};

// The starter pages, grouped as a presenter looks for them.
const std::vector<Page>& Pages();

// Writes every page into the folder (made when missing) as "<file>.trs";
// FALSE when one cannot be made or written.
BOOL WritePages(const CString& strFolder);

} // namespace starter
