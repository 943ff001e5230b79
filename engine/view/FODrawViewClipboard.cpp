// Shapes into and out of the page: copy, cut and paste through the system
// clipboard (the engine's shape format with a metafile picture beside it,
// and plain text from other programs), selected-shapes files (.sid) and the
// page exported as a bitmap or an enhanced metafile. Clipboard data and .sid
// files may come from any program: a stream is read into a list of its own
// and only a complete, sound read reaches the page.
#include "engine/view/FODrawView.h"

#include "engine/model/FOClipFormats.h"
#include "engine/model/FOCompActions.h"
#include "engine/model/FODataModel.h"
#include "engine/shapes/FOCompProperties.h"
#include "engine/shapes/FODrawPortsShape.h"
#include "engine/shapes/FODrawShape.h"
#include "engine/shapes/FOStaticShape.h"
#include "engine/shapes/FOTextEdit.h"
#include "framework/Archive.h"
#include "framework/Exceptions.h"
#include "framework/MemFile.h"
#include "framework/MirrorFile.h"

#include <memory>
#include <vector>

namespace {
const int kPasteStep = 12;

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

BOOL IsSingleLine(const CString& str)
{
    return str.Find(L'\r') < 0 && str.Find(L'\n') < 0;
}

CRect UnionOfRects(const CFOCompList& shapes)
{
    CRect u(0, 0, 0, 0);
    BOOL bFirst = TRUE;
    for (POSITION pos = shapes.GetHeadPosition(); pos;)
    {
        CRect rc = static_cast<CFODrawShape*>(shapes.GetNext(pos))->GetRect();
        rc.NormalizeRect();
        if (bFirst)
            u = rc;
        else
            u.UnionRect(&u, &rc);
        bFirst = FALSE;
    }
    return u;
}
}

// --- the shape stream ---

void CFODrawView::SerializeShapeList(CArchive& ar, CFOCompList& list)
{
    if (ar.IsStoring())
    {
        ar << static_cast<int>(list.GetCount());
        for (POSITION pos = list.GetHeadPosition(); pos;)
            ar.WriteObject(static_cast<CFODrawShape*>(list.GetNext(pos)));
        return;
    }
    int nCount = 0;
    ar >> nCount;
    // Every shape takes bytes of its own: a count beyond the stream's
    // length is damage, not a reason to try that many reads.
    const ULONGLONG nLength = ar.GetFile() ? ar.GetFile()->GetLength() : 0;
    if (nCount < 0 || static_cast<ULONGLONG>(nCount) > nLength)
        AfxThrowArchiveException(CArchiveException::badIndex);
    for (int i = 0; i < nCount; ++i)
    {
        // Only shape classes are made; anything else fails the read.
        CFODrawShape* pShape = static_cast<CFODrawShape*>(ar.ReadObject(RUNTIME_CLASS(CFODrawShape)));
        if (!pShape || pShape->GetRefCount() != 0 || list.Find(pShape))
            AfxThrowArchiveException(CArchiveException::badIndex);
        pShape->UpdateComp();
        list.AddTail(pShape);
    }
}

BOOL CFODrawView::ReadShapesFromBytes(const BYTE* pData, UINT nSize, CFOCompList& list)
{
    CFOCompList read;
    const BOOL bRead = GuardedRead([&] {
        if (nSize == 0)
            return;
        std::vector<BYTE> copy(pData, pData + nSize);
        CMemFile mem(copy.data(), nSize);
        CArchive ar(&mem, CArchive::load, 4096);
        SerializeShapeList(ar, read);
        ar.Close();
        mem.Detach();
    });
    if (!bRead)
    {
        read.RemoveAll();
        return FALSE;
    }
    list.AddTailList(&read);
    return TRUE;
}

BOOL CFODrawView::WriteShapesToBytes(CFOCompList& list, std::vector<BYTE>& bytes)
{
    return GuardedRead([&] {
        if (m_pModel)
            m_pModel->StorePortKeys(list);
        CMemFile mem(4096);
        {
            CArchive ar(&mem, CArchive::store, 4096);
            SerializeShapeList(ar, list);
            ar.Close();
        }
        const UINT n = static_cast<UINT>(mem.GetLength());
        bytes.resize(n);
        mem.SeekToBegin();
        if (n)
            mem.Read(bytes.data(), n);
    });
}

// Any exception of a read or write ends it with FALSE; nothing escapes.
BOOL CFODrawView::GuardedRead(const std::function<void()>& work)
{
    try
    {
        work();
        return TRUE;
    }
    catch (CException* e)
    {
        e->Delete();
    }
    catch (...)
    {
    }
    return FALSE;
}

// --- clipboard ---

void CFODrawView::CopySelectionToClipboard(CFOCompList& list)
{
    if (list.IsEmpty() || !m_pModel)
        return;
    std::vector<BYTE> bytes;
    if (!WriteShapesToBytes(list, bytes))
        return;
    if (!::OpenClipboard(m_hWnd))
        return;
    ::EmptyClipboard();
    if (HGLOBAL h = ::GlobalAlloc(GMEM_MOVEABLE, bytes.size() ? bytes.size() : 1))
    {
        if (void* p = ::GlobalLock(h))
        {
            if (!bytes.empty())
                memcpy(p, bytes.data(), bytes.size());
            ::GlobalUnlock(h);
            if (!::SetClipboardData(foShapeClipFormat, h))
                ::GlobalFree(h);
        }
        else
            ::GlobalFree(h);
    }
    // The picture beside the shapes, for programs that cannot read them.
    CClientDC dcRef(this);
    if (HDC hdcMeta = ::CreateEnhMetaFileW(dcRef.GetSafeHdc(), nullptr, nullptr, nullptr))
    {
        CDC* pDC = CDC::FromHandle(hdcMeta);
        CRect rc = m_pModel->GetShapesBounds(m_selection);
        rc.right += 3;
        rc.bottom += 3;
        pDC->SelectStockObject(NULL_PEN);
        pDC->SelectStockObject(WHITE_BRUSH);
        pDC->Rectangle(&rc);
        for (POSITION pos = m_selection.GetHeadPosition(); pos;)
        {
            CFODrawShape* pShape = static_cast<CFODrawShape*>(m_selection.GetNext(pos));
            const CFOCompProperties* pRecord = pShape->GetDefaultProperty();
            if (pRecord && !pRecord->IsVisible())
                continue;
            pShape->SetShowPorts(FALSE);
            pShape->OnDraw(pDC);
        }
        if (HENHMETAFILE hemf = ::CloseEnhMetaFile(hdcMeta))
            if (!::SetClipboardData(CF_ENHMETAFILE, hemf))
                ::DeleteEnhMetaFile(hemf);
    }
    ::CloseClipboard();
}

void CFODrawView::CollectCopyable(CFOCompList& list, BOOL bDeletable) const
{
    for (POSITION pos = m_selection.GetHeadPosition(); pos;)
    {
        CFODrawShape* pShape = static_cast<CFODrawShape*>(m_selection.GetNext(pos));
        const CFOCompProperties* pRecord = pShape ? pShape->GetDefaultProperty() : nullptr;
        if (!pShape || (pRecord && (bDeletable ? pRecord->IsNoDelete() : pRecord->IsNoCopy())))
            continue;
        list.AddTail(pShape);
    }
}

void CFODrawView::OnEditCopy()
{
    if (!m_pModel || !IsDesignMode())
        return;
    if (m_pEditShape)
    {
        SendEditMessage(WM_COPY);
        return;
    }
    CFOCompList list;
    CollectCopyable(list, FALSE);
    CopySelectionToClipboard(list);
    m_sizePasteOffset = CSize(kPasteStep, kPasteStep);
}

void CFODrawView::OnEditCut()
{
    if (!m_pModel || !IsDesignMode())
        return;
    if (m_pEditShape)
    {
        SendEditMessage(WM_CUT);
        return;
    }
    CFOCompList list;
    CollectCopyableSelection(list);
    CopySelectionToClipboard(list);
    CFOCompList removable;
    CollectDeletableSelection(removable);
    DoRemoveShapes(removable);
    m_sizePasteOffset = CSize(kPasteStep, kPasteStep);
}

BOOL CFODrawView::CanPaste() const
{
    if (!m_pModel || !IsDesignMode())
        return FALSE;
    return ::IsClipboardFormatAvailable(foShapeClipFormat) || ::IsClipboardFormatAvailable(CF_UNICODETEXT) ||
           ::IsClipboardFormatAvailable(CF_ENHMETAFILE) || ::IsClipboardFormatAvailable(CF_BITMAP) ||
           ::IsClipboardFormatAvailable(CF_DIB);
}

CFODrawShape* CFODrawView::NewTextShape(const CRect& rc, const CString& strText, BOOL bFitLines)
{
    CFOStaticShape* pText = new CFOStaticShape;
    pText->AddRef();
    pText->Create(rc, strText);
    if (CFOCompProperties* pRecord = pText->GetDefaultProperty())
    {
        pRecord->SetCaption(strText);
        if (bFitLines && IsSingleLine(strText))
            pRecord->SetMultiLine(FALSE);
        if (m_pModel)
            pRecord->SetName(m_pModel->GetUniqueName(pRecord->GetType()));
    }
    CClientDC dc(this);
    pText->AutoSize(&dc);
    return pText;
}

void CFODrawView::OnEditPaste()
{
    if (!m_pModel || !IsDesignMode())
        return;
    if (m_pEditShape)
    {
        SendEditMessage(WM_PASTE);
        return;
    }
    CPoint ptAt = GetPointerScreenPos();
    ScreenToClient(&ptAt);
    DeviceToLogicalPoint(ptAt);
    if (!::OpenClipboard(m_hWnd))
        return;
    BOOL bText = ::IsClipboardFormatAvailable(CF_UNICODETEXT);
    CFOCompList list;
    if (::IsClipboardFormatAvailable(foShapeClipFormat))
    {
        bText = FALSE;
        if (HGLOBAL h = ::GetClipboardData(foShapeClipFormat))
            if (const BYTE* p = static_cast<const BYTE*>(::GlobalLock(h)))
            {
                ReadShapesFromBytes(p, static_cast<UINT>(::GlobalSize(h)), list);
                ::GlobalUnlock(h);
            }
    }
    else if (bText)
    {
        if (HGLOBAL h = ::GetClipboardData(CF_UNICODETEXT))
            if (const wchar_t* p = static_cast<const wchar_t*>(::GlobalLock(h)))
            {
                // Bounded by the block, whether or not it ends in a zero.
                const size_t nMax = ::GlobalSize(h) / sizeof(wchar_t);
                size_t n = 0;
                while (n < nMax && p[n])
                    ++n;
                const CString strText(p, static_cast<int>(n));
                ::GlobalUnlock(h);
                if (!strText.IsEmpty())
                {
                    CFODrawShape* pShape =
                        NewTextShape(CRect(ptAt.x, ptAt.y, ptAt.x + 150, ptAt.y + 23), ReplaceTabs(strText, L" "), TRUE);
                    list.AddTail(pShape);
                    pShape->Release();
                }
            }
    }
    ::CloseClipboard();
    if (!list.IsEmpty())
        AddPastedShapes(list, !bText, TRUE);
}

void CFODrawView::AddPastedShapes(CFOCompList& list, BOOL bOffset, BOOL bRelink)
{
    const CSize offset = bOffset ? m_sizePasteOffset : CSize(0, 0);
    for (POSITION pos = list.GetHeadPosition(); pos;)
    {
        CFODrawShape* pShape = static_cast<CFODrawShape*>(list.GetNext(pos));
        if (CFODrawPortsShape* pPorts = dynamic_cast<CFODrawPortsShape*>(pShape))
            pPorts->DisconnectAllPorts();
        if (offset.cx || offset.cy)
            pShape->Offset(offset.cx, offset.cy);
        pShape->UpdateComp();
        if (CFOCompProperties* pRecord = pShape->GetDefaultProperty())
            pRecord->SetName(m_pModel->GetUniqueName(pRecord->GetType()));
    }
    if (bRelink)
    {
        m_pModel->ReconnectLinks(list);
        m_pModel->RenewPortKeys(list);
    }
    const CRect u = UnionOfRects(list);
    std::unique_ptr<CFOAddCompsAction> pAction(new CFOAddCompsAction(m_pModel, list));
    if (!m_pModel->Do(pAction.get()))
        return;
    pAction.release();
    m_pModel->SetModifiedFlag();
    DeselectAll();
    for (POSITION pos = list.GetHeadPosition(); pos;)
        AddToSelection(static_cast<CFODrawShape*>(list.GetNext(pos)));
    CRect rcClient;
    GetClientRect(&rcClient);
    const int x0 = u.left - static_cast<int>((rcClient.Width() / m_dZoom - u.Width()) * 0.5);
    const int y0 = u.top - static_cast<int>((rcClient.Height() / m_dZoom - u.Height()) * 0.5);
    CPoint pt(static_cast<int>(x0 * m_dZoom), static_cast<int>(y0 * m_dZoom));
    ClampScrollPosition(pt);
    const CSize limit = ScrollLimit();
    pt.x = std::min(std::max(pt.x, 0L), static_cast<LONG>(limit.cx));
    pt.y = std::min(std::max(pt.y, 0L), static_cast<LONG>(limit.cy));
    ScrollToDevicePoint(pt.x, pt.y, FALSE);
    RedrawBackBuffer();
    if (bOffset && bRelink)
        m_sizePasteOffset += CSize(kPasteStep, kPasteStep);
}

void CFODrawView::AddShapesAt(const CSize& offset, CFOCompList& list)
{
    if (list.IsEmpty() || !m_pModel)
        return;
    const CSize saved = m_sizePasteOffset;
    m_sizePasteOffset = offset;
    AddPastedShapes(list, TRUE, FALSE);
    m_sizePasteOffset = saved;
}

void CFODrawView::SendEditMessage(UINT nMessage)
{
    for (CWnd* pChild = GetWindow(GW_CHILD); pChild; pChild = pChild->GetWindow(GW_HWNDNEXT))
        if (pChild->GetDlgCtrlID() == FO_TEXT_EDIT_ID)
        {
            pChild->SendMessage(nMessage, 0, 0);
            return;
        }
}

// --- selected-shapes files ---

BOOL CFODrawView::SaveSelectionToFile(LPCTSTR lpszPath, CFOCompList& list)
{
    std::vector<BYTE> bytes;
    if (!WriteShapesToBytes(list, bytes))
        return FALSE;
    CMirrorFile file;
    if (!file.Open(lpszPath, CFile::modeCreate | CFile::modeWrite | CFile::shareExclusive))
        return FALSE;
    const BOOL bDone = GuardedRead([&] {
        if (!bytes.empty())
            file.Write(bytes.data(), static_cast<UINT>(bytes.size()));
        file.Close();
    });
    if (!bDone)
        file.Abort();
    return bDone;
}

BOOL CFODrawView::LoadShapesFromFile(LPCTSTR lpszPath, CFOCompList& list)
{
    CFile file;
    if (!file.Open(lpszPath, CFile::modeRead | CFile::shareDenyWrite))
        return FALSE;
    std::vector<BYTE> bytes;
    const BOOL bRead = GuardedRead([&] {
        const ULONGLONG n = file.GetLength();
        if (n > 0x7fffffff)
            AfxThrowFileException(CFileException::genericException);
        bytes.resize(static_cast<size_t>(n));
        if (n && file.Read(bytes.data(), static_cast<UINT>(n)) != n)
            AfxThrowFileException(CFileException::endOfFile);
        file.Close();
    });
    if (!bRead)
    {
        file.Abort();
        return FALSE;
    }
    return ReadShapesFromBytes(bytes.data(), static_cast<UINT>(bytes.size()), list);
}

// --- export ---

BOOL CFODrawView::ExportBitmap(LPCTSTR lpszPath)
{
    CBitmap bitmap;
    if (!RenderToBitmap(bitmap, nullptr))
        return FALSE;
    BITMAP bm = {};
    ::GetObject(static_cast<HBITMAP>(bitmap.GetSafeHandle()), sizeof(bm), &bm);
    BITMAPINFOHEADER bih = {};
    bih.biSize = sizeof(bih);
    bih.biWidth = bm.bmWidth;
    bih.biHeight = bm.bmHeight;
    bih.biPlanes = 1;
    bih.biBitCount = 24;
    bih.biCompression = BI_RGB;
    const DWORD nStride = ((bm.bmWidth * 3 + 3) & ~3u);
    std::vector<BYTE> bits(static_cast<size_t>(nStride) * bm.bmHeight);
    HDC hdc = ::GetDC(nullptr);
    const int nRows = ::GetDIBits(hdc, static_cast<HBITMAP>(bitmap.GetSafeHandle()), 0, bm.bmHeight, bits.data(),
                                  reinterpret_cast<BITMAPINFO*>(&bih), DIB_RGB_COLORS);
    ::ReleaseDC(nullptr, hdc);
    if (nRows != bm.bmHeight)
        return FALSE;
    BITMAPFILEHEADER bfh = {};
    bfh.bfType = 0x4D42;
    bfh.bfOffBits = sizeof(bfh) + sizeof(bih);
    bfh.bfSize = bfh.bfOffBits + static_cast<DWORD>(bits.size());
    CMirrorFile file;
    if (!file.Open(lpszPath, CFile::modeCreate | CFile::modeWrite | CFile::shareExclusive))
        return FALSE;
    const BOOL bDone = GuardedRead([&] {
        file.Write(&bfh, sizeof(bfh));
        file.Write(&bih, sizeof(bih));
        file.Write(bits.data(), static_cast<UINT>(bits.size()));
        file.Close();
    });
    if (!bDone)
        file.Abort();
    return bDone;
}

BOOL CFODrawView::ExportMetafileToPath(LPCTSTR lpszPath)
{
    CMirrorFile file;
    if (!file.Open(lpszPath, CFile::modeCreate | CFile::modeWrite | CFile::shareExclusive))
        return FALSE;
    if (!ExportMetafile(&file, CString()))
    {
        file.Abort();
        return FALSE;
    }
    const BOOL bDone = GuardedRead([&] { file.Close(); });
    if (!bDone)
        file.Abort();
    return bDone;
}

BOOL CFODrawView::ExportMetafile(CFile* pFile, const CString& strDescription)
{
    if (!m_pModel || !pFile)
        return FALSE;
    // The form in hundredths of a millimetre, as metafile bounds are kept.
    CClientDC dcRef(this);
    const CRect rcForm = GetFormRect();
    const int nHorzSize = dcRef.GetDeviceCaps(HORZSIZE), nHorzRes = dcRef.GetDeviceCaps(HORZRES);
    const int nVertSize = dcRef.GetDeviceCaps(VERTSIZE), nVertRes = dcRef.GetDeviceCaps(VERTRES);
    CRect rcBounds(0, 0, ::MulDiv(rcForm.Width(), nHorzSize * 100, nHorzRes),
                   ::MulDiv(rcForm.Height(), nVertSize * 100, nVertRes));
    HDC hdcMeta = ::CreateEnhMetaFileW(dcRef.GetSafeHdc(), nullptr, &rcBounds,
                                       strDescription.IsEmpty() ? nullptr : static_cast<LPCWSTR>(strDescription));
    if (!hdcMeta)
        return FALSE;
    DrawPage(CDC::FromHandle(hdcMeta));
    HENHMETAFILE hemf = ::CloseEnhMetaFile(hdcMeta);
    if (!hemf)
        return FALSE;
    const UINT nSize = ::GetEnhMetaFileBits(hemf, 0, nullptr);
    std::vector<BYTE> bits(nSize);
    const BOOL bRead = nSize > 0 && ::GetEnhMetaFileBits(hemf, nSize, bits.data()) == nSize;
    ::DeleteEnhMetaFile(hemf);
    if (!bRead)
        return FALSE;
    return GuardedRead([&] { pFile->Write(bits.data(), nSize); });
}

// The export's choice by extension: none writes a bitmap with ".bmp"
// added, "emf" (any case) a metafile, anything else a bitmap.
BOOL CFODrawView::ExportToPath(const CString& strPath)
{
    const int nSlash = std::max(strPath.ReverseFind(L'\\'), strPath.ReverseFind(L'/'));
    const int nDot = strPath.ReverseFind(L'.');
    if (nDot <= nSlash)
        return ExportBitmap(strPath + L".bmp");
    CString strExt = strPath.Mid(nDot + 1);
    strExt.MakeLower();
    if (strExt == L"emf")
        return ExportMetafileToPath(strPath);
    return ExportBitmap(strPath);
}
