/*
 * Runs the drawing tool box: one dialog that holds five tool bars and a colour bar, turns between
 * a horizontal and a vertical form and can sit at a screen edge as an application bar.
 * OnInitDialog makes the bars, lays them out and restores the place kept in the shared options;
 * OnClose writes that place back before the windows go. A layout leaves behind two extents, with
 * and without the attention tools, which ApplyAttentionTools and GetGroupEnds read, so a layout
 * has to run before them. Commands come to the dialog as owner of the tool bars, pass through its
 * message map, and go on to the main frame when nothing here takes them.
 */
#include "whiteboard/deskbar/DrawToolBar.h"

#include "engine/ui/FOLineTypeWnd.h"
#include "engine/ui/FOLineWidthWnd.h"
#include "foundation/MonitorApi.h"
#include "foundation/Monitors.h"
#include "foundation/UiLanguage.h"
#include "framework/BCGPSliderButton.h"
#include "framework/BCGPVisualManager.h"
#include "framework/Menu.h"
#include "framework/ResourceHandle.h"
#include "framework/WndMessages.h"
#include "whiteboard/app/AppLinks.h"
#include "whiteboard/app/WorkMonitorFit.h"
#include "whiteboard/app/CoreVantor.h"
#include "whiteboard/app/WorkMonitor.h"
#include "whiteboard/res/DrawToolBarRes.h"
#include "whiteboard/res/FrameRes.h"

#include <algorithm>
#include <vector>

namespace {

const UINT_PTR kTopmostTimer = 1;
// In milliseconds, so the tool windows are put back on top every five seconds.
const UINT kTopmostInterval = 5000;
// A zero-based position for GetSubMenu, not an ID: putting another pop-up before this one in the
// menu resource means changing the number here.
const int kDrawToolsPopup = 17; // "Drawtoolbox" in the frame's pop-up menu
// The shell's notices to the bar as an application bar.
const UINT g_nDrawBarAppBarMessage = ::RegisterWindowMessageW(L"MorvaneDrawToolbarAppBarNotify");

// Command IDs in button order. An ID without an entry in the message map below, such as 34068, is
// offered to the base class and then to the main frame by OnCmdMsg.
const UINT kDrawTools[] = {34069, 34068, 0,     34052, 32778, 34067, 32786, 32776, 32777,
                           32781, 32782, 32783, 32784, 32779, 32780, 34122, 32785, 34051};
const UINT kBoard[] = {34019, 34032, ID_DRAWBAR_UNDO, ID_DRAWBAR_REDO};
const UINT kLineFormat[] = {ID_LINE_WIDTH, ID_LINE_TYPE, ID_TRANSPARENCY_SLIDER};
const UINT kAttention1[] = {32773, 32774, 34063, 34064, 34066};
const UINT kAttention2[] = {34042, 32772, 32775, ID_SCREEN_CAPTURE};

const UINT kArrowPictures[] = {IDB_ARROW_PLAIN,     IDB_ARROW_DIAMOND,  IDB_ARROW_OPEN,
                               IDB_ARROW_LARGE,     IDB_ARROW_TRIANGLE, IDB_ARROW_TRIANGLES,
                               IDB_ARROW_DIAMONDS,  IDB_ARROW_OPENS,    IDB_ARROW_CIRCLE};

struct NamedColour
{
    COLORREF colour;
    LPCWSTR name;
};
// Serves twice, for the colours' names and for the palette, whose entries follow this order. The
// count of nine is also written out as a literal where the colour bar is created and in
// LayoutHorizontal, so a colour added here has to be counted there too.
const NamedColour kColours[] = {
    {RGB(0, 0, 0), L"Black"},     {RGB(255, 0, 0), L"Red"},     {RGB(255, 165, 0), L"Orange"},
    {RGB(255, 255, 0), L"Yellow"}, {RGB(0, 255, 0), L"Green"},   {RGB(0, 255, 255), L"Cyan"},
    {RGB(0, 0, 255), L"Blue"},    {RGB(128, 0, 128), L"Purple"}, {RGB(255, 255, 255), L"White"},
};

// A reference to the application's one set of options, not a copy: what OnClose assigns through it
// is what the next OnInitDialog reads.
CSkelvinOption& Options()
{
    return CCoreVantor::GetInstance().m_option;
}

// Horizontal: aligned top, no borders; vertical: aligned left with the right
// border.
void SetBarDirection(CBCGPToolBar& bar, BOOL bHorz)
{
    // Both the alignment and the border bits are cleared first; otherwise a bar that changes
    // direction would carry the bits of both forms.
    DWORD style = bar.GetBarStyle() & ~(CBRS_ALIGN_ANY | CBRS_BORDER_ANY);
    style |= bHorz ? CBRS_ALIGN_TOP : (CBRS_ALIGN_LEFT | CBRS_BORDER_RIGHT);
    bar.SetBarStyle(style);
}

// Turns the bar and returns the size it wants without applying it, because a layout needs the
// sizes of several bars before it can work out where the others go.
CSize PlaceBar(CBCGPToolBar& bar, BOOL bHorz)
{
    SetBarDirection(bar, bHorz);
    return bar.CalcFixedLayout(FALSE, bHorz);
}

void MoveBar(CWnd& bar, int x, int y, CSize size)
{
    bar.SetWindowPos(nullptr, x, y, size.cx, size.cy, SWP_NOZORDER | SWP_NOACTIVATE);
}

} // namespace

IMPLEMENT_DYNAMIC(CBCGPColorBar2, CBCGPColorBar)
IMPLEMENT_DYNCREATE(CDlgDrawtoolsBar, CDeskBarDlg)

BEGIN_MESSAGE_MAP(CDlgDrawtoolsBar, CDeskBarDlg)
    ON_WM_LBUTTONDOWN()
    ON_WM_CONTEXTMENU()
    ON_WM_MOVE()
    ON_WM_DISPLAYCHANGE()
    ON_WM_SYSCOMMAND()
    ON_WM_ERASEBKGND()
    ON_WM_TIMER()
    ON_WM_CLOSE()
    ON_MESSAGE(WM_NCLBUTTONDBLCLK, &CDlgDrawtoolsBar::OnNcLButtonDblClk)
    ON_REGISTERED_MESSAGE(g_nDrawBarAppBarMessage, &CDlgDrawtoolsBar::OnAppBarNotify)
    ON_COMMAND_RANGE(32773, 32787, &CDlgDrawtoolsBar::OnDrawTool)
    ON_COMMAND(34098, &CDlgDrawtoolsBar::OnZoom200)
    ON_COMMAND(34061, &CDlgDrawtoolsBar::OnLineTool)
    ON_COMMAND(34062, &CDlgDrawtoolsBar::OnImageTool)
    ON_COMMAND(34067, &CDlgDrawtoolsBar::OnRecognitionTool)
    ON_COMMAND_RANGE(ID_BRUSH_UPWARD, ID_BRUSH_CROSS, &CDlgDrawtoolsBar::OnBrushKind)
    ON_COMMAND_RANGE(ID_BRUSH_HIGHLIGHTER, ID_BRUSH_HIGHLIGHTER, &CDlgDrawtoolsBar::OnBrushKind)
    ON_COMMAND_RANGE(34052, 34052, &CDlgDrawtoolsBar::OnViewCommand)
    ON_COMMAND_RANGE(34122, 34122, &CDlgDrawtoolsBar::OnViewCommand)
    ON_COMMAND_RANGE(41133, 41133, &CDlgDrawtoolsBar::OnViewCommand)
    ON_COMMAND_RANGE(41132, 41132, &CDlgDrawtoolsBar::OnViewCommand)
    ON_COMMAND_RANGE(41127, 41127, &CDlgDrawtoolsBar::OnViewCommand)
    ON_COMMAND_RANGE(41148, 41148, &CDlgDrawtoolsBar::OnViewCommand)
    ON_COMMAND_RANGE(41094, 41094, &CDlgDrawtoolsBar::OnViewCommand)
    ON_COMMAND_RANGE(34019, 34019, &CDlgDrawtoolsBar::OnFrameCommand)
    ON_COMMAND_RANGE(34032, 34032, &CDlgDrawtoolsBar::OnFrameCommand)
    ON_COMMAND_RANGE(ID_DRAWBAR_UNDO, ID_DRAWBAR_REDO, &CDlgDrawtoolsBar::OnUndoRedo)
    ON_COMMAND(32772, &CDlgDrawtoolsBar::OnMagnifier)
    ON_COMMAND(34042, &CDlgDrawtoolsBar::OnBlankScreen)
    ON_COMMAND(34063, &CDlgDrawtoolsBar::OnScreenKeyboard)
    ON_COMMAND(34064, &CDlgDrawtoolsBar::OnDesktopClock)
    ON_COMMAND(34066, &CDlgDrawtoolsBar::OnArrowPoint)
    ON_COMMAND_RANGE(ID_SCREEN_CAPTURE, ID_SCREEN_CAPTURE, &CDlgDrawtoolsBar::OnCapture)
    ON_COMMAND_RANGE(34075, 34077, &CDlgDrawtoolsBar::OnCapture)
    ON_COMMAND(ID_WINDOWS_DRAWING, &CDlgDrawtoolsBar::OnWindowsDrawing)
    ON_COMMAND(34069, &CDlgDrawtoolsBar::OnWhiteboard)
    ON_COMMAND(34051, &CDlgDrawtoolsBar::OnShortcutKeys)
    ON_COMMAND(34022, &CDlgDrawtoolsBar::OnCloseBar)
    ON_COMMAND(ID_SWITCH_DISPLAY_MODE, &CDlgDrawtoolsBar::OnSwitchDisplayMode)
    ON_COMMAND(ID_SHOW_ATTENTION_TOOLS, &CDlgDrawtoolsBar::OnShowAttentionTools)
    ON_COMMAND(ID_LOCK_TOOLBOX, &CDlgDrawtoolsBar::OnLockToolBox)
    ON_COMMAND(ID_LINE_WIDTH, &CDlgDrawtoolsBar::OnLineWidth)
    ON_COMMAND(ID_LINE_TYPE, &CDlgDrawtoolsBar::OnLineType)
    ON_COMMAND(IDC_COLOR_BAR, &CDlgDrawtoolsBar::OnColorBarCommand)
    ON_MESSAGE(1254, &CDlgDrawtoolsBar::OnLineWidthPicked)
    ON_MESSAGE(1264, &CDlgDrawtoolsBar::OnLineTypePicked)
    ON_MESSAGE(1256, &CDlgDrawtoolsBar::OnCustomLineWidth)
    ON_MESSAGE(WM_IMAGETYPE_CHOSEN, &CDlgDrawtoolsBar::OnArrowStylePicked)
    ON_UPDATE_COMMAND_UI_RANGE(32773, 32774, &CDlgDrawtoolsBar::OnUpdateToolWindow)
    ON_UPDATE_COMMAND_UI(34064, &CDlgDrawtoolsBar::OnUpdateToolWindow)
    ON_UPDATE_COMMAND_UI(34066, &CDlgDrawtoolsBar::OnUpdateToolWindow)
    ON_UPDATE_COMMAND_UI(32772, &CDlgDrawtoolsBar::OnUpdateMagnifier)
    ON_UPDATE_COMMAND_UI(ID_WINDOWS_DRAWING, &CDlgDrawtoolsBar::OnUpdateWindowsDrawing)
    ON_UPDATE_COMMAND_UI(34032, &CDlgDrawtoolsBar::OnUpdateFrameVisible)
    ON_UPDATE_COMMAND_UI(41127, &CDlgDrawtoolsBar::OnUpdateFrameVisible)
    ON_UPDATE_COMMAND_UI_RANGE(41132, 41133, &CDlgDrawtoolsBar::OnUpdateFrameVisible)
    ON_UPDATE_COMMAND_UI(41094, &CDlgDrawtoolsBar::OnUpdateAutoPan)
    ON_UPDATE_COMMAND_UI(34019, &CDlgDrawtoolsBar::OnUpdateSaveToBoard)
    ON_UPDATE_COMMAND_UI_RANGE(ID_DRAWBAR_UNDO, ID_DRAWBAR_REDO, &CDlgDrawtoolsBar::OnUpdateUndoRedo)
    ON_UPDATE_COMMAND_UI(ID_SHOW_ATTENTION_TOOLS, &CDlgDrawtoolsBar::OnUpdateAttentionTools)
    ON_UPDATE_COMMAND_UI(ID_LOCK_TOOLBOX, &CDlgDrawtoolsBar::OnUpdateLockToolBox)
    ON_UPDATE_COMMAND_UI(34063, &CDlgDrawtoolsBar::OnUpdateAlways)
    ON_UPDATE_COMMAND_UI(ID_SCREEN_CAPTURE, &CDlgDrawtoolsBar::OnUpdateAlways)
    ON_UPDATE_COMMAND_UI_RANGE(32775, 32787, &CDlgDrawtoolsBar::OnUpdateAlways)
END_MESSAGE_MAP()

CDlgDrawtoolsBar::CDlgDrawtoolsBar()
    : CDeskBarDlg(IDD, nullptr), m_bAttentionTools(TRUE), m_nFullExtent(0), m_nNarrowExtent(0)
{
}

// The window is destroyed while the object is still whole, so the handlers that run during the
// destruction find their members alive. PostNcDestroy deletes nothing, so the object is not freed
// a second time.
CDlgDrawtoolsBar::~CDlgDrawtoolsBar()
{
    if (m_hWnd)
        DestroyWindow();
}

void CDlgDrawtoolsBar::PostNcDestroy()
{
    // The object belongs to its link, which makes a new one for the next
    // window.
}

BOOL CDlgDrawtoolsBar::Create(CWnd* pParent)
{
    // A FALSE from OnInitDialog does not make the creation fail; it only concerns the keyboard
    // focus. The failure is therefore read from the window handles below. The colour bar is made
    // last, and only once every tool bar succeeded, so its missing handle also stands for any
    // earlier failure.
    if (!CDeskBarDlg::Create(IDD, pParent))
        return FALSE;
    // A bar whose tool bars could not be made is no bar: say so.
    if (m_wndDrawTools.GetSafeHwnd() == nullptr || m_wndColorBar.GetSafeHwnd() == nullptr) {
        DestroyWindow();
        return FALSE;
    }
    return TRUE;
}

// --- start-up ---

BOOL CDlgDrawtoolsBar::OnInitDialog()
{
    CDeskBarDlg::OnInitDialog();
    LangLocalizeDialog(m_hWnd, IDD);
    if (!CreateToolBars() || !CreateColorBar())
        return FALSE;

    // The application bar's callback, its strips and where it was last.
    m_uCallbackMsg = g_nDrawBarAppBarMessage;
    m_nStripWidth = ::GetSystemMetrics(SM_CXDLGFRAME);
    m_nStripHeight = ::GetSystemMetrics(SM_CYDLGFRAME);
    m_rcSaved = Options().m_rcToolBox;
    // Equal left and right edges mean that no place was stored, and the bar then starts
    // horizontal. Otherwise the shape tells the form: 120 by 600 comes back vertical, 600 by 120
    // horizontal.
    const CRect saved = Options().m_rcToolBox;
    // Laid out once, in the form it was left in: each layout moves and sizes
    // every tool bar of the window.
    if (saved.left != saved.right && saved.Width() <= saved.Height())
        LayoutVertical();
    else
        LayoutHorizontal();
    // Needs the extents that the layout has just stored, and settles the window's final size
    // before it is measured for its position.
    ApplyAttentionTools();
    const CRect monitor = GetWorkMonitorRect();
    const int screenWidth = monitor.Width();
    const int screenHeight = GetScreenHeight();
    CRect window;
    GetWindowRect(&window);
    int left = 0, top = 0;
    CSize size = window.Size();
    if (saved.left == saved.right) {
        // Without a stored place the bar is centred at the top of the work monitor: 700 wide on a
        // monitor of 1920 gives a left of 610.
        left = (screenWidth - window.Width()) / 2;
        top = 0;
    } else {
        size = saved.Size();
        // Worked out relative to the monitor, whose origin is added again when the window is
        // moved. On a monitor starting at 1920, a stored left of 2000 becomes 80.
        left = saved.left - monitor.left;
        top = saved.top - monitor.top;
        if (left < 0)
            left = 0;
        if (top < 0)
            top = 0;
        // Brings back a bar whose stored place lies beyond the monitor: a left of 2000 on a
        // monitor 1920 wide, with a bar 600 wide, becomes 1320.
        if (left > screenWidth)
            left = screenWidth - size.cx;
        if (top > screenHeight)
            top = screenHeight - size.cy;
    }
    // Only the position is restored. The size stays the one the layout computed; the stored size
    // served just for the limits above.
    SetWindowPos(nullptr, monitor.left + left, monitor.top + top, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    // Not while it registers: the shows and hides of that would count as
    // the first deactivation.
    m_bAutoHideArmed = FALSE;
    InitAppBar(Options().m_nToolBoxEdge, Options().m_bToolBoxDocked);
    m_bAutoHideArmed = TRUE;
    SetTimer(kTopmostTimer, kTopmostInterval, nullptr);
    return TRUE;
}

// Stops at the first failure and leaves the bars made so far, which go with the dialog when Create
// destroys it.
BOOL CDlgDrawtoolsBar::CreateToolBars()
{
    CImageTypeControl* pArrows = m_wndArrowPicker.GetImageControl();
    // The picker is a member and can outlive a window, so it is filled only while empty; a second
    // window on the same object would otherwise add the pictures again.
    if (pArrows->GetPictureCount() == 0) {
        for (UINT nBitmap : kArrowPictures)
            if (!pArrows->vAddImage(nBitmap))
                return FALSE;
        pArrows->bInit(64, 22, CString(), TRUE);
    }

    // The hot pictures are used only above 256 colours. A display with 32 bits and one plane gives
    // 32 and gets them; one with 8 bits gives 8, and LoadButtons is passed 0 instead.
    const BOOL bHot = [] {
        HDC hdc = ::GetDC(nullptr);
        const int bits = ::GetDeviceCaps(hdc, BITSPIXEL) * ::GetDeviceCaps(hdc, PLANES);
        ::ReleaseDC(nullptr, hdc);
        return bits > 8;
    }();
    struct BarLayout
    {
        // A reference, so that the loop below creates the dialog's own member bars and not copies.
        CBCGPToolBar& bar;
        UINT nBarId;
        UINT nResource;
        UINT nHot;
        const UINT* pIDs;
        int nCount;
    };
    const BarLayout layouts[] = {
        {m_wndBoard, 530, IDR_BOARD_BAR, IDB_BOARD_HOT, kBoard, static_cast<int>(std::size(kBoard))},
        {m_wndDrawTools, 514, IDR_DRAWTOOLS_BAR, IDB_DRAWTOOLS_HOT, kDrawTools, static_cast<int>(std::size(kDrawTools))},
        {m_wndFormat, 532, IDR_LINEFORMAT_BAR, IDB_LINEFORMAT_HOT, kLineFormat,
         static_cast<int>(std::size(kLineFormat))},
        {m_wndAttention1, 190, IDR_ATTENTION1_BAR, IDB_ATTENTION1_HOT, kAttention1,
         static_cast<int>(std::size(kAttention1))},
        {m_wndAttention2, 533, IDR_ATTENTION2_BAR, IDB_ATTENTION2_HOT, kAttention2,
         static_cast<int>(std::size(kAttention2))},
    };
    for (const BarLayout& layout : layouts) {
        const DWORD style = WS_CHILD | WS_VISIBLE | CBRS_ALIGN_TOP | CBRS_BORDER_BOTTOM | CBRS_TOOLTIPS |
                            CBRS_SIZE_DYNAMIC;
        if (!layout.bar.CreateEx(this, 0, style, CRect(1, 1, 1, 1), layout.nBarId))
            return FALSE;
        if (!layout.bar.LoadButtons(layout.pIDs, layout.nCount, layout.nResource, bHot ? layout.nHot : 0, TRUE))
            return FALSE;
        layout.bar.SetBarStyle(layout.bar.GetBarStyle() & ~(CBRS_GRIPPER | CBRS_BORDER_ANY));
        // Together with the next line this sends the buttons' commands to the dialog instead of
        // the parent frame. Without it they would pass by the message map above.
        layout.bar.SetOwner(this);
        layout.bar.SetRouteCommandsViaFrame(FALSE);
    }

    return TRUE;
}

BOOL CDlgDrawtoolsBar::CreateColorBar()
{
    // Stays empty when the dialog has no placeholder; the layout that follows sizes the colour bar
    // in either case.
    CRect rc(0, 0, 0, 0);
    if (CWnd* pPlaceholder = GetDlgItem(IDC_COLOR_BAR)) {
        pPlaceholder->GetWindowRect(&rc);
        ScreenToClient(&rc);
        pPlaceholder->ShowWindow(SW_HIDE);
    }
    for (const NamedColour& entry : kColours)
        CBCGPColorBar::SetColorName(entry.colour, entry.name);
    // Made once for each object and kept when the window is made again.
    if (m_palette.GetSafeHandle() == nullptr) {
        // LOGPALETTE already contains one entry, so the buffer has room for ten while nine are
        // filled.
        std::vector<BYTE> buffer(sizeof(LOGPALETTE) + sizeof(PALETTEENTRY) * std::size(kColours));
        LOGPALETTE* pLog = reinterpret_cast<LOGPALETTE*>(buffer.data());
        // The version number Windows requires in a logical palette.
        pLog->palVersion = 0x300;
        pLog->palNumEntries = static_cast<WORD>(std::size(kColours));
        for (size_t i = 0; i < std::size(kColours); ++i)
            pLog->palPalEntry[i] = {GetRValue(kColours[i].colour), GetGValue(kColours[i].colour),
                                    GetBValue(kColours[i].colour), 0};
        if (!m_palette.CreatePalette(pLog))
            return FALSE;
    }
    m_wndColorBar.SetHorzMargin(0);
    m_wndColorBar.SetVertMargin(0);
    if (!m_wndColorBar.Create(this, WS_CHILD | WS_VISIBLE, IDC_COLOR_BAR, &m_palette, 9, rc))
        return FALSE;
    m_wndColorBar.SetColor(Options().m_clrPen);
    return TRUE;
}

void CDlgDrawtoolsBar::MakeSliderToolTip()
{
    // Set before anything can fail, so that a tool tip that could not be made is not tried again
    // at every mouse move.
    m_bToolTipTried = TRUE;
    // The bar never takes the activation from the presenter's window.
    if (!m_toolTip.Create(this, TTS_ALWAYSTIP))
        return;
    m_toolTip.Activate(TRUE);
    m_toolTip.SetMaxTipWidth(200);
    const int nSlider = m_wndFormat.CommandToIndex(ID_TRANSPARENCY_SLIDER);
    CBCGPToolbarButton* pButton = m_wndFormat.GetButton(nSlider);
    // A tool tip is tied to a window, so the slider gets one only if its button has a window of
    // its own.
    if (HWND hSlider = pButton ? pButton->GetHwnd() : nullptr) {
        CString text = LangLoadString(ID_TRANSPARENCY_SLIDER);
        // Only the part before the line break is shown; a text without a break is used whole.
        const int nBreak = text.Find(L'\n');
        if (nBreak >= 0)
            text = text.Left(nBreak);
        m_toolTip.AddTool(CWnd::FromHandle(hSlider), text);
    }
}

// --- layout ---

BOOL CDlgDrawtoolsBar::IsHorizontalForm() const
{
    // The form is not stored anywhere but read from the window's present shape. A square window
    // counts as vertical.
    CRect rc;
    GetWindowRect(&rc);
    return rc.Width() > rc.Height();
}

void CDlgDrawtoolsBar::ResizeClientKeepingRightEdge(CSize client)
{
    // Sized from where a running slide ends, which then cannot move it back.
    FinishSlide();
    CRect window, inner;
    GetWindowRect(&window);
    GetClientRect(&inner);
    // Adds what the window's frame takes to the wanted client size: a window of 620 with a client
    // width of 600 needs 720 for a client width of 700.
    const CSize size(client.cx + window.Width() - inner.Width(), client.cy + window.Height() - inner.Height());
    const CRect monitor = GetWorkMonitorRect();
    const int nRight = window.right;
    const int width = static_cast<int>(size.cx);
    // Keeps the right edge where it is, within limits. With the right edge at 1900 and a width of
    // 720 the left is 1180; with it at 500 the left would be -220 and becomes 0. The limit at the
    // monitor's right edge comes second and so has the last word.
    int left = std::max(0, nRight - width);
    left = std::min(left, static_cast<int>(monitor.right) - width);
    SetWindowPos(nullptr, left, window.top, size.cx, size.cy, SWP_NOZORDER | SWP_NOACTIVATE);
}

// Two rows, with the attention bars to their right. Take sizes of 560, 100, 120, 150 and 130 by 26
// for s1 to s5: the second row starts at y 32, the colours get 560 - 100 - 120 - 6 = 334 from x
// 106 to 440, and the format bar runs from 446 to 566, flush with the drawing tools above. The
// narrow extent is 572, the full one 728, and the client height 61.
void CDlgDrawtoolsBar::LayoutHorizontal()
{
    const CSize s1 = PlaceBar(m_wndDrawTools, TRUE);
    const CSize s2 = PlaceBar(m_wndBoard, TRUE);
    const CSize s3 = PlaceBar(m_wndFormat, TRUE);
    const CSize s4 = PlaceBar(m_wndAttention1, TRUE);
    const CSize s5 = PlaceBar(m_wndAttention2, TRUE);

    MoveBar(m_wndDrawTools, 6, 3, s1);
    const int y2 = s1.cy + 6;
    MoveBar(m_wndBoard, 6, y2, s2);
    // The colours take what the other two bars leave in the row, and never less than zero when
    // those are wider than the drawing tools.
    const CSize colours(std::max(0, static_cast<int>(s1.cx - s2.cx - s3.cx - 6)), s2.cy);
    if (CWnd* pPlaceholder = GetDlgItem(IDC_COLOR_BAR))
        MoveBar(*pPlaceholder, s2.cx + 6, y2, colours);
    // One column for each colour gives a single row; the vertical form uses one column instead.
    m_wndColorBar.SetColumnsNumber(9);
    MoveBar(m_wndColorBar, s2.cx + 6, y2, colours);
    MoveBar(m_wndFormat, s1.cx - s3.cx + 6, y2, s3);

    m_nNarrowExtent = s1.cx + 12;
    MoveBar(m_wndAttention1, s1.cx + 12, 3, s4);
    MoveBar(m_wndAttention2, s1.cx + 12, s1.cy + 6, s5);
    m_nFullExtent = s1.cx + 12 + std::max(s4.cx, s5.cx) + 6;

    ResizeClientKeepingRightEdge(CSize(m_bAttentionTools ? m_nFullExtent : m_nNarrowExtent, s1.cy + 6 + s5.cy + 3));
}

// The horizontal layout with the axes exchanged: two columns, the attention bars below them, and
// extents that are heights. With heights of 400, 90 and 70 for s1 to s3, the colours get 234 from
// y 96 to 330, and the format bar runs from 336 to 406, where the drawing tools end too.
void CDlgDrawtoolsBar::LayoutVertical()
{
    const CSize s1 = PlaceBar(m_wndDrawTools, FALSE);
    const CSize s2 = PlaceBar(m_wndBoard, FALSE);
    const CSize s3 = PlaceBar(m_wndFormat, FALSE);
    const CSize s4 = PlaceBar(m_wndAttention1, FALSE);
    const CSize s5 = PlaceBar(m_wndAttention2, FALSE);

    MoveBar(m_wndDrawTools, 3, 6, s1);
    const int x2 = s1.cx + 6;
    MoveBar(m_wndBoard, x2, 6, s2);
    const CSize colours(s2.cx, std::max(0, static_cast<int>(s1.cy - s2.cy - s3.cy - 6)));
    if (CWnd* pPlaceholder = GetDlgItem(IDC_COLOR_BAR))
        MoveBar(*pPlaceholder, x2, s2.cy + 6, colours);
    m_wndColorBar.SetColumnsNumber(1);
    MoveBar(m_wndColorBar, x2, s2.cy + 6, colours);
    MoveBar(m_wndFormat, x2, s1.cy - s3.cy + 6, s3);

    m_nNarrowExtent = s1.cy + 12;
    MoveBar(m_wndAttention1, 3, s1.cy + 12, s4);
    MoveBar(m_wndAttention2, s1.cx + 6, s1.cy + 12, s5);
    m_nFullExtent = s1.cy + 12 + std::max(s4.cy, s5.cy) + 6;

    ResizeClientKeepingRightEdge(CSize(s1.cx + 6 + s5.cx + 3, m_bAttentionTools ? m_nFullExtent : m_nNarrowExtent));
}

// Shows or hides the two attention bars and fits the window to the matching extent, along its
// longer side only. It moves no tool bar, so the last layout must have been made for the window's
// present form.
void CDlgDrawtoolsBar::ApplyAttentionTools()
{
    const int nShow = m_bAttentionTools ? SW_SHOWNOACTIVATE : SW_HIDE;
    m_wndAttention1.ShowWindow(nShow);
    m_wndAttention2.ShowWindow(nShow);
    FinishSlide();
    CRect window, inner;
    GetWindowRect(&window);
    GetClientRect(&inner);
    const int extent = m_bAttentionTools ? m_nFullExtent : m_nNarrowExtent;
    if (window.Width() > window.Height()) {
        // The bar grows or shrinks at its left: its right edge stays put,
        // where the presenter's hand found the attention tools.
        const int width = extent + window.Width() - inner.Width();
        // With a frame of 20 and the right edge at 1900, hiding the tools takes the client from
        // 728 to 572: the width goes from 748 to 592 and the left from 1152 to 1308.
        SetWindowPos(nullptr, window.right - width, window.top, width, window.Height(),
                     SWP_NOZORDER | SWP_NOACTIVATE);
    } else {
        // The vertical form keeps its top edge and grows or shrinks at the bottom.
        const int height = extent + window.Height() - inner.Height();
        SetWindowPos(nullptr, 0, 0, window.Width(), height, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    }
    RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW | RDW_ALLCHILDREN);
}

void CDlgDrawtoolsBar::ToggleOrientation()
{
    if (IsHorizontalForm())
        LayoutVertical();
    else
        LayoutHorizontal();
    // Has to follow the layout, since it takes the direction from the window's new shape and the
    // size from the new extents.
    ApplyAttentionTools();
}

// The full height of the monitor nearest to the bar, task bar included; if that monitor cannot be
// asked, the height of the primary one.
int CDlgDrawtoolsBar::GetScreenHeight()
{
    MONITORINFOEXW info = {};
    info.cbSize = sizeof info;
    if (!MonitorApi().GetMonitorInfo(MonitorApi().MonitorFromWindow(m_hWnd, MONITOR_DEFAULTTONEAREST), &info))
        return ::GetSystemMetrics(SM_CYSCREEN);
    return info.rcMonitor.bottom - info.rcMonitor.top;
}

void CDlgDrawtoolsBar::GetAllowedSideEdges(BOOL* pRight, BOOL* pLeft)
{
    const int edges = static_cast<const CDlgDrawtoolsBar*>(this)->GetAllowedSideEdges();
    *pLeft = (edges & 1) != 0;
    *pRight = (edges & 2) != 0;
}

// Tells which sides the bar may dock to, as bits: 1 for left, 2 for right. A single monitor allows
// both. With several, the primary one allows left, the rightmost other one right, and the rest
// neither. With monitors at 0 (primary), 1920 and 3840, a bar on them gets 1, 0 and 2. The primary
// test comes first, so a primary monitor that is also the rightmost gets left only.
int CDlgDrawtoolsBar::GetAllowedSideEdges() const
{
    const int kLeft = 1, kRight = 2;
    const int count = CMonitors::GetMonitorCount();
    if (count <= 1)
        return kLeft | kRight;
    HMONITOR hMine = MonitorApi().MonitorFromWindow(m_hWnd, MONITOR_DEFAULTTONEAREST);
    if (CMonitor(hMine).IsPrimaryMonitor())
        return kLeft;
    CMonitors monitors;
    HMONITOR hLast = nullptr;
    LONG lastLeft = LONG_MIN;
    for (int i = 0; i < count; ++i) {
        const CMonitor monitor = monitors.GetMonitor(i);
        CRect rc;
        monitor.GetMonitorRect(&rc);
        // Compares left edges, starting below any real coordinate so that monitors left of the
        // primary one, with negative values, count too. Of two with the same left edge the first
        // one found is kept.
        if (rc.left > lastLeft) {
            lastLeft = rc.left;
            hLast = monitor.GetHandle();
        }
    }
    return hMine == hLast ? kRight : 0;
}

// --- keys, mouse and window messages ---

BOOL CDlgDrawtoolsBar::PreTranslateMessage(MSG* pMsg)
{
    const BOOL bMine = pMsg->hwnd == m_hWnd || ::IsChild(m_hWnd, pMsg->hwnd);
    if (bMine && pMsg->message == WM_KEYDOWN) {
        // Escape runs the command of the 34052 button and is swallowed, as is Return below; the
        // dialog's own handling would turn them into Cancel and OK.
        if (pMsg->wParam == VK_ESCAPE) {
            SendMessage(WM_COMMAND, 34052, 0);
            return TRUE;
        }
        if (pMsg->wParam == VK_RETURN)
            return TRUE;
    }
    switch (pMsg->message) {
    case WM_KEYDOWN:
    case WM_SYSKEYDOWN:
    case WM_MOUSEMOVE:
    case WM_LBUTTONDOWN:
    case WM_LBUTTONUP:
    case WM_RBUTTONDOWN:
    case WM_RBUTTONUP:
    case WM_MBUTTONDOWN:
    case WM_MBUTTONUP:
        // The tool tip is made at the first mouse message over the bar, not at start-up; key
        // messages do not cause it.
        if (!m_bToolTipTried && bMine && pMsg->message != WM_KEYDOWN && pMsg->message != WM_SYSKEYDOWN)
            MakeSliderToolTip();
        if (m_toolTip.GetSafeHwnd())
            m_toolTip.RelayEvent(pMsg);
        break;
    default:
        break;
    }
    // The message is sent to the view and still goes on to the base class. Escape and Return have
    // already returned on key-down, but their key-ups do get here.
    if (bMine && (pMsg->message == WM_KEYDOWN || pMsg->message == WM_KEYUP)) {
        // The drawing keys work while the bar has the focus.
        if (HWND hView = g_pViewLink->GetViewWnd())
            ::SendMessageW(hView, pMsg->message, pMsg->wParam, pMsg->lParam);
    }
    return CDeskBarDlg::PreTranslateMessage(pMsg);
}

void CDlgDrawtoolsBar::OnLButtonDown(UINT nFlags, CPoint point)
{
    (void)nFlags;
    // The whole surface drags the bar like a caption.
    ClientToScreen(&point);
    // The system's own move loop takes over from here. A non-client message carries screen
    // coordinates, hence the conversion above.
    PostMessage(WM_NCLBUTTONDOWN, HTCAPTION, MAKELPARAM(point.x, point.y));
}

// The message ends here, because the default answer to a double click on a caption is to maximize
// or restore the window.
LRESULT CDlgDrawtoolsBar::OnNcLButtonDblClk(WPARAM, LPARAM)
{
    ToggleOrientation();
    return 0;
}

void CDlgDrawtoolsBar::OnContextMenu(CWnd* pWnd, CPoint pos)
{
    (void)pWnd;
    CMenu menu;
    if (!menu.LoadMenu(IDR_MAIN_POPUP))
        return;
    LangLocalizeMenu(menu.GetSafeHmenu(), IDR_MAIN_POPUP);
    CMenu* pPopup = menu.GetSubMenu(kDrawToolsPopup);
    if (pPopup == nullptr)
        return;
    g_pMainFrameLink->FillMonitorMenu(pPopup, 3);
    // Both coordinates are -1 when the menu was asked for from the keyboard; it then opens at the
    // mouse pointer.
    if (pos.x == -1 && pos.y == -1)
        ::GetCursorPos(&pos);
    // A pop-up menu closes on a click elsewhere only if its owner is the foreground window, and
    // the empty message posted afterwards completes that arrangement. The chosen command comes to
    // this dialog as WM_COMMAND.
    SetForegroundWindow();
    ::TrackPopupMenu(pPopup->GetSafeHmenu(), TPM_LEFTALIGN | TPM_RIGHTBUTTON, pos.x, pos.y, 0, m_hWnd, nullptr);
    PostMessage(WM_NULL);
}

// Dragging the bar onto another monitor makes that one the work monitor, unless the tool box is
// locked. This runs at every step of a drag, so it returns early while the bar is still on the
// work monitor.
void CDlgDrawtoolsBar::OnMove(int x, int y)
{
    CDeskBarDlg::OnMove(x, y);
    if (Options().m_bLockToolBox)
        return;
    HMONITOR hMine = MonitorApi().MonitorFromWindow(m_hWnd, MONITOR_DEFAULTTONEAREST);
    const CRect work = GetWorkMonitorRect();
    // The work monitor is known here only as a rectangle; its centre point gives the handle to
    // compare with.
    HMONITOR hWorking = MonitorApi().MonitorFromPoint(work.CenterPoint(), MONITOR_DEFAULTTONEAREST);
    if (hMine == nullptr || hMine == hWorking)
        return;
    g_pToolsLink->SwitchWorkMonitor(hMine, FALSE);
    if (g_pDeskBarLink->GetDeskBarWnd())
        g_pDeskBarLink->RefreshMonitorChoice();
}

void CDlgDrawtoolsBar::OnDisplayChange(UINT, int, int)
{
    const CRect monitor = GetWorkMonitorRect();
    // Ended before the window is measured, so that the correction starts from a resting place and
    // no later step of the slide undoes it.
    FinishSlide();
    CRect rc;
    GetWindowRect(&rc);
    const POINT pt = PulledInsideMonitor(rc, monitor, {0, 0});
    SetWindowPos(nullptr, pt.x, pt.y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

void CDlgDrawtoolsBar::OnSysCommand(UINT nID, LPARAM lParam)
{
    // The system uses the low four bits of the command itself, so they are masked off: 0xF063
    // still counts as SC_CLOSE. Closing this way only hides the bar; storing its place and
    // destroying it is left to OnClose.
    if ((nID & 0xFFF0) == SC_CLOSE) {
        ShowWindow(SW_HIDE);
        return;
    }
    CDeskBarDlg::OnSysCommand(nID, lParam);
}

// TRUE tells Windows that the background is done, so it is not erased again over the visual
// manager's fill.
BOOL CDlgDrawtoolsBar::OnEraseBkgnd(CDC* pDC)
{
    CRect rc;
    GetClientRect(&rc);
    CBCGPVisualManager::GetInstance()->OnFillDialogBackground(pDC, this, rc);
    return TRUE;
}

// Gives the client positions, along the longer side, where the bar may end: with the extents 572
// and 728 both while the attention tools are shown, else just 572. Extents are zero before the
// first layout and are then left out; nMax bounds what is written.
int CDlgDrawtoolsBar::GetGroupEnds(int* pEnds, int nMax, BOOL* pVertical) const
{
    if (pVertical)
        *pVertical = !IsHorizontalForm();
    int count = 0;
    if (count < nMax && m_nNarrowExtent > 0)
        pEnds[count++] = m_nNarrowExtent;
    if (count < nMax && m_bAttentionTools && m_nFullExtent > 0)
        pEnds[count++] = m_nFullExtent;
    return count;
}

void CDlgDrawtoolsBar::OnTimer(UINT_PTR nIDEvent)
{
    if (nIDEvent == kTopmostTimer)
        g_pToolsLink->KeepToolWindowsOnTop();
    // Every timer, this one too, drives the application bar's hiding.
    CDeskBarDlg::OnTimer(nIDEvent);
}

void CDlgDrawtoolsBar::OnClose()
{
    // The place to store is where the bar is when out, not its hidden one.
    if (m_bRegistered && !m_bShown)
        RestoreBar();
    // Stored where the bar ends, not at a step of its slide out.
    FinishSlide();
    CRect rc;
    GetWindowRect(&rc);
    // These three values are what OnInitDialog starts from next time. They are taken before any
    // window is destroyed, while the rectangle and the docking state still hold.
    Options().m_rcToolBox = rc;
    Options().m_nToolBoxEdge = GetState();
    Options().m_bToolBoxDocked = m_bDocked;
    KillTimer(kTopmostTimer);
    for (CWnd* pBar : std::initializer_list<CWnd*>{&m_wndBoard, &m_wndDrawTools, &m_wndFormat, &m_wndAttention1,
                                                   &m_wndAttention2})
        if (pBar->GetSafeHwnd())
            pBar->DestroyWindow();
    m_pLineWidthWnd.reset();
    m_pLineTypeWnd.reset();
    CDeskBarDlg::OnClose();
    // Ends the window but not the object, since PostNcDestroy leaves that to its owner. The colour
    // bar, not in the list above, goes as a child of the dialog.
    DestroyWindow();
}

LRESULT CDlgDrawtoolsBar::OnAppBarNotify(WPARAM wParam, LPARAM lParam)
{
    return OnAppBarCallbackMsg(wParam, lParam);
}

// The dialog and its base class come first, then the main frame. Requests to update a button take
// the same way, so a command handled by the frame also gets its enabled and checked state there.
BOOL CDlgDrawtoolsBar::OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo)
{
    if (CDeskBarDlg::OnCmdMsg(nID, nCode, pExtra, pHandlerInfo))
        return TRUE;
    HWND hFrame = g_pMainFrameLink->GetFrameWnd();
    // Finds the frame's real object or nothing; a temporary wrapper would not have the frame's own
    // handlers. The comparison with this keeps the call from going round in a circle.
    CWnd* pFrame = hFrame ? CWnd::FromHandlePermanent(hFrame) : nullptr;
    return pFrame && pFrame != this && pFrame->OnCmdMsg(nID, nCode, pExtra, pHandlerInfo);
}
