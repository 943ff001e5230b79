// Ownership and handle mapping of the GDI object wrappers, and the getters of
// each kind of object.
#include "framework/DC.h"
#include "framework/Exceptions.h"
#include "framework/GdiObjects.h"
#include "framework/ResourceHandle.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <vector>

namespace {

// Wine reports no GDI object count (GetGuiResources answers 0), so a handle
// counts as released when GetObjectType no longer knows it.
bool IsLive(HGDIOBJ h)
{
    return ::GetObjectType(h) != 0;
}

// One kind of GDI object: the type GetObjectType should report, and a factory that makes a fresh
// owning wrapper on each call.
struct Maker
{
    const char* name;
    DWORD type;
    std::function<std::unique_ptr<CGdiObject>()> make;
};

// Takes ownership of `p` even when creation failed, so a failed maker is reported without leaking
// the wrapper.
template<class T> std::unique_ptr<CGdiObject> Made(T* p, BOOL ok)
{
    EXPECT_TRUE(ok);
    return std::unique_ptr<CGdiObject>(p);
}

std::vector<Maker> Makers()
{
    // Static because the region lambda runs after this function has returned and uses the array
    // without capturing it.
    static POINT triangle[] = {{0, 0}, {10, 0}, {0, 10}};
    return {
        {"pen", OBJ_PEN, [] { auto p = new CPen; return Made(p, p->CreatePen(PS_SOLID, 1, RGB(1, 2, 3))); }},
        {"extended pen", OBJ_EXTPEN, [] {
             LOGBRUSH lb = {BS_SOLID, RGB(1, 2, 3), 0};
             DWORD dashes[] = {3, 1};
             auto p = new CPen;
             return Made(p, p->CreatePen(PS_GEOMETRIC | PS_USERSTYLE, 2, &lb, 2, dashes));
         }},
        {"solid brush", OBJ_BRUSH, [] { auto p = new CBrush; return Made(p, p->CreateSolidBrush(RGB(1, 2, 3))); }},
        {"hatch brush", OBJ_BRUSH, [] { auto p = new CBrush; return Made(p, p->CreateHatchBrush(HS_CROSS, 0)); }},
        {"font", OBJ_FONT, [] { auto p = new CFont; return Made(p, p->CreatePointFont(100, L"Tahoma")); }},
        {"bitmap", OBJ_BITMAP, [] { auto p = new CBitmap; return Made(p, p->CreateBitmap(8, 8, 1, 1, nullptr)); }},
        {"palette", OBJ_PAL, [] {
             // LOGPALETTE declares room for a single entry; the second one sits directly behind it
             // in `more`, matching the count of 2.
             struct { LOGPALETTE head; PALETTEENTRY more[1]; } pal = {{0x300, 2, {{1, 2, 3, 0}}}, {{4, 5, 6, 0}}};
             auto p = new CPalette;
             return Made(p, p->CreatePalette(&pal.head));
         }},
        {"region", OBJ_REGION, [] { auto p = new CRgn; return Made(p, p->CreatePolygonRgn(triangle, 3, ALTERNATE)); }},
    };
}

} // namespace

TEST(GdiObjectTest, DestructorReleasesTheOwnedHandle)
{
    for (const Maker& maker : Makers()) {
        SCOPED_TRACE(maker.name);
        // Declared outside the block so that the handle value is still at hand once the wrapper is
        // gone.
        HGDIOBJ h;
        {
            std::unique_ptr<CGdiObject> object = maker.make();
            h = object->GetSafeHandle();
            ASSERT_NE(h, nullptr);
            EXPECT_EQ(::GetObjectType(h), maker.type);
            EXPECT_EQ(CGdiObject::FromHandle(h), object.get()); // the owner, not a stand-in
        }
        // Leaving the block destroyed the wrapper, and its destructor must have deleted the GDI
        // object.
        EXPECT_FALSE(IsLive(h));
    }
}

TEST(GdiObjectTest, DetachHandsTheHandleToTheCaller)
{
    HGDIOBJ h;
    {
        CBrush brush(RGB(10, 20, 30));
        h = brush.Detach();
        EXPECT_EQ(brush.m_hObject, nullptr);
        EXPECT_FALSE(brush.DeleteObject()); // nothing left to delete
    }
    // The brush has been destroyed by now, but it was empty, so its destructor left the handle
    // alone.
    EXPECT_TRUE(IsLive(h));
    // No longer owned: FromHandle now gives a temporary wrapper.
    CGdiObject* temp = CGdiObject::FromHandle(h);
    ASSERT_NE(temp, nullptr);
    EXPECT_EQ(temp->m_hObject, h);
    // Destroys the temporary wrappers, so `temp` must not be used after this. The GDI object
    // itself has to survive.
    CGdiObject::DeleteTempMap();
    EXPECT_TRUE(IsLive(h));
    // After Detach the test is the owner and has to delete the brush itself.
    EXPECT_TRUE(::DeleteObject(h));
}

TEST(GdiObjectTest, AttachTakesOwnership)
{
    HGDIOBJ h = ::CreateSolidBrush(RGB(1, 1, 1));
    {
        CBrush brush;
        // A null handle is refused and leaves the wrapper empty, so the real Attach that follows
        // still works.
        EXPECT_FALSE(brush.Attach(nullptr));
        EXPECT_TRUE(brush.Attach(h));
        // FromHandle finds the attached wrapper itself, which shows that Attach also entered it in
        // the handle map.
        EXPECT_EQ(CBrush::FromHandle(static_cast<HBRUSH>(h)), &brush);
        EXPECT_EQ(static_cast<HBRUSH>(brush), h);
    }
    EXPECT_FALSE(IsLive(h));
}

TEST(GdiObjectTest, CreatingIntoAnOwnerReleasesItsPreviousObject)
{
    CPen pen;
    ASSERT_TRUE(pen.CreatePen(PS_SOLID, 1, RGB(255, 0, 0)));
    HGDIOBJ first = pen.m_hObject;
    ASSERT_TRUE(pen.CreatePen(PS_DASH, 1, RGB(0, 0, 0)));
    // The handles must differ for the next check to mean anything: if the value were reused,
    // IsLive(first) would be looking at the new pen.
    EXPECT_NE(pen.m_hObject, first);
    EXPECT_FALSE(IsLive(first));
    // The map has to follow the change and lead from the new handle to the same wrapper.
    EXPECT_EQ(CGdiObject::FromHandle(pen.m_hObject), &pen);
}

TEST(GdiObjectTest, StockAndSystemObjectsOutliveTheirWrappers)
{
    // Both brushes belong to the system. The raw handles are fetched first, to compare with what
    // the wrappers hold and to check afterwards.
    HGDIOBJ stock = ::GetStockObject(GRAY_BRUSH);
    HGDIOBJ system = ::GetSysColorBrush(COLOR_WINDOW);
    {
        CBrush a, b;
        EXPECT_TRUE(a.CreateStockObject(GRAY_BRUSH));
        EXPECT_EQ(a.m_hObject, stock);
        EXPECT_TRUE(b.CreateSysColorBrush(COLOR_WINDOW));
        EXPECT_EQ(b.m_hObject, system);
        // Tries both ways of letting go: `a` is released by an explicit call, `b` by its
        // destructor at the end of the block.
        EXPECT_TRUE(a.DeleteObject());
    }
    EXPECT_EQ(::GetObjectType(stock), static_cast<DWORD>(OBJ_BRUSH));
    EXPECT_EQ(::GetObjectType(system), static_cast<DWORD>(OBJ_BRUSH));
    LOGBRUSH lb = {};
    // Reading the brush back proves that it is still usable and has kept its colour, beyond merely
    // having a valid type.
    ASSERT_EQ(::GetObject(system, sizeof(lb), &lb), static_cast<int>(sizeof(lb)));
    EXPECT_EQ(lb.lbColor, ::GetSysColor(COLOR_WINDOW));
}

TEST(GdiObjectTest, FromHandleWrapsForeignHandlesInTheirOwnClass)
{
    // A raw handle that no wrapper owns, with the class FromHandle should pick from the handle's
    // GDI type.
    struct Case
    {
        HGDIOBJ handle;
        CRuntimeClass* cls;
    } cases[] = {
        {::CreatePen(PS_SOLID, 1, 0), RUNTIME_CLASS(CPen)},
        {::CreateSolidBrush(0), RUNTIME_CLASS(CBrush)},
        {::CreateFont(-12, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, L"Tahoma"), RUNTIME_CLASS(CFont)},
        {::CreateBitmap(2, 2, 1, 1, nullptr), RUNTIME_CLASS(CBitmap)},
        {::GetStockObject(DEFAULT_PALETTE), RUNTIME_CLASS(CPalette)},
        {::CreateRectRgn(0, 0, 1, 1), RUNTIME_CLASS(CRgn)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.cls->m_lpszClassName);
        CGdiObject* temp = CGdiObject::FromHandle(c.handle);
        ASSERT_NE(temp, nullptr);
        EXPECT_TRUE(temp->IsKindOf(c.cls));
        EXPECT_EQ(temp->m_hObject, c.handle);
        // A second lookup returns the same wrapper, so temporaries are entered in a map too and
        // not created per call.
        EXPECT_EQ(CGdiObject::FromHandle(c.handle), temp); // one wrapper per handle until idle
    }
    CGdiObject::DeleteTempMap();
    // The wrappers are gone, so the test deletes the handles it made. The list also holds the
    // stock palette, for which DeleteObject does no harm.
    for (const Case& c : cases) {
        EXPECT_TRUE(IsLive(c.handle)) << c.cls->m_lpszClassName; // temporaries never delete
        ::DeleteObject(c.handle);
    }
}

TEST(GdiObjectTest, NullHandlesAndNullWrappers)
{
    EXPECT_EQ(CGdiObject::FromHandle(nullptr), nullptr);
    EXPECT_EQ(CPen::FromHandle(nullptr), nullptr);
    CPen* none = nullptr;
    EXPECT_EQ(none->GetSafeHandle(), nullptr);
    CDC* noDC = nullptr;
    EXPECT_EQ(noDC->GetSafeHdc(), nullptr);
}

TEST(GdiObjectTest, ThrowingConstructorsReportFailure)
{
    // A wrapper with no bitmap behind it, so the pattern brush below cannot be created and its
    // constructor has to throw.
    CBitmap empty;
    try {
        CBrush brush(&empty);
        FAIL() << "a pattern brush without a bitmap";
    } catch (CResourceException* e) {
        // The exception arrives as a pointer, and Delete() is how an MFC-style handler releases
        // it.
        e->Delete();
    }
    CPen pen(PS_SOLID, 2, RGB(9, 8, 7));
    LOGPEN lp = {};
    // The getters return the number of bytes written, so comparing with the structure size shows
    // that it was filled completely.
    ASSERT_EQ(pen.GetLogPen(&lp), static_cast<int>(sizeof(lp)));
    // LOGPEN keeps the width in a POINT, of which just x is used.
    EXPECT_EQ(lp.lopnWidth.x, 2);
    EXPECT_EQ(lp.lopnColor, RGB(9, 8, 7));
    CBrush hatch(HS_DIAGCROSS, RGB(1, 2, 3));
    LOGBRUSH lb = {};
    ASSERT_EQ(hatch.GetLogBrush(&lb), static_cast<int>(sizeof(lb)));
    EXPECT_EQ(lb.lbStyle, static_cast<UINT>(BS_HATCHED));
    EXPECT_EQ(lb.lbHatch, static_cast<ULONG_PTR>(HS_DIAGCROSS));
}

TEST(GdiObjectTest, ExtendedPenKeepsItsDashArray)
{
    LOGBRUSH lb = {BS_SOLID, RGB(1, 2, 3), 0};
    // Lengths alternate between dash and gap: 5 on, 2 off, 1 on, 2 off.
    DWORD dashes[] = {5, 2, 1, 2};
    CPen pen(PS_GEOMETRIC | PS_USERSTYLE | PS_ENDCAP_FLAT, 3, &lb, 4, dashes);
    // EXTLOGPEN has room for one entry; the other three follow it.
    struct { EXTLOGPEN pen; DWORD more[3]; } buffer = {};
    // The size passed is that of the whole buffer. With sizeof(EXTLOGPEN) alone, four entries
    // would not fit.
    ASSERT_GT(pen.GetExtLogPen(&buffer.pen, sizeof(buffer)), 0);
    EXPECT_EQ(buffer.pen.elpPenStyle & PS_STYLE_MASK, static_cast<DWORD>(PS_USERSTYLE));
    EXPECT_EQ(buffer.pen.elpWidth, 3u);
    EXPECT_EQ(buffer.pen.elpColor, RGB(1, 2, 3));
    ASSERT_EQ(buffer.pen.elpNumEntries, 4u);
    const DWORD* entries = buffer.pen.elpStyleEntry;
    EXPECT_EQ(std::vector<DWORD>(entries, entries + 4), std::vector<DWORD>(dashes, dashes + 4));
}

TEST(GdiObjectTest, PointFontsAreSizedForTheirDC)
{
    CFont screen;
    // The size is in tenths of a point, so 120 means 12 points.
    ASSERT_TRUE(screen.CreatePointFont(120, L"Tahoma"));
    LOGFONT lf = {};
    ASSERT_EQ(screen.GetLogFont(&lf), static_cast<int>(sizeof(lf)));
    HDC hScreen = ::GetDC(nullptr);
    int dpi = ::GetDeviceCaps(hScreen, LOGPIXELSY);
    ::ReleaseDC(nullptr, hScreen);
    // There are 720 tenths of a point to an inch: at 96 dpi this is 120 * 96 / 720 = 16, giving a
    // height of -16.
    EXPECT_EQ(lf.lfHeight, -::MulDiv(120, dpi, 720)); // 12 points, as a character height
    EXPECT_STREQ(lf.lfFaceName, L"Tahoma");

    // In tenths of a millimetre a 12 point font is about 42 high, whatever
    // the DC's origin.
    CDC dc;
    ASSERT_TRUE(dc.CreateCompatibleDC(nullptr));
    dc.SetMapMode(MM_LOMETRIC);
    // A shifted origin would spoil the height if it were converted as a point instead of a size.
    dc.SetViewportOrg(30, 40);
    CFont metric;
    ASSERT_TRUE(metric.CreatePointFont(120, L"Tahoma", &dc));
    metric.GetLogFont(&lf);
    // The same computation in device pixels, then turned into logical units as a CSize, which
    // ignores the origin and the upward y axis.
    CSize expected(0, ::MulDiv(120, dc.GetDeviceCaps(LOGPIXELSY), 720));
    dc.DPtoLP(&expected);
    EXPECT_EQ(lf.lfHeight, -expected.cy);
    EXPECT_NEAR(lf.lfHeight, -42, 2);

    // A face name longer than LOGFONT holds is cut, not overrun.
    CFont longName;
    ASSERT_TRUE(longName.CreatePointFont(90, L"An extraordinarily long face name that does not fit"));
    longName.GetLogFont(&lf);
    // LF_FACESIZE counts the terminating null, so one character fewer is left for the name.
    EXPECT_EQ(lstrlen(lf.lfFaceName), LF_FACESIZE - 1);
}

TEST(GdiObjectTest, FontRoundTrip)
{
    CFont font;
    ASSERT_TRUE(font.CreateFont(-20, 0, 0, 0, FW_BOLD, TRUE, FALSE, FALSE, DEFAULT_CHARSET, OUT_DEFAULT_PRECIS,
                                CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, DEFAULT_PITCH, L"Tahoma"));
    LOGFONT lf = {};
    font.GetLogFont(&lf);
    EXPECT_EQ(lf.lfHeight, -20);
    EXPECT_EQ(lf.lfWeight, FW_BOLD);
    EXPECT_TRUE(lf.lfItalic);
    CFont copy;
    ASSERT_TRUE(copy.CreateFontIndirect(&lf));
    LOGFONT lf2 = {};
    copy.GetLogFont(&lf2);
    // Compares every byte, including those behind the end of the face name, which is why both
    // structures start out zeroed.
    EXPECT_EQ(memcmp(&lf, &lf2, sizeof(lf)), 0);
}

TEST(GdiObjectTest, BitmapBitsAndSizes)
{
    // 16 x 2 monochrome, rows padded to 16 bits.
    const BYTE bits[] = {0xF0, 0x0F, 0xAA, 0x55};
    CBitmap bitmap;
    // 16 one-bit pixels are exactly 2 bytes, so the rows need no padding and two rows use the four
    // bytes above.
    ASSERT_TRUE(bitmap.CreateBitmap(16, 2, 1, 1, bits));
    BITMAP bm = {};
    ASSERT_EQ(bitmap.GetBitmap(&bm), static_cast<int>(sizeof(bm)));
    EXPECT_EQ(bm.bmWidth, 16);
    EXPECT_EQ(bm.bmHeight, 2);
    EXPECT_EQ(bm.bmBitsPixel, 1);
    BYTE read[4] = {};
    // Returns the number of bytes copied: 2 per row times 2 rows.
    EXPECT_EQ(bitmap.GetBitmapBits(sizeof(read), read), sizeof(read));
    EXPECT_EQ(memcmp(read, bits, sizeof(bits)), 0);
    const BYTE other[] = {1, 2, 3, 4};
    EXPECT_EQ(bitmap.SetBitmapBits(sizeof(other), other), sizeof(other));
    bitmap.GetBitmapBits(sizeof(read), read);
    EXPECT_EQ(memcmp(read, other, sizeof(other)), 0);

    // This is a separate size that an application may store with the bitmap. It is not the pixel
    // size, and reads 0 by 0 until it is set.
    EXPECT_EQ(bitmap.GetBitmapDimension(), CSize(0, 0));
    ::SetBitmapDimensionEx(bitmap, 160, 20, nullptr);
    EXPECT_EQ(bitmap.GetBitmapDimension(), CSize(160, 20));

    CBitmap copy;
    // `bm` describes the format and carries no pixels, so the copy is compared by its size and not
    // by its contents.
    ASSERT_TRUE(copy.CreateBitmapIndirect(&bm));
    BITMAP bm2 = {};
    copy.GetBitmap(&bm2);
    EXPECT_EQ(bm2.bmWidth, 16);

    CDC dc;
    ASSERT_TRUE(dc.CreateCompatibleDC(nullptr));
    CBitmap compatible, discardable, noDC;
    ASSERT_TRUE(compatible.CreateCompatibleBitmap(&dc, 7, 5));
    compatible.GetBitmap(&bm);
    EXPECT_EQ(CSize(bm.bmWidth, bm.bmHeight), CSize(7, 5));
    EXPECT_TRUE(discardable.CreateDiscardableBitmap(&dc, 3, 3));
    // Without a DC the call has to fail, not throw.
    EXPECT_FALSE(noDC.CreateCompatibleBitmap(nullptr, 3, 3));
}

TEST(GdiObjectTest, BitmapsLoadFromTheResourceModule)
{
    const UINT kCheckMark = 32760; // OBM_CHECK, also a bitmap resource of user32
    CBitmap oem;
    EXPECT_TRUE(oem.LoadOEMBitmap(kCheckMark));

    CBitmap fromExe;
    EXPECT_FALSE(fromExe.LoadBitmap(kCheckMark)); // the test program has no bitmaps
    EXPECT_EQ(fromExe.m_hObject, nullptr);

    // LoadBitmap searches the module set here, so the same id that failed above is now found.
    AfxSetResourceHandle(::GetModuleHandle(L"user32.dll"));
    CBitmap fromUser32;
    EXPECT_TRUE(fromUser32.LoadBitmap(kCheckMark));
    // The module is process-wide state. The load above uses EXPECT, not ASSERT, so this reset is
    // reached even if it fails.
    AfxSetResourceHandle(nullptr);
    BITMAP a = {}, b = {};
    oem.GetBitmap(&a);
    fromUser32.GetBitmap(&b);
    // The two loads give separate objects, so their sizes are compared, not their handles.
    EXPECT_EQ(CSize(a.bmWidth, a.bmHeight), CSize(b.bmWidth, b.bmHeight));
}

TEST(GdiObjectTest, PaletteEntries)
{
    // Entry 0 sits in the header's one-element array and entries 1 to 3 follow in `more`: black,
    // red, green, blue. Of these, green alone is marked PC_RESERVED.
    struct { LOGPALETTE head; PALETTEENTRY more[3]; } pal = {
        {0x300, 4, {{0, 0, 0, 0}}}, {{255, 0, 0, 0}, {0, 255, 0, PC_RESERVED}, {0, 0, 255, 0}}};
    CPalette palette;
    ASSERT_TRUE(palette.CreatePalette(&pal.head));
    EXPECT_EQ(palette.GetEntryCount(), 4);
    // The lookup returns the index of the closest entry: (250, 10, 10) is nearest to red at 1.
    EXPECT_EQ(palette.GetNearestPaletteIndex(RGB(250, 10, 10)), 1u);
    EXPECT_EQ(palette.GetNearestPaletteIndex(RGB(0, 0, 200)), 3u);

    PALETTEENTRY entries[4] = {};
    EXPECT_EQ(palette.GetPaletteEntries(0, 4, entries), 4u);
    EXPECT_EQ(entries[3].peBlue, 255);
    PALETTEENTRY white = {255, 255, 255, 0};
    EXPECT_EQ(palette.SetPaletteEntries(0, 1, &white), 1u);
    // Entry 0 was black and is now white, so a light grey finds it.
    EXPECT_EQ(palette.GetNearestPaletteIndex(RGB(240, 240, 240)), 0u);

    // Only PC_RESERVED entries animate.
    PALETTEENTRY grey[2] = {{128, 128, 128, PC_RESERVED}, {128, 128, 128, PC_RESERVED}};
    // Offers grey to entries 1 and 2. Red at 1 must stay, while green at 2 changes from 255 to
    // 128.
    palette.AnimatePalette(1, 2, grey);
    // Reading starts at palette entry 1, so entries[0] is palette entry 1 and entries[1] is
    // palette entry 2.
    palette.GetPaletteEntries(1, 2, entries);
    EXPECT_EQ(entries[0].peRed, 255); // not reserved
    EXPECT_EQ(entries[1].peGreen, 128);

    EXPECT_TRUE(palette.ResizePalette(6));
    EXPECT_EQ(palette.GetEntryCount(), 6);

    CPalette halftone;
    // A null DC wrapper is accepted here, unlike in CreateCompatibleBitmap.
    ASSERT_TRUE(halftone.CreateHalftonePalette(nullptr));
    EXPECT_GT(halftone.GetEntryCount(), 16);
    CPalette empty;
    // An empty wrapper reports no entries instead of failing.
    EXPECT_EQ(empty.GetEntryCount(), 0);
}

TEST(GdiObjectTest, RegionsAnswerWhichPointsTheyHold)
{
    CRgn rect, ellipse, triangle, pair, rounded, fromRect, fromEllipse;
    ASSERT_TRUE(rect.CreateRectRgn(0, 0, 10, 10));
    ASSERT_TRUE(ellipse.CreateEllipticRgn(0, 0, 20, 20));
    POINT tri[] = {{0, 0}, {20, 0}, {0, 20}};
    ASSERT_TRUE(triangle.CreatePolygonRgn(tri, 3, ALTERNATE));
    // Two squares in one array; `counts` splits it after the fourth point.
    POINT squares[] = {{0, 0}, {5, 0}, {5, 5}, {0, 5}, {10, 10}, {15, 10}, {15, 15}, {10, 15}};
    INT counts[] = {4, 4};
    ASSERT_TRUE(pair.CreatePolyPolygonRgn(squares, counts, 2, ALTERNATE));
    ASSERT_TRUE(rounded.CreateRoundRectRgn(0, 0, 20, 20, 10, 10));
    CRect r(0, 0, 10, 10);
    ASSERT_TRUE(fromRect.CreateRectRgnIndirect(&r));
    ASSERT_TRUE(fromEllipse.CreateEllipticRgnIndirect(CRect(0, 0, 20, 20)));

    struct Case
    {
        const char* name;
        CRgn* region;
        // A point the region holds and one it does not. The triangle's slope is x + y = 20, so (4,
        // 4) is in and (15, 15) is out; (7, 7) lies between the two squares; the ellipse has
        // radius 10 around (10, 10), so (1, 1), almost 13 away, is out.
        POINT in, out;
    } cases[] = {
        {"rect", &rect, {9, 9}, {10, 10}}, // right and bottom edges are outside
        {"ellipse", &ellipse, {10, 10}, {1, 1}},
        {"triangle", &triangle, {4, 4}, {15, 15}},
        {"two squares", &pair, {12, 12}, {7, 7}},
        {"round rect", &rounded, {10, 1}, {0, 0}},
        {"rect indirect", &fromRect, {0, 0}, {-1, 0}},
        {"ellipse indirect", &fromEllipse, {10, 18}, {19, 19}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_TRUE(c.region->PtInRegion(c.in));
        EXPECT_TRUE(c.region->PtInRegion(c.in.x, c.in.y));
        EXPECT_FALSE(c.region->PtInRegion(c.out));
    }
    // Equality goes by shape: these are two separate regions made from the same bounds.
    EXPECT_TRUE(ellipse.EqualRgn(&fromEllipse));
    EXPECT_FALSE(ellipse.EqualRgn(&rect));
}

TEST(GdiObjectTest, RegionArithmetic)
{
    CRgn a, b, result;
    a.CreateRectRgn(0, 0, 10, 10);
    b.CreateRectRgn(5, 0, 15, 10);
    // The destination has to exist first; an empty wrapper gets ERROR.
    EXPECT_EQ(result.CombineRgn(&a, &b, RGN_OR), ERROR);
    // An empty region is enough as a destination, since CombineRgn replaces its contents.
    result.CreateRectRgn(0, 0, 0, 0);

    // The regions overlap in x from 5 to 10 and share top and bottom, so OR merges into one
    // rectangle. XOR leaves 0 to 5 and 10 to 15, two rectangles and therefore complex, though its
    // box still spans 0 to 15.
    struct Case
    {
        int mode;
        int type;
        CRect box;
    } cases[] = {
        {RGN_AND, SIMPLEREGION, CRect(5, 0, 10, 10)},
        {RGN_OR, SIMPLEREGION, CRect(0, 0, 15, 10)},
        {RGN_XOR, COMPLEXREGION, CRect(0, 0, 15, 10)},
        {RGN_DIFF, SIMPLEREGION, CRect(0, 0, 5, 10)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mode);
        // Each pass overwrites `result` and leaves `a` and `b` as they were, so the cases do not
        // depend on one another.
        EXPECT_EQ(result.CombineRgn(&a, &b, c.mode), c.type);
        CRect box;
        EXPECT_EQ(result.GetRgnBox(&box), c.type);
        EXPECT_EQ(box, c.box);
    }

    EXPECT_EQ(result.CopyRgn(&a), SIMPLEREGION);
    EXPECT_TRUE(result.EqualRgn(&a));
    EXPECT_EQ(result.OffsetRgn(CPoint(100, 50)), SIMPLEREGION);
    CRect box;
    result.GetRgnBox(&box);
    EXPECT_EQ(box, CRect(100, 50, 110, 60));
    // The two share a single pixel, (100, 50), and any overlap counts.
    EXPECT_TRUE(result.RectInRegion(CRect(95, 45, 101, 51)));
    EXPECT_FALSE(result.RectInRegion(CRect(0, 0, 10, 10)));

    // Reshapes the existing region in place, so nothing of the moved square is left.
    result.SetRectRgn(CRect(1, 2, 3, 4));
    result.GetRgnBox(&box);
    EXPECT_EQ(box, CRect(1, 2, 3, 4));

    // With a null buffer the call returns the size needed: a header followed by the region's
    // rectangles.
    int size = result.GetRegionData(nullptr, 0);
    ASSERT_GT(size, static_cast<int>(sizeof(RGNDATAHEADER)));
    std::vector<BYTE> data(size);
    auto* rgnData = reinterpret_cast<RGNDATA*>(data.data());
    EXPECT_EQ(result.GetRegionData(rgnData, size), size);
    // A plain rectangle is stored as one rectangle.
    EXPECT_EQ(rgnData->rdh.nCount, 1u);
}
