#include "engine/shapes/FOCompProperties.h"

#include "engine/base/DiagramGlobals.h"
#include "engine/base/FOBrushCache.h"
#include "engine/base/FOHitEpoch.h"
#include "engine/base/FOPenCache.h"
#include "engine/base/FONumberedName.h"
#include "engine/base/FOStoredBytes.h"
#include "engine/base/FOStoredFields.h"
#include "engine/shapes/FOCoordRange.h"
#include "framework/Archive.h"
#include "framework/Exceptions.h"
#include "framework/DC.h"
#include "framework/MemFile.h"

#include <algorithm>
#include <cstring>
#include <iterator>

namespace {
// The largest pen width, arrow or port size a record may hold, in pixels.
const int kMaxDrawnSize = 1024;
// The largest font size or height a record may hold.
const int kMaxFontSize = 4096;
}

IMPLEMENT_SERIAL(CFOCompProperties, CFOBaseProperties, VERSIONABLE_SCHEMA | 3)

CFOCompProperties::CFOCompProperties()
    : CFOFontProperties(FO_RECORD_SHAPE, FO_DEFAULT_FONT_FACE, 12, 0),
      m_nTextHorzAlign(1), m_nTextVertAlign(1), m_bMultiLine(FALSE), m_nType(0), m_bVisible(TRUE),
      m_bUserFlagA(FALSE), m_nTabOrder(0), m_bFlat(FALSE), m_bPrimarySelection(FALSE), m_bUserFlagB(TRUE),
      m_bUserFlagC(TRUE), m_bLocked(FALSE), m_bNoResize(FALSE), m_bNoSelect(FALSE), m_bNoMove(FALSE),
      m_bNoRotate(FALSE), m_bNoPrint(FALSE), m_bNoCopy(FALSE), m_bNoDelete(FALSE), m_bKeepAspect(FALSE),
      m_nPenWidth(1), m_crPenColor(RGB(0, 0, 0)), m_nPenStyle(0),
      m_crShadowColor(FOGetGlobals().clrStartBtnShadow), m_crShadowPatternColor(0), m_nShadowOffsetX(4),
      m_nShadowOffsetY(4), m_nShadowFillType(1), m_nShadowSubKind(3), m_bShadow(FALSE),
      m_crFillColor(FOGetGlobals().clrBtnFace), m_bFillFlag(TRUE), m_nFillType(1), m_nFillSubKind(3),
      m_crPatternColor(0), m_crBulletColor(0), m_nBulletType(0), m_nClickAction(0), m_nCursorKind(0),
      m_nStartArrow(0), m_nEndArrow(0), m_nStartArrowWidth(5), m_nEndArrowWidth(5), m_nStartArrowLength(6),
      m_nEndArrowLength(6), m_bNoPen(FALSE), m_nPortWidth(8), m_nPortHeight(8), m_nPortOption(0)
{
    // A record made now may be given to a shape already on a page, its pen
    // never read by that page's hit bounds.
    FOTouchHitBounds();
}

CFOCompProperties::~CFOCompProperties()
{
    // Taken from its shape, which is hit without it from now on.
    FOTouchHitBounds();
}

template<class A, class B, class F>
void CFOCompProperties::ForStoredFields(A& a, B& b, F&& f)
{
    f(a.m_nTextHorzAlign, b.m_nTextHorzAlign);
    f(a.m_nTextVertAlign, b.m_nTextVertAlign);
    f(a.m_bMultiLine, b.m_bMultiLine);
    f(a.m_strName, b.m_strName);
    f(a.m_strCaption, b.m_strCaption);
    f(a.m_nType, b.m_nType);
    f(a.m_bVisible, b.m_bVisible);
    f(a.m_bUserFlagA, b.m_bUserFlagA);
    f(a.m_nTabOrder, b.m_nTabOrder);
    f(a.m_bFlat, b.m_bFlat);
    f(a.m_bPrimarySelection, b.m_bPrimarySelection);
    f(a.m_bUserFlagB, b.m_bUserFlagB);
    f(a.m_bLocked, b.m_bLocked);
    f(a.m_bUserFlagC, b.m_bUserFlagC);
    f(a.m_crFillColor, b.m_crFillColor);
    f(a.m_bFillFlag, b.m_bFillFlag);
    f(a.m_crPatternColor, b.m_crPatternColor);
    ForFontFields(a, b, f);
    f(a.m_nPenWidth, b.m_nPenWidth);
    f(a.m_crPenColor, b.m_crPenColor);
    f(a.m_bNoPen, b.m_bNoPen);
    f(a.m_nPenStyle, b.m_nPenStyle);
    f(a.m_nFillType, b.m_nFillType);
    f(a.m_nFillSubKind, b.m_nFillSubKind);
    f(a.m_crShadowColor, b.m_crShadowColor);
    f(a.m_crShadowPatternColor, b.m_crShadowPatternColor);
    f(a.m_nShadowOffsetX, b.m_nShadowOffsetX);
    f(a.m_nShadowOffsetY, b.m_nShadowOffsetY);
    f(a.m_nShadowFillType, b.m_nShadowFillType);
    f(a.m_nShadowSubKind, b.m_nShadowSubKind);
    f(a.m_bShadow, b.m_bShadow);
    f(a.m_crBulletColor, b.m_crBulletColor);
    f(a.m_nBulletType, b.m_nBulletType);
    f(a.m_nClickAction, b.m_nClickAction);
    f(a.m_strClickTarget, b.m_strClickTarget);
    f(a.m_nCursorKind, b.m_nCursorKind);
    f(a.m_nStartArrow, b.m_nStartArrow);
    f(a.m_nEndArrow, b.m_nEndArrow);
    f(a.m_nStartArrowLength, b.m_nStartArrowLength);
    f(a.m_nStartArrowWidth, b.m_nStartArrowWidth);
    f(a.m_nEndArrowLength, b.m_nEndArrowLength);
    f(a.m_nEndArrowWidth, b.m_nEndArrowWidth);
    f(a.m_bNoResize, b.m_bNoResize);
    f(a.m_bNoSelect, b.m_bNoSelect);
    f(a.m_bNoMove, b.m_bNoMove);
    f(a.m_bNoRotate, b.m_bNoRotate);
    f(a.m_bNoPrint, b.m_bNoPrint);
    f(a.m_bNoDelete, b.m_bNoDelete);
    f(a.m_bNoCopy, b.m_bNoCopy);
    f(a.m_bKeepAspect, b.m_bKeepAspect);
    f(a.m_nPortWidth, b.m_nPortWidth);
    f(a.m_nPortHeight, b.m_nPortHeight);
    f(a.m_nPortOption, b.m_nPortOption);
}

void CFOCompProperties::Serialize(CArchive& ar)
{
    FOStoredFields::Serialize(*this, ar);
    FOTouchHitBounds();
    // Sizes GDI draws at cost growing with them: a damaged pen width, shadow
    // offset, arrow or port size must not make a small shape take minutes.
    if (ar.IsLoading())
    {
        const int sizes[] = {m_nPenWidth, m_nStartArrowLength, m_nStartArrowWidth, m_nEndArrowLength,
                             m_nEndArrowWidth, m_nPortWidth, m_nPortHeight};
        for (int n : sizes)
            if (n < -kMaxDrawnSize || n > kMaxDrawnSize)
                AfxThrowArchiveException(CArchiveException::badIndex);
        if (!FOInCoordRange(m_nShadowOffsetX) || !FOInCoordRange(m_nShadowOffsetY))
            AfxThrowArchiveException(CArchiveException::badIndex);
        // Text as large as a page is still text; a glyph millions of pixels
        // high is damage that GDI renders for seconds.
        if (GetFontSize() < -kMaxFontSize || GetFontSize() > kMaxFontSize || GetFontHeight() < -kMaxFontSize ||
            GetFontHeight() > kMaxFontSize)
            AfxThrowArchiveException(CArchiveException::badIndex);
    }
}

CFOBaseProperties* CFOCompProperties::Copy() const
{
    return FOStoredFields::Copy(*this);
}

BOOL CFOCompProperties::IsEqual(const CFOBaseProperties& other) const
{
    return FOStoredFields::IsEqual(*this, other);
}

size_t CFOCompProperties::Hash() const
{
    return FOStoredFields::Hash(*this);
}

void CFOCompProperties::MakeStoredImage(FOStoredRecordImage& image) const
{
    // Through an archive, as Serialize stores it; the archive is flushed at
    // the name and the tab order to learn where they lie.
    CMemFile file;
    CArchive ar(&file, CArchive::store);
    const auto at = [&] {
        ar.Flush();
        return static_cast<UINT>(file.GetLength());
    };
    image = FOStoredRecordImage();
    ar << m_nId;
    ForStoredFields(*this, *this, [&](const auto& field, const auto&) {
        const void* pField = &field;
        if (pField == &m_strName)
            image.nNameAt = at();
        else if (pField == &m_nTabOrder)
            image.nTabAt = at();
        ar << field;
        if (pField == &m_strName)
            image.nNameEnd = at();
    });
    ar.Close();
    // The tab order must follow the name: a layout the matching does not
    // know matches nothing.
    if (image.nTabAt < image.nNameEnd)
        return;
    image.bytes.resize(static_cast<size_t>(file.GetLength()));
    file.SeekToBegin();
    file.Read(image.bytes.data(), static_cast<UINT>(image.bytes.size()));
    image.NoteName();
}

namespace {
// The number that ends a stored name of nLength characters at pChars (as
// bytes, which need not be aligned), and the length of the text before it.
// Only the end of a name can be a number, and no number is longer than the
// tail looked at: the tail splits as the whole name would.
int SplitStoredName(const BYTE* pChars, int nLength, int& nHead)
{
    wchar_t tail[16];
    const int nTail = std::min(nLength, static_cast<int>(std::size(tail)));
    std::memcpy(tail, pChars + static_cast<size_t>(nLength - nTail) * sizeof(wchar_t), nTail * sizeof(wchar_t));
    int nHeadInTail = 0;
    const int nNumber = FONumberedName::Split(tail, nTail, nHeadInTail);
    nHead = nLength - nTail + nHeadInTail;
    return nNumber;
}

// The bytes after the prefix of a wide string stored at p (n bytes there),
// and its length in characters; false for any other form or a short run.
bool TakeStoredWide(const BYTE* p, UINT n, UINT& nPrefixed, const BYTE*& pChars, int& nLength)
{
    FOStoredBytes stored(p, n);
    if (!stored.TakeWide(pChars, nLength))
        return false;
    nPrefixed = stored.GetUsed();
    return true;
}
} // namespace

void FOStoredRecordImage::NoteName()
{
    bNameAsIs = false;
    nMissAt = nNone;
    UINT nPrefixed = 0;
    const BYTE* pChars = nullptr;
    int nLength = 0, nHead = 0;
    if (bytes.empty() || !TakeStoredWide(bytes.data() + nNameAt, nNameEnd - nNameAt, nPrefixed, pChars, nLength))
        return;
    bNameAsIs = SplitStoredName(pChars, nLength, nHead) == FONumberedName::kNone && nHead == nLength;
}

bool FOStoredRecordImage::MatchesStored(const BYTE* p, UINT n, UINT& nUsed, int& nTabOrder, int& nNameNumber) const
{
    if (bytes.empty() || n < nNameAt)
        return false;
    const UINT nSize = static_cast<UINT>(bytes.size());
    // Whether the stored bytes differ where this record last told another
    // apart (up to eight of them, never past the part they lie in): the
    // records of a page's other pens differ there too. nShift: how much
    // further than in the image the bytes after the name lie.
    const auto missedAgain = [&](UINT nShift) {
        if (nMissAt == nNone)
            return false;
        const UINT nPartEnd = nMissAt < nNameAt ? nNameAt : nMissAt < nTabAt ? nTabAt : nSize;
        const UINT nStoredAt = nMissAt < nNameAt ? nMissAt : nMissAt + nShift;
        return !FOSameBytes(p + nStoredAt, bytes.data() + nMissAt, std::min(nPartEnd - nMissAt, 8u));
    };
    // The usual stroke stores its pen's record as imaged, name and all, with
    // only its tab order its own: then everything lies where it lies in the
    // image, and two runs compared whole answer. Anything else is looked at
    // part by part below.
    if (bNameAsIs && n >= nSize)
    {
        const UINT nAfterTab = nTabAt + sizeof(int);
        if (!missedAgain(0) && FOSameBytes(p, bytes.data(), nTabAt) &&
            FOSameBytes(p + nAfterTab, bytes.data() + nAfterTab, nSize - nAfterTab))
        {
            std::memcpy(&nTabOrder, p + nTabAt, sizeof(int));
            nNameNumber = FONumberedName::kNone;
            nUsed = nSize;
            return true;
        }
    }
    // The stored name's length places everything after it.
    UINT nPrefixed = 0;
    const BYTE* pChars = nullptr;
    int nLength = 0;
    if (!TakeStoredWide(p + nNameAt, n - nNameAt, nPrefixed, pChars, nLength))
        return false;
    const UINT nAfterName = nNameAt + nPrefixed;
    const UINT nBetween = nTabAt - nNameEnd;
    const UINT nRest = static_cast<UINT>(bytes.size()) - nTabAt - sizeof(int);
    if (n - nAfterName < nBetween + sizeof(int) + nRest)
        return false;
    // Where in p the imaged bytes at nAt lie (outside the name and the tab order).
    const auto storedAt = [&](UINT nAt) { return nAt < nNameAt ? nAt : nAt - nNameEnd + nAfterName; };
    if (missedAgain(nAfterName - nNameEnd))
        return false;
    // A part compared byte for byte; a difference is remembered for the next look.
    const auto same = [&](UINT nAt, UINT nCount) {
        if (FOSameBytes(p + storedAt(nAt), bytes.data() + nAt, nCount))
            return true;
        nMissAt = nAt + static_cast<UINT>(FOFirstDifference(p + storedAt(nAt), bytes.data() + nAt, nCount));
        return false;
    };
    if (!same(0, nNameAt))
        return false;
    // The name: the text before its number must be the imaged name. A name
    // stored as the very bytes of one that ends in no number is that name.
    int nNumber = FONumberedName::kNone;
    if (!bNameAsIs || nAfterName != nNameEnd || !FOSameBytes(p + nNameAt, bytes.data() + nNameAt, nNameEnd - nNameAt))
    {
        UINT nImagedPrefixed = 0;
        const BYTE* pImaged = nullptr;
        int nImaged = 0, nHead = 0;
        if (!TakeStoredWide(bytes.data() + nNameAt, nNameEnd - nNameAt, nImagedPrefixed, pImaged, nImaged))
            return false;
        nNumber = SplitStoredName(pChars, nLength, nHead);
        if (nHead != nImaged || !FOSameBytes(pChars, pImaged, static_cast<size_t>(nHead) * sizeof(wchar_t)))
            return false;
    }
    // From the name's end: the same bytes up to the tab order, the shape's
    // own tab order, the same bytes to the end.
    if (!same(nNameEnd, nBetween) || !same(nTabAt + sizeof(int), nRest))
        return false;
    std::memcpy(&nTabOrder, p + nAfterName + nBetween, sizeof(int));
    nNameNumber = nNumber;
    nUsed = nAfterName + nBetween + sizeof(int) + nRest;
    return true;
}

BOOL CFOCompProperties::SetPropValue(const int& nPropId, const FO_VALUE& value)
{
    if (nPropId >= P_ID_FONT_FACE && nPropId <= P_ID_STRIKEOUT)
        return SetFontPropValue(nPropId - P_ID_FONT_FACE, value);
    const BOOL b = value.m_bValue;
    const int n = value.m_nValue;
    const COLORREF cr = value.m_crValue;
    const CString& s = value.m_strValue;
    switch (nPropId)
    {
    case P_ID_CAPTION: m_strCaption = s; break;
    case P_ID_TEXT_HORZ_ALIGN: m_nTextHorzAlign = n; break;
    case P_ID_TEXT_VERT_ALIGN: m_nTextVertAlign = n; break;
    case P_ID_MULTI_LINE: m_bMultiLine = b; break;
    case P_ID_NAME: m_strName = s; break;
    case P_ID_TYPE: m_nType = n; break;
    case P_ID_VISIBLE: m_bVisible = b; break;
    case P_ID_USER_FLAG_A: m_bUserFlagA = b; break;
    case P_ID_TAB_ORDER: m_nTabOrder = n; break;
    case P_ID_FLAT: m_bFlat = b; break;
    case P_ID_PRIMARY_SELECTION: m_bPrimarySelection = b; break;
    case P_ID_USER_FLAG_B: m_bUserFlagB = b; break;
    case P_ID_USER_FLAG_C: m_bUserFlagC = b; break;
    case P_ID_LOCKED: m_bLocked = b; break;
    case P_ID_NO_RESIZE: m_bNoResize = b; break;
    case P_ID_NO_SELECT: m_bNoSelect = b; break;
    case P_ID_NO_MOVE: m_bNoMove = b; break;
    case P_ID_NO_ROTATE: m_bNoRotate = b; break;
    case P_ID_NO_PRINT: m_bNoPrint = b; break;
    case P_ID_NO_COPY: m_bNoCopy = b; break;
    case P_ID_NO_DELETE: m_bNoDelete = b; break;
    case P_ID_KEEP_ASPECT: m_bKeepAspect = b; break;
    case P_ID_PEN_WIDTH: SetPenWidth(n); break;
    case P_ID_PEN_COLOR: SetPenColor(cr); break;
    case P_ID_PEN_STYLE: SetPenStyle(n); break;
    case P_ID_SHADOW_COLOR: SetShadowColor(cr); break;
    case P_ID_SHADOW_PATTERN_COLOR: SetShadowPatternColor(cr); break;
    case P_ID_SHADOW_OFFSET_X: SetShadowOffsetX(n); break;
    case P_ID_SHADOW_OFFSET_Y: SetShadowOffsetY(n); break;
    case P_ID_SHADOW_FILL_TYPE: SetShadowFillType(n); break;
    case P_ID_SHADOW_SUB_KIND: SetShadowSubKind(n); break;
    case P_ID_SHADOW: m_bShadow = b; break;
    case P_ID_FILL_COLOR: SetFillColor(cr); break;
    case P_ID_FILL_FLAG: SetFillFlag(b); break;
    case P_ID_FILL_TYPE: SetFillType(n); break;
    case P_ID_FILL_SUB_KIND: SetFillSubKind(n); break;
    case P_ID_PATTERN_COLOR: SetPatternColor(cr); break;
    case P_ID_BULLET_COLOR: m_crBulletColor = cr; break;
    case P_ID_BULLET_TYPE: m_nBulletType = n; break;
    case P_ID_CLICK_ACTION: m_nClickAction = n; break;
    case P_ID_CURSOR: m_nCursorKind = n; break;
    case P_ID_CLICK_TARGET: m_strClickTarget = s; break;
    case P_ID_START_ARROW: m_nStartArrow = n; break;
    case P_ID_END_ARROW: m_nEndArrow = n; break;
    case P_ID_START_ARROW_WIDTH: m_nStartArrowWidth = n; break;
    case P_ID_END_ARROW_WIDTH: m_nEndArrowWidth = n; break;
    case P_ID_START_ARROW_LENGTH: m_nStartArrowLength = n; break;
    case P_ID_END_ARROW_LENGTH: m_nEndArrowLength = n; break;
    case P_ID_NO_PEN: SetNoPen(b); break;
    case P_ID_PORT_WIDTH: m_nPortWidth = n; break;
    case P_ID_PORT_HEIGHT: m_nPortHeight = n; break;
    case P_ID_PORT_OPTION: m_nPortOption = n; break;
    default:
        return FALSE;
    }
    return TRUE;
}

BOOL CFOCompProperties::GetPropValue(FO_VALUE& value, const int& nPropId) const
{
    if (nPropId >= P_ID_FONT_FACE && nPropId <= P_ID_STRIKEOUT)
        return GetFontPropValue(value, nPropId - P_ID_FONT_FACE);
    switch (nPropId)
    {
    case P_ID_CAPTION: FOSetStringValue(value, m_strCaption); break;
    case P_ID_TEXT_HORZ_ALIGN: FOSetIntValue(value, m_nTextHorzAlign); break;
    case P_ID_TEXT_VERT_ALIGN: FOSetIntValue(value, m_nTextVertAlign); break;
    case P_ID_MULTI_LINE: FOSetBoolValue(value, m_bMultiLine); break;
    case P_ID_NAME: FOSetStringValue(value, m_strName); break;
    case P_ID_TYPE: FOSetIntValue(value, m_nType); break;
    case P_ID_VISIBLE: FOSetBoolValue(value, m_bVisible); break;
    case P_ID_USER_FLAG_A: FOSetBoolValue(value, m_bUserFlagA); break;
    case P_ID_TAB_ORDER: FOSetIntValue(value, m_nTabOrder); break;
    case P_ID_FLAT: FOSetBoolValue(value, m_bFlat); break;
    case P_ID_PRIMARY_SELECTION: FOSetBoolValue(value, m_bPrimarySelection); break;
    case P_ID_USER_FLAG_B: FOSetBoolValue(value, m_bUserFlagB); break;
    case P_ID_USER_FLAG_C: FOSetBoolValue(value, m_bUserFlagC); break;
    case P_ID_LOCKED: FOSetBoolValue(value, m_bLocked); break;
    case P_ID_NO_RESIZE: FOSetBoolValue(value, m_bNoResize); break;
    case P_ID_NO_SELECT: FOSetBoolValue(value, m_bNoSelect); break;
    case P_ID_NO_MOVE: FOSetBoolValue(value, m_bNoMove); break;
    case P_ID_NO_ROTATE: FOSetBoolValue(value, m_bNoRotate); break;
    case P_ID_NO_PRINT: FOSetBoolValue(value, m_bNoPrint); break;
    case P_ID_NO_COPY: FOSetBoolValue(value, m_bNoCopy); break;
    case P_ID_NO_DELETE: FOSetBoolValue(value, m_bNoDelete); break;
    case P_ID_KEEP_ASPECT: FOSetBoolValue(value, m_bKeepAspect); break;
    case P_ID_PEN_WIDTH: FOSetIntValue(value, m_nPenWidth); break;
    case P_ID_PEN_COLOR: FOSetColorValue(value, m_crPenColor); break;
    case P_ID_PEN_STYLE: FOSetIntValue(value, m_nPenStyle); break;
    case P_ID_SHADOW_COLOR: FOSetColorValue(value, m_crShadowColor); break;
    case P_ID_SHADOW_PATTERN_COLOR: FOSetColorValue(value, m_crShadowPatternColor); break;
    case P_ID_SHADOW_OFFSET_X: FOSetIntValue(value, m_nShadowOffsetX); break;
    case P_ID_SHADOW_OFFSET_Y: FOSetIntValue(value, m_nShadowOffsetY); break;
    case P_ID_SHADOW_FILL_TYPE: FOSetIntValue(value, m_nShadowFillType); break;
    case P_ID_SHADOW_SUB_KIND: FOSetIntValue(value, m_nShadowSubKind); break;
    case P_ID_SHADOW: FOSetBoolValue(value, m_bShadow); break;
    case P_ID_FILL_COLOR: FOSetColorValue(value, m_crFillColor); break;
    case P_ID_FILL_FLAG: FOSetBoolValue(value, m_bFillFlag); break;
    case P_ID_FILL_TYPE: FOSetIntValue(value, m_nFillType); break;
    case P_ID_FILL_SUB_KIND: FOSetIntValue(value, m_nFillSubKind); break;
    case P_ID_PATTERN_COLOR: FOSetColorValue(value, m_crPatternColor); break;
    case P_ID_BULLET_COLOR: FOSetColorValue(value, m_crBulletColor); break;
    case P_ID_BULLET_TYPE: FOSetIntValue(value, m_nBulletType); break;
    case P_ID_CLICK_ACTION: FOSetIntValue(value, m_nClickAction); break;
    case P_ID_CURSOR: FOSetIntValue(value, m_nCursorKind); break;
    case P_ID_CLICK_TARGET: FOSetStringValue(value, m_strClickTarget); break;
    case P_ID_START_ARROW: FOSetIntValue(value, m_nStartArrow); break;
    case P_ID_END_ARROW: FOSetIntValue(value, m_nEndArrow); break;
    case P_ID_START_ARROW_WIDTH: FOSetIntValue(value, m_nStartArrowWidth); break;
    case P_ID_END_ARROW_WIDTH: FOSetIntValue(value, m_nEndArrowWidth); break;
    case P_ID_START_ARROW_LENGTH: FOSetIntValue(value, m_nStartArrowLength); break;
    case P_ID_END_ARROW_LENGTH: FOSetIntValue(value, m_nEndArrowLength); break;
    case P_ID_NO_PEN: FOSetBoolValue(value, m_bNoPen); break;
    case P_ID_PORT_WIDTH: FOSetIntValue(value, m_nPortWidth); break;
    case P_ID_PORT_HEIGHT: FOSetIntValue(value, m_nPortHeight); break;
    case P_ID_PORT_OPTION: FOSetIntValue(value, m_nPortOption); break;
    default:
        return FALSE;
    }
    return TRUE;
}

// ------------------------------------------------------------------ setters

// A shadow reaches past its shape: pages draw the shape in areas its
// offset meets.
void CFOCompProperties::SetShadowOffsetX(int n)
{
    m_nShadowOffsetX = n;
    FOTouchHitBounds();
}

void CFOCompProperties::SetShadowOffsetY(int n)
{
    m_nShadowOffsetY = n;
    FOTouchHitBounds();
}

void CFOCompProperties::SetPenWidth(int nWidth)
{
    m_nPenWidth = nWidth;
    FOTouchHitBounds();
    ResetPen();
    ResetShadowPen();
}

void CFOCompProperties::SetPenColor(COLORREF cr)
{
    m_crPenColor = cr;
    ResetPen();
}

void CFOCompProperties::SetPenStyle(int nStyle)
{
    if (!InRange(nStyle, 0, 4))
        return;
    m_nPenStyle = nStyle;
    ResetPen();
    ResetShadowPen();
}

void CFOCompProperties::SetShadowColor(COLORREF cr)
{
    m_crShadowColor = cr;
    ResetShadowBrush();
    ResetShadowPen();
}

void CFOCompProperties::SetShadowPatternColor(COLORREF cr)
{
    m_crShadowPatternColor = cr;
    ResetShadowBrush();
    ResetShadowPen();
}

void CFOCompProperties::SetShadowFillType(int nType)
{
    if (!InRange(nType, 0, 91))
        return;
    m_nShadowFillType = nType;
    ResetShadowBrush();
    // The shadow pen's colour depends on whether the shadow is solid.
    ResetShadowPen();
}

void CFOCompProperties::SetShadowSubKind(int nKind)
{
    if (!InRange(nKind, 0, 5))
        return;
    m_nShadowSubKind = nKind;
    ResetShadowBrush();
}

void CFOCompProperties::SetFillType(int nType)
{
    if (!InRange(nType, 0, 91))
        return;
    m_nFillType = nType;
    ResetFillBrush();
}

void CFOCompProperties::SetFillSubKind(int nKind)
{
    if (!InRange(nKind, 0, 5))
        return;
    m_nFillSubKind = nKind;
    ResetFillBrush();
}

void CFOCompProperties::SetPatternColor(COLORREF cr)
{
    m_crPatternColor = cr;
    ResetFillBrush();
}

void CFOCompProperties::SetNoPen(BOOL b)
{
    m_bNoPen = b;
    ResetPen();
    ResetShadowPen();
}

// ---------------------------------------------------------- drawing objects

CBrush* CFOCompProperties::CreateFillBrush(CDC*)
{
    CBrush* pBrush = new CBrush;
    FOMakeFillBrush(*pBrush, m_nFillType, FOFillBrushColor(m_nFillType, m_crFillColor, m_crPatternColor));
    return pBrush;
}

CBrush* CFOCompProperties::CreateShadowBrush(CDC*)
{
    CBrush* pBrush = new CBrush;
    FOMakeFillBrush(*pBrush, m_nShadowFillType,
                    FOFillBrushColor(m_nShadowFillType, m_crShadowColor, m_crShadowPatternColor));
    return pBrush;
}

CBrush* CFOCompProperties::GetFillBrush(CDC*) const
{
    CBrush*& pBrush = Drawing().pFillBrush;
    if (!pBrush)
        pBrush = FOGetBrushCache()->GetBrush(m_nFillType,
                                             FOFillBrushColor(m_nFillType, m_crFillColor, m_crPatternColor));
    return pBrush;
}

CBrush* CFOCompProperties::GetShadowBrush(CDC*) const
{
    CBrush*& pBrush = Drawing().pShadowBrush;
    if (!pBrush)
        pBrush = FOGetBrushCache()->GetBrush(
            m_nShadowFillType, FOFillBrushColor(m_nShadowFillType, m_crShadowColor, m_crShadowPatternColor));
    return pBrush;
}

CPen* CFOCompProperties::GetPen(CDC*) const
{
    CPen*& pPen = Drawing().pPen;
    if (!pPen)
        pPen = FOGetPenCache()->GetPen(m_bNoPen ? FO_PEN_NULL_STYLE : m_nPenStyle, m_nPenWidth, m_crPenColor);
    return pPen;
}

CPen* CFOCompProperties::GetShadowPen(CDC*) const
{
    CPen*& pPen = Drawing().pShadowPen;
    if (!pPen)
        pPen = FOGetPenCache()->GetPen(m_bNoPen ? FO_PEN_NULL_STYLE : m_nPenStyle, m_nPenWidth,
                                       m_nShadowFillType == 1 ? m_crShadowColor : m_crShadowPatternColor);
    return pPen;
}
