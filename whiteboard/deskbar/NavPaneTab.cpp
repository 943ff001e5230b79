/*
 * Runs a pane that lists a document's pages as thumbnails, with a tool bar of page commands above
 * them. The selection is a flag on the pages themselves, so a handler finds its target through
 * GetCurrentPage and moves the selection by clearing one page's flag and setting another's.
 * LoadFromDocument or Refresh hands the document's page manager to the thumbnail control, and the
 * commands then reach the manager through that control. Commands that change the page list or a
 * caption also refresh the main frame's page combo. The background colour takes a detour: a popup
 * is opened, and the choice comes back later as a window message.
 */
#include "whiteboard/deskbar/NavPaneTab.h"

#include "engine/controls/FORenameDlg.h"
#include "engine/model/FOFormProperties.h"
#include "engine/shapes/FOPageProperties.h"
#include "engine/ui/FOColorDialog.h"
#include "engine/ui/FOColorPaletteWnd.h"
#include "foundation/Guarded.h"
#include "foundation/UiLanguage.h"
#include "framework/CmdUI.h"
#include "framework/DC.h"
#include "framework/GdiObjects.h"
#include "framework/MessageBox.h"
#include "framework/WndMessages.h"
#include "whiteboard/app/AppLinks.h"
#include "whiteboard/app/ExtDataModel.h"
#include "whiteboard/app/OBackShape.h"
#include "whiteboard/app/PageImages.h"
#include "whiteboard/app/PageRemovalQuestion.h"
#include "whiteboard/app/SkelvinDoc.h"
#include "whiteboard/deskbar/PaneLook.h"
#include "whiteboard/deskbar/PaneToolBar.h"
#include "whiteboard/res/NavPanesRes.h"

#include <algorithm>

IMPLEMENT_DYNCREATE(CNavPaneTab, CWnd)

namespace {

// Message numbers above WM_USER by which a colour choice comes back to the pane: wParam carries
// the colour, lParam the id of the command that asked for it.
const UINT kColorChosen = 1244;
const UINT kColorCancelled = 1245;
const UINT kColorCustom = 1246;
// The id of the page that can be neither removed nor recoloured here. Renaming and exporting make
// no such exception.
const int kScreenPageId = 1000;
const UINT kBarButtons[] = {ID_NAV_ADD_PAGE, ID_NAV_REMOVE_PAGE, ID_NAV_PAGE_CAPTION, ID_NAV_BACKGROUND, ID_NAV_EXPORT};

// A tool-bar button that shows its text beside its image.
class CImageTextButton : public CBCGPToolbarButton
{
public:
    CImageTextButton(UINT nID, int iImage, const CString& text) : CBCGPToolbarButton(nID, iImage), m_strText(text) {}

    // The base class draws the button first and the text goes over it, starting 24 pixels from the
    // left. Font, background mode and text colour are put back afterwards, because the bar's other
    // buttons draw on the same DC.
    void OnDraw(CDC* pDC, const CRect& rect, HIMAGELIST hImages, BOOL bHorz, BOOL bHot, BOOL bPressed) override
    {
        CBCGPToolbarButton::OnDraw(pDC, rect, hImages, bHorz, bHot, bPressed);
        CRect text = rect;
        text.left += kImageArea;
        HGDIOBJ oldFont = ::SelectObject(pDC->GetSafeHdc(), ::GetStockObject(DEFAULT_GUI_FONT));
        const int oldMode = pDC->SetBkMode(TRANSPARENT);
        // A disabled button must look disabled in its text too, so the colour follows m_bEnabled.
        const COLORREF oldColour = pDC->SetTextColor(::GetSysColor(m_bEnabled ? COLOR_BTNTEXT : COLOR_GRAYTEXT));
        pDC->DrawText(m_strText, &text, DT_SINGLELINE | DT_VCENTER | DT_LEFT);
        pDC->SetTextColor(oldColour);
        pDC->SetBkMode(oldMode);
        ::SelectObject(pDC->GetSafeHdc(), oldFont);
    }
    // Measures with the same font that OnDraw uses; with a different one the text would be cut off
    // or leave a gap. A text 60 pixels wide gives 24 + 60 + 6 = 90, the last 6 being the margin on
    // the right. The height stays that of the base class.
    SIZE OnCalculateSize(CDC* pDC, SIZE sizeDefault, BOOL bHorz) override
    {
        SIZE size = CBCGPToolbarButton::OnCalculateSize(pDC, sizeDefault, bHorz);
        // A width of 0 from the base class is kept as it is, and without a DC the text can't be
        // measured.
        if (size.cx == 0 || pDC == nullptr)
            return size;
        HGDIOBJ oldFont = ::SelectObject(pDC->GetSafeHdc(), ::GetStockObject(DEFAULT_GUI_FONT));
        const CSize extent = pDC->GetTextExtent(m_strText);
        ::SelectObject(pDC->GetSafeHdc(), oldFont);
        size.cx = kImageArea + extent.cx + 6;
        return size;
    }

    CString m_strText;

private:
    static const int kImageArea = 24;
};

} // namespace

// Only removing and colouring depend on the selected page for their enabled state. The other
// commands stay enabled, and their handlers return early when there is no manager or page to work
// on.
BEGIN_MESSAGE_MAP(CNavPaneTab, CWnd)
    ON_WM_CREATE()
    ON_WM_SIZE()
    ON_WM_ERASEBKGND()
    ON_WM_PAINT()
    ON_WM_CLOSE()
    ON_COMMAND(ID_NAV_ADD_PAGE, &CNavPaneTab::OnAddPage)
    ON_COMMAND(ID_NAV_REMOVE_PAGE, &CNavPaneTab::OnRemovePage)
    ON_COMMAND(ID_NAV_PAGE_CAPTION, &CNavPaneTab::OnPageCaption)
    ON_COMMAND(ID_NAV_BACKGROUND, &CNavPaneTab::OnBackground)
    ON_COMMAND(ID_NAV_EXPORT, &CNavPaneTab::OnExport)
    ON_UPDATE_COMMAND_UI(ID_NAV_REMOVE_PAGE, &CNavPaneTab::OnUpdateBoardCommand)
    ON_UPDATE_COMMAND_UI(ID_NAV_BACKGROUND, &CNavPaneTab::OnUpdateBoardCommand)
    ON_UPDATE_COMMAND_UI(ID_NAV_ADD_PAGE, &CNavPaneTab::OnUpdateAlways)
    ON_UPDATE_COMMAND_UI(ID_NAV_PAGE_CAPTION, &CNavPaneTab::OnUpdateAlways)
    ON_UPDATE_COMMAND_UI(ID_NAV_EXPORT, &CNavPaneTab::OnUpdateAlways)
    ON_CONTROL(0, IDC_NAVPANE_THUMBS, &CNavPaneTab::OnThumbsClicked)
    ON_MESSAGE(kColorChosen, &CNavPaneTab::OnColorChosen)
    ON_MESSAGE(kColorCancelled, &CNavPaneTab::OnColorCancelled)
    ON_MESSAGE(kColorCustom, &CNavPaneTab::OnColorCustom)
END_MESSAGE_MAP()

CNavPaneTab::CNavPaneTab() : m_crLast(RGB(255, 255, 255)), m_pDoc(nullptr)
{
}

// Defined here and not in the header because the unique_ptr member needs the complete popup class
// to delete it, and the header only declares that class.
CNavPaneTab::~CNavPaneTab() = default;

BOOL CNavPaneTab::CreatePane(CWnd* pParent, const CRect& rc)
{
    return CreatePaneWindow(this, pParent, rc);
}

int CNavPaneTab::OnCreate(LPCREATESTRUCT lpCreateStruct)
{
    if (CWnd::OnCreate(lpCreateStruct) == -1)
        return -1;
    // Without its bar the pane stays empty, but it is still a pane.
    if (!CreatePaneToolBar(m_toolBar, this, IDC_NAVPANE_BAR, kBarButtons, static_cast<int>(std::size(kBarButtons)),
                           IDR_NAVPANE_BAR, IDB_NAVPANE_BAR_HOT))
        return 0;
    // Created with an empty rectangle; OnSize gives it its place once the pane has a size.
    m_thumbs.Create(WS_CHILD | WS_VISIBLE | WS_VSCROLL, CRect(0, 0, 0, 0), this, IDC_NAVPANE_THUMBS);
    CString text = LangLoadString(ID_NAV_BACKGROUND);
    // The button's label is the part of the command string after the line break. With "Page
    // colour\nBackground" the break is at index 11, so Mid(12) yields "Background". A string
    // without a break falls back to the fixed English word.
    const int lineBreak = text.Find(L'\n');
    text = lineBreak >= 0 ? text.Mid(lineBreak + 1) : CString(L"Background");
    // The image index has to be read from the existing button before that button is replaced. If
    // the command isn't on the bar, -1 stands for no image.
    const int index = m_toolBar.CommandToIndex(ID_NAV_BACKGROUND);
    const int image = index >= 0 ? m_toolBar.GetButton(index)->m_iImage : -1;
    m_toolBar.ReplaceButton(ID_NAV_BACKGROUND, new CImageTextButton(ID_NAV_BACKGROUND, image, text));
    // The new button is wider than the one it replaces, so the bar must be laid out again.
    m_toolBar.AdjustLayout();
    return 0;
}

// Stacks the pane from the top: 60 pixels of hint band, the tool bar, then the thumbnails in what
// remains. With a bar 28 high and a pane 400 high, the thumbnails start at 88 and get 312. In a
// pane shorter than that start, max keeps the height at 0 instead of negative.
void CNavPaneTab::OnSize(UINT nType, int cx, int cy)
{
    CWnd::OnSize(nType, cx, cy);
    const int top = 60 + PlacePaneToolBar(m_toolBar, cx);
    if (m_thumbs.GetSafeHwnd())
        m_thumbs.SetWindowPos(nullptr, 0, top, cx, std::max(0, cy - top), SWP_NOZORDER | SWP_NOACTIVATE);
}

BOOL CNavPaneTab::OnEraseBkgnd(CDC* pDC)
{
    EraseBandedPane(this, pDC);
    return TRUE;
}

void CNavPaneTab::OnPaint()
{
    CPaintDC dc(this);
    PaintPaneHint(this, &dc,
                  LangGetText(L"24", L"Draw freely on the Electronic Whiteboard, and what on them can be saved "
                                     L"automatically."));
}

// The bar goes first; Default then passes WM_CLOSE on to the window procedure, whose standard
// answer is to destroy the pane.
void CNavPaneTab::OnClose()
{
    if (m_toolBar.GetSafeHwnd())
        m_toolBar.DestroyWindow();
    Default();
}

// --- pages ---

CFOMultiPageModelManager* CNavPaneTab::Manager() const
{
    return m_thumbs.GetModelManager();
}

void CNavPaneTab::LoadFromDocument(CSkelvinDoc* pDoc)
{
    // The document is remembered even when the thumbnail window doesn't exist yet or the document
    // has no manager, so that a later Refresh can still connect the two. The pane doesn't own it.
    m_pDoc = pDoc;
    if (pDoc && pDoc->GetManager() && m_thumbs.GetSafeHwnd())
        m_thumbs.SetModelManager(pDoc->GetManager());
    UpdateToolBar();
}

void CNavPaneTab::Refresh(int nPageId)
{
    if (m_thumbs.GetSafeHwnd() == nullptr)
        return;
    // Catches up when the document's manager differs from the one on show, for example because it
    // wasn't there at LoadFromDocument.
    if (m_pDoc && m_pDoc->GetManager() && Manager() != m_pDoc->GetManager())
        m_thumbs.SetModelManager(m_pDoc->GetManager());
    CFOMultiPageModelManager* pManager = Manager();
    if (pManager) {
        CFOMultiPageModel* pShow = pManager->FindPageById(nPageId);
        // An unknown id leaves the present selection alone. A known one is selected and the flag
        // of each other page is cleared in the same pass, so exactly one page ends up selected.
        if (pShow) {
            for (POSITION pos = pManager->GetPages().GetHeadPosition(); pos != nullptr;) {
                CFOMultiPageModel* pPage = pManager->GetPages().GetNext(pos);
                pPage->SetSelected(pPage == pShow);
            }
        }
        m_thumbs.Refresh(FALSE);
        m_thumbs.EnsurePageVisible(pShow);
    }
    UpdateToolBar();
}

CFOMultiPageModel* CNavPaneTab::GetCurrentPage() const
{
    return m_thumbs.GetSafeHwnd() ? m_thumbs.GetCurrentPage() : nullptr;
}

BOOL CNavPaneTab::HasBoardSelected() const
{
    // False both when nothing is selected and when the selected page is the one with id 1000; this
    // is what enables or greys the remove and background buttons.
    CFOMultiPageModel* pPage = GetCurrentPage();
    return pPage != nullptr && pPage->GetPageId() != kScreenPageId;
}

void CNavPaneTab::UpdateToolBar()
{
    if (m_toolBar.GetSafeHwnd())
        m_toolBar.UpdateButtons(FALSE);
}

void CNavPaneTab::OnThumbsClicked()
{
    UpdateToolBar();
}

void CNavPaneTab::OnUpdateBoardCommand(CCmdUI* pCmdUI)
{
    pCmdUI->Enable(HasBoardSelected());
}

void CNavPaneTab::OnUpdateAlways(CCmdUI* pCmdUI)
{
    pCmdUI->Enable(TRUE);
}

void CNavPaneTab::OnAddPage()
{
    CFOMultiPageModelManager* pManager = Manager();
    if (pManager == nullptr)
        return;
    // Selection is a flag per page, so the old page must lose it or two pages would count as
    // selected.
    if (CFOMultiPageModel* pOld = GetCurrentPage())
        pOld->SetSelected(FALSE);
    CFOMultiPageModel* pNew = pManager->AddNewPage(CString());
    if (pNew == nullptr)
        return;
    pNew->SetSelected(TRUE);
    HWND hView = g_pViewLink->GetViewWnd();
    CRect client;
    // The new page takes the size of the view's client area. When there is no view, or its area is
    // empty as in a minimised window, the page keeps the canvas it was created with.
    if (hView && ::GetClientRect(hView, &client) && !client.IsRectEmpty())
        pNew->SetCanvasRect(client);
    g_pMainFrameLink->UpdatePageCombo(TRUE);
    m_thumbs.Refresh(FALSE);
    m_thumbs.RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
    m_thumbs.EnsurePageVisible(pNew);
    UpdateToolBar();
}

void CNavPaneTab::OnRemovePage()
{
    Guarded(L"CNavPaneTab", L"OnRemovePage", [&] {
        CFOMultiPageModelManager* pManager = Manager();
        CFOMultiPageModel* pPage = GetCurrentPage();
        // The button is greyed in these cases, but the command is checked again here because it
        // can arrive by a way other than the button.
        if (pManager == nullptr || pPage == nullptr || pPage->GetPageId() == kScreenPageId)
            return;
        if (!AskRemovePage(GetSafeHwnd(), pPage->GetCaption()))
            return;
        // The page leaves the manager's list first and is deleted last. In between, the selection
        // moves to the neighbour and the thumbnails are rebuilt and redrawn at once, so that they
        // no longer draw the page when DeletePage runs. Without a neighbour these steps are
        // skipped and the page isn't deleted.
        CFOMultiPageModel* pNeighbour = pManager->RemovePage(pPage);
        if (pNeighbour) {
            pPage->SetSelected(FALSE);
            pNeighbour->SetSelected(TRUE);
            m_thumbs.Refresh(FALSE);
            m_thumbs.RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
            m_thumbs.EnsurePageVisible(pNeighbour);
            pPage->DeletePage();
        }
        g_pMainFrameLink->UpdatePageCombo(TRUE);
        UpdateToolBar();
    });
}

void CNavPaneTab::OnPageCaption()
{
    CFOMultiPageModel* pPage = GetCurrentPage();
    if (pPage == nullptr)
        return;
    // Cancel leaves before anything is changed, so the document isn't marked as modified.
    CFORenameDlg dlg(this);
    dlg.m_strName = pPage->GetCaption();
    if (dlg.DoModal() != IDOK)
        return;
    pPage->SetCaption(dlg.m_strName);
    CFOPageProperties* pRecord = pPage->GetPageProperties();
    if (pRecord && m_thumbs.GetSafeHwnd()) {
        // Only this page's thumbnail is redrawn, with 3 pixels more on each side: (10, 20, 110,
        // 95) becomes (7, 17, 113, 98).
        CRect rc = pRecord->GetPageRect();
        rc.InflateRect(3, 3);
        m_thumbs.InvalidateRect(&rc, TRUE);
    }
    if (CFOMultiPageModelManager* pManager = Manager())
        pManager->SetModified(TRUE);
    g_pMainFrameLink->UpdatePageCombo(TRUE);
}

// --- background ---

void CNavPaneTab::OnBackground()
{
    const int index = m_toolBar.CommandToIndex(ID_NAV_BACKGROUND);
    CRect anchor(0, 0, 0, 0);
    if (index >= 0)
        m_toolBar.GetItemRect(index, &anchor);
    anchor.OffsetRect(0, 1);
    // The button's rectangle is relative to the tool bar, while the popup is placed in screen
    // coordinates.
    m_toolBar.ClientToScreen(&anchor);
    // The popup outlives this method, since the choice arrives later as a message, so a member
    // holds it. Opening it again destroys the previous one.
    m_pColorPopup.reset(new CFOPopupColorPaletteWnd);
    // The cookie identifies the request; OnColorChosen acts only when lParam equals this command
    // id.
    m_pColorPopup->m_nCookie = ID_NAV_BACKGROUND;
    if (!m_pColorPopup->CreatePopup(FO_POPUP_BELOW_ANCHOR | WS_VISIBLE, &anchor, this, static_cast<int>(m_crLast), 200,
                                    150))
        m_pColorPopup.reset();
}

// Sets the colour and takes away any back image, which could otherwise cover it. Observers are
// then told to reset their content, and the thumbnail control drops its stored drawing of the page
// before the redraw; without that step it could show the old background again.
void CNavPaneTab::ApplyBackground(COLORREF crColor)
{
    // Kept even if no page takes the colour, since the next popup opens with it preselected.
    m_crLast = crColor;
    CExtDataModel* pPage = dynamic_cast<CExtDataModel*>(GetCurrentPage());
    if (pPage == nullptr || pPage->GetPageId() == kScreenPageId)
        return;
    if (CFOFormProperties* pForm = pPage->GetFormProperties())
        pForm->SetPageColor(crColor); // drops the cached brush too
    if (OBackShape* pBack = pPage->GetBack())
        pBack->SetBackImage(OBackShape::ModeFill, CString());
    pPage->NotifyObservers(FO_HINT_RESET_CONTENT, nullptr);
    m_thumbs.ForgetDrawnItem(pPage);
    if (CFOMultiPageModelManager* pManager = Manager())
        pManager->SetModified(TRUE);
    if (m_thumbs.GetSafeHwnd())
        m_thumbs.RedrawWindow(nullptr, nullptr, RDW_ERASE | RDW_INVALIDATE | RDW_UPDATENOW);
}

LRESULT CNavPaneTab::OnColorChosen(WPARAM wParam, LPARAM lParam)
{
    if (static_cast<UINT>(lParam) == ID_NAV_BACKGROUND)
        ApplyBackground(static_cast<COLORREF>(wParam));
    return 0;
}

LRESULT CNavPaneTab::OnColorCancelled(WPARAM, LPARAM)
{
    return 0;
}

// Lets the user refine the colour in a full dialog, starting from the one in wParam. OK goes
// through OnColorChosen with the same lParam, so the cookie check still applies; Cancel changes
// nothing.
LRESULT CNavPaneTab::OnColorCustom(WPARAM wParam, LPARAM lParam)
{
    CFOColorDialog dlg(this);
    dlg.m_crColor = static_cast<COLORREF>(wParam);
    if (dlg.DoModal() == IDOK)
        OnColorChosen(dlg.m_crColor, lParam);
    return 0;
}

// --- export ---

BOOL CNavPaneTab::ChooseExportPath(CString& path)
{
    return PromptExportPath(m_hWnd, path);
}

// Draws the page into an off-screen bitmap of the canvas size and writes that to the file. FALSE
// results when no suitable page is selected, the canvas is empty, the bitmap can't be created or
// the writing fails.
BOOL CNavPaneTab::ExportCurrentPage(const CString& chosen)
{
    return Guarded(L"CNavPaneTab", L"OnExport", FALSE, [&]() -> BOOL {
        CExtDataModel* pPage = dynamic_cast<CExtDataModel*>(GetCurrentPage());
        if (pPage == nullptr)
            return FALSE;
        const CRect canvas = pPage->GetCanvasRect();
        if (canvas.Width() <= 0 || canvas.Height() <= 0)
            return FALSE;
        CClientDC screen(nullptr);
        CDC memDC;
        CBitmap bitmap;
        // The bitmap is made compatible with the screen DC, not the memory DC: a new memory DC
        // holds a monochrome bitmap, and the picture would lose its colours.
        if (!memDC.CreateCompatibleDC(&screen) || !bitmap.CreateCompatibleBitmap(&screen, canvas.Width(), canvas.Height()))
            return FALSE;
        CBitmap* pOld = memDC.SelectObject(&bitmap);
        // Moves the canvas's corner to the bitmap's origin. For a canvas starting at (100, 50) the
        // origin becomes (-100, -50), so a shape at (100, 50) lands on pixel (0, 0).
        memDC.SetViewportOrg(-canvas.left, -canvas.top);
        CFOFormProperties* pForm = pPage->GetFormProperties();
        // A new bitmap's content is undefined, so it is filled before drawing. The order after
        // that is background, shapes, ink, which leaves the ink on top.
        memDC.FillSolidRect(&canvas, pForm ? pForm->GetBackColor() : RGB(255, 255, 255));
        pPage->DrawBackground(&memDC, canvas);
        pPage->DrawShapes(&memDC, canvas);
        pPage->DrawInk(&memDC);
        // GDI can't read a bitmap's bits reliably while it is selected into a DC, so it is taken
        // out before saving.
        memDC.SelectObject(pOld);
        return bSaveModeltoImage(nullptr, &bitmap, ExportPathFor(chosen));
    });
}

void CNavPaneTab::OnExport()
{
    if (GetCurrentPage() == nullptr)
        return;
    CString path;
    if (!ChooseExportPath(path))
        return;
    if (!ExportCurrentPage(path)) {
        // Shows the path after ExportPathFor, the one actually tried, which can differ from what
        // the user typed.
        const CString text = CString(L"The page could not be written to\n") + ExportPathFor(path);
        AfxMessageBox(text, MB_OK | MB_ICONEXCLAMATION);
    }
}
