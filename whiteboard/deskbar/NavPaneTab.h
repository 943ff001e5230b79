// The page navigator pane of the desk bar: the whiteboard pages of the
// document as thumbnails under a hint band and a tool bar that adds,
// removes and renames pages, gives a page a plain background colour and
// exports a page as a picture file.
#pragma once

#include "framework/Wnd.h"
#include "whiteboard/deskbar/DrawToolBars.h"
#include "whiteboard/deskbar/VqNavPaneWnd.h"

#include <memory>

class CFOPopupColorPaletteWnd;
class CSkelvinDoc;

class CNavPaneTab : public CWnd
{
    DECLARE_DYNCREATE(CNavPaneTab)
public:
    CNavPaneTab();
    ~CNavPaneTab() override;

    BOOL CreatePane(CWnd* pParent, const CRect& rc);
    // Shows the document's pages; the pane works on them from now on.
    void LoadFromDocument(CSkelvinDoc* pDoc);
    // Lists the pages again and selects pageId when it is shown.
    void Refresh(int nPageId);

    // The selected page, or null.
    CFOMultiPageModel* GetCurrentPage() const;
    // A selected page other than the screen page.
    BOOL HasBoardSelected() const;
    // The page's plain colour as its background (no picture); nothing for
    // the screen page.
    void ApplyBackground(COLORREF crColor);
    // The selected page as a picture file at path (".png" added without an
    // extension); FALSE when nothing could be written.
    BOOL ExportCurrentPage(const CString& path);
    // Updates the tool bar's buttons from the pane's state.
    void UpdateToolBar();

    VqNavPaneWnd& GetThumbnails() { return m_thumbs; }
    CExtToolBar& GetToolBar() { return m_toolBar; }
    COLORREF GetLastColor() const { return m_crLast; }
    CFOPopupColorPaletteWnd* GetColorPopup() const { return m_pColorPopup.get(); }

protected:
    // The export's save dialog; FALSE on Cancel.
    virtual BOOL ChooseExportPath(CString& path);

    afx_msg int OnCreate(LPCREATESTRUCT lpCreateStruct);
    afx_msg void OnSize(UINT nType, int cx, int cy);
    afx_msg BOOL OnEraseBkgnd(CDC* pDC);
    afx_msg void OnPaint();
    afx_msg void OnClose();
    afx_msg void OnAddPage();
    afx_msg void OnRemovePage();
    afx_msg void OnPageCaption();
    afx_msg void OnBackground();
    afx_msg void OnExport();
    afx_msg void OnUpdateBoardCommand(CCmdUI* pCmdUI);
    afx_msg void OnUpdateAlways(CCmdUI* pCmdUI);
    afx_msg void OnThumbsClicked();
    afx_msg LRESULT OnColorChosen(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnColorCancelled(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnColorCustom(WPARAM wParam, LPARAM lParam);
    DECLARE_MESSAGE_MAP()

private:
    CFOMultiPageModelManager* Manager() const;

    CExtToolBar m_toolBar;
    VqNavPaneWnd m_thumbs;
    std::unique_ptr<CFOPopupColorPaletteWnd> m_pColorPopup;
    COLORREF m_crLast;
    CSkelvinDoc* m_pDoc;
};
