// The edits' decisions without a window, as tables: which selected shapes
// each kind of edit may change, where centring moves the shapes, the form
// rectangle a size handle asks for, and whether a printed page is empty.
#include "engine/view/FOViewEdits.h"

#include "engine/lines/FODimLineShape.h"
#include "engine/lines/FOLinkShape.h"
#include "engine/model/FODataModel.h"
#include "engine/shapes/FOCompProperties.h"
#include "engine/shapes/FORectShape.h"

#include <gtest/gtest.h>

namespace {
using Flag = void (CFOCompProperties::*)(BOOL);

// The caller gets the shape with one reference and must release it.
CFORectShape* NewRect(const CRect& rc)
{
    CFORectShape* p = new CFORectShape;
    p->AddRef();
    p->Create(rc, CString());
    return p;
}
} // namespace

TEST(CFOViewEdits, EachEditTakesOnlyTheShapesItsProtectionAllows)
{
    using E = CFOViewEdits;
    // Each row sets a single protection. Being locked stops moving, resizing and rotating but
    // still lets the shape be copied and deleted; each of the others stops only its own kind of
    // edit.
    struct Row
    {
        const char* what;
        Flag flag; // null: no protection
        BOOL bMove, bResize, bRotate, bCopy, bDelete;
    } rows[] = {
        {"no protection", nullptr, TRUE, TRUE, TRUE, TRUE, TRUE},
        {"locked", &CFOCompProperties::SetLocked, FALSE, FALSE, FALSE, TRUE, TRUE},
        {"no move", &CFOCompProperties::SetNoMove, FALSE, TRUE, TRUE, TRUE, TRUE},
        {"no resize", &CFOCompProperties::SetNoResize, TRUE, FALSE, TRUE, TRUE, TRUE},
        {"no rotate", &CFOCompProperties::SetNoRotate, TRUE, TRUE, FALSE, TRUE, TRUE},
        {"no copy", &CFOCompProperties::SetNoCopy, TRUE, TRUE, TRUE, FALSE, TRUE},
        {"no delete", &CFOCompProperties::SetNoDelete, TRUE, TRUE, TRUE, TRUE, FALSE},
    };
    for (const Row& r : rows)
    {
        // A new shape for each row, so that protections don't add up from row to row.
        CFORectShape* p = NewRect(CRect(0, 0, 10, 10));
        // The row holds a pointer to the setter, called here on the shape's own properties. The
        // first row has none and leaves them untouched.
        if (r.flag)
            (p->GetDefaultProperty()->*r.flag)(TRUE);
        EXPECT_EQ(r.bMove, E::Takes(p, E::Movable)) << r.what;
        EXPECT_EQ(r.bResize, E::Takes(p, E::Resizable)) << r.what;
        EXPECT_EQ(r.bRotate, E::Takes(p, E::Rotatable)) << r.what;
        EXPECT_EQ(r.bCopy, E::Takes(p, E::Copyable)) << r.what;
        EXPECT_EQ(r.bDelete, E::Takes(p, E::Deletable)) << r.what;
        p->Release();
    }

    // A dimension line keeps its size but moves; links are left out of the
    // shapes spaced and centred, in their order.
    CFODimLineShape* pDim = new CFODimLineShape;
    pDim->AddRef();
    pDim->Create(CRect(0, 0, 50, 0), CString());
    CFOLinkShape* pLink = new CFOLinkShape;
    pLink->AddRef();
    CFORectShape* pRect = NewRect(CRect(0, 0, 10, 10));
    CFOCompList all, resizable, shapes;
    all.AddTail(pDim);
    all.AddTail(pLink);
    all.AddTail(pRect);
    // The link and the rectangle pass and the dimension line doesn't, though it has no protection
    // set: its type alone rules it out of resizing, while the check below still lets it move.
    E::Collect(all, resizable, E::Resizable);
    EXPECT_EQ(2, resizable.GetCount());
    EXPECT_FALSE(resizable.Find(pDim));
    EXPECT_TRUE(E::Takes(pDim, E::Movable));
    // Returns how many it collected. Head and tail are checked because the link is dropped from
    // between the two others, whose order must stay.
    EXPECT_EQ(2, E::CollectNonLinks(all, shapes));
    EXPECT_EQ(pDim, shapes.GetHead());
    EXPECT_EQ(pRect, shapes.GetTail());
    pDim->Release();
    pLink->Release();
    pRect->Release();
}

TEST(CFOViewEdits, CentringMovesTheShapesExtentToTheMiddleOfTheRectangle)
{
    const CRect rc(0, 0, 200, 200);
    struct Row
    {
        const char* what;
        std::vector<CRect> shapes;
        // The offset is the middle of the rectangle, 100, less the middle of the extent. One shape
        // from 10 to 30 across has its middle at 20 and moves by 80; two reaching from 0 to 60
        // have it at 30 and move by 70. For the wide shape round the small one, across runs from
        // 20 to 100, so the middle is 60 and the offset 40.
        int dx, dy;
    } rows[] = {
        {"one shape", {CRect(10, 20, 30, 60)}, 80, 60},
        {"two apart", {CRect(0, 0, 10, 10), CRect(50, 50, 60, 60)}, 70, 70},
        {"the same apart, listed the other way", {CRect(50, 50, 60, 60), CRect(0, 0, 10, 10)}, 70, 70},
        // Across runs from the left of the shape whose right edge is least
        // to the greatest right edge.
        {"a wide shape round a small one", {CRect(20, 20, 30, 30), CRect(0, 0, 100, 100)}, 40, 75},
        {"none", {}, 0, 0},
    };
    for (const Row& r : rows)
    {
        EXPECT_EQ(r.dx, CFOViewEdits::CentreOffsetAcross(r.shapes, rc)) << r.what;
        EXPECT_EQ(r.dy, CFOViewEdits::CentreOffsetDown(r.shapes, rc)) << r.what;
    }
}

TEST(CFOViewEdits, OnlyTheRightBottomAndCornerHandlesSizeTheForm)
{
    const CRect rcForm(0, 0, 800, 600);
    struct Row
    {
        // Handle 0 moves the right and bottom edges together, 1 only the bottom and 7 only the
        // right. The edge that isn't dragged keeps the form's own 800 or 600.
        int nHandle;
        BOOL bSizes;
        CRect want;
    } rows[] = {
        {0, TRUE, CRect(0, 0, 410, 320)}, {1, TRUE, CRect(0, 0, 800, 320)}, {7, TRUE, CRect(0, 0, 410, 600)},
        {2, FALSE, CRect()},              {3, FALSE, CRect()},              {6, FALSE, CRect()},
    };
    for (const Row& r : rows)
    {
        // The point 400, 300 is turned into page units by adding the origin: 410 and 320, the new
        // right and bottom. The result is asserted first, because rc is only looked at when the
        // handle sizes the form.
        CRect rc;
        // The client origin lies at page point (10, 20): a scrolled page.
        ASSERT_EQ(r.bSizes, CFOViewEdits::FormSizeRect(rcForm, 400, 300, CPoint(10, 20), r.nHandle, rc)) << r.nHandle;
        if (r.bSizes)
        {
            EXPECT_EQ(r.want, rc) << r.nHandle;
        }
    }
}

TEST(CFOViewEdits, APrintedPageIsEmptyWhenNoShapeWithItsMarginMeetsIt)
{
    // Having no page and having a page without shapes both count as empty.
    EXPECT_TRUE(CFOViewEdits::MissesAll(nullptr, CRect(0, 0, 100, 100)));
    CFODataModel page;
    EXPECT_TRUE(CFOViewEdits::MissesAll(&page, CRect(0, 0, 100, 100)));
    CFORectShape* p = NewRect(CRect(100, 100, 200, 200));
    // The shadow reaches outside the rectangle, so the shape's margin must cover at least these 6
    // units.
    p->GetDefaultProperty()->SetShadowOffsetX(6);
    page.AddShape(p);
    // Read from the shape rather than written as a number, so the rows stay right at the edge if
    // the margin changes.
    const int m = p->GetExtraMargin();
    ASSERT_GE(m, 6);
    struct Row
    {
        // The shape with its margin ends at 200 + m, so a page starting there misses it and one
        // starting a unit earlier meets it. The same holds at the top left with 100 - m. The last
        // page lies wholly inside the shape.
        CRect rcPage;
        BOOL bEmpty;
    } rows[] = {
        {CRect(200 + m, 0, 400, 400), TRUE},      {CRect(200 + m - 1, 0, 400, 400), FALSE},
        {CRect(0, 0, 100 - m, 100 - m), TRUE},    {CRect(0, 0, 100 - m + 1, 100 - m + 1), FALSE},
        {CRect(120, 120, 130, 130), FALSE},
    };
    for (const Row& r : rows)
        EXPECT_EQ(r.bEmpty, CFOViewEdits::MissesAll(&page, r.rcPage)) << r.rcPage.left << "," << r.rcPage.top;
    // The test's reference is held until the last query has run.
    p->Release();
}
