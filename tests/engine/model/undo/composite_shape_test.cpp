// The composite shape: labels, port members, members read from files, and
// its stored record with the links among its members.
#include "ScratchFolder.h"
#include "UndoTestSupport.h"

#include "engine/shapes/FOCompositeShape.h"
#include "engine/shapes/FOLinkEnds.h"
#include "engine/shapes/FOPortShape.h"
#include "engine/shapes/FOStaticShape.h"
#include "framework/Archive.h"
#include "framework/File.h"
#include "tests/engine/ArchiveBytes.h"

#include <gtest/gtest.h>

// A storable connector: the drawing-shape record and its two port keys.
class CStoredLink : public CFODrawShape, public CTestLinkEnds
{
    DECLARE_SERIAL(CStoredLink)
public:
    // The default constructor is also what loading uses to make the object before Serialize fills
    // it.
    CStoredLink()
    {
        SetPointCount(2);
        SetPoint(1, CPoint(10, 0));
    }
    // The keys travel with a copy; the ports do not.
    CStoredLink(const CStoredLink& source) : CFODrawShape(source)
    {
        m_strFrom = source.m_strFrom;
        m_strTo = source.m_strTo;
    }
    // Copying a composite copies its members through this override; without it a copied link would
    // lose its type and its keys.
    CFODrawShape* Copy() const override { return new CStoredLink(*this); }
    // The base record comes first and the keys follow in the same order both ways; a change to one
    // branch must be matched in the other or later data is read out of step.
    void Serialize(CArchive& ar) override
    {
        CFODrawShape::Serialize(ar);
        if (ar.IsStoring())
            ar << m_strFrom << m_strTo;
        else
            ar >> m_strFrom >> m_strTo;
    }
};
// Registers the class so that an archive can create it by name. The schema number goes into the
// stored data, and VERSIONABLE_SCHEMA leaves a differing number to Serialize instead of failing
// the load.
IMPLEMENT_SERIAL(CStoredLink, CFODrawShape, VERSIONABLE_SCHEMA | 3)

namespace {
// Gives each test an empty composite at (100, 100) to (300, 200), held by one fixture reference
// that TearDown drops. Expected member positions in the tests build on that origin.
class CompositeShape : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_pComposite = new CFOCompositeShape;
        m_pComposite->AddRef();
        m_pComposite->Create(CRect(100, 100, 300, 200), CString());
    }
    void TearDown() override
    {
        m_pComposite->Release();
    }

    CString TempPath(LPCWSTR name) const { return m_scratch.Path(name); }

    // Writes the member part of a composite holding the given shapes.
    void WriteMembers(const CString& path, std::initializer_list<CFODrawShape*> shapes)
    {
        CFOCompositeShape* pSource = new CFOCompositeShape;
        pSource->AddRef();
        for (CFODrawShape* p : shapes)
        {
            // Takes over the caller's reference once the composite has its own, so callers can
            // create shapes right inside the argument list.
            pSource->AddChild(p);
            p->Release();
        }
        CFile file;
        ASSERT_TRUE(file.Open(path, CFile::modeCreate | CFile::modeWrite));
        {
            // The archive buffers its output, so it is closed and leaves its scope before the file
            // is closed; in the other order the last bytes would have no open file to go to.
            CArchive ar(&file, CArchive::store);
            pSource->SerializeChildren(ar);
            ar.Close();
        }
        file.Close();
        pSource->Release();
    }

    // Returns a 1 x 1 port with one reference that the caller must release or pass on, as
    // WriteMembers does.
    CFOPortShape* NewPort(int x, int y)
    {
        CFOPortShape* p = new CFOPortShape;
        p->AddRef();
        p->Create(CRect(x, y, x + 1, y + 1), CString());
        return p;
    }

    CFOCompositeShape* m_pComposite = nullptr;
    ScratchFolder m_scratch;
};
}

TEST_F(CompositeShape, ANewCompositeIsEmptyAndAllLabels)
{
    EXPECT_EQ(34, m_pComposite->GetDefaultProperty()->GetType());
    EXPECT_EQ(0, m_pComposite->GetChildCount());
    // With no members the all-labels answer is true because nothing contradicts it, so it doesn't
    // imply that a label exists; HasLabel answers that.
    EXPECT_TRUE(m_pComposite->IsAllLabels());
    EXPECT_FALSE(m_pComposite->HasLabel());
    EXPECT_EQ(nullptr, m_pComposite->GetLabel());
    EXPECT_TRUE(m_pComposite->IsRotatable());
}

TEST_F(CompositeShape, ALabelIsPlacedRelativeToTheCompositeAndLocked)
{
    // The rectangle is given upside down, top 40 and bottom 20. The result is both shifted by the
    // composite's corner and put upright: 100 + 20 = 120 for the top, 100 + 40 = 140 for the
    // bottom.
    CFOStaticShape* pLabel = m_pComposite->AddLabel(L"name", L"caption", CRect(10, 40, 90, 20));
    ASSERT_NE(nullptr, pLabel);
    EXPECT_EQ(CRect(110, 120, 190, 140), pLabel->GetRect());
    EXPECT_EQ(1, pLabel->GetRefCount()); // the member list's
    EXPECT_FALSE(pLabel->GetAutoSize());
    EXPECT_EQ(m_pComposite, pLabel->GetOwnerShape());
    const CFOCompProperties* pRecord = pLabel->GetDefaultProperty();
    EXPECT_EQ(CString(L"caption"), pRecord->GetCaption());
    EXPECT_EQ(CString(L"name"), pRecord->GetName());
    EXPECT_EQ(16, pRecord->GetFontSize());
    EXPECT_TRUE(pRecord->IsLocked());
    EXPECT_TRUE(m_pComposite->HasSingleLabel());
    EXPECT_EQ(pLabel, m_pComposite->GetLabel());
    EXPECT_EQ(pLabel, m_pComposite->HitTextChild(CPoint(150, 130)));
    EXPECT_EQ(nullptr, m_pComposite->HitTextChild(CPoint(500, 500)));

    m_pComposite->AddLabel(L"second", L"", CRect(0, 0, 50, 20));
    // GetLabel answers only while there is a single label. With two it returns null, though the
    // members are still all labels.
    EXPECT_EQ(nullptr, m_pComposite->GetLabel());
    EXPECT_TRUE(m_pComposite->IsAllLabels());
    CFORectShape* pRect = NewRect(100, 100);
    m_pComposite->AddChild(pRect);
    pRect->Release();
    EXPECT_FALSE(m_pComposite->IsAllLabels());
}

TEST_F(CompositeShape, ImportingMembersTakesThePortsIntoThePortList)
{
    const CString path = TempPath(L"qv_composite_members.bin");
    WriteMembers(path, {NewPort(100, 100), NewRect(100, 100), NewPort(140, 130)});

    // A composite may have ports of its own, so the test counts the increase instead of a fixed
    // total.
    const int nOwnPorts = m_pComposite->GetPortCount();
    ASSERT_TRUE(m_pComposite->ImportChildrenFromFile(path, FALSE));
    // Of the three stored members only the rectangle stays a child; the two ports move to the port
    // list.
    EXPECT_EQ(1, m_pComposite->GetChildCount());
    EXPECT_EQ(nOwnPorts + 2, m_pComposite->GetPortCount());

    CFOCompositeShape* pPlain = new CFOCompositeShape;
    pPlain->AddRef();
    ASSERT_TRUE(pPlain->ReadChildrenFromFile(path, FALSE));
    // Reading without importing leaves ports among the children, so all three count. The second
    // argument chooses between replacing and appending: with TRUE the same file brings the count
    // from 3 to 6.
    EXPECT_EQ(3, pPlain->GetChildCount());
    ASSERT_TRUE(pPlain->ReadChildrenFromFile(path, TRUE));
    EXPECT_EQ(6, pPlain->GetChildCount());
    pPlain->Release();
}

TEST_F(CompositeShape, AnEmptyFileEmptiesTheMembersAndSucceeds)
{
    // A member is put in first, so that a replacing import of a zero-length file has something to
    // remove.
    CFORectShape* pRect = NewRect(100, 100);
    m_pComposite->AddChild(pRect);
    pRect->Release();
    const CString path = TempPath(L"qv_composite_empty.bin");
    CFile file;
    ASSERT_TRUE(file.Open(path, CFile::modeCreate | CFile::modeWrite));
    file.Close();
    EXPECT_TRUE(m_pComposite->ImportChildrenFromFile(path, FALSE));
    EXPECT_EQ(0, m_pComposite->GetChildCount());
    // A file that can't be opened is a failure, unlike one that opens and turns out empty.
    EXPECT_FALSE(m_pComposite->ImportChildrenFromFile(TempPath(L"qv_no_such_dir\\x.bin"), TRUE));
    EXPECT_FALSE(m_pComposite->ImportChildrenFromResource(12345, L"CompsRes", TRUE));
}

TEST_F(CompositeShape, StoringAndLoadingKeepsALinkBetweenMemberPorts)
{
    CFORectShape* a = NewRect(100, 100);
    CFORectShape* b = NewRect(200, 100);
    CStoredLink* pLink = new CStoredLink;
    pLink->AddRef();
    CFOPortShape* pFrom = a->GetCenterPort();
    CFOPortShape* pTo = b->GetCenterPort();
    // The tie is made from both sides: the link knows its ports and each port lists the link.
    // Setting only one side would leave the pair inconsistent.
    pLink->SetFromPort(pFrom);
    pLink->SetToPort(pTo);
    pFrom->AddLink(pLink);
    pTo->AddLink(pLink);
    m_pComposite->AddChild(a);
    m_pComposite->AddChild(b);
    m_pComposite->AddChild(pLink);

    std::vector<BYTE> bytes = StoreBytes([&](CArchive& ar) { ar << static_cast<CObject*>(m_pComposite); });
    CFOCompositeShape* pLoaded = nullptr;
    LoadBytes(bytes, [&](CArchive& ar) {
        pLoaded = static_cast<CFOCompositeShape*>(ar.ReadObject(RUNTIME_CLASS(CFOCompositeShape)));
    });
    ASSERT_NE(nullptr, pLoaded);
    // A loaded object arrives without a reference for the caller, so one is taken here for the
    // Release below to match.
    pLoaded->AddRef();
    ASSERT_EQ(3, pLoaded->GetChildCount());
    // GetNext advances the position, so the three calls depend on members keeping the order in
    // which they were added: a, b, link.
    POSITION pos = pLoaded->GetChildren().GetHeadPosition();
    CFODrawPortsShape* pA = dynamic_cast<CFODrawPortsShape*>(pLoaded->GetChildren().GetNext(pos));
    CFODrawPortsShape* pB = dynamic_cast<CFODrawPortsShape*>(pLoaded->GetChildren().GetNext(pos));
    IFOLinkEnds* pLoadedLink = FOAsLink(pLoaded->GetChildren().GetNext(pos));
    ASSERT_NE(nullptr, pLoadedLink);
    // The link's own record adds only the two keys, so its port pointers must have been found
    // again among the loaded members. Comparing with the loaded shapes' ports proves it doesn't
    // point elsewhere.
    EXPECT_EQ(pA->GetCenterPort(), pLoadedLink->GetFromPort());
    EXPECT_EQ(pB->GetCenterPort(), pLoadedLink->GetToPort());

    // A copy reconnects its copied link to its copied ports too.
    CFOCompositeShape* pCopy = static_cast<CFOCompositeShape*>(pLoaded->Copy());
    pCopy->AddRef();
    pos = pCopy->GetChildren().GetHeadPosition();
    CFODrawPortsShape* pCopyA = dynamic_cast<CFODrawPortsShape*>(pCopy->GetChildren().GetNext(pos));
    // Steps over the copy of b to reach the link.
    pCopy->GetChildren().GetNext(pos);
    IFOLinkEnds* pCopyLink = FOAsLink(pCopy->GetChildren().GetNext(pos));
    EXPECT_EQ(pCopyA->GetCenterPort(), pCopyLink->GetFromPort());
    pCopy->Release();
    pLoaded->Release();

    // Link and ports refer to each other, so the ports let go of the link before the test gives up
    // its references. The composite still holds all three as members until TearDown.
    pFrom->RemoveAllLinks();
    pTo->RemoveAllLinks();
    a->Release();
    b->Release();
    pLink->Release();
}

TEST_F(CompositeShape, MovesItsMembersAsOne)
{
    CFORectShape* pRect = NewRect(100, 100);
    m_pComposite->AddChild(pRect);
    // The member and the composite start at the same corner, (100, 100), so one shift by (10, 5)
    // must bring both to (110, 105).
    m_pComposite->Offset(10, 5);
    EXPECT_EQ(CPoint(110, 105), pRect->GetRect().TopLeft());
    EXPECT_EQ(CPoint(110, 105), m_pComposite->GetRect().TopLeft());
    pRect->Release();
}
