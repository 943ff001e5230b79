// Shapes through the view's transfer part without a window: the shape
// stream round-trips a list, damaged bytes of every kind leave the list as
// it was, a selected-shapes file is replaced only by a whole write, and the
// paste offset and a drag's offset move as the user sees them.
#include "ScratchFolder.h"
#include "ViewTestSupport.h"

#include "engine/view/FOShapeTransfer.h"

#include <gtest/gtest.h>

#include <vector>

namespace {
const CFOShapeTransfer::Serializer kStream = [](CArchive& ar, CFOCompList& list) {
    CFOShapeTransfer::SerializeList(ar, list);
};

// Two rectangles, the list holding the only references.
void TwoRects(CFOCompList& list)
{
    const CRect rects[] = {CRect(10, 10, 50, 40), CRect(60, 20, 90, 80)};
    for (const CRect& rc : rects)
    {
        CFORectShape* p = new CFORectShape;
        p->AddRef();
        p->Create(rc, CString());
        list.AddTail(p);
        p->Release();
    }
}

std::vector<BYTE> Stream(CFOCompList& list)
{
    std::vector<BYTE> bytes;
    EXPECT_TRUE(CFOShapeTransfer::WriteBytes(list, bytes, kStream));
    return bytes;
}

CRect RectAt(const CFOCompList& list, int i)
{
    POSITION pos = list.FindIndex(i);
    return pos ? static_cast<CFODrawShape*>(list.GetAt(pos))->GetRect() : CRect(0, 0, 0, 0);
}
} // namespace

TEST(CFOShapeTransfer, AListRoundTripsThroughTheStreamAndIsAppended)
{
    CFOCompList list;
    TwoRects(list);
    const std::vector<BYTE> bytes = Stream(list);
    ASSERT_FALSE(bytes.empty());

    CFOCompList read;
    TwoRects(read); // a read appends to what the list holds
    ASSERT_TRUE(CFOShapeTransfer::ReadBytes(bytes.data(), static_cast<UINT>(bytes.size()), read, kStream));
    ASSERT_EQ(4, read.GetCount());
    EXPECT_EQ(CRect(10, 10, 50, 40), RectAt(read, 2));
    EXPECT_EQ(CRect(60, 20, 90, 80), RectAt(read, 3));
    // No bytes are an empty stream, not damage.
    EXPECT_TRUE(CFOShapeTransfer::ReadBytes(nullptr, 0, read, kStream));
    EXPECT_EQ(4, read.GetCount());
}

TEST(CFOShapeTransfer, DamagedBytesLeaveTheListAsItWas)
{
    CFOCompList list;
    TwoRects(list);
    const std::vector<BYTE> good = Stream(list);
    std::vector<BYTE> truncated(good.begin(), good.begin() + good.size() / 2);
    std::vector<BYTE> hugeCount(good);
    hugeCount[0] = hugeCount[1] = hugeCount[2] = 0xFF;
    hugeCount[3] = 0x7F;
    std::vector<BYTE> negativeCount(good);
    negativeCount[3] = 0xFF;
    struct Row
    {
        const char* what;
        std::vector<BYTE> bytes;
    } rows[] = {
        {"cut off half way", truncated},
        {"a count the stream cannot hold", hugeCount},
        {"a negative count", negativeCount},
        {"a record that is not a shape", viewtest::ForeignClassStream()},
    };
    for (const Row& row : rows)
    {
        CFOCompList read;
        TwoRects(read);
        EXPECT_FALSE(CFOShapeTransfer::ReadBytes(row.bytes.data(), static_cast<UINT>(row.bytes.size()), read, kStream))
            << row.what;
        EXPECT_EQ(2, read.GetCount()) << row.what;
        EXPECT_EQ(CRect(10, 10, 50, 40), RectAt(read, 0)) << row.what;
    }
}

TEST(CFOShapeTransfer, AFileIsReplacedOnlyByAWholeWrite)
{
    ScratchFolder folder;
    const CString path = folder.Path(L"shapes.sid");
    CFOCompList list;
    TwoRects(list);
    const std::vector<BYTE> bytes = Stream(list);
    ASSERT_TRUE(CFOShapeTransfer::SaveFile(path, bytes));
    std::vector<BYTE> loaded;
    ASSERT_TRUE(CFOShapeTransfer::LoadFile(path, loaded));
    EXPECT_EQ(bytes, loaded);

    // A file that cannot be made keeps nothing half written; a missing
    // file is no bytes at all.
    EXPECT_FALSE(CFOShapeTransfer::SaveFile(folder.Path(L"no such folder\\shapes.sid"), bytes));
    std::vector<BYTE> none;
    EXPECT_FALSE(CFOShapeTransfer::LoadFile(folder.Path(L"missing.sid"), none));
    EXPECT_TRUE(none.empty());
    // Only the one file is there: the temporary file of the save is gone.
    EXPECT_EQ(1u, folder.Files().size());
}

TEST(CFOShapeTransfer, PastesStepFromTheCopyAndADragMeasuresFromItsEntry)
{
    CFOShapeTransfer transfer;
    EXPECT_EQ(CSize(12, 12), transfer.GetPasteOffset());
    transfer.StepPastes();
    transfer.StepPastes();
    EXPECT_EQ(CSize(36, 36), transfer.GetPasteOffset());
    transfer.RestartPastes();
    EXPECT_EQ(CSize(12, 12), transfer.GetPasteOffset());

    TwoRects(transfer.dragList);
    transfer.BeginDrag(CPoint(5, 6), CPoint(100, 200));
    EXPECT_TRUE(transfer.dragList.IsEmpty());
    EXPECT_EQ(CPoint(5, 6), transfer.ptDragEnter);
    transfer.DragTo(CPoint(130, 190));
    EXPECT_EQ(CSize(30, -10), transfer.sizeDragOffset);
}

TEST(CFOShapeTransfer, AnExportIsAMetafileOnlyForAnEmfExtensionAndNamesABitmapWithoutOne)
{
    const struct
    {
        LPCWSTR lpszPath;
        int nKind;
    } rows[] = {
        {L"C:\\out\\page.emf", FO_EXPORT_METAFILE},
        {L"C:\\out\\page.EmF", FO_EXPORT_METAFILE},
        {L"page.bmp", FO_EXPORT_BITMAP},
        {L"page.png", FO_EXPORT_BITMAP},
        {L"page.emf.bmp", FO_EXPORT_BITMAP},
        {L"page", FO_EXPORT_BITMAP_NAMED},
        {L"C:\\my.folder\\page", FO_EXPORT_BITMAP_NAMED},
        {L"C:/my.folder/page", FO_EXPORT_BITMAP_NAMED},
        {L"C:\\out\\page.", FO_EXPORT_BITMAP},
    };
    for (const auto& r : rows)
        EXPECT_EQ(r.nKind, CFOShapeTransfer::ExportKindOf(r.lpszPath)) << CStringA(r.lpszPath).GetString();
}

TEST(CFOShapeTransfer, PastedShapesScrollToTheMiddleOfTheWindowAtEveryZoom)
{
    const struct
    {
        CRect rcShapes;
        CSize sizeClient;
        double dZoom;
        CPoint ptScroll;
    } rows[] = {
        // 100 x 50 in a 400 x 300 window: 150 left and 125 above.
        {CRect(500, 400, 600, 450), CSize(400, 300), 1.0, CPoint(350, 275)},
        // At 200 % the window shows 200 x 150 page units.
        {CRect(500, 400, 600, 450), CSize(400, 300), 2.0, CPoint(900, 700)},
        // At 50 % it shows 800 x 600: the scroll may go before the page
        // (the clamps come after), the half unit dropped towards zero.
        {CRect(100, 100, 200, 150), CSize(400, 300), 0.5, CPoint(-125, -87)},
        // Shapes wider than the window start at its left edge less the overhang.
        {CRect(0, 0, 1000, 100), CSize(400, 300), 1.0, CPoint(300, -100)},
    };
    for (const auto& r : rows)
        EXPECT_EQ(r.ptScroll, CFOShapeTransfer::CentringScroll(r.rcShapes, r.sizeClient, r.dZoom)) << r.dZoom;
}

TEST(CFOShapeTransfer, AnEmptyDroppedPictureTakesTheShapeTypeOfItsFilesExtension)
{
    const struct
    {
        LPCWSTR lpszExt;
        int nType;
    } rows[] = {
        {L"wmf", 33}, {L"WMF", 33}, {L"emf", 35}, {L"Emf", 35}, {L"bmp", 22},
        // Anything else is left to the picture shape the tool makes.
        {L"ico", 7}, {L"png", 7}, {L"", 7},
    };
    for (const auto& r : rows)
        EXPECT_EQ(r.nType, CFOShapeTransfer::PictureTypeOf(r.lpszExt, 7)) << CStringA(r.lpszExt).GetString();
}
