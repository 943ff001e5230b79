// The screen page copied into a new whiteboard page: the drawings are
// copied, the canvas kept, and a frozen screen becomes the new page's
// embedded background.
#include "engine/lines/FOFreeLineShape.h"
#include "framework/DC.h"
#include "framework/GdiObjects.h"
#include "whiteboard/app/ExtDataModel.h"
#include "whiteboard/app/OBackShape.h"
#include "whiteboard/app/PageImages.h"
#include "whiteboard/app/SkelvinDoc.h"

#include <gtest/gtest.h>

namespace {

// The local reference is held across the insertion and dropped afterwards, so from then on the
// stroke lives only as long as the page keeps it.
void AddStroke(CFODataModel* page)
{
    POINT pts[3] = {{10, 10}, {40, 30}, {70, 12}};
    CFOFreeLineShape* stroke = new CFOFreeLineShape;
    stroke->AddRef();
    stroke->SetPointArray(pts, 3);
    page->InsertShape(stroke);
    stroke->Release();
}

} // namespace

TEST(SaveToBoard, TheFrozenScreenBecomesTheNewBoardsBackground)
{
    // Each pass builds a fresh document, so the page count and the modified flag of the frozen
    // pass cannot carry over into the unfrozen one.
    for (const bool frozen : {true, false}) {
        CSkelvinDoc doc;
        ASSERT_TRUE(doc.OnNewDocument());
        CFOMultiPageModel* screen = doc.GetManager()->FindPageById(1000);
        ASSERT_NE(nullptr, screen);
        doc.SelectPage(1000);
        screen->SetCanvasRect(CRect(0, 0, 64, 48));
        AddStroke(screen);
        AddStroke(screen);

        CClientDC display(nullptr);
        CDC captured;
        CBitmap desktop;
        ASSERT_TRUE(captured.CreateCompatibleDC(&display));
        ASSERT_TRUE(desktop.CreateCompatibleBitmap(&display, 64, 48));
        CBitmap* old = captured.SelectObject(&desktop);
        captured.FillSolidRect(0, 0, 64, 48, RGB(10, 120, 200));

        // A null device context stands for a screen that is not frozen; the page must still be
        // made, but its background then has no bitmap.
        CExtDataModel* board = SaveScreenToBoard(&doc, frozen ? captured.GetSafeHdc() : nullptr);
        // The bitmap comes out of the DC before any check can leave the test. Locals die in
        // reverse order, so desktop goes before captured, and GDI does not delete a bitmap that is
        // still selected.
        captured.SelectObject(old);
        ASSERT_NE(nullptr, board);
        EXPECT_NE(1000, board->GetPageId());
        EXPECT_EQ(4, doc.GetManager()->GetPageCount());
        EXPECT_EQ(2, board->GetShapeCount()) << "copies of the drawings";
        EXPECT_EQ(2, screen->GetShapeCount()) << "the screen page keeps its own";
        EXPECT_EQ(CRect(0, 0, 64, 48), board->GetCanvasRect());
        EXPECT_TRUE(doc.IsModified());
        OBackShape* back = board->GetBack();
        ASSERT_NE(nullptr, back);
        if (frozen) {
            EXPECT_EQ(4, back->GetMode());
            ASSERT_TRUE(back->HasBitmap());
            // The background takes the size of the captured picture, 64 by 48, which is also the
            // canvas set above.
            EXPECT_EQ(64, back->GetBitmap().GetWidth());
            EXPECT_EQ(48, back->GetBitmap().GetHeight());
        } else {
            EXPECT_FALSE(back->HasBitmap());
        }
    }
}
