/*
 * Checks pictures that can be shared: the reference count a smart pointer keeps, the equality that
 * decides whether two pictures are the same one, the stored record, and the engine-wide list that
 * hands out an already listed picture in place of an equal newcomer. The list tests depend on
 * reference counts, since a picture that only the list still refers to counts as unused. They all
 * work on one global list, so the fixture empties it before and after each test.
 */
#include "engine/base/FOImageData.h"
#include "ScratchFolder.h"

#include "tests/engine/ArchiveBytes.h"
#include "tests/engine/shapes/pictures/PictureBytes.h"

#include <gtest/gtest.h>

namespace {
// The picture comes back as a bare pointer without a reference of its own; callers put it straight
// into a CFODrawImagePtr, which takes the first one.
CFODrawImage* NewImage(int nId, LPCWSTR name)
{
    CFODrawImage* p = new CFODrawImage;
    p->SetId(nId);
    p->SetName(name);
    return p;
}

// The engine's list is shared by every test: each starts and ends with it
// empty.
struct ImageList : ::testing::Test
{
    void SetUp() override { FOGetImageData().RemoveAll(); }
    void TearDown() override { FOGetImageData().RemoveAll(); }
};
}

TEST(CFOSmartPtr, HoldsOneReferenceWhateverIsAssigned)
{
    // A new picture starts with no references, so this AddRef and the pointer below make the 2
    // that is checked first. The extra reference also keeps the object readable after both
    // pointers are gone.
    CFODrawImage* image = new CFODrawImage;
    image->AddRef(); // the test's own
    {
        CFOSmartPtr<CFODrawImage> a(image);
        EXPECT_EQ(2, image->GetRefCount());
        CFOSmartPtr<CFODrawImage> b(a);
        EXPECT_EQ(3, image->GetRefCount());
        b = a; // the same object again
        EXPECT_EQ(3, image->GetRefCount());
        // Self-assignment must leave the count balanced, just as assigning another pointer to the
        // same object does.
        b = b;
        EXPECT_EQ(3, image->GetRefCount());
        b = nullptr;
        EXPECT_EQ(2, image->GetRefCount());
        EXPECT_TRUE(b.IsNull());
    }
    EXPECT_EQ(1, image->GetRefCount());
    image->Release();
}

// One matching key is enough, even if the other differs: 7 with "a.png" equals 7 with "b.png".
// Identifier 0 and an empty name count as unset and match nothing, and names are compared with
// regard to case.
TEST(CFODrawImage, EqualByIdentifierOrName)
{
    struct Case { int id1; LPCWSTR name1; int id2; LPCWSTR name2; BOOL equal; };
    const Case cases[] = {
        {0, L"a.png", 0, L"a.png", TRUE},
        {0, L"", 0, L"", FALSE},
        {7, L"", 7, L"", TRUE},
        {0, L"", 0, L"x", FALSE},
        {7, L"a.png", 8, L"a.png", TRUE},
        {7, L"a.png", 7, L"b.png", TRUE},
        {0, L"a.png", 0, L"A.png", FALSE},
    };
    for (const Case& c : cases)
    {
        CFODrawImage a, b;
        a.SetId(c.id1);
        a.SetName(c.name1);
        b.SetId(c.id2);
        b.SetName(c.name2);
        EXPECT_EQ(c.equal, a.IsEqual(b)) << c.id1 << " " << c.id2;
    }
}

TEST(CFODrawImage, RecordIsIdentifierNameAndImage)
{
    CFODrawImage image;
    image.SetId(5);
    image.SetName(L"ab");
    ScratchFolder scratch;
    const CString path = scratch.Path(L"p.bmp");
    WriteWholeFile(path, Bmp24(1, 1, {RGB(1, 2, 3)}));
    ASSERT_TRUE(image.GetImage().LoadBmpFile(path));

    const std::vector<BYTE> stored = StoreBytes([&](CArchive& ar) { image.Serialize(ar); });
    Bytes fixture;
    fixture.DWord(5);
    fixture.Byte(0xFF).Word(0xFFFE).Byte(2).Word(L'a').Word(L'b'); // the framework's wide string
    // The file size is 14 + 40 + 4 = 58 and the pixels start at 54. The single pixel RGB(1, 2, 3)
    // is stored blue first as 3, 2, 1, with one zero byte to pad the row to 4.
    fixture.Word(0x4D42).DWord(14 + 40 + 4).Word(0).Word(0).DWord(54);
    fixture.Append(InfoHeader(1, 1, 24, BI_RGB, 4).b).Byte(3).Byte(2).Byte(1).Byte(0);
    EXPECT_EQ(fixture.b, stored);

    CFODrawImage loaded;
    LoadBytes(stored, [&](CArchive& ar) { loaded.Serialize(ar); });
    EXPECT_EQ(5, loaded.GetId());
    EXPECT_EQ(CString(L"ab"), loaded.GetName());
    // Storing the loaded picture again compares its image too, which the identifier and name
    // checks above do not reach.
    EXPECT_EQ(stored, StoreBytes([&](CArchive& ar) { loaded.Serialize(ar); }));
}

TEST_F(ImageList, AddImageReturnsTheListedEqualImage)
{
    CFOImageData& list = FOGetImageData();
    CFODrawImagePtr first = NewImage(0, L"c:\\pictures\\a.png");
    EXPECT_EQ(first.Get(), list.AddImage(first).Get());
    EXPECT_EQ(1, list.GetCount());
    // One reference is held by first and one by the list; the pointer AddImage returned was a
    // temporary and has already let go.
    EXPECT_EQ(2, first->GetRefCount());

    CFODrawImagePtr second = NewImage(0, L"c:\\pictures\\a.png");
    CFODrawImagePtr kept = list.AddImage(second);
    EXPECT_EQ(first.Get(), kept.Get());
    EXPECT_EQ(1, list.GetCount());

    // Pictures without name or identifier are never shared.
    CFODrawImagePtr pasted1 = NewImage(0, L"");
    CFODrawImagePtr pasted2 = NewImage(0, L"");
    EXPECT_EQ(pasted1.Get(), list.AddImage(pasted1).Get());
    EXPECT_EQ(pasted2.Get(), list.AddImage(pasted2).Get());
    EXPECT_EQ(3, list.GetCount());
}

TEST_F(ImageList, RemoveUnusedDropsPicturesOnlyTheListHolds)
{
    CFOImageData& list = FOGetImageData();
    CFODrawImagePtr held = NewImage(1, L"");
    list.AddImage(held);
    {
        CFODrawImagePtr dropped = NewImage(2, L"");
        list.AddImage(dropped);
    }
    // The smart pointer is gone, but the list's own reference keeps the picture alive until the
    // purge.
    EXPECT_EQ(2, list.GetCount());
    list.RemoveUnused();
    ASSERT_EQ(1, list.GetCount());
    EXPECT_EQ(held.Get(), list.GetHead().Get());

    // Adding a new picture purges as well.
    {
        CFODrawImagePtr gone = NewImage(3, L"");
        list.AddImage(gone);
    }
    // This addition drops picture 3, which only the list still held, so held and another make the
    // 2.
    CFODrawImagePtr another = NewImage(4, L"");
    list.AddImage(another);
    EXPECT_EQ(2, list.GetCount());
}

TEST_F(ImageList, IsNotStored)
{
    bool thrown = false;
    try
    {
        StoreBytes([&](CArchive& ar) { FOGetImageData().Serialize(ar); });
    }
    catch (CException* e)
    {
        // The framework throws exceptions by pointer, so the handler has to free them.
        e->Delete();
        thrown = true;
    }
    EXPECT_TRUE(thrown);
}
