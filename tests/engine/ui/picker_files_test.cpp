// Every picker control saves itself alone to a file and loads it back; a
// picker's state lives in its owner, so the record is empty.
#include "engine/ui/FOArrowTypeControl.h"
#include "engine/ui/FOBrushTypeControl.h"
#include "engine/ui/FOColorPaletteControl.h"
#include "engine/ui/FODropPaletteControl.h"
#include "engine/ui/FOLineWidthControl.h"
#include "ScratchFolder.h"

#include <gtest/gtest.h>

#include <memory>

TEST(PickerFiles, AControlStoresAnEmptyRecordAndReadsItBack)
{
    ScratchFolder folder;
    std::unique_ptr<CFOPickerControl> controls[] = {
        std::make_unique<CFOLineWidthControl>(), std::make_unique<CFODropColorPaletteControl>(),
        std::make_unique<CFODropPaletteControl>(), std::make_unique<CFOBrushTypeControl>(),
        std::make_unique<CFOArrowTypeControl>(),
    };
    for (auto& c : controls)
    {
        const CString path = folder.Path(L"picker.bin");
        EXPECT_TRUE(c->SaveToFile(path));
        EXPECT_TRUE(ReadWholeFile(path).empty());
        EXPECT_TRUE(c->LoadFromFile(path));
        EXPECT_FALSE(c->LoadFromFile(folder.Path(L"missing\\picker.bin")));
        EXPECT_FALSE(c->SaveToFile(folder.Path(L"missing\\picker.bin")));
    }
}
