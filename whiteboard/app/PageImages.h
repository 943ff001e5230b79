// Pictures leaving and entering the pages: the export of the current page to
// a picture file, the saver the view, the page navigator and the screen
// capture share, the copy of the captured screen into a new whiteboard page,
// and the cursors made from bitmaps.
#pragma once

#include "framework/String.h"

class CBitmap;
class CDC;
class CExtDataModel;
class CFODrawView;
class CSkelvinDoc;

// The text after the last "." of path, without the dot; empty without one.
CString GetFileExt(const CString& path);
// The path an export writes: a file name without an extension gets ".png".
CString ExportPathFor(const CString& chosen);
// The bitmap's pixels saved to path in the format its extension names. dc
// is not used. FALSE when the picture cannot be made or written.
BOOL bSaveModeltoImage(CDC* pDC, CBitmap* pBitmap, const CString& path);
// A mask (white where the source has keyColour, black elsewhere) and a
// colour bitmap (black there, the source elsewhere) of the source's size.
void GetMaskBitmaps(CBitmap* pSource, COLORREF keyColour, CBitmap& mask, CBitmap& colour);
// A cursor from the bitmap with keyColour transparent; null on failure. The
// bitmap must not be selected into a device context; the caller owns the
// cursor.
HCURSOR MakeCursorFromBitmap(CBitmap* pBitmap, COLORREF keyColour, int hotX, int hotY);

// The export's save dialog (title "Export", the picture filter), which
// warns before it overwrites. FALSE on Cancel.
BOOL PromptExportPath(HWND hOwner, CString& path);
// The page as the view shows it, written to path (an extension is added
// when it has none). FALSE when the file could not be written.
BOOL ExportPage(CFODrawView* pView, const CString& path);
// A copy of the current page as a new whiteboard page; when the screen is
// frozen (hFrozenScreen), the captured desktop becomes its background. Null
// when no page was made.
CExtDataModel* SaveScreenToBoard(CSkelvinDoc* pDoc, HDC hFrozenScreen);
// A captured bitmap on a new whiteboard page: the frame adds the page, a
// picture shape shows the bitmap (white transparent) and the tools switch
// to the whiteboard. The caller keeps its bitmap. Nothing for null.
void InsertCapturedBitmap(HBITMAP hBitmap);
