// The .qvx document: the stored bytes against the fields written out by
// hand, older versions, damaged files, the new profile and its pages, and
// saving without a path.
#include "DocumentTestSupport.h"

#include "engine/lines/FOFreeLineShape.h"
#include "engine/model/FOFormProperties.h"
#include "engine/shapes/FOCompProperties.h"
#include "framework/GdiObjects.h"
#include "framework/LoadArena.h"
#include "whiteboard/app/CoreVantor.h"
#include "whiteboard/app/DocFileVersion.h"
#include "whiteboard/app/PictureFiles.h"

#include <gtest/gtest.h>

using namespace doctest;

namespace {

// Builds whiteboard documents in a scratch folder, saves and opens them, and compares the files
// byte for byte with what ExpectedDocument composes from the same fields. Fill makes the rich
// document of the round-trip tests out of strokes, made shapes and a captured bitmap, and needs
// the two pictures that SetUp writes. Its bytes are saved, read and saved again, or composed as an
// older version. Other tests damage a small document's bytes, step through and copy pages, or
// watch when a save asks, writes or leaves the file alone. DocFileVersion is shared by the
// documents, so several tests check that it is back at 5.
CExtDataModel* Page(CSkelvinDoc& doc, int id)
{
    return static_cast<CExtDataModel*>(doc.GetManager()->FindPageById(id));
}

// Adds a zigzag of five points, 7 apart in x, with y going back and forth by 5. For y = 5 it runs
// (10, 5), (17, 10), (24, 5), (31, 10), (38, 5).
void AddStroke(CExtDataModel* page, int y)
{
    POINT pts[5];
    for (int i = 0; i < 5; ++i)
        pts[i] = {10 + i * 7, y + (i % 2) * 5};
    CFOFreeLineShape* stroke = new CFOFreeLineShape;
    // This reference is the function's own and is given back by the Release below. The stroke
    // lives on through the page, so the Release must come after InsertShape.
    stroke->AddRef();
    stroke->SetPointArray(pts, 5);
    page->InsertShape(stroke);
    stroke->Release();
}

void AddMade(CExtDataModel* page, int type, CRect rc, const CString& path)
{
    // The shape comes back with a reference already counted for the caller, so there is no AddRef
    // here as in AddStroke, only the Release after the page has it.
    CFODrawShape* shape = page->DoCreateShapeByType(type, rc, path);
    ASSERT_NE(nullptr, shape);
    page->InsertShape(shape);
    shape->Release();
}

// A 4 x 3 captured "screen" in one colour.
void CaptureInto(OBackShape* back, COLORREF colour)
{
    HDC screen = ::GetDC(nullptr);
    HDC mem = ::CreateCompatibleDC(screen);
    // Made from the screen's device context, because a new memory context holds a monochrome
    // bitmap and one compatible with it would lose the colour.
    HBITMAP bmp = ::CreateCompatibleBitmap(screen, 4, 3);
    // The context's first bitmap is kept and selected back before the context is deleted, which
    // leaves bmp free to be handed on.
    HGDIOBJ old = ::SelectObject(mem, bmp);
    HBRUSH brush = ::CreateSolidBrush(colour);
    RECT rc = {0, 0, 4, 3};
    ::FillRect(mem, &rc, brush);
    ::DeleteObject(brush);
    ::SelectObject(mem, old);
    ::DeleteDC(mem);
    ::ReleaseDC(nullptr, screen);
    // The handle passes to the CBitmap object here, so this function does not delete it itself.
    CBitmap bitmap;
    bitmap.Attach(bmp);
    back->SetBackBitmap(nullptr, &bitmap);
}

// The document of the fixture: three pages with strokes, a captured screen
// on the screen page, a white board with text shapes and ink bytes, a grey
// board with a background picture and a picture shape, the timer fields,
// two quick-launch items, a play list and the last tool.
class DocumentFile : public ::testing::Test
{
protected:
    // The core object is a singleton that outlives each test, so its folders are set anew to this
    // test's scratch folder. The pictures must exist before Fill names them.
    void SetUp() override
    {
        CCoreVantor::GetInstance().m_strDataFolder = folder.Path(L"");
        CCoreVantor::GetInstance().m_option.m_strGallery = folder.Path(L"gallery");
        ASSERT_TRUE(WritePicture(folder.Path(L"board.png"), 8, 6, RGB(0, 128, 255), CXIMAGE_FORMAT_PNG));
        ASSERT_TRUE(WritePicture(folder.Path(L"photo.png"), 5, 4, RGB(200, 10, 10), CXIMAGE_FORMAT_PNG));
    }

    // Starts from OnNewDocument, which makes the pages 1000, 1001 and 1002, and adds to them.
    // Afterwards they hold 1, 4 and 2 shapes: one stroke; two strokes and two texts; one picture
    // and one stroke. Other tests rely on these counts.
    void Fill(CSkelvinDoc& doc)
    {
        ASSERT_TRUE(doc.OnNewDocument());
        CaptureInto(Page(doc, 1000)->GetBack(), RGB(10, 20, 30));
        AddStroke(Page(doc, 1000), 5);
        CExtDataModel* white = Page(doc, 1001);
        AddStroke(white, 10);
        AddStroke(white, 40);
        // One text starts from an empty rectangle and the next from one of 100 by 60, so the
        // stored bytes cover both.
        AddMade(white, QV_TYPE_TEXT, CRect(100, 100, 100, 100), CString());
        AddMade(white, QV_TYPE_TEXT, CRect(200, 100, 300, 160), CString());
        const BYTE ink[] = {0x00, 0x11, 0x22, 0x33};
        for (BYTE b : ink)
            white->GetInkBytes().Add(b);
        CExtDataModel* grey = Page(doc, 1002);
        grey->GetBack()->SetBackImage(OBackShape::ModePicture, folder.Path(L"board.png"));
        AddMade(grey, QV_TYPE_IMAGE, CRect(30, 30, 30, 30), folder.Path(L"photo.png"));
        AddStroke(grey, 70);

        CBeginMeetingData& m = doc.m_meeting;
        m.m_bShowBackground = 0;
        m.m_strBackground = L"C:\\timer.bmp";
        m.m_nBackgroundKind = 1;
        m.m_nCountDown = 0;
        m.m_nStartMode = 0;
        m.m_tStart = 1700000000;
        m.m_nMinutes = 25;
        m.m_bStretchBackground = 1;
        m.m_bStopMusic = 0;
        m.m_bShowElapsed = 0;
        m.m_nPosition = 8;
        m.m_strReserved = L"x";
        m.m_nTransparency = 35;
        // The spaces round the first path and the capitals in the second are there for
        // UpdateFromPath, which is expected to give a file named "notes.txt" and a web item named
        // by its whole address.
        const wchar_t* tasks[] = {L"  C:\\tools\\notes.txt ", L"HTTP://example.org/agenda"};
        for (int i = 0; i < 2; ++i) {
            CTaskData* task = new CTaskData;
            task->m_strPath = tasks[i];
            task->UpdateFromPath();
            // The places run against the list order: the first item gets 1, the second 0. A reader
            // that took the index for the place would be found out.
            task->m_nPosition = 1 - i;
            doc.m_tasks.Add(task);
        }
        const wchar_t* songs[] = {L"C:\\music\\a.mp3", L"D:\\b.wav"};
        for (int i = 0; i < 2; ++i) {
            CVqItemData* item = new CVqItemData;
            item->m_strPath = songs[i];
            item->m_nPosition = i;
            doc.m_music.m_items.Add(item);
        }
        // A new profile starts with tool 5, so a 7 after opening can only have come from the file.
        doc.m_nLastDrawTool = 7;
    }

    ScratchFolder folder;
};

} // namespace

TEST_F(DocumentFile, WrittenBytesAreTheFieldsInOrderAndReadBackTheSame)
{
    TestDoc doc;
    Fill(doc);
    const CString path = folder.Path(L"profile.qvx");
    ASSERT_TRUE(doc.DoSave(path));
    const std::vector<BYTE> written = ReadWholeFile(path);
    // The expected bytes are put together from the document's fields and not by its own saving
    // code, so a field written twice, left out or moved shows here.
    EXPECT_EQ(ExpectedDocument(doc, 5), written);
    EXPECT_EQ(5, DocFileVersion);
    EXPECT_FALSE(doc.IsModified());

    TestDoc read;
    ASSERT_TRUE(read.OpenDocumentFile(path));
    EXPECT_EQ(3, read.GetManager()->GetPageCount());
    EXPECT_EQ(1000, read.GetManager()->GetCurrentPage()->GetPageId());
    EXPECT_EQ(1, Page(read, 1000)->GetShapeCount());
    EXPECT_EQ(4, Page(read, 1001)->GetShapeCount());
    EXPECT_EQ(2, Page(read, 1002)->GetShapeCount());
    EXPECT_EQ(OBackShape::ModeBitmap, Page(read, 1000)->GetBack()->GetMode());
    EXPECT_EQ(4, Page(read, 1000)->GetBack()->GetBitmap().GetWidth());
    EXPECT_EQ(OBackShape::ModePicture, Page(read, 1002)->GetBack()->GetMode());
    EXPECT_EQ(4, Page(read, 1001)->GetInkBytes().GetSize());
    EXPECT_EQ(0x33, Page(read, 1001)->GetInkBytes()[3]);
    EXPECT_EQ(25, read.m_meeting.m_nMinutes);
    EXPECT_EQ(1700000000, read.m_meeting.m_tStart);
    ASSERT_EQ(2, read.m_tasks.GetSize());
    CTaskData* file = static_cast<CTaskData*>(read.m_tasks[0]);
    CTaskData* web = static_cast<CTaskData*>(read.m_tasks[1]);
    EXPECT_EQ(CString(L"notes.txt"), file->m_strName);
    EXPECT_EQ(CTaskData::KindFile, file->m_nKind);
    EXPECT_EQ(CTaskData::KindWeb, web->m_nKind);
    EXPECT_EQ(CString(L"HTTP://example.org/agenda"), web->m_strName);
    EXPECT_EQ(1, file->m_nPosition);
    ASSERT_EQ(2, read.m_music.m_items.GetSize());
    EXPECT_EQ(CString(L"D:\\b.wav"), static_cast<CVqItemData*>(read.m_music.m_items[1])->m_strPath);
    EXPECT_EQ(7, read.m_nLastDrawTool);

    // Written again, the same bytes.
    const CString again = folder.Path(L"again.qvx");
    ASSERT_TRUE(read.DoSave(again));
    EXPECT_EQ(written, ReadWholeFile(again));
}

// A profile large enough that its open warms memory ahead of the parse
// (framework/LoadArena.h) opens whole and is written again byte for byte.
TEST_F(DocumentFile, ALargeProfileOpensWholeAndIsWrittenAgainTheSame)
{
    // 24,000 strokes of 50 points make 1.2 million points. The size check after the save confirms
    // that this is enough for the warmed path.
    const int kStrokes = 24000;
    TestDoc doc;
    Fill(doc);
    POINT pts[50];
    for (int n = 0; n < kStrokes; ++n) {
        // The remainders keep the points within x 10 to 1909 and y 10 to 1069 however large n
        // grows. For n = 200 and i = 0, 2600 % 1900 + 10 gives x = 710 and 1400 % 1060 + 10 gives
        // y = 350.
        for (int i = 0; i < 50; ++i)
            pts[i] = {10 + (n * 13 + i * 3) % 1900, 10 + (n * 7 + (i % 9) * 4) % 1060};
        CFOFreeLineShape* stroke = new CFOFreeLineShape;
        stroke->AddRef();
        stroke->SetPointArray(pts, 50);
        Page(doc, 1001)->InsertShape(stroke);
        stroke->Release();
    }
    const CString path = folder.Path(L"large.qvx");
    ASSERT_TRUE(doc.DoSave(path));
    const std::vector<BYTE> written = ReadWholeFile(path);
    // A smaller file would open without the warming, and the rest of the test would then pass
    // without having tried it.
    ASSERT_GE(written.size(), CLoadArena::kSmallestRead) << "the profile must be large enough to be warmed";

    TestDoc read;
    ASSERT_TRUE(read.OpenDocumentFile(path));
    EXPECT_EQ(3, read.GetManager()->GetPageCount());
    EXPECT_EQ(4 + kStrokes, Page(read, 1001)->GetShapeCount());
    EXPECT_EQ(2, Page(read, 1002)->GetShapeCount());
    EXPECT_EQ(7, read.m_nLastDrawTool);
    const CString again = folder.Path(L"again.qvx");
    ASSERT_TRUE(read.DoSave(again));
    EXPECT_TRUE(written == ReadWholeFile(again));
}

TEST_F(DocumentFile, OlderVersionsLoadAndSaveAsVersionFive)
{
    TestDoc source;
    Fill(source);
    for (int version : {1, 2, 3, 4}) {
        SCOPED_TRACE(version);
        const CString path = folder.Path(L"old.qvx");
        WriteWholeFile(path, ExpectedDocument(source, version));
        TestDoc doc;
        // Set before the open to show whether the file supplies a tool: version 4 replaces the 9
        // with the 7 of Fill, while versions 1 to 3 leave it.
        doc.m_nLastDrawTool = 9;
        ASSERT_TRUE(doc.OpenDocumentFile(path));
        // Opening an old file must leave the shared version at the current one, or the save below
        // would write the old layout.
        EXPECT_EQ(5, DocFileVersion);
        EXPECT_EQ(3, doc.GetManager()->GetPageCount());
        EXPECT_EQ(4, Page(doc, 1001)->GetShapeCount());
        EXPECT_EQ(0, Page(doc, 1001)->GetInkBytes().GetSize()); // no ink before version 5
        // Version 1 has no embedded background bitmap; no version before 4
        // has the last tool, which then stays as it was.
        EXPECT_EQ(version >= 2, Page(doc, 1000)->GetBack()->HasBitmap() != FALSE);
        EXPECT_EQ(version >= 4 ? 7 : 9, doc.m_nLastDrawTool);
        EXPECT_EQ(2, doc.m_tasks.GetSize());

        ASSERT_TRUE(doc.DoSave(folder.Path(L"new.qvx")));
        const std::vector<BYTE> saved = ReadWholeFile(folder.Path(L"new.qvx"));
        ASSERT_GE(saved.size(), 4u);
        // The file begins with the version as a four-byte number, low byte first, so its first
        // byte is 5.
        EXPECT_EQ(5, saved[0]);
        // Compared with the document just read, not with source, because an older file has already
        // lost what its version could not hold, such as the ink.
        EXPECT_EQ(ExpectedDocument(doc, 5), saved);
    }
}

TEST_F(DocumentFile, SchemaOneItemsLoadWithoutTheirPosition)
{
    // Written by hand: version 4, no pages, the timer fields, one
    // quick-launch item and one play-list item of schema 1, the last tool.
    CBeginMeetingData meeting;
    meeting.m_tStart = 12345;
    ByteBuilder b;
    b.Int(4).Int(0);
    MeetingFields(b, meeting);
    // A schema 1 item ends after its path, name and one number. The schema in the class record
    // tells the reader that no place follows, and the place is then expected to be 0.
    b.Count(1).NewClass("CTaskData", 1).Str(L"C:\\a.txt").Str(L"a.txt").Int(1);
    b.Int(0).Count(1).NewClass("CVqItemData", 1).Str(L"C:\\song.mp3");
    b.Int(3);
    const CString path = folder.Path(L"schema1.qvx");
    WriteWholeFile(path, b.bytes);
    TestDoc doc;
    ASSERT_TRUE(doc.OpenDocumentFile(path));
    ASSERT_EQ(1, doc.m_tasks.GetSize());
    EXPECT_EQ(CString(L"a.txt"), static_cast<CTaskData*>(doc.m_tasks[0])->m_strName);
    EXPECT_EQ(0, static_cast<CTaskData*>(doc.m_tasks[0])->m_nPosition);
    ASSERT_EQ(1, doc.m_music.m_items.GetSize());
    EXPECT_EQ(CString(L"C:\\song.mp3"), static_cast<CVqItemData*>(doc.m_music.m_items[0])->m_strPath);
    EXPECT_EQ(3, doc.m_nLastDrawTool);
    EXPECT_EQ(12345, doc.m_meeting.m_tStart);
}

TEST_F(DocumentFile, DamagedDocumentsOpenNothingAndKeepTheirFile)
{
    // A small document: one board with one stroke and one item of each list.
    TestDoc small;
    ASSERT_TRUE(small.OnNewDocument());
    // Leaves the white board as the only page. RemovePage takes a page out of the manager without
    // freeing it, so the page is deleted here.
    for (int id : {1002, 1000}) {
        CExtDataModel* gone = Page(small, id);
        small.GetManager()->RemovePage(gone);
        delete gone;
    }
    AddStroke(Page(small, 1001), 3);
    small.m_tasks.Add(new CTaskData);
    small.m_music.m_items.Add(new CVqItemData);
    const std::vector<BYTE> whole = ExpectedDocument(small, 5);
    const CString path = folder.Path(L"damaged.qvx");

    // Writes the bytes, opens them with a new document and expects the same outcome for every kind
    // of damage: the open fails, one problem is reported and the file keeps its bytes.
    auto expectRefused = [&](const std::vector<BYTE>& bytes, const char* what) {
        WriteWholeFile(path, bytes);
        TestDoc doc;
        EXPECT_FALSE(doc.OpenDocumentFile(path)) << what;
        EXPECT_TRUE(doc.LastOpenWasDamaged()) << what;
        EXPECT_EQ(1u, doc.problems.size()) << what;
        // The document is a new untitled profile, so no save reaches the file.
        EXPECT_TRUE(doc.GetPathName().IsEmpty()) << what;
        // The small document has a single page, so three pages show that a new profile took its
        // place and not a half-read one.
        EXPECT_EQ(3, doc.GetManager()->GetPageCount()) << what;
        EXPECT_EQ(5, DocFileVersion) << what;
        EXPECT_EQ(bytes, ReadWholeFile(path)) << what;
    };
    // Cut at every byte (a cut before the last tool also fails: the version
    // says it is there).
    for (size_t cut = 0; cut < whole.size(); ++cut) {
        if (cut == 0)
            continue; // an empty file reads nothing at all: see below
        // Passes the first cut bytes. The longest piece is one byte short of the whole document.
        expectRefused(std::vector<BYTE>(whole.begin(), whole.begin() + cut), "cut");
    }
    expectRefused(std::vector<BYTE>(), "empty");

    std::vector<BYTE> hugePages = whole;
    // The page count is in bytes 4 to 7, right after the version. FF FF FF 7F is 0x7FFFFFFF, the
    // largest positive 32-bit number.
    hugePages[4] = 0xFF, hugePages[5] = 0xFF, hugePages[6] = 0xFF, hugePages[7] = 0x7F;
    expectRefused(hugePages, "huge page count");

    ByteBuilder hugeTasks;
    hugeTasks.Int(5).Int(0);
    MeetingFields(hugeTasks, small.m_meeting);
    // Promises 4,294,967,280 items, but the data ends after the first class record.
    hugeTasks.Count(0xFFFFFFF0).NewClass("CTaskData", 3);
    expectRefused(hugeTasks.bytes, "huge quick-launch count");

    ByteBuilder foreign; // a plain engine page where a whiteboard page belongs
    foreign.Int(5).Int(1).NewClass("CFOMultiPageModel", 0).Int(0);
    expectRefused(foreign.bytes, "engine page class");
    ByteBuilder foreignItem; // an option object where a play-list item belongs
    foreignItem.Int(5).Int(0);
    MeetingFields(foreignItem, small.m_meeting);
    // The quick-launch list is left empty, so the reader gets as far as the play list before it
    // meets the wrong class.
    foreignItem.Count(0).Int(0).Count(1).NewClass("CSkelvinOption", 2).Int(15);
    expectRefused(foreignItem.bytes, "option class in the play list");

    // A huge ink count in the page.
    CExtDataModel* board = Page(small, 1001);
    // The ink count follows the page's background record; find it by
    // writing the page with a marked ink record.
    board->GetInkBytes().Add(0xA5);
    std::vector<BYTE> marked = ExpectedDocument(small, 5);
    // 0 stands for not found, which the assertion after the loop catches. That is no loss, as the
    // file starts with its version. The loop does not stop at a match, so the last one counts.
    size_t at = 0;
    for (size_t i = 0; i + 2 < marked.size(); ++i)
        if (marked[i] == 1 && marked[i + 1] == 0 && marked[i + 2] == 0xA5)
            at = i;
    ASSERT_NE(0u, at);
    // A two-byte count of FF FF means that the real count follows in four bytes. The insertion at
    // at + 2 puts F0 FF FF 7F, or 2,147,483,632, between that mark and the single ink byte.
    marked[at] = 0xFF, marked[at + 1] = 0xFF;
    marked.insert(marked.begin() + at + 2, {0xF0, 0xFF, 0xFF, 0x7F});
    expectRefused(marked, "huge ink count");
}

TEST_F(DocumentFile, ANewProfileHasThreePagesAndWritesNoFile)
{
    TestDoc doc;
    ASSERT_TRUE(doc.OnNewDocument());
    const struct { int id; const wchar_t* caption; COLORREF colour; } pages[] = {
        {1000, L"", 0}, {1001, L"Whiteboard", RGB(255, 255, 255)}, {1002, L"Blackboard", RGB(192, 192, 192)},
    };
    int i = 0;
    for (POSITION pos = doc.GetManager()->GetPages().GetHeadPosition(); pos; ++i) {
        CFOMultiPageModel* page = doc.GetManager()->GetPages().GetNext(pos);
        // Stops at a fourth page before the table is read past its end. The count after the loop
        // catches too few pages.
        ASSERT_LT(i, 3);
        EXPECT_EQ(pages[i].id, page->GetPageId());
        EXPECT_EQ(CString(pages[i].caption), page->GetCaption());
        EXPECT_EQ(i == 0, page->IsSelected() != FALSE);
        // The screen page is left out of the colour check, so the 0 in its row is only a filler.
        if (i > 0) {
            EXPECT_EQ(pages[i].colour, page->GetFormProperties()->GetPageColor());
        }
        EXPECT_TRUE(page->IsKindOf(RUNTIME_CLASS(CExtDataModel)));
    }
    EXPECT_EQ(3, i);
    EXPECT_EQ(1000, doc.GetManager()->GetCurrentPage()->GetPageId());
    EXPECT_EQ(5, doc.m_nLastDrawTool);
    EXPECT_EQ(0, doc.m_nLastBoardPage);
    EXPECT_FALSE(IsExistingFile(CSkelvinDoc::DefaultProfilePath()));
    EXPECT_TRUE(folder.Files().size() == 2u); // the two pictures of SetUp
}

TEST_F(DocumentFile, PageSteppingAndThePageAfterARemoval)
{
    TestDoc doc;
    ASSERT_TRUE(doc.OnNewDocument());
    doc.GetManager()->AddNewPage(L"Third"); // 1003
    struct Step { int current; BOOL next; BOOL previous; int index; };
    // Page 1001 has no previous page although 1000 comes before it: going back does not lead from
    // the boards to the screen page. Going forward does lead from the screen page to the boards.
    const Step steps[] = {{1000, 1, 0, 0}, {1001, 1, 0, 1}, {1002, 1, 1, 2}, {1003, 0, 1, 3}};
    doc.SelectPage(1000);
    for (const Step& s : steps) {
        EXPECT_EQ(s.current, doc.GetManager()->GetCurrentPage()->GetPageId());
        EXPECT_EQ(s.next, doc.HasNextPage()) << s.current;
        EXPECT_EQ(s.previous, doc.HasPreviousPage()) << s.current;
        EXPECT_EQ(s.index, doc.GetCurrentPageIndex());
        // Moves on to the page of the next row. In the last row there is none, and the page must
        // stay at 1003, as checked after the loop.
        doc.StepPage(TRUE);
    }
    EXPECT_EQ(1003, doc.GetManager()->GetCurrentPage()->GetPageId()); // no page after the last
    doc.StepPage(FALSE);
    EXPECT_EQ(1002, doc.GetManager()->GetCurrentPage()->GetPageId());
    doc.SelectPage(1000);
    doc.StepPage(FALSE);
    EXPECT_EQ(1000, doc.GetManager()->GetCurrentPage()->GetPageId());

    EXPECT_EQ(1002, doc.GetPageAfterRemoval(1001)); // after the screen page: the next one
    // Otherwise the page before the removed one is taken: 1001 for 1002, and 1002 for 1003.
    EXPECT_EQ(1001, doc.GetPageAfterRemoval(1002));
    EXPECT_EQ(1002, doc.GetPageAfterRemoval(1003));
}

TEST_F(DocumentFile, SavingWithoutAPath)
{
    const CString defaultPath = CSkelvinDoc::DefaultProfilePath();
    {
        // No "Default.qvx": written there without a question.
        TestDoc doc;
        ASSERT_TRUE(doc.OnNewDocument());
        EXPECT_TRUE(doc.SaveProfile(CSkelvinDoc::SaveWithoutQuestion));
        EXPECT_TRUE(IsExistingFile(defaultPath));
        EXPECT_EQ(defaultPath, doc.GetPathName());
        EXPECT_EQ(0, doc.asked);
    }
    // The first document has left a default profile behind. From here on it stands for someone's
    // saved work, and its bytes must stay the same through every save below.
    const std::vector<BYTE> before = ReadWholeFile(defaultPath);
    TestDoc doc;
    ASSERT_TRUE(doc.OnNewDocument());
    AddStroke(Page(doc, 1001), 9);
    // Nobody may be asked: nothing is written, the other profile stays.
    EXPECT_TRUE(doc.SaveProfile(CSkelvinDoc::SaveWithoutQuestion));
    EXPECT_EQ(before, ReadWholeFile(defaultPath));
    EXPECT_TRUE(doc.GetPathName().IsEmpty());
    // Asked first and declined: nothing either.
    EXPECT_TRUE(doc.SaveProfile(CSkelvinDoc::SaveAskFirst));
    // Just one question so far, so the save before this one did not ask.
    EXPECT_EQ(1, doc.asked);
    EXPECT_TRUE(doc.GetPathName().IsEmpty());
    // An explicit save asks for a name and writes there.
    doc.saveAsAnswer = folder.Path(L"named.qvx");
    EXPECT_TRUE(doc.SaveProfile(CSkelvinDoc::SaveAskName));
    EXPECT_EQ(folder.Path(L"named.qvx"), doc.GetPathName());
    EXPECT_TRUE(IsExistingFile(folder.Path(L"named.qvx")));
    EXPECT_EQ(before, ReadWholeFile(defaultPath));
}

// The answer tells the caller whether it may replace the drawings: FALSE
// only for a save that was meant to happen and did not.
TEST_F(DocumentFile, SavingAnswersWhetherTheDrawingsAreSafe)
{
    const CString defaultPath = CSkelvinDoc::DefaultProfilePath();
    {
        // Puts a default profile in place first. Without it, the case that may not be asked would
        // simply write there, as the test before this one shows.
        TestDoc first;
        ASSERT_TRUE(first.OnNewDocument());
        ASSERT_TRUE(first.SaveProfile(CSkelvinDoc::SaveWithoutQuestion));
    }
    const struct
    {
        const char* what;
        const wchar_t* path;  // the document's own path, or none
        int question;
        BOOL yes;             // the answer to the question
        const wchar_t* name;  // the Save As answer; empty: cancelled
        BOOL answer;
        // The file expected afterwards, or null if nothing is to be written.
        const wchar_t* written;
        size_t problems;
    } cases[] = {
        {"asked, Yes, name cancelled", nullptr, CSkelvinDoc::SaveAskFirst, TRUE, L"", FALSE, nullptr, 0},
        {"asked, Yes, named", nullptr, CSkelvinDoc::SaveAskFirst, TRUE, L"named.qvx", TRUE, L"named.qvx", 0},
        {"asked, No", nullptr, CSkelvinDoc::SaveAskFirst, FALSE, L"", TRUE, nullptr, 0},
        {"explicit save cancelled", nullptr, CSkelvinDoc::SaveAskName, FALSE, L"", FALSE, nullptr, 0},
        {"not to be asked", nullptr, CSkelvinDoc::SaveWithoutQuestion, FALSE, L"", TRUE, nullptr, 0},
        {"own path written", L"own.qvx", CSkelvinDoc::SaveWithoutQuestion, FALSE, L"", TRUE, L"own.qvx", 0},
        {"own path not writable", L"gone\\own.qvx", CSkelvinDoc::SaveAskFirst, FALSE, L"", FALSE, nullptr, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const std::vector<BYTE> before = ReadWholeFile(defaultPath);
        TestDoc doc;
        ASSERT_TRUE(doc.OnNewDocument());
        AddStroke(Page(doc, 1001), 9);
        // The folder "gone" is never made, so a save to "gone\own.qvx" fails, and that is the one
        // case that reports a problem.
        if (c.path)
            doc.SetPathName(folder.Path(c.path));
        doc.askAnswer = c.yes;
        doc.saveAsAnswer = *c.name ? folder.Path(c.name) : CString();
        EXPECT_EQ(c.answer, doc.SaveProfile(c.question));
        if (c.written) {
            EXPECT_EQ(1, doc.GetManager()->FindPageById(1001)->GetShapeCount());
            // Reads the file with a separate document to see that the stroke really reached the
            // disk. The file is then deleted so that it cannot affect a later case.
            CSkelvinDoc back;
            ASSERT_TRUE(back.OnOpenDocument(folder.Path(c.written)));
            EXPECT_EQ(1, Page(back, 1001)->GetShapeCount());
            ::DeleteFileW(folder.Path(c.written));
        }
        EXPECT_EQ(c.problems, doc.problems.size());
        EXPECT_EQ(before, ReadWholeFile(defaultPath)) << "the other profile was written over";
    }
}

namespace {

// The file's last write time, and one set far in the past so that a rewrite
// shows even within the clock's tick.
FILETIME WriteTime(const CString& path)
{
    // Zeroed first, so a missing file gives a time of zero. That differs from the time of a file
    // written later, which the case of the deleted file uses.
    WIN32_FILE_ATTRIBUTE_DATA data = {};
    ::GetFileAttributesExW(path, GetFileExInfoStandard, &data);
    return data.ftLastWriteTime;
}

void SetOldWriteTime(const CString& path)
{
    HANDLE h = ::CreateFileW(path, FILE_WRITE_ATTRIBUTES, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
    ASSERT_NE(INVALID_HANDLE_VALUE, h);
    // The third field is the weekday, which the conversion ignores. The time is 3 February 2001,
    // 04:05:06.
    SYSTEMTIME st = {2001, 2, 0, 3, 4, 5, 6, 0};
    FILETIME ft = {};
    ::SystemTimeToFileTime(&st, &ft);
    // The null arguments leave the creation and access times as they are.
    EXPECT_TRUE(::SetFileTime(h, nullptr, nullptr, &ft));
    ::CloseHandle(h);
}

bool SameTime(const FILETIME& a, const FILETIME& b)
{
    return ::CompareFileTime(&a, &b) == 0;
}

} // namespace

TEST_F(DocumentFile, SavingAProfileWritesItOnlyWhenSomethingChanged)
{
    const CString path = folder.Path(L"profile.qvx");
    struct Case
    {
        const char* name;
        std::function<void(TestDoc&)> change;
        bool written;
    };
    // The timer cases start from 1700000000, which is 20 seconds into its minute. Adding 60
    // reaches the next minute and counts as a change. Moving to second 59 gives 1700000039, still
    // in the same minute, and three whole days keep the time of day, so neither is written.
    const Case cases[] = {
        {"nothing", [](TestDoc&) {}, false},
        {"a stroke", [](TestDoc& doc) { AddStroke(Page(doc, 1001), 90); }, true},
        {"a page added", [](TestDoc& doc) { doc.GetManager()->AddNewPage(CString()); }, true},
        {"a page removed",
         [](TestDoc& doc) {
             CFOMultiPageModel* page = doc.GetManager()->FindPageById(1002);
             ASSERT_NE(nullptr, doc.GetManager()->RemovePage(page));
             delete page;
         },
         true},
        {"a shape removed",
         [](TestDoc& doc) {
             CExtDataModel* page = Page(doc, 1001);
             page->RemoveShape(static_cast<CFODrawShape*>(page->GetShapes().GetHead()));
         },
         true},
        {"the modified flag", [](TestDoc& doc) { doc.SetModifiedFlag(TRUE); }, true},
        // The panes write these back without marking the document changed.
        {"a timer setting", [](TestDoc& doc) { doc.m_meeting.m_nMinutes = 26; }, true},
        {"the timer's start at another time of day", [](TestDoc& doc) { doc.m_meeting.m_tStart += 60; }, true},
        // The timer pane keeps the start's time of day and stores it on
        // today's date: another day or other seconds is no change.
        {"the timer's start on another day", [](TestDoc& doc) { doc.m_meeting.m_tStart += 3 * 86400; }, false},
        {"the timer's start within its minute",
         [](TestDoc& doc) { doc.m_meeting.m_tStart = doc.m_meeting.m_tStart - doc.m_meeting.m_tStart % 60 + 59; },
         false},
        {"a quick-launch item's place", [](TestDoc& doc) { static_cast<CTaskData*>(doc.m_tasks[0])->m_nPosition = 5; },
         true},
        {"the play list",
         [](TestDoc& doc) {
             CVqItemData* item = new CVqItemData;
             item->m_strPath = L"E:\\c.mp3";
             doc.m_music.m_items.Add(item);
         },
         true},
        {"the last tool", [](TestDoc& doc) { doc.m_nLastDrawTool = 3; }, true},
        // Another program's file in its place is written over, as before.
        {"the file replaced",
         [&](TestDoc&) {
             // One byte more makes the file differ from what the document read, though the
             // document itself is unchanged. The save has to look at the file to notice.
             std::vector<BYTE> bytes = ReadWholeFile(path);
             bytes.push_back(0);
             WriteWholeFile(path, bytes);
         },
         true},
        {"the file deleted", [&](TestDoc&) { ASSERT_TRUE(::DeleteFileW(path)); }, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        {
            // The file comes from a document of its own, which is gone before the tested one opens
            // it, so the tested one knows only what it has read.
            CSkelvinDoc doc;
            Fill(doc);
            ASSERT_TRUE(doc.OnSaveDocument(path));
        }
        // Done before the open, so that the changed time does not itself look like a change to the
        // file behind the document's back.
        SetOldWriteTime(path);
        TestDoc doc;
        ASSERT_TRUE(doc.OpenDocumentFile(path));
        c.change(doc);
        // Read after the change, because two cases alter or delete the file themselves. Only what
        // the save does may count as a rewrite.
        const std::vector<BYTE> before = IsExistingFile(path) ? ReadWholeFile(path) : std::vector<BYTE>();
        const FILETIME beforeTime = WriteTime(path);

        EXPECT_TRUE(doc.SaveProfile(CSkelvinDoc::SaveWithoutQuestion));
        // The time is needed as well as the bytes: with only the modified flag set, the save
        // writes the same bytes again and nothing but the time shows it.
        const bool rewritten = before != ReadWholeFile(path) || !SameTime(beforeTime, WriteTime(path));
        EXPECT_EQ(c.written, rewritten);
        EXPECT_TRUE(doc.problems.empty());

        // What is written is what the document holds, and a save with
        // nothing changed since leaves it alone.
        CSkelvinDoc back;
        ASSERT_TRUE(back.OnOpenDocument(path));
        EXPECT_EQ(doc.GetManager()->GetPageCount(), back.GetManager()->GetPageCount());
        EXPECT_EQ(Page(doc, 1001)->GetShapeCount(), Page(back, 1001)->GetShapeCount());
        EXPECT_EQ(doc.m_meeting.m_nMinutes, back.m_meeting.m_nMinutes);
        EXPECT_EQ(doc.m_music.m_items.GetSize(), back.m_music.m_items.GetSize());
        EXPECT_EQ(doc.m_nLastDrawTool, back.m_nLastDrawTool);
        const FILETIME savedTime = WriteTime(path);
        EXPECT_TRUE(doc.SaveProfile(CSkelvinDoc::SaveWithoutQuestion));
        EXPECT_TRUE(SameTime(savedTime, WriteTime(path))) << "written again with nothing changed";
    }
}

TEST_F(DocumentFile, CopyingAPageToANewBoard)
{
    TestDoc doc;
    ASSERT_TRUE(doc.OnNewDocument());
    CExtDataModel* screen = Page(doc, 1000);
    AddStroke(screen, 5);
    AddStroke(screen, 25);
    CaptureInto(screen->GetBack(), RGB(1, 2, 3));
    screen->GetInkBytes().Add(0x7E);
    screen->SetShowPorts(TRUE);
    // Cleared after the strokes and the capture, so that the flag found set below comes from
    // AddBoardPage.
    doc.SetModifiedFlag(FALSE);

    CExtDataModel* copy = doc.GetManager()->AddBoardPage(screen, L"Saved screen");
    ASSERT_NE(nullptr, copy);
    EXPECT_EQ(copy, doc.GetManager()->GetPages().GetTail());
    EXPECT_EQ(1003, copy->GetPageId());
    EXPECT_EQ(CString(L"Saved screen"), copy->GetCaption());
    EXPECT_FALSE(copy->IsSelected());
    EXPECT_EQ(2, copy->GetShapeCount());
    EXPECT_EQ(RGB(255, 255, 255), copy->GetFormProperties()->GetPageColor());
    // The source page shows its ports, but the copy does not take this over, unlike the strokes
    // and the ink.
    EXPECT_FALSE(copy->GetShowPorts());
    EXPECT_EQ(OBackShape::ModeBitmap, copy->GetBack()->GetMode());
    EXPECT_FALSE(copy->GetBack()->HasBitmap()); // the caller puts the captured screen in
    ASSERT_EQ(1, copy->GetInkBytes().GetSize());
    EXPECT_EQ(0x7E, copy->GetInkBytes()[0]);
    EXPECT_TRUE(doc.IsModified());
    // The copy is neither selected nor made current. The document stays on the screen page until a
    // caller changes it.
    EXPECT_EQ(1000, doc.GetManager()->GetCurrentPage()->GetPageId());
    // A second copy with no caption gets a numbered default one.
    CExtDataModel* another = doc.GetManager()->AddBoardPage(screen, CString());
    ASSERT_NE(nullptr, another);
    EXPECT_FALSE(another->GetCaption().IsEmpty());
    EXPECT_NE(copy->GetCaption(), another->GetCaption());
}
