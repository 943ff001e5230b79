// The view's parts that follow its page without a window: which shapes an
// action attaches or detaches (in its order, a macro's actions in theirs),
// when a page is in design mode, and the scaling of the port places of a
// tool-box item being placed.
#include "engine/model/FOActionMacro.h"
#include "engine/model/FOCompActions.h"
#include "engine/model/FODataModel.h"
#include "engine/model/FOFormProperties.h"
#include "engine/model/FOMultiPropActions.h"
#include "engine/shapes/FORectShape.h"
#include "engine/view/FOModelChangeHandler.h"
#include "engine/view/FOToolBoxPlacer.h"
#include "engine/view/FOViewControls.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

namespace {
// "+a -b" for the steps, naming the shapes a, b, c.
std::string Describe(const CFOViewControls::Steps& steps, CFODrawShape* const shapes[3])
{
    std::string s;
    for (const auto& step : steps)
    {
        if (!s.empty())
            s += " ";
        // The sign is written before the shape is looked up, so a step for a shape outside the
        // three leaves a bare sign and fails the comparison instead of vanishing.
        s += step.second ? "+" : "-";
        for (int i = 0; i < 3; ++i)
            if (step.first == shapes[i])
                s += static_cast<char>('a' + i);
    }
    return s;
}
} // namespace

TEST(CFOViewControls, EachActionAttachesWhatItAddsAndDetachesWhatItRemovesInItsOrder)
{
    CFODataModel page;
    CFODrawShape* shapes[3];
    for (CFODrawShape*& pShape : shapes)
    {
        pShape = new CFORectShape;
        // The test's own reference keeps each shape alive while one action after another is built
        // and destroyed. It is given back at the end.
        pShape->AddRef();
        static_cast<CFORectShape*>(pShape)->Create(CRect(0, 0, 20, 20), CString());
    }
    CFOCompList ab;
    ab.AddTail(shapes[0]);
    ab.AddTail(shapes[1]);

    struct Row
    {
        const char* what;
        // A function rather than a ready action, so each one is built only when its row runs and
        // is gone before the next.
        std::function<CFOBaseAction*()> make;
        std::string steps;
    } rows[] = {
        {"none", [] { return nullptr; }, ""},
        {"add one", [&] { return new CFOAddCompAction(&page, shapes[2]); }, "+c"},
        {"remove one", [&] { return new CFORemoveCompAction(&page, shapes[0]); }, "-a"},
        {"add several", [&] { return new CFOAddCompsAction(&page, ab); }, "+a +b"},
        {"remove several", [&] { return new CFORemoveCompsAction(&page, ab); }, "-a -b"},
        {"a property change", [&] { return new CFOMultiShapePropAction(&page); }, ""},
        {"a removal undone inside a macro",
         [&] {
             // Shape b is removed and then added again, and both steps must appear: they are
             // neither merged nor reordered. The inner actions are left to the macro, as the test
             // deletes only the macro.
             CFODirectActionMacro* pMacro = new CFODirectActionMacro(&page);
             pMacro->AddAction(new CFORemoveCompAction(&page, shapes[1]));
             pMacro->AddAction(new CFOAddCompsAction(&page, ab));
             pMacro->AddAction(new CFOAddCompAction(&page, shapes[2]));
             return pMacro;
         },
         "-b +a +b +c"},
    };
    for (const Row& r : rows)
    {
        // Null for the first row, which CollectSteps must accept and answer with no steps.
        std::unique_ptr<CFOBaseAction> pAction(r.make());
        CFOViewControls::Steps steps;
        // The action is never carried out here, so the steps come from what it holds and not from
        // a change in the page.
        CFOViewControls::CollectSteps(pAction.get(), steps);
        EXPECT_EQ(r.steps, Describe(steps, shapes)) << r.what;
    }
    // Emptied first, so the list never holds pointers to shapes the test has let go.
    ab.RemoveAll();
    for (CFODrawShape* pShape : shapes)
        pShape->Release();
}

TEST(CFOModelChangeHandler, APageIsInDesignModeAsItsFormSays)
{
    // No page counts as not in design mode, so callers may ask without checking first.
    EXPECT_FALSE(CFOModelChangeHandler::IsDesignPage(nullptr));
    CFODataModel page;
    ASSERT_NE(nullptr, page.GetFormProperties());
    // Switched on, off and on again, so an answer remembered from an earlier call would fail.
    for (BOOL bDesign : {TRUE, FALSE, TRUE})
    {
        page.GetFormProperties()->SetDesignMode(bDesign);
        EXPECT_EQ(bDesign, CFOModelChangeHandler::IsDesignPage(&page));
    }
}

TEST(CFOToolBoxPlacer, PortPlacesScaleOnEachAxis)
{
    CArray<FOPortPosition> ports;
    ports.Add(FOPortPosition{0.5, 0.25});
    ports.Add(FOPortPosition{-1.0, 2.0});
    // Changes the array in place, x by the first factor and y by the second: 0.5 becomes 1.0 and
    // 0.25 becomes 0.125. The second port shows that a minus sign is kept and values beyond 1
    // aren't cut off.
    CFOToolBoxPlacer::ScalePorts(ports, 2.0, 0.5);
    EXPECT_DOUBLE_EQ(1.0, ports[0].x);
    EXPECT_DOUBLE_EQ(0.125, ports[0].y);
    EXPECT_DOUBLE_EQ(-2.0, ports[1].x);
    EXPECT_DOUBLE_EQ(1.0, ports[1].y);
    // Factors of 1 leave the already scaled values as they are.
    CFOToolBoxPlacer::ScalePorts(ports, 1.0, 1.0);
    EXPECT_DOUBLE_EQ(1.0, ports[0].x);
    EXPECT_EQ(nullptr, CFOToolBoxPlacer::Place(nullptr, nullptr, L"Item")) << "no page";
}
