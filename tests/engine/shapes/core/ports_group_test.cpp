/*
 * Checks how shapes carry ports, how links hang on those ports and how groups treat several shapes
 * as one. A port stores fractions of its parent's rectangle, so moving a shape recomputes the
 * port's position, and the port in turn moves the ends of its links. Shapes start with no
 * references: Held takes one on a free-standing shape and a group takes one on a member, so
 * members are not held separately. Port keys tie the tests together, because copies and loaded
 * groups find the ports of their links again by key. Drawing is checked by sampling pixels, and
 * storing by reading raw archive bytes or loading them back.
 */
#include "Canvas.h"
#include "HeldShape.h"
#include "TestLink.h"

#include "engine/base/DiagramGlobals.h"
#include "engine/shapes/FOCompProperties.h"
#include "engine/shapes/FOCompositeShape.h"
#include "engine/shapes/FOGroupShape.h"
#include "engine/shapes/FOPortShape.h"
#include "engine/shapes/FORectShape.h"
#include "tests/engine/ArchiveBytes.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>

namespace {
// An index with no port gives null instead of passing a null position to GetAt. Callers mostly use
// the result unchecked, relying on the one port a new rectangle already has.
CFOPortShape* PortAt(const CFODrawPortsShape& shape, int i)
{
    POSITION pos = shape.GetPorts().FindIndex(i);
    return pos ? shape.GetPorts().GetAt(pos) : nullptr;
}
}

TEST(CFORectShape, ANewRectangleHasOnePortAtItsCentre)
{
    EXPECT_FALSE(FOGetGlobals().bCentrePort); // the settled switch: off
    CFORectShape* rect = NewRect(100, 100, 200, 300);
    Held h(rect);
    ASSERT_EQ(1, rect->GetPortCount());
    CFOPortShape* port = PortAt(*rect, 0);
    // The port sits at 100 + 0.5 x 100 = 150 across and 100 + 0.5 x 200 = 200 down.
    EXPECT_EQ(CPoint(150, 200), port->GetPosition());
    EXPECT_EQ(0.5, port->GetXFraction());
    EXPECT_EQ(0.5, port->GetYFraction());
    EXPECT_EQ(rect, port->GetParent());
    // GetCenterPort finds this port although IsCenterPort denies being one, so neither call can
    // stand in for the other.
    EXPECT_EQ(port, rect->GetCenterPort());
    EXPECT_FALSE(port->IsCenterPort());
    EXPECT_EQ(30, rect->GetDefaultProperty()->GetType());
    EXPECT_TRUE(rect->IsRotatable());

    // Corners stay in the order given; the position is normalised.
    CFORectShape* backwards = NewRect(50, 40, 20, 10);
    Held hb(backwards);
    EXPECT_EQ(CPoint(50, 40), CPoint(backwards->GetPointData()[0]));
    EXPECT_EQ(CRect(20, 10, 50, 40), backwards->GetPositionRect());
}

TEST(CFODrawPortsShape, PortsSitAtTheirFractions)
{
    struct Case
    {
        int code;
        CPoint at;
    };
    // Code 0 is the centre, 1 to 8 run clockwise from the top-left corner, and 9, past the known
    // codes, lands on the top-left corner like 1.
    const Case cases[] = {{0, {150, 200}}, {1, {100, 100}}, {2, {150, 100}}, {3, {200, 100}}, {4, {200, 200}},
                          {5, {200, 300}}, {6, {150, 300}}, {7, {100, 300}}, {8, {100, 200}}, {9, {100, 100}}};
    CFORectShape* rect = NewRect(100, 100, 200, 300);
    Held h(rect);
    for (const Case& c : cases)
        EXPECT_EQ(c.at, rect->CreatePortByPosition(c.code)->GetPosition()) << c.code;
    // Ten created ports plus the initial one. Codes 0, 1 and 9 give places that are already taken,
    // so ports at the same place are not merged.
    EXPECT_EQ(11, rect->GetPortCount());

    // The fractions are worked back from the point: (125 - 100) / 100 and (150 - 100) / 200 are
    // both 0.25, which a double holds exactly, so the equality checks are sound.
    CFOPortShape* at = rect->CreatePortAt(CPoint(125, 150));
    EXPECT_EQ(0.25, at->GetXFraction());
    EXPECT_EQ(0.25, at->GetYFraction());
    EXPECT_EQ(at, rect->FindPort(0.25, 0.25));

    // Moving the shape and calling OnMoved puts every port back at its
    // fractions; halves round away from zero.
    CFOPortShape* free = new CFOPortShape;
    Held hf(free);
    free->SetFractions(0.5, 0.5);
    // Half of 101 is 50.5, which must become 51; plain truncation would give 50.
    free->MoveToRect(CRect(0, 0, 101, 101));
    EXPECT_EQ(CPoint(51, 51), free->GetPosition());

    rect->Offset(10, 20);
    EXPECT_EQ(CPoint(135, 170), at->GetPosition()); // ports move with the shape
    rect->RemoveAllPorts();
    EXPECT_EQ(0, rect->GetPortCount());
    EXPECT_EQ(nullptr, free->GetParent());
}

TEST(CFODrawPortsShape, HitTestingPorts)
{
    CFOPortShape* port = new CFOPortShape;
    Held hp(port);
    port->Attach(100, 100, nullptr);
    // The port's box is 8 wide and centred on its position, so it runs from 96 up to but not
    // including 104. That is why 96 and 103 hit and 104 misses.
    EXPECT_TRUE(port->HitTest(CPoint(96, 96)));
    EXPECT_TRUE(port->HitTest(CPoint(103, 103)));
    EXPECT_FALSE(port->HitTest(CPoint(104, 100)));

    CFORectShape* small = NewRect(0, 0, 30, 30);
    Held hs(small);
    small->RemoveAllPorts();
    // The port's own box round (0, 0) ends well before (15, 15), so only the search for the
    // nearest port could return it, and that search covers just the shape's rectangle shrunk on
    // its sides.
    small->CreatePort(0, 0);
    EXPECT_EQ(nullptr, small->HitTestPort(CPoint(15, 15))); // the shrunk rectangle is empty

    CFORectShape* big = NewRect(0, 0, 100, 100);
    Held hb(big);
    big->RemoveAllPorts();
    CFOPortShape* left = big->CreatePort(0, 0.5);
    CFOPortShape* right = big->CreatePort(1, 0.5);
    // Inside the shrunk rectangle the nearest port wins: from (30, 40) the squared distance is
    // 1000 to the left port and 5000 to the right one.
    EXPECT_EQ(left, big->HitTestPort(CPoint(30, 40)));
    EXPECT_EQ(right, big->HitTestPort(CPoint(70, 60)));
    EXPECT_EQ(left, big->HitTestPort(CPoint(50, 50)));  // equal distance: the first added
    EXPECT_EQ(right, big->HitTestPort(CPoint(98, 50))); // its own box
    // This point is in neither port's box and too near the corner for the shrunk rectangle, so
    // nearness alone does not count.
    EXPECT_EQ(nullptr, big->HitTestPort(CPoint(10, 10)));
}

TEST(CFOPortShape, KeysAreUniqueEvenWhenTheRandomSequenceRepeats)
{
    std::srand(1234);
    CFOPortShape* first = new CFOPortShape;
    Held h1(first);
    first->Attach(0, 0, nullptr);
    // A document from an earlier run brought this key; the generator now
    // starts its sequence again.
    std::srand(1234);
    // Both ports are made right after the same seed, so they draw the same random numbers. A key
    // built from those numbers alone would repeat, and links that are reconnected by key could
    // then end at the wrong port.
    CFOPortShape* second = new CFOPortShape;
    Held h2(second);
    second->Attach(0, 0, nullptr);
    EXPECT_FALSE(first->GetKey().IsEmpty());
    // Compared without case because relinking also ignores case; keys differing only in case would
    // count as the same port.
    EXPECT_NE(first->GetKey().CompareNoCase(second->GetKey()), 0);
    // Decimal text, as every key has been.
    const CString key = second->GetKey();
    for (int i = 0; i < static_cast<int>(std::wcslen(key)); ++i)
        EXPECT_TRUE(key[i] == L'-' || (key[i] >= L'0' && key[i] <= L'9'));
}

TEST(CFOPortShape, StoredRecordEndsWithTwoZerosAndTheFractions)
{
    CFOPortShape port;
    port.Attach(10, 10, nullptr);
    port.SetFractions(0.25, 0.75);
    const std::vector<BYTE> bytes = StoreBytes([&](CArchive& ar) { port.Serialize(ar); });
    ASSERT_GE(bytes.size(), 24u);
    // Two 4-byte integers and two 8-byte doubles make 24 bytes. Counting from the end keeps the
    // test independent of the length of the fields stored before them.
    const size_t tail = bytes.size() - 24;
    EXPECT_EQ(0, Int32At(bytes, tail));
    EXPECT_EQ(0, Int32At(bytes, tail + 4));
    EXPECT_EQ(0.25, DoubleAt(bytes, tail + 8));
    EXPECT_EQ(0.75, DoubleAt(bytes, tail + 16));
}

TEST(CFODrawPortsShape, CopiesHaveNewPortsWithTheSameKeysAndLinksFollowMoves)
{
    CFORectShape* a = NewRect(0, 0, 100, 100);
    CFORectShape* b = NewRect(200, 0, 300, 100);
    Held ha(a), hb(b);
    TestLink* link = new TestLink;
    Held hl(link);
    link->Connect(PortAt(*a, 0), PortAt(*b, 0));
    EXPECT_EQ(CPoint(50, 50), link->GetPoint(0));

    a->Offset(10, 0);
    EXPECT_EQ(CPoint(60, 50), link->GetPoint(0)); // the port dragged the link's end

    // From A over its link to B, and back to A through the same link.
    CFOCompList shapes;
    // The return value is not the number of shapes collected: it is 1 while the list holds two.
    // The starting shape is listed too, last, because the walk comes back to it.
    EXPECT_EQ(1, a->CollectAllConnectedShapes(shapes));
    ASSERT_EQ(2, shapes.GetCount());
    EXPECT_EQ(b, shapes.GetHead());
    EXPECT_EQ(a, shapes.GetTail());

    CFODrawShape* copy = a->Copy();
    Held hc(copy);
    CFODrawPortsShape* ports = static_cast<CFODrawPortsShape*>(copy);
    ASSERT_EQ(1, ports->GetPortCount());
    // The copy owns a different port object under the same key. A key therefore identifies a port
    // only within one set of shapes, and a search across original and copy together would be
    // ambiguous.
    EXPECT_NE(PortAt(*a, 0), PortAt(*ports, 0));
    EXPECT_EQ(PortAt(*a, 0)->GetKey(), PortAt(*ports, 0)->GetKey());
    EXPECT_EQ(copy, PortAt(*ports, 0)->GetParent());
    EXPECT_EQ(1, PortAt(*ports, 0)->GetLinkCount()); // a copy of the link, unconnected
}

TEST(CFOGroupShape, MovesScalesRotatesDrawsHitTestsAndStoresAsOne)
{
    CFOGroupShape* group = new CFOGroupShape;
    Held hg(group);
    CFORectShape* a = NewRect(0, 0, 40, 40);
    CFORectShape* b = NewRect(60, 0, 100, 40);
    b->SetRotatable(FALSE);
    group->AddChild(a);
    group->AddChild(b);
    // Create comes after the members are added because the group takes its rectangle from them; on
    // an empty group the rectangle passed here has no effect.
    group->Create(CRect(0, 0, 100, 40), L"");
    // One reference each, both held by the group, so the members go when the group does.
    EXPECT_EQ(2, a->GetRefCount() + b->GetRefCount());
    EXPECT_EQ(CRect(0, 0, 100, 40), group->GetPositionRect());

    group->Offset(10, 10);
    EXPECT_EQ(CRect(10, 10, 50, 50), a->GetPositionRect());
    EXPECT_EQ(CRect(10, 10, 110, 50), group->GetPositionRect());
    // Point 2 is the bottom-right corner; the group's own outline has to move along with its
    // members.
    EXPECT_EQ(CPoint(110, 50), CPoint(group->GetPointData()[2]));

    // Each x becomes 10 + 2 x (x - 10), so 50 goes to 90 and 110 to 210, while y is unchanged.
    group->Scale(2, 1, 10, 10);
    EXPECT_EQ(CRect(10, 10, 90, 50), a->GetPositionRect());
    EXPECT_EQ(CRect(10, 10, 210, 50), group->GetPositionRect());

    const CRect bBefore = b->GetPositionRect();
    group->Rotate(900, 10, 10);
    // A quarter turn sends (x, y) to (10 - (y - 10), 10 + (x - 10)); the corner (90, 50) lands on
    // (-30, 90).
    EXPECT_EQ(CRect(-30, 10, 10, 90), a->GetPositionRect()); // turned about (10, 10)
    EXPECT_EQ(bBefore, b->GetPositionRect());                // not rotatable: unturned

    // Hit-testing walks the members; drawing draws them.
    EXPECT_TRUE(group->GetArea()->PtInArea(-10, 50, 8));
    EXPECT_TRUE(group->GetArea()->PtInArea(150, 30, 8));
    EXPECT_FALSE(group->GetArea()->PtInArea(60, 200, 8));
    Canvas canvas(260, 120);
    // The turned member reaches x = -30. With the origin at -40, the 260 pixels cover x from -40
    // to 219 and so both members, and the points sampled below stay in the shapes' coordinates.
    canvas.dc()->SetWindowOrg(-40, 0);
    for (CFORectShape* r : {a, b})
    {
        // A plain fill without shadow lets the sampled pixels be compared with one exact colour.
        r->GetDefaultProperty()->SetFillType(1);
        r->GetDefaultProperty()->SetFillColor(RGB(255, 0, 0));
        r->GetDefaultProperty()->SetShadow(FALSE);
    }
    group->OnDraw(canvas.dc());
    EXPECT_EQ(RGB(255, 0, 0), canvas.at(-10, 50));
    EXPECT_EQ(RGB(255, 0, 0), canvas.at(150, 30));
    EXPECT_EQ(RGB(255, 255, 255), canvas.at(60, 100));

    // Stored and loaded as one, members and all.
    const std::vector<BYTE> bytes = StoreBytes([&](CArchive& ar) { ar << static_cast<const CObject*>(group); });
    CObject* pLoaded = nullptr;
    // Reading through a CObject pointer makes the archive create the object from the class stored
    // with it, so the class is checked before the cast below.
    LoadBytes(bytes, [&](CArchive& ar) { ar >> pLoaded; });
    ASSERT_NE(nullptr, pLoaded);
    ASSERT_TRUE(pLoaded->IsKindOf(RUNTIME_CLASS(CFOGroupShape)));
    CFOGroupShape* loaded = static_cast<CFOGroupShape*>(pLoaded);
    Held hl(loaded);
    EXPECT_EQ(2, loaded->GetChildCount());
    EXPECT_EQ(a->GetPositionRect(), static_cast<CFODrawShape*>(loaded->GetChildren().GetHead())->GetPositionRect());
    // Only the group may hold the loaded member. A reference left over from loading would keep it
    // alive after the group is gone.
    EXPECT_EQ(1, loaded->GetChildren().GetHead()->GetRefCount());
}

TEST(CFOGroupShape, MouseMessagesGoToEveryMemberUnderThePoint)
{
    // Replaces the rectangle's own mouse handling with a counter, so a test can see which members
    // a message reached.
    struct Recorder : CFORectShape
    {
        int downs = 0;
        void OnLButtonDown(UINT, CPoint) override { ++downs; }
    };
    CFOGroupShape* group = new CFOGroupShape;
    Held hg(group);
    Recorder* a = new Recorder;
    Recorder* b = new Recorder;
    a->Create(CRect(0, 0, 50, 50), L"");
    b->Create(CRect(25, 25, 75, 75), L"");
    group->AddChild(a);
    group->AddChild(b);
    // The two squares overlap from 25 to 50 both ways, so (30, 30) is in both, and the first
    // member found must not stop the message from reaching the other.
    group->OnLButtonDown(0, CPoint(30, 30));
    EXPECT_EQ(1, a->downs);
    EXPECT_EQ(1, b->downs);
    group->OnLButtonDown(0, CPoint(70, 10)); // over neither: the group's own handling
    EXPECT_EQ(1, a->downs);
    EXPECT_EQ(1, b->downs);
}

TEST(CFOGroupShape, CopyAndLoadReconnectTheLinksAmongTheMembersByKey)
{
    CFOGroupShape* group = new CFOGroupShape;
    Held hg(group);
    CFORectShape* a = NewRect(0, 0, 40, 40);
    CFORectShape* b = NewRect(100, 0, 140, 40);
    TestLink* link = new TestLink;
    link->Connect(PortAt(*a, 0), PortAt(*b, 0));
    group->AddChild(a);
    group->AddChild(b);
    group->AddChild(link);

    // Keys match without regard to case.
    PortAt(*b, 0)->SetKey(L"PortB");
    // The link now knows its target only by a key in different case. The pointer is cleared after
    // the key is set, so only the key search in RelinkByKeys can bring the port back.
    link->SetToPortKey(L"portb");
    link->SetToPort(nullptr);
    group->RelinkByKeys(group->GetChildren());
    EXPECT_EQ(PortAt(*b, 0), link->GetToPort());

    // Expects the members in the order added: first shape, second shape, link. The casts are
    // unchecked, so another order would break them. Ports are compared within the given group, so
    // a link still pointing into the original group fails.
    auto check = [](CFOGroupShape* g) {
        POSITION pos = g->GetChildren().GetHeadPosition();
        CFODrawPortsShape* ca = static_cast<CFODrawPortsShape*>(g->GetChildren().GetNext(pos));
        CFODrawPortsShape* cb = static_cast<CFODrawPortsShape*>(g->GetChildren().GetNext(pos));
        TestLink* cl = static_cast<TestLink*>(g->GetChildren().GetNext(pos));
        EXPECT_EQ(PortAt(*ca, 0), cl->GetFromPort());
        EXPECT_EQ(PortAt(*cb, 0), cl->GetToPort());
        // A port copied on its own brings a copy of its link. Within a group it must end up with
        // just the group's own link, not that one and a second copy.
        EXPECT_EQ(1, PortAt(*ca, 0)->GetLinkCount());
    };
    CFODrawShape* copy = group->Copy();
    Held hc(copy);
    check(static_cast<CFOGroupShape*>(copy));

    const std::vector<BYTE> bytes = StoreBytes([&](CArchive& ar) { ar << static_cast<const CObject*>(group); });
    CObject* pLoaded = nullptr;
    LoadBytes(bytes, [&](CArchive& ar) { ar >> pLoaded; });
    Held hl(static_cast<CFODrawShape*>(pLoaded));
    check(static_cast<CFOGroupShape*>(pLoaded));
}

TEST(CFOGroupShape, AGroupNamedAmongItsOwnMembersFailsToLoad)
{
    // Directly, and inside a composite member (containers of either kind
    // are watched together).
    for (bool viaComposite : {false, true})
    {
        // Such a group would hold a reference on itself and never be freed, and drawing or
        // hit-testing, which walk the members, would never end.
        CFOGroupShape* group = new CFOGroupShape;
        Held hg(group);
        if (viaComposite)
            group->AddChild(new CFOCompositeShape);
        std::vector<BYTE> bytes = StoreBytes([&](CArchive& ar) { ar << static_cast<const CObject*>(group); });
        // The innermost member count is the last field: make it 1 and name
        // the group (object index 2) as the member.
        const int one = 1;
        // The count of an empty container is four zero bytes at the very end, so overwriting them
        // claims one member, and the two bytes added next are read as that member.
        std::memcpy(&bytes[bytes.size() - 4], &one, 4);
        // The archive numbers classes and objects together from 1: the group's class is 1 and the
        // group 2. The tag is a 16-bit value, low byte first.
        bytes.push_back(2);
        bytes.push_back(0);
        bool failed = false;
        try
        {
            CObject* pLoaded = nullptr;
            LoadBytes(bytes, [&](CArchive& ar) { ar >> pLoaded; });
        }
        catch (CArchiveException* e)
        {
            failed = true;
            // MFC exceptions are thrown as pointers, and whoever catches one has to delete it.
            e->Delete();
        }
        EXPECT_TRUE(failed) << viaComposite;
    }
}

TEST(CFOPortShape, FigureKindsAndTheirHitBox)
{
    struct Case
    {
        int kind;
        bool corner; // whether the box's top-left corner is painted
        bool drawn;
    };
    // Kind 0 fills its box to the corners, 1 and 2 leave the corner free, and 3 paints nothing.
    const Case cases[] = {{0, true, true}, {1, false, true}, {2, false, true}, {3, false, false}};
    for (const Case& c : cases)
    {
        CFOPortShape port;
        port.Attach(20, 20, nullptr);
        CFOCompProperties* p = port.GetDefaultProperty();
        p->SetPortOption(c.kind);
        p->SetPenWidth(1);
        p->SetPenColor(RGB(0, 0, 0));
        p->SetFillType(1);
        p->SetFillColor(RGB(255, 0, 0));
        Canvas canvas(40, 40);
        port.OnDraw(canvas.dc());
        // The figure spans a quarter of the port size each way: (18, 18)-(22, 22).
        EXPECT_EQ(c.drawn, canvas.at(18, 20) != RGB(255, 255, 255)) << c.kind;
        EXPECT_EQ(c.corner, canvas.at(18, 18) != RGB(255, 255, 255)) << c.kind;
        // One pixel past the figure's right edge at 22, so neither pen nor fill may spread beyond
        // it.
        EXPECT_EQ(RGB(255, 255, 255), canvas.at(23, 20)) << c.kind;
        // (16, 16) is 4 up and left of the position. The box does not follow the figure, so even
        // kind 3, which is invisible, can be hit.
        EXPECT_TRUE(port.HitTest(CPoint(16, 16))) << c.kind; // the 8 x 8 box all the same
    }
}

TEST(CFOPortShape, ACopyHasCopiesOfTheLinksAndNoParent)
{
    CFORectShape* a = NewRect(0, 0, 40, 40);
    CFORectShape* b = NewRect(100, 0, 140, 40);
    Held ha(a), hb(b);
    TestLink* one = new TestLink;
    TestLink* two = new TestLink;
    Held h1(one), h2(two);
    // The links run in opposite directions, so the copied port has to bring both outgoing and
    // incoming ones.
    one->Connect(PortAt(*a, 0), PortAt(*b, 0));
    two->Connect(PortAt(*b, 0), PortAt(*a, 0));
    CFODrawShape* copy = PortAt(*a, 0)->Copy();
    Held hc(copy);
    CFOPortShape* port = static_cast<CFOPortShape*>(copy);
    EXPECT_EQ(nullptr, port->GetParent());
    ASSERT_EQ(2, port->GetLinkCount());
    EXPECT_NE(one, port->GetLinks().GetHead());
    // The copied link is tied neither to the original port nor to the new one. The key kept below
    // is what allows a later relink.
    EXPECT_EQ(nullptr, static_cast<TestLink*>(port->GetLinks().GetHead())->GetFromPort());
    EXPECT_EQ(PortAt(*a, 0)->GetKey(), port->GetKey());
}

TEST(CFODrawPortsShape, SetRectKeepsTheAreaUntilTheNextUpdate)
{
    CFORectShape* rect = NewRect(0, 0, 40, 40);
    Held h(rect);
    rect->SetRect(CRect(100, 100, 200, 200));
    EXPECT_EQ(CRect(100, 100, 200, 200), rect->GetPositionRect());
    // (20, 20) lies only in the old rectangle, so the area used for hit-testing is still the old
    // one. SetRect does not touch the points, and UpdateComp therefore discards the new rectangle.
    EXPECT_TRUE(rect->GetArea()->PtInArea(20, 20, 8));
    rect->UpdateComp();
    EXPECT_EQ(CRect(0, 0, 40, 40), rect->GetPositionRect()); // the points decide again
}

TEST(CFOGroupShape, AnEmptyGroupAndLoadingTwice)
{
    CFOGroupShape* empty = new CFOGroupShape;
    Held he(empty);
    empty->Create(CRect(10, 10, 50, 50), L"");
    EXPECT_EQ(CRect(0, 0, 0, 0), empty->GetPositionRect());
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(CPoint(0, 0), CPoint(empty->GetPointData()[i]));
    EXPECT_EQ(89, empty->GetDefaultProperty()->GetType());
    empty->OnLButtonUp(0, CPoint(0, 0)); // its own handler, no member to reach

    CFOGroupShape* group = new CFOGroupShape;
    Held hg(group);
    group->AddChild(NewRect(0, 0, 10, 10));
    // Calling Serialize directly stores no class or object tag, which is what allows the bytes to
    // be read into a group that already exists.
    const std::vector<BYTE> bytes = StoreBytes([&](CArchive& ar) { group->Serialize(ar); });
    CFOGroupShape* target = new CFOGroupShape;
    Held ht(target);
    LoadBytes(bytes, [&](CArchive& ar) { target->Serialize(ar); });
    LoadBytes(bytes, [&](CArchive& ar) { target->Serialize(ar); });
    // Loading adds to the members already present, 1 + 1 = 2. A group that is to match the stored
    // one must be empty beforehand.
    EXPECT_EQ(2, target->GetChildCount());
}
