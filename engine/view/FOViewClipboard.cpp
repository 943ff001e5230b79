/*
 * Moves shapes between the page and the clipboard, shape files and picture files. Copying writes a
 * byte stream through WriteShapes and puts an enhanced metafile beside it; Paste takes the first
 * format it finds in a fixed order, builds a list of shapes and hands it to AddPastedShapes, which
 * adds them to the model as one action. The New... methods return a shape with one reference for
 * the caller, or null where the data cannot be used. Steps that may throw run inside
 * CFOShapeTransfer::Guarded, whose FALSE leads to the cleanup.
 */
#include "engine/view/FOViewClipboard.h"

#include "engine/model/FOClipFormats.h"
#include "engine/model/FOCompActions.h"
#include "engine/model/FODataModel.h"
#include "engine/model/FOShapeBounds.h"
#include "engine/shapes/FOCompProperties.h"
#include "engine/shapes/FODib.h"
#include "engine/shapes/FODrawPortsShape.h"
#include "engine/shapes/FODrawShape.h"
#include "engine/shapes/FOEMFShape.h"
#include "engine/shapes/FOImageShape.h"
#include "engine/shapes/FOMetaFileBits.h"
#include "engine/shapes/FOStaticShape.h"
#include "engine/shapes/FOTextEdit.h"
#include "engine/view/FODrawView.h"
#include "framework/Archive.h"
#include "framework/MirrorFile.h"

#include <algorithm>
#include <memory>
#include <vector>

namespace {
// Each tab becomes the whole of lpszWith; with the single space Paste gives, a tab between two
// words turns into one space.
CString ReplaceTabs(const CString& str, LPCWSTR lpszWith)
{
    CString out;
    for (int i = 0; i < str.GetLength(); ++i)
    {
        if (str[i] == L'\t')
            out += lpszWith;
        else
            out += str[i];
    }
    return out;
}

// Either break character is enough, so a text with just a trailing line feed already counts as
// more than one line.
BOOL IsSingleLine(const CString& str)
{
    return str.Find(L'\r') < 0 && str.Find(L'\n') < 0;
}

CRect UnionOfRects(const CFOCompList& shapes)
{
    return FOShapeListBounds(shapes, FONormalizedRect, FO_BOUNDS_UNION_RECT);
}
}

// --- the shape stream ---

BOOL CFOViewClipboard::ReadShapes(const BYTE* pData, UINT nSize, CFOCompList& list)
{
    // Reading and writing both go through the view's SerializeShapeList; the two must stay paired,
    // or a written stream could not be read back.
    return CFOShapeTransfer::ReadBytes(pData, nSize, list,
                                       [this](CArchive& ar, CFOCompList& l) { m_view.SerializeShapeList(ar, l); });
}

BOOL CFOViewClipboard::WriteShapes(CFOCompList& list, std::vector<BYTE>& bytes)
{
    CFODataModel* pModel = m_view.m_pModel;
    // The port keys are stored in the shapes before the bytes are made, so they must be set first.
    // If that step fails, nothing is written; without a model it is skipped.
    return CFOShapeTransfer::Guarded([&] {
               if (pModel)
                   pModel->StorePortKeys(list);
           }) &&
           CFOShapeTransfer::WriteBytes(list, bytes,
                                        [this](CArchive& ar, CFOCompList& l) { m_view.SerializeShapeList(ar, l); });
}

// --- clipboard ---

void CFOViewClipboard::CopyToClipboard(CFOCompList& list)
{
    if (list.IsEmpty() || !m_view.m_pModel)
        return;
    // The stream is made before the clipboard is opened and emptied, so a failed write leaves the
    // old contents in place.
    std::vector<BYTE> bytes;
    if (!WriteShapes(list, bytes))
        return;
    if (!::OpenClipboard(m_view.m_hWnd))
        return;
    ::EmptyClipboard();
    // Asks for at least one byte, because a movable block of size 0 is created discarded and
    // cannot be locked.
    if (HGLOBAL h = ::GlobalAlloc(GMEM_MOVEABLE, bytes.size() ? bytes.size() : 1))
    {
        if (void* p = ::GlobalLock(h))
        {
            if (!bytes.empty())
                memcpy(p, bytes.data(), bytes.size());
            ::GlobalUnlock(h);
            // Once SetClipboardData succeeds the system owns the block, so it is freed here only
            // on failure.
            if (!::SetClipboardData(foShapeClipFormat, h))
                ::GlobalFree(h);
        }
        else
            ::GlobalFree(h);
    }
    // The picture beside the shapes, for programs that cannot read them.
    CClientDC dcRef(&m_view);
    if (HDC hdcMeta = ::CreateEnhMetaFileW(dcRef.GetSafeHdc(), nullptr, nullptr, nullptr))
    {
        CDC* pDC = CDC::FromHandle(hdcMeta);
        CRect rc = m_view.m_pModel->GetShapesBounds(m_view.m_selection);
        // With a null pen the filled rectangle stops short of its right and bottom edges, so the
        // extra 3 units give the background room there: a right edge of 100 becomes 103.
        rc.right += 3;
        rc.bottom += 3;
        pDC->SelectStockObject(NULL_PEN);
        pDC->SelectStockObject(WHITE_BRUSH);
        pDC->Rectangle(&rc);
        for (POSITION pos = m_view.m_selection.GetHeadPosition(); pos;)
        {
            CFODrawShape* pShape = static_cast<CFODrawShape*>(m_view.m_selection.GetNext(pos));
            const CFOCompProperties* pRecord = pShape->ReadDefaultProperty();
            // A hidden shape is left out of the picture; one without a record is drawn.
            if (pRecord && !pRecord->IsVisible())
                continue;
            pShape->SetShowPorts(FALSE);
            pShape->OnDraw(pDC);
        }
        // Closing ends the recording and yields the metafile. As with the block above, it belongs
        // to the system once accepted and is deleted here otherwise.
        if (HENHMETAFILE hemf = ::CloseEnhMetaFile(hdcMeta))
            if (!::SetClipboardData(CF_ENHMETAFILE, hemf))
                ::DeleteEnhMetaFile(hemf);
    }
    ::CloseClipboard();
}

// Keeps the selection's order. A shape without a record counts as copyable; only the no-copy flag
// holds one back.
void CFOViewClipboard::CollectCopyable(CFOCompList& list) const
{
    for (POSITION pos = m_view.m_selection.GetHeadPosition(); pos;)
    {
        CFODrawShape* pShape = static_cast<CFODrawShape*>(m_view.m_selection.GetNext(pos));
        const CFOCompProperties* pRecord = pShape ? pShape->ReadDefaultProperty() : nullptr;
        if (!pShape || (pRecord && pRecord->IsNoCopy()))
            continue;
        list.AddTail(pShape);
    }
}

// TRUE tells the caller to stop: there is no page, design mode is off, or a text is being edited
// and its edit window has been sent the message. Text editing thus comes first, and a copy then
// takes characters instead of shapes.
BOOL CFOViewClipboard::GoesElsewhere(UINT nMessage)
{
    if (!m_view.m_pModel || !m_view.IsDesignMode())
        return TRUE;
    if (!m_view.m_textEdit.GetEditShape())
        return FALSE;
    SendEditMessage(nMessage);
    return TRUE;
}

void CFOViewClipboard::Copy()
{
    if (GoesElsewhere(WM_COPY))
        return;
    CFOCompList list;
    CollectCopyable(list);
    m_view.CopySelectionToClipboard(list);
    // The paste offsets start over after a new copy; StepPastes moves them on after a paste.
    m_view.m_transfer.RestartPastes();
}

void CFOViewClipboard::Cut()
{
    if (GoesElsewhere(WM_CUT))
        return;
    CFOCompList list;
    m_view.CollectCopyableSelection(list);
    // The copy must come before the removal, because the picture is drawn from the live selection.
    m_view.CopySelectionToClipboard(list);
    // Copying and deleting are judged separately, so a shape may be copied without being removed,
    // or the reverse.
    CFOCompList removable;
    m_view.CollectDeletableSelection(removable);
    m_view.DoRemoveShapes(removable);
    m_view.m_transfer.RestartPastes();
}

// Names the same five formats Paste handles; a format added to one must be added to the other. The
// test does not need the clipboard open.
BOOL CFOViewClipboard::CanPaste() const
{
    if (!m_view.m_pModel || !m_view.IsDesignMode())
        return FALSE;
    return ::IsClipboardFormatAvailable(foShapeClipFormat) || ::IsClipboardFormatAvailable(CF_UNICODETEXT) ||
           ::IsClipboardFormatAvailable(CF_ENHMETAFILE) || ::IsClipboardFormatAvailable(CF_BITMAP) ||
           ::IsClipboardFormatAvailable(CF_DIB);
}

CFODrawShape* CFOViewClipboard::NewTextShape(const CRect& rc, const CString& strText, BOOL bFitLines)
{
    CFOStaticShape* pText = new CFOStaticShape;
    // This reference is the caller's, who must release it, as Paste does once its list holds the
    // shape.
    pText->AddRef();
    pText->Create(rc, strText);
    if (CFOCompProperties* pRecord = pText->GetDefaultProperty())
    {
        pRecord->SetCaption(strText);
        // Only a text without breaks is switched to one line; any other keeps the mode the shape
        // was created with.
        if (bFitLines && IsSingleLine(strText))
            pRecord->SetMultiLine(FALSE);
        if (m_view.m_pModel)
            pRecord->SetName(m_view.m_pModel->GetUniqueName(pRecord->GetType()));
    }
    CClientDC dc(&m_view);
    // Runs after the caption and the line mode are set, since the fitted size depends on both.
    pText->AutoSize(&dc);
    return pText;
}

// The bitmap is only borrowed: FromHandle wraps it without taking it over, and
// NewPictureShapeFromDib deletes it right after this call.
CFODrawShape* CFOViewClipboard::NewPictureShape(const CPoint& pt, HBITMAP hBitmap)
{
    if (!hBitmap)
        return nullptr;
    CFOImageShape* pPicture = new CFOImageShape;
    pPicture->AddRef();
    pPicture->Create(CRect(pt.x, pt.y, pt.x + 64, pt.y + 64), CString());
    if (!pPicture->SetPicture(CBitmap::FromHandle(hBitmap), RGB(255, 255, 255)))
    {
        // Gives up the reference taken above, so a failed picture leaves no shape behind.
        pPicture->Release();
        return nullptr;
    }
    if (CFOCompProperties* pRecord = pPicture->GetDefaultProperty())
        if (m_view.m_pModel)
            pRecord->SetName(m_view.m_pModel->GetUniqueName(pRecord->GetType()));
    return pPicture;
}

CFODrawShape* CFOViewClipboard::NewPictureShapeFromDib(const CPoint& pt, const BYTE* pData, SIZE_T nSize)
{
    // A block smaller than the header could not even be asked for its dimensions.
    if (!pData || nSize < sizeof(BITMAPINFOHEADER))
        return nullptr;
    // The block is another program's: a private, aligned copy is measured
    // and read, so nothing past its end is ever touched.
    std::vector<BYTE> copy;
    // The copy allocates as much as the block holds and may throw; Guarded turns that into a null
    // result.
    if (!CFOShapeTransfer::Guarded([&] { copy.assign(pData, pData + nSize); }))
        return nullptr;
    CDib dib;
    // OwnNone leaves the memory with copy, which is declared before dib and so outlives it.
    // Passing the size lets the header be checked against the real length.
    if (!dib.Attach(reinterpret_cast<BITMAPINFOHEADER*>(copy.data()), CDib::OwnNone, nullptr, copy.size()))
        return nullptr;
    HBITMAP hBitmap = dib.CreateDDB(nullptr);
    // A null bitmap is passed on as it is, since NewPictureShape answers it with null.
    CFODrawShape* pShape = NewPictureShape(pt, hBitmap);
    if (hBitmap)
        ::DeleteObject(hBitmap);
    return pShape;
}

CFODrawShape* CFOViewClipboard::NewMetaFileShape(const CRect& rc, const BYTE* pData, SIZE_T nSize)
{
    // Metafiles from other programs pass the same record checks as
    // metafile files before the system ever plays them.
    if (!pData || nSize == 0 || nSize > FO_MAX_METAFILE_BYTES)
        return nullptr;
    // The handle belongs to this method until SetMetaFile accepts it.
    HENHMETAFILE hMetaFile = FOEnhMetaFileFromBits(pData, nSize, L"CFODrawView", L"NewMetaFileShape");
    if (!hMetaFile)
        return nullptr;
    CFOEMFShape* pMeta = new CFOEMFShape;
    pMeta->AddRef();
    // The type is needed before Create, because the unique caption is made from it. Without a
    // model the caption stays empty and no name is set.
    const int nType = pMeta->GetDefaultProperty() ? pMeta->GetDefaultProperty()->GetType() : 0;
    const CString strCaption = m_view.m_pModel ? m_view.m_pModel->GetUniqueCaption(nType) : CString();
    pMeta->Create(rc, strCaption);
    if (CFOCompProperties* pRecord = pMeta->GetDefaultProperty())
    {
        pRecord->SetCaption(strCaption);
        if (m_view.m_pModel)
            pRecord->SetName(m_view.m_pModel->GetUniqueName(nType));
    }
    // On refusal the handle is still ours, so both it and the shape are given up.
    if (!pMeta->SetMetaFile(hMetaFile))
    {
        ::DeleteEnhMetaFile(hMetaFile);
        pMeta->Release();
        return nullptr;
    }
    return pMeta;
}

// Copies the bits out so that a clipboard metafile passes the same checks as raw bytes. The given
// handle is not deleted: it belongs to the clipboard.
CFODrawShape* CFOViewClipboard::NewMetaFileShape(const CRect& rc, HENHMETAFILE hMetaFile)
{
    // A call without a buffer only returns the size; a null handle counts as 0 and ends below.
    const UINT nSize = hMetaFile ? ::GetEnhMetaFileBits(hMetaFile, 0, nullptr) : 0;
    if (nSize == 0 || nSize > FO_MAX_METAFILE_BYTES)
        return nullptr;
    std::vector<BYTE> bytes(nSize);
    if (::GetEnhMetaFileBits(hMetaFile, nSize, bytes.data()) != nSize)
        return nullptr;
    return NewMetaFileShape(rc, bytes.data(), bytes.size());
}

void CFOViewClipboard::Paste()
{
    if (GoesElsewhere(WM_PASTE))
        return;
    // The pointer goes from screen to client to page units and places pictures, texts and
    // metafiles. Shapes from the stream keep their own coordinates and are moved by the paste
    // offset instead.
    CPoint ptAt = m_view.GetPointerScreenPos();
    m_view.ScreenToClient(&ptAt);
    m_view.DeviceToLogicalPoint(ptAt);
    if (!::OpenClipboard(m_view.m_hWnd))
        return;
    // Also decides the offset at the end. It is cleared for the shape stream, so copied shapes
    // land beside their originals and not on top of them.
    BOOL bText = ::IsClipboardFormatAvailable(CF_UNICODETEXT);
    CFOCompList list;
    if (::IsClipboardFormatAvailable(foShapeClipFormat))
    {
        bText = FALSE;
        if (HGLOBAL h = ::GetClipboardData(foShapeClipFormat))
            if (const BYTE* p = static_cast<const BYTE*>(::GlobalLock(h)))
            {
                // GlobalSize gives the size of the block, which may be larger than the stream that
                // was put in it.
                ReadShapes(p, static_cast<UINT>(::GlobalSize(h)), list);
                ::GlobalUnlock(h);
            }
    }
    else if (::IsClipboardFormatAvailable(CF_DIB) || ::IsClipboardFormatAvailable(CF_BITMAP))
    {
        // The DIB is read before the device bitmap: when a program put only
        // a DIB, the system makes the device bitmap from it without
        // measuring it against its block, and a damaged one would be read
        // past its end. A program's own device bitmap reaches us as a DIB
        // the system made from it.
        CFODrawShape* pShape = nullptr;
        if (::IsClipboardFormatAvailable(CF_DIB))
        {
            if (HGLOBAL h = ::GetClipboardData(CF_DIB))
                if (const BYTE* p = static_cast<const BYTE*>(::GlobalLock(h)))
                {
                    pShape = NewPictureShapeFromDib(ptAt, p, ::GlobalSize(h));
                    ::GlobalUnlock(h);
                }
        }
        else
            pShape = NewPictureShape(ptAt, static_cast<HBITMAP>(::GetClipboardData(CF_BITMAP)));
        if (pShape)
        {
            // The list must hold its own reference here, as the creator's is given up on the next
            // line.
            list.AddTail(pShape);
            pShape->Release();
        }
    }
    else if (bText)
    {
        if (HGLOBAL h = ::GetClipboardData(CF_UNICODETEXT))
            if (const wchar_t* p = static_cast<const wchar_t*>(::GlobalLock(h)))
            {
                // Bounded by the block, whether or not it ends in a zero.
                const size_t nMax = ::GlobalSize(h) / sizeof(wchar_t);
                // A block of 10 bytes allows 5 characters, and the count stops at the fifth or at
                // the first zero, whichever comes first.
                size_t n = 0;
                while (n < nMax && p[n])
                    ++n;
                const CString strText(p, static_cast<int>(n));
                ::GlobalUnlock(h);
                if (!strText.IsEmpty())
                {
                    // Only a starting size; NewTextShape fits the shape to its text with AutoSize.
                    const CRect rc(ptAt.x, ptAt.y, ptAt.x + 150, ptAt.y + 23);
                    CFODrawShape* pShape = NewTextShape(rc, ReplaceTabs(strText, L" "), TRUE);
                    list.AddTail(pShape);
                    pShape->Release();
                }
            }
    }
    else if (::IsClipboardFormatAvailable(CF_ENHMETAFILE))
    {
        const CRect rc(ptAt.x, ptAt.y, ptAt.x + 150, ptAt.y + 23);
        // The clipboard owns this handle, so its bits have to be copied before the clipboard is
        // closed.
        if (CFODrawShape* pShape = NewMetaFileShape(rc, static_cast<HENHMETAFILE>(::GetClipboardData(CF_ENHMETAFILE))))
        {
            list.AddTail(pShape);
            pShape->Release();
        }
    }
    ::CloseClipboard();
    // By now the clipboard is closed, and the shapes no longer depend on its data.
    if (!list.IsEmpty())
        AddPastedShapes(list, !bText, TRUE);
}

// Readies the shapes (ports, place, name), adds them as one action, then selects them and scrolls
// them into view. Needs a model, which both callers here have checked for.
void CFOViewClipboard::AddPastedShapes(CFOCompList& list, BOOL bOffset, BOOL bRelink)
{
    const CSize offset = bOffset ? m_view.m_transfer.GetPasteOffset() : CSize(0, 0);
    for (POSITION pos = list.GetHeadPosition(); pos;)
    {
        CFODrawShape* pShape = static_cast<CFODrawShape*>(list.GetNext(pos));
        // Connections that came along with the shapes are cut first; with bRelink, ReconnectLinks
        // sets up links again for this list.
        if (CFODrawPortsShape* pPorts = dynamic_cast<CFODrawPortsShape*>(pShape))
            pPorts->DisconnectAllPorts();
        if (offset.cx || offset.cy)
            pShape->Offset(offset.cx, offset.cy);
        pShape->UpdateComp();
        if (CFOCompProperties* pRecord = pShape->GetDefaultProperty())
            pRecord->SetName(m_view.m_pModel->GetUniqueName(pRecord->GetType()));
    }
    if (bRelink)
    {
        // Links are reconnected while the ports still have the keys they arrived with; only then
        // are the keys renewed.
        m_view.m_pModel->ReconnectLinks(list);
        m_view.m_pModel->RenewPortKeys(list);
    }
    // Measured after the offset, so the scrolling below aims at the final place.
    const CRect u = UnionOfRects(list);
    std::unique_ptr<CFOAddCompsAction> pAction(new CFOAddCompsAction(m_view.m_pModel, list));
    // If the model refuses the action, the selection, the scroll position and the paste offset
    // stay as they were.
    if (!m_view.m_pModel->Do(std::move(pAction)))
        return;
    m_view.m_pModel->SetModifiedFlag();
    m_view.DeselectAll();
    for (POSITION pos = list.GetHeadPosition(); pos;)
        m_view.AddToSelection(static_cast<CFODrawShape*>(list.GetNext(pos)));
    CRect rcClient;
    m_view.GetClientRect(&rcClient);
    CPoint pt = CFOShapeTransfer::CentringScroll(u, rcClient.Size(), m_view.GetZoomScale());
    m_view.ClampScrollPosition(pt);
    const CSize limit = m_view.m_viewportControl.Current().ScrollLimit();
    // The view's own clamp may be overridden, so the result is held to the range 0 to limit once
    // more: with a limit of 500, -20 becomes 0 and 620 becomes 500.
    pt.x = std::min(std::max(pt.x, 0L), static_cast<LONG>(limit.cx));
    pt.y = std::min(std::max(pt.y, 0L), static_cast<LONG>(limit.cy));
    m_view.ScrollToDevicePoint(pt.x, pt.y, FALSE);
    m_view.RedrawBackBuffer();
    // Only a real paste with an offset moves the next one on. AddShapesAt passes no relink and so
    // leaves the step alone.
    if (bOffset && bRelink)
        m_view.m_transfer.StepPastes();
}

void CFOViewClipboard::AddShapesAt(const CSize& offset, CFOCompList& list)
{
    if (list.IsEmpty() || !m_view.m_pModel)
        return;
    // The given offset is lent to m_transfer for one call, since AddPastedShapes reads it from
    // there; the saved one goes back so that later pastes are not shifted.
    const CSize saved = m_view.m_transfer.GetPasteOffset();
    m_view.m_transfer.SetPasteOffset(offset);
    AddPastedShapes(list, TRUE, FALSE);
    m_view.m_transfer.SetPasteOffset(saved);
}

// Looks among the view's direct children for the edit window's id and stops at the first. Without
// one, nothing is sent.
void CFOViewClipboard::SendEditMessage(UINT nMessage)
{
    for (CWnd* pChild = m_view.GetWindow(GW_CHILD); pChild; pChild = pChild->GetWindow(GW_HWNDNEXT))
        if (pChild->GetDlgCtrlID() == FO_TEXT_EDIT_ID)
        {
            pChild->SendMessage(nMessage, 0, 0);
            return;
        }
}

// --- selected-shapes files ---

BOOL CFOViewClipboard::SaveToFile(LPCTSTR lpszPath, CFOCompList& list)
{
    std::vector<BYTE> bytes;
    // The file is not touched unless the shapes were turned into bytes first.
    return WriteShapes(list, bytes) && CFOShapeTransfer::SaveFile(lpszPath, bytes);
}

BOOL CFOViewClipboard::LoadFromFile(LPCTSTR lpszPath, CFOCompList& list)
{
    std::vector<BYTE> bytes;
    // The bytes are parsed only after the file has loaded.
    return CFOShapeTransfer::LoadFile(lpszPath, bytes) &&
           ReadShapes(bytes.data(), static_cast<UINT>(bytes.size()), list);
}

// --- export ---

BOOL CFOViewClipboard::ExportBitmap(LPCTSTR lpszPath)
{
    CBitmap bitmap;
    if (!m_view.RenderToBitmap(bitmap, nullptr))
        return FALSE;
    BITMAP bm = {};
    ::GetObject(static_cast<HBITMAP>(bitmap.GetSafeHandle()), sizeof(bm), &bm);
    BITMAPINFOHEADER bih = {};
    bih.biSize = sizeof(bih);
    bih.biWidth = bm.bmWidth;
    // A positive height asks for the bottom row first, the usual order in a bitmap file.
    bih.biHeight = bm.bmHeight;
    bih.biPlanes = 1;
    bih.biBitCount = 24;
    bih.biCompression = BI_RGB;
    // Bitmap rows are padded to a multiple of 4 bytes: a width of 5 needs 15, and 15 + 3 with the
    // low two bits cleared gives 16.
    const DWORD nStride = ((bm.bmWidth * 3 + 3) & ~3u);
    std::vector<BYTE> bits(static_cast<size_t>(nStride) * bm.bmHeight);
    HDC hdc = ::GetDC(nullptr);
    // The plain header can stand in for BITMAPINFO because 24-bit pixels have no colour table to
    // fill in.
    const int nRows = ::GetDIBits(hdc, static_cast<HBITMAP>(bitmap.GetSafeHandle()), 0, bm.bmHeight, bits.data(),
                                  reinterpret_cast<BITMAPINFO*>(&bih), DIB_RGB_COLORS);
    ::ReleaseDC(nullptr, hdc);
    // Checked before the file is opened, so a failed read does not wipe an existing file.
    if (nRows != bm.bmHeight)
        return FALSE;
    BITMAPFILEHEADER bfh = {};
    // The letters BM in little-endian order, which mark a bitmap file.
    bfh.bfType = 0x4D42;
    // The pixels follow the two headers directly, 14 + 40 = 54 bytes in. A bitmap 5 wide and 2
    // high has 32 bytes of pixels and a file size of 86.
    bfh.bfOffBits = sizeof(bfh) + sizeof(bih);
    bfh.bfSize = bfh.bfOffBits + static_cast<DWORD>(bits.size());
    CMirrorFile file;
    if (!file.Open(lpszPath, CFile::modeCreate | CFile::modeWrite | CFile::shareExclusive))
        return FALSE;
    // Close is guarded with the writes because it can fail as well; Abort then lets the file go.
    const BOOL bDone = CFOShapeTransfer::Guarded([&] {
        file.Write(&bfh, sizeof(bfh));
        file.Write(&bih, sizeof(bih));
        file.Write(bits.data(), static_cast<UINT>(bits.size()));
        file.Close();
    });
    if (!bDone)
        file.Abort();
    return bDone;
}

BOOL CFOViewClipboard::ExportMetafileToPath(LPCTSTR lpszPath)
{
    CMirrorFile file;
    if (!file.Open(lpszPath, CFile::modeCreate | CFile::modeWrite | CFile::shareExclusive))
        return FALSE;
    // A failed export must not be closed as if complete, so the file is aborted instead.
    if (!m_view.ExportMetafile(&file, CString()))
    {
        file.Abort();
        return FALSE;
    }
    const BOOL bDone = CFOShapeTransfer::Guarded([&] { file.Close(); });
    if (!bDone)
        file.Abort();
    return bDone;
}

BOOL CFOViewClipboard::ExportMetafile(CFile* pFile, const CString& strDescription)
{
    if (!m_view.m_pModel || !pFile)
        return FALSE;
    // The form in hundredths of a millimetre, as metafile bounds are kept.
    CClientDC dcRef(&m_view);
    const CRect rcForm = m_view.GetFormRect();
    const int nHorzSize = dcRef.GetDeviceCaps(HORZSIZE), nHorzRes = dcRef.GetDeviceCaps(HORZRES);
    const int nVertSize = dcRef.GetDeviceCaps(VERTSIZE), nVertRes = dcRef.GetDeviceCaps(VERTRES);
    // The device size in millimetres times 100, divided by its pixels, gives hundredths per pixel.
    // On a device 300 mm and 1500 pixels wide, a form of 500 makes 500 * 30000 / 1500 = 10000, or
    // 100 mm. MulDiv keeps the product in 64 bits, so it cannot overflow.
    CRect rcBounds(0, 0, ::MulDiv(rcForm.Width(), nHorzSize * 100, nHorzRes),
                   ::MulDiv(rcForm.Height(), nVertSize * 100, nVertRes));
    HDC hdcMeta = ::CreateEnhMetaFileW(dcRef.GetSafeHdc(), nullptr, &rcBounds,
                                       strDescription.IsEmpty() ? nullptr : static_cast<LPCWSTR>(strDescription));
    if (!hdcMeta)
        return FALSE;
    m_view.DrawPage(CDC::FromHandle(hdcMeta));
    // Drawing must be finished by now: closing ends the recording and the device context with it.
    // The metafile is ours to delete.
    HENHMETAFILE hemf = ::CloseEnhMetaFile(hdcMeta);
    if (!hemf)
        return FALSE;
    const UINT nSize = ::GetEnhMetaFileBits(hemf, 0, nullptr);
    std::vector<BYTE> bits(nSize);
    // The size is tested first, so an empty result fails without a second call.
    const BOOL bRead = nSize > 0 && ::GetEnhMetaFileBits(hemf, nSize, bits.data()) == nSize;
    ::DeleteEnhMetaFile(hemf);
    if (!bRead)
        return FALSE;
    // Writes the finished bytes in one go and leaves pFile open for its owner to close or abort.
    return CFOShapeTransfer::Guarded([&] { pFile->Write(bits.data(), nSize); });
}

BOOL CFOViewClipboard::ExportToPath(const CString& strPath)
{
    switch (CFOShapeTransfer::ExportKindOf(strPath))
    {
    // Only this kind has the extension added; the others are written under the path as given, with
    // a bitmap as the default.
    case FO_EXPORT_BITMAP_NAMED: return m_view.ExportBitmap(strPath + L".bmp");
    case FO_EXPORT_METAFILE: return m_view.ExportMetafileToPath(strPath);
    default: return m_view.ExportBitmap(strPath);
    }
}
