// The export dialog's type list: which entry a name preselects, the filter
// handed to the system, and the name rewritten when the type changes.
#include "engine/ui/FOFileExportDialog.h"

#include <gtest/gtest.h>

namespace {
// Builds export dialogs from this list without showing them, and checks how names and types are
// matched. Entries are separated by bars, each with its pattern in brackets, and are numbered from
// 1. The constructor selects a type from the name, and OnTypeChange later rewrites the name to
// suit another type.
const wchar_t* const kExports = L"Bitmap File (*.bmp)|Dib File (*.dib)|Meta File (*.emf)";
}

TEST(FileExportDialog, TheNamePreselectsItsEntryAndAnEmptyNameTakesTheFirstPattern)
{
    struct Case
    {
        const wchar_t* name;
        int type;
        const wchar_t* shown;
    };
    // An extension starts at the first dot, so x.y.emf does not match the emf entry. Like x.png,
    // it falls back to type 1 and keeps its name.
    for (const Case& c : {Case{L"x.emf", 3, L"x.emf"}, Case{L"x.bmp", 1, L"x.bmp"}, Case{L"x.png", 1, L"x.png"},
                          Case{L"", 1, L"*.bmp"}, Case{L"x.y.emf", 1, L"x.y.emf"}}) {
        CFOFileExportDialog dlg(L"Export", kExports, c.name);
        EXPECT_EQ(c.type, dlg.GetChosenType()) << c.name;
        EXPECT_EQ(CString(c.shown), dlg.GetFileName()) << c.name;
    }
    CFOFileExportDialog dlg(L"Export", kExports, L"");
    const std::vector<wchar_t>& f = dlg.GetFilter();
    const std::wstring filter(f.begin(), f.end());
    const wchar_t kExpected[] = L"Bitmap File (*.bmp)\0*.bmp\0Dib File (*.dib)\0*.dib\0Meta File (*.emf)\0*.emf\0\0";
    // The length is given because the text contains nulls. Subtracting 1 drops the literal's own
    // terminator and keeps the two written nulls that end the filter.
    EXPECT_EQ(std::wstring(kExpected, sizeof(kExpected) / sizeof(wchar_t) - 1), filter);
}

TEST(FileExportDialog, ChoosingATypeRewritesTheExtension)
{
    CFOFileExportDialog dlg(L"Export", kExports, L"");
    struct Case
    {
        const wchar_t* before;
        const wchar_t* after;
    };
    // Everything from the first dot is replaced, which turns a.b.bmp into a.dib.
    for (const Case& c : {Case{L"a.bmp", L"a.dib"}, Case{L"", L"*.dib"}, Case{L"a", L"a.dib"},
                          Case{L"a.b.bmp", L"a.dib"}}) {
        CString strName(c.before);
        dlg.OnTypeChange(2, strName);
        EXPECT_EQ(CString(c.after), strName) << c.before;
        EXPECT_EQ(2, dlg.GetChosenType());
    }
}

TEST(FileExportDialog, LongNamesAreKeptWholeAndOnlyTwentyEntriesAreOffered)
{
    const CString strLong = CString(L"C:\\") + CString(std::wstring(40000, L'x').c_str()) + L".emf";
    CFOFileExportDialog dlg(L"Export", kExports, strLong);
    EXPECT_EQ(strLong, dlg.GetFileName());
    EXPECT_EQ(3, dlg.GetChosenType());

    CString strMany;
    for (int i = 0; i < 25; ++i) {
        CString strEntry;
        strEntry.Format(L"Kind %d (*.k%d)|", i, i);
        strMany += strEntry;
    }
    // The entries run from k0 to k24 and the first twenty end at k19, so k24 finds no match and
    // type 1 is taken.
    CFOFileExportDialog many(L"Export", strMany, L"a.k24");
    EXPECT_EQ(20, many.GetEntryCount());
    EXPECT_EQ(1, many.GetChosenType()); // the 25th is not offered
}
