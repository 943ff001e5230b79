// The view's commands, shortcuts, context menu and picker colours, routed to
// CFOViewCommands.
#include "engine/view/FODrawView.h"

// Hands command routing, menu state and status texts to m_commands. OnCmdMsg returns that part's
// answer as it is, with no call to CView here.
BOOL CFODrawView::OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo) { return m_commands.OnCmdMsg(nID, nCode, pExtra, pHandlerInfo); }
// The order matters: m_commands sees the message first, and a nonzero answer ends the || so that
// CView never gets it. On zero, CView does its usual translation.
BOOL CFODrawView::PreTranslateMessage(MSG* pMsg) { return m_commands.PreTranslateMessage(pMsg) || CView::PreTranslateMessage(pMsg); }
void CFODrawView::UpdateViewCommand(CCmdUI* pCmdUI) { m_commands.UpdateViewCommand(pCmdUI); }
BOOL CFODrawView::RunViewCommand(UINT nId) { return m_commands.RunViewCommand(nId); }
void CFODrawView::FormatPositionText(CString& str, const CPoint& pt) const { m_commands.FormatPositionText(str, pt); }
void CFODrawView::FormatSizeText(CString& str, const CSize& size) const { m_commands.FormatSizeText(str, size); }
void CFODrawView::ExportDialog() { m_commands.ExportDialog(); }
BOOL CFODrawView::HasVisibleShape() const { return m_commands.HasVisibleShape(); }
// The colours travel through the references, while the BOOL is the result from m_commands.
BOOL CFODrawView::GetCurrentColors(COLORREF& crFirst, COLORREF& crSecond, COLORREF& crThird) { return m_commands.GetCurrentColors(crFirst, crSecond, crThird); }
CMenu* CFODrawView::CreateContextMenu() { return m_commands.CreateContextMenu(); }
void CFODrawView::OnContextMenu(CWnd* pWnd, CPoint point) { m_commands.OnContextMenu(pWnd, point); }
