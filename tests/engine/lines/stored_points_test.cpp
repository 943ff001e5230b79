// A page of strokes loads the same points, matrices and records however the
// reader's buffer splits the stored bytes: a stroke's points may end exactly
// at the buffer's end, straddle it, or outrun the buffer altogether, and a
// damaged point fails the load wherever it lies.
#include "engine/base/FOCompList.h"
#include "engine/lines/FOFreeLineShape.h"
#include "engine/lines/FOPaintLineShape.h"
#include "engine/model/FODataModel.h"
#include "engine/shapes/FOCompProperties.h"
#include "engine/shapes/FOCoordRange.h"
#include "framework/MemFile.h"

#include "LineTestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cstring>
#include <string>
#include <vector>

namespace {
std::vector<POINT> Walk(int x, int y, int n)
{
    std::vector<POINT> pts;
    for (int i = 0; i < n; ++i)
        pts.push_back(POINT{x + (i * 5) % 37 - i / 3, y + (i * 11) % 23});
    return pts;
}

CFOFreeLineShape* Stroke(const std::vector<POINT>& pts)
{
    CFOFreeLineShape* p = new CFOFreeLineShape;
    p->SetPointArray(pts.data(), static_cast<int>(pts.size()));
    return p;
}

// Loads bytes into a page (a list or a model) through an archive whose
// buffer holds nBuffer bytes.
void LoadThrough(const std::vector<BYTE>& bytes, int nBuffer, CObject& page)
{
    CMemFile file;
    file.Write(bytes.data(), static_cast<UINT>(bytes.size()));
    file.SeekToBegin();
    CArchive ar(&file, CArchive::load, nBuffer);
    page.Serialize(ar);
    ar.Close();
}

bool LoadFailsThrough(const std::vector<BYTE>& bytes, int nBuffer)
{
    CFOCompList page;
    try
    {
        LoadThrough(bytes, nBuffer, page);
    }
    catch (CArchiveException* e)
    {
        e->Delete();
        return true;
    }
    return false;
}

std::vector<Pts> PointsOfPage(const CFOCompList& page)
{
    std::vector<Pts> all;
    for (POSITION pos = page.GetHeadPosition(); pos;)
        all.push_back(PointsOf(*static_cast<CFODrawShape*>(page.GetNext(pos))));
    return all;
}

std::vector<BYTE> StorePage(CFOCompList& page)
{
    return StoreBytes([&](CArchive& ar) { page.Serialize(ar); });
}

// Where the first point of the stroke whose points are pts lies in bytes.
size_t FirstPointAt(const std::vector<BYTE>& bytes, const std::vector<POINT>& pts)
{
    const BYTE* p = reinterpret_cast<const BYTE*>(pts.data());
    const size_t n = pts.size() * sizeof(POINT);
    for (size_t at = 0; at + n <= bytes.size(); ++at)
        if (std::memcmp(&bytes[at], p, n) == 0)
            return at;
    return std::string::npos;
}
}

TEST(StoredPoints, APageLoadsTheSameWhereverTheBufferEnds)
{
    // Short strokes, a long one, one beyond what is read in one piece, and
    // one turned by a matrix of its own.
    const std::vector<std::vector<POINT>> strokes = {Walk(10, 10, 1), Walk(40, 60, 2), Walk(100, 20, 50),
                                                     Walk(300, 300, 700), Walk(500, 40, 4097)};
    CFOCompList page;
    for (const std::vector<POINT>& pts : strokes)
        page.AddTail(Stroke(pts));
    CFOFreeLineShape* turned = Stroke(Walk(200, 200, 9));
    turned->Rotate(450, 200, 200);
    page.AddTail(turned);
    const std::vector<BYTE> stored = StorePage(page);
    const std::vector<Pts> expected = PointsOfPage(page);

    // Every buffer size up to a little beyond a short stroke's record puts
    // the end of the buffer at every place in the first strokes; the larger
    // ones split the long strokes, or hold the whole page.
    std::vector<int> sizes;
    for (int n = 16; n <= 1200; ++n)
        sizes.push_back(n);
    for (int n : {4096, 5600, 32768, 32776, 40000, static_cast<int>(stored.size())})
        sizes.push_back(n);
    for (int nBuffer : sizes)
    {
        SCOPED_TRACE(nBuffer);
        CFOCompList loaded;
        LoadThrough(stored, nBuffer, loaded);
        ASSERT_EQ(page.GetCount(), loaded.GetCount());
        EXPECT_TRUE(expected == PointsOfPage(loaded));
        const std::vector<BYTE> again = StorePage(loaded);
        ASSERT_TRUE(stored == again) << FirstDifference(stored, again);
    }
}

TEST(StoredPoints, ADamagedPointOrCountFailsTheLoad)
{
    const std::vector<POINT> first = Walk(100, 20, 50), last = Walk(600, 90, 50);
    CFOCompList page;
    page.AddTail(Stroke(first));
    page.AddTail(Stroke(last));
    const std::vector<BYTE> stored = StorePage(page);
    const size_t firstAt = FirstPointAt(stored, first), lastAt = FirstPointAt(stored, last);
    ASSERT_NE(std::string::npos, firstAt);
    ASSERT_NE(std::string::npos, lastAt);

    struct Case
    {
        const char* what;
        size_t at; // where the damaged int32 lies
        int value;
    };
    const int kBeyond = kFOCoordLimit + 1;
    const Case cases[] = {
        {"first point's x just beyond the range", firstAt, kBeyond},
        {"first point's x just below the range", firstAt, -kBeyond},
        {"a middle point's y far beyond", firstAt + 25 * sizeof(POINT) + 4, 0x7FFFFFFF},
        {"the last point of the page, the most negative y", lastAt + 49 * sizeof(POINT) + 4, INT_MIN},
        // The count sits 12 bytes before the points (count, editing, constant).
        {"the last stroke's count running past the end of the data", lastAt - 12, 60},
        {"the last stroke's count far past the end", lastAt - 12, 4000},
        {"a negative count", firstAt - 12, -1},
    };
    for (const Case& c : cases)
    {
        std::vector<BYTE> damaged(stored);
        std::memcpy(&damaged[c.at], &c.value, sizeof c.value);
        for (int nBuffer : {16, 300, 4096, static_cast<int>(stored.size())})
            EXPECT_TRUE(LoadFailsThrough(damaged, nBuffer)) << c.what << ", buffer " << nBuffer;
    }
    // The limits themselves are in range.
    std::vector<BYTE> edge(stored);
    const int limits[] = {kFOCoordLimit, -kFOCoordLimit};
    std::memcpy(&edge[firstAt], limits, sizeof limits);
    CFOCompList loaded;
    LoadThrough(edge, 4096, loaded);
    CFODrawShape* pFirst = static_cast<CFODrawShape*>(loaded.GetHead());
    EXPECT_EQ(kFOCoordLimit, pFirst->GetPointData()[0].x);
    EXPECT_EQ(-kFOCoordLimit, pFirst->GetPointData()[0].y);
}

TEST(StoredPoints, ALoadedStrokeIsTheStrokeThatWasStored)
{
    // A stroke without records, one with a pen of its own and one with a
    // right-angle flag and a changed shadow flag: loaded through the page,
    // each answers as the one stored, and a new stroke's defaults do not
    // creep in where the file says otherwise.
    CFOCompList page;
    CFOFreeLineShape* bare = Stroke(Walk(10, 10, 5));
    bare->RemoveAllProperties();
    page.AddTail(bare);
    CFOFreeLineShape* pen = Stroke(Walk(80, 10, 5));
    pen->GetDefaultProperty()->SetPenWidth(7);
    pen->GetDefaultProperty()->SetCursorKind(2);
    pen->UpdateCursor();
    page.AddTail(pen);
    CFOFreeLineShape* flags = Stroke({{0, 0}, {40, 0}, {40, 30}});
    flags->SetRightAngle(TRUE);
    flags->SetShadowFlag(FALSE);
    page.AddTail(flags);
    const std::vector<BYTE> stored = StorePage(page);

    CFOCompList loaded;
    LoadThrough(stored, 4096, loaded);
    ASSERT_EQ(3, loaded.GetCount());
    POSITION pos = loaded.GetHeadPosition();
    const CFOFreeLineShape* pBare = static_cast<CFOFreeLineShape*>(loaded.GetNext(pos));
    const CFOFreeLineShape* pPen = static_cast<CFOFreeLineShape*>(loaded.GetNext(pos));
    const CFOFreeLineShape* pFlags = static_cast<CFOFreeLineShape*>(loaded.GetNext(pos));
    EXPECT_EQ(0, pBare->GetPropertyCount());
    EXPECT_EQ(nullptr, pBare->ReadDefaultProperty());
    EXPECT_EQ(bare->GetCursor(), pBare->GetCursor());
    ASSERT_NE(nullptr, pPen->ReadDefaultProperty());
    EXPECT_EQ(7, pPen->ReadDefaultProperty()->GetPenWidth());
    EXPECT_EQ(pen->GetCursor(), pPen->GetCursor());
    EXPECT_TRUE(pFlags->GetRightAngle());
    EXPECT_FALSE(pFlags->GetShadowFlag());
    EXPECT_TRUE(pFlags->IsRotatable());
    const std::vector<BYTE> again = StorePage(loaded);
    EXPECT_TRUE(stored == again) << FirstDifference(stored, again);
}

namespace {
// A free line or brush stroke (stored as one) whose position can be set as
// it is stored.
template<class Line> struct Placed : Line
{
    void Place(const RECT& rc) { this->m_rcPosition = rc; }
};

std::vector<CRect> PositionsOf(const CFODataModel& page)
{
    std::vector<CRect> out;
    for (POSITION pos = page.GetShapes().GetHeadPosition(); pos;)
        out.push_back(page.GetShapes().GetNext(pos)->GetPositionRect());
    return out;
}
}

TEST(StoredPoints, ALoadedPageTakesThePositionsUpdatingEachStrokeGives)
{
    // A page takes a stroke's stored position when its load found it to be
    // the points' bounds; every other stroke is updated from its points as
    // before. Both must give what updating each loaded stroke gives.
    const LONG L = kFOCoordLimit;
    CFODataModel page;
    page.SetCanvasRect(CRect(0, 0, 2000, 2000));
    std::vector<CFODrawShape*> strokes;
    auto add = [&](CFODrawShape* p) {
        p->UpdateComp();
        page.InsertShape(p);
        strokes.push_back(p);
    };
    add(Stroke(Walk(100, 20, 50)));
    add(Stroke({{5, 5}, {9, 2}}));
    add(Stroke({{0, 0}}));       // one point where the empty position lies
    add(Stroke({{40, 70}}));     // one point elsewhere
    add(Stroke({{-30, -40}, {-70, -10}, {-50, -90}}));
    add(Stroke({{L, -L}, {-L, L}, {0, 0}}));
    add(Stroke(Walk(500, 40, 4097))); // read in pieces
    CFOFreeLineShape* turned = Stroke(Walk(200, 200, 9));
    turned->Rotate(450, 200, 200);
    add(turned);
    CFOFreeLineShape* arrow = Stroke(Walk(300, 300, 12));
    arrow->SetStartArrowType(40);
    add(arrow);
    CFOPaintLineShape* brush = new CFOPaintLineShape;
    brush->SetNibSize(6);
    const std::vector<POINT> brushPoints = Walk(600, 600, 20);
    brush->SetPointArray(brushPoints.data(), static_cast<int>(brushPoints.size()));
    add(brush);
    // Stored positions that are not what updating gives: one side off the
    // points' bounds each, a lone point's own bounds (its position is the
    // empty one), and a brush stroke's points' bounds (its position reaches
    // past them by its nib).
    const size_t nStoredAsIs = strokes.size();
    for (int side = 0; side < 4; ++side)
    {
        Placed<CFOFreeLineShape>* p = new Placed<CFOFreeLineShape>;
        const std::vector<POINT> pts = Walk(800 + 100 * side, 100, 30);
        p->SetPointArray(pts.data(), static_cast<int>(pts.size()));
        add(p);
        CRect rc = CFOArea::PolylineBounds(pts.data(), static_cast<int>(pts.size()));
        LONG* sides[] = {&rc.left, &rc.top, &rc.right, &rc.bottom};
        *sides[side] += side < 2 ? -1 : 1;
        p->Place(rc);
    }
    Placed<CFOFreeLineShape>* lone = new Placed<CFOFreeLineShape>;
    const POINT lonePoint = {1234, 567};
    lone->SetPointArray(&lonePoint, 1);
    add(lone);
    lone->Place(CRect(1234, 567, 1234, 567));
    Placed<CFOPaintLineShape>* nibbed = new Placed<CFOPaintLineShape>;
    nibbed->SetNibSize(5);
    nibbed->SetPointArray(brushPoints.data(), static_cast<int>(brushPoints.size()));
    add(nibbed);
    nibbed->Place(CFOArea::PolylineBounds(brushPoints.data(), static_cast<int>(brushPoints.size())));
    const std::vector<BYTE> stored = StoreBytes([&](CArchive& ar) { page.Serialize(ar); });

    // Buffers that end at many places in the first strokes' points, and
    // ones that hold several strokes or the whole page.
    std::vector<int> sizes;
    for (int n = 16; n <= 1400; n += 7)
        sizes.push_back(n);
    for (int n : {4096, 32768, static_cast<int>(stored.size())})
        sizes.push_back(n);
    for (int nBuffer : sizes)
    {
        SCOPED_TRACE(nBuffer);
        CFODataModel loaded;
        LoadThrough(stored, nBuffer, loaded);
        const std::vector<CRect> positions = PositionsOf(loaded);
        ASSERT_EQ(strokes.size(), positions.size());
        size_t i = 0;
        for (POSITION pos = loaded.GetShapes().GetHeadPosition(); pos; ++i)
        {
            CFODrawShape* pShape = loaded.GetShapes().GetNext(pos);
            pShape->UpdateComp();
            EXPECT_EQ(pShape->GetPositionRect(), positions[i]) << "stroke " << i;
            // The strokes stored unchanged are where they were.
            if (i < nStoredAsIs)
            {
                EXPECT_EQ(strokes[i]->GetPositionRect(), positions[i]) << "stroke " << i;
            }
        }
    }
}
