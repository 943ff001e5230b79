// Links find their ports again by the ports' names after a load or a copy;
// the two ways of re-attaching differ on names that find nothing.
#include "PagesTestSupport.h"
#include "ScratchFolder.h"

#include "engine/lines/FOLinkShape.h"
#include "engine/model/FOMultiPageModelManager.h"

#include "engine/shapes/FOPortShape.h"
#include "framework/Archive.h"
#include "tests/engine/ArchiveBytes.h"

#include <gtest/gtest.h>

namespace {
// Joins small pages of rectangles with links and checks both directions of each connection: the
// link's end pointers, and the list of links that the port keeps. Most tests start from Joined,
// change port names or link keys, then run a load, a copy or one of the relinking calls. An edited
// key takes effect only when such a call looks it up among the ports. Shapes are read back by
// index, which relies on page order: rectangles are inserted first and the link last, so index 2
// is the link.
CFOPortShape* PortOf(CFODrawShape* pShape)
{
    // The cast is unchecked, so the caller must pass a shape that really derives from
    // CFODrawPortsShape.
    return static_cast<CFODrawPortsShape*>(pShape)->GetPorts().GetHead();
}

bool Lists(const CFOPortShape* pPort, const CFODrawShape* pLink)
{
    // Asks the port's side of the connection. The link's own end pointers play no part, so a test
    // using both notices when the two sides disagree.
    return pPort->GetLinks().Find(pLink) != nullptr;
}

// Two rectangles on the page joined by a link from the first to the second.
struct Joined
{
    // The page keeps the three shapes alive once the constructor has released its references; the
    // raw pointers below own nothing and are valid while the page holds the shapes.
    CFODataModel page;
    CFORectShape* a = NewRect(0, 0);
    CFORectShape* b = NewRect(200, 0);
    CPageLink* link = new CPageLink;

    Joined()
    {
        // A new link needs its reference taken by hand, while NewRect hands over a rectangle that
        // already carries one for the caller to release.
        link->AddRef();
        page.InsertShape(a);
        page.InsertShape(b);
        // Connecting comes before the link's insertion, because insertion records the keys of the
        // ports the link has at that moment.
        link->Connect(PortOf(a), PortOf(b));
        page.InsertShape(link);
        a->Release();
        b->Release();
        link->Release();
    }
};

class LinkRelink : public ::testing::Test
{
protected:
    // Declared before the scope that takes its address: members are built in this order and
    // destroyed in reverse, so the scope ends while the source still exists.
    CTestPrinterSource m_printers;
    CPrinterScope m_scope{&m_printers};
};
}

TEST_F(LinkRelink, ALoadedLinkIsAttachedToTheSamePortsAgain)
{
    Joined j;
    const std::vector<BYTE> stored = StoreBytes([&](CArchive& ar) { j.page.Serialize(ar); });
    CFODataModel page;
    LoadBytes(stored, [&](CArchive& ar) { page.Serialize(ar); });
    const std::vector<CFODrawShape*> shapes = ShapesOf(page);
    ASSERT_EQ(3u, shapes.size());
    CPageLink* pLink = dynamic_cast<CPageLink*>(shapes[2]);
    ASSERT_NE(nullptr, pLink);
    EXPECT_EQ(PortOf(shapes[0]), pLink->GetFromPort());
    EXPECT_EQ(PortOf(shapes[1]), pLink->GetToPort());
    // The key must survive storing unchanged, since it is what ties the loaded link to the loaded
    // port.
    EXPECT_EQ(PortOf(j.a)->GetKey(), PortOf(shapes[0])->GetKey());
    EXPECT_TRUE(Lists(PortOf(shapes[0]), pLink));
    EXPECT_TRUE(Lists(PortOf(shapes[1]), pLink));
}

TEST_F(LinkRelink, ACopiedPageAttachesItsCopiedLinks)
{
    Joined j;
    CFODataModel* pCopy = j.page.Clone();
    const std::vector<CFODrawShape*> shapes = ShapesOf(*pCopy);
    ASSERT_EQ(3u, shapes.size());
    IFOLinkEnds* pLink = FOAsLink(shapes[2]);
    ASSERT_NE(nullptr, pLink);
    // The expected ports belong to the copied rectangles, so a link still pointing into the
    // original page fails here.
    EXPECT_EQ(PortOf(shapes[0]), pLink->GetFromPort());
    EXPECT_EQ(PortOf(shapes[1]), pLink->GetToPort());
    delete pCopy;
}

TEST_F(LinkRelink, PortsSharingANameGiveTheFirstInShapeOrder)
{
    Joined j;
    PortOf(j.a)->GetDefaultProperty()->SetName(L"twin");
    PortOf(j.b)->GetDefaultProperty()->SetName(L"twin");
    j.link->SetFromPortKey(L"twin");
    j.link->SetToPortKey(L"twin");
    j.page.ReconnectLinks(j.page.GetShapes());
    // Both ends ask for "twin" and the first rectangle's port comes first, so the "to" end moves
    // from b to a and both ends share one port.
    EXPECT_EQ(PortOf(j.a), j.link->GetFromPort());
    EXPECT_EQ(PortOf(j.a), j.link->GetToPort());
    // No end refers to b's port any more, so its list must have dropped the link as well.
    EXPECT_FALSE(Lists(PortOf(j.b), j.link));
}

TEST_F(LinkRelink, ANameThatFindsNothingKeepsOrDetachesThatEnd)
{
    {
        Joined j;
        j.link->SetFromPortKey(L"gone");
        j.page.ReconnectLinks(j.page.GetShapes());
        // The end keeps its port although the key names nothing, so after ReconnectLinks key and
        // port may disagree.
        EXPECT_EQ(PortOf(j.a), j.link->GetFromPort()) << "reconnecting keeps the end";
        EXPECT_EQ(CString(L"gone"), j.link->GetFromPortKey());
        EXPECT_EQ(PortOf(j.b), j.link->GetToPort());
        EXPECT_EQ(0, j.link->nClips);
    }
    {
        // A fresh pair is needed, because the block above leaves its link with a key that matches
        // no port.
        Joined j;
        j.link->SetFromPortKey(L"gone");
        j.page.RelinkShapes(j.page.GetShapes());
        EXPECT_EQ(nullptr, j.link->GetFromPort()) << "relinking detaches the end";
        // Detaching clears the key along with the pointer, and a's port forgets the link; the end
        // that was found keeps its port and key.
        EXPECT_EQ(CString(), j.link->GetFromPortKey());
        EXPECT_EQ(PortOf(j.b), j.link->GetToPort());
        EXPECT_EQ(PortOf(j.b)->GetKey(), j.link->GetToPortKey());
        EXPECT_FALSE(Lists(PortOf(j.a), j.link));
        // The counter separates the two calls: it is still 0 after ReconnectLinks above and 1
        // after RelinkShapes.
        EXPECT_EQ(1, j.link->nClips);
    }
}

TEST_F(LinkRelink, RelinkingAPortListsExactlyTheLinksThatNameIt)
{
    Joined j;
    CPageLink* pOther = new CPageLink;
    pOther->AddRef();
    // Putting a link on the page records its ports' keys (none yet).
    j.page.InsertShape(pOther);
    // Set after the insertion, which would otherwise replace these keys with those of the ports
    // the link has.
    pOther->SetFromPortKey(PortOf(j.b)->GetKey());
    pOther->SetToPortKey(L"elsewhere");
    // A stray entry that names the port no longer.
    CPageLink* pStray = new CPageLink;
    pStray->AddRef();
    // Only the port's list is filled: the stray is not on the page and neither of its keys is set
    // to the port's.
    PortOf(j.b)->AddLink(pStray);

    j.page.RelinkPort(PortOf(j.b));
    const CFOTypedShapeObList<CFODrawShape*>& links = PortOf(j.b)->GetLinks();
    // The two are the joined link, whose "to" key is b's, and pOther, whose "from" key was set to
    // it; the stray is dropped.
    EXPECT_EQ(2, links.GetCount());
    EXPECT_TRUE(Lists(PortOf(j.b), j.link));
    EXPECT_TRUE(Lists(PortOf(j.b), pOther));
    EXPECT_FALSE(Lists(PortOf(j.b), pStray));
    EXPECT_EQ(PortOf(j.b), pOther->GetFromPort());
    // RelinkPort attaches only ends that name the given port, so the end asking for "elsewhere"
    // stays without one.
    EXPECT_EQ(nullptr, pOther->GetToPort());

    CFOCompList ports;
    j.page.CollectPorts(ports, j.page.GetShapes());
    // The expected total counts the rectangles' ports alone, so the two links on the page must add
    // none.
    EXPECT_EQ(static_cast<int>(j.a->GetPorts().GetCount() + j.b->GetPorts().GetCount()), ports.GetCount());
    pOther->Release();
    pStray->Release();
}

TEST_F(LinkRelink, AConnectorLinkFindsItsPortsAfterAFileRoundTrip)
{
    CFODataModel page;
    CFORectShape* a = NewRect(0, 0);
    CFORectShape* b = NewRect(300, 200);
    page.InsertShape(a);
    page.InsertShape(b);
    CFOLinkShape* pLink = new CFOLinkShape;
    pLink->AddRef();
    const POINT pts[2] = {PortOf(a)->GetPosition(), PortOf(b)->GetPosition()};
    pLink->SetLinkPoints(pts, 2, PortOf(a), PortOf(b));
    // Both ports are told about the link explicitly, so that the source page is joined in both
    // directions before it is saved.
    PortOf(a)->AddLink(pLink);
    PortOf(b)->AddLink(pLink);
    page.InsertShape(pLink);
    const CString keyA = PortOf(a)->GetKey();
    const CString keyB = PortOf(b)->GetKey();
    a->Release();
    b->Release();
    pLink->Release();

    ScratchFolder folder;
    const CString path = folder.Path(L"linked.page");
    ASSERT_TRUE(page.SaveToFile(path));
    CFODataModel loaded;
    ASSERT_TRUE(loaded.LoadFromFile(path));
    const std::vector<CFODrawShape*> shapes = ShapesOf(loaded);
    ASSERT_EQ(3u, shapes.size());
    CFOLinkShape* pLoaded = dynamic_cast<CFOLinkShape*>(shapes[2]);
    ASSERT_NE(nullptr, pLoaded);
    EXPECT_EQ(PortOf(shapes[0]), pLoaded->GetFromPort());
    EXPECT_EQ(PortOf(shapes[1]), pLoaded->GetToPort());
    EXPECT_EQ(keyA, pLoaded->GetFromPortKey());
    EXPECT_EQ(keyB, pLoaded->GetToPortKey());
    EXPECT_TRUE(Lists(PortOf(shapes[0]), pLoaded));
    EXPECT_TRUE(Lists(PortOf(shapes[1]), pLoaded));
    EXPECT_EQ(shapes[1], pLoaded->GetToShape());
}

// A document's pages attach their own links only: a linked page between two
// pages whose shapes have ports but no link, loaded into a new document and
// into a page that already holds a joined pair.
TEST_F(LinkRelink, EachLoadedPageAttachesItsOwnLinksAndNoneElse)
{
    CFOMultiPageModelManager source;
    for (const wchar_t* caption : {L"before", L"linked", L"after"})
    {
        CFOMultiPageModel* pPage = source.AddNewPage(caption);
        CFORectShape* a = NewRect(0, 0);
        CFORectShape* b = NewRect(200, 0);
        pPage->InsertShape(a);
        pPage->InsertShape(b);
        if (CString(caption) == L"linked")
        {
            CPageLink* link = new CPageLink;
            link->AddRef();
            link->Connect(PortOf(a), PortOf(b));
            pPage->InsertShape(link);
            link->Release();
        }
        a->Release();
        b->Release();
    }
    const std::vector<BYTE> stored = StoreBytes([&](CArchive& ar) { source.Serialize(ar); });

    CFOMultiPageModelManager loaded;
    LoadBytes(stored, [&](CArchive& ar) { loaded.Serialize(ar); });
    ASSERT_EQ(3, loaded.GetPageCount());
    for (const wchar_t* caption : {L"before", L"after"})
    {
        const std::vector<CFODrawShape*> shapes = ShapesOf(*loaded.FindPageByCaption(caption));
        ASSERT_EQ(2u, shapes.size()) << caption;
        // Neither outer page may gain a link, and their ports' lists must be empty too, which
        // would show an attachment made from the wrong page.
        EXPECT_EQ(0, loaded.FindPageByCaption(caption)->GetLinkCount()) << caption;
        EXPECT_TRUE(PortOf(shapes[0])->GetLinks().IsEmpty()) << caption;
        EXPECT_TRUE(PortOf(shapes[1])->GetLinks().IsEmpty()) << caption;
    }
    const std::vector<CFODrawShape*> linked = ShapesOf(*loaded.FindPageByCaption(L"linked"));
    ASSERT_EQ(3u, linked.size());
    CPageLink* pLink = dynamic_cast<CPageLink*>(linked[2]);
    ASSERT_NE(nullptr, pLink);
    EXPECT_EQ(PortOf(linked[0]), pLink->GetFromPort());
    EXPECT_EQ(PortOf(linked[1]), pLink->GetToPort());
    EXPECT_TRUE(Lists(PortOf(linked[0]), pLink));
    EXPECT_TRUE(Lists(PortOf(linked[1]), pLink));

    // A page read into one that holds a joined pair keeps that pair joined.
    Joined j;
    const std::vector<BYTE> plain =
        StoreBytes([&](CArchive& ar) { loaded.FindPageByCaption(L"after")->Serialize(ar); });
    LoadBytes(plain, [&](CArchive& ar) { j.page.Serialize(ar); });
    // Loading adds to the page: the three shapes of the pair and the two rectangles read from
    // "after" make five.
    ASSERT_EQ(5, j.page.GetShapeCount());
    EXPECT_EQ(PortOf(j.a), j.link->GetFromPort());
    EXPECT_EQ(PortOf(j.b), j.link->GetToPort());
    EXPECT_TRUE(Lists(PortOf(j.a), j.link));
    EXPECT_TRUE(Lists(PortOf(j.b), j.link));
}
