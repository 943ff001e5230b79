/*
 * Checks the state the engine shares across the process and the fixed tables beside it: palette,
 * tints, fonts, textures, patterns, clipboard formats, paper sizes and the classes that can be
 * created by name. The DiagramGlobals and FOInit tests work largely on the one object returned by
 * FOGetGlobals(), so what FOInit, CreateLineBrushes or CreateShadowPen set up there remains for
 * later tests in the same run. The two class tests share kCreatableClasses: one compares its names
 * with the engine's own list, the other creates an object for each row and hands it to Dispose.
 */
#include "engine/base/DiagramGlobals.h"

#include "engine/model/FOClipFormats.h"
#include "engine/model/FOEngineClasses.h"
#include "engine/model/FOPaperSize.h"
#include "engine/base/FOIUnknown.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

TEST(DiagramGlobals, HalftonePaletteRunsRedOutermost)
{
    CPalette& palette = FOGetGlobals().palette;
    ASSERT_EQ(252, palette.GetEntryCount());
    // The index is 36 * red + 6 * green + blue, with seven red levels and six each of green and
    // blue, which gives the 252 entries. Green and blue rise by 51, red by 42.5 cut down to a
    // whole number. Index 215 is 5 * 36 + 5 * 6 + 5, so red is 212 and the others 255; index 216
    // starts the last red level at (255, 0, 0).
    const struct { UINT index; BYTE r, g, b; } cases[] = {
        { 0, 0, 0, 0 }, { 251, 255, 255, 255 }, { 6, 0, 51, 0 }, { 36, 42, 0, 0 }, { 1, 0, 0, 51 },
        { 215, 212, 255, 255 }, { 216, 255, 0, 0 },
    };
    for (const auto& c : cases)
    {
        PALETTEENTRY entry = {};
        ASSERT_EQ(1u, palette.GetPaletteEntries(c.index, 1, &entry));
        EXPECT_EQ(c.r, entry.peRed) << c.index;
        EXPECT_EQ(c.g, entry.peGreen) << c.index;
        EXPECT_EQ(c.b, entry.peBlue) << c.index;
        EXPECT_EQ(0, entry.peFlags) << c.index;
    }
}

TEST(DiagramGlobals, TintsFromTheSystemColours)
{
    // Fixed inputs pin the arithmetic whatever colour scheme is active. Here just the blue parts
    // differ, 255 against 225, and the result 247 stays nearer to the first colour. The checks on
    // the globals then apply the same functions to the live system colours.
    EXPECT_EQ(RGB(255, 255, 247), DiagramGlobals::MakeInfoTint(RGB(255, 255, 255), RGB(255, 255, 225)));
    EXPECT_EQ(RGB(154, 158, 178), DiagramGlobals::MakeDarkFace(RGB(212, 208, 200)));
    const DiagramGlobals& g = FOGetGlobals();
    EXPECT_EQ(::GetSysColor(COLOR_BTNFACE), g.clrBtnFace);
    EXPECT_EQ(DiagramGlobals::MakeDarkFace(::GetSysColor(COLOR_BTNFACE)), g.clrDarkFace);
    EXPECT_EQ(DiagramGlobals::MakeInfoTint(::GetSysColor(COLOR_WINDOW), ::GetSysColor(COLOR_INFOBK)), g.clrInfoTint);
}

TEST(DiagramGlobals, SwitchesStartAsTheEngineExpects)
{
    // These are starting values read from the shared object, so a test that changes one of them
    // has to put it back, or this one depends on the order of the run.
    const DiagramGlobals& g = FOGetGlobals();
    EXPECT_FALSE(g.bCreatingPopup);
    EXPECT_FALSE(FOIsCreatingPopup());
    EXPECT_TRUE(g.bFlatLook);
    EXPECT_EQ(6, g.nDimExtension);
    EXPECT_EQ(CPoint(0, 0), g.ptLinkLabelOffset);
    EXPECT_FALSE(g.bCentrePort); // links end on their ports' positions
    EXPECT_NE(nullptr, g.hArrowCursor);
    EXPECT_TRUE(g.bWinNT);
    // Find returns the position of the match, so 0 means that the text begins with these words; a
    // missing text would give -1.
    EXPECT_EQ(0, g.strOSText.Find(L"Windows NT v."));
    EXPECT_NE(nullptr, g.fontMenu.GetSafeHandle());
    EXPECT_NE(nullptr, g.fontBoldMenu.GetSafeHandle());
    LOGFONT lf = {};
    g.fontVertical.GetLogFont(&lf);
    EXPECT_STREQ(L"Arial", lf.lfFaceName);
    // Escapement counts tenths of a degree anticlockwise, so 2700 is 270 degrees and the text runs
    // downwards.
    EXPECT_EQ(2700, lf.lfEscapement);
    g.fontSmallMenu.GetLogFont(&lf);
    // A positive height asks for the height of the character cell, a negative one for that of the
    // characters alone; the sign matters here.
    EXPECT_EQ(7, lf.lfHeight);
}

TEST(FOInit, LoadsTheResourcesOnce)
{
    FOInit();
    DiagramGlobals& g = FOGetGlobals();
    ASSERT_TRUE(g.bInitialized);
    // The bitmap's handle is remembered and not the CBitmap pointer, because a second load could
    // put a new handle into the same object and the pointer would not show it.
    const HGDIOBJ first = g.GetTextureBitmap(0)->GetSafeHandle();
    ASSERT_NE(nullptr, first);
    FOInit();
    EXPECT_EQ(first, g.GetTextureBitmap(0)->GetSafeHandle());

    // Textures 0, 23, 24 and 28 are 128 pixels square, while 29 is 42. Code that tiles or copies a
    // texture has to ask for its size. Index 30 is past the end and gives a null pointer.
    const struct { int texture; LONG size; } sizes[] = { { 0, 128 }, { 23, 128 }, { 24, 128 }, { 28, 128 }, { 29, 42 } };
    for (const auto& s : sizes)
    {
        BITMAP bm = {};
        ASSERT_NE(0, g.GetTextureBitmap(s.texture)->GetBitmap(&bm)) << s.texture;
        EXPECT_EQ(s.size, bm.bmWidth) << s.texture;
        EXPECT_EQ(s.size, bm.bmHeight) << s.texture;
    }
    EXPECT_EQ(nullptr, g.GetTextureBitmap(30));

    EXPECT_EQ(40, g.ilLineEnds.GetImageCount());
    int cx = 0, cy = 0;
    ImageList_GetIconSize(g.ilLineEnds, &cx, &cy);
    EXPECT_EQ(20, cx);
    EXPECT_EQ(20, cy);
    EXPECT_NE(nullptr, g.bmpExtra.GetSafeHandle());
    EXPECT_NE(nullptr, g.brushBlack.GetSafeHandle());

    LOGPEN lp = {};
    g.penDotted.GetLogPen(&lp);
    EXPECT_EQ(PS_DOT, static_cast<int>(lp.lopnStyle));
    EXPECT_EQ(RGB(0, 255, 0), lp.lopnColor);

    EXPECT_EQ(CString(L"Title"), g.strDefaultTitle);
    // The text is compared to the letter, with the spaces at the start and around the line breaks.
    EXPECT_EQ(CString(L" This is the description text \n about this toolbox item.\n You can change it by your own"),
              g.strToolBoxItemText);
}

TEST(DiagramGlobals, PatternBitmapsHoldTheirRows)
{
    const struct { int index; BYTE rows[8]; } cases[] = {
        { 0, { 0x44, 0x11, 0x44, 0x11, 0x44, 0x11, 0x44, 0x11 } },
        { 17, { 0xEE, 0x55, 0xBB, 0x55, 0xEE, 0xBB, 0x55, 0xEE } },
        { 40, { 0x00, 0x00, 0x00, 0xFF, 0x00, 0xFF, 0x00, 0xFF } },
    };
    for (const auto& c : cases)
    {
        CBitmap* bitmap = FOGetPatternBitmap(c.index);
        ASSERT_NE(nullptr, bitmap);
        EXPECT_EQ(bitmap, FOGetPatternBitmap(c.index)); // kept
        BITMAP bm = {};
        bitmap->GetBitmap(&bm);
        EXPECT_EQ(8, bm.bmWidth);
        EXPECT_EQ(8, bm.bmHeight);
        EXPECT_EQ(1, bm.bmBitsPixel);
        // Rows of a one-bit bitmap are padded to 16 bits, so eight rows fill 16 bytes although the
        // picture is only 8 pixels wide. The pattern byte comes first in memory and is therefore
        // the low byte of each little-endian WORD; the mask drops the padding.
        WORD words[8] = {};
        ASSERT_EQ(16u, bitmap->GetBitmapBits(sizeof(words), words));
        for (int row = 0; row < 8; ++row)
            EXPECT_EQ(c.rows[row], words[row] & 0xFF) << c.index << " row " << row;
    }
    // Index 40 above still gives a bitmap. One past it, and a negative index, answer null and do
    // not read outside the table.
    EXPECT_EQ(nullptr, FOGetPatternBitmap(41));
    EXPECT_EQ(nullptr, FOGetPatternBitmap(-1));
}

TEST(DiagramGlobals, StripeBrushesAndShadowPen)
{
    DiagramGlobals& g = FOGetGlobals();
    // The brushes and the shadow pen are made by explicit calls, so this test does not depend on
    // FOInit having run before it.
    g.CreateLineBrushes();
    LOGBRUSH lb = {};
    ASSERT_NE(0, g.brushHorzStripe.GetLogBrush(&lb));
    EXPECT_EQ(static_cast<UINT>(BS_PATTERN), lb.lbStyle);
    ASSERT_NE(0, g.brushVertStripe.GetLogBrush(&lb));
    EXPECT_EQ(static_cast<UINT>(BS_PATTERN), lb.lbStyle);
    g.CreateShadowPen();
    LOGPEN lp = {};
    g.penShadow.GetLogPen(&lp);
    // The pen takes the shadow colour held in the globals, so that colour has to be set before
    // CreateShadowPen is called.
    EXPECT_EQ(g.clrBtnShadow, lp.lopnColor);
}

namespace {
// As in MFC, the flag marks a class that can read objects stored with another schema number, and 3
// is the number itself. In the table CFOImageMetaFile has number 1 instead, and CDib, CFOGridShape
// and CFOGridCellObject have plain 0. A changed number fails EveryClassIsCreatableByItsName.
const UINT kStored = VERSIONABLE_SCHEMA | 3;
const UINT kNotStored = 0xFFFF;

// Every class the engine creates by name, with the schema its class carries.
const struct { const char* name; UINT schema; } kCreatableClasses[] = {
    { "CFOBackShape", kStored },
    { "CFOBitmap", kStored },
    { "CFOImageIcon", kStored },
    { "CFODrawImage", kStored },
    { "CFOFormProperties", kStored },
    { "CFODataModel", kStored },
    { "CFOMultiPageModel", kStored },
    { "CFOMultiPageModelManager", kStored },
    { "CFOCompList", kStored },
    { "CFOPageProperties", kStored },
    { "CFOBaseProperties", kStored },
    { "CFOCompProperties", kStored },
    { "FOIUnknown", kStored },
    { "CFOBaseShape", kStored },
    { "CFODrawShape", kStored },
    { "CFODrawPortsShape", kStored },
    { "CFORectShape", kStored },
    { "CFOGroupShape", kStored },
    { "CFOCompositeShape", kStored },
    { "CFOEMFShape", kStored },
    { "CFOWMFShape", kStored },
    { "CFOStaticShape", kStored },
    { "CFOImageShape", kStored },
    { "CFOPortShape", kStored },
    { "CFOArea", kStored },
    { "CFOSmallArea", kStored },
    { "CFOMatrix", kStored },
    { "CFOShapeActor", kStored },
    { "CFOLineShape", kStored },
    { "CFOFreeLineShape", kStored },
    { "CFOLinkShape", kStored },
    { "CFOPaintLineShape", kStored },
    { "CFOBezierLineShape", kStored },
    { "CFOCloseBezierShape", kStored },
    { "CFOPolygonShape", kStored },
    { "CFODimLineShape", kStored },
    { "CFOUpRightLinkShape", kStored },
    { "CFOCornerLinkShape", kStored },
    { "CFOBezierLinkShape", kStored },
    { "CFOBaseEndObject", kStored },
    { "CFONormalArrowObject", kStored },
    { "CFOEmptyArrowObject", kStored },
    { "CFOSolidArrowObject", kStored },
    { "CFOEmptyTriArrowObject", kStored },
    { "CFOSolidTriArrowObject", kStored },
    { "CFOEmptyRTriArrowObject", kStored },
    { "CFOSolidRTriArrowObject", kStored },
    { "CFOEmptyRectArrowObject", kStored },
    { "CFOSolidRectArrowObject", kStored },
    { "CFOEmptyRoundArrowObject", kStored },
    { "CFOSolidRoundArrowObject", kStored },
    { "CFOEmptyFlagArrowObject", kStored },
    { "CFOSolidFlagArrowObject", kStored },
    { "CFOCrossArrowObject", kStored },
    { "CFOXArrowObject", kStored },
    { "CFOBiCrossArrowObject", kStored },
    { "CFOTriCrossArrowObject", kStored },
    { "CFOAntennaArrowObject", kStored },
    { "CFOXAntennaArrowObject", kStored },
    { "CFOAntennaRoundArrowObject", kStored },
    { "CFOTRoundArrowObject", kStored },
    { "CFORoundCrossArrowObject", kStored },
    { "CFORoundBiCrossArrowObject", kStored },
    { "CFORounTriCrossArrowObject", kStored },
    { "CFORoundFlagArrowObject", kStored },
    { "CFOSRoundCrossObject", kStored },
    { "CFOSRoundBiCrossArrowObject", kStored },
    { "CFOSRoundTriCrossObject", kStored },
    { "CFOSRoundFlagArrowObject", kStored },
    { "CFOBiTriArrowObject", kStored },
    { "CFOSBiTriArrowObject", kStored },
    { "CFONormalCrossArrowObject", kStored },
    { "CFOBiNormalCrossArrowObject", kStored },
    { "CFORounTriArrowObject", kStored },
    { "CFOSRoundTriArrowObject", kStored },
    { "CFORoundRTriArrowObject", kStored },
    { "CFOSRoundRTriArrowObject", kStored },
    { "CFOEArrowObject", kStored },
    { "CFOTArrowObject", kStored },
    { "CFOImageMetaFile", VERSIONABLE_SCHEMA | 1 },
    { "CDib", 0 },
    { "CFOEllipseShape", kStored },
    { "CFORoundRectShape", kStored },
    { "CFODiamondShape", kStored },
    { "CFOTrapezoidShape", kStored },
    { "CFOParallelogramShape", kStored },
    { "CFOTriangleShape", kStored },
    { "CFORightTriangleShape", kStored },
    { "CFOHexagonShape", kStored },
    { "CFOCrossShape", kStored },
    { "CFOPentagonShape", kStored },
    { "CFOCubeShape", kStored },
    { "CFOBevelShape", kStored },
    { "CFOCornerShape", kStored },
    { "CFORightArrowShape", kStored },
    { "CFOTopArrowShape", kStored },
    { "CFOLeftRightArrowShape", kStored },
    { "CFOUpDownArrowShape", kStored },
    { "CFOQuadArrowShape", kStored },
    { "CFOLeftRightUpArrowShape", kStored },
    { "CFORectCalloutShape", kStored },
    { "CFOFiveStarShape", kStored },
    { "CFOCanShape", kStored },
    { "CFORondCalloutShape", kStored },
    // control-like shapes
    { "CFOStaticRectShape", kStored },
    { "CFOEditBoxShape", kStored },
    { "CFOFrameShape", kStored },
    { "CFOButtonShape", kStored },
    { "CFOCheckShape", kStored },
    { "CFORadioShape", kStored },
    { "CFOComboBoxShape", kStored },
    { "CFOListBoxShape", kStored },
    { "CFOSeparatorShape", kStored },
    { "CFOMarqueeShape", kStored },
    { "CFOEditWithButtonShape", kStored },
    { "CFOHyLinkShape", kStored },
    { "CFOGridShape", 0 },
    { "CFOGridCellObject", 0 },
    { "CFOWndControlShape", kStored },
    { "CFORoundButtonShape", kStored },
    { "CFOTabShape", kStored },
    { "CFOTabSubObj", kStored },
    { "CFOCalendarShape", kStored },
    { "CFOYueObj", kStored },
    { "CFODayObj", kStored },
    { "CFOHorzScrollBarShape", kStored },
    { "CFOVertScrollBarShape", kStored },
    { "CFOSpinEditShape", kStored },
    { "CFOProgressCtrlShape", kStored },
    { "CFOSliderShape", kStored },
    { "CFOListCtrlShape", kStored },
};

// Shapes go through their reference count; nothing deletes them directly.
void Dispose(CObject* pObject)
{
    // A shared object is freed by the Release that drops its last reference. The AddRef before it
    // gives that Release a reference to drop, so this suits just a newly created object that
    // nobody else holds.
    if (pObject->IsKindOf(RUNTIME_CLASS(FOIUnknown)))
    {
        FOIUnknown* pShared = static_cast<FOIUnknown*>(pObject);
        pShared->AddRef();
        pShared->Release();
    }
    else
        delete pObject;
}
}

TEST(FOEngineClasses, ListsExactlyTheCreatableClasses)
{
    int count = 0;
    const CRuntimeClass* const* classes = FOEngineClasses(&count);
    // insert reports false in its second part when the name is already there, so a class listed
    // twice is named in the failure; comparing the finished sets alone would hide it.
    std::set<std::string> listed;
    for (int i = 0; i < count; ++i)
        EXPECT_TRUE(listed.insert(classes[i]->m_lpszClassName).second) << "twice: " << classes[i]->m_lpszClassName;
    std::set<std::string> expected;
    for (const auto& c : kCreatableClasses)
        expected.insert(c.name);
    // Sets compare without regard to order, and the test fails for a missing name as well as for
    // an extra one. A new creatable class therefore needs a row in kCreatableClasses as well as
    // its place in the engine's list.
    EXPECT_EQ(expected, listed);
}

TEST(FOEngineClasses, EveryClassIsCreatableByItsName)
{
    for (const auto& c : kCreatableClasses)
    {
        const CRuntimeClass* found = CRuntimeClass::FromName(c.name);
        // Stops the test here when the name is unknown, since the lines below read through the
        // pointer.
        ASSERT_NE(nullptr, found) << c.name;
        EXPECT_STREQ(c.name, found->m_lpszClassName);
        EXPECT_EQ(c.schema, found->m_wSchema) << c.name;
        // The object is created from the name alone, without the class being mentioned in code,
        // and belongs to the test until Dispose.
        CObject* object = CRuntimeClass::CreateObject(c.name);
        ASSERT_NE(nullptr, object) << c.name;
        // Its own class, not a base whose macros it forgot to repeat.
        EXPECT_EQ(found, object->GetRuntimeClass()) << c.name;
        Dispose(object);
    }
    // An unknown name gives null from the lookup as well as from the creation, so callers have to
    // check the result.
    EXPECT_EQ(nullptr, CRuntimeClass::FromName("CFONoSuchShape"));
    EXPECT_EQ(nullptr, CRuntimeClass::CreateObject("CFONoSuchShape"));
}

TEST(FOClipFormats, RegisteredByName)
{
    // Windows hands out the numbers of registered formats at run time, so they can differ between
    // sessions. The name is the fixed part, and programs that register the same name get the same
    // format; changing one would cut off data exchange with programs using the former name.
    const struct { CLIPFORMAT format; const wchar_t* name; } cases[] = {
        { foShapeClipFormat, L"Velbrix Shape" },
        { foProShapeClipFormat, L"Velbrix Pro Shape" },
        { foToolBoxItemClipFormat, L"Velbrix ToolBox Item" },
    };
    for (const auto& c : cases)
    {
        // Zero is what a failed registration returns.
        ASSERT_NE(0, c.format) << c.name;
        // The buffer starts zeroed, so if the name cannot be fetched the comparison sees an empty
        // text and fails.
        wchar_t name[64] = {};
        ::GetClipboardFormatNameW(c.format, name, 64);
        EXPECT_STREQ(c.name, name);
    }
    EXPECT_EQ(12, foPasteOffsetX);
    EXPECT_EQ(12, foPasteOffsetY);
}

TEST(FOPaperSize, ElevenEntriesBeginningWithTheEmptyOne)
{
    int count = 0;
    // The identifiers run on without gaps from 99, so entry i has 99 + i: A4 at index 2 is 101,
    // Letter at index 7 is 106 and the last entry is 109. An entry put in the middle would shift
    // the identifiers after it.
    const FOPaperSize* sizes = FOGetPaperSizes(&count);
    ASSERT_EQ(11, count);
    EXPECT_EQ(99, sizes[0].m_nId);
    EXPECT_STREQ(L"", sizes[0].m_lpszText);
    EXPECT_STREQ(L"A4:  210 mm x 297 mm", sizes[2].m_lpszText);
    EXPECT_STREQ(L"Letter: 8.5 in x 11 in", sizes[7].m_lpszText);
    for (int i = 0; i < count; ++i)
        EXPECT_EQ(99 + i, sizes[i].m_nId);
}
