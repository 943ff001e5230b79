/*
 * Checks how a drawing shape is stored and loaded, and how it manages its attribute records. The
 * archive tests build the expected bytes by hand in NewShapeFixture, compare them with what Store
 * returns, then shorten or damage them and expect FailsToLoad to see an archive exception. The
 * later tests cover adding, copying and sharing records. Some of them change the global default
 * style, which shapes read when they are constructed, so they save it first and put it back before
 * they end.
 */
#include "engine/shapes/FODrawShape.h"
#include "ScratchFolder.h"

#include "engine/base/DefaultShapeStyle.h"
#include "engine/base/DiagramGlobals.h"
#include "engine/shapes/FOCompProperties.h"
#include "engine/shapes/FOMatrix.h"
#include "tests/engine/ArchiveBytes.h"

#include <gtest/gtest.h>

#include <psapi.h>

#include <algorithm>

#include <cstring>
#include <string>

namespace {
// Appends the four bytes as they lie in memory, which on Windows is low byte first, the form
// CArchive writes for an int.
void PutInt(std::vector<BYTE>& b, int v)
{
    const BYTE* p = reinterpret_cast<const BYTE*>(&v);
    b.insert(b.end(), p, p + 4);
}

void PutWord(std::vector<BYTE>& b, WORD v)
{
    b.push_back(static_cast<BYTE>(v & 0xFF));
    b.push_back(static_cast<BYTE>(v >> 8));
}

void PutDouble(std::vector<BYTE>& b, double v)
{
    const BYTE* p = reinterpret_cast<const BYTE*>(&v);
    b.insert(b.end(), p, p + 8);
}

std::vector<BYTE> Store(CFODrawShape& shape)
{
    return StoreBytes([&](CArchive& ar) { shape.Serialize(ar); });
}

// The record of a new drawing shape, field by field as the Parts give it;
// the attribute record's own bytes come from the record.
std::vector<BYTE> NewShapeFixture(CFOCompProperties& record, int nRecords = 1, bool bRecordTwice = false,
                                  WORD wAttachedTag = 0)
{
    std::vector<BYTE> b;
    PutInt(b, 0);                        // rotatable
    for (int i = 0; i < 4; ++i)
        PutInt(b, 0);                    // position rectangle
    PutInt(b, 1);                        // fill
    PutInt(b, 1);                        // line
    PutInt(b, 0);                        // text
    PutInt(b, 1);                        // shadow
    PutInt(b, nRecords);                 // record count
    // This is the MFC form of an object whose class appears for the first time: the tag 0xFFFF,
    // the schema, the length of the name and the name without a terminating zero. Class and object
    // are then numbered in turn, the class 1 and this record 2, which is why a later tag of 2
    // means this same record.
    PutWord(b, 0xFFFF);                  // new class
    PutWord(b, 3);                       // its schema
    const std::string name = "CFOCompProperties";
    PutWord(b, static_cast<WORD>(name.size()));
    b.insert(b.end(), name.begin(), name.end());
    const std::vector<BYTE> body = StoreBytes([&](CArchive& ar) { record.Serialize(ar); });
    b.insert(b.end(), body.begin(), body.end());
    if (bRecordTwice)
        PutWord(b, 2);                   // the same record again (object index 2)
    PutWord(b, wAttachedTag);            // attached object: null
    PutInt(b, 0);                        // point count
    PutInt(b, 0);                        // point editing
    PutInt(b, 1);                        // constant
    // A shape without a matrix still stores six doubles, 48 bytes, so the layout has the same
    // length with or without one.
    for (double d : {1.0, 0.0, 0.0, 1.0, 0.0, 0.0})
        PutDouble(b, d);                 // identity matrix
    PutInt(b, 0);                        // tail value
    return b;
}

// Takes over the shape that make returns and deletes it on both paths, so a half-loaded shape is
// also put through its destructor. Only an archive exception counts as a refusal; another kind of
// exception would leave the function and fail the test.
template<class F> bool FailsToLoad(const std::vector<BYTE>& bytes, F&& make)
{
    auto shape = make();
    try
    {
        LoadBytes(bytes, [&](CArchive& ar) { shape->Serialize(ar); });
    }
    catch (CArchiveException* e)
    {
        e->Delete();
        delete shape;
        return true;
    }
    delete shape;
    return false;
}
}

TEST(CFODrawShapeRecord, NewShapeStoresTheHandWrittenFixture)
{
    CFODrawShape shape;
    // The fixture is written for a single record, so a new shape with more of them should stop
    // here and not in a long comparison of bytes.
    ASSERT_EQ(1, shape.GetPropertyCount());
    EXPECT_EQ(Store(shape), NewShapeFixture(*shape.GetDefaultProperty()));
}

TEST(CFODrawShapeRecord, LoadGivesAnEqualShapeWithAMatrix)
{
    CFODrawShape original;
    const POINT pts[3] = {{1, 2}, {30, -4}, {-7, 99}};
    original.SetPoints(pts, 3);
    original.Rotate(900, 0, 0);
    original.SetTailValue(42);
    const std::vector<BYTE> bytes = Store(original);

    CFODrawShape loaded;
    LoadBytes(bytes, [&](CArchive& ar) { loaded.Serialize(ar); });
    // Equal bytes cover every stored field at once; the checks after this show that the values are
    // also in place in the loaded shape, and not merely passed through.
    EXPECT_EQ(bytes, Store(loaded));
    ASSERT_NE(nullptr, loaded.GetMatrix());
    ASSERT_EQ(3, loaded.GetPointCount());
    for (int i = 0; i < 3; ++i)
    {
        EXPECT_EQ(original.GetPointData()[i].x, loaded.GetPointData()[i].x);
        EXPECT_EQ(original.GetPointData()[i].y, loaded.GetPointData()[i].y);
    }
    EXPECT_EQ(42, loaded.GetTailValue());

    // A shape stored without a matrix loads without one, and stores the
    // same identity again.
    CFODrawShape plain;
    CFODrawShape again;
    const std::vector<BYTE> plainBytes = Store(plain);
    LoadBytes(plainBytes, [&](CArchive& ar) { again.Serialize(ar); });
    EXPECT_EQ(nullptr, again.GetMatrix());
    EXPECT_EQ(plainBytes, Store(again));
}

TEST(CFODrawShapeRecord, EveryTruncationFailsCleanly)
{
    CFODrawShape shape;
    const POINT pts[2] = {{5, 6}, {7, 8}};
    shape.SetPoints(pts, 2);
    const std::vector<BYTE> bytes = Store(shape);
    // The loop stops one byte short of the full record, which would load. A cut at 0 must fail as
    // well: Serialize does not accept empty data, whereas LoadFromFile accepts an empty file.
    for (size_t cut = 0; cut < bytes.size(); ++cut)
    {
        std::vector<BYTE> part(bytes.begin(), bytes.begin() + cut);
        EXPECT_TRUE(FailsToLoad(part, [] { return new CFODrawShape; })) << cut;
    }
}

TEST(CFODrawShapeRecord, DamagedCountsFailWithoutAllocatingOrCrashing)
{
    CFODrawShape shape;
    const std::vector<BYTE> fixture = NewShapeFixture(*shape.GetDefaultProperty());
    // The point count sits 62 bytes before the end: count, editing, constant,
    // 48 matrix bytes and the tail value follow it.
    const size_t countAt = fixture.size() - 4 - 48 - 4 - 4 - 4;
    // At 8 bytes a point, 0x7FFFFFFF points wrap to 0xFFFFFFF8 in 32-bit arithmetic and 0x10000000
    // points come to 0x80000000, which is negative as a signed int. The count therefore has to be
    // checked before it is multiplied.
    for (int count : {0x7FFFFFFF, 0x10000000, -1})
    {
        std::vector<BYTE> damaged(fixture);
        std::memcpy(&damaged[countAt], &count, 4);
        EXPECT_TRUE(FailsToLoad(damaged, [] { return new CFODrawShape; })) << count;
    }
    // A negative record count, and a record listed twice (it would be
    // deleted twice).
    std::vector<BYTE> negative(fixture);
    const int minusOne = -1;
    // Nine ints stand before the record count: the rotatable flag, four for the rectangle and four
    // for fill, line, text and shadow. That makes 9 * 4 = 36 bytes.
    std::memcpy(&negative[36], &minusOne, 4);
    EXPECT_TRUE(FailsToLoad(negative, [] { return new CFODrawShape; }));
    EXPECT_TRUE(FailsToLoad(NewShapeFixture(*shape.GetDefaultProperty(), 2, true),
                            [] { return new CFODrawShape; }));
    // The record named again as the attached object.
    EXPECT_TRUE(FailsToLoad(NewShapeFixture(*shape.GetDefaultProperty(), 1, false, 2),
                            [] { return new CFODrawShape; }));
}

TEST(CFODrawShapeRecord, APointCountBeyondTheDataIsRefusedBeforeItsMemoryIsTaken)
{
    // 40 million points would take 320 MB: the process's peak of committed
    // memory must not come near that, whether the memory was touched or
    // only reserved for the count.
    CFODrawShape shape;
    const std::vector<BYTE> fixture = NewShapeFixture(*shape.GetDefaultProperty());
    const size_t countAt = fixture.size() - 4 - 48 - 4 - 4 - 4;
    std::vector<BYTE> damaged(fixture);
    // Unlike the counts in the previous test, this one is positive and its size fits in 32 bits,
    // so only a comparison with the data that is left can refuse it early.
    const int count = 40000000;
    std::memcpy(&damaged[countAt], &count, 4);

    PROCESS_MEMORY_COUNTERS before = {};
    before.cb = sizeof(before);
    ASSERT_TRUE(::GetProcessMemoryInfo(::GetCurrentProcess(), &before, sizeof(before)));
    EXPECT_TRUE(FailsToLoad(damaged, [] { return new CFODrawShape; }));
    PROCESS_MEMORY_COUNTERS after = {};
    after.cb = sizeof(after);
    ASSERT_TRUE(::GetProcessMemoryInfo(::GetCurrentProcess(), &after, sizeof(after)));
    // 64 MB leaves room for whatever else the process allocates meanwhile, and is still far below
    // the 320 MB that the count asks for.
    const SIZE_T kSlack = 64u << 20;
    // Peak counters never fall, so an earlier test may have left a higher peak, which then is the
    // limit. Otherwise it is the use before the load plus the slack: from 50 MB in use the limit
    // is 114 MB, and taking the points would lead to about 370 MB.
    EXPECT_LE(after.PeakPagefileUsage, std::max(before.PeakPagefileUsage, before.PagefileUsage + kSlack));
    EXPECT_LE(after.PeakWorkingSetSize, std::max(before.PeakWorkingSetSize, before.WorkingSetSize + kSlack));
}

TEST(CFODrawShapeRecord, SavesToAndLoadsFromAFileOfItsOwn)
{
    ScratchFolder scratch;
    const CString path = scratch.Path(L"qv_core_shape.shp");
    CFODrawShape shape;
    const POINT pts[2] = {{10, 20}, {30, 40}};
    shape.SetPoints(pts, 2);
    ASSERT_TRUE(shape.SaveToFile(path));
    CFODrawShape loaded;
    ASSERT_TRUE(loaded.LoadFromFile(path));
    EXPECT_EQ(Store(shape), Store(loaded));

    // An empty file loads and changes nothing; a missing one fails.
    HANDLE h = ::CreateFileW(path, GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
    ::CloseHandle(h);
    // The two points loaded before must survive, so an empty file is treated as nothing to read
    // and not as an empty shape.
    EXPECT_TRUE(loaded.LoadFromFile(path));
    EXPECT_EQ(2, loaded.GetPointCount());
    ::DeleteFileW(path);
    EXPECT_FALSE(loaded.LoadFromFile(path));
}

TEST(CFODrawShapeRecords, AddRemoveFindAndCopyOrder)
{
    CFODrawShape shape;
    EXPECT_EQ(1, shape.GetPropertyCount());
    CFOCompProperties duplicate;
    // The casts choose between two overloads with different ownership. The const one leaves the
    // caller's object alone, so a local variable may be passed; the other takes over a record made
    // with new, even when it refuses it. Both refuse here because the shape already has a record
    // with that identifier.
    EXPECT_FALSE(shape.AddProperty(static_cast<const CFOBaseProperties*>(&duplicate)));
    EXPECT_FALSE(shape.AddProperty(static_cast<CFOBaseProperties*>(new CFOCompProperties))); // deleted, refused
    EXPECT_EQ(1, shape.GetPropertyCount());

    CFOBaseProperties extra(7000);
    EXPECT_TRUE(shape.AddProperty(static_cast<const CFOBaseProperties*>(&extra)));
    EXPECT_EQ(2, shape.GetPropertyCount());
    EXPECT_EQ(FO_RECORD_SHAPE, shape.GetPropertyAt(0)->GetId());

    // A copy holds the records in reverse order and keeps its own position.
    CFODrawShape copy;
    const RECT rc = {1, 2, 3, 4};
    copy.Create(rc, L"");
    // The source is not rotatable, so this flag and the rectangle show which of the copy's own
    // settings CopyFrom leaves as they were.
    copy.SetRotatable(TRUE);
    const CRect before = copy.GetPositionRect();
    copy.CopyFrom(shape);
    EXPECT_EQ(7000, copy.GetPropertyAt(0)->GetId());
    EXPECT_EQ(FO_RECORD_SHAPE, copy.GetPropertyAt(1)->GetId());
    EXPECT_EQ(before, copy.GetPositionRect());
    EXPECT_TRUE(copy.IsRotatable());

    EXPECT_TRUE(shape.RemoveProperty(7000));
    EXPECT_FALSE(shape.RemoveProperty(7000));
    EXPECT_EQ(nullptr, shape.FindProperty(7000));
    // Replacing needs an existing record with the same identifier. 7000 has just been removed, and
    // the call must not add it instead.
    EXPECT_FALSE(shape.ReplaceProperty(&extra));

    // Property values go to the first record that knows the identifier.
    FO_VALUE v;
    v.m_nValue = 77;
    EXPECT_TRUE(shape.SetPropValue(P_ID_TAB_ORDER, v));
    FO_VALUE out;
    EXPECT_TRUE(shape.GetPropValue(out, P_ID_TAB_ORDER));
    EXPECT_EQ(77, out.m_nValue);
    // None of the shape's records knows 1049, so the search ends without an answer.
    EXPECT_FALSE(shape.GetPropValue(out, 1049));
}

TEST(CFODrawShapeRecords, NewShapesReadOneRecordUntilTheirFirstChange)
{
    DefaultShapeStyle saved;
    FOGetDefaultStyle(saved);
    DefaultShapeStyle red(saved), blue(saved);
    red.m_crPenColor = RGB(200, 0, 0);
    blue.m_crPenColor = RGB(0, 0, 200);
    FOSetDefaultStyle(red);
    CFODrawShape a, b;
    // Equal pointers show that both shapes read one shared record, which is why reading goes
    // through ReadDefaultProperty.
    EXPECT_EQ(a.ReadDefaultProperty(), b.ReadDefaultProperty());
    // GetDefaultProperty hands out a record that may be changed, so the shape must get its own one
    // first. Writing to the shared record would give b the width 9 too.
    a.GetDefaultProperty()->SetPenWidth(9);
    EXPECT_EQ(9, a.ReadDefaultProperty()->GetPenWidth());
    EXPECT_EQ(red.m_nPenWidth, b.ReadDefaultProperty()->GetPenWidth());

    // A changed style, or changed system colours, reach the shapes made after.
    FOSetDefaultStyle(blue);
    CFODrawShape c;
    EXPECT_EQ(RGB(0, 0, 200), c.ReadDefaultProperty()->GetPenColor());
    EXPECT_EQ(RGB(200, 0, 0), b.ReadDefaultProperty()->GetPenColor());
    DiagramGlobals& globals = FOGetGlobals();
    const COLORREF shadow = globals.clrStartBtnShadow;
    // The colour is changed only while d is constructed, so d alone gets the new shadow colour; c,
    // made just before with the same style, must keep the old one.
    globals.clrStartBtnShadow = RGB(1, 2, 3);
    CFODrawShape d;
    globals.clrStartBtnShadow = shadow;
    FOSetDefaultStyle(saved);
    EXPECT_EQ(RGB(1, 2, 3), d.ReadDefaultProperty()->GetShadowColor());
    EXPECT_EQ(RGB(0, 0, 200), d.ReadDefaultProperty()->GetPenColor());
    EXPECT_EQ(shadow, c.ReadDefaultProperty()->GetShadowColor());

    // A shape's number is its own from the start.
    b.SetTabOrder(4);
    EXPECT_EQ(4, b.GetTabOrder());
    EXPECT_EQ(0, c.GetTabOrder());
    // Asking for a changeable record comes after the number was set, and the 4 has to be carried
    // into the record that b then owns.
    EXPECT_EQ(4, b.GetDefaultProperty()->GetTabOrder());
}

TEST(CFODrawShapeRecords, NewShapesTakeTheDefaultStyle)
{
    DefaultShapeStyle saved;
    FOGetDefaultStyle(saved);
    DefaultShapeStyle style(saved);
    style.m_crPenColor = RGB(1, 2, 3);
    style.m_nPenWidth = 5;
    style.m_nFillType = 92; // out of range: the record keeps its own
    FOSetDefaultStyle(style);
    CFODrawShape shape;
    // The shape has read the style in its constructor, so the saved one can go back at once and
    // the checks below still see the changed values.
    FOSetDefaultStyle(saved);
    CFOCompProperties* pRecord = shape.GetDefaultProperty();
    EXPECT_EQ(RGB(1, 2, 3), pRecord->GetPenColor());
    EXPECT_EQ(5, pRecord->GetPenWidth());
    // The refused 92 leaves the record's own fill type 1 in place and does not stop the other
    // style values from being taken.
    EXPECT_EQ(1, pRecord->GetFillType());
    EXPECT_EQ(5, pRecord->GetStartArrowWidth());
    EXPECT_EQ(6, pRecord->GetEndArrowLength());
    EXPECT_TRUE(pRecord->IsMultiLine());
}
