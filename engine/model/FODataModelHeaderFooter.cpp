/*
 * Expands header and footer templates into text and manages the font described by the
 * header-footer settings. ExpandHeaderFooterText replaces each ampersand code with the result of a
 * small text method, which reads the page numbers, the local clock or the language strings. The
 * font is built on first request and cached in m_pHFFont; the setters release it so that the next
 * request uses the new values. Size is held both in points and as a logical height, converted
 * through a device context's resolution and mapping.
 */
#include "engine/model/FODataModel.h"

#include "engine/base/FOFontUnits.h"
#include "engine/res/EngineRes.h"
#include "foundation/UiLanguage.h"
#include "framework/DC.h"
#include "framework/GdiObjects.h"

#include <cstdlib>
#include <cstring>

namespace {
const int kMaxWeight = 1000;
const int kMinPoints = 2;
const int kPointsPerInch = 72;

// The device context of pDC, or a memory one like the screen for the life
// of the object.
class CMeasureDC
{
public:
    // A null pDC and one without a handle are treated alike: both get a memory context, which this
    // object deletes. A borrowed handle is left to its owner.
    explicit CMeasureDC(CDC* pDC)
        : m_hDC(pDC ? pDC->GetSafeHdc() : nullptr), m_bOwned(m_hDC == nullptr)
    {
        if (m_bOwned)
            m_hDC = ::CreateCompatibleDC(nullptr);
    }
    ~CMeasureDC()
    {
        if (m_bOwned && m_hDC)
            ::DeleteDC(m_hDC);
    }
    // A copy would delete the same owned context a second time.
    CMeasureDC(const CMeasureDC&) = delete;
    CMeasureDC& operator=(const CMeasureDC&) = delete;
    HDC Get() const { return m_hDC; }

private:
    // Must stay declared before m_bOwned, whose initializer reads it.
    HDC m_hDC;
    BOOL m_bOwned;
};
}

// --- what the codes stand for ---

CString CFODataModel::GetPageNumberText()
{
    CString s;
    s.Format(L"%u", static_cast<unsigned>(m_nPageNumber));
    return s;
}

CString CFODataModel::GetPageLabelText()
{
    CString s;
    s.Format(L" %u", static_cast<unsigned>(m_nPageNumber));
    return LangLoadString(IDS_FO_PAGE) + s;
}

CString CFODataModel::GetTotalPagesText()
{
    CString s;
    s.Format(L" %u", static_cast<unsigned>(m_nPageCount));
    return LangLoadString(IDS_FO_TOTAL) + s;
}

CString CFODataModel::GetTimeText()
{
    SYSTEMTIME now;
    ::GetLocalTime(&now);
    CString s;
    // Fields are not padded: five past nine and seven seconds gives "9:5:7".
    s.Format(L"%u:%u:%u", now.wHour, now.wMinute, now.wSecond);
    return s;
}

CString CFODataModel::GetDateText()
{
    SYSTEMTIME now;
    ::GetLocalTime(&now);
    CString s;
    s.Format(L"%u/%u/%u", now.wYear, now.wMonth, now.wDay);
    return s;
}

CString CFODataModel::GetLongDateText()
{
    return GetDateText();
}

CString CFODataModel::GetFileText()
{
    return LangLoadString(IDS_FO_FILE);
}

CString CFODataModel::GetFileExtText()
{
    return LangLoadString(IDS_FO_FILE_EXT);
}

CString CFODataModel::GetFileNameExtText()
{
    return LangLoadString(IDS_FO_FILE_NAME_EXT);
}

// On page 3, "A&p&&B&x&" gives "A3&Bx". Inserted text is not scanned again, so an ampersand in it
// stays as it is.
CString CFODataModel::ExpandHeaderFooterText(const CString& strTemplate)
{
    CString result;
    const int nLength = strTemplate.GetLength();
    for (int i = 0; i < nLength; ++i)
    {
        const wchar_t ch = strTemplate[i];
        if (ch != L'&')
        {
            result += ch;
            continue;
        }
        if (++i >= nLength)
            break; // a lone ampersand at the end is dropped
        switch (const wchar_t code = strTemplate[i])
        {
        case L'p': result += GetPageNumberText(); break;
        case L'n': result += GetPageLabelText(); break;
        case L'P': result += GetTotalPagesText(); break;
        case L't': result += GetTimeText(); break;
        case L'd': result += GetDateText(); break;
        case L'D': result += GetLongDateText(); break;
        case L'f': result += GetFileText(); break;
        case L'e': result += GetFileExtText(); break;
        default: result += code; break; // "&&" and unknown codes give the character
        }
    }
    return result;
}

// --- the font ---

void CFODataModel::SetHeaderFooterColor(const COLORREF& cr)
{
    ReleaseHeaderFooterFont();
    m_crHFText = cr;
}

void CFODataModel::SetHeaderFooterFontWeight(const int& nWeight)
{
    // A weight out of range leaves both the old weight and the cached font in place.
    if (nWeight < 0 || nWeight > kMaxWeight)
        return;
    ReleaseHeaderFooterFont();
    m_nHFWeight = nWeight;
}

void CFODataModel::SetHeaderFooterFontSize(const int& nPoints, CDC* pDC)
{
    if (nPoints < kMinPoints)
        return;
    ReleaseHeaderFooterFont();
    m_nHFPointSize = nPoints;
    // The height is fixed with the mapping pDC has now: 12 points at 96 dots per inch, one unit
    // per pixel, is 16.
    m_nHFHeight = PointsToLogical(nPoints, pDC, TRUE);
}

void CFODataModel::SetHeaderFooterFontHeight(const int& nHeight, CDC* pDC)
{
    ReleaseHeaderFooterFont();
    m_nHFHeight = nHeight;
    m_nHFPointSize = LogicalToPoints(nHeight, pDC, TRUE);
}

void CFODataModel::SetHeaderFooterFontFace(LPCTSTR lpszFace)
{
    if (!lpszFace)
        return;
    ReleaseHeaderFooterFont();
    m_strHFFace = lpszFace;
}

// pDC matters only on the call that builds the font; later calls return the cached one whatever
// context they pass. The model owns the font, so the pointer must not be kept across a setter.
// After a failed build the result is null and the next call tries again.
CFont* CFODataModel::GetHeaderFooterFont(CDC* pDC)
{
    if (!m_pHFFont)
        m_pHFFont = CreateHeaderFooterFont(pDC);
    return m_pHFFont;
}

CFont* CFODataModel::CreateHeaderFooterFont(CDC* pDC)
{
    LOGFONTW lf;
    std::memset(&lf, 0, sizeof(lf));
    // A negative height asks GDI for character height rather than cell height. A stored height of
    // zero or less falls back to the point size.
    lf.lfHeight = -(m_nHFHeight > 0 ? m_nHFHeight : PointsToLogical(m_nHFPointSize, pDC, TRUE));
    lf.lfWeight = m_nHFWeight;
    lf.lfItalic = static_cast<BYTE>(m_bHFItalic ? 1 : 0);
    lf.lfUnderline = static_cast<BYTE>(m_bHFUnderline ? 1 : 0);
    lf.lfStrikeOut = static_cast<BYTE>(m_bHFStrikeOut ? 1 : 0);
    lf.lfCharSet = DEFAULT_CHARSET;
    // At most 31 characters are copied. wcsncpy adds no terminator to a longer name, so the zeroed
    // last element ends it.
    wcsncpy(lf.lfFaceName, m_strHFFace, LF_FACESIZE - 1);
    CFont* pFont = new CFont;
    if (!pFont->CreateFontIndirect(&lf))
    {
        delete pFont;
        return nullptr;
    }
    return pFont;
}

void CFODataModel::ReleaseHeaderFooterFont()
{
    delete m_pHFFont;
    // Cleared so that the getter builds anew and a second release deletes nothing.
    m_pHFFont = nullptr;
}

int CFODataModel::PointsToLogical(int nPoints, CDC* pDC, BOOL bVertical)
{
    // Without a DC, the screen's: every new page asks for its header-footer
    // height so, and a memory DC made and deleted for each was most of what
    // making a page cost while a document opened.
    if (!pDC)
        return FOPointsToLogical(nPoints, nullptr, bVertical);
    CMeasureDC dc(pDC);
    if (!dc.Get())
        return 0;
    // The origin is converted along with the size, so subtracting it cancels any window or
    // viewport offset, and the absolute value removes a flipped axis. Integer division drops the
    // fraction: 10 points at 96 dots per inch is 13 pixels.
    POINT pts[2] = {{::GetDeviceCaps(dc.Get(), LOGPIXELSX) * nPoints / kPointsPerInch,
                     ::GetDeviceCaps(dc.Get(), LOGPIXELSY) * nPoints / kPointsPerInch},
                    {0, 0}};
    ::DPtoLP(dc.Get(), pts, 2);
    return bVertical ? std::abs(pts[0].y - pts[1].y) : std::abs(pts[0].x - pts[1].x);
}

int CFODataModel::LogicalToPoints(int nLogical, CDC* pDC, BOOL bVertical)
{
    CMeasureDC dc(pDC);
    if (!dc.Get())
        return 0;
    POINT pts[2] = {{nLogical, nLogical}, {0, 0}};
    ::LPtoDP(dc.Get(), pts, 2);
    const int nPixels = ::GetDeviceCaps(dc.Get(), bVertical ? LOGPIXELSY : LOGPIXELSX);
    if (nPixels == 0)
        return 0;
    const int nDevice = bVertical ? std::abs(pts[0].y - pts[1].y) : std::abs(pts[0].x - pts[1].x);
    // Also rounds down, so the two conversions are not exact inverses: those 13 pixels come back
    // as 9 points.
    return nDevice * kPointsPerInch / nPixels;
}
