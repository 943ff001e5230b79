#include "engine/shapes/FORecordVariants.h"

#include "engine/shapes/FOCompProperties.h"

#include <cwchar>

namespace {
// A presenter switches between a few pens, each kind of line has its own
// records, and a selected stroke reads its pen's marked twin: a few changes
// for each of a presenter's pens cover a session's strokes.
const size_t kKept = 32;

struct Entry
{
    std::shared_ptr<const CFOCompProperties> from;
    std::shared_ptr<const CFOCompProperties> made;
    int nKind = 0;
    int nValue = 0;
    unsigned nGeneration = 0;
    bool bCaption = false;
    bool bName = false;
    CString caption;
    CString name;
};

Entry (&Kept())[kKept]
{
    static Entry s_kept[kKept];
    return s_kept;
}

bool SameText(bool bKept, const CString& kept, LPCWSTR text)
{
    if (!text)
        return !bKept;
    return bKept && std::wcscmp(static_cast<LPCWSTR>(kept), text) == 0;
}

bool Matches(const Entry& entry, const CFOCompProperties* from, const FORecordChange& change)
{
    // The entry holds its source, so the same address is the same record.
    return entry.made && entry.from.get() == from && entry.nKind == change.nKind &&
           entry.nValue == change.nValue && entry.nGeneration == change.nGeneration &&
           SameText(entry.bCaption, entry.caption, change.caption) && SameText(entry.bName, entry.name, change.name);
}
}

std::shared_ptr<const CFOCompProperties> CFORecordVariants::Find(const CFOCompProperties* from,
                                                                 const FORecordChange& change)
{
    Entry(&kept)[kKept] = Kept();
    for (const Entry& entry : kept)
        if (Matches(entry, from, change))
            return entry.made;
    return nullptr;
}

void CFORecordVariants::Keep(const std::shared_ptr<const CFOCompProperties>& from, const FORecordChange& change,
                             const std::shared_ptr<const CFOCompProperties>& made)
{
    Entry(&kept)[kKept] = Kept();
    for (size_t k = kKept - 1; k > 0; --k)
        kept[k] = std::move(kept[k - 1]);
    Entry& entry = kept[0];
    entry.from = from;
    entry.made = made;
    entry.nKind = change.nKind;
    entry.nValue = change.nValue;
    entry.nGeneration = change.nGeneration;
    entry.bCaption = change.caption != nullptr;
    entry.caption = change.caption ? change.caption : L"";
    entry.bName = change.name != nullptr;
    entry.name = change.name ? change.name : L"";
}
