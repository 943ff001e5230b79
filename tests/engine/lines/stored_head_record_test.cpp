// What a stroke stores before its points, as a page loads it: the head's
// fixed fields (taken as one run where the reader's buffer holds them) and
// an attribute record that a stroke takes from the strokes before it when
// its bytes are theirs. A record that differs in a single byte, wherever the
// byte lies, loads as its own; the head loads the same wherever the buffer
// ends, and a damaged head fails as it always did.
#include "engine/base/FOCompList.h"
#include "engine/base/FOStoredBytes.h"
#include "engine/lines/FOFreeLineShape.h"
#include "engine/shapes/FOCompProperties.h"
#include "engine/shapes/FOCoordRange.h"
#include "framework/MemFile.h"

#include "LineTestSupport.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstring>
#include <iterator>
#include <limits>
#include <string>
#include <vector>

namespace {
// Loads bytes into page through an archive whose buffer holds nBuffer bytes;
// the archive error's cause, or -1 when the page loaded.
int LoadWithBuffer(const std::vector<BYTE>& bytes, int nBuffer, CFOCompList& page)
{
    CMemFile file;
    file.Write(bytes.data(), static_cast<UINT>(bytes.size()));
    file.SeekToBegin();
    try
    {
        CArchive ar(&file, CArchive::load, nBuffer);
        page.Serialize(ar);
        ar.Close();
    }
    catch (CArchiveException* e)
    {
        const int nCause = e->m_cause;
        e->Delete();
        return nCause;
    }
    return -1;
}

std::vector<BYTE> StorePage(CFOCompList& page)
{
    return StoreBytes([&](CArchive& ar) { page.Serialize(ar); });
}

// Loads stored (a page of nCount shapes) through a buffer of each size,
// hands each loaded page to check, and stores it again to the same bytes.
template <class Check>
void LoadThroughBuffers(const std::vector<BYTE>& stored, const std::vector<int>& sizes, int nCount, Check check)
{
    for (int nBuffer : sizes)
    {
        SCOPED_TRACE(nBuffer);
        CFOCompList loaded;
        ASSERT_EQ(-1, LoadWithBuffer(stored, nBuffer, loaded));
        ASSERT_EQ(nCount, loaded.GetCount());
        check(loaded);
        const std::vector<BYTE> again = StorePage(loaded);
        ASSERT_TRUE(stored == again) << FirstDifference(stored, again);
    }
}

CFODrawShape* At(const CFOCompList& page, int nIndex)
{
    POSITION pos = page.GetHeadPosition();
    FOIUnknown* p = nullptr;
    for (int i = 0; i <= nIndex && pos; ++i)
        p = page.GetNext(pos);
    return static_cast<CFODrawShape*>(p);
}

CFOFreeLineShape* NewStroke(int nIndex)
{
    const POINT pts[] = {{10 + nIndex, 20}, {40, 25 + nIndex}, {70, 20 + 3 * nIndex}};
    CFOFreeLineShape* p = new CFOFreeLineShape;
    p->SetPointArray(pts, 3);
    return p;
}

// The offsets in one stored record image where two images first differ, and
// how many bytes differ.
struct Difference
{
    UINT nAt = 0;
    int nCount = 0;
};

Difference Compare(const FOStoredRecordImage& a, const FOStoredRecordImage& b)
{
    Difference d;
    for (size_t i = 0; i < a.bytes.size() && i < b.bytes.size(); ++i)
        if (a.bytes[i] != b.bytes[i] && d.nCount++ == 0)
            d.nAt = static_cast<UINT>(i);
    if (a.bytes.size() != b.bytes.size())
        d.nCount = -1;
    return d;
}
} // namespace

TEST(StoredRecord, ARecordDifferingInOneByteLoadsAsItsOwn)
{
    // Each change makes the record's stored bytes differ from the plain
    // record's in exactly one byte, in the part of the record named.
    enum Part
    {
        BeforeName,
        Name,
        BeforeTabOrder,
        AfterTabOrder,
        LastByte,
    };
    struct Case
    {
        const char* what;
        Part part;
        void (*change)(CFOCompProperties&);
    };
    const Case cases[] = {
        {"the record's first field", BeforeName, [](CFOCompProperties& r) { r.SetTextHorzAlign(r.GetTextHorzAlign() ^ 1); }},
        {"a character of the caption", BeforeTabOrder, [](CFOCompProperties& r) { r.SetCaption(L"Pen B"); }},
        {"a character of the name's text", Name, [](CFOCompProperties& r) { r.SetName(L"Strokf"); }},
        {"a flag between the name and the tab order", BeforeTabOrder, [](CFOCompProperties& r) { r.SetUserFlagA(!r.GetUserFlagA()); }},
        {"the pen's colour", AfterTabOrder, [](CFOCompProperties& r) { r.SetPenColor(r.GetPenColor() ^ 0x010000); }},
        {"a character of the font's name", AfterTabOrder, [](CFOCompProperties& r) { r.SetFontFaceName(L"Tahomb"); }},
        {"the last byte", LastByte, [](CFOCompProperties& r) { r.SetPortOption(r.GetPortOption() ^ 0x01000000); }},
    };
    // Names without a number, and numbered ones of several lengths: the
    // number and the tab order are each stroke's own, the rest is shared.
    const struct
    {
        const char* what;
        bool bNumbered;
    } namings[] = {{"names without numbers", false}, {"numbered names", true}};

    for (const Case& c : cases)
        for (const auto& naming : namings)
        {
            SCOPED_TRACE(std::string(c.what) + ", " + naming.what);
            // The plain record, named with the text the numbers follow.
            const auto setUp = [&](CFOCompProperties& r, bool bChanged) {
                r.SetCaption(L"Pen A");
                r.SetName(L"Stroke");
                if (bChanged)
                    c.change(r);
            };
            FOStoredRecordImage plainImage, changedImage;
            for (bool bChanged : {false, true})
            {
                CFOFreeLineShape* p = NewStroke(0);
                p->AddRef();
                setUp(*p->GetDefaultProperty(), bChanged);
                p->ReadDefaultProperty()->MakeStoredImage(bChanged ? changedImage : plainImage);
                p->Release();
            }
            const Difference d = Compare(plainImage, changedImage);
            ASSERT_EQ(1, d.nCount);
            const UINT nSize = static_cast<UINT>(plainImage.bytes.size());
            const Part part = d.nAt < plainImage.nNameAt   ? BeforeName
                              : d.nAt < plainImage.nNameEnd ? Name
                              : d.nAt < plainImage.nTabAt   ? BeforeTabOrder
                              : d.nAt + 1 < nSize           ? AfterTabOrder
                                                            : LastByte;
            ASSERT_EQ(c.part, part) << "differs at byte " << d.nAt << " of " << nSize;

            // Runs of each record and the two in turn.
            const bool changedAt[] = {false, false, true, true, false, true, false, true, true};
            const int nCount = static_cast<int>(std::size(changedAt));
            CFOCompList page;
            for (int i = 0; i < nCount; ++i)
            {
                CFOFreeLineShape* p = NewStroke(i);
                CFOCompProperties* pRecord = p->GetDefaultProperty();
                setUp(*pRecord, changedAt[i]);
                pRecord->SetTabOrder(i + 1);
                if (naming.bNumbered)
                    pRecord->SetName(pRecord->GetName() + std::to_wstring(i * 997 + 1).c_str());
                page.AddTail(p);
            }
            const std::vector<BYTE> stored = StorePage(page);

            for (int nBuffer : {16, 97, 300, 4096, static_cast<int>(stored.size())})
            {
                SCOPED_TRACE(nBuffer);
                CFOCompList loaded;
                ASSERT_EQ(-1, LoadWithBuffer(stored, nBuffer, loaded));
                ASSERT_EQ(nCount, loaded.GetCount());
                const CFOCompProperties* pShared[2] = {nullptr, nullptr};
                for (int i = 0; i < nCount; ++i)
                {
                    SCOPED_TRACE(i);
                    const CFODrawShape& shape = *At(loaded, i);
                    const CFOCompProperties& expected = *At(page, i)->ReadDefaultProperty();
                    EXPECT_TRUE(shape.SharesRecord());
                    EXPECT_EQ(i + 1, shape.GetTabOrder());
                    EXPECT_EQ(expected.GetName(), shape.GetShapeName());
                    EXPECT_EQ(expected.GetPenColor(), shape.ReadDefaultProperty()->GetPenColor());
                    EXPECT_EQ(CString(expected.GetFontFaceName()), CString(shape.ReadDefaultProperty()->GetFontFaceName()));
                    EXPECT_EQ(expected.GetPortOption(), shape.ReadDefaultProperty()->GetPortOption());
                    // Strokes of one record read one record; the other record is another.
                    const CFOCompProperties*& pKept = pShared[changedAt[i] ? 1 : 0];
                    if (!pKept)
                        pKept = shape.ReadDefaultProperty();
                    EXPECT_EQ(pKept, shape.ReadDefaultProperty());
                }
                EXPECT_NE(pShared[0], pShared[1]);
                const std::vector<BYTE> again = StorePage(loaded);
                EXPECT_TRUE(stored == again) << FirstDifference(stored, again);
            }
        }
}

TEST(StoredHead, AStrokesHeadLoadsTheSameWhereverTheBufferEnds)
{
    // Every combination of the five flags, so that no two neighbours in the
    // run could pass for each other.
    CFOCompList page;
    const int nCount = 32;
    for (int i = 0; i < nCount; ++i)
    {
        CFOFreeLineShape* p = NewStroke(i * 40);
        p->SetRotatable(i & 1);
        p->SetFillFlag((i >> 1) & 1);
        p->SetLineFlag((i >> 2) & 1);
        p->SetTextFlag((i >> 3) & 1);
        p->SetShadowFlag((i >> 4) & 1);
        page.AddTail(p);
    }
    const std::vector<BYTE> stored = StorePage(page);

    // Buffers up to beyond two strokes put the buffer's end at every place
    // in the first heads; the larger ones hold several strokes or the page.
    std::vector<int> sizes;
    for (int n = 16; n <= 1100; n += 3)
        sizes.push_back(n);
    sizes.push_back(static_cast<int>(stored.size()));
    LoadThroughBuffers(stored, sizes, nCount, [&](const CFOCompList& loaded) {
        for (int i = 0; i < nCount; ++i)
        {
            const CFODrawShape& shape = *At(loaded, i);
            const CFODrawShape& original = *At(page, i);
            ASSERT_EQ(original.IsRotatable(), shape.IsRotatable()) << i;
            ASSERT_EQ(original.GetFillFlag(), shape.GetFillFlag()) << i;
            ASSERT_EQ(original.GetLineFlag(), shape.GetLineFlag()) << i;
            ASSERT_EQ(original.GetTextFlag(), shape.GetTextFlag()) << i;
            ASSERT_EQ(original.GetShadowFlag(), shape.GetShadowFlag()) << i;
            ASSERT_EQ(CRect(original.GetPositionRect()), CRect(shape.GetPositionRect())) << i;
        }
    });
}

TEST(StoredHead, ADamagedHeadFailsWhereverTheBufferEnds)
{
    CFOCompList page;
    page.AddTail(NewStroke(0));
    CFOFreeLineShape* pSecond = NewStroke(500);
    page.AddTail(pSecond);
    const std::vector<BYTE> stored = StorePage(page);
    // The second stroke's head: the rotatable flag, the position rect, four
    // flags and the record count, found by its rect.
    const RECT rc = pSecond->GetPositionRect();
    size_t nRectAt = std::string::npos;
    for (size_t at = 0; at + sizeof rc <= stored.size(); ++at)
        if (std::memcmp(&stored[at], &rc, sizeof rc) == 0)
            nRectAt = at;
    ASSERT_NE(std::string::npos, nRectAt);
    const size_t nHeadAt = nRectAt - 4, nCountAt = nRectAt + 32;

    struct Case
    {
        const char* what;
        size_t at; // the damaged int32
        int value;
        int cause;
    };
    const int kBeyond = kFOCoordLimit + 1;
    const Case cases[] = {
        {"the rect's left beyond the range", nRectAt, kBeyond, CArchiveException::badIndex},
        {"the rect's top below the range", nRectAt + 4, -kBeyond, CArchiveException::badIndex},
        {"the rect's right far beyond", nRectAt + 8, 0x7FFFFFFF, CArchiveException::badIndex},
        {"the rect's bottom the most negative", nRectAt + 12, INT_MIN, CArchiveException::badIndex},
        {"a negative record count", nCountAt, -1, CArchiveException::badIndex},
        {"a second record where the next field lies", nCountAt, 2, CArchiveException::badIndex},
    };
    std::vector<int> sizes;
    for (int n = 16; n <= static_cast<int>(nCountAt) + 48; n += 5)
        sizes.push_back(n);
    sizes.push_back(static_cast<int>(stored.size()));
    for (const Case& c : cases)
    {
        std::vector<BYTE> damaged(stored);
        std::memcpy(&damaged[c.at], &c.value, sizeof c.value);
        for (int nBuffer : sizes)
        {
            CFOCompList loaded;
            EXPECT_EQ(c.cause, LoadWithBuffer(damaged, nBuffer, loaded)) << c.what << ", buffer " << nBuffer;
        }
    }
    // A page cut anywhere in the head ends too soon, with or without a
    // page count that says so.
    for (size_t nCut = nHeadAt; nCut < nCountAt + 4; ++nCut)
    {
        const std::vector<BYTE> cut(stored.begin(), stored.begin() + nCut);
        for (int nBuffer : {16, 64, 4096})
        {
            CFOCompList loaded;
            EXPECT_EQ(CArchiveException::endOfFile, LoadWithBuffer(cut, nBuffer, loaded))
                << "cut at " << nCut << ", buffer " << nBuffer;
        }
    }
}

TEST(StoredBytes, ComparesFindEveryDifferenceAtEveryLength)
{
    // Lengths around each step the comparison takes (8, 16 and 64 bytes at
    // a time, and the overlapping last block), with one byte changed at
    // each place, including in the bytes just beyond the length.
    std::vector<BYTE> a(160), b;
    for (size_t i = 0; i < a.size(); ++i)
        a[i] = static_cast<BYTE>(i * 37 + 11);
    for (size_t n = 0; n <= 140; ++n)
        for (size_t at = 0; at < n + 8; ++at)
        {
            b = a;
            b[at] ^= 0x40;
            const bool bSame = at >= n;
            ASSERT_EQ(bSame, FOSameBytes(a.data(), b.data(), n)) << "length " << n << ", byte " << at;
            ASSERT_EQ(bSame ? n : at, FOFirstDifference(a.data(), b.data(), n)) << "length " << n << ", byte " << at;
        }
}

TEST(StoredMatrix, AStrokesMatrixLoadsAsStoredWhereverTheBufferEnds)
{
    // A stroke without a matrix stores the identity; the cases put other
    // cells in its place.
    CFOCompList page;
    page.AddTail(NewStroke(0));
    page.AddTail(NewStroke(200));
    const std::vector<BYTE> stored = StorePage(page);
    const double identity[] = {1.0, 0.0, 0.0, 1.0, 0.0, 0.0};
    size_t nMatrixAt = std::string::npos;
    for (size_t at = 0; at + sizeof identity <= stored.size(); ++at)
        if (std::memcmp(&stored[at], identity, sizeof identity) == 0)
            nMatrixAt = at; // the last stroke's
    ASSERT_NE(std::string::npos, nMatrixAt);

    struct Case
    {
        const char* what;
        double cells[6];
        bool bMatrix; // whether the stroke keeps a matrix of its own
        int cause;    // -1: loads
    };
    const double kInf = std::numeric_limits<double>::infinity();
    const Case cases[] = {
        {"the identity", {1, 0, 0, 1, 0, 0}, false, -1},
        // Equal in value, not in bytes: kept, so that it is stored back as read.
        {"the identity with a negative zero", {1, 0, 0, 1, -0.0, 0}, true, -1},
        {"a scale and a move", {2, 0, 0, 2, 30, -40}, true, -1},
        {"a cell beyond the range", {1, 0, 0, 1, 1e300, 0}, false, CArchiveException::badIndex},
        {"an infinite cell", {kInf, 0, 0, 1, 0, 0}, false, CArchiveException::badIndex},
        {"a cell that is no number", {1, 0, 0, std::numeric_limits<double>::quiet_NaN(), 0, 0}, false,
         CArchiveException::badIndex},
    };
    for (const Case& c : cases)
    {
        std::vector<BYTE> bytes(stored);
        std::memcpy(&bytes[nMatrixAt], c.cells, sizeof c.cells);
        for (int nBuffer : {16, 47, 48, 64, 300, 4096, static_cast<int>(bytes.size())})
        {
            SCOPED_TRACE(std::string(c.what) + ", buffer " + std::to_string(nBuffer));
            CFOCompList loaded;
            ASSERT_EQ(c.cause, LoadWithBuffer(bytes, nBuffer, loaded));
            if (c.cause != -1)
                continue;
            EXPECT_EQ(nullptr, At(loaded, 0)->GetMatrix());
            EXPECT_EQ(c.bMatrix, At(loaded, 1)->GetMatrix() != nullptr);
            const std::vector<BYTE> again = StorePage(loaded);
            EXPECT_TRUE(bytes == again) << FirstDifference(bytes, again);
        }
    }
}

// Strokes of one pen, with names as the pen's and numbered ones, load the
// same wherever the reader's buffer ends: inside a stroke's record, just
// before its end or just after it.
TEST(StoredRecord, StrokesOfOnePenShareItWhereverTheBufferEnds)
{
    for (bool bNumbered : {false, true})
    {
        SCOPED_TRACE(bNumbered ? "numbered names" : "names as the pen's");
        CFOCompList page;
        const int nCount = 4;
        for (int i = 0; i < nCount; ++i)
        {
            CFOFreeLineShape* p = NewStroke(i);
            CFOCompProperties* pRecord = p->GetDefaultProperty();
            pRecord->SetName(bNumbered ? (L"Stroke" + std::to_wstring(i + 1)).c_str() : L"Stroke");
            pRecord->SetTabOrder(i + 1);
            page.AddTail(p);
        }
        const std::vector<BYTE> stored = StorePage(page);
        std::vector<int> sizes;
        for (int n = 16; n <= static_cast<int>(stored.size()); ++n)
            sizes.push_back(n);
        LoadThroughBuffers(stored, sizes, nCount, [&](const CFOCompList& loaded) {
            for (int i = 0; i < nCount; ++i)
            {
                const CFODrawShape& shape = *At(loaded, i);
                EXPECT_TRUE(shape.SharesRecord()) << i;
                EXPECT_EQ(At(loaded, 0)->ReadDefaultProperty(), shape.ReadDefaultProperty()) << i;
                EXPECT_EQ(i + 1, shape.GetTabOrder()) << i;
                EXPECT_EQ(At(page, i)->ReadDefaultProperty()->GetName(), shape.GetShapeName()) << i;
            }
        });
    }
}
