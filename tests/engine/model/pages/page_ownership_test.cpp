// A page file owns every object in it once: a stored graph in which an owned
// object (a shape's record, a page record, a group member, a port, a line
// end) is referred to from a second owning field is refused as damaged, and
// the page is left as it was. Coordinates beyond the engine's range and
// bytes after the page are refused too.
#include "PagesTestSupport.h"
#include "ScratchFolder.h"

#include "engine/lines/FOLineShape.h"
#include "engine/model/FODataModel.h"
#include "engine/shapes/FOCoordRange.h"
#include "engine/shapes/FOGroupShape.h"
#include "framework/Archive.h"
#include "framework/MemFile.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstring>

namespace {

typedef CArchive::ObjectMark Mark;

struct Stored
{
    std::vector<BYTE> bytes;
    std::vector<Mark> marks;
};

// A page of a group (with one member), a rectangle with ports and a line with
// both ends, stored with the archive's marks.
Stored StorePage()
{
    CFODataModel page;
    CFOGroupShape* group = new CFOGroupShape;
    group->AddRef();
    group->Create(CRect(10, 10, 90, 90), CString());
    CFORectShape* member = NewRect(20, 20);
    group->AddChild(member);
    member->Release();
    page.InsertShape(group);
    group->Release();
    CFORectShape* rect = NewRect(100, 20);
    page.InsertShape(rect);
    rect->Release();
    CFOLineShape* line = new CFOLineShape;
    line->AddRef();
    line->Create(CRect(20, 120, 200, 160), CString());
    line->SetStartArrowType(2);
    line->SetEndArrowType(3);
    page.InsertShape(line);
    line->Release();

    Stored s;
    CMemFile file;
    {
        CArchive ar(&file, CArchive::store);
        ar.SetObjectMarks(&s.marks);
        page.Serialize(ar);
        ar.Close();
    }
    s.bytes.resize(static_cast<size_t>(file.GetLength()));
    file.SeekToBegin();
    file.Read(s.bytes.data(), static_cast<UINT>(s.bytes.size()));
    return s;
}

std::vector<BYTE> Replaced(const Stored& s, const Mark& m, DWORD index)
{
    std::vector<BYTE> out(s.bytes.begin(), s.bytes.begin() + static_cast<long>(m.nStart));
    out.push_back(static_cast<BYTE>(index));
    out.push_back(static_cast<BYTE>(index >> 8));
    out.insert(out.end(), s.bytes.begin() + static_cast<long>(m.nEnd), s.bytes.end());
    return out;
}

bool Loads(const std::vector<BYTE>& bytes, CFODataModel& page)
{
    ScratchFolder folder;
    const CString path = folder.Path(L"page.fop");
    WriteWholeFile(path, bytes);
    return page.LoadFromFile(path);
}

} // namespace

TEST(PageOwnership, AnOwnedObjectReferredToAgainIsRefused)
{
    const Stored s = StorePage();
    {
        CFODataModel page;
        ASSERT_TRUE(Loads(s.bytes, page));
        EXPECT_EQ(3, page.GetShapeCount());
    }
    // Every new object inside a shape (a record, a member, a port, an end)
    // replaced in turn by a reference to each object stored before it that
    // is not its holder: each such file has one object with two owners.
    int nTried = 0;
    for (const Mark& m : s.marks) {
        if (m.nKind != Mark::newObject || m.nParent == 0)
            continue;
        for (const Mark& earlier : s.marks) {
            if (earlier.nKind != Mark::newObject || earlier.nStart >= m.nStart || earlier.nIndex == m.nParent ||
                earlier.nIndex >= 0x7FFF)
                continue;
            CFODataModel page;
            CFORectShape* kept = NewRect(1, 2);
            page.InsertShape(kept);
            kept->Release();
            EXPECT_FALSE(Loads(Replaced(s, m, earlier.nIndex), page))
                << "object " << m.nIndex << " as a reference to " << earlier.nIndex;
            EXPECT_EQ(1, page.GetShapeCount());
            ++nTried;
        }
        // The object that holds the field, referred to from inside itself.
        CFODataModel page;
        EXPECT_FALSE(Loads(Replaced(s, m, m.nParent), page)) << "object " << m.nIndex << " as its holder";
    }
    EXPECT_GT(nTried, 20);
}

TEST(PageOwnership, CoordinatesBeyondTheRangeAndBytesAfterThePageAreRefused)
{
    const Stored s = StorePage();
    // The rectangle's first point (20, 20) is stored after its count; every
    // int32 of the page that holds 20 is set past the range, one at a time.
    int nCoordinates = 0;
    for (size_t at = 0; at + 4 <= s.bytes.size(); ++at) {
        int value = 0;
        std::memcpy(&value, &s.bytes[at], 4);
        if (value != 20)
            continue;
        for (int past : {int(kFOCoordLimit) + 1, -int(kFOCoordLimit) - 1, INT_MAX, INT_MIN}) {
            std::vector<BYTE> beyond = s.bytes;
            std::memcpy(&beyond[at], &past, 4);
            CFODataModel page;
            if (!Loads(beyond, page)) {
                ++nCoordinates;
            } else {
                // A 20 that is no coordinate: whatever it is, no shape lies out of range.
                for (CFODrawShape* shape : ShapesOf(page))
                    EXPECT_TRUE(FOInCoordRange(shape->GetRect())) << at;
            }
        }
    }
    EXPECT_GT(nCoordinates, 8);

    std::vector<BYTE> longer = s.bytes;
    longer.push_back(0);
    CFODataModel page;
    EXPECT_FALSE(Loads(longer, page));
    EXPECT_EQ(0, page.GetShapeCount());
}
