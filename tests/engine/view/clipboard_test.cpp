// Copy, cut and paste through the real clipboard, selected-shapes files and
// export, in a real view; damaged data from other programs changes nothing.
#include "PictureBytes.h"
#include "ScratchFolder.h"
#include "ViewTestSupport.h"

#include "engine/lines/FOLinkShape.h"
#include "engine/model/FOClipFormats.h"
#include "engine/shapes/FOCompProperties.h"
#include "engine/shapes/FOEMFShape.h"
#include "engine/shapes/FOImageShape.h"
#include "engine/shapes/FOPortShape.h"
#include "engine/shapes/FOStaticShape.h"
#include "framework/Archive.h"
#include "framework/MemFile.h"

#include <fstream>
#include <iterator>

using namespace viewtest;

namespace {
// The pointer is where the test says.
class PointerView : public CFODrawView
{
public:
    // This point is in client coordinates of the view. GetPointerScreenPos turns it into screen
    // coordinates, so a test can compare it directly with shape rectangles.
    CPoint m_ptPointer = CPoint(100, 100);

protected:
    CPoint GetPointerScreenPos() const override
    {
        // ClientToScreen overwrites the point it is given, so a copy is converted. Converting the
        // member itself would add the window's origin again at each call.
        CPoint pt(m_ptPointer);
        ::ClientToScreen(m_hWnd, &pt);
        return pt;
    }
};

// Drives the view as a user would: a helper replaces the content of the system clipboard, then a
// command message makes the view read it. The clipboard is shared by the whole desktop and
// outlives a test, so a test has to put or copy its own data before it pastes.
class Clipboard : public ViewFixture<PointerView>
{
protected:
    // The downcast relies on the fixture building the view type named in its template argument.
    PointerView& PView() { return static_cast<PointerView&>(View()); }
    // SendMessage returns after the view has handled the command, so a test can check the result
    // on the next line without pumping messages.
    void Command(UINT nId) { View().SendMessage(WM_COMMAND, nId, 0); }
    // The index counts from zero in the page's list order. Added shapes go to the end, so the
    // newest is at the count less one. Tests assert the count first, so that the index exists.
    CFODrawShape* ShapeAt(int nIndex) { return m_page.GetShapes().GetAt(m_page.GetShapes().FindIndex(nIndex)); }
    // Replaces the whole clipboard with one format. The ASSERT leaves this helper but not the
    // calling test, which goes on after a failed open. Once SetClipboardData succeeds the system
    // owns the memory, so the block is not freed here.
    void PutOnClipboard(UINT nFormat, const void* p, size_t n)
    {
        ASSERT_TRUE(::OpenClipboard(View().m_hWnd));
        ::EmptyClipboard();
        // SetClipboardData needs movable memory. A movable block of zero bytes has nothing to
        // lock, so an empty input still asks for one byte.
        HGLOBAL h = ::GlobalAlloc(GMEM_MOVEABLE, n ? n : 1);
        memcpy(::GlobalLock(h), p, n);
        ::GlobalUnlock(h);
        ::SetClipboardData(nFormat, h);
        ::CloseClipboard();
    }
    void PutBytes(UINT nFormat, const std::vector<BYTE>& v) { PutOnClipboard(nFormat, v.data(), v.size()); }
    // For formats whose clipboard data is a GDI handle instead of a memory block. The handle
    // passes to the system on success, so callers must not delete it afterwards.
    void PutHandle(UINT nFormat, HANDLE h)
    {
        ASSERT_TRUE(::OpenClipboard(View().m_hWnd));
        ::EmptyClipboard();
        ::SetClipboardData(nFormat, h);
        ::CloseClipboard();
    }
    // The size is in bytes and includes the terminating null that CF_UNICODETEXT requires:
    // "one\ttwo" has 7 characters, so 8 * 2 = 16 bytes go out.
    void PutText(const wchar_t* psz) { PutOnClipboard(CF_UNICODETEXT, psz, (wcslen(psz) + 1) * sizeof(wchar_t)); }
    // Adds a rectangle carrying one port at the given page position. The helper holds its own
    // reference while the port is attached and added, then drops it. The pointer it returns is
    // borrowed and stays good as long as the rectangle keeps the port.
    CFOPortShape* AddPortedRect(const CRect& rc, const CPoint& ptPort)
    {
        CFORectShape* pRect = AddRect(rc, kBlue);
        CFOPortShape* pPort = new CFOPortShape;
        pPort->AddRef();
        pPort->Attach(ptPort.x, ptPort.y, pRect);
        pRect->AddPort(pPort);
        pPort->Release();
        return pPort;
    }
    // A sound stream of one rectangle, then damaged ways of it.
    std::vector<BYTE> OneRectStream()
    {
        CFOCompList list;
        CFORectShape* p = NewFilledRect(CRect(10, 10, 50, 50), kRed);
        list.AddTail(p);
        // The creator's reference is dropped before the list is written, so from here the list's
        // hold keeps the rectangle alive.
        p->Release();
        return ShapeStream(View(), list);
    }
};
}

TEST_F(Clipboard, CopyThenThreePastesCascadeByTwelveAndANewCopyRestarts)
{
    CFORectShape* p = AddRect(CRect(100, 100, 140, 130), kRed);
    p->GetDefaultProperty()->SetType(30);
    View().AddToSelection(p);
    Command(57634);
    // Each paste lands 12 further right and down than the one before, counted from the original
    // and not from the previous copy's selection. The third is at 100 + 36 = 136. The original has
    // index 0, so paste number i is found at index i.
    for (int i = 1; i <= 3; ++i)
    {
        Command(57637);
        ASSERT_EQ(1 + i, m_page.GetShapeCount());
        EXPECT_EQ(CRect(100 + 12 * i, 100 + 12 * i, 140 + 12 * i, 130 + 12 * i), ShapeAt(i)->GetRect()) << i;
        EXPECT_EQ(i, m_page.GetUndoCount());
        // The pasted copy is what is selected.
        EXPECT_TRUE(View().IsSelected(ShapeAt(i)));
    }
    // The last paste left its copy selected, so the original is selected again before the second
    // copy. That copy starts the cascade afresh: the next paste is at 112 and not at 148.
    View().DeselectAll();
    View().AddToSelection(p);
    Command(57634);
    Command(57637);
    EXPECT_EQ(CRect(112, 112, 152, 142), ShapeAt(4)->GetRect());
    // One original and four pastes make five shapes, and undoing the last paste leaves four.
    m_page.Undo();
    EXPECT_EQ(4, m_page.GetShapeCount());
}

TEST_F(Clipboard, PastedLinkedShapesStayLinkedToEachOtherWithNewPortKeys)
{
    // The ports sit halfway down the facing edges of the two rectangles, and the link's end points
    // below use the same two positions.
    CFOPortShape* pFrom = AddPortedRect(CRect(20, 20, 80, 80), CPoint(80, 50));
    CFOPortShape* pTo = AddPortedRect(CRect(250, 150, 310, 210), CPoint(250, 180));
    CArray<CPoint> pts;
    pts.Add(CPoint(80, 50));
    pts.Add(CPoint(250, 180));
    m_page.CreateLink(91, pts, pFrom, pTo, 0);
    ASSERT_EQ(3, m_page.GetShapeCount());
    // Both rectangles and the link are selected, so the copy holds the link together with the two
    // ports it hangs on.
    for (int i = 0; i < 3; ++i)
        View().AddToSelection(ShapeAt(i));
    Command(57634);
    Command(57637);
    ASSERT_EQ(6, m_page.GetShapeCount());
    CFOLinkShape* pLink = nullptr;
    // The copies take indexes 3 to 5. The link is looked up by its type, so the test does not
    // depend on the order in which the three are pasted.
    for (int i = 3; i < 6; ++i)
        if (CFOLinkShape* p = dynamic_cast<CFOLinkShape*>(ShapeAt(i)))
            pLink = p;
    ASSERT_NE(nullptr, pLink);
    ASSERT_NE(nullptr, pLink->GetFromPort());
    ASSERT_NE(nullptr, pLink->GetToPort());
    EXPECT_NE(pFrom, pLink->GetFromPort());
    EXPECT_NE(pTo, pLink->GetToPort());
    // A parent at index 3 or above is a pasted rectangle. This rules out a copied link that is
    // still attached to one of the originals at 0 and 1.
    EXPECT_EQ(m_page.GetShapeIndex(pLink->GetFromPort()->GetParent()) >= 3, true);
    EXPECT_EQ(m_page.GetShapeIndex(pLink->GetToPort()->GetParent()) >= 3, true);
    // Originals and copies are on the same page, so a repeated key would make a lookup by key
    // ambiguous between them.
    EXPECT_NE(pFrom->GetKey(), pLink->GetFromPort()->GetKey());
    EXPECT_NE(pTo->GetKey(), pLink->GetToPort()->GetKey());
}

TEST_F(Clipboard, PastedTextIsOneSingleLineShapeAtThePointerWithoutCascade)
{
    PView().m_ptPointer = CPoint(60, 70);
    PutText(L"one\ttwo");
    Command(57637);
    ASSERT_EQ(1, m_page.GetShapeCount());
    CFOStaticShape* pText = dynamic_cast<CFOStaticShape*>(ShapeAt(0));
    ASSERT_NE(nullptr, pText);
    // The tab turns into a space, which keeps the caption to one line.
    EXPECT_EQ(CString(L"one two"), pText->GetDefaultProperty()->GetCaption());
    EXPECT_FALSE(pText->GetDefaultProperty()->IsMultiLine());
    EXPECT_EQ(CPoint(60, 70), pText->GetRect().TopLeft());
    // Text neither uses nor advances the paste offset. It stays at its starting value of 12, 12,
    // and the second paste below lands on the very same point as the first.
    EXPECT_EQ(CSize(12, 12), View().GetPasteOffset());
    Command(57637);
    EXPECT_EQ(CPoint(60, 70), ShapeAt(1)->GetRect().TopLeft());
}

TEST_F(Clipboard, DamagedClipboardDataChangesNothing)
{
    AddRect(CRect(100, 100, 140, 130), kRed);
    const std::vector<BYTE> good = OneRectStream();
    // Three kinds of damage: a stream that ends halfway, one whose first four bytes read as a
    // little-endian integer give 0x7FFFFFFF, and a stream from ForeignClassStream. The rest of the
    // second one is left as it was.
    std::vector<BYTE> truncated(good.begin(), good.begin() + good.size() / 2);
    std::vector<BYTE> huge(good);
    huge[0] = huge[1] = huge[2] = 0xFF;
    huge[3] = 0x7F;
    const std::vector<BYTE> foreign = ForeignClassStream();
    const std::vector<BYTE>* damaged[] = {&truncated, &huge, &foreign};
    for (const std::vector<BYTE>* p : damaged)
    {
        PutOnClipboard(foShapeClipFormat, p->data(), p->size());
        Command(57637);
        // The one shape is the rectangle added at the start. A failed paste must leave no undo
        // step either, and must not move the cascade on.
        EXPECT_EQ(1, m_page.GetShapeCount());
        EXPECT_EQ(0, m_page.GetUndoCount());
        EXPECT_EQ(CSize(12, 12), View().GetPasteOffset());
        CFOCompList list;
        // The reader is also called directly, because the command shows no result. It has to
        // report failure and hand back an empty list, not the shapes it read before the damage.
        EXPECT_FALSE(View().ReadShapesFromBytes(p->data(), static_cast<UINT>(p->size()), list));
        EXPECT_TRUE(list.IsEmpty());
    }
    // The undamaged stream goes the same way in and does paste, so the refusals above come from
    // the damage and not from the format or the helper.
    PutOnClipboard(foShapeClipFormat, good.data(), good.size());
    Command(57637);
    EXPECT_EQ(2, m_page.GetShapeCount());
}

TEST_F(Clipboard, CutCopiesAndRemovesOnlyWhatMayBeDeleted)
{
    CFORectShape* a = AddRect(CRect(10, 10, 40, 40), kRed);
    CFORectShape* b = AddRect(CRect(60, 10, 90, 40), kBlue);
    // Protection from deletion does not stop copying. Cut takes both shapes to the clipboard but
    // removes the first alone, so the paste brings the one left back up to 1 + 2 = 3.
    b->GetDefaultProperty()->SetNoDelete(TRUE);
    View().AddToSelection(a);
    View().AddToSelection(b);
    Command(57635);
    ASSERT_EQ(1, m_page.GetShapeCount());
    EXPECT_EQ(b, ShapeAt(0));
    Command(57637);
    EXPECT_EQ(3, m_page.GetShapeCount());
}

TEST_F(Clipboard, SelectionFilesRoundTripAndEmptyOrDamagedFilesLoadSafely)
{
    ScratchFolder folder;
    CFORectShape* a = AddRect(CRect(10, 10, 40, 40), kRed);
    CFORectShape* b = AddRect(CRect(60, 10, 90, 50), kBlue);
    CFOCompList list;
    list.AddTail(a);
    list.AddTail(b);
    const CString path = folder.Path(L"two.sid");
    ASSERT_TRUE(View().SaveSelectionToFile(path, list));
    CFOCompList loaded;
    ASSERT_TRUE(View().LoadShapesFromFile(path, loaded));
    ASSERT_EQ(2, loaded.GetCount());
    // The second shape written is the last one read, so the file keeps the order of the list.
    EXPECT_EQ(CRect(60, 10, 90, 50), static_cast<CFODrawShape*>(loaded.GetTail())->GetRect());
    // Loading fills a list and leaves the page alone. Adding the loaded shapes is a separate call,
    // and both arrive as a single undo step.
    View().AddShapesAt(CSize(12, 12), loaded);
    EXPECT_EQ(4, m_page.GetShapeCount());
    EXPECT_EQ(1, m_page.GetUndoCount());

    const CString empty = folder.Path(L"empty.sid");
    // Opening and closing the stream creates a file of zero bytes. Such a file loads as a success
    // with no shapes, while a missing file is a failure.
    std::ofstream(CStringA(empty).GetString(), std::ios::binary).close();
    CFOCompList none;
    EXPECT_TRUE(View().LoadShapesFromFile(empty, none));
    EXPECT_TRUE(none.IsEmpty());
    EXPECT_FALSE(View().LoadShapesFromFile(folder.Path(L"missing.sid"), none));

    std::ifstream in(CStringA(path).GetString(), std::ios::binary);
    // The extra parentheses around the first argument are needed: without them the line would
    // declare a function instead of reading the file.
    std::vector<char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    const CString cut = folder.Path(L"cut.sid");
    // Dropping the last nine bytes damages the end of the stream, after the first shapes may have
    // been read. The list must still come back empty. It is the same list for the later loads, so
    // a leftover shape would show there too.
    std::ofstream(CStringA(cut).GetString(), std::ios::binary).write(bytes.data(), bytes.size() - 9);
    EXPECT_FALSE(View().LoadShapesFromFile(cut, none));
    EXPECT_TRUE(none.IsEmpty());
    const std::vector<BYTE> foreign = ForeignClassStream();
    const CString odd = folder.Path(L"foreign.sid");
    std::ofstream(CStringA(odd).GetString(), std::ios::binary)
        .write(reinterpret_cast<const char*>(foreign.data()), foreign.size());
    EXPECT_FALSE(View().LoadShapesFromFile(odd, none));
    EXPECT_TRUE(none.IsEmpty());
}

TEST_F(Clipboard, ExportWithoutExtensionWritesABitmapAndEmfAMetafileThatPlaysBack)
{
    AddRect(CRect(10, 10, 60, 60), kRed);
    ScratchFolder folder;
    // A path without an extension gets ".bmp" added, and the file's first two bytes prove that the
    // content is a bitmap as well.
    ASSERT_TRUE(View().ExportToPath(folder.Path(L"page")));
    std::ifstream bmp(CStringA(folder.Path(L"page.bmp")).GetString(), std::ios::binary);
    char sig[2] = {};
    bmp.read(sig, 2);
    EXPECT_EQ('B', sig[0]);
    EXPECT_EQ('M', sig[1]);

    // The extension is in capitals here, so the choice of format has to ignore case.
    const CString emf = folder.Path(L"page.EMF");
    ASSERT_TRUE(View().ExportToPath(emf));
    // GetEnhMetaFileW gives null for a file that is no enhanced metafile, so the handle is checked
    // before it is played.
    HENHMETAFILE h = ::GetEnhMetaFileW(emf);
    ASSERT_NE(nullptr, h);
    CClientDC dc(&View());
    CRect rc(0, 0, 100, 100);
    EXPECT_TRUE(::PlayEnhMetaFile(dc.GetSafeHdc(), h, &rc));
    ::DeleteEnhMetaFile(h);
}

TEST_F(Clipboard, PastedDibsOfEveryLayoutBecomeOnePictureEachAtThePointerWithTheCascade)
{
    // The same small picture in four layouts: rows stored from the bottom or from the top, and
    // colours given directly or through masks.
    const DibLayout layouts[] = {DibLayout::BottomUp24, DibLayout::TopDown24, DibLayout::BitFields565,
                                 DibLayout::V5BitFields32};
    int nPasted = 0;
    for (DibLayout layout : layouts)
    {
        SCOPED_TRACE(static_cast<int>(layout));
        PView().m_ptPointer = CPoint(60, 70);
        // The offset is read before the paste, since the paste moves it on. The four pictures land
        // at 72, 84, 96 and 108 across, while the pointer is set to the same point each time.
        const CSize offset = View().GetPasteOffset();
        PutBytes(CF_DIB, MakeDib(layout));
        Command(57637);
        ASSERT_EQ(++nPasted, m_page.GetShapeCount());
        CFOImageShape* pPicture = dynamic_cast<CFOImageShape*>(ShapeAt(nPasted - 1));
        ASSERT_NE(nullptr, pPicture);
        ASSERT_NE(nullptr, pPicture->GetPicture());
        EXPECT_EQ(CRect(CPoint(60, 70) + offset, CSize(4, 4)), pPicture->GetRect());
        EXPECT_FALSE(pPicture->GetDefaultProperty()->GetName().IsEmpty());
        EXPECT_EQ(offset + CSize(12, 12), View().GetPasteOffset());
        EXPECT_EQ(nPasted, m_page.GetUndoCount());
        // The right way up, with the masks' colours.
        EXPECT_EQ(kRed, ShapePixel(pPicture, 1, 0));
        // Row 3 is the last row of the 4 x 4 picture. Red at the top and blue at the bottom would
        // change places if a layout were read upside down.
        EXPECT_EQ(kBlue, ShapePixel(pPicture, 1, 3));
    }
    // Each paste replaces the selection, so after four pastes just the last picture is selected.
    EXPECT_EQ(1, View().GetSelection().GetCount());
    Command(57643); // undo
    EXPECT_EQ(nPasted - 1, m_page.GetShapeCount());
}

TEST_F(Clipboard, APastedDeviceBitmapAndMetafileBecomeAPictureAndAMetafileShape)
{
    PView().m_ptPointer = CPoint(60, 70);
    HDC hScreen = ::GetDC(nullptr);
    HBITMAP hbm = ::CreateCompatibleBitmap(hScreen, 5, 3);
    ::ReleaseDC(nullptr, hScreen);
    // The clipboard takes over the bitmap, so the test does not delete it.
    PutHandle(CF_BITMAP, hbm);
    Command(57637);
    ASSERT_EQ(1, m_page.GetShapeCount());
    CFOImageShape* pPicture = dynamic_cast<CFOImageShape*>(ShapeAt(0));
    ASSERT_NE(nullptr, pPicture);
    // The pointer 60, 70 plus the first offset of 12 gives 72, 82, and the 5 x 3 bitmap adds its
    // size to reach 77, 85.
    EXPECT_EQ(CRect(72, 82, 77, 85), pPicture->GetRect());

    const std::vector<BYTE> emf = MakeEmfBytes();
    PutHandle(CF_ENHMETAFILE, ::SetEnhMetaFileBits(static_cast<UINT>(emf.size()), emf.data()));
    Command(57637);
    ASSERT_EQ(2, m_page.GetShapeCount());
    CFOEMFShape* pMeta = dynamic_cast<CFOEMFShape*>(ShapeAt(1));
    ASSERT_NE(nullptr, pMeta);
    ASSERT_NE(nullptr, pMeta->GetMetaFile());
    // Bitmaps and metafiles share one cascade: this is the second paste, so the offset is 24 and
    // the corner is 60 + 24, 70 + 24.
    EXPECT_EQ(CPoint(84, 94), pMeta->GetRect().TopLeft());
    // A metafile gives its frame in hundredths of a millimetre. Turning that into pixels rounds,
    // so the size may be off by up to two.
    EXPECT_NEAR(40, pMeta->GetRect().Width(), 2);
    EXPECT_NEAR(30, pMeta->GetRect().Height(), 2);
    EXPECT_FALSE(pMeta->GetDefaultProperty()->GetCaption().IsEmpty());
    EXPECT_FALSE(pMeta->GetDefaultProperty()->GetName().IsEmpty());
    EXPECT_EQ(RGB(0, 128, 0), ShapePixel(pMeta, 20, 15));
    EXPECT_EQ(2, m_page.GetUndoCount());
}

TEST_F(Clipboard, DamagedPicturesOnTheClipboardAddNothing)
{
    // A DIB whose header claims 100 x 100 with ten bytes of pixels.
    std::vector<BYTE> shortDib = MakeDib(DibLayout::BottomUp24);
    // Bytes 4 and 8 of a BITMAPINFOHEADER hold the width and the height. At 24 bits, 100 x 100
    // needs 300 * 100 = 30000 bytes of pixels, while the block is cut to ten after the header.
    PutDword(shortDib, 4, 100);
    PutDword(shortDib, 8, 100);
    shortDib.resize(sizeof(BITMAPINFOHEADER) + 10);
    // Huge sides: claimed beyond the block, and one row wider than any
    // picture the engine takes although its bytes are all there.
    std::vector<BYTE> hugeClaim = MakeDib(DibLayout::BottomUp24);
    PutDword(hugeClaim, 4, 0x7FFFFFFF);
    PutDword(hugeClaim, 8, 0x7FFFFFFF);
    // One row of 70000 one-bit pixels takes 8750 bytes, padded to 8752. With the 40-byte header
    // and two palette entries of 4 bytes that is 8800, and the block has 8802. Nothing is missing,
    // so the width itself must cause the refusal.
    std::vector<BYTE> wideRow(sizeof(BITMAPINFOHEADER) + 8 + 70000 / 8 + 4);
    BITMAPINFOHEADER wide = {sizeof(BITMAPINFOHEADER), 70000, 1, 1, 1, BI_RGB};
    memcpy(wideRow.data(), &wide, sizeof(wide));
    // A header size beyond the block, and a top-down height of INT_MIN.
    std::vector<BYTE> bigHeader = MakeDib(DibLayout::BottomUp24);
    // The header's first field is its own size. So close to the top of 32 bits, adding even 16 to
    // it wraps to zero, and a check on the sum could pass.
    PutDword(bigHeader, 0, 0xFFFFFFF0);
    std::vector<BYTE> minHeight = MakeDib(DibLayout::TopDown24);
    // A top-down DIB has a negative height. INT_MIN has no positive counterpart in 32 bits, so it
    // cannot simply be negated to get the number of rows.
    PutDword(minHeight, 8, 0x80000000);
    const std::vector<BYTE>* dibs[] = {&shortDib, &hugeClaim, &wideRow, &bigHeader, &minHeight};
    for (const std::vector<BYTE>* p : dibs)
    {
        PutBytes(CF_DIB, *p);
        Command(57637);
        EXPECT_EQ(0, m_page.GetShapeCount());
    }
    const std::vector<BYTE> badEmf = MakeDamagedEmfBytes();
    HENHMETAFILE hBad = ::SetEnhMetaFileBits(static_cast<UINT>(badEmf.size()), badEmf.data());
    // The system has to accept the damaged metafile first, otherwise the paste below would never
    // meet it.
    ASSERT_NE(nullptr, hBad) << "the system refuses the damaged metafile itself";
    PutHandle(CF_ENHMETAFILE, hBad);
    Command(57637);
    EXPECT_EQ(0, m_page.GetShapeCount());
    EXPECT_EQ(0, m_page.GetUndoCount());
    // After six refused pastes the offset is still at its start, so a failure does not use up a
    // step of the cascade.
    EXPECT_EQ(CSize(12, 12), View().GetPasteOffset());
    // The same way in, sound: the paste works.
    PutBytes(CF_DIB, MakeDib(DibLayout::BottomUp24));
    Command(57637);
    EXPECT_EQ(1, m_page.GetShapeCount());
}
