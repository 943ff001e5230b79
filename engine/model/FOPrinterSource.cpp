/*
 * Supplies the default printer's settings, device contexts, unprintable edges and print-job calls
 * through one object, which FOSetPrinterSource can replace. The defaults are asked of the system
 * on first need or set by SelectPrinter, and the object owns both memory blocks until it replaces
 * or frees them. A names block must pass FOCheckDevNames before its offsets are used to create a
 * device context.
 */
#include "engine/model/FOPrinterSource.h"

#include <commdlg.h>
#include <winspool.h>

#include <cstring>

namespace {
CFOPrinterSource* g_pSource = nullptr;

CFOPrinterSource& SystemSource()
{
    static CFOPrinterSource source;
    return source;
}

void FreeBlock(HGLOBAL& hBlock)
{
    if (hBlock)
        ::GlobalFree(hBlock);
    hBlock = nullptr;
}

// One name of the block: the offset is in characters from its start.
BOOL NameInside(const BYTE* pBlock, SIZE_T nSize, WORD wOffset)
{
    const SIZE_T nChars = nSize / sizeof(WCHAR);
    // DEVNAMES is four WORDs, so the first name can start at character 4. In a block of 20 bytes,
    // which is 10 characters, offsets 4 to 9 pass, and the terminating zero must come no later
    // than character 9.
    if (wOffset < sizeof(DEVNAMES) / sizeof(WCHAR) || wOffset >= nChars)
        return FALSE;
    const WCHAR* pName = reinterpret_cast<const WCHAR*>(pBlock) + wOffset;
    for (SIZE_T i = 0; i < nChars - wOffset; ++i)
        if (pName[i] == 0)
            return TRUE;
    return FALSE;
}
}

CFOPrinterSource::CFOPrinterSource() : m_hDevNames(nullptr), m_hDevMode(nullptr), m_bQueried(FALSE)
{
}

CFOPrinterSource::~CFOPrinterSource()
{
    FreeBlock(m_hDevNames);
    FreeBlock(m_hDevMode);
}

void CFOPrinterSource::QueryDefaults()
{
    // Set before the call, so a failed query is not repeated by every GetDefaults.
    m_bQueried = TRUE;
    PRINTDLGW pd;
    std::memset(&pd, 0, sizeof(pd));
    pd.lStructSize = sizeof(pd);
    // No dialog appears with this flag; it requires both handles to be null on entry, which the
    // memset provides.
    pd.Flags = PD_RETURNDEFAULT;
    if (!::PrintDlgW(&pd))
        return;
    m_hDevNames = pd.hDevNames;
    m_hDevMode = pd.hDevMode;
}

BOOL CFOPrinterSource::GetDefaults(HGLOBAL& hDevNames, HGLOBAL& hDevMode)
{
    if (!m_bQueried)
        QueryDefaults();
    // The handles stay owned by this object, so the caller must not free them. The mode can be
    // null even when the answer is TRUE.
    hDevNames = m_hDevNames;
    hDevMode = m_hDevMode;
    return m_hDevNames != nullptr;
}

HDC CFOPrinterSource::CreatePrinterDC(HGLOBAL hDevNames, HGLOBAL hDevMode)
{
    if (!hDevNames)
        return nullptr;
    const BYTE* pNames = static_cast<const BYTE*>(::GlobalLock(hDevNames));
    if (!pNames)
        return nullptr;
    HDC hDC = nullptr;
    if (FOCheckDevNames(pNames, ::GlobalSize(hDevNames)))
    {
        const DEVNAMES* pHead = reinterpret_cast<const DEVNAMES*>(pNames);
        const WCHAR* pChars = reinterpret_cast<const WCHAR*>(pNames);
        // A null mode makes CreateDCW use the device's own defaults.
        const DEVMODEW* pMode = hDevMode ? static_cast<const DEVMODEW*>(::GlobalLock(hDevMode)) : nullptr;
        hDC = ::CreateDCW(pChars + pHead->wDriverOffset, pChars + pHead->wDeviceOffset,
                          pChars + pHead->wOutputOffset, pMode);
        if (pMode)
            ::GlobalUnlock(hDevMode);
    }
    ::GlobalUnlock(hDevNames);
    return hDC;
}

void CFOPrinterSource::GetUnprintableEdges(HDC hDC, RECT& rcEdges)
{
    rcEdges = RECT{0, 0, 0, 0};
    const int cxPaper = ::GetDeviceCaps(hDC, PHYSICALWIDTH);
    const int cyPaper = ::GetDeviceCaps(hDC, PHYSICALHEIGHT);
    // Screens and memory devices report no paper; their whole area prints.
    if (cxPaper <= 0 || cyPaper <= 0)
        return;
    rcEdges.left = ::GetDeviceCaps(hDC, PHYSICALOFFSETX);
    rcEdges.top = ::GetDeviceCaps(hDC, PHYSICALOFFSETY);
    // What the printable width and the left offset leave of the paper: 5100 - 4800 - 150 gives 150
    // device units on the right.
    rcEdges.right = cxPaper - ::GetDeviceCaps(hDC, HORZRES) - rcEdges.left;
    rcEdges.bottom = cyPaper - ::GetDeviceCaps(hDC, VERTRES) - rcEdges.top;
}

HGLOBAL CFOPrinterSource::GetDriverSettings(LPCTSTR lpszDevice)
{
    HANDLE hPrinter = nullptr;
    if (!lpszDevice || !::OpenPrinterW(const_cast<LPWSTR>(lpszDevice), &hPrinter, nullptr))
        return nullptr;
    HGLOBAL hMode = nullptr;
    // Asked without a buffer, the driver answers the size it needs, which includes its private
    // data after the DEVMODEW.
    const LONG nSize = ::DocumentPropertiesW(nullptr, hPrinter, const_cast<LPWSTR>(lpszDevice), nullptr, nullptr, 0);
    if (nSize > 0)
    {
        hMode = ::GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT, static_cast<SIZE_T>(nSize));
        DEVMODEW* pMode = hMode ? static_cast<DEVMODEW*>(::GlobalLock(hMode)) : nullptr;
        LONG nDone = -1;
        if (pMode)
        {
            nDone = ::DocumentPropertiesW(nullptr, hPrinter, const_cast<LPWSTR>(lpszDevice), pMode, nullptr,
                                          DM_OUT_BUFFER);
            ::GlobalUnlock(hMode);
        }
        // Covers a failed lock too, as nDone is then still -1; FreeBlock also clears hMode, so
        // null is returned.
        if (nDone != IDOK)
            FreeBlock(hMode);
    }
    ::ClosePrinter(hPrinter);
    return hMode;
}

void CFOPrinterSource::SelectPrinter(HGLOBAL hDevNames, HGLOBAL hDevMode)
{
    // Keeps a later GetDefaults from replacing the selection with the system's default.
    m_bQueried = TRUE;
    // The object takes over both handles; one it already holds, as when those from GetDefaults
    // come back, must not be freed.
    if (m_hDevNames != hDevNames)
        FreeBlock(m_hDevNames);
    if (m_hDevMode != hDevMode)
        FreeBlock(m_hDevMode);
    m_hDevNames = hDevNames;
    m_hDevMode = hDevMode;
}

int CFOPrinterSource::RunPrintDialog(PRINTDLGW& pd)
{
    if (::PrintDlgW(&pd))
        return IDOK;
    // PrintDlgW answers zero for both cancel and failure; an extended error of 0 means cancel,
    // while a failure returns 0.
    return ::CommDlgExtendedError() == 0 ? IDCANCEL : 0;
}

int CFOPrinterSource::StartDoc(HDC hDC, const DOCINFOW& info)
{
    return ::StartDocW(hDC, &info);
}

int CFOPrinterSource::StartPage(HDC hDC)
{
    return ::StartPage(hDC);
}

int CFOPrinterSource::EndPage(HDC hDC)
{
    return ::EndPage(hDC);
}

int CFOPrinterSource::EndDoc(HDC hDC)
{
    return ::EndDoc(hDC);
}

int CFOPrinterSource::AbortDoc(HDC hDC)
{
    return ::AbortDoc(hDC);
}

CFOPrinterSource* FOGetPrinterSource()
{
    return g_pSource ? g_pSource : &SystemSource();
}

CFOPrinterSource* FOSetPrinterSource(CFOPrinterSource* pSource)
{
    // This is never null: with no replacement set it is the system source, to which a null pSource
    // returns.
    CFOPrinterSource* pOld = FOGetPrinterSource();
    g_pSource = pSource;
    return pOld;
}

BOOL FOCheckDevNames(const void* pBlock, SIZE_T nSize)
{
    if (!pBlock || nSize < sizeof(DEVNAMES))
        return FALSE;
    const BYTE* p = static_cast<const BYTE*>(pBlock);
    DEVNAMES head;
    std::memcpy(&head, p, sizeof(head));
    return NameInside(p, nSize, head.wDriverOffset) && NameInside(p, nSize, head.wDeviceOffset) &&
           NameInside(p, nSize, head.wOutputOffset);
}
