// Dragging a tool-box item onto the view through the OLE drop-target calls:
// the item's drag record places its template's members as one composite,
// an empty template a shape of the item's type, unreadable data nothing.
#include "ViewTestSupport.h"

#include "engine/shapes/FOCompositeShape.h"
#include "engine/shapes/FORectShape.h"
#include "engine/toolbox/FOToolBoxItem.h"
#include "engine/toolbox/FOToolBoxTransfer.h"
#include "engine/view/FODropTarget.h"

using namespace viewtest;

namespace {
// Packs a tool-box item into bytes, offers them to the view's drop target as an OLE data object
// and checks which shapes the page then holds. DragRecord makes the bytes and DropItem plays the
// part of the drag source. The effect DropItem returns tells whether something was placed: a move
// for the readable records, none for the damaged ones.
class ToolBoxDrop : public ViewFixture<CFODrawView>
{
protected:
    // OLE hands drop targets screen positions, so client points are converted first.
    POINTL Screen(int x, int y)
    {
        CPoint pt(x, y);
        View().ClientToScreen(&pt);
        return POINTL{pt.x, pt.y};
    }
    // Enter, move and drop the item's drag record; the drop's effect.
    DWORD DropItem(const std::vector<BYTE>& bytes, CPoint pt)
    {
        CFOToolBoxDataSource* pData = new CFOToolBoxDataSource(FOGetToolBoxItemClipFormat(), bytes);
        CFODropTarget& target = View().GetDropTarget();
        // The effect goes in as what the source allows and comes back as what the target chose, so
        // each call gets a freshly set value.
        DWORD dwEffect = DROPEFFECT_MOVE | DROPEFFECT_COPY;
        target.DragEnter(pData, MK_LBUTTON, Screen(pt.x - 20, pt.y - 20), &dwEffect);
        DWORD dwDrop = DROPEFFECT_NONE;
        // A drag refused at entry ends with DragLeave and no Drop, as OLE ends one whose effect is
        // none.
        if (dwEffect == DROPEFFECT_NONE)
            target.DragLeave();
        else
        {
            DWORD dwOver = DROPEFFECT_MOVE;
            target.DragOver(MK_LBUTTON, Screen(pt.x, pt.y), &dwOver);
            dwDrop = DROPEFFECT_MOVE;
            // The key state is 0 because the button is already up when OLE drops.
            target.Drop(pData, 0, Screen(pt.x, pt.y), &dwDrop);
        }
        pData->Release();
        return dwDrop;
    }
    // The index must exist, so the tests assert the shape count before they call this.
    CFODrawShape* ShapeAt(int i) { return m_page.GetShapes().GetAt(m_page.GetShapes().FindIndex(i)); }
};

std::vector<BYTE> DragRecord(CFOToolBoxItem& item)
{
    std::vector<BYTE> bytes;
    EXPECT_TRUE(FOStoreToolBoxItem(&item, TRUE, bytes));
    return bytes;
}
}

TEST_F(ToolBoxDrop, AnItemPlacesItsTemplateAsOneComposite)
{
    CFOToolBoxItem item;
    for (int i = 0; i < 2; ++i)
    {
        CFORectShape* pRect = new CFORectShape;
        pRect->AddRef();
        // The members span x 0 to 40 and 60 to 100, so the composite is expected to be 100 wide,
        // gap included, and 30 high.
        pRect->Create(CRect(60 * i, 0, 60 * i + 40, 30), CString());
        item.GetTemplate()->AddChild(pRect);
        // Gives up the test's own reference once the template has the shape.
        pRect->Release();
    }
    EXPECT_EQ(static_cast<DWORD>(DROPEFFECT_MOVE), DropItem(DragRecord(item), CPoint(200, 150)));
    ASSERT_EQ(1, m_page.GetShapeCount());
    CFOCompositeShape* pComposite = dynamic_cast<CFOCompositeShape*>(ShapeAt(0));
    ASSERT_NE(nullptr, pComposite);
    EXPECT_EQ(2, pComposite->GetChildCount());
    EXPECT_EQ(100, pComposite->GetRect().Width());
    EXPECT_EQ(30, pComposite->GetRect().Height());
    EXPECT_EQ(1, pComposite->GetPortCount()); // the centre port
    EXPECT_FALSE(pComposite->GetDefaultProperty()->GetName().IsEmpty());
    // The whole composite is a single undo step, not one for each member.
    EXPECT_EQ(1, m_page.GetUndoCount());
}

TEST_F(ToolBoxDrop, AnEmptyTemplatePlacesAShapeOfTheItemsType)
{
    CFOToolBoxItem item;
    item.m_nType = 51; // the diamond
    EXPECT_EQ(static_cast<DWORD>(DROPEFFECT_MOVE), DropItem(DragRecord(item), CPoint(200, 150)));
    ASSERT_EQ(1, m_page.GetShapeCount());
    EXPECT_EQ(51, ShapeAt(0)->GetDefaultProperty()->GetType());
}

TEST_F(ToolBoxDrop, UnreadableItemDataPlacesNothing)
{
    CFOToolBoxItem item;
    std::vector<BYTE> bytes = DragRecord(item);
    // The file record (what Copy puts on the clipboard) is no drag record.
    std::vector<BYTE> file;
    ASSERT_TRUE(FOStoreToolBoxItem(&item, FALSE, file));
    const std::vector<BYTE> damaged[] = {
        std::vector<BYTE>(bytes.begin(), bytes.begin() + bytes.size() / 2),
        file,
        {0xFF, 0xFF, 0xFF, 0x7F},
    };
    for (const std::vector<BYTE>& data : damaged)
    {
        EXPECT_EQ(static_cast<DWORD>(DROPEFFECT_NONE), DropItem(data, CPoint(200, 150)));
        EXPECT_EQ(0, m_page.GetShapeCount());
        // The view must also be idle after a refused drop, so the next row starts from the same
        // state.
        EXPECT_EQ(FO_STATE_IDLE, View().GetMouseState());
    }
}
