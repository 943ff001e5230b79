// The attribute records that new shapes share after their creator's first
// changes. A new shape starts by reading the one record in the program's
// default style; its creator then writes its kind's type code and defaults,
// and its caption and name, which are the same for every pen stroke drawn
// with one pen. Instead of each stroke copying the record to make the same
// changes, the changed record is made once and kept here, keyed by the record
// it was made from and the change, for the strokes after it to share.
#pragma once

#include "framework/String.h"

#include <memory>

class CFOCompProperties;

// A creator's change to a record, named by everything its result depends on
// besides the record it starts from.
struct FORecordChange
{
    // Which change: each creator step that shares its result has its own.
    enum Kind
    {
        LineDefaults = 1, // a line kind's type code and the program's style
        Texts = 2,        // a new shape's caption and name
        Primary = 3,      // the selection's primary mark, on (1) or off (0)
    };
    int nKind = 0;
    // A number the change depends on (a type code, a style's generation).
    int nValue = 0;
    unsigned nGeneration = 0;
    // Texts the change writes; null leaves that text alone.
    LPCWSTR caption = nullptr;
    LPCWSTR name = nullptr;
};

// The changed records kept, newest first, a few for each pen in use. A document and its shapes are
// used by one thread.
class CFORecordVariants
{
public:
    // The record made from from by change, or null when none is kept.
    static std::shared_ptr<const CFOCompProperties> Find(const CFOCompProperties* from,
                                                         const FORecordChange& change);
    // Keeps made as what change makes of from; the oldest kept one goes.
    static void Keep(const std::shared_ptr<const CFOCompProperties>& from, const FORecordChange& change,
                     const std::shared_ptr<const CFOCompProperties>& made);
};
