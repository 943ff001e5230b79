// The clipboard's part of the page view: copy, cut and paste through the
// system clipboard (the engine's shape format with a metafile picture
// beside it, and text, bitmaps and metafiles from other programs),
// selected-shapes files (.sid) and the page exported as a bitmap or an
// enhanced metafile. Clipboard data and .sid files may come from any
// program: a stream is read into a list of its own (CFOShapeTransfer) and
// only a complete, sound read reaches the page. The shape stream, the
// exports and the copy are the view's overridable methods, called through
// it.
#pragma once

#include "engine/base/FOCompList.h"
#include "framework/Geometry.h"
#include "framework/String.h"
#include "framework/Types.h"

#include <vector>

class CFODrawShape;
class CFODrawView;
class CFile;

class CFOViewClipboard
{
public:
    explicit CFOViewClipboard(CFODrawView& view) : m_view(view) {}
    CFOViewClipboard(const CFOViewClipboard&) = delete;
    CFOViewClipboard& operator=(const CFOViewClipboard&) = delete;

    // --- the shape stream, through the view's serializer ---
    BOOL ReadShapes(const BYTE* pData, UINT nSize, CFOCompList& list);
    BOOL WriteShapes(CFOCompList& list, std::vector<BYTE>& bytes);

    // --- the clipboard (design mode; a text being edited takes them) ---
    void CopyToClipboard(CFOCompList& list);
    void Copy();
    void Cut();
    void Paste();
    BOOL CanPaste() const;
    // The list added as pasted shapes, moved by offset.
    void AddShapesAt(const CSize& offset, CFOCompList& list);
    // Sends the message to the text being edited in place.
    void SendEditMessage(UINT nMessage);

    // --- shapes made of other programs' data, each holding one reference
    // for the caller; null (nothing made) when the data cannot be read ---
    CFODrawShape* NewTextShape(const CRect& rc, const CString& strText, BOOL bFitLines);
    // A picture shape at pt showing the bitmap, sized to it and named for
    // the page.
    CFODrawShape* NewPictureShape(const CPoint& pt, HBITMAP hBitmap);
    // From a packed DIB block of nSize bytes, checked against it.
    CFODrawShape* NewPictureShapeFromDib(const CPoint& pt, const BYTE* pData, SIZE_T nSize);
    // A metafile shape on rc playing the metafile's bytes, which must pass
    // the engine's metafile checks.
    CFODrawShape* NewMetaFileShape(const CRect& rc, const BYTE* pData, SIZE_T nSize);
    // The same from a metafile handle, which stays the caller's.
    CFODrawShape* NewMetaFileShape(const CRect& rc, HENHMETAFILE hMetaFile);

    // --- selected-shapes files and export ---
    BOOL SaveToFile(LPCTSTR lpszPath, CFOCompList& list);
    // FALSE, with the list unchanged, when the file cannot be read whole.
    BOOL LoadFromFile(LPCTSTR lpszPath, CFOCompList& list);
    BOOL ExportBitmap(LPCTSTR lpszPath);
    BOOL ExportMetafileToPath(LPCTSTR lpszPath);
    BOOL ExportMetafile(CFile* pFile, const CString& strDescription);
    // Exports by the path's extension (CFOShapeTransfer::ExportKindOf).
    BOOL ExportToPath(const CString& strPath);

private:
    // Whether a clipboard command (WM_COPY, WM_CUT or WM_PASTE) stops short
    // of the shapes: outside design mode it does nothing, and a text being
    // edited in place takes it.
    BOOL GoesElsewhere(UINT nMessage);
    void CollectCopyable(CFOCompList& list) const;
    // Adds the shapes as one action, selects them and scrolls them into
    // the middle of the window; bOffset moves them by the paste offset,
    // bRelink reconnects their links and renews their port keys.
    void AddPastedShapes(CFOCompList& list, BOOL bOffset, BOOL bRelink);

    CFODrawView& m_view;
};
