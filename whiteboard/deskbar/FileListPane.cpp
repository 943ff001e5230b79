/*
 * Builds and runs a pane whose list rows stand for document records, leaving the row contents, the
 * columns and the opening of a row to the derived class. Creation makes the tool bar, then what
 * the derived class wants above the list, then the list. Sizing first places the bar and whatever
 * lies below the list, and gives the list the height left between them. Paths from the open dialog
 * and from a drop both end in AddPaths.
 */
#include "whiteboard/deskbar/FileListPane.h"

#include "foundation/Guarded.h"
#include "framework/CmdUI.h"
#include "framework/DC.h"
#include "framework/WndMessages.h"
#include "whiteboard/deskbar/FileChoice.h"
#include "whiteboard/deskbar/PaneLook.h"
#include "whiteboard/deskbar/PaneToolBar.h"
#include "whiteboard/deskbar/UpDownListCtrl.h"

#include <algorithm>
#include <shellapi.h>

IMPLEMENT_DYNAMIC(CFileListPane, CWnd)

BEGIN_MESSAGE_MAP(CFileListPane, CWnd)
    ON_WM_CREATE()
    ON_WM_SIZE()
    ON_WM_ERASEBKGND()
    ON_WM_PAINT()
    ON_WM_CLOSE()
    ON_WM_DROPFILES()
END_MESSAGE_MAP()

CFileListPane::CFileListPane(const FileListPaneLook& look) : m_look(look)
{
}

BOOL CFileListPane::CreatePane(CWnd* pParent, const CRect& rc)
{
    return CreatePaneWindow(this, pParent, rc);
}

int CFileListPane::OnCreate(LPCREATESTRUCT lpCreateStruct)
{
    if (CWnd::OnCreate(lpCreateStruct) == -1)
        return -1;
    if (!CreatePaneToolBar(m_toolBar, this, m_look.nBarId, m_look.pBarButtons, m_look.nBarButtons, m_look.nBarImages,
                           m_look.nBarHotImages))
        return -1;
    if (!CreateAboveList())
        return -1;
    OUpDownListCtrl& list = PaneList();
    if (!list.Create(m_look.dwListStyle, CRect(0, 0, 0, 0), this, m_look.nListId))
        return -1;
    list.ModifyStyleEx(0, WS_EX_CLIENTEDGE);
    SetUpList();
    ::DragAcceptFiles(list.GetSafeHwnd(), TRUE);
    return 0;
}

// The base pane keeps nothing below its list, so the list reaches down to the pane's bottom edge.
int CFileListPane::PlaceBelowList(int cx, int cy, int top)
{
    (void)cx;
    (void)top;
    return cy;
}

void CFileListPane::OnSize(UINT nType, int cx, int cy)
{
    CWnd::OnSize(nType, cx, cy);
    // A size message can come while the bar or the list is not there yet, so each is checked
    // before it is placed.
    if (m_toolBar.GetSafeHwnd() == nullptr)
        return;
    const int top = 60 + PlacePaneToolBar(m_toolBar, cx);
    const int bottom = PlaceBelowList(cx, cy, top);
    OUpDownListCtrl& list = PaneList();
    if (list.GetSafeHwnd() == nullptr)
        return;
    // The height is held at 0 when the pane is too low: top 100 and bottom 80 give 0, not -20.
    list.SetWindowPos(nullptr, 0, top, cx, std::max(0, bottom - top), SWP_NOZORDER | SWP_NOACTIVATE);
    // Measured after the move, because the columns must fit the client area, which is narrower
    // than cx by the list's sunken edge and any scroll bar.
    CRect client;
    list.GetClientRect(&client);
    SizeColumns(client.Width());
}

BOOL CFileListPane::OnEraseBkgnd(CDC* pDC)
{
    EraseBandedPane(this, pDC);
    return TRUE;
}

void CFileListPane::OnPaint()
{
    CPaintDC dc(this);
    PaintPaneHint(this, &dc, HintText());
}

void CFileListPane::OnClose()
{
    if (m_toolBar.GetSafeHwnd())
        m_toolBar.DestroyWindow();
    Default();
}

// --- rows and the document ---

void CFileListPane::LoadFromDocument(CSkelvinDoc* pDoc)
{
    // Kept even when there is no list window yet, so that GetDocument answers correctly. A null
    // document empties the list.
    m_pDoc = pDoc;
    OUpDownListCtrl& list = PaneList();
    if (list.GetSafeHwnd() == nullptr)
        return;
    list.DeleteAllItems();
    if (pDoc == nullptr)
        return;
    AddDocumentRows(*pDoc);
    list.SetItemState(0, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
    list.SetFocus();
}

void CFileListPane::RenumberRecords()
{
    PaneList().RenumberRecords();
}

// --- commands ---

void CFileListPane::OnAddNew()
{
    Guarded(L"", L"OnAddNew", [&] {
        std::vector<CString> paths;
        if (ChooseFilesFromDeskBar(m_hWnd, m_look.nFilterId, paths))
            AddPaths(paths);
    });
}

void CFileListPane::OnDropFiles(HDROP hDropInfo)
{
    // The paths are copied into strings first, since the drop handle is no longer valid after
    // DragFinish.
    Guarded(L"", L"OnDropFiles", [&] { AddPaths(DroppedPaths(hDropInfo)); });
    ::DragFinish(hDropInfo);
}

void CFileListPane::OnMoveUp()
{
    PaneList().MoveSelectedUp();
}

void CFileListPane::OnMoveDown()
{
    PaneList().MoveSelectedDown();
}

void CFileListPane::OnUpdateAlways(CCmdUI* pCmdUI)
{
    pCmdUI->Enable(TRUE);
}

void CFileListPane::OnDblClkList(NMHDR* pNMHDR, LRESULT* pResult)
{
    (void)pNMHDR;
    *pResult = 0;
    OpenFocusedRow();
}

void CFileListPane::OnKeyDownList(NMHDR* pNMHDR, LRESULT* pResult)
{
    *pResult = 0;
    PaneList().OnPaneKey(reinterpret_cast<const NMLVKEYDOWN*>(pNMHDR)->wVKey, this, m_look.nAddCommand,
                         m_look.nRemoveCommand);
}

void CFileListPane::OnRClickList(NMHDR* pNMHDR, LRESULT* pResult)
{
    (void)pNMHDR;
    *pResult = 0;
    ShowPaneContextMenu(this, m_look.nMenu);
}
