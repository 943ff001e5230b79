// Text helpers of the shapes and the view: splitting text into lines and the
// random keys of new ports.
#pragma once

#include "framework/String.h"
#include "framework/StringCollections.h"

// Appends the lines of text to lines and returns how many it appended. CR, LF
// and the pair CR LF each end one line; a text that ends with a break gets a
// last empty line; an empty text gives none.
int FOSplitLines(CString text, CStringArray& lines);

// out := the product of three successive rand() values (wrapping in 32 bits)
// as decimal text.
void FORandomNumberString(CString& out);
