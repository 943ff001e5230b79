#include "engine/model/FODataModel.h"

#include "engine/base/FOBaseProperties.h"
#include "engine/base/FOHitEpoch.h"
#include "engine/base/FOObjectFile.h"
#include "engine/model/FOPrinterMarginsScope.h"
#include "engine/model/FOPrinterSource.h"
#include "engine/shapes/FOCoordRange.h"
#include "engine/shapes/FODrawPortsShape.h"
#include "engine/shapes/FODrawShape.h"
#include "engine/shapes/FOLinkEnds.h"
#include "engine/shapes/FOPortShape.h"
#include "engine/shapes/FOShapeMembers.h"
#include "framework/Archive.h"
#include "framework/Exceptions.h"
#include "framework/File.h"
#include "framework/WinApp.h"

#include <algorithm>
#include <cstring>
#include <vector>

namespace {
// The public part of a wide-character DEVMODE; every DEVMODE of a page holds
// exactly this much before its driver data.
const WORD kDevModePublic = sizeof(DEVMODEW);
// Blocks of a stored record are read in pieces of this size, so a damaged
// size field costs at most the bytes the file really holds.
const size_t kReadPiece = 64 * 1024;

void WriteRect(CArchive& ar, const RECT& rc)
{
    ar << static_cast<int>(rc.left) << static_cast<int>(rc.top) << static_cast<int>(rc.right)
       << static_cast<int>(rc.bottom);
}

// Exactly 16 bytes, else the end-of-file archive exception.
void ReadRect(CArchive& ar, RECT& rc)
{
    int v[4];
    ar.EnsureRead(v, sizeof(v));
    rc.left = v[0];
    rc.top = v[1];
    rc.right = v[2];
    rc.bottom = v[3];
}

void ReadBytes(CArchive& ar, std::vector<BYTE>& bytes, size_t nCount)
{
    bytes.clear();
    while (bytes.size() < nCount)
    {
        const size_t nAt = bytes.size();
        const size_t nPiece = std::min(kReadPiece, nCount - nAt);
        bytes.resize(nAt + nPiece);
        ar.EnsureRead(bytes.data() + nAt, static_cast<UINT>(nPiece));
    }
}

HGLOBAL NewBlock(const void* pBytes, size_t nSize, size_t nBlockSize)
{
    HGLOBAL h = ::GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT, nBlockSize);
    if (!h)
        return nullptr;
    if (BYTE* p = static_cast<BYTE*>(::GlobalLock(h)))
    {
        if (nSize)
            std::memcpy(p, pBytes, nSize);
        ::GlobalUnlock(h);
        return h;
    }
    ::GlobalFree(h);
    return nullptr;
}

// Links store the keys of their ports before they are written or copied.
void AttachEnd(CFODrawShape* pShape, IFOLinkEnds* pLink, CFOPortShape* pPort, BOOL bFrom, BOOL bDetach)
{
    if (!pPort && !bDetach)
        return;
    if (pPort)
        pPort->AddLink(pShape);
    if (bFrom)
        pLink->SetFromPort(pPort);
    else
        pLink->SetToPort(pPort);
    if (bDetach)
    {
        const CString strKey = pPort ? pPort->GetKey() : CString();
        if (bFrom)
            pLink->SetFromPortKey(strKey);
        else
            pLink->SetToPortKey(strKey);
    }
}
}

// --- the page's record ---

void CFODataModel::Serialize(CArchive& ar)
{
    if (ar.IsStoring())
    {
        StorePortKeys(m_shapes);
        m_version.Serialize(ar);
        ar << m_nReserved << m_bFormFont;
        for (const CString& s : m_strHeader)
            ar << s;
        for (const CString& s : m_strFooter)
            ar << s;
        ar << m_bFormMode << m_bDesignFrame;
        WriteRect(ar, m_rcCanvas);
        ar << m_nPagesAcross << m_nPagesDown;
        ar << m_strHFFace << m_nHFPointSize << m_crHFText << m_nHFHeight << m_nHFWeight;
        ar << m_bHFItalic << m_bHFUnderline << m_bHFStrikeOut;
        ar << m_bShowPorts << m_bPagedCanvas << m_bPageShadow;
        ar << static_cast<int>(m_containers.GetCount());
        for (POSITION pos = m_containers.GetHeadPosition(); pos;)
            ar << static_cast<const CObject*>(m_containers.GetNext(pos));
        ar << static_cast<int>(m_shapes.GetCount());
        for (POSITION pos = m_shapes.GetHeadPosition(); pos;)
            ar << static_cast<const CObject*>(m_shapes.GetNext(pos));
        SerializePrintSettings(ar);
        return;
    }

    // A page written by a later engine may hold fields this one cannot read;
    // reading it as ours would drop them at the next save.
    FOVERSION version;
    version.Serialize(ar);
    if (version.m_nVersion > FOVERSION().m_nVersion)
        AfxThrowArchiveException(CArchiveException::badSchema);
    m_version = version;
    ar >> m_nReserved >> m_bFormFont;
    for (CString& s : m_strHeader)
        ar >> s;
    for (CString& s : m_strFooter)
        ar >> s;
    ar >> m_bFormMode >> m_bDesignFrame;
    RemoveAllContainers();
    RECT rc;
    ReadRect(ar, rc);
    if (!FOInCoordRange(rc))
        AfxThrowArchiveException(CArchiveException::badIndex);
    m_rcCanvas = rc;
    ar >> m_nPagesAcross >> m_nPagesDown;
    ReleaseHeaderFooterFont();
    ar >> m_strHFFace >> m_nHFPointSize >> m_crHFText >> m_nHFHeight >> m_nHFWeight;
    ar >> m_bHFItalic >> m_bHFUnderline >> m_bHFStrikeOut;
    ar >> m_bShowPorts >> m_bPagedCanvas >> m_bPageShadow;
    int nContainers = 0;
    ar >> nContainers;
    if (nContainers < 0)
        AfxThrowArchiveException(CArchiveException::badIndex);
    for (int i = 0; i < nContainers; ++i)
    {
        CFOBaseProperties* pContainer =
            static_cast<CFOBaseProperties*>(ar.ReadOwnedObject(RUNTIME_CLASS(CFOBaseProperties)));
        // The page owns its records: one read before (listed twice, or a
        // shape's or another page's) is refused by the archive.
        if (!pContainer)
            AfxThrowArchiveException(CArchiveException::badIndex);
        m_containers.AddTail(pContainer);
    }
    // Links find their ports again by key. Loaded ports list no links until
    // then, so a page that was empty and read no link has nothing to attach
    // or clear: a document of stroke pages skips two walks over every page.
    const bool bWasEmpty = m_shapes.IsEmpty();
    LoadShapes(ar);
    SerializePrintSettings(ar);
    if (!bWasEmpty || m_nLinkCount > 0)
        ReconnectLinks(m_shapes);
}

void CFODataModel::LoadShapes(CArchive& ar)
{
    int nShapes = 0;
    ar >> nShapes;
    if (nShapes < 0)
        AfxThrowArchiveException(CArchiveException::badIndex);
    // Loaded shapes are numbered on after those on the page, one by one.
    int nTabOrder = GetMaxTabOrder();
    // The hit bounds are told of the new shapes once, when the load ends or
    // fails, rather than with a locked increment for each of thousands.
    struct TellHitBounds
    {
        ~TellHitBounds() { FOTouchHitBounds(); }
    } tell;
    for (int i = 0; i < nShapes; ++i)
    {
        CFODrawShape* pShape = static_cast<CFODrawShape*>(ar.ReadOwnedObject(RUNTIME_CLASS(CFODrawShape)));
        // A shape the archive made just now has no holder yet; one that is
        // held already (on this page or inside a loaded group) is a
        // damaged file naming it twice.
        if (!pShape || pShape->GetRefCount() != 0)
            AfxThrowArchiveException(CArchiveException::badIndex);
        pShape->AddRef();
        SetTabOrderOf(pShape, ++nTabOrder);
        pShape->SetModel(this);
        pShape->UpdateCompOnLoad();
        AppendShapeUntold(pShape);
        pShape->Release();
    }
}

void CFODataModel::SerializePrintSettings(CArchive& ar)
{
    if (ar.IsStoring())
    {
        std::vector<BYTE> names;
        if (m_psd.hDevNames)
            if (const BYTE* p = static_cast<const BYTE*>(::GlobalLock(m_psd.hDevNames)))
            {
                names.assign(p, p + ::GlobalSize(m_psd.hDevNames));
                ::GlobalUnlock(m_psd.hDevNames);
            }
        ar << static_cast<int>(names.size());
        if (!names.empty())
            ar.Write(names.data(), static_cast<UINT>(names.size()));

        WORD wSize = 0;
        WORD wExtra = 0;
        std::vector<BYTE> mode;
        if (m_psd.hDevMode)
            if (const DEVMODEW* p = static_cast<const DEVMODEW*>(::GlobalLock(m_psd.hDevMode)))
            {
                // A block smaller than its own size fields claim is stored as none.
                const size_t nClaimed = static_cast<size_t>(p->dmSize) + p->dmDriverExtra;
                if (p->dmSize != 0 && nClaimed <= ::GlobalSize(m_psd.hDevMode))
                {
                    wSize = p->dmSize;
                    wExtra = p->dmDriverExtra;
                    mode.assign(reinterpret_cast<const BYTE*>(p), reinterpret_cast<const BYTE*>(p) + nClaimed);
                }
                ::GlobalUnlock(m_psd.hDevMode);
            }
        ar << wSize << wExtra;
        if (!mode.empty())
            ar.Write(mode.data(), static_cast<UINT>(mode.size()));

        ar << m_psd.Flags;
        ar << static_cast<int>(m_psd.ptPaperSize.x) << static_cast<int>(m_psd.ptPaperSize.y);
        WriteRect(ar, m_psd.rtMinMargin);
        WriteRect(ar, m_psd.rtMargin);
        return;
    }

    FreePrinterBlocks();
    int nNames = 0;
    ar >> nNames;
    if (nNames < 0)
        AfxThrowArchiveException(CArchiveException::badIndex);
    std::vector<BYTE> names;
    ReadBytes(ar, names, static_cast<size_t>(nNames));

    WORD wSize = 0;
    WORD wExtra = 0;
    ar >> wSize >> wExtra;
    std::vector<BYTE> publicPart;
    std::vector<BYTE> driverPart;
    if (wSize != 0)
    {
        ReadBytes(ar, publicPart, wSize);
        ReadBytes(ar, driverPart, wExtra);
        // Public bytes beyond the structure the page knows are dropped.
        if (publicPart.size() > kDevModePublic)
            publicPart.resize(kDevModePublic);
    }

    DWORD dwFlags = 0;
    ar >> dwFlags;
    int paper[2];
    ar.EnsureRead(paper, sizeof(paper));
    RECT rcMin;
    RECT rcMargin;
    ReadRect(ar, rcMin);
    ReadRect(ar, rcMargin);
    m_psd.Flags = dwFlags;
    m_psd.ptPaperSize.x = paper[0];
    m_psd.ptPaperSize.y = paper[1];
    m_psd.rtMinMargin = rcMin;
    m_psd.rtMargin = rcMargin;

    // Printer names that do not hold together drop the printer; the page
    // keeps its paper and margins.
    if (names.empty() || FOCheckDevNames(names.data(), names.size()))
    {
        if (!names.empty())
            m_psd.hDevNames = NewBlock(names.data(), names.size(), names.size());
        if (wSize != 0)
        {
            std::vector<BYTE> block(kDevModePublic + driverPart.size(), 0);
            std::memcpy(block.data(), publicPart.data(), publicPart.size());
            if (!driverPart.empty())
                std::memcpy(block.data() + kDevModePublic, driverPart.data(), driverPart.size());
            // The size fields describe the block held, whatever was stored.
            DEVMODEW* pMode = reinterpret_cast<DEVMODEW*>(block.data());
            pMode->dmSize = kDevModePublic;
            pMode->dmDriverExtra = wExtra;
            m_psd.hDevMode = NewBlock(block.data(), block.size(), block.size());
        }
    }
    m_rcPage = CalcPrintablePageSize();
}

// --- model files ---

CFile* CFODataModel::OpenFile(LPCTSTR lpszPathName, UINT nOpenFlags, CFileException* pError)
{
    return FOGetFile(lpszPathName, nOpenFlags, pError);
}

void CFODataModel::ReleaseFile(CFile* pFile, BOOL bAbort)
{
    FOReleaseFile(pFile, bAbort);
}

BOOL CFODataModel::SaveToFile(LPCTSTR lpszPathName)
{
    CFile* pFile = OpenFile(lpszPathName, FO_SAVE_FILE_FLAGS, nullptr);
    if (!pFile)
        return FALSE;
    m_strFilePath = lpszPathName;
    CWaitCursor wait;
    return FOSerializeAndRelease(*this, pFile, TRUE, [this](CFile* f, BOOL bAbort) { ReleaseFile(f, bAbort); });
}

BOOL CFODataModel::LoadFromFile(LPCTSTR lpszPathName)
{
    CFile* pFile = OpenFile(lpszPathName, FO_LOAD_FILE_FLAGS, nullptr);
    if (!pFile)
        return FALSE;
    m_strFilePath = lpszPathName;
    CWaitCursor wait;
    // The scratch page and this one measure against the same printer.
    CFOPrinterMarginsScope printerMargins;
    CFODataModel* pTrial = nullptr;
    try
    {
        if (pFile->GetLength() != 0)
        {
            // The file is read once into a scratch page of the same class; only
            // a record that reads to its end is then read into this page, so a
            // damaged file leaves the page as it was.
            CObject* pMade = GetRuntimeClass()->CreateObject();
            pTrial = dynamic_cast<CFODataModel*>(pMade);
            if (!pTrial)
            {
                delete pMade;
                pTrial = new CFODataModel;
            }
            FOSerializeFile(*pTrial, pFile, FALSE);
            delete pTrial;
            pTrial = nullptr;
            pFile->SeekToBegin();
            FOSerializeFile(*this, pFile, FALSE);
        }
        ReleaseFile(pFile, FALSE);
        return TRUE;
    }
    catch (CException* e)
    {
        e->Delete();
        delete pTrial;
        ReleaseFile(pFile, TRUE);
    }
    return FALSE;
}

// --- links ---

void CFODataModel::AttachLinksByKey(const CFOCompList& shapes, BOOL bDetach)
{
    if (shapes.IsEmpty())
        return;
    CFOCompList ports;
    CollectPortsForRelink(shapes, ports);
    for (POSITION pos = shapes.GetHeadPosition(); pos;)
    {
        CFODrawShape* pShape = static_cast<CFODrawShape*>(shapes.GetNext(pos));
        IFOLinkEnds* pLink = FOAsLink(pShape);
        if (!pLink)
            continue;
        const CString strFrom = pLink->GetFromPortKey();
        if (!strFrom.IsEmpty())
            AttachEnd(pShape, pLink, FindPortByKey(ports, strFrom), TRUE, bDetach);
        const CString strTo = pLink->GetToPortKey();
        if (!strTo.IsEmpty())
            AttachEnd(pShape, pLink, FindPortByKey(ports, strTo), FALSE, bDetach);
        if (bDetach)
        {
            pLink->ClipToShapes();
            pShape->UpdateComp();
        }
    }
}

void CFODataModel::ReconnectLinks(const CFOCompList& shapes)
{
    AttachLinksByKey(shapes, FALSE);
}

void CFODataModel::RelinkShapes(const CFOCompList& shapes)
{
    AttachLinksByKey(shapes, TRUE);
}

void CFODataModel::RelinkPort(CFOPortShape* pPort)
{
    if (!pPort)
        return;
    pPort->RemoveAllLinks();
    const CString strKey = pPort->GetKey();
    for (POSITION pos = m_shapes.GetHeadPosition(); pos;)
    {
        CFODrawShape* pShape = m_shapes.GetNext(pos);
        IFOLinkEnds* pLink = FOAsLink(pShape);
        if (!pLink)
            continue;
        BOOL bNamed = FALSE;
        if (pLink->GetFromPortKey() == strKey)
        {
            pLink->SetFromPort(pPort);
            bNamed = TRUE;
        }
        if (pLink->GetToPortKey() == strKey)
        {
            pLink->SetToPort(pPort);
            bNamed = TRUE;
        }
        if (bNamed)
            pPort->AddLink(pShape);
    }
}

void CFODataModel::CollectPorts(CFOCompList& ports, const CFOCompList& shapes)
{
    FOMembers::CollectPorts(shapes, ports);
}
