// Drag and drop onto the page view: shapes of the engine's format,
// tool-box items, and text and enhanced metafiles from other programs. The
// dropped data is read into the drag list (CFOShapeTransfer) whole or not
// at all; only the drop adds it, one add action per shape. The view's
// virtual hooks (other programs' data, the last word before a drop, the
// picture file an empty picture stands for) are called through it.
#pragma once

#include "framework/Geometry.h"
#include "framework/String.h"
#include "framework/Types.h"

#include <ole2.h>

class CFODrawView;

class CFOViewDrop
{
public:
    explicit CFOViewDrop(CFODrawView& view) : m_view(view) {}
    CFOViewDrop(const CFOViewDrop&) = delete;
    CFOViewDrop& operator=(const CFOViewDrop&) = delete;

    // The drop effect of data entering or moving over the view (client
    // point): none outside design mode or for data the page cannot take.
    DWORD Enter(IDataObject* pData, CPoint point);
    DWORD Over(IDataObject* pData, CPoint point);
    void Leave();
    // Adds what the drag brought; FALSE outside design mode or for data the
    // page cannot take.
    BOOL Drop(IDataObject* pData, CPoint point);
    // Asks for the picture file an empty dropped picture stands for; FALSE
    // when the user cancels.
    BOOL AskPictureFile(CString& strPath);
    // The drag's shapes let go, the tool disarmed, the view idle.
    void EndDrag();
    // The window goes: no more drops.
    void Revoke();

private:
    BOOL OffersKnownFormat(IDataObject* pData) const;
    // The shape the page makes from the file the user picks for an empty
    // dropped picture, added with one action.
    void AddDroppedPictureFile(const CRect& rc);

    CFODrawView& m_view;
};
