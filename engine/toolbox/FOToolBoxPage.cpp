/*
 * Owns a list of tool-box items together with the look of their header, and moves both between
 * memory, a file and a DC. Serialize handles the items and then the look; LoadFromFile and
 * SaveToFile wrap it with a file and turn framework exceptions into a logged FALSE. A header is
 * drawn by PrepareDC, DrawContent and EndDC, in that order, with brush and pen made on first use
 * and kept, and the font made for each pass. m_strPath and m_bModified decide whether the
 * destructor writes the page back.
 */
#include "engine/toolbox/FOToolBoxPage.h"

#include "engine/base/DiagramGlobals.h"
#include "engine/base/FOFailureLog.h"
#include "engine/base/FOPenCache.h"
#include "engine/base/FOScreenDepth.h"
#include "engine/res/ToolBoxRes.h"
#include "engine/shapes/FOCoordRange.h"
#include "engine/shapes/FOFill.h"
#include "engine/ui/FOPickerDrawing.h"
#include "foundation/UiLanguage.h"
#include "framework/Archive.h"
#include "framework/DC.h"
#include "framework/Exceptions.h"
#include "framework/File.h"
#include "framework/MessageBox.h"
#include "framework/MirrorFile.h"
#include "framework/ResourceHandle.h"
#include "framework/WinApp.h"
#include "framework/Wnd.h"

#include <cstdlib>

IMPLEMENT_SERIAL(CFOToolBoxPage, CObject, VERSIONABLE_SCHEMA | 3)

namespace {
const wchar_t kClass[] = L"CFOToolBoxPage";
const UINT kArchiveBuffer = 4096;

// Face and height of the system's default GUI font.
void DefaultGuiFont(CString& strFace, int& nHeight)
{
    HGDIOBJ hFont = ::GetStockObject(DEFAULT_GUI_FONT);
    if (!hFont)
        hFont = ::GetStockObject(ANSI_VAR_FONT);
    LOGFONTW lf = {};
    if (hFont && ::GetObjectW(hFont, sizeof(lf), &lf))
    {
        strFace = lf.lfFaceName;
        nHeight = std::abs(lf.lfHeight);
    }
    else
    {
        strFace = L"MS Sans Serif";
        nHeight = 11;
    }
}

// The given DC, or a memory DC of the screen while the object lives.
class CMeasureDC
{
public:
    explicit CMeasureDC(CDC* pDC) : m_pDC(pDC)
    {
        // A fresh memory DC maps logical units one to one to pixels, so sizes measured without a
        // given DC come out in screen pixels.
        if (!m_pDC)
        {
            m_own.CreateCompatibleDC(nullptr);
            m_pDC = &m_own;
        }
    }
    CDC* operator->() const { return m_pDC; }

private:
    CDC* m_pDC;
    CDC m_own;
};

void StoreRect(CArchive& ar, const CRect& rc)
{
    ar << static_cast<LONG>(rc.left) << static_cast<LONG>(rc.top) << static_cast<LONG>(rc.right)
       << static_cast<LONG>(rc.bottom);
}

void LoadRect(CArchive& ar, CRect& rc)
{
    LONG l = 0, t = 0, r = 0, b = 0;
    ar >> l >> t >> r >> b;
    rc.SetRect(l, t, r, b);
}

// A font of the page's fields; nHeight in logical units.
CFont* NewFont(const CString& strFace, int nHeight, int nWeight, BOOL bItalic, BOOL bUnderline, BOOL bStrikeOut)
{
    LOGFONTW lf = {};
    // A negative lfHeight asks for the character height without internal leading. The face name is
    // cut to 31 characters and a terminator. The caller owns the new font.
    lf.lfHeight = -nHeight;
    lf.lfWeight = nWeight;
    lf.lfItalic = static_cast<BYTE>(bItalic);
    lf.lfUnderline = static_cast<BYTE>(bUnderline);
    lf.lfStrikeOut = static_cast<BYTE>(bStrikeOut);
    lf.lfCharSet = DEFAULT_CHARSET;
    lstrcpynW(lf.lfFaceName, strFace, LF_FACESIZE);
    CFont* pFont = new CFont;
    pFont->CreateFontIndirect(&lf);
    return pFont;
}

void LoadColor(CArchive& ar, COLORREF& cr)
{
    DWORD dw = 0;
    ar >> dw;
    cr = dw;
}

// The widest header pen and the largest font the page draws; the same
// limits as the documents' shapes. Anything beyond is damage: drawing it
// would cost GDI time that grows with the size, not with the header.
const int kMaxPenWidth = 1024;
const int kMaxFontSize = 4096;
const int kMaxFontWeight = 1000;

bool InRange(int n, int nLow, int nHigh)
{
    return n >= nLow && n <= nHigh;
}
}

CFOToolBoxPage::CFOToolBoxPage()
    : m_nHeaderHeight(0), m_nContentHeight(0), m_bHot(FALSE), m_bModified(FALSE), m_crItemText(0),
      m_crContentBack(0x99CC00), m_nPenWidth(1), m_crPen(0), m_bNoPen(FALSE), m_nPenStyle(PS_SOLID),
      m_crBack(FOGetGlobals().clrBtnFace), m_bTransparent(FALSE), m_nBrushType(0), m_nHatchStyle(HS_BDIAGONAL),
      m_crHatch(FOGetGlobals().clrBtnFace), m_strHeaderFace(L"MS Sans Serif"), m_nHeaderSize(0),
      m_nHeaderHeightLogical(12), m_crHeaderText(0), m_nHeaderWeight(FW_NORMAL), m_bHeaderItalic(FALSE),
      m_bHeaderUnderline(FALSE), m_bHeaderStrikeOut(FALSE), m_nAlignH(0), m_nAlignV(1), m_bMultiLine(FALSE),
      m_nIconWidth(16), m_nIconHeight(16), m_bEnabled(TRUE), m_bAutoDelete(TRUE), m_pHeaderBrush(nullptr),
      m_pHeaderPen(nullptr), m_pHeaderFont(nullptr), m_rcHeader(0, 0, 0, 0), m_rcContent(0, 0, 0, 0),
      m_hIcon(nullptr), m_nState(0), m_nItemSize(0), m_nItemHeight(0), m_nItemWeight(FW_NORMAL),
      m_bItemItalic(FALSE), m_bItemUnderline(FALSE), m_bItemStrikeOut(FALSE), m_pItemFont(nullptr)
{
    m_nHeaderSize = LogicalToPoints(m_nHeaderHeightLogical, nullptr);
    DefaultGuiFont(m_strItemFace, m_nItemHeight);
    m_nItemSize = LogicalToPoints(m_nItemHeight, nullptr);
    m_hIcon = static_cast<HICON>(::LoadImageW(AfxGetResourceHandle(), MAKEINTRESOURCEW(IDI_FO_TOOLBOX_PAGE),
                                               IMAGE_ICON, 16, 16, LR_DEFAULTCOLOR));
    Init();
}

CFOToolBoxPage::~CFOToolBoxPage()
{
    // Save before the items go, or the file would be rewritten as an empty page. m_pHeaderPen is
    // not deleted here because it comes from the pen cache.
    SaveIfModified();
    RemoveAllItems();
    delete m_pHeaderBrush;
    delete m_pHeaderFont;
    delete m_pItemFont;
    if (m_hIcon)
        ::DestroyIcon(m_hIcon);
}

BOOL CFOToolBoxPage::Init()
{
    m_rcHeader.SetRectEmpty();
    m_rcContent.SetRectEmpty();
    m_nState = 0;
    m_bAutoDelete = TRUE;
    m_bEnabled = TRUE;
    return TRUE;
}

void CFOToolBoxPage::RemoveAllItems()
{
    while (!m_items.IsEmpty())
        delete m_items.RemoveHead();
}

void CFOToolBoxPage::Release()
{
    // No references are counted: with m_bAutoDelete set the page is gone after this call and the
    // caller must not touch it.
    if (m_bAutoDelete)
        delete this;
}

// --- stored record ---

void CFOToolBoxPage::Serialize(CArchive& ar)
{
    if (ar.IsStoring())
    {
        ar.WriteCount(m_items.GetCount());
        for (POSITION pos = m_items.GetHeadPosition(); pos;)
            ar.WriteObject(m_items.GetNext(pos));
    }
    else
    {
        // Every item makes two pictures (its icon and the icon record it
        // reads): they all take one reading of the screen.
        CFOScreenDepthScope screen;
        const DWORD_PTR nCount = ar.ReadCount();
        // Items are appended to what the list already holds, so a caller that wants just the
        // file's items empties it first, as Reload does. A null object is skipped, which leaves
        // fewer items than the count.
        for (DWORD_PTR i = 0; i < nCount; ++i)
        {
            CObject* pObject = ar.ReadOwnedObject(RUNTIME_CLASS(CFOToolBoxItem));
            if (pObject)
                m_items.AddTail(static_cast<CFOToolBoxItem*>(pObject));
        }
    }
    SerializeLook(ar);
}

void CFOToolBoxPage::SerializeLook(CArchive& ar)
{
    // Reading must follow this order exactly. BOOL fields are written as int and colours as DWORD.
    // The header icon, m_nState and the items' view mode are not part of this record.
    if (ar.IsStoring())
    {
        StoreRect(ar, m_rcHeader);
        StoreRect(ar, m_rcContent);
        ar << m_nAlignH << m_nAlignV << static_cast<int>(m_bMultiLine) << m_strCaption << static_cast<DWORD>(m_crBack)
           << static_cast<int>(m_bTransparent) << static_cast<DWORD>(m_crHatch);
        ar << m_strHeaderFace << m_nHeaderSize << static_cast<DWORD>(m_crHeaderText) << m_nHeaderHeightLogical
           << m_nHeaderWeight << static_cast<int>(m_bHeaderItalic) << static_cast<int>(m_bHeaderUnderline)
           << static_cast<int>(m_bHeaderStrikeOut);
        ar << m_strItemFace << m_nItemSize << static_cast<DWORD>(m_crItemText) << m_nItemHeight << m_nItemWeight
           << static_cast<int>(m_bItemItalic) << static_cast<int>(m_bItemUnderline)
           << static_cast<int>(m_bItemStrikeOut);
        ar << m_nPenWidth << static_cast<DWORD>(m_crPen) << static_cast<int>(m_bNoPen) << m_nPenStyle << m_nBrushType
           << m_nHatchStyle << static_cast<DWORD>(m_crContentBack);
        return;
    }
    int nMulti = 0, nTransparent = 0, nItalic = 0, nUnderline = 0, nStrike = 0, nNoPen = 0;
    LoadRect(ar, m_rcHeader);
    LoadRect(ar, m_rcContent);
    ar >> m_nAlignH >> m_nAlignV >> nMulti >> m_strCaption;
    LoadColor(ar, m_crBack);
    ar >> nTransparent;
    LoadColor(ar, m_crHatch);
    ar >> m_strHeaderFace >> m_nHeaderSize;
    LoadColor(ar, m_crHeaderText);
    ar >> m_nHeaderHeightLogical >> m_nHeaderWeight >> nItalic >> nUnderline >> nStrike;
    // These flags must be copied before the item font is read, because the same three locals are
    // filled again for it.
    m_bMultiLine = nMulti;
    m_bTransparent = nTransparent;
    m_bHeaderItalic = nItalic;
    m_bHeaderUnderline = nUnderline;
    m_bHeaderStrikeOut = nStrike;
    ar >> m_strItemFace >> m_nItemSize;
    LoadColor(ar, m_crItemText);
    ar >> m_nItemHeight >> m_nItemWeight >> nItalic >> nUnderline >> nStrike;
    m_bItemItalic = nItalic;
    m_bItemUnderline = nUnderline;
    m_bItemStrikeOut = nStrike;
    ar >> m_nPenWidth;
    LoadColor(ar, m_crPen);
    ar >> nNoPen >> m_nPenStyle >> m_nBrushType >> m_nHatchStyle;
    m_bNoPen = nNoPen;
    LoadColor(ar, m_crContentBack);
    DropItemFont();
    // The exception makes LoadFromFile treat a look out of range like a broken file.
    if (!LookInRange())
    {
        FOLogFailure(kClass, L"Serialize", L"the page's look holds a size the tool box cannot draw");
        AfxThrowArchiveException(CArchiveException::genericException);
    }
}

BOOL CFOToolBoxPage::LookInRange() const
{
    // Heights of 0 or below are accepted, since the font code then falls back to the point size. A
    // pen width of 1024 passes and 1025 does not.
    return FOInCoordRange(m_rcHeader) && FOInCoordRange(m_rcContent) && InRange(m_nPenWidth, 0, kMaxPenWidth) &&
           InRange(m_nHeaderSize, -kMaxFontSize, kMaxFontSize) &&
           InRange(m_nHeaderHeightLogical, -kMaxFontSize, kMaxFontSize) &&
           InRange(m_nItemSize, -kMaxFontSize, kMaxFontSize) && InRange(m_nItemHeight, -kMaxFontSize, kMaxFontSize) &&
           InRange(m_nHeaderWeight, 0, kMaxFontWeight) && InRange(m_nItemWeight, 0, kMaxFontWeight);
}

BOOL CFOToolBoxPage::SaveToFile(const CString& strPath)
{
    CMirrorFile* pFile = new CMirrorFile;
    CFileException error;
    if (!pFile->Open(strPath, CFile::modeCreate | CFile::modeReadWrite | CFile::shareExclusive, &error))
    {
        delete pFile;
        FOLogFailure(kClass, L"SaveToFile", L"the file cannot be created");
        return FALSE;
    }
    try
    {
        CWaitCursor wait;
        // The archive buffers its output, so it is closed before the file. If something throws, ar
        // is destroyed on leaving the try block, before the handler aborts and deletes the file it
        // writes to.
        CArchive ar(pFile, CArchive::store, kArchiveBuffer);
        Serialize(ar);
        ar.Close();
        pFile->Close();
        delete pFile;
    }
    catch (CException* e)
    {
        e->Delete();
        pFile->Abort();
        delete pFile;
        FOLogFailure(kClass, L"SaveToFile", L"the page could not be written");
        return FALSE;
    }
    // The path changes only after a complete write; clearing m_bModified is left to the caller.
    m_strPath = strPath;
    return TRUE;
}

BOOL CFOToolBoxPage::LoadFromFile(const CString& strPath)
{
    CFile file;
    CFileException error;
    if (!file.Open(strPath, CFile::modeRead | CFile::shareDenyWrite, &error))
    {
        FOLogFailure(kClass, L"LoadFromFile", L"the file cannot be opened");
        return FALSE;
    }
    // Marks where the new items start. With 3 items before and a file that breaks after 2 more,
    // the handler removes from the tail until 3 are left.
    const INT_PTR nBefore = m_items.GetCount();
    try
    {
        // An empty file counts as a page without items: nothing is read and the look stays as it
        // was.
        if (file.GetLength() > 0)
        {
            CWaitCursor wait;
            CArchive ar(&file, CArchive::load, kArchiveBuffer);
            Serialize(ar);
            ar.Close();
        }
        file.Close();
    }
    catch (CException* e)
    {
        e->Delete();
        file.Abort();
        // Nothing of a half-read file stays: a later save would write the
        // fragment over the file the user still has.
        while (m_items.GetCount() > nBefore)
            delete m_items.RemoveTail();
        // With no path SaveIfModified does nothing, so a page that failed here is not written back
        // on destruction.
        m_strPath.Empty();
        FOLogFailure(kClass, L"LoadFromFile", L"the file is damaged or ends early");
        return FALSE;
    }
    m_strPath = strPath;
    return TRUE;
}

BOOL CFOToolBoxPage::SaveIfModified()
{
    // FALSE means either nothing to save or a failed write. After a failure the flag stays set, so
    // a later call, at the latest the one in the destructor, tries again.
    if (!m_bModified || m_strPath.IsEmpty())
        return FALSE;
    if (!SaveToFile(m_strPath))
        return FALSE;
    m_bModified = FALSE;
    return TRUE;
}

BOOL CFOToolBoxPage::Reload(CWnd* pOwner, const CString& strPath)
{
    // Serialize appends, so the old items go first. After a failed load the page is left empty.
    RemoveAllItems();
    if (!LoadFromFile(strPath))
        return FALSE;
    for (POSITION pos = m_items.GetHeadPosition(); pos;)
        m_items.GetNext(pos)->CreateIconBitmaps(pOwner);
    return TRUE;
}

void CFOToolBoxPage::ReloadWithMessage(CWnd* pOwner, const CString& strPath)
{
    if (!Reload(pOwner, strPath))
        AfxMessageBox(IDS_FO_TOOLBOX_OPEN_FAILED, MB_ICONINFORMATION);
}

// --- settings ---

void CFOToolBoxPage::CopySettings(const CFOToolBoxPage& source)
{
    // The path is copied, but the items and m_bModified are not. A fresh clone is therefore
    // unmodified and does not write its empty list over the source's file when destroyed.
    m_strPath = source.m_strPath;
    m_nPenWidth = source.m_nPenWidth;
    m_crPen = source.m_crPen;
    m_bNoPen = source.m_bNoPen;
    m_nPenStyle = source.m_nPenStyle;
    m_crBack = source.m_crBack;
    m_bTransparent = source.m_bTransparent;
    m_nBrushType = source.m_nBrushType;
    m_nHatchStyle = source.m_nHatchStyle;
    m_crHatch = source.m_crHatch;
    m_strCaption = source.m_strCaption;
    m_nAlignH = source.m_nAlignH;
    m_nAlignV = source.m_nAlignV;
    m_bMultiLine = source.m_bMultiLine;
    m_bEnabled = source.m_bEnabled;
    m_bAutoDelete = source.m_bAutoDelete;
    m_strHeaderFace = source.m_strHeaderFace;
    m_nHeaderSize = source.m_nHeaderSize;
    m_nHeaderHeightLogical = source.m_nHeaderHeightLogical;
    m_crHeaderText = source.m_crHeaderText;
    m_nHeaderWeight = source.m_nHeaderWeight;
    m_bHeaderItalic = source.m_bHeaderItalic;
    m_bHeaderUnderline = source.m_bHeaderUnderline;
    m_bHeaderStrikeOut = source.m_bHeaderStrikeOut;
    m_strItemFace = source.m_strItemFace;
    m_nItemSize = source.m_nItemSize;
    m_nItemHeight = source.m_nItemHeight;
    m_crItemText = source.m_crItemText;
    m_nItemWeight = source.m_nItemWeight;
    m_bItemItalic = source.m_bItemItalic;
    m_bItemUnderline = source.m_bItemUnderline;
    m_bItemStrikeOut = source.m_bItemStrikeOut;
    m_crContentBack = source.m_crContentBack;
    m_rcHeader = source.m_rcHeader;
    m_rcContent = source.m_rcContent;
    m_nIconWidth = source.m_nIconWidth;
    m_nIconHeight = source.m_nIconHeight;
    m_nState = source.m_nState;
    // Each page destroys its own icon, so the handle is duplicated, not shared. The source has to
    // be a different page, as the old icon is destroyed before the copy is made.
    if (m_hIcon)
        ::DestroyIcon(m_hIcon);
    m_hIcon = source.m_hIcon ? ::CopyIcon(source.m_hIcon) : nullptr;
}

CFOToolBoxPage* CFOToolBoxPage::Clone() const
{
    CFOToolBoxPage* pPage = new CFOToolBoxPage;
    pPage->CopySettings(*this);
    return pPage;
}

void CFOToolBoxPage::SetViewMode(int nMode)
{
    // This reaches only the items in the list now; one added later keeps its own mode. The item
    // font's face and height also go back to the system default, while weight and style stay.
    for (POSITION pos = m_items.GetHeadPosition(); pos;)
        m_items.GetNext(pos)->m_nViewMode = nMode;
    ResetItemFont();
}

void CFOToolBoxPage::ResetItemFont()
{
    DefaultGuiFont(m_strItemFace, m_nItemHeight);
    m_nItemSize = LogicalToPoints(m_nItemHeight, nullptr);
    DropItemFont();
}

CFont* CFOToolBoxPage::GetItemFont(CDC* pDC)
{
    // Built on first use and kept until DropItemFont, so a change of an item font field has to be
    // followed by that call. The page owns the font, and a returned pointer ends with the next
    // drop. pDC matters only when the font is built from the point size.
    if (m_pItemFont)
        return m_pItemFont;
    const int nHeight = m_nItemHeight > 0 ? m_nItemHeight : PointsToLogical(m_nItemSize, pDC);
    m_pItemFont = NewFont(m_strItemFace, nHeight, m_nItemWeight, m_bItemItalic, m_bItemUnderline, m_bItemStrikeOut);
    return m_pItemFont;
}

void CFOToolBoxPage::DropItemFont()
{
    delete m_pItemFont;
    m_pItemFont = nullptr;
}

void CFOToolBoxPage::SetItemFontFace(LPCTSTR lpszFace)
{
    m_strItemFace = lpszFace;
    DropItemFont();
}

void CFOToolBoxPage::SetItemFontHeight(int nHeight, CDC* pDC)
{
    m_nItemHeight = nHeight;
    m_nItemSize = LogicalToPoints(nHeight, pDC);
    DropItemFont();
}

int CFOToolBoxPage::PointsToLogical(int nPoints, CDC* pDC, BOOL bVertical) const
{
    CMeasureDC dc(pDC);
    const int nPerInch = dc->GetDeviceCaps(bVertical ? LOGPIXELSY : LOGPIXELSX);
    // At 96 pixels per inch, 12 points are 96 * 12 / 72 = 16 pixels, which DPtoLP turns into the
    // DC's units. Integer division cuts fractions: 8 points give 10 pixels, and LogicalToPoints
    // turns 10 back into 7.
    POINT pt = {0, nPerInch * nPoints / 72};
    if (!bVertical)
        pt = {nPerInch * nPoints / 72, 0};
    dc->DPtoLP(&pt);
    return bVertical ? pt.y : pt.x;
}

int CFOToolBoxPage::LogicalToPoints(int nHeight, CDC* pDC, BOOL bVertical) const
{
    CMeasureDC dc(pDC);
    const int nPerInch = dc->GetDeviceCaps(bVertical ? LOGPIXELSY : LOGPIXELSX);
    POINT pt = {bVertical ? 0 : nHeight, bVertical ? nHeight : 0};
    dc->LPtoDP(&pt);
    const int nDevice = std::abs(bVertical ? pt.y : pt.x);
    return nPerInch ? nDevice * 72 / nPerInch : 0;
}

// --- header icon ---

void CFOToolBoxPage::LoadIconById(UINT nId, int nHeight, int nWidth)
{
    LoadIcon(MAKEINTRESOURCEW(nId), nHeight, nWidth);
}

void CFOToolBoxPage::LoadIcon(LPCTSTR lpszName, int nHeight, int nWidth)
{
    // A large icon is used only if the header can hold it: 32 asked for in a header 20 high
    // becomes 16 by 16. m_rcHeader must therefore be laid out before a large icon is loaded.
    if (nHeight >= 32 && m_rcHeader.Height() < nHeight)
        nHeight = nWidth = 16;
    HINSTANCE hInst = AfxGetResourceHandle();
    if (!hInst)
        return;
    HICON hIcon = static_cast<HICON>(::LoadImageW(hInst, lpszName, IMAGE_ICON, nWidth, nHeight, LR_DEFAULTCOLOR));
    if (!hIcon)
        return;
    // SetIcon works out a size of its own, so the requested size is stored after it.
    SetIcon(hIcon);
    m_nIconWidth = nWidth;
    m_nIconHeight = nHeight;
}

void CFOToolBoxPage::SetIcon(HICON hIcon)
{
    // The page takes over the handle and destroys the one before, unless the same handle is passed
    // again. A null handle removes the icon and keeps the last size.
    if (m_hIcon && m_hIcon != hIcon)
        ::DestroyIcon(m_hIcon);
    m_hIcon = hIcon;
    ICONINFO info = {};
    if (hIcon && ::GetIconInfo(hIcon, &info))
    {
        // An icon's hot spot lies at its centre, so 16 gives a width of 32.
        m_nIconWidth = 2 * static_cast<int>(info.xHotspot);
        m_nIconHeight = 2 * static_cast<int>(info.yHotspot);
        // GetIconInfo creates both bitmaps for the caller, who has to delete them.
        if (info.hbmColor)
            ::DeleteObject(info.hbmColor);
        if (info.hbmMask)
            ::DeleteObject(info.hbmMask);
    }
}

// --- header drawing ---

CBrush* CFOToolBoxPage::GetHeaderBrush()
{
    if (m_pHeaderBrush)
        return m_pHeaderBrush;
    m_pHeaderBrush = new CBrush;
    // Type 1 leaves the header's inside unpainted, 2 hatches it, 3 uses the brush the DC has, and
    // any other value fills with m_crBack.
    switch (m_nBrushType)
    {
    case 1:
    {
        LOGBRUSH lb = {BS_HOLLOW, m_crBack, static_cast<ULONG_PTR>(m_nHatchStyle)};
        m_pHeaderBrush->CreateBrushIndirect(&lb);
        break;
    }
    case 2: m_pHeaderBrush->CreateHatchBrush(m_nHatchStyle, m_crHatch); break;
    case 3: break; // no handle: the DC keeps its brush
    default: m_pHeaderBrush->CreateSolidBrush(m_crBack); break;
    }
    return m_pHeaderBrush;
}

CPen* CFOToolBoxPage::GetHeaderPen()
{
    if (!m_pHeaderPen)
        m_pHeaderPen = FOGetPenCache()->GetPen(m_bNoPen ? PS_NULL : m_nPenStyle, m_nPenWidth, m_crPen);
    return m_pHeaderPen;
}

CFont* CFOToolBoxPage::MakeHeaderFont()
{
    // Made anew for each pass, so changed font fields show at the next drawing. The old font must
    // not be selected in a DC when this runs.
    delete m_pHeaderFont;
    const int nHeight = m_nHeaderHeightLogical > 0 ? m_nHeaderHeightLogical : PointsToLogical(m_nHeaderSize, nullptr);
    m_pHeaderFont =
        NewFont(m_strHeaderFace, nHeight, m_nHeaderWeight, m_bHeaderItalic, m_bHeaderUnderline, m_bHeaderStrikeOut);
    return m_pHeaderFont;
}

void CFOToolBoxPage::PrepareDC(CDC* pDC)
{
    // Each call needs its EndDC, which takes back the state saved here along with the selected
    // brush, pen and font.
    pDC->SaveDC();
    if (m_bTransparent)
        pDC->SetBkMode(TRANSPARENT);
    CBrush* pBrush = GetHeaderBrush();
    if (pBrush->GetSafeHandle())
        pDC->SelectObject(pBrush);
    if (CPen* pPen = GetHeaderPen())
        pDC->SelectObject(pPen);
    pDC->SetBkColor(m_crBack);
    pDC->SelectObject(MakeHeaderFont());
    pDC->SetTextColor(m_crHeaderText);
}

void CFOToolBoxPage::Draw(CDC* pDC, int nReserved)
{
    PrepareDC(pDC);
    DrawContent(pDC, nReserved);
    EndDC(pDC);
}

void CFOToolBoxPage::DrawContent(CDC* pDC, int nReserved)
{
    (void)nReserved;
    const BOOL bPressed = (m_nState & FO_PAGE_PRESSED) != 0;
    DrawBackground(pDC, bPressed);
    DrawIcon(pDC, bPressed);
    DrawCaption(pDC, bPressed);
}

void CFOToolBoxPage::EndDC(CDC* pDC)
{
    // Restoring first takes the font out of the DC; GDI does not delete a font that is still
    // selected.
    pDC->RestoreDC(-1);
    delete m_pHeaderFont;
    m_pHeaderFont = nullptr;
}

void CFOToolBoxPage::DrawBackground(CDC* pDC, BOOL bPressed)
{
    (void)bPressed;
    const CRect& r = m_rcHeader;
    // The gradient replaces both fill and outline; otherwise Rectangle uses the brush and pen that
    // PrepareDC selected.
    if (m_bHot)
        FOGradientFillRect(pDC, r, 0xD0B7AF, 0xB9A29B, TRUE);
    else
        pDC->Rectangle(r.left, r.top, r.right, r.bottom);
    pDC->Draw3dRect(&r, RGB(255, 255, 255), RGB(0, 0, 0));
    const CRect rcInner(r.left + 1, r.top + 1, r.right - 1, r.bottom - 1);
    pDC->Draw3dRect(&rcInner, FOGetGlobals().clrBtnFace, FOGetGlobals().clrBtnShadow);
    FOFillFaceRect(pDC, r.right - 7, r.top + 2, r.right - 4, r.bottom - 2);
}

void CFOToolBoxPage::DrawIcon(CDC* pDC, BOOL bPressed)
{
    if (!m_hIcon)
        return;
    const CRect& r = m_rcHeader;
    int y = r.top + (r.Height() - m_nIconHeight) / 2 + (bPressed ? 1 : 0);
    const int x = r.left + (bPressed ? 5 : 4);
    int cx = m_nIconWidth, cy = m_nIconHeight;
    // An icon taller than the header is shrunk into it. For a header from 0 to 20 and a 32 by 32
    // icon, y is -6 and becomes 2, cy is 20 - 2 - 2 = 16 and cx is 32 * 16 / 32 = 16.
    if (y < r.top)
    {
        y = r.top + 2;
        cy = r.bottom - 2 - y;
        cx = m_nIconHeight ? m_nIconWidth * cy / m_nIconHeight : cy;
    }
    ::DrawIconEx(pDC->GetSafeHdc(), x, y, m_hIcon, cx, cy, 0, nullptr, DI_NORMAL);
}

void CFOToolBoxPage::DrawCaption(CDC* pDC, BOOL bPressed)
{
    (void)bPressed;
    // A 16-pixel icon at 4 ends at 20, so text starting at 24 leaves a gap of 4. In a very narrow
    // header the edges cross, and normalizing swaps them: 24 and 12 become 12 and 24.
    CRect rc(m_rcHeader.left + m_nIconWidth + 8, m_rcHeader.top, m_rcHeader.right - 8, m_rcHeader.bottom);
    rc.NormalizeRect();
    const int nOldMode = pDC->SetBkMode(TRANSPARENT);
    static const UINT kAlignH[] = {DT_LEFT, DT_CENTER, DT_RIGHT};
    // LookInRange does not test m_nAlignH, so a value outside 0 to 2 falls back to left instead of
    // reading past the table.
    const UINT nAlign = (m_nAlignH >= 0 && m_nAlignH <= 2) ? kAlignH[m_nAlignH] : DT_LEFT;
    UINT nFormat = 0;
    if (m_bMultiLine)
        nFormat = DT_WORDBREAK | nAlign;
    else
        nFormat = DT_SINGLELINE | nAlign | (m_nAlignV == 1 ? DT_VCENTER : m_nAlignV == 2 ? DT_BOTTOM : 0);
    pDC->DrawText(m_strCaption, &rc, nFormat);
    pDC->SetBkMode(nOldMode);
}

int CFOToolBoxPage::CalcHeader(CDC* pDC, BOOL bHorizontal)
{
    m_rcHeader.SetRectEmpty();
    // The header font exists only between PrepareDC and EndDC; at other times the text is measured
    // in the DC's current font.
    CFont* pOld = m_pHeaderFont ? pDC->SelectObject(m_pHeaderFont) : nullptr;
    SIZE size = {};
    ::GetTextExtentPoint32W(pDC->GetSafeHdc(), m_strCaption, m_strCaption.GetLength(), &size);
    if (pOld)
        pDC->SelectObject(pOld);
    // A caption 60 by 13 gives a header of 65 by 18, or 18 by 65 when vertical; 18 is returned
    // both times. The rectangle starts at 0, 0, so placing it is up to the caller.
    if (bHorizontal)
        m_rcHeader.SetRect(0, 0, size.cx + 5, size.cy + 5);
    else
        m_rcHeader.SetRect(0, 0, size.cy + 5, size.cx + 5);
    m_nHeaderHeight = size.cy + 5;
    return m_nHeaderHeight;
}
