// A page file large enough that its read warms memory ahead of the parse
// (framework/LoadArena.h): what it loads is what was saved, byte for byte,
// and a damaged large file fails as a small one does.
#include "ScratchFolder.h"

#include "engine/base/FOCompList.h"
#include "engine/base/FOObjectFile.h"
#include "engine/lines/FOFreeLineShape.h"
#include "engine/shapes/FOCompProperties.h"
#include "framework/File.h"
#include "framework/LoadArena.h"

#include <gtest/gtest.h>

#include <vector>

namespace {
const int kPoints = 50;

// Strokes of three pens, each a walk of small steps, until the stored page
// passes the smallest read that is warmed.
void BuildPage(CFOCompList& page, int nStrokes)
{
    POINT pts[kPoints];
    for (int i = 0; i < nStrokes; ++i)
    {
        POINT p = {100 + (i * 37) % 1700, 100 + (i * 53) % 900};
        for (int k = 0; k < kPoints; ++k)
        {
            p.x += (i + k) % 7 - 3;
            p.y += (i * k) % 5 - 2;
            pts[k] = p;
        }
        CFOFreeLineShape* pShape = new CFOFreeLineShape;
        pShape->AddRef();
        pShape->SetPointArray(pts, kPoints);
        pShape->GetDefaultProperty()->SetPenWidth(1 + i % 3);
        pShape->GetDefaultProperty()->SetPenColor(RGB(i % 3 * 100, 0, 0));
        page.AddTail(pShape);
    }
}

ULONGLONG LengthOf(LPCTSTR path)
{
    return static_cast<ULONGLONG>(ReadWholeFile(path).size());
}

class LargePageFile : public ::testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        s_folder = new ScratchFolder;
        s_path = new CString(s_folder->Path(L"large.page"));
        CFOCompList page;
        BuildPage(page, 30000);
        ASSERT_TRUE(FOSaveObjectToFile(page, *s_path));
    }
    static void TearDownTestSuite()
    {
        delete s_path;
        delete s_folder;
    }
    static ScratchFolder* s_folder;
    static CString* s_path;
};
ScratchFolder* LargePageFile::s_folder = nullptr;
CString* LargePageFile::s_path = nullptr;
}

TEST_F(LargePageFile, LoadsEveryStrokeAndSavesTheSameBytes)
{
    const std::vector<BYTE> stored = ReadWholeFile(*s_path);
    ASSERT_GE(stored.size(), CLoadArena::kSmallestRead) << "the page must be large enough to be warmed";
    CFOCompList loaded;
    ASSERT_TRUE(FOLoadObjectFromFile(loaded, *s_path));
    EXPECT_EQ(30000, loaded.GetCount());
    const CString again = s_folder->Path(L"again.page");
    ASSERT_TRUE(FOSaveObjectToFile(loaded, again));
    EXPECT_TRUE(ReadWholeFile(again) == stored);
}

// Cut short or followed by bytes this version does not read, a large file
// is refused, and the file stays as it was.
TEST_F(LargePageFile, ADamagedLargeFileIsRefused)
{
    const std::vector<BYTE> stored = ReadWholeFile(*s_path);
    struct Case
    {
        const char* what;
        std::vector<BYTE> bytes;
    };
    std::vector<BYTE> cut(stored.begin(), stored.begin() + stored.size() * 3 / 4);
    std::vector<BYTE> longer = stored;
    longer.insert(longer.end(), 64, 0x5A);
    const Case cases[] = {{"cut at three quarters", cut}, {"with bytes after the page", longer}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        const CString path = s_folder->Path(L"damaged.page");
        WriteWholeFile(path, c.bytes);
        CFOCompList loaded;
        EXPECT_FALSE(FOLoadObjectFromFile(loaded, path));
        EXPECT_EQ(LengthOf(path), c.bytes.size());
    }
}
