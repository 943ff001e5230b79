/*
 * Exercises the picture shape from loading and drawing to its stored record. Pictures sit in a
 * list shared by the whole program, reached through FOGetImageData, and shapes with equal pictures
 * point to the same entry; the fixture empties the list around each test so that no entry carries
 * over. Stored bytes are compared from the end, because the picture's part follows the record of
 * the base shape, whose content these tests do not spell out. Drawing is checked by reading single
 * pixels from a canvas.
 */
#include "engine/shapes/FOImageShape.h"
#include "ScratchFolder.h"

#include "engine/base/DiagramGlobals.h"
#include "engine/base/FOImageData.h"
#include "engine/shapes/FOCompProperties.h"
#include "imaging/Image.h"
#include "tests/engine/ArchiveBytes.h"
#include "tests/engine/shapes/core/Canvas.h"
#include "tests/engine/shapes/core/HeldShape.h"
#include "tests/engine/shapes/pictures/PictureBytes.h"

#include <gtest/gtest.h>

namespace {
const COLORREF kRed = RGB(255, 0, 0), kGreen = RGB(0, 255, 0), kBlue = RGB(0, 0, 255);
const COLORREF kWhite = RGB(255, 255, 255), kBlack = RGB(0, 0, 0);

// Returns a bare pointer; the tests hand it straight to a Held. The text argument of Create is
// left empty.
CFOImageShape* NewImageShape(int l, int t, int r, int b)
{
    CFOImageShape* p = new CFOImageShape;
    p->Create(CRect(l, t, r, b), L"");
    return p;
}

// The cast is unchecked, so the Held must have been made with a CFOImageShape.
CFOImageShape& AsImage(Held& held)
{
    return static_cast<CFOImageShape&>(*held.shape);
}

std::vector<BYTE> Store(CFOImageShape& shape)
{
    return StoreBytes([&](CArchive& ar) { shape.Serialize(ar); });
}

// A screen-compatible bitmap of 2 x 2 pixels, top row first.
void MakeBitmap(CBitmap& bitmap, COLORREF a, COLORREF b, COLORREF c, COLORREF d)
{
    HDC hScreen = ::GetDC(nullptr);
    // Made from the screen's context on purpose: a new memory context holds a monochrome bitmap,
    // and one compatible with that would lose the colours.
    bitmap.Attach(::CreateCompatibleBitmap(hScreen, 2, 2));
    ::ReleaseDC(nullptr, hScreen);
    CDC dc;
    dc.CreateCompatibleDC(nullptr);
    CBitmap* pOld = dc.SelectObject(&bitmap);
    dc.SetPixel(0, 0, a);
    dc.SetPixel(1, 0, b);
    dc.SetPixel(0, 1, c);
    dc.SetPixel(1, 1, d);
    // Taken out of the context again so that the shape can read the bitmap, which GDI does not
    // allow reliably while it is selected.
    dc.SelectObject(pOld);
}

// A PNG file written with the imaging layer's own encoder; alpha 0 for the
// top-left pixel when bAlpha.
CString WritePng(ScratchFolder& scratch, LPCWSTR name, bool bAlpha, BYTE red = 255)
{
    // Four bytes a pixel in blue, green, red, alpha order: red and green on top, blue and black
    // below. The red parameter changes the first pixel's shade, so one file name can be given
    // different pixels.
    const BYTE pixels[16] = {0, 0, red, BYTE(bAlpha ? 0 : 255), 0, 255, 0, 255, 255, 0, 0, 255, 0, 0, 0, 255};
    CxImage image;
    image.CreateFromBGRA(pixels, 2, 2, bAlpha);
    const CString path = scratch.Path(name);
    // EXPECT and not ASSERT, because ASSERT returns without a value and this function must return
    // a path.
    EXPECT_TRUE(image.Save(path, CXIMAGE_FORMAT_PNG));
    return path;
}

// The record of the picture shape after the ports-shape record: the
// picture (identifier, name, BMP form of a 2 x 2 24-bit image: red, green /
// blue, black), the transparent flag and colour.
std::vector<BYTE> PictureTail(COLORREF crTransparent, DWORD bTransparent)
{
    Bytes b;
    b.DWord(0);                                   // identifier
    // MFC writes a wide string as FF, the word FFFE and a length in characters, so an empty name
    // takes 4 bytes.
    b.Byte(0xFF).Word(0xFFFE).Byte(0);            // empty name
    // The file size is filled in here: 14 + 40 + 16 = 70 bytes, of which the first 54 are headers.
    b.Word(0x4D42).DWord(14 + 40 + 16).Word(0).Word(0).DWord(54);
    b.Append(InfoHeader(2, 2, 24, BI_RGB, 16).b);
    b.Byte(255).Byte(0).Byte(0).Byte(0).Byte(0).Byte(0).Zeros(2);   // bottom row: blue, black
    b.Byte(0).Byte(0).Byte(255).Byte(0).Byte(255).Byte(0).Zeros(2); // top row: red, green
    b.DWord(bTransparent).DWord(crTransparent);
    return b.b;
}

// Clearing before as well as after keeps a test independent of entries left in the list by code
// outside this fixture.
struct ImageShapes : ::testing::Test
{
    void SetUp() override { FOGetImageData().RemoveAll(); }
    void TearDown() override { FOGetImageData().RemoveAll(); }
};
}

TEST_F(ImageShapes, NewShapeHasNoPictureDrawsACrossAndStoresTheEmptyForm)
{
    Held held(NewImageShape(10, 10, 90, 70));
    CFOImageShape& shape = AsImage(held);
    EXPECT_EQ(22, shape.GetDefaultProperty()->GetType());
    EXPECT_TRUE(shape.GetDefaultProperty()->IsNoPen());
    EXPECT_EQ(nullptr, shape.GetPicture());
    EXPECT_FALSE(shape.IsTransparent());
    EXPECT_EQ(FOGetGlobals().clrBtnFace, shape.GetTransparentColor());

    // The diagonals of the rectangle from (10, 10) to (90, 70) drop 60 pixels over a width of 80.
    // At 20 pixels from either side they are 15 down, so (30, 25) and (70, 25) are on the cross,
    // while (50, 25) lies between its arms.
    Canvas canvas(100, 100);
    shape.OnDraw(canvas.dc());
    EXPECT_NE(kWhite, canvas.at(30, 25));
    EXPECT_NE(kWhite, canvas.at(70, 25));
    EXPECT_EQ(kWhite, canvas.at(50, 25));

    // Identifier 0, no name, an image record of 14 zero bytes, the flags.
    const std::vector<BYTE> stored = Store(shape);
    Bytes tail;
    tail.DWord(0).Byte(0xFF).Word(0xFFFE).Byte(0).Zeros(14).DWord(0).DWord(FOGetGlobals().clrBtnFace);
    // Guards the subtraction in the next line, which would otherwise point before the start of the
    // vector.
    ASSERT_GT(stored.size(), tail.size());
    EXPECT_EQ(tail.b, std::vector<BYTE>(stored.end() - tail.size(), stored.end()));

    Held loaded(new CFOImageShape);
    LoadBytes(stored, [&](CArchive& ar) { AsImage(loaded).Serialize(ar); });
    EXPECT_EQ(nullptr, AsImage(loaded).GetPicture());
    EXPECT_EQ(stored, Store(AsImage(loaded)));
    // Loading a shape without a picture must not add an entry to the shared list.
    EXPECT_EQ(0, FOGetImageData().GetCount());
}

TEST_F(ImageShapes, APictureRecordWithoutABmpImageKeepsItsIdentifierAndName)
{
    Held held(NewImageShape(10, 10, 90, 70));
    const std::vector<BYTE> empty = Store(AsImage(held));
    // Identifier 4, name 4, image record 14, flag and colour 8: 30 bytes to cut off and replace.
    const size_t emptyTail = 4 + 4 + 14 + 8;
    // Identifier 7, the name "ab", an image record that is not "BM", the flags.
    Bytes tail;
    tail.DWord(7).Byte(0xFF).Word(0xFFFE).Byte(2).Word(L'a').Word(L'b');
    // The word 0x5858 takes the place of "BM", and with the 12 zero bytes the record keeps its
    // length of 14, so the flag and colour behind it are still read from the right position.
    tail.Word(0x5858).Zeros(12).DWord(0).DWord(RGB(1, 2, 3));
    std::vector<BYTE> fixture(empty.begin(), empty.end() - emptyTail);
    fixture.insert(fixture.end(), tail.b.begin(), tail.b.end());

    Held loaded(new CFOImageShape);
    LoadBytes(fixture, [&](CArchive& ar) { AsImage(loaded).Serialize(ar); });
    // An identifier or name is enough for a picture to exist, even though it holds no pixels. The
    // empty record in the previous test gave none.
    ASSERT_NE(nullptr, AsImage(loaded).GetPicture());
    EXPECT_EQ(7, AsImage(loaded).GetPicture()->GetId());
    EXPECT_EQ(CString(L"ab"), AsImage(loaded).GetPicture()->GetName());
    EXPECT_FALSE(AsImage(loaded).GetPicture()->GetImage().HasBits());
    EXPECT_EQ(RGB(1, 2, 3), AsImage(loaded).GetTransparentColor());

    // Stored again: the identifier and name, the empty image form.
    Bytes again;
    // The unrecognised image bytes are not kept; 14 zero bytes are written in their place.
    again.DWord(7).Byte(0xFF).Word(0xFFFE).Byte(2).Word(L'a').Word(L'b').Zeros(14).DWord(0).DWord(RGB(1, 2, 3));
    const std::vector<BYTE> stored = Store(AsImage(loaded));
    ASSERT_GT(stored.size(), again.size());
    EXPECT_EQ(again.b, std::vector<BYTE>(stored.end() - again.size(), stored.end()));

    // It draws as a picture without an image: the cross.
    Canvas canvas(100, 100);
    AsImage(loaded).OnDraw(canvas.dc());
}

TEST_F(ImageShapes, PictureRecordRoundTripsAgainstAHandWrittenFixture)
{
    Held held(NewImageShape(0, 0, 10, 10));
    CFOImageShape& shape = AsImage(held);
    CBitmap bitmap;
    MakeBitmap(bitmap, kRed, kGreen, kBlue, kBlack);
    ASSERT_TRUE(shape.SetPicture(&bitmap, kWhite));
    // Setting a picture shrinks the 10 x 10 shape to the bitmap's 2 x 2 pixels.
    EXPECT_EQ(CRect(0, 0, 2, 2), shape.GetPositionRect());
    shape.SetTransparentColor(RGB(1, 2, 3));
    shape.SetTransparent(TRUE);

    const std::vector<BYTE> stored = Store(shape);
    // The tail is built without the shape's own code, so an error made alike in storing and
    // loading would still show up here.
    const std::vector<BYTE> tail = PictureTail(RGB(1, 2, 3), 1);
    ASSERT_GT(stored.size(), tail.size());
    EXPECT_EQ(tail, std::vector<BYTE>(stored.end() - tail.size(), stored.end()));

    // The ports-shape record of the stored shape and the hand-written tail
    // load and store again byte for byte.
    std::vector<BYTE> fixture(stored.begin(), stored.end() - tail.size());
    fixture.insert(fixture.end(), tail.begin(), tail.end());
    Held loaded(new CFOImageShape);
    LoadBytes(fixture, [&](CArchive& ar) { AsImage(loaded).Serialize(ar); });
    EXPECT_EQ(fixture, Store(AsImage(loaded)));
    EXPECT_TRUE(AsImage(loaded).IsTransparent());
    Canvas canvas(4, 4);
    AsImage(loaded).DrawPicture(canvas.dc(), CRect(0, 0, 2, 2));
    EXPECT_EQ(kRed, canvas.at(0, 0));
    EXPECT_EQ(kGreen, canvas.at(1, 0));
    EXPECT_EQ(kBlue, canvas.at(0, 1));
}

TEST_F(ImageShapes, EqualPicturesShareOneImageAfterLoading)
{
    ScratchFolder scratch;
    const CString path = WritePng(scratch, L"shared.png", false);
    Held a(NewImageShape(0, 0, 5, 5));
    Held b(NewImageShape(50, 50, 60, 60));
    ASSERT_TRUE(AsImage(a).LoadImageFile(path, kWhite));
    ASSERT_TRUE(AsImage(b).LoadImageFile(path, kWhite));
    // Compares addresses: the second load must find the entry made by the first, not make an equal
    // one.
    EXPECT_EQ(AsImage(a).GetPicture(), AsImage(b).GetPicture());

    // Stored, the list emptied (as after opening another document), loaded
    // again: one image for both.
    const std::vector<BYTE> stored = StoreBytes([&](CArchive& ar) {
        AsImage(a).Serialize(ar);
        AsImage(b).Serialize(ar);
    });
    // With the list empty, the sharing below has to come from loading the records and not from
    // entries that were still there.
    FOGetImageData().RemoveAll();
    Held c(new CFOImageShape);
    Held d(new CFOImageShape);
    LoadBytes(stored, [&](CArchive& ar) {
        AsImage(c).Serialize(ar);
        AsImage(d).Serialize(ar);
    });
    // Needed before the comparison, since two null pointers would also be equal.
    ASSERT_NE(nullptr, AsImage(c).GetPicture());
    EXPECT_EQ(AsImage(c).GetPicture(), AsImage(d).GetPicture());
    EXPECT_EQ(CString(path), AsImage(c).GetPicture()->GetName());

    // A picture of the same name but other pixels is not taken for it.
    const CString changed = WritePng(scratch, L"shared.png", false, 128);
    Held e(NewImageShape(0, 0, 5, 5));
    ASSERT_TRUE(AsImage(e).LoadImageFile(changed, kWhite));
    EXPECT_NE(AsImage(c).GetPicture(), AsImage(e).GetPicture());
    Canvas canvas(4, 4);
    AsImage(e).DrawPicture(canvas.dc(), CRect(0, 0, 2, 2));
    EXPECT_EQ(RGB(128, 0, 0), canvas.at(0, 0));
}

TEST_F(ImageShapes, PictureFilesWithTransparencyLoadKeyed)
{
    ScratchFolder scratch;
    Held held(NewImageShape(30, 40, 100, 100));
    CFOImageShape& shape = AsImage(held);
    // The file's alpha is turned into a key colour: the shape becomes transparent without being
    // told to, with FO_IMAGE_KEY_COLOR as the colour left out.
    ASSERT_TRUE(shape.LoadImageFile(WritePng(scratch, L"alpha.png", true), kWhite));
    EXPECT_TRUE(shape.IsTransparent());
    EXPECT_EQ(FO_IMAGE_KEY_COLOR, shape.GetTransparentColor());
    // The shape takes the picture's size at its top-left corner.
    EXPECT_EQ(CRect(30, 40, 32, 42), shape.GetPositionRect());

    // The transparent pixel lets the background show.
    const COLORREF kYellow = RGB(255, 255, 0);
    // The 2 x 2 picture is stretched to 20 x 20, so each pixel fills a 10 x 10 square and the
    // samples are taken near the middle of a square, away from the edges.
    Canvas canvas(20, 20, kYellow);
    shape.DrawPicture(canvas.dc(), CRect(0, 0, 20, 20));
    EXPECT_EQ(kYellow, canvas.at(5, 5));
    EXPECT_EQ(kGreen, canvas.at(15, 5));
    EXPECT_EQ(kBlue, canvas.at(5, 15));
    EXPECT_TRUE(shape.HasMaskCache());

    // An opaque picture keeps the transparency settings it finds.
    ASSERT_TRUE(shape.LoadImageFile(WritePng(scratch, L"opaque.png", false), kWhite));
    EXPECT_TRUE(shape.IsTransparent());
    EXPECT_EQ(FO_IMAGE_KEY_COLOR, shape.GetTransparentColor());
}

TEST_F(ImageShapes, UndecodableFilesFailAndKeepThePicture)
{
    ScratchFolder scratch;
    Held held(NewImageShape(0, 0, 10, 10));
    CFOImageShape& shape = AsImage(held);
    ASSERT_TRUE(shape.LoadImageFile(WritePng(scratch, L"good.png", false), kWhite));
    // The address is kept to show that a failed load leaves the very same picture in place, not a
    // reloaded copy.
    CFODrawImage* pPicture = shape.GetPicture();
    const CString garbage = scratch.Path(L"garbage.png");
    // Begins like a PNG file and then breaks off, so a look at the first bytes or the extension is
    // not enough to accept it.
    WriteWholeFile(garbage, {0x89, 'P', 'N', 'G', 1, 2, 3});
    const CString empty = scratch.Path(L"empty.bmp");
    WriteWholeFile(empty, {});
    for (const CString& path : {garbage, empty, scratch.Path(L"missing.jpg"), scratch.Path(L"noextension")})
    {
        EXPECT_FALSE(shape.LoadImageFile(path, kWhite)) << CStringA(path).GetString();
        EXPECT_EQ(pPicture, shape.GetPicture());
    }
    EXPECT_EQ(CRect(0, 0, 2, 2), shape.GetPositionRect());
}

TEST_F(ImageShapes, TransparentColourChangesRebuildTheMask)
{
    Held held(NewImageShape(0, 0, 10, 10));
    CFOImageShape& shape = AsImage(held);
    CBitmap bitmap;
    // White and red lie on opposite diagonals, so swapping the transparent colour swaps which
    // squares show the green background.
    MakeBitmap(bitmap, kWhite, kRed, kRed, kWhite);
    ASSERT_TRUE(shape.SetPicture(&bitmap, kWhite));
    shape.SetTransparentColor(kWhite);
    shape.SetTransparent(TRUE);
    // Switching transparency on does not build the mask; the first transparent drawing does, and
    // keeps it for later ones.
    EXPECT_FALSE(shape.HasMaskCache());

    Canvas canvas(20, 20, kGreen);
    shape.DrawPicture(canvas.dc(), CRect(0, 0, 20, 20));
    EXPECT_TRUE(shape.HasMaskCache());
    EXPECT_EQ(kGreen, canvas.at(5, 5));
    EXPECT_EQ(kRed, canvas.at(15, 5));

    // A mask made for white would hide the wrong pixels now, so changing the colour has to discard
    // it at once.
    shape.SetTransparentColor(kRed);
    EXPECT_FALSE(shape.HasMaskCache());
    Canvas again(20, 20, kGreen);
    shape.DrawPicture(again.dc(), CRect(0, 0, 20, 20));
    EXPECT_EQ(kWhite, again.at(5, 5));
    EXPECT_EQ(kGreen, again.at(15, 5));

    // Opaque again: every pixel drawn.
    shape.SetTransparent(FALSE);
    Canvas opaque(20, 20, kGreen);
    shape.DrawPicture(opaque.dc(), CRect(0, 0, 20, 20));
    EXPECT_EQ(kWhite, opaque.at(5, 5));
    EXPECT_EQ(kRed, opaque.at(15, 5));
}

TEST_F(ImageShapes, CopiesShareThePictureAndFailedBitmapsChangeNothing)
{
    Held held(NewImageShape(0, 0, 10, 10));
    CFOImageShape& shape = AsImage(held);
    CBitmap bitmap;
    MakeBitmap(bitmap, kWhite, kRed, kRed, kWhite);
    ASSERT_TRUE(shape.SetPicture(&bitmap, kWhite));
    shape.SetTransparent(TRUE);
    Canvas canvas(4, 4);
    // Drawing while transparent builds the original's mask, so the check on the copy shows that
    // the mask is not carried over.
    shape.DrawPicture(canvas.dc(), CRect(0, 0, 2, 2));

    Held copy(shape.Copy());
    // The copy points to the same picture, so copying a shape does not duplicate its pixels.
    EXPECT_EQ(shape.GetPicture(), AsImage(copy).GetPicture());
    EXPECT_TRUE(AsImage(copy).IsTransparent());
    EXPECT_FALSE(AsImage(copy).HasMaskCache());

    // A CBitmap with no handle and a null pointer are both refused, and the picture already set
    // stays.
    CBitmap none;
    CFODrawImage* pPicture = shape.GetPicture();
    EXPECT_FALSE(shape.SetPicture(&none, kWhite));
    EXPECT_FALSE(shape.SetPicture(nullptr, kWhite));
    EXPECT_EQ(pPicture, shape.GetPicture());
}

TEST_F(ImageShapes, SavesAloneToAFileAndLoadsBack)
{
    ScratchFolder scratch;
    Held held(NewImageShape(0, 0, 10, 10));
    CBitmap bitmap;
    MakeBitmap(bitmap, kRed, kGreen, kBlue, kBlack);
    ASSERT_TRUE(AsImage(held).SetPicture(&bitmap, kWhite));
    const CString path = scratch.Path(L"shape.bin");
    ASSERT_TRUE(AsImage(held).SaveToFile(path));
    Held loaded(new CFOImageShape);
    ASSERT_TRUE(AsImage(loaded).LoadFromFile(path));
    // Comparing the stored bytes covers the whole record at once, the base shape's part included.
    EXPECT_EQ(Store(AsImage(held)), Store(AsImage(loaded)));
    EXPECT_FALSE(AsImage(loaded).LoadFromFile(scratch.Path(L"missing.bin")));
    // A file cut inside the picture fails and is reported as FALSE.
    std::vector<BYTE> bytes = ReadWholeFile(path);
    // The record ends with 8 bytes of flag and colour, so cutting 12 also removes the last 4 bytes
    // of the picture's pixels.
    bytes.resize(bytes.size() - 12);
    WriteWholeFile(path, bytes);
    Held cut(new CFOImageShape);
    EXPECT_FALSE(AsImage(cut).LoadFromFile(path));
}

TEST(CFOImageShapeNames, FileExtensionIsTheTextAfterTheLastDot)
{
    // The extension comes without the dot and in the letters' own case. With several dots the last
    // one counts, and no dot, a dot at the end or an empty path gives an empty string.
    const struct { LPCWSTR path; LPCWSTR ext; } cases[] = {
        {L"c:\\a\\b.png", L"png"},
        {L"c:\\a\\b.tar.GZ", L"GZ"},
        {L"c:\\a\\b", L""},
        {L"c:\\a\\b.", L""},
        {L"", L""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(CString(c.ext), CFOImageShape::GetFileExtension(c.path)) << CStringA(c.path).GetString();
}
