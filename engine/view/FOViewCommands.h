// The page view's commands, run against the view it belongs to: the editing,
// arrangement, page, zoom and tool commands, their menu items and status
// panes, the Ctrl shortcuts, the context menu and the colours a colour
// picker starts from. The rules of enabling and checking are
// CFOViewCommandTable's; the shortcut, nudge and order rules below need no
// window.
#pragma once

#include "engine/view/FOViewCommandTable.h"
#include "framework/CmdTarget.h"
#include "framework/Geometry.h"
#include "framework/Menu.h"

#include <memory>

class CCmdUI;
class CFOBaseAction;
class CFODrawView;
class CWnd;

// The Undo or Redo item text: the caption, a space, the top action's
// description (or a space) and the shortcut.
CString FOUndoItemText(const CString& strCaption, const CFOBaseAction* pTop, LPCWSTR lpszShortcut);

class CFOViewCommands
{
public:
    explicit CFOViewCommands(CFODrawView& view);
    ~CFOViewCommands();
    CFOViewCommands(const CFOViewCommands&) = delete;
    CFOViewCommands& operator=(const CFOViewCommands&) = delete;

    // The command a key message stands for before any accelerator table
    // sees it (Ctrl with a letter, Alt+Backspace); 0 for none.
    static UINT ShortcutCommand(UINT nMessage, WPARAM nKey, BOOL bCtrl, BOOL bAlt, BOOL bShift);
    // How far a nudge command moves the selection: one unit, six with Shift.
    static CSize NudgeOffset(UINT nId, BOOL bShift);
    // Whether an order command leaves a single shape at index nIndex of
    // nCount where it is (it already sits at the end it would go to).
    static BOOL OrderLeavesInPlace(int nOrder, int nIndex, int nCount);

    BOOL OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo);
    // TRUE when the key message was posted to the view as its command.
    BOOL PreTranslateMessage(const MSG* pMsg);
    BOOL IsViewCommand(UINT nId) const;
    void UpdateViewCommand(CCmdUI* pCmdUI);
    BOOL RunViewCommand(UINT nId);
    void FormatPositionText(CString& str, const CPoint& pt) const;
    void FormatSizeText(CString& str, const CSize& size) const;
    // Asks for a file name and exports the page by its extension.
    void ExportDialog();
    BOOL HasVisibleShape() const;
    // The fill colour of the first selected shape twice and its font
    // colour, or the form's page colour twice and its text colour.
    BOOL GetCurrentColors(COLORREF& crFirst, COLORREF& crSecond, COLORREF& crThird);
    // The view's pop-up of the engine's menu resource, kept until the next
    // call or the end of this part.
    CMenu* CreateContextMenu();
    void OnContextMenu(CWnd* pWnd, CPoint point);

private:
    FOViewCommandState GetCommandState() const;
    // What the position and size panes show: the selection's rectangle, or
    // the form's size handle, or the form at (0, 0). FALSE when there is
    // nothing.
    BOOL GetStatusRect(CRect& rc) const;
    void LeaveZoomRectState();
    void RunArrangeCommand(UINT nId);
    void UndoOrRedo(BOOL bUndo);

    CFODrawView& m_view;
    std::unique_ptr<CMenu> m_pContextMenu;
};
