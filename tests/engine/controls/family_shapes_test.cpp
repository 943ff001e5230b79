// The control-like shapes as the page model and the stored files see them:
// made by the factory from their type codes with their defaults, copied,
// stored and loaded, and drawn alike whatever way round their rectangle
// was given.
#include "engine/controls/FOButtonShape.h"
#include "engine/controls/FOCheckShape.h"
#include "engine/controls/FOHyLinkShape.h"
#include "engine/controls/FOListBoxShapes.h"
#include "engine/controls/FORadioShape.h"
#include "engine/controls/FOStaticControlShapes.h"
#include "engine/model/DiagramGlobals.h"
#include "engine/model/FODataModel.h"
#include "engine/model/FOShapeByName.h"
#include "tests/engine/ArchiveBytes.h"
#include "tests/support/ScratchFolder.h"

#include "Canvas.h"
#include "HeldShape.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

namespace {
// Background of the test canvases. A pixel no shape paints keeps this colour, which is how the
// invisible-shape test can tell that nothing at all was drawn.
const COLORREF kPaper = RGB(0x12, 0x34, 0x56);

// Pairs a type code with the class name used to make the shape. The loops below choose their
// static_cast by nType, so a code beside the wrong name would cast a shape to a class it is not.
struct FamilyMember
{
    int nType;
    const char* className;
};

// The order does not matter, but the codes do: 5, 6, 7 and 32 select extra steps in the tests. A
// class added here that stores a value of its own also needs a branch in the stored-record test,
// or its bytes will not match the plain base record.
const FamilyMember kFamily[] = {
    {1, "CFOStaticRectShape"}, {3, "CFOEditBoxShape"},    {4, "CFOFrameShape"},     {5, "CFOButtonShape"},
    {6, "CFOCheckShape"},      {7, "CFORadioShape"},      {8, "CFOComboBoxShape"},  {9, "CFOListBoxShape"},
    {18, "CFOSeparatorShape"}, {20, "CFOMarqueeShape"},   {21, "CFOEditWithButtonShape"},
    {32, "CFOHyLinkShape"},
};

// A shape of the class over rc as given, with a caption; the caller holds it.
CFODrawShape* Made(const char* className, const RECT& rc, LPCWSTR caption = L"Caption")
{
    // Makes the shape by class name, without a page. The rectangle goes to Create exactly as
    // given, which the test of reversed rectangles depends on; normalising it here would leave
    // that test nothing to compare.
    CFODrawShape* pShape = FONewShapeByName(className);
    if (pShape)
        pShape->Create(rc, caption);
    return pShape;
}

std::vector<COLORREF> Pixels(const Canvas& canvas, int cx, int cy)
{
    // Row by row, so pixel (x, y) is element y * cx + x: on a canvas 140 wide, (10, 20) is element
    // 2810. Two results can be compared only when both were read with the same cx and cy.
    std::vector<COLORREF> v;
    for (int y = 0; y < cy; ++y)
        for (int x = 0; x < cx; ++x)
            v.push_back(canvas.at(x, y));
    return v;
}

std::vector<BYTE> RecordOf(CObject& object)
{
    // Serialize is virtual, so this stores what the object's own class writes. The stored-record
    // test sets it against qualified calls, which stop at the base class.
    return StoreBytes([&](CArchive& ar) { object.Serialize(ar); });
}
}

TEST(ControlFamily, FactoryMakesEveryShapeByItsTypeCodeWithItsDefaults)
{
    // The face colour and the record's default fill are read at run time, so those rows follow the
    // globals and the plain record instead of a fixed colour.
    const COLORREF face = FOGetGlobals().clrBtnFace;
    CFOCompProperties plain;
    const COLORREF recordDefault = plain.GetFillColor();
    const COLORREF white = RGB(255, 255, 255);
    // Fill colour and fill flag are separate expectations. The list box, code 9, has a white fill
    // colour with its fill flag off, so neither can be worked out from the other.
    const struct
    {
        int nType;
        const char* className;
        COLORREF fill;
        BOOL bFill, bLine, bText;
    } cases[] = {
        {1, "CFOStaticRectShape", RGB(0, 0, 0), TRUE, TRUE, FALSE},
        {3, "CFOEditBoxShape", white, TRUE, FALSE, FALSE},
        {4, "CFOFrameShape", face, TRUE, FALSE, TRUE},
        {5, "CFOButtonShape", face, TRUE, FALSE, TRUE},
        {6, "CFOCheckShape", white, TRUE, TRUE, TRUE},
        {7, "CFORadioShape", recordDefault, TRUE, FALSE, TRUE},
        {8, "CFOComboBoxShape", white, TRUE, FALSE, TRUE},
        {9, "CFOListBoxShape", white, FALSE, TRUE, TRUE},
        {18, "CFOSeparatorShape", recordDefault, TRUE, FALSE, TRUE},
        {20, "CFOMarqueeShape", RGB(0, 0, 0), TRUE, FALSE, TRUE},
        {21, "CFOEditWithButtonShape", white, TRUE, FALSE, FALSE},
        {32, "CFOHyLinkShape", face, TRUE, FALSE, TRUE},
    };
    CFODataModel page;
    for (const auto& c : cases)
    {
        CFODrawShape* pShape = page.DoCreateShapeByType(c.nType, CRect(100, 100, 260, 190), CString());
        // Stops the whole test on null, because the lines after it use the pointer at once.
        ASSERT_NE(nullptr, pShape) << c.className;
        Held held(pShape);
        // Must come after Held has taken the pointer. The shape is still used below, so from here
        // on it lives by what Held keeps.
        pShape->Release();
        EXPECT_STREQ(c.className, pShape->GetRuntimeClass()->m_lpszClassName);
        // Both parts have to match: schema number 3 and the versionable bit. A class declared with
        // a plain 3 fails here.
        EXPECT_EQ(static_cast<UINT>(VERSIONABLE_SCHEMA | 3), pShape->GetRuntimeClass()->m_wSchema) << c.className;
        CFOCompProperties* pRecord = pShape->GetDefaultProperty();
        EXPECT_EQ(c.nType, pRecord->GetType()) << c.className;
        EXPECT_EQ(c.fill, pRecord->GetFillColor()) << c.className;
        EXPECT_EQ(c.bFill, pShape->GetFillFlag()) << c.className;
        EXPECT_EQ(c.bLine, pShape->GetLineFlag()) << c.className;
        EXPECT_EQ(c.bText, pShape->GetTextFlag()) << c.className;
        // On for every shape in the table, the hyperlink included, so it needs no column of its
        // own.
        EXPECT_TRUE(pShape->GetShadowFlag()) << c.className;
        // The hyperlink's record is that of the text shape, so the corner, port and rectangle
        // checks are held against the other eleven only.
        if (c.nType != 32)
        {
            // Four corners and a centre port.
            EXPECT_EQ(4, pShape->GetPointCount()) << c.className;
            EXPECT_EQ(1, static_cast<CFODrawPortsShape*>(pShape)->GetPortCount()) << c.className;
            EXPECT_EQ(CRect(100, 100, 260, 190), pShape->GetRect()) << c.className;
        }
    }
}

TEST(ControlFamily, OwnDefaultsOfButtonMarqueeAndHyperlink)
{
    Held button(Made("CFOButtonShape", CRect(0, 0, 80, 24)));
    EXPECT_EQ(1, button.shape->GetDefaultProperty()->GetTextHorzAlign());
    EXPECT_EQ(1, button.shape->GetDefaultProperty()->GetTextVertAlign());
    EXPECT_FALSE(button.shape->GetDefaultProperty()->IsMultiLine());

    Held marquee(Made("CFOMarqueeShape", CRect(0, 0, 80, 24)));
    EXPECT_EQ(RGB(255, 0, 0), marquee.shape->GetDefaultProperty()->GetTextColor());

    Held link(Made("CFOHyLinkShape", CRect(0, 0, 80, 24)));
    // The fill type of 0 checked below does not contradict the type-code test, which expects the
    // hyperlink's fill flag to be on: the flag and the fill type are separate settings.
    const CFOCompProperties* pRecord = link.shape->GetDefaultProperty();
    EXPECT_EQ(RGB(0, 0, 255), pRecord->GetTextColor());
    EXPECT_EQ(12, pRecord->GetFontSize());
    EXPECT_EQ(1, pRecord->GetTextHorzAlign());
    EXPECT_EQ(1, pRecord->GetTextVertAlign());
    EXPECT_FALSE(pRecord->IsMultiLine());
    // The text shape's own: no fill and no pen.
    EXPECT_EQ(0, pRecord->GetFillType());
    EXPECT_TRUE(pRecord->IsNoPen());

    Held check(Made("CFOCheckShape", CRect(0, 0, 80, 24)));
    EXPECT_EQ(0, static_cast<CFOCheckShape*>(check.shape)->GetCheck());
    // A fresh radio group has index 0, not -1. The stored-record test sets -1 itself to show that
    // a negative index can be stored too.
    Held radio(Made("CFORadioShape", CRect(0, 0, 80, 24)));
    EXPECT_EQ(0, static_cast<CFORadioShape*>(radio.shape)->GetSelectedIndex());
}

// Every record is a shape with ports (the text shape's for the hyperlink);
// only the check box and the radio group append a value.
TEST(ControlFamily, StoredRecordIsTheBaseRecordWithTheirOwnValueAppended)
{
    for (const FamilyMember& m : kFamily)
    {
        Held held(Made(m.className, CRect(10, 20, 110, 80)));
        // The base record is taken before SetCheck or SetSelectedIndex runs. Should a setter also
        // alter something in the base part, the comparison below would show it.
        std::vector<BYTE> base;
        if (m.nType == 32)
            base = StoreBytes([&](CArchive& ar) { static_cast<CFOHyLinkShape*>(held.shape)->CFOStaticShape::Serialize(ar); });
        else
            base = StoreBytes(
                [&](CArchive& ar) { static_cast<CFODrawPortsShape*>(held.shape)->CFODrawPortsShape::Serialize(ar); });
        std::vector<BYTE> expected = base;
        if (m.nType == 6)
        {
            // The value is appended as four bytes, lowest first, so 1 becomes 01 00 00 00. It
            // differs from the initial 0, so storing a constant zero would not pass.
            static_cast<CFOCheckShape*>(held.shape)->SetCheck(1);
            expected.insert(expected.end(), {0x01, 0x00, 0x00, 0x00});
        }
        if (m.nType == 7)
        {
            // In two's complement -1 is four FF bytes. Loading them again also shows that the sign
            // survives.
            static_cast<CFORadioShape*>(held.shape)->SetSelectedIndex(-1);
            expected.insert(expected.end(), {0xFF, 0xFF, 0xFF, 0xFF});
        }
        // For the ten classes without a branch above, expected is still the base record. A class
        // that starts to store a field of its own therefore fails here, a reminder that its file
        // format has changed.
        EXPECT_EQ(expected, RecordOf(*held.shape)) << m.className;

        // Loaded into a new shape of the class, it stores the same again.
        Held loaded(FONewShapeByName(m.className));
        loaded.shape->Release();
        LoadBytes(expected, [&](CArchive& ar) { loaded.shape->Serialize(ar); });
        EXPECT_EQ(expected, RecordOf(*loaded.shape)) << m.className;
        // Create was not called on the loaded shape, so this rectangle can only have come from the
        // record.
        EXPECT_EQ(CRect(10, 20, 110, 80), loaded.shape->GetRect()) << m.className;
    }
}

TEST(ControlFamily, TruncatedCheckOrRadioRecordFailsWithEndOfFile)
{
    for (const char* className : {"CFOCheckShape", "CFORadioShape"})
    {
        Held held(Made(className, CRect(10, 20, 110, 80)));
        const std::vector<BYTE> whole = RecordOf(*held.shape);
        // Cuts of 1 to 3 bytes leave part of the appended value, and a cut of 4 removes it
        // entirely while the base record stays whole. A record without the value is thus refused
        // too, not read with a default.
        for (size_t cut = 1; cut <= 4; ++cut)
        {
            const std::vector<BYTE> part(whole.begin(), whole.end() - cut);
            Held loaded(FONewShapeByName(className));
            loaded.shape->Release();
            // Stays -1 when loading throws nothing, so a load that quietly accepts the short
            // record fails the comparison below.
            int nCause = -1;
            try
            {
                LoadBytes(part, [&](CArchive& ar) { loaded.shape->Serialize(ar); });
            }
            catch (CArchiveException* e)
            {
                nCause = e->m_cause;
                // The exception is caught by pointer and belongs to the handler, which has to
                // delete it.
                e->Delete();
            }
            EXPECT_EQ(CArchiveException::endOfFile, nCause) << className << " less " << cut;
        }
    }
}

TEST(ControlFamily, CopiesKeepClassRecordAndValuesButNeverThePress)
{
    for (const FamilyMember& m : kFamily)
    {
        Held held(Made(m.className, CRect(10, 20, 110, 80), L"Copied"));
        // A colour that is no shape's default. With a default left in place, a copy that had
        // merely been constructed afresh could pass the record comparison.
        held.shape->GetDefaultProperty()->SetFillColor(RGB(1, 2, 3));
        if (m.nType == 6)
            static_cast<CFOCheckShape*>(held.shape)->SetCheck(1);
        if (m.nType == 7)
            static_cast<CFORadioShape*>(held.shape)->SetSelectedIndex(2);
        // Pressed and held while copied.
        held.shape->OnLButtonDown(MK_LBUTTON, CPoint(50, 50));
        // Copied while the press at (50, 50), inside the rectangle, is still in force. No
        // button-up is sent, so the original keeps its pressed state during the checks below.
        CFODrawShape* pCopy = held.shape->Copy();
        ASSERT_NE(nullptr, pCopy) << m.className;
        Held copy(pCopy);
        // A copied port keeps its fractions, not its rectangle, until the
        // shape next moves: settle it before comparing the records.
        pCopy->OnMoved();
        EXPECT_STREQ(m.className, pCopy->GetRuntimeClass()->m_lpszClassName);
        // The check value and the radio index are the last four bytes of their records, so this
        // comparison covers them as well; the getters below read them from the object.
        EXPECT_EQ(RecordOf(*held.shape), RecordOf(*pCopy)) << m.className;
        if (m.nType == 5)
        {
            // The original must really be pressed, or finding the copy idle would prove nothing.
            EXPECT_TRUE(static_cast<CFOButtonShape*>(held.shape)->IsPressed());
            EXPECT_FALSE(static_cast<CFOButtonShape*>(pCopy)->IsPressed());
            EXPECT_FALSE(static_cast<CFOButtonShape*>(pCopy)->IsTracking());
        }
        if (m.nType == 32)
            EXPECT_FALSE(static_cast<CFOHyLinkShape*>(pCopy)->IsPressed());
        if (m.nType == 6)
        {
            EXPECT_EQ(1, static_cast<CFOCheckShape*>(pCopy)->GetCheck());
            EXPECT_FALSE(static_cast<CFOCheckShape*>(pCopy)->IsHover());
        }
        if (m.nType == 7)
        {
            EXPECT_EQ(2, static_cast<CFORadioShape*>(pCopy)->GetSelectedIndex());
            EXPECT_FALSE(static_cast<CFORadioShape*>(pCopy)->IsPressed());
        }
    }
}

TEST(ControlFamily, SavesToAFileOfItsOwnAndLoadsBack)
{
    ScratchFolder folder;
    const CString path = folder.Path(L"check.shape");
    Held held(Made("CFOCheckShape", CRect(10, 20, 110, 80), L"Remember me"));
    static_cast<CFOCheckShape*>(held.shape)->SetCheck(1);
    ASSERT_TRUE(held.shape->SaveToFile(path));
    // The file holds exactly the bytes Serialize writes, with no header or trailer. Adding one
    // would change the format and fail here.
    EXPECT_EQ(RecordOf(*held.shape), ReadWholeFile(path));

    Held loaded(FONewShapeByName("CFOCheckShape"));
    loaded.shape->Release();
    ASSERT_TRUE(loaded.shape->LoadFromFile(path));
    EXPECT_EQ(1, static_cast<CFOCheckShape*>(loaded.shape)->GetCheck());
    EXPECT_EQ(L"Remember me", loaded.shape->GetDefaultProperty()->GetCaption());

    // A damaged file fails and leaves the file as it was.
    std::vector<BYTE> cut = ReadWholeFile(path);
    // Two bytes fewer leaves half of the four-byte check value. The base record still reads
    // completely and the failure comes at the very last field.
    cut.resize(cut.size() - 2);
    WriteWholeFile(path, cut);
    Held damaged(FONewShapeByName("CFOCheckShape"));
    damaged.shape->Release();
    // Failure is reported by the return value: neither the short file here nor the missing one
    // below lets an exception out to the caller.
    EXPECT_FALSE(damaged.shape->LoadFromFile(path));
    EXPECT_EQ(cut, ReadWholeFile(path));
    EXPECT_FALSE(damaged.shape->LoadFromFile(folder.Path(L"missing.shape")));
}

TEST(ControlFamily, InvisibleShapesDrawNothingEvenPressedOrShadowed)
{
    for (const FamilyMember& m : kFamily)
    {
        // Both drawing styles are tried, as each must respect the visible flag.
        for (BOOL bFlat : {FALSE, TRUE})
        {
            Held held(Made(m.className, CRect(10, 20, 110, 80)));
            CFOCompProperties* pRecord = held.shape->GetDefaultProperty();
            pRecord->SetVisible(FALSE);
            pRecord->SetShadow(TRUE);
            pRecord->SetFlat(bFlat);
            held.shape->OnLButtonDown(MK_LBUTTON, CPoint(50, 50));
            // The canvas extends 30 pixels beyond the right and bottom edges of the rectangle, so
            // a shadow drawn outside the shape would be noticed as well.
            Canvas canvas(140, 110, kPaper);
            held.shape->OnDraw(canvas.dc());
            EXPECT_TRUE(canvas.All(kPaper)) << m.className << (bFlat ? " flat" : " 3-D");
        }
    }
}

// A rectangle given right to left or bottom to top draws as its normalised
// form; one without width or height as one unit wide or high.
TEST(ControlFamily, ReversedAndEmptyRectanglesDrawLikeTheirNormalForm)
{
    // Normalising swaps reversed edges and then widens an empty side by moving its far edge: left
    // 10 and right 10 become 10 and 11, while the near edge stays where it was.
    const struct
    {
        CRect given;
        CRect normal;
    } rects[] = {
        {CRect(110, 80, 10, 20), CRect(10, 20, 110, 80)},
        {CRect(10, 80, 110, 20), CRect(10, 20, 110, 80)},
        {CRect(10, 20, 10, 80), CRect(10, 20, 11, 80)},
        {CRect(10, 20, 110, 20), CRect(10, 20, 110, 21)},
    };
    for (const FamilyMember& m : kFamily)
    {
        // The hyperlink lays its text out along its points, as every text
        // shape does: points given the other way round turn it.
        if (m.nType == 32)
            continue;
        for (BOOL bFlat : {FALSE, TRUE})
        {
            for (const auto& r : rects)
            {
                // Each shape gets a fresh canvas of its own, so nothing drawn for one rectangle or
                // style can hide a difference in the next.
                Canvas expected(140, 110, kPaper), actual(140, 110, kPaper);
                Held normal(Made(m.className, r.normal));
                Held given(Made(m.className, r.given));
                normal.shape->GetDefaultProperty()->SetFlat(bFlat);
                given.shape->GetDefaultProperty()->SetFlat(bFlat);
                normal.shape->OnDraw(expected.dc());
                given.shape->OnDraw(actual.dc());
                EXPECT_EQ(Pixels(expected, 140, 110), Pixels(actual, 140, 110))
                    << m.className << (bFlat ? " flat " : " 3-D ") << r.given.left << "," << r.given.top << ","
                    << r.given.right << "," << r.given.bottom;
            }
        }
    }
}

// Reading never checks the appended values: a radio index past the items
// and a checked value other than 0 or 1 stay as stored.
TEST(ControlFamily, StoredValuesOutOfRangeAreKept)
{
    // Three items make 0 to 2 the valid indexes, so the 5 written below lies past the end.
    Held radio(Made("CFORadioShape", CRect(10, 20, 110, 80), L"One\r\nTwo\r\nThree"));
    std::vector<BYTE> bytes = RecordOf(*radio.shape);
    // The index is the last four bytes of the record, so it can be replaced in place. The
    // temporary vector lives until the end of the full expression, which keeps its iterator valid
    // during the copy.
    std::copy_n(std::vector<BYTE>{0x05, 0x00, 0x00, 0x00}.begin(), 4, bytes.end() - 4);
    Held loadedRadio(FONewShapeByName("CFORadioShape"));
    loadedRadio.shape->Release();
    LoadBytes(bytes, [&](CArchive& ar) { loadedRadio.shape->Serialize(ar); });
    EXPECT_EQ(5, static_cast<CFORadioShape*>(loadedRadio.shape)->GetSelectedIndex());
    // Storing again gives the same bytes, so an index out of range is not corrected on the way out
    // either.
    EXPECT_EQ(bytes, RecordOf(*loadedRadio.shape));

    Held check(Made("CFOCheckShape", CRect(10, 20, 110, 80)));
    bytes = RecordOf(*check.shape);
    std::copy_n(std::vector<BYTE>{0x07, 0x00, 0x00, 0x00}.begin(), 4, bytes.end() - 4);
    Held loadedCheck(FONewShapeByName("CFOCheckShape"));
    loadedCheck.shape->Release();
    LoadBytes(bytes, [&](CArchive& ar) { loadedCheck.shape->Serialize(ar); });
    EXPECT_EQ(7, static_cast<CFOCheckShape*>(loadedCheck.shape)->GetCheck());
    // Any non-zero value toggles to 0.
    loadedCheck.shape->OnKeyUp(VK_SPACE, 1, 0);
    // The toggle came from the key-up alone, with no key-down sent before it.
    EXPECT_EQ(0, static_cast<CFOCheckShape*>(loadedCheck.shape)->GetCheck());
}
