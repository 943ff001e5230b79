// A gallery picture dragged from the shapes-and-gallery bar onto the page
// view through the OLE drop-target calls becomes a picture shape of its
// file; an ordinary tool-box item is placed as the engine places it.
#include "PageViewFixture.h"
#include "ScratchFolder.h"

#include "engine/toolbox/FOToolBoxTransfer.h"
#include "engine/view/FODropTarget.h"
#include "whiteboard/app/ImageBoxItem.h"
#include "whiteboard/app/OImageShape.h"

using namespace pageviewtest;

namespace {
// A 2 x 2 24-bit BMP file, all red.
std::vector<BYTE> RedBmp()
{
    // Two headers of 14 and 40 bytes put the pixels at offset 54. Each row is 2 x 3 = 6 bytes
    // padded to 8, so two rows take 16 bytes and the whole file 70.
    std::vector<BYTE> b = {'B', 'M', 70, 0, 0, 0, 0, 0, 0, 0, 54, 0, 0, 0, 40, 0, 0, 0, 2, 0, 0, 0, 2, 0, 0, 0,
                           1,   0,   24, 0, 0, 0, 0, 0, 16, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0};
    for (int row = 0; row < 2; ++row)
    {
        // Pixels are stored blue, green, red, so red comes last.
        for (int x = 0; x < 2; ++x)
            b.insert(b.end(), {0, 0, 255});
        // BMP rows end on a four-byte boundary: two zero bytes take 6 up to 8.
        b.insert(b.end(), {0, 0});
    }
    return b;
}

class GalleryDrop : public PageView
{
protected:
    // Plays a whole drag: the item is serialised into a data source, which then enters, moves over
    // and drops on the view's target.
    void DropItem(CFOToolBoxItem& item)
    {
        std::vector<BYTE> bytes;
        ASSERT_TRUE(FOStoreToolBoxItem(&item, TRUE, bytes));
        CFOToolBoxDataSource* pData = new CFOToolBoxDataSource(FOGetToolBoxItemClipFormat(), bytes);
        CFODropTarget& target = View().GetDropTarget();
        CPoint ptEnter(200, 150), ptDrop(260, 200);
        // OLE passes screen coordinates to a drop target, so both client points are converted
        // first.
        View().ClientToScreen(&ptEnter);
        View().ClientToScreen(&ptDrop);
        // The effect goes in as what the source allows and comes out as what the target chose, so
        // each call gets a fresh variable.
        DWORD dwEffect = DROPEFFECT_MOVE;
        target.DragEnter(pData, MK_LBUTTON, POINTL{ptEnter.x, ptEnter.y}, &dwEffect);
        ASSERT_NE(static_cast<DWORD>(DROPEFFECT_NONE), dwEffect);
        DWORD dwOver = DROPEFFECT_MOVE;
        target.DragOver(MK_LBUTTON, POINTL{ptDrop.x, ptDrop.y}, &dwOver);
        DWORD dwDrop = DROPEFFECT_MOVE;
        target.Drop(pData, 0, POINTL{ptDrop.x, ptDrop.y}, &dwDrop);
        pData->Release();
    }
    ScratchFolder m_folder;
};
}

TEST_F(GalleryDrop, AGalleryPictureBecomesAPictureShapeOfItsFile)
{
    ::CreateDirectoryW(m_folder.Path(L"G"), nullptr);
    WriteWholeFile(m_folder.Path(L"G\\red.bmp"), RedBmp());
    CString strGallery = m_folder.Path(L"G");
    // Cuts the backslash and G, because the item's file name already starts with that folder.
    strGallery = strGallery.Left(strGallery.GetLength() - 2);
    CCoreVantor::GetInstance().m_option.m_strGallery = strGallery;
    StartDrawing();
    const int nBefore = Page()->GetShapeCount();

    CImageBoxItem item;
    item.m_strCaption = L"red";
    item.m_strImageFile = L"G\\red.bmp";
    DropItem(item);
    ASSERT_EQ(nBefore + 1, Page()->GetShapeCount());
    OImageShape* pPicture = dynamic_cast<OImageShape*>(LastShape());
    ASSERT_NE(nullptr, pPicture);
    EXPECT_NE(-1, pPicture->GetPicturePath().Find(L"red.bmp"));
    // The option keeps the name relative to the gallery root, not the full path.
    EXPECT_STREQ(L"G\\red.bmp", CCoreVantor::GetInstance().m_option.m_strPictureFile);
}
