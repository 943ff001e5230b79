// What groups and composites do with the shapes they hold: finding the text
// member under a point and setting a property on everything inside, however
// deep.
#include "HeldShape.h"

#include "engine/base/FOShapeKinds.h"
#include "engine/shapes/FOCompProperties.h"
#include "engine/shapes/FOCompositeShape.h"
#include "engine/shapes/FOGroupShape.h"
#include "engine/shapes/FOStaticShape.h"

#include <gtest/gtest.h>

#include <vector>

namespace {
CFOStaticShape* NewText(int l, int t, int r, int b)
{
    CFOStaticShape* p = new CFOStaticShape;
    p->Create(CRect(l, t, r, b), L"text");
    p->SetAutoSize(FALSE); // keeps the rectangle given
    p->UpdateComp();
    return p;
}

// The smallest grid: a rectangle whose cells are shapes of their own.
class GridDouble : public CFORectShape, public IFOGridCells
{
public:
    GridDouble()
    {
        Create(CRect(300, 0, 400, 40), L"");
        for (int i = 0; i < 2; ++i)
        {
            m_cells.push_back(NewRect(300 + 50 * i, 0, 350 + 50 * i, 40));
            m_cells.back()->AddRef();
        }
    }
    ~GridDouble() override
    {
        for (CFODrawShape* p : m_cells)
            p->Release();
    }
    int GetCellCount() const override { return static_cast<int>(m_cells.size()); }
    CFODrawShape* GetCell(int nIndex) const override
    {
        return nIndex >= 0 && nIndex < GetCellCount() ? m_cells[nIndex] : nullptr;
    }

    std::vector<CFODrawShape*> m_cells;
};

COLORREF FillOf(const CFODrawShape* p)
{
    return p->GetDefaultProperty()->GetFillColor();
}
}

TEST(CFOGroupShape, HitTextChildFindsTheTopmostTextMemberAndMakesTheGroupItsOwner)
{
    CFOGroupShape* group = new CFOGroupShape;
    Held hg(group);
    CFOStaticShape* lower = NewText(0, 0, 100, 40);
    CFOStaticShape* upper = NewText(50, 0, 150, 40);
    group->AddChild(lower);
    group->AddChild(upper);
    group->AddChild(NewRect(0, 100, 100, 140)); // not text: passed over

    struct Case
    {
        CPoint point;
        CFOStaticShape* expected;
    };
    const Case cases[] = {
        {CPoint(20, 20), lower},   // only the lower one
        {CPoint(80, 20), upper},   // both: the later (topmost) member wins
        {CPoint(148, 38), upper},  // its far corner
        {CPoint(50, 120), nullptr}, // on the rectangle member
        {CPoint(300, 300), nullptr},
    };
    for (const Case& c : cases)
    {
        lower->SetOwnerShape(nullptr);
        upper->SetOwnerShape(nullptr);
        EXPECT_EQ(c.expected, group->HitTextChild(c.point)) << c.point.x << "," << c.point.y;
        if (c.expected)
        {
            EXPECT_EQ(group, c.expected->GetOwnerShape());
        }
    }
}

TEST(CFOGroupShape, APropertySetOnTheGroupReachesEveryMemberHoweverDeep)
{
    CFOGroupShape* group = new CFOGroupShape;
    Held hg(group);
    CFORectShape* plain = NewRect(0, 0, 40, 40);
    CFOCompositeShape* composite = new CFOCompositeShape;
    CFORectShape* inComposite = NewRect(50, 0, 90, 40);
    composite->AddChild(inComposite);
    CFOGroupShape* inner = new CFOGroupShape;
    CFOCompositeShape* compositeInInner = new CFOCompositeShape;
    CFORectShape* deepest = NewRect(100, 50, 140, 90);
    compositeInInner->AddChild(deepest);
    inner->AddChild(compositeInInner);
    GridDouble* grid = new GridDouble;
    CFOGroupShape* groupInGrid = new CFOGroupShape;
    CFORectShape* inGridCell = NewRect(300, 60, 340, 90);
    groupInGrid->AddChild(inGridCell);
    // A cell that is itself a container passes the property on as well.
    groupInGrid->AddRef();
    grid->m_cells.push_back(groupInGrid);
    group->AddChild(plain);
    group->AddChild(composite);
    group->AddChild(inner);
    group->AddChild(grid);

    FO_VALUE value;
    FOSetColorValue(value, RGB(1, 2, 3));
    EXPECT_TRUE(group->SetGroupPropValue(P_ID_FILL_COLOR, value));

    const std::vector<const CFODrawShape*> reached = {group,    plain, composite,         inComposite,
                                                      inner,    compositeInInner, deepest, grid,
                                                      grid->m_cells[0], grid->m_cells[1], groupInGrid, inGridCell};
    for (size_t i = 0; i < reached.size(); ++i)
        EXPECT_EQ(RGB(1, 2, 3), FillOf(reached[i])) << i;

    // The composite does the same from its own level.
    FOSetColorValue(value, RGB(7, 8, 9));
    EXPECT_TRUE(composite->SetGroupPropValue(P_ID_FILL_COLOR, value));
    EXPECT_EQ(RGB(7, 8, 9), FillOf(inComposite));
    EXPECT_EQ(RGB(1, 2, 3), FillOf(plain));
}
