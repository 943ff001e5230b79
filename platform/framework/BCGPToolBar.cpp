/*
 * Shows a row or column of command buttons in one window and turns clicks on them into WM_COMMAND
 * messages. Loading pairs commands with pictures, creates the buttons, lays them out and then
 * sends the reset message, during which the host can exchange placeholders through ReplaceButton.
 * Mouse input moves a hot and a pressed index that painting reads, and idle updates ask the
 * command's owner for the enabled and checked states. The bar owns its buttons and image lists.
 * Two stores are shared within a thread: the list of bars, used to find copies of a command, and
 * the pictures for menus.
 */
#include "framework/BCGPToolBar.h"

#include "framework/Archive.h"
#include "framework/BCGPVisualManager.h"
#include "framework/DC.h"
#include "framework/FrameWnd.h"
#include "framework/ResourceHandle.h"
#include "framework/WinApp.h"

#include <algorithm>
#include <commctrl.h>
#include <map>

namespace {

// The picture and button sizes of a standard strip; their difference, 7 by 6 pixels, is the frame
// that TakeButtons also puts round pictures of other sizes. A separator takes 8 pixels along the
// bar.
const int kImageSize = 16;
const int kButtonWidth = 23;
const int kButtonHeight = 22;
const int kSeparatorSize = 8;

// The bars of this thread, for the buttons that keep their copies alike.
std::vector<CBCGPToolBar*>& LiveBars()
{
    // The constructor and destructor both work on the calling thread's list, so a bar must be
    // destroyed on the thread that made it.
    static thread_local std::vector<CBCGPToolBar*> bars;
    return bars;
}

// The text after the line break of a command's string ("prompt\ntip").
CString TipText(UINT nID)
{
    CString text;
    if (!text.LoadString(nID))
        return text;
    // "Opens a file\nOpen" gives "Open"; a string with no line break is used whole, and a missing
    // one gives an empty text.
    const int nBreak = text.Find(L'\n');
    return nBreak < 0 ? text : text.Mid(nBreak + 1);
}

// A tool-bar resource as the resource compiler writes a TOOLBAR: version 1,
// the cells' width and height, the number of items, then their commands (0
// a separator), all 16-bit.
const LPCWSTR kToolBarType = MAKEINTRESOURCEW(241);

// The decoded resource: the size of one picture and the commands in bar order, separators
// included.
struct ToolBarResource
{
    SIZE image = {0, 0};
    std::vector<UINT> commands;
    // The cell of a command in the bitmap: its place among the commands.
    int ImageOf(UINT nID) const
    {
        // Separators have no cell in the bitmap, so they are not counted: in 100, 0, 101 the
        // command 101 has cell 1. A command listed twice gets its first cell, an unknown one -1.
        // Callers leave out command 0.
        int image = 0;
        for (UINT command : commands) {
            if (command == nID)
                return image;
            if (command != 0)
                ++image;
        }
        return -1;
    }
};

// Fills out only on success. The data belongs to the loaded module and needs no release.
bool ReadToolBarResource(HINSTANCE hInst, UINT uiResID, ToolBarResource& out)
{
    HRSRC hInfo = ::FindResourceW(hInst, MAKEINTRESOURCEW(uiResID), kToolBarType);
    HGLOBAL hData = hInfo ? ::LoadResource(hInst, hInfo) : nullptr;
    const WORD* p = hData ? static_cast<const WORD*>(::LockResource(hData)) : nullptr;
    const DWORD bytes = hInfo ? ::SizeofResource(hInst, hInfo) : 0;
    // The size is checked before the four header words are read. A cell width of 0 must fail here,
    // since LoadImageStrip divides by it.
    if (p == nullptr || bytes < 4 * sizeof(WORD) || p[0] != 1 || p[1] == 0 || p[2] == 0)
        return false;
    const DWORD count = p[3];
    // The count comes from the resource itself, so it is held against the real size: 5 items need
    // (4 + 5) * 2 = 18 bytes.
    if (bytes < (4 + count) * sizeof(WORD))
        return false;
    out.image = SIZE{p[1], p[2]};
    out.commands.assign(p + 4, p + 4 + count);
    return true;
}

// The cells of a bitmap resource, cellSize each, left to right. A 32-bit
// bitmap keeps its alpha channel; others key out light grey.
HIMAGELIST LoadImageStrip(HINSTANCE hInst, UINT uiBitmapResID, SIZE cellSize)
{
    // As a DIB section the bitmap keeps its own colour depth, which the alpha test below depends
    // on; converted to the screen's format it would report the screen's depth.
    HBITMAP hBitmap = static_cast<HBITMAP>(
        ::LoadImageW(hInst, MAKEINTRESOURCEW(uiBitmapResID), IMAGE_BITMAP, 0, 0, LR_CREATEDIBSECTION));
    if (hBitmap == nullptr)
        return nullptr;
    DIBSECTION dib = {};
    HIMAGELIST hImages = nullptr;
    // GetObject returns the full DIBSECTION size only for such a bitmap. The strip must be exactly
    // one cell high and at least one cell wide.
    if (::GetObjectW(hBitmap, sizeof dib, &dib) == sizeof dib && dib.dsBm.bmHeight == cellSize.cy
        && dib.dsBm.bmWidth >= cellSize.cx) {
        const bool alpha = dib.dsBm.bmBitsPixel == 32;
        // Only whole cells count: 100 pixels of 16-pixel cells make 6.
        const int count = dib.dsBm.bmWidth / cellSize.cx;
        hImages = ImageList_Create(cellSize.cx, cellSize.cy, alpha ? ILC_COLOR32 : (ILC_COLOR24 | ILC_MASK), count,
                                   0);
        // Both calls copy the pixels into the list, so the bitmap can be deleted below whether
        // they succeed or not.
        const int added = hImages == nullptr ? -1
                          : alpha           ? ImageList_Add(hImages, hBitmap, nullptr)
                                            : ImageList_AddMasked(hImages, hBitmap, RGB(192, 192, 192));
        if (added < 0 && hImages != nullptr) {
            ImageList_Destroy(hImages);
            hImages = nullptr;
        }
    }
    ::DeleteObject(hBitmap);
    return hImages;
}

// The pictures menus take, by command, with the opaque bitmaps made of
// them for menu items.
struct ImageCollection
{
    // The list handle is borrowed from lists, and the commands of one strip share it; an entry
    // must therefore never destroy it.
    struct Entry
    {
        HIMAGELIST hImages;
        int iImage;
    };
    std::map<UINT, Entry> byCommand;
    std::vector<HIMAGELIST> lists;
    std::map<UINT, HBITMAP> menuBitmaps;

    // Runs when the thread ends and releases both the bitmaps handed to menus and the lists.
    ~ImageCollection()
    {
        for (auto& made : menuBitmaps)
            ::DeleteObject(made.second);
        for (HIMAGELIST hImages : lists)
            ImageList_Destroy(hImages);
    }

    // Returns the cached bitmap, or makes it on the first request. It stays the collection's
    // property, so callers must not delete it; null means the command has no picture.
    HBITMAP MenuBitmap(UINT nID)
    {
        auto made = menuBitmaps.find(nID);
        if (made != menuBitmaps.end())
            return made->second;
        auto entry = byCommand.find(nID);
        if (entry == byCommand.end())
            return nullptr;
        int cx = 0, cy = 0;
        ImageList_GetIconSize(entry->second.hImages, &cx, &cy);
        // Drawn over the menu's colour once: menus show such a bitmap as it
        // is, with no transparency of their own.
        HDC hScreen = ::GetDC(nullptr);
        HDC hMemory = ::CreateCompatibleDC(hScreen);
        // Made compatible with the screen and not with the memory context, which starts with a
        // monochrome bitmap selected and would give a monochrome result.
        HBITMAP hBitmap = ::CreateCompatibleBitmap(hScreen, cx, cy);
        if (hMemory && hBitmap) {
            // The old bitmap is selected back afterwards, because a bitmap still selected into a
            // context cannot be deleted or used freely elsewhere.
            HGDIOBJ hOld = ::SelectObject(hMemory, hBitmap);
            const RECT all = {0, 0, cx, cy};
            ::FillRect(hMemory, &all, ::GetSysColorBrush(COLOR_MENU));
            ImageList_Draw(entry->second.hImages, entry->second.iImage, hMemory, 0, 0, ILD_TRANSPARENT);
            ::SelectObject(hMemory, hOld);
        }
        if (hMemory)
            ::DeleteDC(hMemory);
        ::ReleaseDC(nullptr, hScreen);
        // A failed creation is remembered as null too, so it is not tried at each later request.
        menuBitmaps[nID] = hBitmap;
        return hBitmap;
    }
};

ImageCollection& Collection()
{
    // Kept per thread like the list of bars: pictures added on one thread are not found by menus
    // prepared on another.
    static thread_local ImageCollection collection;
    return collection;
}

} // namespace

UINT BCGPGetResetToolbarMessage()
{
    // Windows gives the same number to everyone who registers this string in a session, so a host
    // can also match the message by registering the text itself.
    static const UINT message = ::RegisterWindowMessageW(L"BCGTOOLBAR_RESETTOOLBAR");
    return message;
}

// --- buttons ---

IMPLEMENT_SERIAL(CBCGPToolbarButton, CObject, 1)

CBCGPToolbarButton::CBCGPToolbarButton() : CBCGPToolbarButton(0, -1) {}

// An image of -1 stands for no picture. The rectangle is empty until a layout, and the bar pointer
// stays null until a bar takes the button.
CBCGPToolbarButton::CBCGPToolbarButton(UINT nID, int iImage)
    : m_nID(nID), m_iImage(iImage), m_rect(), m_bVisible(TRUE), m_bEnabled(TRUE), m_bChecked(FALSE),
      m_pToolBar(nullptr)
{
}

CBCGPToolbarButton::~CBCGPToolbarButton() = default;

void CBCGPToolbarButton::CopyFrom(const CBCGPToolbarButton& src)
{
    // Only what describes the command is copied. Rectangle, bar, enabled and checked state belong
    // to the place the button has, and the bar's layout and updates set them.
    m_nID = src.m_nID;
    m_iImage = src.m_iImage;
    m_bVisible = src.m_bVisible;
}

void CBCGPToolbarButton::Serialize(CArchive& ar)
{
    if (ar.IsStoring()) {
        // Reading must keep this order. Derived buttons call this first and add their own fields
        // after it.
        ar << m_nID << m_iImage << m_bVisible;
    } else {
        ar >> m_nID >> m_iImage >> m_bVisible;
    }
}

void CBCGPToolbarButton::OnDraw(CDC* pDC, const CRect& rect, HIMAGELIST hImages, BOOL bHorz, BOOL bHot,
                                BOOL bPressed)
{
    (void)bHorz;
    HDC hdc = pDC->GetSafeHdc();
    if (IsSeparator()) {
        // The rectangle shrinks to a line two pixels thick through its middle, along the longer
        // side. A separator at 0, 0 that is 8 wide and 22 high gives a vertical line from x 4 to 6
        // and y 2 to 20.
        CRect line = rect;
        if (rect.Width() > rect.Height()) {
            line.top = line.bottom = rect.CenterPoint().y;
            line.bottom += 2;
            line.DeflateRect(2, 0);
        } else {
            line.left = line.right = rect.CenterPoint().x;
            line.right += 2;
            line.DeflateRect(0, 2);
        }
        ::DrawEdge(hdc, &line, EDGE_ETCHED, rect.Width() > rect.Height() ? BF_TOP : BF_LEFT);
        return;
    }
    CRect face = rect;
    // A checked or pressed face takes precedence over the hot one, and a disabled button does not
    // light up at all.
    if (m_bChecked || bPressed) {
        ::FillRect(hdc, &face, ::GetSysColorBrush(COLOR_3DLIGHT));
        ::DrawEdge(hdc, &face, BDR_SUNKENOUTER, BF_RECT);
    } else if (bHot && m_bEnabled) {
        // The program's look decides how the button under the pointer
        // stands out.
        CBCGPVisualManager::GetInstance()->OnFillHighlightedArea(pDC, face);
    }
    if (hImages && m_iImage >= 0) {
        int cx = kImageSize, cy = kImageSize;
        ImageList_GetIconSize(hImages, &cx, &cy);
        // Centred, and moved a pixel right and down while pressed: a 16-pixel picture in a
        // 23-pixel face starts 3 pixels in, or 4 when pressed.
        const int x = face.left + (face.Width() - cx) / 2 + (bPressed ? 1 : 0);
        const int y = face.top + (face.Height() - cy) / 2 + (bPressed ? 1 : 0);
        if (m_bEnabled) {
            ImageList_Draw(hImages, m_iImage, hdc, x, y, ILD_TRANSPARENT);
        } else {
            // The greyed picture needs the state field, which the plain ImageList_Draw has no
            // argument for.
            IMAGELISTDRAWPARAMS params = {};
            params.cbSize = sizeof params;
            params.himl = hImages;
            params.i = m_iImage;
            params.hdcDst = hdc;
            params.x = x;
            params.y = y;
            params.rgbBk = CLR_NONE;
            params.rgbFg = CLR_NONE;
            params.fStyle = ILD_TRANSPARENT;
            params.fState = ILS_SATURATE;
            ImageList_DrawIndirect(&params);
        }
    }
}

SIZE CBCGPToolbarButton::OnCalculateSize(CDC* pDC, SIZE sizeDefault, BOOL bHorz)
{
    (void)pDC;
    // A hidden button keeps its place in the list but takes no room on the bar.
    if (!m_bVisible)
        return SIZE{0, 0};
    // A separator is thin along the bar and as deep as a normal button across it.
    if (IsSeparator())
        return bHorz ? SIZE{kSeparatorSize, sizeDefault.cy} : SIZE{sizeDefault.cx, kSeparatorSize};
    return sizeDefault;
}

IMPLEMENT_DYNAMIC(CBCGPToolbarMenuButton, CBCGPToolbarButton)

CBCGPToolbarMenuButton::CBCGPToolbarMenuButton() : CBCGPToolbarMenuButton(0, nullptr, -1, TRUE) {}

// Takes over the menu, which the destructor destroys; a caller that wants to keep its own passes
// one made by CopyMenu. A button with a default command opens the menu from its arrow alone.
CBCGPToolbarMenuButton::CBCGPToolbarMenuButton(UINT nID, HMENU hMenu, int iImage, BOOL bDefaultCommand)
    : CBCGPToolbarButton(nID, iImage), m_hMenu(hMenu), m_bDefaultCommand(bDefaultCommand)
{
}

CBCGPToolbarMenuButton::~CBCGPToolbarMenuButton()
{
    // Submenus are destroyed along with the menu.
    if (m_hMenu)
        ::DestroyMenu(m_hMenu);
}

void CBCGPToolbarMenuButton::OnDraw(CDC* pDC, const CRect& rect, HIMAGELIST hImages, BOOL bHorz, BOOL bHot,
                                    BOOL bPressed)
{
    CRect face = rect;
    // The base class gets the face without the arrow strip, so the picture is centred in what
    // remains.
    face.right -= kArrowWidth;
    CBCGPToolbarButton::OnDraw(pDC, face, hImages, bHorz, bHot, bPressed);
    // The drop arrow: a small black triangle right of the image.
    HDC hdc = pDC->GetSafeHdc();
    // LineTo leaves out its end point, so the three lines are 5, 3 and 1 pixels long and form a
    // triangle pointing down.
    const int cx = rect.right - kArrowWidth / 2 - 1, cy = rect.CenterPoint().y;
    for (int i = 0; i < 3; ++i) {
        ::MoveToEx(hdc, cx - 2 + i, cy - 1 + i, nullptr);
        ::LineTo(hdc, cx + 3 - i, cy - 1 + i);
    }
}

// The result tells whether a menu could be tried at all. TRUE with a command of 0 means that it
// closed without a choice.
BOOL CBCGPToolbarMenuButton::OpenPopupMenu(CWnd* pWnd, UINT* pnCmd)
{
    *pnCmd = 0;
    if (m_hMenu == nullptr || pWnd == nullptr || pWnd->GetSafeHwnd() == nullptr)
        return FALSE;
    // The button's rectangle is in the bar's client coordinates, so pWnd must be the bar that
    // holds it; the menu then hangs from the lower left corner. TPM_RETURNCMD hands the choice
    // back here instead of posting a WM_COMMAND.
    CRect rc = m_rect;
    pWnd->ClientToScreen(&rc);
    *pnCmd = static_cast<UINT>(::TrackPopupMenu(m_hMenu, TPM_LEFTALIGN | TPM_RETURNCMD | TPM_LEFTBUTTON, rc.left,
                                                rc.bottom, 0, pWnd->GetSafeHwnd(), nullptr));
    return TRUE;
}

// Copies the menu with its submenus, level by level. The caller owns the result; after an error it
// gets null, and what was built so far has been destroyed.
HMENU CBCGPToolbarMenuButton::CopyMenu(HMENU hMenu)
{
    if (hMenu == nullptr)
        return nullptr;
    HMENU hCopy = ::CreatePopupMenu();
    if (hCopy == nullptr)
        return nullptr;
    const int count = ::GetMenuItemCount(hMenu);
    for (int i = 0; i < count; ++i) {
        wchar_t text[256] = {};
        MENUITEMINFOW item = {};
        item.cbSize = sizeof item;
        item.fMask = MIIM_FTYPE | MIIM_STATE | MIIM_ID | MIIM_SUBMENU | MIIM_STRING;
        item.dwTypeData = text;
        // One place is kept for the terminating zero, so a text is copied up to 255 characters.
        item.cch = static_cast<UINT>(std::size(text) - 1);
        if (!::GetMenuItemInfoW(hMenu, static_cast<UINT>(i), TRUE, &item)) {
            ::DestroyMenu(hCopy);
            return nullptr;
        }
        if (item.hSubMenu != nullptr) {
            // The submenu is copied too, for a menu destroys its submenus: a shared handle would
            // be destroyed by whichever of the two menus went first.
            item.hSubMenu = CopyMenu(item.hSubMenu);
            if (item.hSubMenu == nullptr) {
                ::DestroyMenu(hCopy);
                return nullptr;
            }
        }
        // The query can change this field, so it is pointed at the local text again before the
        // insertion reads it.
        item.dwTypeData = text;
        if (!::InsertMenuItemW(hCopy, static_cast<UINT>(i), TRUE, &item)) {
            // Not yet attached to the copy, the submenu would be missed by the copy's own
            // destruction.
            if (item.hSubMenu)
                ::DestroyMenu(item.hSubMenu);
            ::DestroyMenu(hCopy);
            return nullptr;
        }
    }
    return hCopy;
}

SIZE CBCGPToolbarMenuButton::OnCalculateSize(CDC* pDC, SIZE sizeDefault, BOOL bHorz)
{
    SIZE size = CBCGPToolbarButton::OnCalculateSize(pDC, sizeDefault, bHorz);
    // The arrow adds to the width on vertical bars as well. The test keeps a hidden button at
    // zero.
    if (m_bVisible)
        size.cx += kArrowWidth;
    return size;
}

// --- the bar ---

IMPLEMENT_DYNAMIC(CBCGPToolBar, CWnd)

CBCGPToolBar::CBCGPToolBar()
    : m_hImages(nullptr), m_hHotImages(nullptr), m_dwBarStyle(CBRS_ALIGN_TOP), m_rcBorders(1, 1, 1, 1),
      m_bRouteViaFrame(FALSE), m_bLocked(FALSE), m_uiOriginalResID(0), m_nHot(-1), m_nPressed(-1)
{
    // Listed from construction on, so the bar's buttons can be found before its window exists.
    LiveBars().push_back(this);
}

CBCGPToolBar::~CBCGPToolBar()
{
    // The window goes first: its last messages still reach WindowProc, which uses the buttons, and
    // the controls they carry are children of this window.
    if (m_hWnd)
        DestroyWindow();
    auto& bars = LiveBars();
    // The bar leaves the list before its buttons are deleted, so a search for a command's copies
    // cannot meet a button that is being destroyed.
    bars.erase(std::remove(bars.begin(), bars.end(), this), bars.end());
    for (CBCGPToolbarButton* pButton : m_buttons)
        delete pButton;
    if (m_hImages)
        ImageList_Destroy(m_hImages);
    if (m_hHotImages)
        ImageList_Destroy(m_hHotImages);
}

void CBCGPToolBar::PostNcDestroy()
{
    // The bar object belongs to its host, which deletes it.
}

BOOL CBCGPToolBar::CreateEx(CWnd* pParentWnd, DWORD dwCtrlStyle, DWORD dwStyle, CRect rcBorders, UINT nID)
{
    (void)dwCtrlStyle;
    // Bar and window styles arrive in one value. The bar bits are kept here, while the window
    // below receives just the child and visible bits.
    m_dwBarStyle = dwStyle & (CBRS_ALIGN_ANY | CBRS_BORDER_ANY | CBRS_TOOLTIPS | CBRS_SIZE_DYNAMIC | CBRS_GRIPPER);
    m_rcBorders = rcBorders;
    LPCTSTR lpszClass = AfxRegisterWndClass(0, ::LoadCursorW(nullptr, IDC_ARROW), ::GetSysColorBrush(COLOR_BTNFACE));
    // Clipping the children keeps the bar's background from being painted over carried controls.
    // The window starts empty; its host gives it a size, for example from CalcFixedLayout.
    if (!CWnd::CreateEx(0, lpszClass, L"", (dwStyle & (WS_CHILD | WS_VISIBLE)) | WS_CHILD | WS_CLIPCHILDREN,
                        CRect(0, 0, 0, 0), pParentWnd, nID))
        return FALSE;
    // The tip window itself waits for the first mouse message.
    m_bWantsToolTips = (m_dwBarStyle & CBRS_TOOLTIPS) != 0;
    return TRUE;
}

void CBCGPToolBar::MakeToolTipOnFirstMouse(UINT message)
{
    // This runs for each message the bar receives, so it leaves at once unless a tip window is
    // wanted, still missing, and the message comes from the mouse.
    if (!m_bWantsToolTips || m_toolTip.m_hWnd != nullptr || message < WM_MOUSEFIRST || message > WM_MOUSELAST)
        return;
    // Tool bars float beside windows of other programs and seldom hold the
    // activation: their tips show whichever window is active.
    if (!m_toolTip.Create(this, TTS_ALWAYSTIP)) {
        // A failed creation is not repeated at the next mouse move.
        m_bWantsToolTips = FALSE;
        return;
    }
    m_toolTip.Activate(TRUE);
    // Layouts made before now found no tip window to fill, so the tools are added here.
    UpdateToolTips();
}

BOOL CBCGPToolBar::LoadButtons(const UINT* pIDs, int nCount, UINT uiBitmapResID, UINT uiHotResID, BOOL bLocked)
{
    const HINSTANCE hInst = AfxGetResourceHandle();
    // Light grey is the transparent colour. A failure here leaves the bar's present buttons and
    // pictures untouched.
    HIMAGELIST hImages = ImageList_LoadImageW(hInst, MAKEINTRESOURCEW(uiBitmapResID), kImageSize, 0,
                                              RGB(192, 192, 192), IMAGE_BITMAP, LR_CREATEDIBSECTION);
    if (hImages == nullptr)
        return FALSE;
    TakeImages(hImages);
    // The hot strip is only looked up now and loaded when a button is first
    // drawn hot: loading it cost each bar of a start 0.6-0.9 ms under Wine.
    // A strip that is not there still fails the load.
    m_hHotInst = hInst;
    // Set after TakeImages, so that the new normal strip and the hot strip belong together.
    m_uiHotResID = uiHotResID;
    if (uiHotResID != 0 && ::FindResourceW(hInst, MAKEINTRESOURCEW(uiHotResID), RT_BITMAP) == nullptr) {
        m_uiHotResID = 0;
        return FALSE;
    }
    std::vector<std::pair<UINT, int>> buttons;
    int iImage = 0;
    for (int i = 0; i < nCount; ++i)
        buttons.emplace_back(pIDs[i], pIDs[i] ? iImage++ : -1);
    TakeButtons(buttons, CSize(kImageSize, kImageSize), uiBitmapResID, bLocked);
    return TRUE;
}

// Takes ownership of the new strip. The old hot strip goes as well, since its cells match the old
// commands.
void CBCGPToolBar::TakeImages(HIMAGELIST hImages)
{
    if (m_hImages)
        ImageList_Destroy(m_hImages);
    m_hImages = hImages;
    if (m_hHotImages) {
        ImageList_Destroy(m_hHotImages);
        m_hHotImages = nullptr;
    }
}

void CBCGPToolBar::TakeButtons(const std::vector<std::pair<UINT, int>>& buttons, CSize sizeImage, UINT uiResID,
                               BOOL bLocked)
{
    m_bLocked = bLocked;
    // The buttons keep the frame the 16 x 16 bars have around their pictures.
    m_sizeImage = sizeImage;
    // A 24 x 24 picture gives a button of 24 + 23 - 16 = 31 by 24 + 22 - 16 = 30 pixels.
    m_sizeButton = CSize(sizeImage.cx + kButtonWidth - kImageSize, sizeImage.cy + kButtonHeight - kImageSize);
    // Pointers that callers got from GetButton or GetCommandButtons for this bar are dead after
    // this.
    for (CBCGPToolbarButton* pButton : m_buttons)
        delete pButton;
    m_buttons.clear();
    for (const auto& button : buttons) {
        CBCGPToolbarButton* pButton = new CBCGPToolbarButton(button.first, button.second);
        pButton->m_pToolBar = this;
        m_buttons.push_back(pButton);
    }
    m_uiOriginalResID = uiResID;
    // The layout comes before the reset message, so its handlers find valid rectangles. The
    // message is sent and not posted, so the replacements are in place when the load returns.
    AdjustLayout();
    // The frame puts its own buttons in the placeholders' places now.
    if (CWnd* pTarget = GetResetTarget())
        pTarget->SendMessage(BCGPGetResetToolbarMessage(), uiResID, 0);
}

// Loads the strip on first use. Null, for no strip or a failed load, makes OnPaint fall back to
// the normal pictures.
HIMAGELIST CBCGPToolBar::HotImages()
{
    if (m_hHotImages == nullptr && m_uiHotResID != 0) {
        m_hHotImages = ImageList_LoadImageW(m_hHotInst, MAKEINTRESOURCEW(m_uiHotResID), kImageSize, 0,
                                            RGB(192, 192, 192), IMAGE_BITMAP, LR_CREATEDIBSECTION);
        m_uiHotResID = 0; // tried once
    }
    return m_hHotImages;
}

BOOL CBCGPToolBar::LoadToolBar(UINT uiResID, UINT uiBitmapResID, BOOL bLocked)
{
    return LoadToolBarImagesOf(uiResID, uiResID, uiBitmapResID, bLocked);
}

// One resource gives the commands, the other the pictures, joined by command id: with pictures for
// 100, 101, 102, a bar of 102, 0, 100 gets cells 2, -1, 0. A command without a picture also gets
// -1 and is drawn without one.
BOOL CBCGPToolBar::LoadToolBarImagesOf(UINT uiResID, UINT uiImagesResID, UINT uiBitmapResID, BOOL bLocked)
{
    const HINSTANCE hInst = AfxGetResourceHandle();
    ToolBarResource commands, pictures;
    if (!ReadToolBarResource(hInst, uiResID, commands) || !ReadToolBarResource(hInst, uiImagesResID, pictures))
        return FALSE;
    // With no bitmap id given, the bitmap is expected under the id of the picture resource. The
    // bar is changed only once this has succeeded.
    HIMAGELIST hImages = LoadImageStrip(hInst, uiBitmapResID ? uiBitmapResID : uiImagesResID, pictures.image);
    if (hImages == nullptr)
        return FALSE;
    TakeImages(hImages);
    // Such bars have no hot strip, and one still waiting from an earlier LoadButtons must not be
    // loaded for the new buttons.
    m_uiHotResID = 0;
    std::vector<std::pair<UINT, int>> buttons;
    for (UINT nID : commands.commands)
        buttons.emplace_back(nID, nID ? pictures.ImageOf(nID) : -1);
    TakeButtons(buttons, CSize(pictures.image), uiResID, bLocked);
    return TRUE;
}

BOOL CBCGPToolBar::Is32BitTransparencySupported()
{
    // Asked of the image lists themselves: a half-transparent black pixel
    // drawn over white must come out grey. The version of the common
    // controls says too little (a system may blend in an older one).
    static const BOOL supported = [] {
        BOOL blended = FALSE;
        BITMAPINFO info = {};
        info.bmiHeader.biSize = sizeof info.bmiHeader;
        info.bmiHeader.biWidth = 1;
        info.bmiHeader.biHeight = 1;
        info.bmiHeader.biPlanes = 1;
        info.bmiHeader.biBitCount = 32;
        void* bits = nullptr;
        HBITMAP hPixel = ::CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
        void* targetBits = nullptr;
        HBITMAP hTarget = ::CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &targetBits, nullptr, 0);
        HIMAGELIST hImages = ImageList_Create(1, 1, ILC_COLOR32, 1, 0);
        HDC hdc = ::CreateCompatibleDC(nullptr);
        // The drawing runs only if all four objects exist; otherwise the answer is FALSE. The
        // static keeps the answer, so the test runs once in the process.
        if (hPixel && hTarget && hImages && hdc) {
            *static_cast<DWORD*>(bits) = 0x80000000; // black at half alpha
            *static_cast<DWORD*>(targetBits) = 0x00FFFFFF;
            if (ImageList_Add(hImages, hPixel, nullptr) == 0) {
                HGDIOBJ hOld = ::SelectObject(hdc, hTarget);
                ImageList_Draw(hImages, 0, hdc, 0, 0, ILD_TRANSPARENT);
                ::GdiFlush();
                // The flush makes GDI finish before the pixel memory is read directly. One channel
                // is enough: blending gives about 0x7F, while an ignored alpha leaves 0x00 or
                // 0xFF, and the wide limits allow for rounding.
                const DWORD shown = *static_cast<DWORD*>(targetBits) & 0xFF;
                blended = shown > 0x20 && shown < 0xE0;
                ::SelectObject(hdc, hOld);
            }
        }
        if (hdc)
            ::DeleteDC(hdc);
        if (hImages)
            ImageList_Destroy(hImages);
        if (hTarget)
            ::DeleteObject(hTarget);
        if (hPixel)
            ::DeleteObject(hPixel);
        return blended;
    }();
    return supported;
}

// Adds a strip to the pictures menus use. For a command that is already known, the strip added
// last wins.
BOOL CBCGPToolBar::AddToolBarForImageCollection(UINT uiResID, UINT uiBmpResID)
{
    const HINSTANCE hInst = AfxGetResourceHandle();
    ToolBarResource pictures;
    if (!ReadToolBarResource(hInst, uiResID, pictures))
        return FALSE;
    HIMAGELIST hImages = LoadImageStrip(hInst, uiBmpResID ? uiBmpResID : uiResID, pictures.image);
    if (hImages == nullptr)
        return FALSE;
    ImageCollection& collection = Collection();
    // The collection owns the list from here on. Earlier lists stay, because other commands may
    // still use their cells.
    collection.lists.push_back(hImages);
    const int count = ImageList_GetImageCount(hImages);
    for (UINT nID : pictures.commands) {
        const int iImage = pictures.ImageOf(nID);
        // Skips separators and commands whose cell lies beyond the end of the bitmap.
        if (nID == 0 || iImage < 0 || iImage >= count)
            continue;
        collection.byCommand[nID] = ImageCollection::Entry{hImages, iImage};
        // A bitmap made from the former picture is dropped, so the next request draws the new one.
        // Menus that already took the old one need SetMenuImages again.
        auto made = collection.menuBitmaps.find(nID);
        if (made != collection.menuBitmaps.end()) {
            ::DeleteObject(made->second);
            collection.menuBitmaps.erase(made);
        }
    }
    return TRUE;
}

void CBCGPToolBar::SetMenuImages(HMENU hMenu)
{
    const int count = hMenu ? ::GetMenuItemCount(hMenu) : 0;
    for (int i = 0; i < count; ++i) {
        // An item that opens a submenu gets no picture itself; the call goes down into its items.
        if (HMENU hSubMenu = ::GetSubMenu(hMenu, i)) {
            SetMenuImages(hSubMenu);
            continue;
        }
        const UINT nID = ::GetMenuItemID(hMenu, i);
        // A separator reports the id 0, and -1 stands for an item without a command.
        HBITMAP hBitmap = nID == 0 || nID == UINT(-1) ? nullptr : Collection().MenuBitmap(nID);
        if (hBitmap == nullptr)
            continue;
        MENUITEMINFOW item = {};
        item.cbSize = sizeof item;
        // Just the bitmap is named in the mask, so text, state and id stay as they are.
        item.fMask = MIIM_BITMAP;
        item.hbmpItem = hBitmap;
        ::SetMenuItemInfoW(hMenu, static_cast<UINT>(i), TRUE, &item);
    }
}

// The nearest frame above the bar, or the outermost window when there is no frame; null for a bar
// without a parent.
CWnd* CBCGPToolBar::GetResetTarget() const
{
    HWND hTop = nullptr;
    for (HWND hWnd = ::GetParent(m_hWnd); hWnd != nullptr; hWnd = ::GetParent(hWnd)) {
        if (dynamic_cast<CFrameWnd*>(CWnd::FromHandlePermanent(hWnd)))
            return CWnd::FromHandle(hWnd);
        hTop = hWnd;
    }
    return hTop ? CWnd::FromHandle(hTop) : nullptr;
}

// Takes over the new button in either case: it goes into the first matching place, or is deleted
// when there is none. After a result of 0 the caller must not touch it.
int CBCGPToolBar::ReplaceButton(UINT nID, CBCGPToolbarButton* pButton)
{
    int nReplaced = 0;
    for (size_t i = 0; i < m_buttons.size(); ++i) {
        if (m_buttons[i]->m_nID != nID || m_buttons[i] == pButton)
            continue;
        // A replacement made without a picture takes over the placeholder's.
        if (pButton->m_iImage < 0)
            pButton->m_iImage = m_buttons[i]->m_iImage;
        // Lets the old button give up its carried window before it is deleted.
        m_buttons[i]->OnChangeParentWnd(nullptr);
        delete m_buttons[i];
        m_buttons[i] = pButton;
        pButton->m_pToolBar = this;
        ++nReplaced;
        break;
    }
    if (nReplaced == 0) {
        delete pButton;
        return 0;
    }
    // The layout must come first: it sets the rectangle in which OnChangeParentWnd creates a
    // carried control. OnMove is called once more since that control did not exist during the
    // layout.
    AdjustLayout();
    pButton->OnChangeParentWnd(this);
    pButton->OnMove();
    return nReplaced;
}

// Gives null for an index out of range, which lets callers pass the -1 of HitTest or of an unset
// hot index unchecked.
CBCGPToolbarButton* CBCGPToolBar::GetButton(int nIndex) const
{
    return nIndex >= 0 && nIndex < GetCount() ? m_buttons[static_cast<size_t>(nIndex)] : nullptr;
}

int CBCGPToolBar::CommandToIndex(UINT nID) const
{
    // The first match counts when a command sits on the bar twice.
    for (int i = 0; i < GetCount(); ++i)
        if (m_buttons[static_cast<size_t>(i)]->m_nID == nID)
            return i;
    return -1;
}

void CBCGPToolBar::GetItemRect(int nIndex, LPRECT lpRect) const
{
    const CBCGPToolbarButton* pButton = GetButton(nIndex);
    *lpRect = pButton ? static_cast<RECT>(pButton->m_rect) : RECT{0, 0, 0, 0};
}

int CBCGPToolBar::HitTest(CPoint point) const
{
    for (int i = 0; i < GetCount(); ++i) {
        const CBCGPToolbarButton* pButton = m_buttons[static_cast<size_t>(i)];
        // A disabled button is still hit; the mouse handlers decide what that means. PtInRect
        // leaves out the right and bottom edges, so of two touching buttons only one is hit.
        if (pButton->m_bVisible && !pButton->IsSeparator() && pButton->m_rect.PtInRect(point))
            return i;
    }
    return -1;
}

void CBCGPToolBar::SetBarStyle(DWORD dwStyle)
{
    m_dwBarStyle = dwStyle;
    AdjustLayout();
}

// Measures the bar without placing anything. Two 23 x 22 buttons with a separator between them
// need 23 + 8 + 23 = 54 pixels, so with borders of 1 the bar is 56 x 24. The window must exist,
// because a device context of it is used.
CSize CBCGPToolBar::CalcFixedLayout(BOOL bStretch, BOOL bHorz)
{
    (void)bStretch;
    CClientDC dc(this);
    int along = 0, across = bHorz ? m_sizeButton.cy : m_sizeButton.cx;
    for (CBCGPToolbarButton* pButton : m_buttons) {
        const SIZE size = pButton->OnCalculateSize(&dc, m_sizeButton, bHorz);
        along += bHorz ? size.cx : size.cy;
        // The deepest button sets the depth of the bar: a slider 25 pixels thick makes the bar
        // above 27 high.
        across = std::max<int>(across, static_cast<int>(bHorz ? size.cy : size.cx));
    }
    const int cx = bHorz ? along : across, cy = bHorz ? across : along;
    return CSize(cx + m_rcBorders.left + m_rcBorders.right, cy + m_rcBorders.top + m_rcBorders.bottom);
}

void CBCGPToolBar::AdjustLayout()
{
    // Without a window nothing is placed, so buttons loaded earlier have to wait for the next
    // layout.
    if (m_hWnd == nullptr)
        return;
    const BOOL bHorz = IsHorizontal();
    const CSize whole = CalcFixedLayout(FALSE, bHorz);
    CClientDC dc(this);
    int pos = bHorz ? m_rcBorders.left : m_rcBorders.top;
    for (CBCGPToolbarButton* pButton : m_buttons) {
        const SIZE size = pButton->OnCalculateSize(&dc, m_sizeButton, bHorz);
        if (bHorz) {
            // Each button gets the bar's full inner depth, whatever it asked for. In the 56 x 24
            // example the buttons and the separator start at x 1, 24 and 32.
            const int across = whole.cy - m_rcBorders.top - m_rcBorders.bottom;
            pButton->m_rect.SetRect(pos, m_rcBorders.top, pos + size.cx, m_rcBorders.top + across);
            pos += size.cx;
        } else {
            const int across = whole.cx - m_rcBorders.left - m_rcBorders.right;
            pButton->m_rect.SetRect(m_rcBorders.left, pos, m_rcBorders.left + across, pos + size.cy);
            pos += size.cy;
        }
        // Called once the rectangle is set, so that a carried control can follow it.
        pButton->OnMove();
    }
    // The tips hold areas of the bar, which have to be registered anew when the buttons move.
    UpdateToolTips();
    Invalidate();
}

void CBCGPToolBar::UpdateToolTips()
{
    if (m_toolTip.m_hWnd == nullptr)
        return;
    while (m_toolTip.GetToolCount() > 0) {
        TOOLINFOW ti = {};
        ti.cbSize = sizeof ti;
        // Index 0 is asked for each time, since the remaining tools move up after a deletion. The
        // break keeps a failed query from looping forever.
        if (!m_toolTip.SendMessage(TTM_ENUMTOOLSW, 0, reinterpret_cast<LPARAM>(&ti)))
            break;
        m_toolTip.SendMessage(TTM_DELTOOLW, 0, reinterpret_cast<LPARAM>(&ti));
    }
    for (CBCGPToolbarButton* pButton : m_buttons) {
        // The mouse over a carried control sends its messages to that control and not to the bar,
        // so an area here would not show a tip.
        if (pButton->IsSeparator() || pButton->GetHwnd() != nullptr)
            continue;
        CString tip;
        if (OnUserToolTip(pButton, tip) && !tip.IsEmpty())
            m_toolTip.AddTool(this, tip, &pButton->m_rect, pButton->m_nID);
    }
}

BOOL CBCGPToolBar::OnUserToolTip(CBCGPToolbarButton* pButton, CString& strTTText) const
{
    strTTText = TipText(pButton->m_nID);
    return !strTTText.IsEmpty();
}

CWnd* CBCGPToolBar::GetCommandOwner() const
{
    if (m_bRouteViaFrame) {
        // Routing through the frame falls back to the owner when no top-level parent is found.
        if (CWnd* pTop = GetTopLevelParent())
            return pTop;
    }
    return GetOwner();
}

void CBCGPToolBar::SendCommand(UINT nID)
{
    CWnd* pOwner = GetCommandOwner();
    // Notification code and lParam are 0, as for a menu choice. The call returns after the handler
    // has run.
    if (pOwner && pOwner->GetSafeHwnd())
        pOwner->SendMessage(WM_COMMAND, MAKEWPARAM(nID, 0), 0);
}

void CBCGPToolBar::ClickButton(int nIndex)
{
    const CBCGPToolbarButton* pButton = GetButton(nIndex);
    // Separators, disabled buttons and indexes out of range are ignored, so callers need not
    // check.
    if (pButton && !pButton->IsSeparator() && pButton->m_bEnabled)
        SendCommand(pButton->m_nID);
}

namespace {

// The state an update handler gives one button.
class CToolbarCmdUI : public CCmdUI
{
public:
    void Enable(BOOL bOn) override
    {
        // Set for both values, so it records that a handler has decided and not what it decided.
        m_bEnableChanged = TRUE;
        m_bEnabled = bOn;
    }
    // The values are only collected here; UpdateButtons compares them with the button and treats a
    // check other than 0 as checked.
    void SetCheck(int nCheck) override { m_nCheck = nCheck; }
    void SetRadio(BOOL bOn) override { m_nCheck = bOn ? 1 : 0; }
    void SetText(LPCTSTR) override {}
    // A handler that never mentions the check leaves 0, which clears an earlier mark.
    BOOL m_bEnabled = TRUE;
    int m_nCheck = 0;
};

} // namespace

void CBCGPToolBar::UpdateButtons(BOOL bDisableIfNoHndler)
{
    CWnd* pOwner = GetCommandOwner();
    if (pOwner == nullptr)
        return;
    for (size_t i = 0; i < m_buttons.size(); ++i) {
        CBCGPToolbarButton* pButton = m_buttons[i];
        if (pButton->IsSeparator())
            continue;
        // A fresh state for each button keeps one handler's answer from reaching the next button.
        CToolbarCmdUI state;
        state.m_nID = pButton->m_nID;
        state.m_nIndex = static_cast<UINT>(i);
        state.m_nIndexMax = static_cast<UINT>(m_buttons.size());
        state.m_pOther = this;
        state.DoUpdate(pOwner, bDisableIfNoHndler);
        const BOOL bChecked = state.m_nCheck != 0;
        // This runs at idle time over and over, so a button is repainted only if something
        // changed.
        if (state.m_bEnabled != pButton->m_bEnabled || bChecked != pButton->m_bChecked) {
            pButton->m_bEnabled = state.m_bEnabled;
            pButton->m_bChecked = bChecked;
            // A carried control takes input by itself and has to be enabled or disabled along with
            // its button.
            if (HWND hCarried = pButton->GetHwnd())
                ::EnableWindow(hCarried, state.m_bEnabled);
            InvalidateRect(&pButton->m_rect, TRUE);
        }
    }
}

std::vector<CBCGPToolBar*> CBCGPToolBar::GetAllToolbars()
{
    // Returned as a copy, so a caller can go on looping while bars are created or destroyed; the
    // pointers stay owned elsewhere.
    return LiveBars();
}

// Ordered by the creation of the bars, then by place on the bar. The buttons still belong to their
// bars.
std::vector<CBCGPToolbarButton*> CBCGPToolBar::GetCommandButtons(UINT nID)
{
    std::vector<CBCGPToolbarButton*> found;
    for (CBCGPToolBar* pBar : LiveBars())
        for (CBCGPToolbarButton* pButton : pBar->m_buttons)
            if (pButton->m_nID == nID)
                found.push_back(pButton);
    return found;
}

// Returns FALSE when the button has no menu to open, upon which OnLButtonDown goes on with an
// ordinary press.
BOOL CBCGPToolBar::DropMenu(int nIndex)
{
    CBCGPToolbarMenuButton* pButton = dynamic_cast<CBCGPToolbarMenuButton*>(GetButton(nIndex));
    if (pButton == nullptr)
        return FALSE;
    // The button looks pressed while its menu is open, since OpenPopupMenu returns only after the
    // menu has closed.
    m_nPressed = nIndex;
    InvalidateRect(&pButton->m_rect, TRUE);
    UINT nCmd = 0;
    const BOOL bOpened = pButton->OpenPopupMenu(this, &nCmd);
    m_nPressed = -1;
    // Messages are handled while the menu is open, so the window may be gone by now.
    if (::IsWindow(m_hWnd))
        Invalidate();
    if (!bOpened)
        return FALSE;
    // With no choice there is no command to send, but the menu did open and the result stays TRUE.
    if (nCmd != 0)
        SendCommand(nCmd);
    return TRUE;
}

void CBCGPToolBar::OnLButtonDown(UINT nFlags, CPoint point)
{
    (void)nFlags;
    const int nIndex = HitTest(point);
    CBCGPToolbarButton* pButton = GetButton(nIndex);
    if (pButton == nullptr || !pButton->m_bEnabled || pButton->GetHwnd())
        return;
    // The menu opens from the arrow strip at the right edge, or from the whole button if it has no
    // command of its own.
    const BOOL bArrow = pButton->GetDropMenu() &&
                        (!pButton->HasDefaultCommand() ||
                         point.x >= pButton->m_rect.right - CBCGPToolbarMenuButton::kArrowWidth);
    if (bArrow && DropMenu(nIndex))
        return;
    m_nPressed = nIndex;
    // The capture brings the release to the bar even when the pointer has left it.
    SetCapture();
    InvalidateRect(&pButton->m_rect, TRUE);
}

void CBCGPToolBar::OnLButtonUp(UINT nFlags, CPoint point)
{
    (void)nFlags;
    const int nPressed = m_nPressed;
    if (nPressed < 0)
        return;
    // Cleared before the capture is released, because that sends WM_CAPTURECHANGED at once, whose
    // handler would take a press still set for a cancelled one.
    m_nPressed = -1;
    if (::GetCapture() == m_hWnd)
        ::ReleaseCapture();
    if (CBCGPToolbarButton* pButton = GetButton(nPressed))
        InvalidateRect(&pButton->m_rect, TRUE);
    // Moving off the button before letting go cancels the click. The command is sent last, when
    // the bar's own state is settled.
    if (HitTest(point) == nPressed)
        ClickButton(nPressed);
}

void CBCGPToolBar::OnMouseMove(UINT nFlags, CPoint point)
{
    (void)nFlags;
    const int nHot = HitTest(point);
    if (nHot == m_nHot)
        return;
    // The old and the new button are both repainted, one to lose the highlight and one to gain it;
    // moves within a button end above.
    if (CBCGPToolbarButton* pOld = GetButton(m_nHot))
        InvalidateRect(&pOld->m_rect, TRUE);
    m_nHot = nHot;
    if (CBCGPToolbarButton* pNew = GetButton(m_nHot))
        InvalidateRect(&pNew->m_rect, TRUE);
    // The system reports a departure once per request, so the request is renewed whenever the hot
    // button changes.
    TRACKMOUSEEVENT track = {sizeof track, TME_LEAVE, m_hWnd, 0};
    ::TrackMouseEvent(&track);
}

void CBCGPToolBar::OnPaint()
{
    PAINTSTRUCT ps;
    HDC hdc = ::BeginPaint(m_hWnd, &ps);
    CDC* pDC = CDC::FromHandle(hdc);
    CRect client;
    GetClientRect(&client);
    // The whole background is painted here, because WM_ERASEBKGND is answered without drawing.
    CBCGPVisualManager::GetInstance()->OnFillBarBackground(pDC, this, client, CRect(ps.rcPaint), FALSE);
    const BOOL bHorz = IsHorizontal();
    for (size_t i = 0; i < m_buttons.size(); ++i) {
        CBCGPToolbarButton* pButton = m_buttons[i];
        // A button that carries a window is drawn by that window.
        if (!pButton->m_bVisible || pButton->GetHwnd())
            continue;
        const BOOL bHot = static_cast<int>(i) == m_nHot;
        // Asking only for the hot button keeps the hot strip unloaded until the pointer first
        // reaches one.
        HIMAGELIST hHot = bHot ? HotImages() : nullptr;
        HIMAGELIST hImages = hHot ? hHot : m_hImages;
        pButton->OnDraw(pDC, pButton->m_rect, hImages, bHorz, bHot, static_cast<int>(i) == m_nPressed);
    }
    ::EndPaint(m_hWnd, &ps);
}

LRESULT CBCGPToolBar::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    // Comes before the relay, so that the message that creates the tip window also reaches it.
    MakeToolTipOnFirstMouse(message);
    m_toolTip.RelayMouseMessage(m_hWnd, message, wParam, lParam);
    // The casts keep the sign: with the mouse captured, 0xFFFB has to read as -5 and not as 65531.
    const CPoint point(static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam)));
    switch (message) {
    case WM_PAINT:
        OnPaint();
        return 0;
    case WM_ERASEBKGND:
        return 1;
    case WM_LBUTTONDOWN:
    // The second press of a double click counts as a press of its own.
    case WM_LBUTTONDBLCLK:
        OnLButtonDown(static_cast<UINT>(wParam), point);
        return 0;
    case WM_LBUTTONUP:
        OnLButtonUp(static_cast<UINT>(wParam), point);
        return 0;
    case WM_MOUSEMOVE:
        OnMouseMove(static_cast<UINT>(wParam), point);
        return 0;
    case WM_MOUSELEAVE:
        // A point outside the bar hits no button, which clears the highlight.
        OnMouseMove(0, CPoint(-1, -1));
        return 0;
    case WM_CAPTURECHANGED:
        // Another window has taken the mouse, so the press ends without a command.
        if (m_nPressed >= 0 && reinterpret_cast<HWND>(lParam) != m_hWnd) {
            m_nPressed = -1;
            Invalidate();
        }
        break;
    case WM_MEASUREITEM:
    case WM_DRAWITEM: {
        // A carried control's items: its button draws them. The measure
        // comes while the control is being made, so the id finds it.
        const UINT nCtlID = static_cast<UINT>(wParam);
        // The id may belong to several buttons; the first one that handles the message ends the
        // search, and otherwise the base class gets it.
        for (CBCGPToolbarButton* pButton : m_buttons) {
            if (pButton->IsSeparator() || pButton->m_nID != nCtlID)
                continue;
            const BOOL bDone = message == WM_MEASUREITEM
                                   ? pButton->OnMeasureItem(reinterpret_cast<MEASUREITEMSTRUCT*>(lParam))
                                   : pButton->OnDrawItem(reinterpret_cast<const DRAWITEMSTRUCT*>(lParam));
            if (bDone)
                return TRUE;
        }
        break;
    }
    case WM_IDLEUPDATECMDUI:
        // A hidden bar is not asked for updates. wParam says whether commands without a handler
        // are to be disabled.
        if (IsWindowVisible())
            UpdateButtons(static_cast<BOOL>(wParam));
        return 0;
    default:
        break;
    }
    return CWnd::WindowProc(message, wParam, lParam);
}
