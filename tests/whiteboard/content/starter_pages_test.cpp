// The starter tool-box pages shipped in the data folder's "shapes" folder are
// byte for byte what the engine's tool-box classes write today, and they load
// back with every item. QV_WRITE_STARTER_PAGES=1 in the environment writes
// them into the clone instead (after a change of the pages or of the format).
#include "tests/whiteboard/content/StarterPages.h"
#include "tests/whiteboard/content/ContentPaths.h"

#include "engine/base/DiagramGlobals.h"
#include "engine/toolbox/FOToolBoxPage.h"
#include "ScratchFolder.h"

#include <gtest/gtest.h>

#include <cstdlib>

TEST(StarterPages, ShippedFilesAreWhatTheEngineWrites)
{
    FOInit();
    const CString shipped = UnixToWindows(QV_CONTENT_DIR) + L"\\shapes";
    if (const char* write = std::getenv("QV_WRITE_STARTER_PAGES"); write && *write == '1') {
        ASSERT_TRUE(starter::WritePages(shipped));
        GTEST_SUCCEED() << "written into " << CStringA(shipped).GetString();
        return;
    }
    ScratchFolder scratch;
    ASSERT_TRUE(starter::WritePages(scratch.Path(L"shapes")));
    for (const starter::Page& page : starter::Pages()) {
        const CString name = CString(page.file) + L".trs";
        const std::vector<BYTE> made = ReadWholeFile(scratch.Path(L"shapes") + L"\\" + name);
        const std::vector<BYTE> kept = ReadWholeFile(shipped + L"\\" + name);
        ASSERT_FALSE(made.empty());
        EXPECT_TRUE(made == kept) << CStringA(name).GetString()
                                  << " differs from what the engine writes: run this test with"
                                     " QV_WRITE_STARTER_PAGES=1 to write it again";
    }
}

TEST(StarterPages, EveryShippedPageLoadsWithItsItems)
{
    FOInit();
    const CString shipped = UnixToWindows(QV_CONTENT_DIR) + L"\\shapes";
    for (const starter::Page& page : starter::Pages()) {
        CFOToolBoxPage loaded;
        ASSERT_TRUE(loaded.LoadFromFile(shipped + L"\\" + page.file + L".trs")) << CStringA(page.file).GetString();
        EXPECT_EQ(CString(page.caption), loaded.GetCaption());
        ASSERT_EQ(page.items.size(), static_cast<size_t>(loaded.m_items.GetCount()));
        size_t i = 0;
        for (POSITION pos = loaded.m_items.GetHeadPosition(); pos; ++i) {
            CFOToolBoxItem* pItem = loaded.m_items.GetNext(pos);
            EXPECT_EQ(page.items[i].nType, pItem->m_nType);
            EXPECT_EQ(CString(page.items[i].caption), pItem->m_strCaption);
            EXPECT_TRUE(pItem->m_icon.HasBits()) << CStringA(pItem->m_strCaption).GetString();
        }
        loaded.SetModified(FALSE);
        loaded.m_strPath.Empty();
    }
}
