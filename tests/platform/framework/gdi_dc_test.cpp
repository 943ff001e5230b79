// CDC: ownership of its DC, selection, saved states, modes, clipping and the
// DCs borrowed from the screen.
#include "GdiTestSupport.h"
#include "framework/Wnd.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

// Drives CDC against real memory and screen DCs and compares its answers with those of GDI itself.
// A CDC carries two handles, m_hDC for output and m_hAttribDC for queries, which are normally the
// same; setters and selections go to both. Handles map back to their C++ owners, so selecting an
// object returns the owner of the previous one, or a temporary wrapper if it has none. Objects
// have to be selected out again before their destructors delete them. This helper asks GDI which
// object is really selected, past any bookkeeping in the wrapper.
HGDIOBJ Current(const CDC& dc, UINT type)
{
    return ::GetCurrentObject(dc.m_hDC, type);
}

} // namespace

TEST(DCTest, OwnsTheDCItCreated)
{
    // Kept outside the scope so that the handle can be examined after its owner is gone.
    HDC hDC;
    {
        CDC dc;
        ASSERT_TRUE(dc.CreateCompatibleDC(nullptr));
        hDC = dc.GetSafeHdc();
        EXPECT_EQ(dc.m_hAttribDC, hDC);
        EXPECT_EQ(static_cast<HDC>(dc), hDC);
        EXPECT_EQ(CDC::FromHandle(hDC), &dc);
    }
    // GetObjectType returns 0 for a handle that is no longer valid, which shows that the
    // destructor deleted the DC.
    EXPECT_EQ(::GetObjectType(hDC), 0u);

    CDC dc;
    EXPECT_FALSE(dc.DeleteDC()); // nothing to delete
    ASSERT_TRUE(dc.CreateCompatibleDC(nullptr));
    hDC = dc.Detach();
    EXPECT_EQ(dc.m_hDC, nullptr);
    EXPECT_EQ(dc.m_hAttribDC, nullptr);
    // After Detach the handle has no permanent owner, so the lookup has to give some other
    // wrapper.
    EXPECT_NE(CDC::FromHandle(hDC), &dc);
    // Discarding the temporary wrappers must not delete the DCs behind them, as the next check
    // confirms.
    CDC::DeleteTempMap();
    EXPECT_EQ(::GetObjectType(hDC), static_cast<DWORD>(OBJ_MEMDC));
    EXPECT_TRUE(dc.Attach(hDC));
    // Attaching made the object the owner again, so it is entitled to delete the DC.
    EXPECT_TRUE(dc.DeleteDC());
    EXPECT_EQ(::GetObjectType(hDC), 0u);
    EXPECT_FALSE(dc.Attach(nullptr));
}

TEST(DCTest, CreatesInformationAndDisplayDCs)
{
    CDC ic, display;
    ASSERT_TRUE(ic.CreateIC(L"DISPLAY", nullptr, nullptr, nullptr));
    EXPECT_GT(ic.GetDeviceCaps(HORZRES), 0);
    ASSERT_TRUE(display.CreateDC(L"DISPLAY", nullptr, nullptr, nullptr));
    EXPECT_EQ(display.GetDeviceCaps(HORZRES), ic.GetDeviceCaps(HORZRES));
    EXPECT_FALSE(display.IsPrinting());
    CDC compatible;
    ASSERT_TRUE(compatible.CreateCompatibleDC(&display));
}

TEST(DCTest, SelectObjectReturnsWhatWasSelectedBefore)
{
    Canvas canvas(4, 4);
    CDC& dc = canvas.dc;

    // First the DC's defaults, as temporary wrappers of the right class.
    CPen red(PS_SOLID, 1, kRed), blue(PS_SOLID, 1, kBlue);
    // A new DC starts with stock objects that no C++ object owns, so the result is a temporary
    // wrapper, good for restoring soon but not for keeping.
    CPen* before = dc.SelectObject(&red);
    ASSERT_NE(before, nullptr);
    EXPECT_TRUE(before->IsKindOf(RUNTIME_CLASS(CPen)));
    EXPECT_EQ(before->m_hObject, ::GetStockObject(BLACK_PEN));
    // Then the owner itself.
    EXPECT_EQ(dc.SelectObject(&blue), &red);
    // Asked both ways: GDI must hold the handle, and the wrapper must map it back to the same
    // object.
    EXPECT_EQ(Current(dc, OBJ_PEN), blue.m_hObject);
    EXPECT_EQ(dc.GetCurrentPen(), &blue);

    CBrush brush(kGreen);
    CBrush* oldBrush = dc.SelectObject(&brush);
    EXPECT_EQ(oldBrush->m_hObject, ::GetStockObject(WHITE_BRUSH));
    EXPECT_EQ(dc.GetCurrentBrush(), &brush);
    EXPECT_EQ(dc.SelectObject(oldBrush), &brush);

    CFont font;
    font.CreatePointFont(90, L"Tahoma");
    CFont* oldFont = dc.SelectObject(&font);
    EXPECT_EQ(oldFont->m_hObject, ::GetStockObject(SYSTEM_FONT));
    EXPECT_EQ(dc.GetCurrentFont(), &font);
    EXPECT_EQ(dc.SelectObject(oldFont), &font);

    CBitmap other;
    other.CreateCompatibleBitmap(&dc, 2, 2);
    EXPECT_EQ(dc.SelectObject(&other), &canvas.bitmap);
    EXPECT_EQ(dc.GetCurrentBitmap(), &other);
    // GDI lets a bitmap be selected into only one DC at a time, and the canvas needs its own back
    // before the other one is destroyed.
    EXPECT_EQ(dc.SelectObject(&canvas.bitmap), &other);

    CPalette* oldPalette = dc.SelectPalette(CPalette::FromHandle(static_cast<HPALETTE>(
                                                ::GetStockObject(DEFAULT_PALETTE))), FALSE);
    EXPECT_EQ(oldPalette->m_hObject, ::GetStockObject(DEFAULT_PALETTE));
    EXPECT_EQ(dc.GetCurrentPalette()->m_hObject, ::GetStockObject(DEFAULT_PALETTE));
    // The result is a count of remapped entries, so 0 is a success and only GDI_ERROR means
    // failure.
    EXPECT_NE(dc.RealizePalette(), GDI_ERROR);

    // Stock and untyped selection.
    EXPECT_EQ(dc.SelectStockObject(NULL_PEN), &blue);
    // The cast picks the untyped overload, which has to find out from the object itself that it is
    // a pen.
    CGdiObject* nullPen = dc.SelectObject(static_cast<CGdiObject*>(&red));
    EXPECT_EQ(nullPen->m_hObject, ::GetStockObject(NULL_PEN));
    // Leaves a stock pen in place, because red and blue are destroyed before the canvas and GDI
    // does not delete a pen that is still selected.
    EXPECT_EQ(dc.SelectStockObject(BLACK_PEN), &red);

    // A region is copied in as the clip region; the answer is its type.
    CRgn clip;
    clip.CreateRectRgn(1, 1, 3, 3);
    EXPECT_EQ(dc.SelectObject(&clip), SIMPLEREGION);
    CRect box;
    dc.GetClipBox(&box);
    EXPECT_EQ(box, CRect(1, 1, 3, 3));
    // A region does not displace a selected object, so the untyped overload has nothing to return
    // even though it succeeded.
    EXPECT_EQ(dc.SelectObject(static_cast<CGdiObject*>(&clip)), nullptr);
}

TEST(DCTest, RestoreGivesBackPenBrushAndMapping)
{
    Canvas canvas(4, 4);
    CDC& dc = canvas.dc;
    CPen red(PS_SOLID, 1, kRed), blue(PS_SOLID, 1, kBlue);
    CBrush green(kGreen), black(kBlack);
    CPen* oldPen = dc.SelectObject(&red);
    CBrush* oldBrush = dc.SelectObject(&green);
    dc.SetMapMode(MM_LOMETRIC);

    // SaveDC returns the number of the saved state, and 0 on failure. That number is the argument
    // for RestoreDC.
    int outer = dc.SaveDC();
    ASSERT_GT(outer, 0);
    dc.SelectObject(&blue);
    dc.SelectObject(&black);
    dc.SetMapMode(MM_TWIPS);
    int inner = dc.SaveDC();
    EXPECT_EQ(inner, outer + 1);
    // These two changes come after the inner save, so the first restore has to undo them and
    // nothing else.
    dc.SetMapMode(MM_TEXT);
    dc.SelectStockObject(NULL_PEN);

    EXPECT_TRUE(dc.RestoreDC(-1)); // the last one saved
    EXPECT_EQ(Current(dc, OBJ_PEN), blue.m_hObject);
    EXPECT_EQ(Current(dc, OBJ_BRUSH), black.m_hObject);
    EXPECT_EQ(::GetMapMode(dc.m_hDC), MM_TWIPS);

    // Goes back by number, to red, green and MM_LOMETRIC as they were at the outer save.
    EXPECT_TRUE(dc.RestoreDC(outer));
    EXPECT_EQ(Current(dc, OBJ_PEN), red.m_hObject);
    EXPECT_EQ(Current(dc, OBJ_BRUSH), green.m_hObject);
    EXPECT_EQ(::GetMapMode(dc.m_hDC), MM_LOMETRIC);
    EXPECT_EQ(dc.GetMapMode(), MM_LOMETRIC);
    // Restoring a state removes it from the stack together with those saved after it, so the same
    // number cannot be used twice.
    EXPECT_FALSE(dc.RestoreDC(outer)); // used up

    dc.SelectObject(oldPen);
    dc.SelectObject(oldBrush);
}

TEST(DCTest, SettersReturnThePreviousValue)
{
    struct Case
    {
        const char* name;
        // Setters and getters that deal in int are stored directly; those for alignment and
        // colours need lambdas to convert their unsigned types.
        std::function<int(CDC&, int)> set;
        std::function<int(const CDC&)> get;
        int value;
    } cases[] = {
        {"map mode", &CDC::SetMapMode, &CDC::GetMapMode, MM_HIENGLISH},
        {"bk mode", &CDC::SetBkMode, &CDC::GetBkMode, TRANSPARENT},
        {"rop2", &CDC::SetROP2, &CDC::GetROP2, R2_XORPEN},
        {"poly fill", &CDC::SetPolyFillMode, &CDC::GetPolyFillMode, WINDING},
        {"stretch", &CDC::SetStretchBltMode, &CDC::GetStretchBltMode, HALFTONE},
        {"arc direction", &CDC::SetArcDirection, &CDC::GetArcDirection, AD_CLOCKWISE},
        {"graphics mode", &CDC::SetGraphicsMode, &CDC::GetGraphicsMode, GM_ADVANCED},
        {"char extra", &CDC::SetTextCharacterExtra, &CDC::GetTextCharacterExtra, 3},
        {"text align", [](CDC& dc, int v) { return static_cast<int>(dc.SetTextAlign(v)); },
         [](const CDC& dc) { return static_cast<int>(dc.GetTextAlign()); }, TA_CENTER | TA_BOTTOM},
        {"text colour", [](CDC& dc, int v) { return static_cast<int>(dc.SetTextColor(v)); },
         [](const CDC& dc) { return static_cast<int>(dc.GetTextColor()); }, static_cast<int>(kRed)},
        {"bk colour", [](CDC& dc, int v) { return static_cast<int>(dc.SetBkColor(v)); },
         [](const CDC& dc) { return static_cast<int>(dc.GetBkColor()); }, static_cast<int>(kBlue)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new DC for each case, so that no setting carries over and the value before is the
        // default.
        CDC dc;
        ASSERT_TRUE(dc.CreateCompatibleDC(nullptr));
        int before = c.get(dc);
        // If the new value equalled the default, a setter that did nothing would pass the checks
        // below.
        ASSERT_NE(before, c.value);
        EXPECT_EQ(c.set(dc, c.value), before);
        EXPECT_EQ(c.get(dc), c.value);
    }
}

TEST(DCTest, SettersReachBothHandlesAndQueriesTheAttributeOne)
{
    // Output and attributes on separate DCs, as a preview or metafile DC has them.
    CDC output, attributes;
    ASSERT_TRUE(output.CreateCompatibleDC(nullptr));
    ASSERT_TRUE(attributes.CreateCompatibleDC(nullptr));
    CDC dc;
    // The handles are put straight into the members, without Attach, so this object does not
    // become their owner.
    dc.m_hDC = output.m_hDC;
    dc.m_hAttribDC = attributes.m_hDC;

    // Must come before the extents, which GDI ignores in the mapping modes with fixed scales.
    dc.SetMapMode(MM_ANISOTROPIC);
    dc.SetWindowExt(10, 10);
    dc.SetViewportExt(20, 30);
    dc.SetTextColor(kRed);
    CPen pen(PS_SOLID, 1, kGreen);
    dc.SelectObject(&pen);
    dc.MoveTo(3, 4);
    dc.LineTo(7, 8);
    // Plain GDI calls look at each handle by itself, so a setting that reached only one of them is
    // noticed.
    for (HDC h : {output.m_hDC, attributes.m_hDC}) {
        EXPECT_EQ(::GetMapMode(h), MM_ANISOTROPIC);
        SIZE ext;
        ::GetViewportExtEx(h, &ext);
        EXPECT_EQ(CSize(ext), CSize(20, 30));
        EXPECT_EQ(::GetTextColor(h), kRed);
        EXPECT_EQ(::GetCurrentObject(h, OBJ_PEN), pen.m_hObject);
        POINT pt;
        ::GetCurrentPositionEx(h, &pt);
        EXPECT_EQ(CPoint(pt), CPoint(7, 8));
    }

    ::SetTextColor(output.m_hDC, kBlue); // behind the wrapper's back
    EXPECT_EQ(dc.GetTextColor(), kRed);
    // Takes the pen out of both DCs, since it is declared last and so destroyed first.
    dc.SelectStockObject(BLACK_PEN);
    dc.m_hDC = dc.m_hAttribDC = nullptr; // the two owners delete them
}

TEST(DCTest, FillSolidRectAndDraw3dRect)
{
    Canvas canvas(6, 5);
    CDC& dc = canvas.dc;
    dc.SetBkColor(kGreen);
    // Right and bottom are exclusive: the square covers columns and rows 1 and 2, and row 3 stays
    // clear.
    dc.FillSolidRect(CRect(1, 1, 3, 3), kRed);
    EXPECT_EQ(canvas.Row(1, kRed), ".##...");
    EXPECT_EQ(canvas.Row(3, kRed), "......");
    EXPECT_EQ(dc.GetBkColor(), kGreen); // the caller's background colour is kept
    // This form takes a width and height, so 4 and 2 give columns 4 and 5.
    dc.FillSolidRect(4, 0, 2, 1, kBlue);
    EXPECT_EQ(canvas.Row(0, kBlue), "....##");

    Canvas frame(5, 4);
    frame.dc.Draw3dRect(CRect(0, 0, 5, 4), kRed, kBlue);
    // The first colour draws the top and left edges but stops one pixel short of the far corners.
    // The second covers the whole right column and bottom row, so it owns both shared corners.
    EXPECT_EQ(frame.Row(0, kRed), "####.");
    EXPECT_EQ(frame.Column(0, kRed), "###.");
    EXPECT_EQ(frame.Column(4, kBlue), "####");
    EXPECT_EQ(frame.Row(3, kBlue), "#####");
    EXPECT_EQ(frame.dc.GetPixel(2, 2), kWhite);
}

TEST(DCTest, ClippingLimitsDrawing)
{
    Canvas canvas(10, 3);
    CDC& dc = canvas.dc;
    EXPECT_EQ(dc.IntersectClipRect(2, 0, 8, 3), SIMPLEREGION);
    // Columns 2 to 7 were left; taking out 4 and 5 splits them into 2-3 and 6-7, hence the complex
    // region.
    EXPECT_EQ(dc.ExcludeClipRect(CRect(4, 0, 6, 3)), COMPLEXREGION);
    CRect box;
    EXPECT_EQ(dc.GetClipBox(&box), COMPLEXREGION);
    // The box spans both parts, including the gap that cannot be drawn on.
    EXPECT_EQ(box, CRect(2, 0, 8, 3));
    EXPECT_TRUE(dc.PtVisible(2, 1));
    EXPECT_FALSE(dc.PtVisible(CPoint(4, 1)));
    // A rectangle is visible if any part of it is; columns 0 to 2 touch the clip at 2.
    EXPECT_TRUE(dc.RectVisible(CRect(0, 0, 3, 1)));
    // Starts at column 8, just past the exclusive right edge of the clip.
    EXPECT_FALSE(dc.RectVisible(CRect(8, 0, 10, 3)));
    dc.FillSolidRect(CRect(0, 0, 10, 3), kRed);
    EXPECT_EQ(canvas.Row(0, kRed), "..##..##..");

    // Both parts move right by one, to columns 3-4 and 7-8.
    EXPECT_EQ(dc.OffsetClipRgn(CSize(1, 0)), COMPLEXREGION);
    dc.FillSolidRect(CRect(0, 0, 10, 3), kBlue);
    EXPECT_EQ(canvas.Row(1, kBlue), "...##..##.");

    CRgn rgn;
    rgn.CreateRectRgn(0, 0, 5, 3);
    EXPECT_EQ(dc.SelectClipRgn(&rgn, RGN_AND), SIMPLEREGION); // what is left of the two-part clip
    dc.GetClipBox(&box);
    EXPECT_EQ(box, CRect(3, 0, 5, 3));
    EXPECT_EQ(dc.SelectClipRgn(nullptr), SIMPLEREGION); // clip removed: the whole surface
    dc.GetClipBox(&box);
    EXPECT_EQ(box, CRect(0, 0, 10, 3));
    // Without a mode the region replaces the clip, giving columns 0 to 4. The next two calls cut
    // it to column 1 and shift it to column 2.
    EXPECT_EQ(dc.SelectClipRgn(&rgn), SIMPLEREGION);
    EXPECT_EQ(dc.IntersectClipRect(CRect(1, 0, 2, 3)), SIMPLEREGION);
    EXPECT_EQ(dc.OffsetClipRgn(1, 0), SIMPLEREGION);
    dc.GetClipBox(&box);
    EXPECT_EQ(box, CRect(2, 0, 3, 3));
}

TEST(DCTest, ScreenDCsAreBorrowedAndGivenBack)
{
    HDC hDC;
    // Only an address to compare with, as the object it points to is destroyed before its last
    // use.
    const void* owner;
    {
        CClientDC screen(nullptr);
        owner = &screen;
        hDC = screen.GetSafeHdc();
        ASSERT_NE(hDC, nullptr);
        EXPECT_EQ(CDC::FromHandle(hDC), &screen);
        EXPECT_EQ(screen.GetDeviceCaps(HORZRES), ::GetSystemMetrics(SM_CXSCREEN));
        // A null window stands for the whole screen, and GetWindow then answers with the desktop
        // window.
        EXPECT_EQ(screen.GetWindow()->GetSafeHwnd(), ::GetDesktopWindow());
    }
    EXPECT_NE(CDC::FromHandle(hDC), owner); // the destroyed owner is forgotten
    // The lookup above may have made a temporary wrapper for a handle already given back, so it is
    // dropped before the next DC is borrowed.
    CDC::DeleteTempMap();
    {
        CWindowDC screen(nullptr);
        EXPECT_EQ(screen.GetDeviceCaps(VERTRES), ::GetSystemMetrics(SM_CYSCREEN));
    }
}
