// Clipboard, selected-shapes files and export, routed to the clipboard
// part (FOViewClipboard.cpp).
#include "engine/view/FODrawView.h"

// Turns shape lists into bytes, clipboard content, files and pictures by handing each request to
// m_clipboard and returning its result unchanged. Only the archive step goes elsewhere, to a
// static function of CFOShapeTransfer, so it depends on no state of this view.
void CFODrawView::SerializeShapeList(CArchive& ar, CFOCompList& list) { CFOShapeTransfer::SerializeList(ar, list); }
BOOL CFODrawView::ReadShapesFromBytes(const BYTE* pData, UINT nSize, CFOCompList& list) { return m_clipboard.ReadShapes(pData, nSize, list); }
// The caller chooses the shapes here, while OnEditCopy passes no list and leaves that choice to
// m_clipboard.
void CFODrawView::CopySelectionToClipboard(CFOCompList& list) { m_clipboard.CopyToClipboard(list); }
void CFODrawView::OnEditCopy() { m_clipboard.Copy(); }
void CFODrawView::OnEditCut() { m_clipboard.Cut(); }
void CFODrawView::OnEditPaste() { m_clipboard.Paste(); }
BOOL CFODrawView::CanPaste() const { return m_clipboard.CanPaste(); }
void CFODrawView::AddShapesAt(const CSize& offset, CFOCompList& list) { m_clipboard.AddShapesAt(offset, list); }
// A failure comes back only as the BOOL; nothing is reported to the user at this level.
BOOL CFODrawView::SaveSelectionToFile(LPCTSTR lpszPath, CFOCompList& list) { return m_clipboard.SaveToFile(lpszPath, list); }
BOOL CFODrawView::LoadShapesFromFile(LPCTSTR lpszPath, CFOCompList& list) { return m_clipboard.LoadFromFile(lpszPath, list); }
BOOL CFODrawView::ExportBitmap(LPCTSTR lpszPath) { return m_clipboard.ExportBitmap(lpszPath); }
BOOL CFODrawView::ExportMetafileToPath(LPCTSTR lpszPath) { return m_clipboard.ExportMetafileToPath(lpszPath); }
BOOL CFODrawView::ExportMetafile(CFile* pFile, const CString& strDescription) { return m_clipboard.ExportMetafile(pFile, strDescription); }
BOOL CFODrawView::ExportToPath(const CString& strPath) { return m_clipboard.ExportToPath(strPath); }
