// Drag and drop, routed to the drop part (FOViewDrop.cpp).
#include "engine/view/FODrawView.h"

// Forwards the OLE drag callbacks to one drop object and returns its answer as the drop effect;
// the key state is ignored.
DWORD CFODrawView::OnDragEnter(IDataObject* pData, DWORD, CPoint point) { return m_drop.Enter(pData, point); }
DWORD CFODrawView::OnDragOver(IDataObject* pData, DWORD, CPoint point) { return m_drop.Over(pData, point); }
void CFODrawView::OnDragLeave() { m_drop.Leave(); }
BOOL CFODrawView::OnDrop(IDataObject* pData, DWORD, CPoint point) { return m_drop.Drop(pData, point); }
BOOL CFODrawView::AskPictureFile(CString& strPath) { return m_drop.AskPictureFile(strPath); }
// Revoke comes first, while the window handle is still valid.
void CFODrawView::OnDestroy() { m_drop.Revoke(); CView::OnDestroy(); }
