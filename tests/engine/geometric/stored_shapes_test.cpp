// The geometric shapes stored: a shape alone in its own file against a
// hand-made fixture, a page of every class through a document file, a
// stored point list that no layout rule makes, and the file failures.
#include "GeometricTestSupport.h"
#include "ScratchFolder.h"

#include "engine/geometric/FOOutlineShapes.h"
#include "engine/model/FODataModel.h"
#include "engine/shapes/FOPortShape.h"
#include "framework/DC.h"

#include <gtest/gtest.h>

#include <string>

namespace {
// Every class of the family with the ellipse and the rounded rectangle.
const int kCodes[] = {23, 40, 51, 52, 53, 54, 55, 56, 57, 58, 59, 60, 61,
                      62, 63, 64, 65, 66, 67, 68, 69, 70, 71};

// The record of a diamond over (-7, -3, 10, 6) up to its port list, field
// by field: the shape record with its five points, then one port.
std::vector<BYTE> DiamondFixture(CFOCompProperties& record)
{
    std::vector<BYTE> b;
    PutInt(b, 1); // rotatable
    for (int v : {-7, -3, 10, 6})
        PutInt(b, v); // position: the bounds of the points
    for (int v : {1, 1, 0, 1})
        PutInt(b, v); // fill, line, text, shadow
    PutInt(b, 1);     // one attribute record
    PutNewClass(b, "CFOCompProperties");
    const std::vector<BYTE> body = StoreObject(record);
    b.insert(b.end(), body.begin(), body.end());
    PutWord(b, 0); // no attached object
    for (int v : {5, 0, 1, -7, 1, 1, 6, 10, 1, 1, -3, -7, 1})
        PutInt(b, v); // count, point editing, constant, points
    for (double d : {1.0, 0.0, 0.0, 1.0, 0.0, 0.0})
        PutDouble(b, d); // identity matrix
    PutInt(b, 0);        // tail value
    PutInt(b, 1);        // one port
    PutNewClass(b, "CFOPortShape");
    return b;
}

std::vector<BYTE> Prefix(const std::vector<BYTE>& bytes, size_t n)
{
    return std::vector<BYTE>(bytes.begin(), bytes.begin() + std::min(n, bytes.size()));
}
}

TEST(StoredShapes, ADiamondAloneInItsFileIsTheHandMadeRecord)
{
    Owned diamond(MadeOver("CFODiamondShape", CRect(-7, -3, 10, 6)));
    ScratchFolder folder;
    const CString path = folder.Path(L"diamond.bin");
    ASSERT_TRUE(diamond.shape->SaveToFile(path));
    const std::vector<BYTE> stored = ReadWholeFile(path);
    const std::vector<BYTE> fixture = DiamondFixture(*diamond.shape->GetDefaultProperty());
    EXPECT_EQ(fixture, Prefix(stored, fixture.size())) << FirstDifference(fixture, stored);
    // Nothing of the class's own follows the port.
    EXPECT_EQ(stored, StoreObject(*diamond.shape));

    Owned loaded(FONewShapeByName("CFODiamondShape"));
    ASSERT_TRUE(loaded.shape->LoadFromFile(path));
    EXPECT_EQ(PointsOf(*diamond.shape), PointsOf(*loaded.shape));
    EXPECT_EQ(stored, StoreObject(*loaded.shape));

    // An empty file loads as nothing and succeeds.
    const CString empty = folder.Path(L"empty.bin");
    WriteWholeFile(empty, {});
    Owned fresh(FONewShapeByName("CFOHexagonShape"));
    EXPECT_TRUE(fresh.shape->LoadFromFile(empty));
    EXPECT_EQ(0, fresh.shape->GetPointCount());
    // A cut record or a missing file fails.
    const CString cut = folder.Path(L"cut.bin");
    WriteWholeFile(cut, std::vector<BYTE>(stored.begin(), stored.end() - 5));
    EXPECT_FALSE(fresh.shape->LoadFromFile(cut));
    EXPECT_FALSE(fresh.shape->LoadFromFile(folder.Path(L"missing.bin")));
}

TEST(StoredShapes, AFailedSaveLeavesTheExistingFileAsItWas)
{
    Owned star(MadeOver("CFOFiveStarShape", CRect(0, 0, 100, 60)));
    ScratchFolder folder;
    const CString path = folder.Path(L"star.bin");
    const std::vector<BYTE> before = {1, 2, 3, 4};
    WriteWholeFile(path, before);
    // Another program holds the file open without sharing.
    HANDLE hHeld = ::CreateFileW(path, GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr);
    ASSERT_NE(INVALID_HANDLE_VALUE, hHeld);
    EXPECT_FALSE(star.shape->SaveToFile(path));
    ::CloseHandle(hHeld);
    EXPECT_EQ(before, ReadWholeFile(path));
    // A folder that does not exist.
    EXPECT_FALSE(star.shape->SaveToFile(folder.Path(L"no\\such\\folder.bin")));
}

TEST(StoredShapes, ADocumentKeepsEveryClassNameAndPointList)
{
    CFODataModel page;
    page.SetCanvasRect(CRect(0, 0, 3000, 3000));
    int x = 0;
    for (int nType : kCodes)
    {
        page.CreateShape(nType, CRect(x, 50, x + 230 + nType, 310), CString());
        x += 120;
    }
    ASSERT_EQ(static_cast<int>(std::size(kCodes)), page.GetShapeCount());

    ScratchFolder folder;
    const CString path = folder.Path(L"page.bin");
    ASSERT_TRUE(page.SaveToFile(path));
    CFODataModel loaded;
    ASSERT_TRUE(loaded.LoadFromFile(path));
    ASSERT_EQ(page.GetShapeCount(), loaded.GetShapeCount());
    POSITION a = page.GetShapes().GetHeadPosition(), b = loaded.GetShapes().GetHeadPosition();
    while (a && b)
    {
        CFODrawShape* pSaved = page.GetShapes().GetNext(a);
        CFODrawShape* pLoaded = loaded.GetShapes().GetNext(b);
        EXPECT_STREQ(pSaved->GetRuntimeClass()->m_lpszClassName, pLoaded->GetRuntimeClass()->m_lpszClassName);
        EXPECT_EQ(PointsOf(*pSaved), PointsOf(*pLoaded)) << pSaved->GetRuntimeClass()->m_lpszClassName;
        EXPECT_EQ(pSaved->GetRect(), pLoaded->GetRect()) << pSaved->GetRuntimeClass()->m_lpszClassName;
        EXPECT_EQ(StoreObject(*pSaved), StoreObject(*pLoaded)) << pSaved->GetRuntimeClass()->m_lpszClassName;
    }
}

TEST(StoredShapes, AStoredPointListNoRuleMakesLoadsAsStored)
{
    // A trapezoid whose stored points are a plain triangle.
    Owned trapezoid(MadeOver("CFOTrapezoidShape", CRect(0, 0, 100, 100)));
    const POINT odd[3] = {{5, 5}, {60, 9}, {20, 70}};
    trapezoid.shape->SetPoints(odd, 3);
    const std::vector<BYTE> bytes = StoreObject(*trapezoid.shape);

    Owned loaded(FONewShapeByName("CFOTrapezoidShape"));
    LoadBytes(bytes, [&](CArchive& ar) { loaded.shape->Serialize(ar); });
    EXPECT_EQ((Pts{{5, 5}, {60, 9}, {20, 70}}), PointsOf(*loaded.shape));
    loaded.shape->UpdateComp(); // as the page does after loading
    EXPECT_TRUE(loaded.shape->GetArea()->PtInArea(30, 20, 0));
    // The can and cube draw what they hold without their parts.
    for (const char* className : {"CFOCanShape", "CFOCubeShape"})
    {
        Owned odd3(FONewShapeByName(className));
        LoadBytes(bytes, [&](CArchive& ar) { odd3.shape->Serialize(ar); });
        EXPECT_EQ(3, odd3.shape->GetPointCount());
        CDC dc;
        dc.CreateCompatibleDC(nullptr);
        odd3.shape->OnDraw(&dc);
        odd3.shape->DrawTrackOutline(&dc);
    }
}
