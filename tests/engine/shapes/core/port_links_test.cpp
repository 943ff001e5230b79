// What a shape with ports finds through its links: the links by direction,
// the shapes at their other ends, and the own and far port of a link.
#include "HeldShape.h"
#include "TestLink.h"

#include "engine/shapes/FOPortShape.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

namespace {
CFOPortShape* Port(const CFODrawPortsShape& shape)
{
    // GetHead needs a list that is not empty, so the shape must already have a port.
    return shape.GetPorts().GetHead();
}

// Keeps list order and repeated entries, so comparing the result checks both as well as the
// members.
std::vector<FOIUnknown*> Items(const CFOCompList& list)
{
    std::vector<FOIUnknown*> items;
    for (POSITION pos = list.GetHeadPosition(); pos;)
        items.push_back(list.GetNext(pos));
    return items;
}

// A links to B, C to A and A to C; B to C passes A by.
struct Triangle
{
    CFORectShape* a = NewRect(0, 0, 100, 100);
    CFORectShape* b = NewRect(200, 0, 300, 100);
    CFORectShape* c = NewRect(0, 200, 100, 300);
    TestLink* ab = new TestLink;
    TestLink* ca = new TestLink;
    TestLink* ac = new TestLink;
    TestLink* bc = new TestLink;
    // Declared after the shapes and links because members are initialised in declaration order and
    // these are built from those pointers.
    Held held[7] = {Held(a), Held(b), Held(c), Held(ab), Held(ca), Held(ac), Held(bc)};

    Triangle()
    {
        // The order of these calls shows in the results: A's links come back as ab, ca, ac.
        ab->Connect(Port(*a), Port(*b));
        ca->Connect(Port(*c), Port(*a));
        ac->Connect(Port(*a), Port(*c));
        bc->Connect(Port(*b), Port(*c));
    }
};
}

// Shapes are collected once per link, not once per shape: C is joined to A by both ca and ac, so
// "connected" lists it twice and returns 3. The link bc never shows up from A, but it gives B's
// port its target C.
TEST(CFODrawPortsShape, LinksAndShapesFoundFromOneShape)
{
    Triangle t;
    using Collect = std::function<int(CFOCompList&)>;
    const struct
    {
        const char* what;
        // One signature for all the collectors lets the table mix calls on a shape with calls on a
        // port.
        Collect collect;
        std::vector<FOIUnknown*> expected;
    } cases[] = {
        {"outgoing", [&](CFOCompList& l) { return t.a->CollectOutgoingLinks(l); }, {t.ab, t.ac}},
        {"incoming", [&](CFOCompList& l) { return t.a->CollectIncomingLinks(l); }, {t.ca}},
        {"all links", [&](CFOCompList& l) { return t.a->CollectLinks(l); }, {t.ab, t.ca, t.ac}},
        {"targets", [&](CFOCompList& l) { return t.a->CollectTargetShapes(l); }, {t.b, t.c}},
        {"sources", [&](CFOCompList& l) { return t.a->CollectSourceShapes(l); }, {t.c}},
        {"connected", [&](CFOCompList& l) { return t.a->CollectConnectedShapes(l); }, {t.b, t.c, t.c}},
        {"port's targets", [&](CFOCompList& l) { return Port(*t.b)->CollectTargetShapes(l); }, {t.c}},
        {"port's sources", [&](CFOCompList& l) { return Port(*t.b)->CollectSourceShapes(l); }, {t.a}},
    };
    for (const auto& c : cases)
    {
        CFOCompList found;
        EXPECT_EQ(static_cast<int>(c.expected.size()), c.collect(found)) << c.what;
        EXPECT_EQ(c.expected, Items(found)) << c.what;
    }
}

// A link counts only in the direction it was connected: ab runs from A to B, so asking A for links
// from B gives an empty list, while C gives ac one way and ca the other.
TEST(CFODrawPortsShape, LinksToAndFromAnotherShapeFollowTheDirection)
{
    Triangle t;
    const struct
    {
        bool to;
        CFODrawPortsShape* other;
        std::vector<FOIUnknown*> expected;
    } cases[] = {
        {true, t.b, {t.ab}},
        {true, t.c, {t.ac}},
        {false, t.c, {t.ca}},
        {false, t.b, {}},
    };
    for (const auto& c : cases)
    {
        CFOCompList found;
        if (c.to)
            t.a->CollectLinksTo(c.other, found);
        else
            t.a->CollectLinksFrom(c.other, found);
        // The left edge is enough to name the other shape in a failure: 200 is B, 0 is C.
        EXPECT_EQ(c.expected, Items(found)) << (c.to ? "to " : "from ") << c.other->GetRect().left;
    }
    CFOCompList both;
    t.a->CollectLinksWith(t.c, both);
    // Outgoing links come first: ac stands before ca although ca was connected earlier.
    EXPECT_EQ((std::vector<FOIUnknown*>{t.ac, t.ca}), Items(both));
}

// Own and far depend on the shape asked, not on the link's direction: for ab, A's own port is the
// source, while B's own port is the target. For ca, A is the target and the far port is C's.
TEST(CFODrawPortsShape, OwnAndFarPortOfALink)
{
    Triangle t;
    const struct
    {
        CFODrawPortsShape* seenFrom;
        // Typed as a plain shape so that something other than a link can be passed; the answer is
        // then null.
        CFODrawShape* link;
        CFOPortShape* own;
        CFOPortShape* farEnd;
    } cases[] = {
        {t.a, t.ab, Port(*t.a), Port(*t.b)},
        {t.b, t.ab, Port(*t.b), Port(*t.a)},
        {t.a, t.ca, Port(*t.a), Port(*t.c)},
        {t.a, t.bc, nullptr, nullptr}, // passes A by
        {t.a, t.a, nullptr, nullptr},  // not a link
    };
    for (const auto& c : cases)
    {
        EXPECT_EQ(c.own, c.seenFrom->GetOwnPort(c.link));
        EXPECT_EQ(c.farEnd, c.seenFrom->GetOtherPort(c.link));
        // The shape at the other end is the far port's parent, and null when there is no far port.
        EXPECT_EQ(c.farEnd ? c.farEnd->GetParent() : nullptr, c.seenFrom->GetOtherShape(c.link));
    }
}

TEST(CFODrawPortsShape, FitToRectMovesAndScalesWithThePorts)
{
    CFORectShape* rect = NewRect(0, 0, 100, 100);
    Held held(rect);
    rect->FitToRect(CRect(200, 100, 400, 150));
    EXPECT_EQ(CRect(200, 100, 400, 150), rect->GetRect());
    // The port keeps its relative place at the centre: (50, 50) in the 100 by 100 square becomes
    // 200 + 200 / 2 = 300 and 100 + 50 / 2 = 125.
    EXPECT_EQ(CPoint(300, 125), Port(*rect)->GetPosition());

    // A target without width or height changes nothing.
    rect->FitToRect(CRect(0, 0, 0, 50));
    // Width and height are tried separately, since either one being zero must be enough to refuse
    // the target.
    rect->FitToRect(CRect(0, 0, 50, 0));
    EXPECT_EQ(CRect(200, 100, 400, 150), rect->GetRect());
}
