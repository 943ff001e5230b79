/*
 * Keeps the model's page setup record: the printer's two global memory blocks, the paper size, the
 * margins and the unit they are measured in. The record owns its blocks, so settings are copied in
 * and out, and the paper setters change a copy that they write back through SetPrintSettings.
 * Reading the settings first checks the printer and can move the record to the default one. The
 * printable page is what the margins and unprintable edges leave of the paper, scaled from the
 * record's unit to screen pixels.
 */
#include "engine/model/FODataModel.h"

#include "engine/model/FOPrinterMarginsScope.h"
#include "engine/model/FOPrinterSource.h"
#include "engine/shapes/FOScaleUint.h"
#include "framework/DC.h"

#include <cstdlib>
#include <cstring>
#include <utility>

namespace {
// The paper sizes a page knows by DEVMODE paper code, in portrait.
struct PaperSize
{
    int nUnit;
    int cx;
    int cy;
};
const int I = FO_PAGE_UNIT_INCH;
const int M = FO_PAGE_UNIT_MM;
// The row is the paper code minus one, so rows must not be moved or left out: code 9 reads
// kPapers[8], 21000 by 29700, which is 210 by 297 mm.
const PaperSize kPapers[] = {
    {I, 8500, 11000},  {I, 8500, 11000},  {I, 11000, 17000}, {I, 17000, 11000}, {I, 8500, 14000},
    {I, 5500, 8500},   {I, 7250, 10500},  {M, 29700, 42000}, {M, 21000, 29700}, {M, 21000, 29700},
    {M, 14800, 21000}, {M, 25000, 35400}, {M, 18200, 25700}, {I, 8500, 13000},  {M, 21500, 27500},
    {I, 10000, 14000}, {I, 11000, 17000}, {I, 8500, 11000},  {I, 3875, 8875},   {I, 4125, 9500},
    {I, 4500, 10375},  {I, 4750, 11000},  {I, 5000, 11500},  {I, 17000, 22000}, {I, 22000, 34000},
    {I, 34000, 44000}, {M, 11000, 22000}, {M, 16200, 22900}, {M, 32400, 45800}, {M, 22900, 32400},
    {M, 11400, 16200}, {M, 11400, 22900}, {M, 25000, 35300}, {M, 17600, 25000}, {M, 17600, 12500},
    {M, 11000, 23000}, {I, 3875, 7500},   {I, 3625, 6500},   {I, 14875, 10000}, {I, 8500, 12000},
    {I, 8500, 13000},
};
const PaperSize kUnknownPaper = {I, 8500, 11000};

// Codes outside 1 to 41 get 8500 by 11000 thousandths of an inch.
const PaperSize& PaperOf(int nCode)
{
    const int nCount = static_cast<int>(sizeof(kPapers) / sizeof(kPapers[0]));
    return nCode >= 1 && nCode <= nCount ? kPapers[nCode - 1] : kUnknownPaper;
}

const DWORD kUnitBits = PSD_INTHOUSANDTHSOFINCHES | PSD_INHUNDREDTHSOFMILLIMETERS;
const DWORD kMarginBits = PSD_MINMARGINS | PSD_MARGINS;
// A DEVMODE handle of this value marks a record that must not be changed.
const HGLOBAL kLockedDevMode = reinterpret_cast<HGLOBAL>(static_cast<LONG_PTR>(-1));
// One printed page when no printer says otherwise, in screen pixels.
const RECT kFallbackPage = {0, 0, 767, 1059};

void FreeBlock(HGLOBAL& hBlock)
{
    if (hBlock)
        ::GlobalFree(hBlock);
    hBlock = nullptr;
}

// A locked block for the life of the object.
template<class T> class CLocked
{
public:
    // A null handle or a failed lock leaves Get() null; test it before using the arrow.
    explicit CLocked(HGLOBAL h) : m_h(h), m_p(h ? static_cast<T*>(::GlobalLock(h)) : nullptr) {}
    ~CLocked()
    {
        if (m_p)
            ::GlobalUnlock(m_h);
    }
    CLocked(const CLocked&) = delete;
    CLocked& operator=(const CLocked&) = delete;
    T* operator->() const { return m_p; }
    T* Get() const { return m_p; }

private:
    HGLOBAL m_h;
    T* m_p;
};

void FreeRecordBlocks(PAGESETUPDLGW& psd)
{
    FreeBlock(psd.hDevNames);
    FreeBlock(psd.hDevMode);
}

// Logical units per inch of the metric and English mapping modes; 0 for
// any other mode.
int UnitsPerInch(int nMapMode)
{
    switch (nMapMode)
    {
    case MM_LOMETRIC: return 254;
    case MM_HIMETRIC: return 2540;
    case MM_LOENGLISH: return 100;
    case MM_HIENGLISH: return 1000;
    default: return 0;
    }
}
}

void CFODataModel::FreePrinterBlocks()
{
    FreeRecordBlocks(m_psd);
}

void CFODataModel::SetUnitFlags(int nUnit)
{
    // The unit value is itself the flag bit. Both unit bits are cleared first so that two units
    // are not set at once; a unit of 0 leaves none.
    m_psd.Flags = (m_psd.Flags & ~kUnitBits) | static_cast<DWORD>(nUnit) | kMarginBits;
}

// The caller owns the result. It is null for a null source and when the allocation or a lock
// fails.
HGLOBAL CFODataModel::CopyGlobalHandle(HGLOBAL hSource)
{
    if (!hSource)
        return nullptr;
    const SIZE_T nSize = ::GlobalSize(hSource);
    HGLOBAL hCopy = ::GlobalAlloc(GMEM_MOVEABLE, nSize);
    if (!hCopy)
        return nullptr;
    {
        CLocked<BYTE> from(hSource);
        CLocked<BYTE> to(hCopy);
        if (from.Get() && to.Get())
        {
            std::memcpy(to.Get(), from.Get(), nSize);
            return hCopy;
        }
    }
    ::GlobalFree(hCopy);
    return nullptr;
}

// --- printer ---

void CFODataModel::ResetPrinter()
{
    // Must come before the memset, which would wipe the handles and leak their blocks.
    FreePrinterBlocks();
    std::memset(&m_psd, 0, sizeof(m_psd));
    m_psd.lStructSize = sizeof(m_psd);
    m_psd.Flags = PSD_MARGINS;
    HGLOBAL hNames = nullptr;
    HGLOBAL hMode = nullptr;
    if (FOGetPrinterSource()->GetDefaults(hNames, hMode))
    {
        // Copied and not freed here: the originals stay with the printer source.
        m_psd.hDevNames = CopyGlobalHandle(hNames);
        m_psd.hDevMode = CopyGlobalHandle(hMode);
    }
    int nUnit = 0;
    CSize paper(0, 0);
    // With no default printer the call fails and leaves unit and size at 0; CalcPrintablePageSize
    // then answers with its fallback page.
    GetPaperSizeFromDevMode(m_psd.hDevMode, nUnit, paper);
    m_psd.ptPaperSize.x = paper.cx;
    m_psd.ptPaperSize.y = paper.cy;
    SetUnitFlags(nUnit);
}

// Replaces just the two blocks: paper size, margins and unit flags stay. Without a default printer
// the record keeps what it has.
void CFODataModel::LoadDefaultPrinter()
{
    HGLOBAL hNames = nullptr;
    HGLOBAL hMode = nullptr;
    if (!FOGetPrinterSource()->GetDefaults(hNames, hMode))
        return;
    FreePrinterBlocks();
    m_psd.hDevNames = CopyGlobalHandle(hNames);
    m_psd.hDevMode = CopyGlobalHandle(hMode);
}

HDC CFODataModel::CreatePrinterDC()
{
    return FOGetPrinterSource()->CreatePrinterDC(m_psd.hDevNames, m_psd.hDevMode);
}

BOOL CFODataModel::HasValidPrinter()
{
    HDC hDC = CreatePrinterDC();
    if (!hDC)
        return FALSE;
    ::DeleteDC(hDC);
    return TRUE;
}

// TRUE means the record was left as it is, either because its printer opens or because there is no
// default to move to. GetPrintSettings takes FALSE as a change and marks the model modified.
BOOL CFODataModel::ValidatePrinter()
{
    if (!m_psd.hDevNames)
    {
        ResetPrinter();
        return FALSE;
    }
    {
        CLocked<BYTE> names(m_psd.hDevNames);
        if (!names.Get())
            return FALSE;
    }
    if (HasValidPrinter())
        return TRUE;
    CFOPrinterSource* pSource = FOGetPrinterSource();
    HGLOBAL hAppNames = nullptr;
    HGLOBAL hAppMode = nullptr;
    if (!pSource->GetDefaults(hAppNames, hAppMode))
        return TRUE;

    // The page's printer has gone: it moves to the default printer and keeps
    // its paper and orientation.
    FreeBlock(m_psd.hDevNames);
    m_psd.hDevNames = CopyGlobalHandle(hAppNames);
    CString strDevice;
    {
        CLocked<BYTE> names(m_psd.hDevNames);
        // The block is checked before its offset is used. The offset counts characters, not bytes,
        // from the start of the block, hence the WCHAR pointer.
        if (names.Get() && FOCheckDevNames(names.Get(), ::GlobalSize(m_psd.hDevNames)))
        {
            const DEVNAMES* pHead = reinterpret_cast<const DEVNAMES*>(names.Get());
            strDevice = reinterpret_cast<const WCHAR*>(names.Get()) + pHead->wDeviceOffset;
        }
    }
    HGLOBAL hNewMode = strDevice.IsEmpty() ? nullptr : pSource->GetDriverSettings(strDevice);
    if (hNewMode)
    {
        if (m_psd.hDevMode)
        {
            CLocked<DEVMODEW> oldMode(m_psd.hDevMode);
            CLocked<DEVMODEW> newMode(hNewMode);
            if (oldMode.Get() && newMode.Get())
            {
                // Has to be read before the old block is freed below. The field bits are added
                // because a DEVMODE member counts only when its bit is set.
                newMode->dmOrientation = oldMode->dmOrientation;
                newMode->dmPaperSize = oldMode->dmPaperSize;
                newMode->dmPaperLength = oldMode->dmPaperLength;
                newMode->dmPaperWidth = oldMode->dmPaperWidth;
                newMode->dmFields |= DM_ORIENTATION | DM_PAPERSIZE | DM_PAPERLENGTH | DM_PAPERWIDTH;
            }
        }
        FreeBlock(m_psd.hDevMode);
        m_psd.hDevMode = hNewMode;
    }
    return FALSE;
}

void CFODataModel::ApplyPrinterToApp()
{
    FOGetPrinterSource()->SelectPrinter(CopyGlobalHandle(m_psd.hDevNames), CopyGlobalHandle(m_psd.hDevMode));
}

// Lends the record's own handles: the caller must not free them, and they go stale once the
// record's blocks are replaced.
void CFODataModel::GetPrinterHandles(PAGESETUPDLGW& psd)
{
    psd.hDevMode = m_psd.hDevMode;
    psd.hDevNames = m_psd.hDevNames;
}

// Hands out copies that the caller must free, as SetPaperSize does. Handles already in psd are
// overwritten, not freed. Checking the printer first can switch the record to another one.
void CFODataModel::GetPrintSettings(PAGESETUPDLGW& psd)
{
    if (!ValidatePrinter())
        SetModifiedFlag(TRUE);
    psd.hDevNames = CopyGlobalHandle(m_psd.hDevNames);
    psd.hDevMode = CopyGlobalHandle(m_psd.hDevMode);
    psd.Flags = m_psd.Flags;
    psd.ptPaperSize = m_psd.ptPaperSize;
    psd.rtMinMargin = m_psd.rtMinMargin;
    psd.rtMargin = m_psd.rtMargin;
    psd.lCustData = m_psd.lCustData;
}

void CFODataModel::SetPrintSettings(const PAGESETUPDLGW& psd)
{
    // psd may be this page's own record.
    HGLOBAL hNames = CopyGlobalHandle(psd.hDevNames);
    HGLOBAL hMode = CopyGlobalHandle(psd.hDevMode);
    m_psd.Flags = psd.Flags;
    m_psd.ptPaperSize = psd.ptPaperSize;
    m_psd.rtMinMargin = psd.rtMinMargin;
    m_psd.rtMargin = psd.rtMargin;
    m_psd.lCustData = psd.lCustData;
    // Freeing waits until the copies exist, as psd's handles may be the very ones freed here.
    FreePrinterBlocks();
    m_psd.hDevNames = hNames;
    m_psd.hDevMode = hMode;
}

// FALSE comes back just for a locked record; without a DEVMODE the paper stays and the answer is
// still TRUE.
BOOL CFODataModel::SetPaperSize(int nPaperCode)
{
    if (m_psd.hDevMode == kLockedDevMode)
        return FALSE;
    PAGESETUPDLGW psd;
    std::memset(&psd, 0, sizeof(psd));
    GetPrintSettings(psd);
    if (psd.hDevMode)
    {
        int nUnit = 0;
        CSize paper(0, 0);
        {
            CLocked<DEVMODEW> mode(psd.hDevMode);
            if (mode.Get())
            {
                mode->dmPaperSize = static_cast<short>(nPaperCode);
                // Set outright, not added: length and width bits left over would make
                // GetPaperSizeFromDevMode answer with the old measures instead of looking up the
                // new code.
                mode->dmFields = DM_PAPERSIZE;
            }
        }
        if (GetPaperSizeFromDevMode(psd.hDevMode, nUnit, paper))
        {
            psd.ptPaperSize.x = paper.cx;
            psd.ptPaperSize.y = paper.cy;
        }
        psd.Flags = (psd.Flags & ~kUnitBits) | static_cast<DWORD>(nUnit) | kMarginBits;
        SetPrintSettings(psd);
    }
    FreeRecordBlocks(psd);
    return TRUE;
}

BOOL CFODataModel::SetPaperOrientation(int nOrientation)
{
    if (m_psd.hDevMode == kLockedDevMode)
        return FALSE;
    PAGESETUPDLGW psd;
    std::memset(&psd, 0, sizeof(psd));
    GetPrintSettings(psd);
    if (psd.hDevMode && (nOrientation == DMORIENT_PORTRAIT || nOrientation == DMORIENT_LANDSCAPE))
    {
        BOOL bChanged = FALSE;
        {
            CLocked<DEVMODEW> mode(psd.hDevMode);
            if (mode.Get() && mode->dmOrientation != nOrientation)
            {
                mode->dmOrientation = static_cast<short>(nOrientation);
                bChanged = TRUE;
            }
        }
        if (bChanged)
        {
            // 8500 by 11000 becomes 11000 by 8500; the margins keep their sides.
            std::swap(psd.ptPaperSize.x, psd.ptPaperSize.y);
            SetPrintSettings(psd);
        }
    }
    FreeRecordBlocks(psd);
    return TRUE;
}

// --- paper and units ---

int CFODataModel::GetPageUnits() const
{
    if (m_psd.Flags & PSD_INHUNDREDTHSOFMILLIMETERS)
        return FO_PAGE_UNIT_MM;
    if (m_psd.Flags & PSD_INTHOUSANDTHSOFINCHES)
        return FO_PAGE_UNIT_INCH;
    return 0;
}

int CFODataModel::SetPageUnits(int nUnit)
{
    const int nCurrent = GetPageUnits();
    if (nCurrent == nUnit)
        return nCurrent;
    LONG* values[] = {&m_psd.ptPaperSize.x, &m_psd.ptPaperSize.y, &m_psd.rtMargin.left, &m_psd.rtMargin.top,
                      &m_psd.rtMargin.right, &m_psd.rtMargin.bottom, &m_psd.rtMinMargin.left,
                      &m_psd.rtMinMargin.top, &m_psd.rtMinMargin.right, &m_psd.rtMinMargin.bottom};
    for (LONG* p : values)
        *p = ConvertPageUnits(*p, nCurrent, nUnit);
    m_psd.Flags = static_cast<DWORD>(nUnit) | (m_psd.Flags & ~kUnitBits);
    return nCurrent;
}

// Any unit but FO_PAGE_UNIT_MM is taken as inches, 0 included. From inches to millimetres, 1000 is
// 1.0 inch, about 25.4 mm, and so about 2540; the cast cuts off the fraction.
int CFODataModel::ConvertPageUnits(int nValue, int nFrom, int nTo)
{
    if (nFrom == nTo)
        return nValue;
    // Through millimetres or inches with the measuring units' factors, which
    // are single-precision values: there and back can lose one.
    const BOOL bToMm = nTo == FO_PAGE_UNIT_MM;
    const int nTarget = bToMm ? FO_UNIT_MM : FO_UNIT_INCH;
    const double converted = nFrom == FO_PAGE_UNIT_MM ? CFOScaleUint::FromMillimetres(nTarget, nValue / 100.0)
                                                      : CFOScaleUint::FromInches(nTarget, nValue / 1000.0);
    return static_cast<int>(converted * (bToMm ? 100 : 1000));
}

// On FALSE both outputs keep the caller's values, so they must be set beforehand. Explicit
// measures win over the paper code.
BOOL CFODataModel::GetPaperSizeFromDevMode(HGLOBAL hDevMode, int& nUnit, CSize& size)
{
    CLocked<DEVMODEW> mode(hDevMode);
    if (!mode.Get())
        return FALSE;
    const DWORD dwFields = mode->dmFields;
    if ((dwFields & DM_PAPERLENGTH) && (dwFields & DM_PAPERWIDTH))
    {
        // The DEVMODE holds tenths of a millimetre.
        nUnit = FO_PAGE_UNIT_MM;
        // A width of 2100 becomes 21000 hundredths. The orientation is not applied here, unlike
        // for the table sizes below.
        size = CSize(mode->dmPaperWidth * 10, mode->dmPaperLength * 10);
        return TRUE;
    }
    if (!(dwFields & DM_PAPERSIZE))
        return FALSE;
    const PaperSize& paper = PaperOf(mode->dmPaperSize);
    nUnit = paper.nUnit;
    if (mode->dmOrientation == DMORIENT_PORTRAIT)
    {
        size = CSize(paper.cx, paper.cy);
        return TRUE;
    }
    if (mode->dmOrientation == DMORIENT_LANDSCAPE)
    {
        size = CSize(paper.cy, paper.cx);
        return TRUE;
    }
    return FALSE;
}

namespace {
// The default printer's unprintable edges in the unit, from a device context
// of that printer; empty without one.
void MeasurePrinterMinMargins(CFOPrinterSource* pSource, CRect& rc, int nUnit)
{
    // Emptied first, so the early returns below mean no margins.
    rc.SetRectEmpty();
    HGLOBAL hNames = nullptr;
    HGLOBAL hMode = nullptr;
    if (!pSource->GetDefaults(hNames, hMode))
        return;
    HDC hDC = pSource->CreatePrinterDC(hNames, hMode);
    if (!hDC)
        return;
    RECT rcEdges;
    pSource->GetUnprintableEdges(hDC, rcEdges);
    POINT corners[2] = {{rcEdges.left, rcEdges.top}, {rcEdges.right, rcEdges.bottom}};
    // The two mapping modes count in the page's own units, 0.001 inch and 0.01 mm. With another
    // unit the edges stay in device units.
    if (nUnit == FO_PAGE_UNIT_INCH || nUnit == FO_PAGE_UNIT_MM)
    {
        ::SetMapMode(hDC, nUnit == FO_PAGE_UNIT_INCH ? MM_HIENGLISH : MM_HIMETRIC);
        ::DPtoLP(hDC, corners, 2);
    }
    ::DeleteDC(hDC);
    // These mapping modes count upwards, which turns the top and bottom
    // edges negative; as lengths they shrink the page like the sides do.
    rc.SetRect(std::abs(corners[0].x), std::abs(corners[0].y), std::abs(corners[1].x), std::abs(corners[1].y));
}
}

void CFODataModel::GetPrinterMinMargins(CRect& rc, int nUnit)
{
    CFOPrinterSource* pSource = FOGetPrinterSource();
    if (CFOPrinterMarginsScope::Find(pSource, nUnit, rc))
        return;
    MeasurePrinterMinMargins(pSource, rc, nUnit);
    CFOPrinterMarginsScope::Keep(pSource, nUnit, rc);
}

// --- the printed page ---

CRect CFODataModel::CalcPrintablePageSize()
{
    const int nUnit = GetPageUnits();
    CRect rcMin;
    GetPrinterMinMargins(rcMin, nUnit);
    // Both the unprintable edges and the page margins come off the paper. With 8500 by 11000, no
    // unprintable edges and margins of 1000, 6500 by 9000 is left, which is 624 by 864 pixels at
    // 96 dpi.
    int w = m_psd.ptPaperSize.x - rcMin.left - rcMin.right - (m_psd.rtMargin.left + m_psd.rtMargin.right);
    int h = m_psd.ptPaperSize.y - rcMin.top - rcMin.bottom - (m_psd.rtMargin.top + m_psd.rtMargin.bottom);
    if (w > 0 && h > 0)
        ScaleToScreen(nUnit == FO_PAGE_UNIT_INCH ? MM_HIENGLISH : MM_HIMETRIC, w, h);
    // Asked again because scaling can bring a tiny page, or one without a known screen resolution,
    // down to 0.
    if (w <= 0 || h <= 0)
        return CRect(kFallbackPage);
    return CRect(0, 0, w, h);
}

BOOL CFODataModel::ScaleToScreen(int nMapMode, int& x, int& y)
{
    if (nMapMode == MM_ISOTROPIC || nMapMode == MM_ANISOTROPIC)
        return FALSE;
    static int s_nPixelsX = 0;
    static int s_nPixelsY = 0;
    // Read once and shared by every model; a failed read leaves 0 and is tried again on the next
    // call.
    if (s_nPixelsX == 0 || s_nPixelsY == 0)
    {
        HDC hDC = ::CreateCompatibleDC(nullptr);
        if (hDC)
        {
            s_nPixelsX = ::GetDeviceCaps(hDC, LOGPIXELSX);
            s_nPixelsY = ::GetDeviceCaps(hDC, LOGPIXELSY);
            ::DeleteDC(hDC);
        }
    }
    // Through twips, in integers as the page always measured.
    long long tx = x;
    long long ty = y;
    if (nMapMode == MM_TEXT)
    {
        tx = s_nPixelsX ? tx * 1440 / s_nPixelsX : 0;
        ty = s_nPixelsY ? ty * 1440 / s_nPixelsY : 0;
    }
    else if (const int nPerInch = UnitsPerInch(nMapMode))
    {
        // 6500 thousandths of an inch make 9360 twips. A mode unknown to UnitsPerInch skips both
        // branches, so its values are taken as twips.
        tx = tx * 1440 / nPerInch;
        ty = ty * 1440 / nPerInch;
    }
    // Multiplied before dividing, in 64 bits, to keep the precision: 96 * 9360 / 1440 is 624.
    x = static_cast<int>(s_nPixelsX * tx / 1440);
    y = static_cast<int>(s_nPixelsY * ty / 1440);
    return TRUE;
}
