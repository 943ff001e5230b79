/*
 * Writes pages and bitmaps to picture files and puts captured pictures on new pages. An export
 * first completes the chosen path, then takes the format from its extension and lets the view hand
 * its pixels to the encoder. Both ways in make the page first: one copies a screen device context
 * into its background, the other adds a picture shape. Both mark the document modified once their
 * page or shape is in place.
 */
#include "whiteboard/app/PageImages.h"

#include "engine/shapes/FOCompProperties.h"
#include "engine/shapes/FOImageShape.h"
#include "engine/view/FODrawView.h"
#include "foundation/Guarded.h"
#include "foundation/KeyedCursor.h"
#include "foundation/UiLanguage.h"
#include "framework/DC.h"
#include "framework/FrameWnd.h"
#include "framework/WinThread.h"
#include "framework/GdiObjects.h"
#include "imaging/Image.h"
#include "whiteboard/app/AppLinks.h"
#include "whiteboard/app/ExtDataManager.h"
#include "whiteboard/app/OBackShape.h"
#include "whiteboard/app/SkelvinDoc.h"
#include "whiteboard/res/FrameRes.h"

#include <commdlg.h>

#include <functional>
#include <vector>

CString GetFileExt(const CString& path)
{
    const int dot = path.ReverseFind(L'.');
    return dot < 0 ? CString() : path.Mid(dot + 1);
}

CString ExportPathFor(const CString& chosen)
{
    // Ends just after the last separator, or stays 0 without one. The colon counts too, so the
    // name in "C:page" starts at "page".
    int nameStart = 0;
    for (int i = 0; i < chosen.GetLength(); ++i)
        if (chosen[i] == L'\\' || chosen[i] == L'/' || chosen[i] == L':')
            nameStart = i + 1;
    // Only the name is searched, so that a dot in a folder does not pass for an extension:
    // "C:\v1.2\page" has none and becomes "C:\v1.2\page.png".
    if (GetFileExt(chosen.Mid(nameStart)).IsEmpty())
        return chosen + L".png";
    return chosen;
}

BOOL bSaveModeltoImage(CDC*, CBitmap* pBitmap, const CString& path)
{
    return Guarded(L"", L"bSaveModeltoImage", FALSE, [&] {
        if (pBitmap == nullptr || pBitmap->GetSafeHandle() == nullptr)
            return FALSE;
        CxImage image;
        if (!image.CreateFromHBITMAP((HBITMAP)pBitmap->GetSafeHandle()))
            return FALSE;
        const DWORD type = CxImage::GetTypeIdFromName(GetFileExt(path));
        return image.Save(path, type) ? TRUE : FALSE;
    });
}

void GetMaskBitmaps(CBitmap* pSource, COLORREF keyColour, CBitmap& mask, CBitmap& colour)
{
    Guarded(L"", L"GetMaskBitmaps", [&] {
        BITMAP bm = {};
        if (pSource == nullptr || !pSource->GetSafeHandle() || !::GetObjectW(pSource->GetSafeHandle(), sizeof bm, &bm))
            return;
        CClientDC screen(nullptr);
        CDC src, dstMask, dstColour;
        src.CreateCompatibleDC(&screen);
        dstMask.CreateCompatibleDC(&screen);
        dstColour.CreateCompatibleDC(&screen);
        // Made compatible with the screen, not with the memory contexts: a new memory context
        // holds a monochrome bitmap, and bitmaps compatible with it would lose their colours.
        mask.CreateCompatibleBitmap(&screen, bm.bmWidth, bm.bmHeight);
        colour.CreateCompatibleBitmap(&screen, bm.bmWidth, bm.bmHeight);
        CBitmap* oldSrc = src.SelectObject(pSource);
        CBitmap* oldMask = dstMask.SelectObject(&mask);
        CBitmap* oldColour = dstColour.SelectObject(&colour);
        for (int y = 0; y < bm.bmHeight; ++y)
            for (int x = 0; x < bm.bmWidth; ++x) {
                const COLORREF pixel = src.GetPixel(x, y);
                const bool key = pixel == keyColour;
                // The pair suits drawing by AND with the mask, then OR with the colours: white in
                // the mask keeps the background and black in the colours adds nothing to it. With
                // a white key, a red pixel gives black and red, a white pixel gives white and
                // black.
                dstMask.SetPixel(x, y, key ? RGB(255, 255, 255) : RGB(0, 0, 0));
                dstColour.SetPixel(x, y, key ? RGB(0, 0, 0) : pixel);
            }
        // A bitmap can be selected into only one device context at a time, so all three are
        // released here before the caller uses them.
        src.SelectObject(oldSrc);
        dstMask.SelectObject(oldMask);
        dstColour.SelectObject(oldColour);
    });
}

HCURSOR MakeCursorFromBitmap(CBitmap* pBitmap, COLORREF keyColour, int hotX, int hotY)
{
    if (pBitmap == nullptr)
        return nullptr;
    return KeyedCursor(static_cast<HBITMAP>(pBitmap->GetSafeHandle()), keyColour, hotX, hotY);
}

BOOL PromptExportPath(HWND hOwner, CString& path)
{
    const CString title = LangLoadString(IDS_EXPORT_TITLE);
    CString filterText = LangLoadString(IDS_EXPORT_FILTER);
    std::vector<wchar_t> filter;
    for (int i = 0; i < filterText.GetLength(); ++i)
        filter.push_back(filterText[i] == L'|' ? 0 : filterText[i]);
    // The dialog wants zero-terminated pairs of name and pattern, with one more zero after the
    // last. "PNG|*.png" becomes "PNG", zero, "*.png", zero, zero. The embedded zeros are why the
    // text is built in a vector.
    filter.push_back(0);
    filter.push_back(0);
    // All zeros, so the dialog opens without a proposed name.
    std::vector<wchar_t> buffer(32768, 0);
    OPENFILENAMEW ofn = {};
    ofn.lStructSize = sizeof ofn;
    ofn.hwndOwner = hOwner;
    ofn.lpstrFilter = filter.data();
    ofn.lpstrFile = buffer.data();
    ofn.nMaxFile = (DWORD)buffer.size();
    ofn.lpstrTitle = title;
    ofn.Flags = OFN_OVERWRITEPROMPT | OFN_HIDEREADONLY | OFN_PATHMUSTEXIST;
    // Zero means Cancel or a failed dialog; path then keeps what the caller had in it.
    if (!::GetSaveFileNameW(&ofn))
        return FALSE;
    path = buffer.data();
    return !path.IsEmpty();
}

BOOL ExportPage(CFODrawView* pView, const CString& chosen)
{
    if (pView == nullptr || pView->GetModel() == nullptr)
        return FALSE;
    return Guarded(L"", L"ExportPage", FALSE, [&] {
        // The page's pixels go to the writer where they are drawn: no copy
        // of a picture of several megabytes on its way to the file, and the
        // PNG writer takes the rows as they are done while the rest of the
        // page is still being drawn.
        const CString path = ExportPathFor(chosen);
        // Taken from the completed path, so a name typed without an extension is written as PNG.
        const DWORD type = CxImage::GetTypeIdFromName(GetFileExt(path));
        auto write = [&](const BYTE* pPixels, CSize size, const CFOPagePicture::RowsReady& rowsReady) {
            // Stays empty when the view passes no rowsReady, since wrapping an empty function
            // would throw when called. Otherwise it refers to the view's function and must not
            // outlive this call.
            std::function<bool(DWORD)> ready;
            if (rowsReady)
                ready = [&rowsReady](DWORD rows) { return rowsReady(static_cast<int>(rows)); };
            return CxImage::SaveBGRA(pPixels, (DWORD)size.cx, (DWORD)size.cy, false, path, type, ready) ? TRUE : FALSE;
        };
        return pView->RenderPagePixels(write);
    });
}

CExtDataModel* SaveScreenToBoard(CSkelvinDoc* pDoc, HDC hFrozenScreen)
{
    if (pDoc == nullptr)
        return nullptr;
    CExtDataManager* pManager = pDoc->GetManager();
    // A current page of another kind, or none, ends here before anything is added to the document.
    CExtDataModel* pSource = dynamic_cast<CExtDataModel*>(pManager->GetCurrentPage());
    if (pSource == nullptr)
        return nullptr;
    CExtDataModel* pNew = pManager->AddBoardPage(pSource, CString());
    if (pNew == nullptr)
        return nullptr;
    const CRect canvas = pSource->GetCanvasRect();
    pNew->SetCanvasRect(canvas);
    // Without a frozen screen, or with an empty canvas, the new page is still returned, only
    // without a captured background.
    if (hFrozenScreen != nullptr && canvas.Width() > 0 && canvas.Height() > 0) {
        CDC* pScreen = CDC::FromHandle(hFrozenScreen);
        CDC memDC;
        CBitmap bitmap;
        if (memDC.CreateCompatibleDC(pScreen) && bitmap.CreateCompatibleBitmap(pScreen, canvas.Width(), canvas.Height())) {
            CBitmap* pOld = memDC.SelectObject(&bitmap);
            memDC.BitBlt(0, 0, canvas.Width(), canvas.Height(), pScreen, 0, 0, SRCCOPY);
            // The bitmap must be out of memDC before the background receives it, because it could
            // not be selected into another context until then.
            memDC.SelectObject(pOld);
            if (OBackShape* pBack = pNew->GetBack())
                pBack->SetBackBitmap(pScreen, &bitmap);
        }
    }
    pDoc->SetModifiedFlag(TRUE);
    return pNew;
}

void InsertCapturedBitmap(HBITMAP hBitmap)
{
    Guarded(L"", L"InsertCapturedBitmap", [&] {
        CFrameWnd* pFrame = dynamic_cast<CFrameWnd*>(AfxGetMainWnd());
        if (hBitmap == nullptr || pFrame == nullptr)
            return;
        // Sent, not posted: the frame has to finish the command before the current page is read
        // below.
        pFrame->SendMessage(WM_COMMAND, ID_ADD_PAGE, 0);
        CFODrawView* pView = dynamic_cast<CFODrawView*>(pFrame->GetActiveView());
        CSkelvinDoc* pDoc = dynamic_cast<CSkelvinDoc*>(pFrame->GetActiveDocument());
        CFODataModel* pPage = pDoc ? pDoc->GetManager()->GetCurrentPage() : nullptr;
        CBitmap* pBitmap = CBitmap::FromHandle(hBitmap);
        if (pPage == nullptr || pBitmap == nullptr)
            return;
        CFOImageShape* pShape = new CFOImageShape;
        // This reference keeps the shape alive through the steps below; the Release at the end
        // matches it whether or not the picture could be set.
        pShape->AddRef();
        pShape->Create(CRect(0, 0, 64, 64), CString());
        if (pShape->SetPicture(pBitmap, RGB(255, 255, 255))) {
            pShape->SetOwnerWnd(pView);
            // The name is settled before the shape joins the page.
            if (CFOCompProperties* pRecord = pShape->GetDefaultProperty())
                pRecord->SetName(pPage->GetUniqueName(pRecord->GetType()));
            pPage->AddShape(pShape);
            pDoc->SetModifiedFlag(TRUE);
            g_pToolsLink->OnWhiteboard();
        }
        pShape->Release();
    });
}
