/*
 * Checks that metafile holders and shapes load, size, draw and store pictures, and that damaged
 * input is refused. Picture bytes are built in memory, written to a scratch folder or turned into
 * a handle, and given to a holder or shape. The results are read back as pixel sizes, position
 * rectangles, sampled canvas pixels and archive bytes. Damage cases start from sound bytes and
 * spoil one thing at a time, so a refusal points at one check. Expected sizes are worked out from
 * the running screen's own metrics rather than fixed numbers.
 */
#include "engine/shapes/FOEMFShape.h"
#include "engine/shapes/FOImageMetaFile.h"
#include "engine/shapes/FOMetaFileBits.h"
#include "engine/shapes/FOWMFShape.h"
#include "ScratchFolder.h"

#include "engine/shapes/FOCompProperties.h"
#include "tests/engine/ArchiveBytes.h"
#include "tests/engine/shapes/core/Canvas.h"
#include "tests/engine/shapes/core/HeldShape.h"
#include "tests/engine/shapes/pictures/PictureBytes.h"

#include <gtest/gtest.h>

namespace {
const COLORREF kRed = RGB(255, 0, 0), kGreen = RGB(0, 255, 0), kWhite = RGB(255, 255, 255);

int ScreenCaps(int index)
{
    HDC hdc = ::GetDC(nullptr);
    const int n = ::GetDeviceCaps(hdc, index);
    ::ReleaseDC(nullptr, hdc);
    return n;
}

// A placeable metafile of 1440 x 720 units at 1440 units per inch: one inch
// by half an inch.
std::vector<BYTE> PlaceableWmf()
{
    // The header takes 22 bytes, so offsets into the metafile proper are written as 22 + n in the
    // tests below.
    return PlaceableHeader(0, 0, 1440, 720, 1440).Append(WinMetaFileBits(1440, 720, kRed)).b;
}

CString WriteScratch(ScratchFolder& scratch, LPCWSTR name, const std::vector<BYTE>& bytes)
{
    const CString path = scratch.Path(name);
    WriteWholeFile(path, bytes);
    return path;
}

template<class Shape> std::vector<BYTE> Store(Shape& shape)
{
    return StoreBytes([&](CArchive& ar) { shape.Serialize(ar); });
}

// Returns a bare pointer that the tests hand straight to a Held. The rectangle matters for its top
// left corner, which loading a picture keeps while the size changes.
template<class Shape> Shape* NewShape(int l, int t, int r, int b)
{
    Shape* p = new Shape;
    p->Create(CRect(l, t, r, b), L"");
    return p;
}

// Whether anything but white lies within a pixel of (x, y).
bool InkNear(Canvas& canvas, int x, int y)
{
    // Looks at a 3 x 3 block, so a line that rounding puts one pixel off still counts. This relies
    // on a fresh canvas being white.
    for (int dy = -1; dy <= 1; ++dy)
        for (int dx = -1; dx <= 1; ++dx)
            if (canvas.at(x + dx, y + dy) != kWhite)
                return true;
    return false;
}

// Whether both diagonals of rc are drawn, and nothing between them.
bool CrossDrawn(Canvas& canvas, const RECT& rc)
{
    // For (10, 10, 90, 70), w is 80 and h is 60. The diagonals pass through (30, 25) and (70, 25),
    // which must have ink, while (50, 25) lies between them and must stay white.
    const int w = rc.right - rc.left, h = rc.bottom - rc.top;
    return InkNear(canvas, rc.left + w / 4, rc.top + h / 4) && InkNear(canvas, rc.right - w / 4, rc.top + h / 4) &&
           !InkNear(canvas, rc.left + w / 2, rc.top + h / 4);
}
}

TEST(CFOImageMetaFile, PlaceableMetafileTakesItsSizeFromItsHeader)
{
    ScratchFolder scratch;
    const CString path = WriteScratch(scratch, L"placeable.wmf", PlaceableWmf());
    CFOImageMetaFile holder;
    ASSERT_TRUE(holder.LoadFile(path));
    EXPECT_FALSE(holder.IsEmpty());
    // 1440 units at 1440 per inch make one inch across and 720 make half an inch down: 96 x 48
    // pixels on a 96 dpi screen.
    const int dpiX = ScreenCaps(LOGPIXELSX), dpiY = ScreenCaps(LOGPIXELSY);
    EXPECT_EQ(dpiX, holder.GetPixelWidth());
    EXPECT_EQ(dpiY / 2, holder.GetPixelHeight());
    const std::vector<BYTE> header = PlaceableHeader(0, 0, 1440, 720, 1440).b;
    EXPECT_EQ(0, memcmp(header.data(), holder.GetHeaderBlock(), 22));
    // The holder's block is two bytes longer than the file's header, and those two must stay zero.
    // They are stored with the shape, so stray values would change its record.
    EXPECT_EQ(0, holder.GetHeaderBlock()[22] | holder.GetHeaderBlock()[23]);

    // Without the placeable header the picture takes the screen's size.
    CFOImageMetaFile plain;
    ASSERT_TRUE(plain.LoadFile(WriteScratch(scratch, L"plain.wmf", WinMetaFileBits(100, 50, kRed))));
    EXPECT_EQ(ScreenCaps(HORZRES), plain.GetPixelWidth());
    EXPECT_EQ(ScreenCaps(VERTRES), plain.GetPixelHeight());
    for (int i = 0; i < static_cast<int>(CFOImageMetaFile::HeaderBlockBytes); ++i)
        EXPECT_EQ(0, plain.GetHeaderBlock()[i]);
}

TEST(CFOImageMetaFile, FilesThatAreNotSoundWindowsMetafilesAreRefused)
{
    const std::vector<BYTE> good = PlaceableWmf();
    struct Case { const char* what; std::vector<BYTE> bytes; };
    // Both helpers patch a fresh copy of the sound file, so damage from one case never reaches the
    // next.
    auto patchedWord = [&](size_t at, WORD v) { std::vector<BYTE> b(good); PatchWord(b, at, v); return b; };
    auto patchedDWord = [&](size_t at, DWORD v) { std::vector<BYTE> b(good); PatchDWord(b, at, v); return b; };
    // The search runs on the metafile without its placeable header, hence the added 22. The
    // assertion stops the test if no polyline was found, since the patch would then hit some other
    // field.
    const size_t polyline = 22 + FindWinRecord(WinMetaFileBits(1440, 720, kRed), META_POLYLINE);
    ASSERT_GT(polyline, 22u);
    std::vector<BYTE> noEnd(good.begin(), good.end() - 6); // the end record dropped
    // The header counts the file's size in 16-bit words. It is corrected for the dropped 6 bytes
    // so that the size check passes and the missing end record is the only defect left.
    PatchDWord(noEnd, 22 + 6, static_cast<DWORD>((noEnd.size() - 22) / 2));
    // Offsets past 22 follow the Windows metafile layout: the size in words is at 6 and the first
    // record at 18. In the polyline record the point count is at 6, after a 4-byte size and a
    // 2-byte function number. A size of 2 words is too small for the 9-word header.
    const Case cases[] = {
        {"three bytes", {1, 0, 9}},
        {"placeable header cut short", std::vector<BYTE>(good.begin(), good.begin() + 15)},
        {"metafile header cut short", std::vector<BYTE>(good.begin(), good.begin() + 30)},
        {"first word neither 1 nor 2", patchedWord(22, 3)},
        {"no units per inch", patchedWord(14, 0)},
        {"size beyond the file", patchedDWord(22 + 6, 0x7FFFFFFF)},
        {"size below the header", patchedDWord(22 + 6, 2)},
        {"record size zero", patchedDWord(22 + 18, 0)},
        {"polyline counting more points than its record", patchedWord(polyline + 6, 5000)},
        {"no end record", noEnd},
    };
    ScratchFolder scratch;
    for (const Case& c : cases)
    {
        CFOImageMetaFile holder;
        EXPECT_FALSE(holder.LoadFile(WriteScratch(scratch, L"bad.wmf", c.bytes))) << c.what;
        // A refused file must also leave nothing half loaded behind.
        EXPECT_TRUE(holder.IsEmpty()) << c.what;
    }
    CFOImageMetaFile holder;
    EXPECT_FALSE(holder.LoadFile(scratch.Path(L"missing.wmf")));
}

TEST(CFOWMFShape, LoadsFitsDrawsAndRoundTrips)
{
    ScratchFolder scratch;
    Held held(NewShape<CFOWMFShape>(10, 20, 300, 300));
    CFOWMFShape& shape = static_cast<CFOWMFShape&>(*held.shape);
    EXPECT_EQ(33, shape.GetDefaultProperty()->GetType());
    ASSERT_TRUE(shape.LoadFile(WriteScratch(scratch, L"p.wmf", PlaceableWmf())));
    const int dpi = ScreenCaps(LOGPIXELSX);
    // The corner stays at (10, 20) and the picture sets the size, giving (10, 20, 106, 68) at 96
    // dpi. One dpi value serves both directions here.
    EXPECT_EQ(CRect(10, 20, 10 + dpi, 20 + dpi / 2), shape.GetPositionRect());
    int cx = 0, cy = 0;
    ASSERT_TRUE(shape.GetMetaFileSize(cx, cy));
    EXPECT_EQ(dpi, cx);

    // The left half is the picture's red; a plain fill is not drawn under
    // the right half, a gradient is.
    shape.GetDefaultProperty()->SetFillType(1);
    shape.GetDefaultProperty()->SetFillColor(kGreen);
    Canvas canvas(300, 200);
    shape.OnDraw(canvas.dc());
    EXPECT_EQ(kRed, canvas.at(10 + dpi / 4, 20 + dpi / 4));
    EXPECT_EQ(kWhite, canvas.at(10 + dpi * 3 / 4, 20 + dpi / 4));
    shape.GetDefaultProperty()->SetFillType(42);
    // A new canvas, so the pixel tested can only come from this draw.
    Canvas gradient(300, 200);
    shape.OnDraw(gradient.dc());
    EXPECT_NE(kWhite, gradient.at(10 + dpi * 3 / 4, 20 + dpi / 4));

    // Stored and loaded: the picture and its header block come back, the
    // pixel size does not.
    const std::vector<BYTE> stored = Store(shape);
    // Not given a rectangle: the position must come from the archive, which the pixel sampled
    // after loading confirms.
    Held loadedHeld(new CFOWMFShape);
    CFOWMFShape& loaded = static_cast<CFOWMFShape&>(*loadedHeld.shape);
    LoadBytes(stored, [&](CArchive& ar) { loaded.Serialize(ar); });
    // Storing the loaded shape again must give the same bytes, so nothing in the record is lost or
    // altered on the way through.
    EXPECT_EQ(stored, Store(loaded));
    ASSERT_NE(nullptr, loaded.GetHolder());
    EXPECT_EQ(0, memcmp(shape.GetHolder()->GetHeaderBlock(), loaded.GetHolder()->GetHeaderBlock(), 24));
    // Succeeds with a size of 0 x 0, because there is a picture. A shape without one returns FALSE
    // instead.
    ASSERT_TRUE(loaded.GetMetaFileSize(cx, cy));
    EXPECT_EQ(0, cx);
    EXPECT_EQ(0, cy);
    loaded.GetDefaultProperty()->SetFillType(1);
    Canvas again(300, 200);
    loaded.OnDraw(again.dc());
    EXPECT_EQ(kRed, again.at(10 + dpi / 4, 20 + dpi / 4));

    // A failed load keeps the picture the shape had.
    EXPECT_FALSE(shape.LoadFile(WriteScratch(scratch, L"bad.wmf", {1, 2, 3, 4, 5})));
    EXPECT_FALSE(shape.GetHolder()->IsEmpty());

    // A copy has the picture but neither header block nor pixel size.
    Held copy(shape.Copy());
    CFOWMFShape& copied = static_cast<CFOWMFShape&>(*copy.shape);
    ASSERT_NE(nullptr, copied.GetHolder());
    EXPECT_FALSE(copied.GetHolder()->IsEmpty());
    // A placeable header begins with a non-zero key byte, so a zero here shows that the block was
    // not copied.
    EXPECT_EQ(0, copied.GetHolder()->GetHeaderBlock()[0]);
}

TEST(CFOEMFShape, SetMetaFileFitsToTheFrameAndRefusesASecond)
{
    HENHMETAFILE hEnh = MakeEnhMetaFile(2540, 1270, kRed); // one inch by half an inch
    Held held(NewShape<CFOEMFShape>(5, 6, 200, 200));
    CFOEMFShape& shape = static_cast<CFOEMFShape&>(*held.shape);
    EXPECT_EQ(35, shape.GetDefaultProperty()->GetType());
    // On success the shape keeps this very handle, so the test must not delete it. After a refusal
    // the handle stays with the caller, as hSecond shows below.
    ASSERT_TRUE(shape.SetMetaFile(hEnh));
    // The frame is in hundredths of a millimetre, so the screen's millimetres are scaled to match,
    // and adding half the divisor rounds to the nearest pixel. With 1920 pixels over 508 mm, h is
    // 50800 and (1920 * 2540 + 25400) / 50800 gives 96.
    const int h = ScreenCaps(HORZSIZE) * 100, v = ScreenCaps(VERTSIZE) * 100;
    const int cx = (ScreenCaps(HORZRES) * 2540 + h / 2) / h, cy = (ScreenCaps(VERTRES) * 1270 + v / 2) / v;
    EXPECT_EQ(CRect(5, 6, 5 + cx, 6 + cy), shape.GetPositionRect());

    HENHMETAFILE hSecond = MakeEnhMetaFile(100, 100, kGreen);
    EXPECT_FALSE(shape.SetMetaFile(hSecond));
    EXPECT_FALSE(shape.SetMetaFile(nullptr));
    EXPECT_EQ(hEnh, shape.GetMetaFile());
    ENHMETAHEADER header = {};
    EXPECT_NE(0u, ::GetEnhMetaFileHeader(hSecond, sizeof(header), &header)); // still the caller's
    ::DeleteEnhMetaFile(hSecond);

    // Any fill is drawn under the picture.
    shape.GetDefaultProperty()->SetFillType(1);
    shape.GetDefaultProperty()->SetFillColor(kGreen);
    Canvas canvas(200, 200);
    shape.OnDraw(canvas.dc());
    EXPECT_EQ(kRed, canvas.at(5 + cx / 4, 6 + cy / 2));
    // The same plain fill that the Windows-metafile shape leaves out shows here beside the red
    // half.
    EXPECT_EQ(kGreen, canvas.at(5 + cx * 3 / 4, 6 + cy / 2));
}

TEST(CFOEMFShape, LoadsFilesAndRoundTrips)
{
    ScratchFolder scratch;
    HENHMETAFILE hEnh = MakeEnhMetaFile(2540, 2540, kRed);
    const std::vector<BYTE> bits = EnhMetaFileBits(hEnh);
    ::DeleteEnhMetaFile(hEnh);
    Held held(NewShape<CFOEMFShape>(0, 0, 10, 10));
    CFOEMFShape& shape = static_cast<CFOEMFShape&>(*held.shape);
    ASSERT_TRUE(shape.LoadFile(WriteScratch(scratch, L"p.emf", bits)));
    EXPECT_EQ(bits, EnhMetaFileBits(shape.GetMetaFile()));

    const std::vector<BYTE> stored = Store(shape);
    // The record ends with a 4-byte count followed by the metafile's bytes, so the count sits just
    // before the last bits.size() bytes.
    EXPECT_EQ(bits.size(), DWordAt(stored, stored.size() - bits.size() - 4));
    Held loadedHeld(new CFOEMFShape);
    CFOEMFShape& loaded = static_cast<CFOEMFShape&>(*loadedHeld.shape);
    LoadBytes(stored, [&](CArchive& ar) { loaded.Serialize(ar); });
    EXPECT_EQ(stored, Store(loaded));

    // Damaged metafile bytes load as no picture; the archive stays in step.
    std::vector<BYTE> damaged = StoreBytes([&](CArchive& ar) {
        shape.Serialize(ar);
        ar << 1234;
    });
    // Stepping back over the 4-byte marker and the bits reaches the metafile's start. Its header
    // record holds its own length at offset 4, and adding that gives the next record.
    const size_t firstRecordAfterHeader = damaged.size() - 4 - bits.size() + DWordAt(bits, 4);
    // A record's size is at offset 4. It must be a multiple of 4 and cover at least the 8 bytes of
    // type and size, so 3 cannot be right. The count before the bits is untouched, so the reader
    // still knows how much to consume.
    PatchDWord(damaged, firstRecordAfterHeader + 4, 3);
    Held brokenHeld(new CFOEMFShape);
    CFOEMFShape& broken = static_cast<CFOEMFShape&>(*brokenHeld.shape);
    int marker = 0;
    LoadBytes(damaged, [&](CArchive& ar) {
        broken.Serialize(ar);
        ar >> marker;
    });
    EXPECT_EQ(1234, marker);
    EXPECT_EQ(nullptr, broken.GetMetaFile());

    // A file that is not a sound metafile is refused and the picture kept.
    EXPECT_FALSE(shape.LoadFile(WriteScratch(scratch, L"bad.emf", std::vector<BYTE>(bits.begin(), bits.end() - 20))));
    EXPECT_FALSE(shape.LoadFile(scratch.Path(L"missing.emf")));
    EXPECT_NE(nullptr, shape.GetMetaFile());
}

TEST(MetafileShapes, WithoutAPictureDrawACrossAndStoreAnEmptyRecord)
{
    Held emf(NewShape<CFOEMFShape>(10, 10, 90, 70));
    Held wmf(NewShape<CFOWMFShape>(10, 10, 90, 70));
    // Loops over pointers so that the two holders themselves are used, not copies.
    for (Held* held : {&emf, &wmf})
    {
        Canvas canvas(100, 100);
        held->shape->OnDraw(canvas.dc());
        EXPECT_TRUE(CrossDrawn(canvas, CRect(10, 10, 90, 70)));
    }
    int cx = 0, cy = 0;
    EXPECT_FALSE(static_cast<CFOEMFShape*>(emf.shape)->GetMetaFileSize(cx, cy));
    EXPECT_FALSE(static_cast<CFOWMFShape*>(wmf.shape)->GetMetaFileSize(cx, cy));

    const std::vector<BYTE> emfRecord = Store(*static_cast<CFOEMFShape*>(emf.shape));
    EXPECT_EQ(0u, DWordAt(emfRecord, emfRecord.size() - 4));
    const std::vector<BYTE> wmfRecord = Store(*static_cast<CFOWMFShape*>(wmf.shape));
    // 28 zero bytes are the 24-byte header block and the 4-byte count, with no bits after them.
    EXPECT_EQ(std::vector<BYTE>(28, 0), std::vector<BYTE>(wmfRecord.end() - 28, wmfRecord.end()));
}

TEST(MetafileBits, RecordsMustFitTheirData)
{
    HENHMETAFILE hEnh = MakeEnhMetaFile(1000, 1000, kRed);
    const std::vector<BYTE> good = EnhMetaFileBits(hEnh);
    ::DeleteEnhMetaFile(hEnh);
    // The polyline may be recorded with 16-bit or 32-bit points, so either is accepted. Offset 0
    // belongs to the header record, which lets 0 mean not found.
    const size_t polyline = FindEnhRecord(good, EMR_POLYLINE16) ? FindEnhRecord(good, EMR_POLYLINE16)
                                                                 : FindEnhRecord(good, EMR_POLYLINE);
    ASSERT_NE(0u, polyline);
    // The unpatched bytes must pass, or the refusals below would prove nothing.
    EXPECT_TRUE(FOCheckEnhMetaFileBits(good.data(), good.size(), nullptr));
    auto patched = [&](size_t at, DWORD v) { std::vector<BYTE> b(good); PatchDWord(b, at, v); return b; };
    struct Case { const char* what; std::vector<BYTE> bytes; };
    // The metafile's total size is at offset 48 of the header. Both polyline forms keep their size
    // at 4 and their point count at 24, after the bounds, so one offset serves either. 0x7FFFFFF0
    // is a multiple of 4, so only the check against the data's length can refuse it.
    const Case cases[] = {
        {"not a header record", patched(0, EMR_EOF)},
        {"size beyond the data", patched(48, static_cast<DWORD>(good.size() + 4))},
        {"record size not a multiple of 4", patched(polyline + 4, DWordAt(good, polyline + 4) + 2)},
        {"record size beyond the data", patched(polyline + 4, 0x7FFFFFF0)},
        {"polyline counting more points than its record", patched(polyline + 24, 0x10000000)},
        {"cut short", std::vector<BYTE>(good.begin(), good.begin() + 60)},
    };
    for (const Case& c : cases)
    {
        EXPECT_FALSE(FOCheckEnhMetaFileBits(c.bytes.data(), c.bytes.size(), nullptr)) << c.what;
        // The conversion must refuse the same bytes as the check, giving no handle, so there is
        // nothing to delete.
        EXPECT_EQ(nullptr, FOEnhMetaFileFromBits(c.bytes.data(), c.bytes.size(), L"test", L"test")) << c.what;
    }
}
