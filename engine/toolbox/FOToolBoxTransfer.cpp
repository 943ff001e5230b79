/*
 * Turns tool-box items into bytes and back through an archive over memory, and moves those bytes
 * through the clipboard or an OLE drag. The bDragRecord flag picks which of the item's two records
 * is written or read, and both ends must agree on it: copy and paste pass FALSE, a dropped data
 * object is read with TRUE. Paste looks for its formats in a fixed order and yields either a
 * filled item or shapes in a list. Framework exceptions raised while archiving are caught, logged
 * and returned as FALSE. The two COM classes count their own references, starting at one for the
 * creator.
 */
#include "engine/toolbox/FOToolBoxTransfer.h"

#include "engine/model/FOClipFormats.h"
#include "engine/base/FOFailureLog.h"
#include "engine/base/FOPastedText.h"
#include "engine/res/ToolBoxRes.h"
#include "engine/shapes/FOCompProperties.h"
#include "engine/shapes/FODrawShape.h"
#include "engine/shapes/FOEMFShape.h"
#include "engine/shapes/FOStaticShape.h"
#include "engine/toolbox/FOToolBoxItem.h"
#include "framework/Archive.h"
#include "framework/DC.h"
#include "framework/Exceptions.h"
#include "framework/MemFile.h"
#include "framework/ResourceHandle.h"

#include <cstring>

#include <shlobj.h>

namespace {
const wchar_t kClass[] = L"FOToolBoxTransfer";
const UINT kArchiveBuffer = 4096;

// The bytes of one clipboard format; the clipboard must be open.
BOOL ClipboardBytes(UINT cf, std::vector<BYTE>& bytes)
{
    // The handle stays the clipboard's property, so it is locked and copied but not freed.
    HANDLE h = ::GetClipboardData(cf);
    if (!h)
        return FALSE;
    const BYTE* p = static_cast<const BYTE*>(::GlobalLock(h));
    if (!p)
        return FALSE;
    // GlobalSize may be larger than the size once asked for, so the copy can carry extra bytes
    // after the real data.
    bytes.assign(p, p + ::GlobalSize(h));
    ::GlobalUnlock(h);
    return TRUE;
}

// The engine's shape format: a 32-bit count and that many archived shapes;
// all of them or none.
BOOL ReadShapes(const std::vector<BYTE>& bytes, CFOCompList& shapes)
{
    // Shapes gather in a local list first, so a failure halfway leaves the caller's list as it
    // was.
    CFOCompList read;
    try
    {
        std::vector<BYTE> copy(bytes);
        CMemFile mem(copy.data(), static_cast<UINT>(copy.size()));
        CArchive ar(&mem, CArchive::load, kArchiveBuffer);
        int nCount = 0;
        ar >> nCount;
        // Each archived shape takes at least one byte, so a larger count cannot be true: a 40-byte
        // block claiming 1000 shapes is refused before the loop. A count of 0 passes and returns
        // TRUE with nothing added.
        if (nCount < 0 || static_cast<size_t>(nCount) > copy.size())
            AfxThrowArchiveException(CArchiveException::badIndex);
        for (int i = 0; i < nCount; ++i)
        {
            CFODrawShape* pShape = static_cast<CFODrawShape*>(ar.ReadOwnedObject(RUNTIME_CLASS(CFODrawShape)));
            // An archive can refer back to an object it has already read; the reference count and
            // the search keep one shape from entering the list twice.
            if (!pShape || pShape->GetRefCount() != 0 || read.Find(pShape))
                AfxThrowArchiveException(CArchiveException::badIndex);
            pShape->UpdateComp();
            read.AddTail(pShape);
        }
        ar.Close();
        // The buffer belongs to the vector, so the file lets go of it, after the archive that
        // reads through the file is closed.
        mem.Detach();
    }
    catch (CException* e)
    {
        // An exception caught by pointer has to be deleted by its handler.
        e->Delete();
        read.RemoveAll();
        FOLogFailure(kClass, L"ReadShapes", L"the shapes on the clipboard cannot be read");
        return FALSE;
    }
    shapes.AddTailList(&read);
    return TRUE;
}

}

CLIPFORMAT FOGetToolBoxItemClipFormat()
{
    return foToolBoxItemClipFormat;
}

BOOL FOStoreToolBoxItem(CFOToolBoxItem* pItem, BOOL bDragRecord, std::vector<BYTE>& bytes)
{
    if (!pItem)
        return FALSE;
    try
    {
        CMemFile mem(kArchiveBuffer);
        {
            CArchive ar(&mem, CArchive::store, kArchiveBuffer);
            if (bDragRecord)
                pItem->SerializeData(ar);
            else
                pItem->Serialize(ar);
            // Closing flushes what the archive still buffers; the length taken below would
            // otherwise miss it.
            ar.Close();
        }
        bytes.resize(static_cast<size_t>(mem.GetLength()));
        // Storing leaves the file position at the end, so it is rewound before the bytes are read
        // back.
        mem.SeekToBegin();
        if (!bytes.empty())
            mem.Read(bytes.data(), static_cast<UINT>(bytes.size()));
    }
    catch (CException* e)
    {
        e->Delete();
        FOLogFailure(kClass, L"FOStoreToolBoxItem", L"the item cannot be stored");
        return FALSE;
    }
    return TRUE;
}

// Reads straight into pItem, so a failure midway can leave some fields already changed; after
// FALSE the caller should not rely on the item's contents.
BOOL FOLoadToolBoxItem(CFOToolBoxItem* pItem, BOOL bDragRecord, const BYTE* pData, size_t nSize)
{
    if (!pItem || !pData || nSize == 0)
        return FALSE;
    try
    {
        std::vector<BYTE> copy(pData, pData + nSize);
        CMemFile mem(copy.data(), static_cast<UINT>(copy.size()));
        CArchive ar(&mem, CArchive::load, kArchiveBuffer);
        if (bDragRecord)
            pItem->SerializeData(ar);
        else
            pItem->Serialize(ar);
        ar.Close();
        mem.Detach();
    }
    catch (CException* e)
    {
        e->Delete();
        FOLogFailure(kClass, L"FOLoadToolBoxItem", L"the item record cannot be read");
        return FALSE;
    }
    return TRUE;
}

BOOL FOLoadToolBoxItemFromData(CFOToolBoxItem* pItem, IDataObject* pData)
{
    if (!pItem || !pData)
        return FALSE;
    FORMATETC fe = {FOGetToolBoxItemClipFormat(), nullptr, DVASPECT_CONTENT, -1, TYMED_HGLOBAL};
    STGMEDIUM sm = {};
    if (pData->GetData(&fe, &sm) != S_OK)
        return FALSE;
    // The bytes are copied out before the medium is released, since the release may free the
    // memory. If the lock fails the vector stays empty, and the load below refuses size 0.
    std::vector<BYTE> bytes;
    if (sm.tymed == TYMED_HGLOBAL && sm.hGlobal)
        if (const BYTE* p = static_cast<const BYTE*>(::GlobalLock(sm.hGlobal)))
        {
            bytes.assign(p, p + ::GlobalSize(sm.hGlobal));
            ::GlobalUnlock(sm.hGlobal);
        }
    ::ReleaseStgMedium(&sm);
    return FOLoadToolBoxItem(pItem, TRUE, bytes.data(), bytes.size());
}

BOOL FOCopyToolBoxItem(HWND hWndOwner, CFOToolBoxItem* pItem)
{
    // The item is stored before the clipboard is opened and emptied, so an item that cannot be
    // stored leaves the old clipboard contents in place.
    std::vector<BYTE> bytes;
    if (!FOStoreToolBoxItem(pItem, FALSE, bytes))
        return FALSE;
    if (!::OpenClipboard(hWndOwner))
    {
        FOLogFailure(kClass, L"FOCopyToolBoxItem", L"the clipboard cannot be opened");
        return FALSE;
    }
    ::EmptyClipboard();
    // The clipboard needs movable memory, and a movable block of size 0 has no memory to lock,
    // hence at least one byte.
    HGLOBAL h = ::GlobalAlloc(GMEM_MOVEABLE, bytes.empty() ? 1 : bytes.size());
    BOOL bPlaced = FALSE;
    if (h)
    {
        if (void* p = ::GlobalLock(h))
        {
            if (!bytes.empty())
                std::memcpy(p, bytes.data(), bytes.size());
            ::GlobalUnlock(h);
            // Once this succeeds the system owns the block, and it must not be freed here.
            bPlaced = ::SetClipboardData(FOGetToolBoxItemClipFormat(), h) != nullptr;
        }
        // Memory the clipboard did not take stays ours to free.
        if (!bPlaced)
            ::GlobalFree(h);
    }
    ::CloseClipboard();
    if (!bPlaced)
        FOLogFailure(kClass, L"FOCopyToolBoxItem", L"the clipboard did not take the item");
    return bPlaced;
}

BOOL FOCanPasteToolBoxItem()
{
    // Keep these formats in step with the branches of FOReadClipboardForToolBox. This test does
    // not need the clipboard to be open.
    return ::IsClipboardFormatAvailable(FOGetToolBoxItemClipFormat()) || ::IsClipboardFormatAvailable(CF_UNICODETEXT) ||
           ::IsClipboardFormatAvailable(foShapeClipFormat) || ::IsClipboardFormatAvailable(CF_ENHMETAFILE);
}

// The first format available decides: item, engine shapes, text, then metafile. If that one cannot
// be read the result is FALSE, and later formats are not tried.
BOOL FOReadClipboardForToolBox(HWND hWndOwner, CFOToolBoxItem* pItem, BOOL& bItem, CFOCompList& shapes)
{
    bItem = FALSE;
    if (!::OpenClipboard(hWndOwner))
        return FALSE;
    BOOL bDone = FALSE;
    std::vector<BYTE> bytes;
    if (::IsClipboardFormatAvailable(FOGetToolBoxItemClipFormat()))
    {
        if (ClipboardBytes(FOGetToolBoxItemClipFormat(), bytes))
            bDone = bItem = FOLoadToolBoxItem(pItem, FALSE, bytes.data(), bytes.size());
    }
    else if (::IsClipboardFormatAvailable(foShapeClipFormat))
    {
        if (ClipboardBytes(foShapeClipFormat, bytes))
            bDone = ReadShapes(bytes, shapes);
    }
    else if (::IsClipboardFormatAvailable(CF_UNICODETEXT))
    {
        if (ClipboardBytes(CF_UNICODETEXT, bytes) && bytes.size() >= sizeof(wchar_t))
        {
            // The length is given in characters, not bytes: a 12-byte block is passed as 6, which
            // counts any terminator in it.
            const CString strText =
                FOTabsToTwoSpaces(reinterpret_cast<const wchar_t*>(bytes.data()), bytes.size() / sizeof(wchar_t));
            CFOStaticShape* pText = new CFOStaticShape;
            // Our own reference holds the shape during set-up. The Release after AddTail relies on
            // the list keeping a reference of its own.
            pText->AddRef();
            pText->Create(CRect(0, 0, 150, 23), CString());
            if (CFOCompProperties* pRecord = pText->GetDefaultProperty())
                pRecord->SetCaption(strText);
            // A null window gives a screen DC to measure with; the caption must be set before
            // AutoSize.
            CClientDC dc(nullptr);
            pText->AutoSize(&dc);
            shapes.AddTail(pText);
            pText->Release();
            bDone = TRUE;
        }
    }
    else if (::IsClipboardFormatAvailable(CF_ENHMETAFILE))
    {
        if (HENHMETAFILE hMeta = static_cast<HENHMETAFILE>(::GetClipboardData(CF_ENHMETAFILE)))
        {
            CFOEMFShape* pShape = new CFOEMFShape;
            pShape->AddRef();
            pShape->Create(CRect(0, 0, 150, 23), CString());
            if (pShape->SetMetaFile(hMeta))
            {
                shapes.AddTail(pShape);
                bDone = TRUE;
            }
            // Runs whether or not the metafile was accepted, so a refused shape is let go here.
            // The metafile handle itself stays with the clipboard.
            pShape->Release();
        }
    }
    ::CloseClipboard();
    return bDone;
}

// --- data source ---

CFOToolBoxDataSource::CFOToolBoxDataSource(CLIPFORMAT cf, std::vector<BYTE> bytes)
    : m_nRef(1), m_cf(cf), m_bytes(std::move(bytes))
{
}

STDMETHODIMP CFOToolBoxDataSource::QueryInterface(REFIID riid, void** ppv)
{
    if (riid == IID_IUnknown || riid == IID_IDataObject)
    {
        *ppv = static_cast<IDataObject*>(this);
        AddRef();
        return S_OK;
    }
    *ppv = nullptr;
    return E_NOINTERFACE;
}

STDMETHODIMP_(ULONG) CFOToolBoxDataSource::AddRef()
{
    return static_cast<ULONG>(::InterlockedIncrement(&m_nRef));
}

STDMETHODIMP_(ULONG) CFOToolBoxDataSource::Release()
{
    // The new count is kept in a local because m_nRef is gone once the object has deleted itself.
    const LONG n = ::InterlockedDecrement(&m_nRef);
    if (n == 0)
        delete this;
    return static_cast<ULONG>(n);
}

STDMETHODIMP CFOToolBoxDataSource::QueryGetData(FORMATETC* pfe)
{
    if (!pfe)
        return E_INVALIDARG;
    // tymed is a bit mask, so a caller that accepts global memory among other media still matches.
    return pfe->cfFormat == m_cf && (pfe->tymed & TYMED_HGLOBAL) ? S_OK : DV_E_FORMATETC;
}

STDMETHODIMP CFOToolBoxDataSource::GetData(FORMATETC* pfe, STGMEDIUM* psm)
{
    if (!pfe || !psm)
        return E_INVALIDARG;
    if (QueryGetData(pfe) != S_OK)
        return DV_E_FORMATETC;
    // Each call hands out a fresh block, so a target may ask repeatedly without touching m_bytes.
    HGLOBAL h = ::GlobalAlloc(GMEM_MOVEABLE, m_bytes.empty() ? 1 : m_bytes.size());
    if (!h)
        return E_OUTOFMEMORY;
    if (void* p = ::GlobalLock(h))
    {
        if (!m_bytes.empty())
            std::memcpy(p, m_bytes.data(), m_bytes.size());
        ::GlobalUnlock(h);
    }
    psm->tymed = TYMED_HGLOBAL;
    psm->hGlobal = h;
    // With no release object set, the receiver's ReleaseStgMedium frees the block.
    psm->pUnkForRelease = nullptr;
    return S_OK;
}

STDMETHODIMP CFOToolBoxDataSource::GetCanonicalFormatEtc(FORMATETC*, FORMATETC* pOut)
{
    if (pOut)
        pOut->ptd = nullptr;
    return DATA_S_SAMEFORMATETC;
}

STDMETHODIMP CFOToolBoxDataSource::EnumFormatEtc(DWORD dwDirection, IEnumFORMATETC** ppEnum)
{
    // Only reading is enumerated, in line with SetData, which is not implemented.
    if (dwDirection != DATADIR_GET)
        return E_NOTIMPL;
    FORMATETC fe = {m_cf, nullptr, DVASPECT_CONTENT, -1, TYMED_HGLOBAL};
    return ::SHCreateStdEnumFmtEtc(1, &fe, ppEnum);
}

// --- drop source ---

CFODropSource::CFODropSource() : m_nRef(1), m_hCopy(nullptr), m_hMove(nullptr), m_hSpare(nullptr) {}

CFODropSource::~CFODropSource()
{
    // The cursors are loaded without LR_SHARED, so each handle is ours to destroy.
    for (HCURSOR h : {m_hCopy, m_hMove, m_hSpare})
        if (h)
            ::DestroyCursor(h);
}

STDMETHODIMP CFODropSource::QueryInterface(REFIID riid, void** ppv)
{
    if (riid == IID_IUnknown || riid == IID_IDropSource)
    {
        *ppv = static_cast<IDropSource*>(this);
        AddRef();
        return S_OK;
    }
    *ppv = nullptr;
    return E_NOINTERFACE;
}

STDMETHODIMP_(ULONG) CFODropSource::AddRef()
{
    return static_cast<ULONG>(::InterlockedIncrement(&m_nRef));
}

STDMETHODIMP_(ULONG) CFODropSource::Release()
{
    const LONG n = ::InterlockedDecrement(&m_nRef);
    if (n == 0)
        delete this;
    return static_cast<ULONG>(n);
}

// A cursor that was not loaded stays null, and GiveFeedback then falls back to the system's
// cursors.
void CFODropSource::OnBeginDrag()
{
    HINSTANCE hInst = AfxGetResourceHandle();
    for (HCURSOR* p : {&m_hCopy, &m_hMove, &m_hSpare})
        if (!*p)
            *p = static_cast<HCURSOR>(
                ::LoadImageW(hInst, MAKEINTRESOURCEW(IDC_FO_TOOLBOX_DRAG), IMAGE_CURSOR, 0, 0, LR_DEFAULTSIZE));
}

STDMETHODIMP CFODropSource::QueryContinueDrag(BOOL bEscapePressed, DWORD dwKeyState)
{
    // Cancel is tested before drop: left and right held together cancel, left alone continues, and
    // no button drops.
    if (bEscapePressed || (dwKeyState & MK_RBUTTON))
        return DRAGDROP_S_CANCEL;
    if (!(dwKeyState & MK_LBUTTON))
        return DRAGDROP_S_DROP;
    return S_OK;
}

STDMETHODIMP CFODropSource::GiveFeedback(DWORD dwEffect)
{
    // The scroll flag is masked off so that a copy over a scrolling target still compares equal to
    // DROPEFFECT_COPY.
    const DWORD dwKind = dwEffect & ~DROPEFFECT_SCROLL;
    if (dwKind == DROPEFFECT_COPY && m_hCopy)
    {
        ::SetCursor(m_hCopy);
        return S_OK;
    }
    if (dwKind == DROPEFFECT_MOVE && m_hMove)
    {
        ::SetCursor(m_hMove);
        return S_OK;
    }
    return DRAGDROP_S_USEDEFAULTCURSORS;
}
