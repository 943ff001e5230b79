// The least tool-bar kit the programs need: a flat row (or column) of image
// buttons in any host window. Buttons are objects, so one can drop a menu or
// carry a control (a slider) in its place. A click sends the button's
// command to the bar's owner, and at idle time the owner's update handlers
// decide which buttons are enabled and checked.
#pragma once

#include "framework/CmdUI.h"
#include "framework/CommonControls.h"
#include "framework/Wnd.h"

#include <utility>
#include <vector>

class CArchive;
class CBCGPToolBar;

// Bar styles: where the bar is aligned (left or right = a vertical bar) and
// which borders it draws.
#define CBRS_BORDER_LEFT 0x0100L
#define CBRS_BORDER_TOP 0x0200L
#define CBRS_BORDER_RIGHT 0x0400L
#define CBRS_BORDER_BOTTOM 0x0800L
#define CBRS_BORDER_ANY 0x0F00L
#define CBRS_ALIGN_LEFT 0x1000L
#define CBRS_ALIGN_TOP 0x2000L
#define CBRS_ALIGN_RIGHT 0x4000L
#define CBRS_ALIGN_BOTTOM 0x8000L
#define CBRS_ALIGN_ANY 0xF000L
#define CBRS_TOOLTIPS 0x0010L
#define CBRS_SIZE_DYNAMIC 0x0040L
#define CBRS_GRIPPER 0x00400000L

// The kit's message to the frame after a bar loaded its buttons from a
// resource (wParam: that resource): the frame may now put menu buttons,
// sliders or combo boxes in the place of placeholder buttons.
UINT BCGPGetResetToolbarMessage();

class CBCGPToolbarButton : public CObject
{
    DECLARE_SERIAL(CBCGPToolbarButton)
public:
    CBCGPToolbarButton();
    CBCGPToolbarButton(UINT nID, int iImage);
    ~CBCGPToolbarButton() override;

    // The bar's own button data: command and image.
    virtual void CopyFrom(const CBCGPToolbarButton& src);
    void Serialize(CArchive& ar) override;
    // Draws the face; a button that carries a window draws nothing.
    virtual void OnDraw(CDC* pDC, const CRect& rect, HIMAGELIST hImages, BOOL bHorz, BOOL bHot, BOOL bPressed);
    // The button's size on a bar of that direction.
    virtual SIZE OnCalculateSize(CDC* pDC, SIZE sizeDefault, BOOL bHorz);
    // The bar the button now lives on (null when it leaves).
    virtual void OnChangeParentWnd(CWnd* pWndParent) { (void)pWndParent; }
    virtual void OnMove() {}
    virtual void OnSize(int iSize) { (void)iSize; }
    // The window the button carries, or null.
    virtual HWND GetHwnd() { return nullptr; }
    virtual void OnShow(BOOL bShow) { (void)bShow; }
    // The menu a drop-down button shows, or null; the bar keeps no copy.
    virtual HMENU GetDropMenu() const { return nullptr; }
    // A click on the face runs the command; FALSE: it only drops the menu.
    virtual BOOL HasDefaultCommand() const { return TRUE; }
    // The owner-drawn items of the control the button carries; FALSE when
    // the button draws none.
    virtual BOOL OnMeasureItem(MEASUREITEMSTRUCT* pMeasure) { (void)pMeasure; return FALSE; }
    virtual BOOL OnDrawItem(const DRAWITEMSTRUCT* pDraw) { (void)pDraw; return FALSE; }

    BOOL IsSeparator() const { return m_nID == 0; }

    UINT m_nID;
    int m_iImage;
    CRect m_rect; // in the bar's client coordinates
    BOOL m_bVisible;
    BOOL m_bEnabled;
    BOOL m_bChecked;
    CBCGPToolBar* m_pToolBar; // the bar holding it, or null
};

// A button whose arrow (or whole face, without a default command) drops a
// menu; the chosen item goes to the bar's owner as a command.
class CBCGPToolbarMenuButton : public CBCGPToolbarButton
{
    DECLARE_DYNAMIC(CBCGPToolbarMenuButton)
public:
    CBCGPToolbarMenuButton();
    // hMenu: the pop-up, owned by the button from now on.
    CBCGPToolbarMenuButton(UINT nID, HMENU hMenu, int iImage, BOOL bDefaultCommand);
    ~CBCGPToolbarMenuButton() override;

    void OnDraw(CDC* pDC, const CRect& rect, HIMAGELIST hImages, BOOL bHorz, BOOL bHot, BOOL bPressed) override;
    SIZE OnCalculateSize(CDC* pDC, SIZE sizeDefault, BOOL bHorz) override;
    HMENU GetDropMenu() const override { return m_hMenu; }
    BOOL HasDefaultCommand() const override { return m_bDefaultCommand; }
    // Drops the menu below the button on pWnd (the bar); the item chosen,
    // 0 for none, in *pnCmd. FALSE when no menu opens: the press then acts
    // as the press of a plain button.
    virtual BOOL OpenPopupMenu(CWnd* pWnd, UINT* pnCmd);

    // A copy of a pop-up menu with its items and sub-menus, for a button to
    // own; null when hMenu is null or the copy cannot be made.
    static HMENU CopyMenu(HMENU hMenu);

    static const int kArrowWidth = 11;

private:
    HMENU m_hMenu;
    BOOL m_bDefaultCommand;
};

class CBCGPToolBar : public CWnd
{
    DECLARE_DYNAMIC(CBCGPToolBar)
public:
    CBCGPToolBar();
    ~CBCGPToolBar() override;

    using CWnd::CreateEx;
    // A child window of pParentWnd with the bar styles of dwStyle (the
    // window bits of dwStyle are taken as they are) and the control id.
    virtual BOOL CreateEx(CWnd* pParentWnd, DWORD dwCtrlStyle, DWORD dwStyle, CRect rcBorders, UINT nID);

    // The buttons in order (0 a separator), with images of 16 x 16 taken in
    // turn from the bitmap resource; the hot image is used while the mouse
    // is over a button. FALSE when a bitmap cannot be loaded.
    BOOL LoadButtons(const UINT* pIDs, int nCount, UINT uiBitmapResID, UINT uiHotResID, BOOL bLocked);
    // The buttons of a tool-bar resource (its commands in order, 0 a
    // separator), with cells of the resource's size from its bitmap, or
    // from uiBitmapResID. A bar whose pictures are another size than 16 x 16
    // is loaded this way.
    BOOL LoadToolBar(UINT uiResID, UINT uiBitmapResID = 0, BOOL bLocked = TRUE);
    // As LoadToolBar, but each button takes the picture of its command from
    // the tool-bar resource uiImagesResID and its bitmap (a larger list of
    // commands, in its own order and size); a command it lacks shows none.
    BOOL LoadToolBarImagesOf(UINT uiResID, UINT uiImagesResID, UINT uiBitmapResID = 0, BOOL bLocked = TRUE);
    // The resource the buttons were loaded from (0 before).
    UINT GetResourceID() const { return m_uiOriginalResID; }
    // Whether image lists draw pictures with an alpha channel blended.
    static BOOL Is32BitTransparencySupported();
    // Adds the pictures of a tool-bar resource's commands (bitmap
    // uiBmpResID, else the resource's own) to this thread's collection,
    // where menus find the pictures of their commands.
    static BOOL AddToolBarForImageCollection(UINT uiResID, UINT uiBmpResID = 0);
    // Puts the collected picture of each item's command beside the items of
    // hMenu and of its sub-menus.
    static void SetMenuImages(HMENU hMenu);
    // Puts pButton (now owned by the bar) in the place of every button with
    // that command; the number of buttons replaced.
    int ReplaceButton(UINT nID, CBCGPToolbarButton* pButton);

    int GetCount() const { return static_cast<int>(m_buttons.size()); }
    CBCGPToolbarButton* GetButton(int nIndex) const;
    int CommandToIndex(UINT nID) const;
    void GetItemRect(int nIndex, LPRECT lpRect) const;
    // The button under a client point, or -1.
    int HitTest(CPoint point) const;

    DWORD GetBarStyle() const { return m_dwBarStyle; }
    void SetBarStyle(DWORD dwStyle);
    BOOL IsHorizontal() const { return (m_dwBarStyle & (CBRS_ALIGN_LEFT | CBRS_ALIGN_RIGHT)) == 0; }
    // The size the bar needs to show every button in its direction.
    virtual CSize CalcFixedLayout(BOOL bStretch, BOOL bHorz);
    // Places the buttons for the current direction and the carried windows.
    void AdjustLayout();

    // Where commands and update requests go: the owner (SetOwner), else
    // the parent window.
    CWnd* GetCommandOwner() const;
    // TRUE: commands go to the top-level frame instead of the owner.
    void SetRouteCommandsViaFrame(BOOL bValue) { m_bRouteViaFrame = bValue; }
    // Asks the owner for every button's state and repaints what changed.
    void UpdateButtons(BOOL bDisableIfNoHndler);
    // Sends the command of button nIndex, as a click does.
    void ClickButton(int nIndex);

    // Every button with the command on every bar of this thread.
    static std::vector<CBCGPToolbarButton*> GetCommandButtons(UINT nID);
    // Every bar of this thread.
    static std::vector<CBCGPToolBar*> GetAllToolbars();

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    void PostNcDestroy() override;
    virtual void OnLButtonDown(UINT nFlags, CPoint point);
    void OnLButtonUp(UINT nFlags, CPoint point);
    void OnMouseMove(UINT nFlags, CPoint point);
    void OnPaint();
    // FALSE when the button's menu did not open.
    BOOL DropMenu(int nIndex);
    // The frame that hears of the bar's reset: the first frame window among
    // the parents and owners, else the top-level window.
    CWnd* GetResetTarget() const;
    // The tip of a button: the text after the line break of its command's
    // string. TRUE when there is a tip to show.
    virtual BOOL OnUserToolTip(CBCGPToolbarButton* pButton, CString& strTTText) const;
    void UpdateToolTips();
    // The tip window of a bar with tips, made when a mouse message first
    // comes to the bar: a program with many bars then starts without a
    // top-level window per bar that nobody has pointed at yet.
    void MakeToolTipOnFirstMouse(UINT message);
    // The pictures of a button under the pointer, loaded when a button is
    // first drawn hot: a bar nobody points at starts without them. Null when
    // the bar has none.
    HIMAGELIST HotImages();
    void SendCommand(UINT nID);
    // Takes a new picture list (dropping the old and the hot one).
    void TakeImages(HIMAGELIST hImages);
    // Takes new buttons (command and picture each) with pictures of that
    // size, lays them out and tells the frame, naming the resource.
    void TakeButtons(const std::vector<std::pair<UINT, int>>& buttons, CSize sizeImage, UINT uiResID, BOOL bLocked);

    std::vector<CBCGPToolbarButton*> m_buttons; // owned
    CSize m_sizeImage = CSize(16, 16);
    CSize m_sizeButton = CSize(23, 22);
    HIMAGELIST m_hImages;
    HIMAGELIST m_hHotImages;
    HINSTANCE m_hHotInst = nullptr; // where the hot strip not loaded yet is
    UINT m_uiHotResID = 0;
    DWORD m_dwBarStyle;
    CRect m_rcBorders;
    BOOL m_bRouteViaFrame;
    BOOL m_bLocked;
    UINT m_uiOriginalResID;
    int m_nHot;
    int m_nPressed;
    CToolTipCtrl m_toolTip;
    BOOL m_bWantsToolTips = FALSE;
};
