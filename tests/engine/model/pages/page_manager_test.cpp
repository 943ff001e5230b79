// The pages of a document: identifiers, default captions, the current page
// and what the observers hear, the modified state, the stored record and
// damaged document files.
#include "PagesTestSupport.h"
#include "ScratchFolder.h"

#include "engine/model/FOMultiPageModelManager.h"
#include "engine/model/FOObserver.h"
#include "engine/shapes/FOPageProperties.h"
#include "framework/Archive.h"
#include "tests/engine/ArchiveBytes.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace {
// What a navigator hears, in order; it may leave the list while it is told.
class CHintLog : public CFOObserver
{
public:
    // One notification as it arrived. The pointers are kept for comparison with known objects, so
    // an entry may outlive the object it names as long as nobody follows the pointer.
    struct Entry
    {
        CObject* pSender;
        int nHint;
        CObject* pParam;
    };
    void OnUpdate(CObject* pSender, int nHint, CObject* pParam) override
    {
        // The entry is recorded before the observer leaves the list, so the notice that makes it
        // leave is still in the log.
        entries.push_back({pSender, nHint, pParam});
        if (pOrder)
            pOrder->push_back("manager " + std::to_string(nHint));
        // Leaving here changes the manager's observer list while the manager is still telling it.
        // This is the case the destruction test sets up.
        if (pLeaveFrom)
            pLeaveFrom->RemoveObserver(this);
    }
    std::vector<Entry> entries;
    // Several observers can share this list, which gives one order across all of them. Null means
    // that only the observer's own entries are kept.
    std::vector<std::string>* pOrder = nullptr;
    CFOMultiPageModelManager* pLeaveFrom = nullptr;
};

// Notes when a page goes away.
class CPageGone : public CFOObserver
{
public:
    // The list is used without a null check, so pOrder has to be set before an observed page is
    // destroyed.
    void OnUpdate(CObject*, int nHint, CObject*) override
    {
        if (nHint == FO_HINT_PAGE_DESTROYED)
            pOrder->push_back("page gone");
    }
    std::vector<std::string>* pOrder = nullptr;
};

std::vector<CString> Captions(const CFOMultiPageModelManager& m)
{
    std::vector<CString> v;
    for (POSITION pos = m.GetPages().GetHeadPosition(); pos;)
        v.push_back(m.GetPages().GetNext(pos)->GetCaption());
    return v;
}

std::vector<BYTE> Store(CFOMultiPageModelManager& m)
{
    return StoreBytes([&](CArchive& ar) { m.Serialize(ar); });
}

// The manager is declared last and therefore destroyed first, while the printer source and its
// scope are still in place for its pages.
class PageManager : public ::testing::Test
{
protected:
    CTestPrinterSource m_printers;
    CPrinterScope m_scope{&m_printers};
    CFOMultiPageModelManager m_manager;
};
}

TEST_F(PageManager, IdentifiersStartAt1000AndFillGaps)
{
    // Asking for an identifier does not reserve it: the first page added afterwards still gets
    // 1000.
    EXPECT_EQ(1000, m_manager.NewPageId());
    CFOMultiPageModel* a = m_manager.AddNewPage(L"a");
    CFOMultiPageModel* b = m_manager.AddNewPage(L"b");
    EXPECT_EQ(1000, a->GetPageId());
    EXPECT_EQ(1001, b->GetPageId());
    // Moving b from 1001 to 1002 opens a gap, and the next identifier is the lowest free one, not
    // one past the highest.
    b->SetPageId(1002);
    EXPECT_EQ(1001, m_manager.NewPageId());
    EXPECT_EQ(b, m_manager.FindPageById(1002));
    EXPECT_EQ(nullptr, m_manager.FindPageById(1001));
    EXPECT_FALSE(m_manager.PageIdExists(1001));
    EXPECT_EQ(CString(L"1002"), b->GetPageNumberText());
    EXPECT_EQ(CString(L"b"), b->GetPageLabelText());
}

TEST_F(PageManager, DefaultCaptionsSkipTakenOnes)
{
    m_manager.AddNewPage(L"Page0");
    m_manager.AddNewPage(L"Page2");
    // An empty caption asks for a default one. The search counts up from 0: Page0 is taken, so
    // this page becomes Page1, and the next finds 1 and 2 taken and becomes Page3.
    CFOMultiPageModel* pNew = m_manager.AddNewPage(CString());
    EXPECT_EQ(CString(L"Page1"), pNew->GetCaption());
    EXPECT_EQ(CString(L"Page3"), m_manager.AddNewPage(CString())->GetCaption());

    // With FALSE a free caption is returned unchanged; with TRUE a number is added even though the
    // plain one is free. An empty caption falls back to Page.
    EXPECT_EQ(CString(L"Notes"), m_manager.MakeUniqueCaption(L"Notes", FALSE));
    EXPECT_EQ(CString(L"Notes0"), m_manager.MakeUniqueCaption(L"Notes", TRUE));
    EXPECT_EQ(CString(L"Page"), m_manager.MakeUniqueCaption(CString(), FALSE));
    // Captions compare case and all.
    EXPECT_EQ(CString(L"page0"), m_manager.MakeUniqueCaption(L"page0", FALSE));
    EXPECT_FALSE(m_manager.CaptionExists(L"page0"));
    EXPECT_EQ(pNew, m_manager.FindPageByName(L"Page1"));
}

TEST_F(PageManager, NewPagesBecomeCurrentAndObserversHearIt)
{
    CHintLog log;
    // The second registration of the same observer and the null one must have no effect. The three
    // pages added below therefore leave three entries, not six.
    m_manager.AddObserver(&log);
    m_manager.AddObserver(&log);
    m_manager.AddObserver(nullptr);
    CFOMultiPageModel* a = m_manager.AddNewPage(L"a");
    CFOMultiPageModel* c = m_manager.AddNewPage(L"c");
    // The new page goes directly behind the given one, so b lands between a and c although it was
    // added last.
    CFOMultiPageModel* b = m_manager.InsertNewPage(a, L"b");
    EXPECT_EQ((std::vector<CString>{L"a", L"b", L"c"}), Captions(m_manager));
    EXPECT_EQ(b, m_manager.GetCurrentPage());
    EXPECT_EQ(&m_manager, b->GetManager());
    EXPECT_TRUE(a->IsSelected() && b->IsSelected() && c->IsSelected()) << "the caller clears the old selection";
    ASSERT_EQ(3u, log.entries.size());
    for (const auto& e : log.entries)
    {
        EXPECT_EQ(&m_manager, e.pSender);
        EXPECT_EQ(FO_HINT_ACTION, e.nHint);
    }
    EXPECT_EQ(b, log.entries.back().pParam);

    // Three activations succeed here (by caption, first and last), which takes the log from 3
    // entries to 6. The unknown identifier 4711 adds none and leaves c current.
    EXPECT_TRUE(m_manager.ActivatePageByCaption(L"c"));
    EXPECT_EQ(c, m_manager.GetCurrentPage());
    EXPECT_FALSE(m_manager.ActivatePage(4711));
    EXPECT_EQ(c, m_manager.GetCurrentPage());
    EXPECT_TRUE(m_manager.ActivateFirstPage());
    EXPECT_EQ(a, m_manager.GetCurrentPage());
    EXPECT_TRUE(m_manager.ActivateLastPage());
    EXPECT_EQ(c, m_manager.GetCurrentPage());
    EXPECT_TRUE(m_manager.IsFirstPage(a));
    EXPECT_FALSE(m_manager.IsFirstPage(nullptr));
    EXPECT_EQ(6u, log.entries.size()) << "a failed activation tells nobody";

    // This leaves c as the one selected page. Taking it also clears its selection, so the second
    // call finds nothing and returns null.
    a->SetSelected(FALSE);
    b->SetSelected(FALSE);
    EXPECT_EQ(c, m_manager.TakeSelectedPage());
    EXPECT_FALSE(c->IsSelected());
    EXPECT_EQ(nullptr, m_manager.TakeSelectedPage());
    // The log is a local and dies before the fixture's manager, which notifies its observers once
    // more when it is destroyed. Without this call it would reach a dead object.
    m_manager.RemoveObserver(&log);
}

TEST_F(PageManager, RemovingAPageMakesItsNeighbourCurrent)
{
    // The page before the removed one becomes current, and the first page, which has none before
    // it, hands over to the one behind it. Removing b from a, b, c makes a current, although c was
    // current until then.
    const struct
    {
        int nRemoved;
        int nCurrent;
    } cases[] = {{0, 1}, {1, 0}, {2, 1}};
    for (const auto& c : cases)
    {
        CFOMultiPageModelManager m;
        // A braced list is evaluated from left to right, so the pages get 1000, 1001 and 1002 in
        // array order. The identifier check below relies on that.
        CFOMultiPageModel* pages[3] = {m.AddNewPage(L"a"), m.AddNewPage(L"b"), m.AddNewPage(L"c")};
        CHintLog log;
        // The log joins after the pages were added, so its single entry comes from the removal.
        m.AddObserver(&log);
        EXPECT_EQ(pages[c.nCurrent], m.RemovePage(pages[c.nRemoved])) << c.nRemoved;
        EXPECT_EQ(pages[c.nCurrent], m.GetCurrentPage()) << c.nRemoved;
        EXPECT_EQ(2, m.GetPageCount());
        ASSERT_EQ(1u, log.entries.size());
        EXPECT_EQ(pages[c.nCurrent], log.entries[0].pParam);
        // Still alive: the caller deletes it.
        EXPECT_EQ(1000 + c.nRemoved, pages[c.nRemoved]->GetPageId());
        // RemovePage only takes the page off the manager's list. From then on the caller owns it
        // and has to delete it, since the manager's destructor no longer reaches it.
        pages[c.nRemoved]->DeletePage();
        m.RemoveObserver(&log);
    }

    CFOMultiPageModel* pOnly = m_manager.AddNewPage(L"only");
    // A manager does not give up its last page, and null or a page it does not hold is refused as
    // well. All three cases return null and leave the list alone; the final count of 2 confirms
    // it.
    EXPECT_EQ(nullptr, m_manager.RemovePage(pOnly));
    EXPECT_EQ(nullptr, m_manager.RemovePage(nullptr));
    CFOMultiPageModel stranger;
    m_manager.AddNewPage(L"second");
    EXPECT_EQ(nullptr, m_manager.RemovePage(&stranger));
    EXPECT_EQ(2, m_manager.GetPageCount());
}

TEST_F(PageManager, ObserversHear3084BeforeAnyPageIsDeleted)
{
    std::vector<std::string> order;
    CHintLog leaving;
    CHintLog staying;
    CPageGone gone;
    leaving.pOrder = &order;
    staying.pOrder = &order;
    gone.pOrder = &order;
    {
        // The observers are declared outside this block so that they outlive the manager, whose
        // destructor does the notifying at the closing brace.
        CFOMultiPageModelManager m;
        m.AddNewPage(L"a")->AddObserver(&gone);
        m.AddObserver(&leaving);
        m.AddObserver(&staying);
        leaving.pLeaveFrom = &m;
    }
    // The first observer removes itself while being told, and the second must still get its
    // notice. The page's own observer comes last because the manager tells its list before it
    // deletes the pages.
    EXPECT_EQ((std::vector<std::string>{"manager 3084", "manager 3084", "page gone"}), order);
    EXPECT_EQ(nullptr, staying.entries[0].pParam);
}

TEST_F(PageManager, ModifiedWhenAnyPageIs)
{
    CFOMultiPageModel* a = m_manager.AddNewPage(L"a");
    CFOMultiPageModel* b = m_manager.AddNewPage(L"b");
    // A freshly added page counts as modified. Clearing through the manager reaches both pages,
    // and afterwards one modified page is enough to make the manager modified again.
    EXPECT_TRUE(m_manager.IsModified());
    m_manager.SetModified(FALSE);
    EXPECT_FALSE(a->GetModifiedFlag());
    EXPECT_FALSE(b->GetModifiedFlag());
    EXPECT_FALSE(m_manager.IsModified());
    b->SetModifiedFlag(TRUE);
    EXPECT_TRUE(m_manager.IsModified());
}

TEST_F(PageManager, CountsAndExtentsOverAllPages)
{
    EXPECT_EQ(0, m_manager.GetMaxCanvasBottom());
    CFOMultiPageModel* a = m_manager.AddNewPage(L"a");
    CFOMultiPageModel* b = m_manager.AddNewPage(L"b");
    a->SetCanvasRect(CRect(0, 0, 100, 3000));
    b->SetCanvasRect(CRect(0, 0, 100, 200));
    // The result is the largest bottom edge, not the sum, which would be 3200. Without pages it is
    // 0.
    EXPECT_EQ(3000, m_manager.GetMaxCanvasBottom());
    for (CFODataModel* p : {static_cast<CFODataModel*>(a), static_cast<CFODataModel*>(b)})
    {
        CFORectShape* r = NewRect(0, 0);
        p->InsertShape(r);
        // This gives up the test's own reference. The page holds another, so the shape stays alive
        // and is counted below.
        r->Release();
    }
    EXPECT_EQ(2, m_manager.GetVisibleShapeCount());
    m_manager.ResetAllPages();
    EXPECT_EQ(0, m_manager.GetVisibleShapeCount());

    CFOMultiPageModelManager empty;
    // On an empty manager this adds a page with the default caption, makes it current and selects
    // it.
    empty.InitCurrentPage();
    ASSERT_EQ(1, empty.GetPageCount());
    EXPECT_EQ(CString(L"Page0"), empty.GetCurrentPage()->GetCaption());
    EXPECT_TRUE(empty.GetCurrentPage()->IsSelected());
    EXPECT_FALSE(empty.RemovePage(empty.GetCurrentPage()));
}

TEST_F(PageManager, TheStoredRecordIsACountAndThePages)
{
    CFOMultiPageModel* pPage = m_manager.AddNewPage(L"Intro");
    pPage->SetExtraText(L"note");
    pPage->SetExtraNumber(-7);
    const std::vector<BYTE> page = RecordOf(*pPage);
    std::vector<BYTE> tail;
    PutString(tail, L"note");
    PutInt(tail, -7);
    // The comparison below steps back from the end by the size of the tail, which is valid only if
    // the page record is longer.
    ASSERT_GT(page.size(), tail.size());
    EXPECT_EQ(tail, std::vector<BYTE>(page.end() - tail.size(), page.end())) << "the page model's record, then extras";

    std::vector<BYTE> b;
    // The expected bytes are built by hand: the page count, the tag that introduces the class by
    // name, then the page's own record.
    PutInt(b, 1);
    PutNewClass(b, "CFOMultiPageModel");
    PutBytes(b, page);
    EXPECT_EQ(b, Store(m_manager));
}

TEST_F(PageManager, LoadingAppendsThePagesAndChoosesNoCurrentPage)
{
    CFOMultiPageModelManager source;
    for (const wchar_t* caption : {L"one", L"two", L"three"})
    {
        CFOMultiPageModel* p = source.AddNewPage(caption);
        CFORectShape* r = NewRect(0, 0);
        p->InsertShape(r);
        r->Release();
        // The length of the caption serves as a number to recognise the page by: three gets 5,
        // which is checked after loading.
        p->SetExtraNumber(static_cast<int>(wcslen(caption)));
    }
    const std::vector<BYTE> stored = Store(source);

    CFOMultiPageModel* pMine = m_manager.AddNewPage(L"mine");
    LoadBytes(stored, [&](CArchive& ar) { m_manager.Serialize(ar); });
    EXPECT_EQ((std::vector<CString>{L"mine", L"one", L"two", L"three"}), Captions(m_manager));
    // Loading adds behind the pages already there and does not move the current page. Each loaded
    // page must also point to its new manager.
    EXPECT_EQ(pMine, m_manager.GetCurrentPage());
    for (POSITION pos = m_manager.GetPages().GetHeadPosition(); pos;)
        EXPECT_EQ(&m_manager, m_manager.GetPages().GetNext(pos)->GetManager());
    CFOMultiPageModel* pThree = m_manager.FindPageByCaption(L"three");
    ASSERT_NE(nullptr, pThree);
    EXPECT_EQ(5, pThree->GetExtraNumber());
    EXPECT_EQ(1, pThree->GetShapeCount());
    // It was the third page of the source and keeps that identifier, although it is now the fourth
    // in the list.
    EXPECT_EQ(1002, pThree->GetPageId());
}

TEST_F(PageManager, DamagedDocumentsAreRefusedAndLeaveTheListAsItWas)
{
    CFOMultiPageModelManager source;
    source.AddNewPage(L"one");
    source.AddNewPage(L"two");
    const std::vector<BYTE> stored = Store(source);

    // True needs both halves: an archive exception was thrown, and the manager still holds just
    // its own page as the current one. A load that ends without an exception counts as not
    // refused.
    auto refused = [&](const std::vector<BYTE>& bytes) {
        CFOMultiPageModelManager m;
        m.AddNewPage(L"mine");
        try
        {
            LoadBytes(bytes, [&](CArchive& ar) { m.Serialize(ar); });
        }
        catch (CArchiveException* e)
        {
            e->Delete();
            return m.GetPageCount() == 1 && m.GetCurrentPage() == m.GetPages().GetHead();
        }
        return false;
    };
    // Each proper prefix is tried, the empty one included. The loop stops short of the full
    // length, which would load.
    for (size_t n = 0; n < stored.size(); ++n)
        ASSERT_TRUE(refused(std::vector<BYTE>(stored.begin(), stored.begin() + n))) << "cut at " << n;
    for (int count : {0x7FFFFFFF, -1, 3})
    {
        std::vector<BYTE> damaged = stored;
        // The page count is the first four bytes, and the true value is 2. Even 3, one more than
        // stored, must be refused, and the 1 MiB bound shows that memory is not reserved on the
        // word of the count.
        std::memcpy(damaged.data(), &count, 4);
        CAllocationWatch watch;
        EXPECT_TRUE(refused(damaged)) << count;
        EXPECT_LT(watch.Largest(), size_t(1) << 20) << count;
    }
    // One page listed twice (the second entry names the first page again):
    // it would be deleted twice.
    CFOMultiPageModelManager single;
    single.AddNewPage(L"one");
    std::vector<BYTE> twice = Store(single);
    const int two = 2;
    // The count becomes 2, but instead of a second page the record gets a reference. The class has
    // taken number 1 and the page number 2.
    std::memcpy(twice.data(), &two, 4);
    PutWord(twice, 2); // the object read first
    EXPECT_TRUE(refused(twice));
}

TEST_F(PageManager, DocumentFiles)
{
    ScratchFolder folder;
    const CString path = folder.Path(L"doc.qvp");
    m_manager.AddNewPage(L"one");
    m_manager.AddNewPage(L"two");
    ASSERT_TRUE(m_manager.SaveToFile(path));
    const std::vector<BYTE> saved = ReadWholeFile(path);

    CFOMultiPageModelManager loaded;
    ASSERT_TRUE(loaded.LoadFromFile(path));
    EXPECT_EQ((std::vector<CString>{L"one", L"two"}), Captions(loaded));

    const CString emptyPath = folder.Path(L"empty.qvp");
    WriteWholeFile(emptyPath, {});
    // LoadFromFile accepts a file of zero bytes and leaves the two pages in place, whereas
    // Serialize refuses zero bytes from an archive.
    EXPECT_TRUE(loaded.LoadFromFile(emptyPath));
    EXPECT_EQ(2, loaded.GetPageCount());

    const CString cutPath = folder.Path(L"cut.qvp");
    // The record ends with the last page's extra number, a four-byte integer, so this cut falls
    // inside it. The pages loaded earlier must survive the failure.
    WriteWholeFile(cutPath, std::vector<BYTE>(saved.begin(), saved.end() - 3));
    EXPECT_FALSE(loaded.LoadFromFile(cutPath));
    EXPECT_EQ(2, loaded.GetPageCount());
    EXPECT_FALSE(loaded.LoadFromFile(folder.Path(L"missing.qvp")));

    // A document that failed to load is not written over the whole one.
    ASSERT_TRUE(loaded.SaveToFile(path));
    // Equal bytes show that the failed loads changed neither the page list nor the contents of its
    // pages.
    EXPECT_EQ(saved, ReadWholeFile(path));
}
