/*
 * Runs the pointer page and its advanced dialog, which treat the shared options differently. The
 * page stores a choice at once and applies it, while the dialog edits copies and writes them back
 * only on OK, after which the page applies them. A click on the preview opens the picker; its
 * message comes back through OnWndMsg to ChoosePicture, which stores the path and repaints the
 * preview. The picker's window is created with the page and destroyed with it.
 */
#include "pointer/settings/PagePointer.h"

#include "foundation/UiLanguage.h"
#include "pointer/app/CoreVantor.h"
#include "pointer/app/TessalyMain.h"
#include "pointer/res/SettingsRes.h"

#include <commctrl.h>
#include <gdiplus.h>

namespace {

// The picker's id in its messages, and its cells.
const int kPickerId = 2;
const int kCellSize = 48;

} // namespace

CDlgPointer::CDlgPointer() : CSettingsPage(IDD_PAGE_POINTER, 4002)
{
}

CDlgPointer::~CDlgPointer()
{
    // Normally WM_DESTROY has already removed the picker window; this covers the case where it is
    // still there when the page object goes.
    if (m_picker.GetSafeHwnd())
        m_picker.DestroyWindow();
}

void CDlgPointer::ApplyEffectOptions()
{
    if (g_pTessalyMain)
        g_pTessalyMain->ApplyPointerOptions();
}

void CDlgPointer::LoadPictures()
{
    // The pictures are loaded before the window is created, because the window takes its size from
    // the control's rectangle.
    CPointerPictureControl* pictures = m_picker.GetPictureControl();
    CString folder = CCoreVantor::GetInstance().m_strProgramFolder + L"model\\pointer";
    pictures->bInit(kCellSize, kCellSize, folder, TRUE);
    // Hidden until the preview is clicked; the page owns it.
    m_picker.Create(0, pictures->GetControlRect(), this, kPickerId, 0, TRUE);
}

void CDlgPointer::InitPage()
{
    m_resizer.Add(::GetDlgItem(m_hWnd, 1263), AnchorLeft | AnchorRight | AnchorTop | AnchorBottom);
    m_resizer.Add(::GetDlgItem(m_hWnd, 1275), AnchorLeft | AnchorRight | AnchorTop);
    SetControlSkin(1273, kSkinNoColor, &m_fontTitle, RGB(0, 51, 153));
    SetControlSkin(IDC_PTR_PREVIEW_HINT, kSkinNoColor, nullptr, RGB(0, 0, 255));
    for (int id : {1245, 1246, 1247, 1293, 1343, 1345, 1347})
        SetControlSkin(id, kSkinNoColor, &m_fontLabel, kSkinNoColor);

    // Must come before SelectPath below, which searches the pictures loaded here.
    LoadPictures();
    CTessalyOption& option = Option();
    CPointerPictureControl* pictures = m_picker.GetPictureControl();
    // A stored picture that is not offered gives way to the first one.
    if (pictures->SelectPath(option.m_strPointerImage) == 1)
        option.m_strPointerImage = pictures->GetSelectedPath();
    // Each entry carries the option value as item data, so neither the list position nor the text
    // key has to match it: Rectangle is value 2 with key 1010, Round Rectangle value 3 with key
    // 1009.
    const struct
    {
        int value;
        LPCWSTR key;
        LPCWSTR name;
    } shapes[] = {{0, L"1007", L"Circle"}, {1, L"1008", L"Ellipse"}, {2, L"1010", L"Rectangle"},
                  {3, L"1009", L"Round Rectangle"}};
    for (int combo : {IDC_PTR_HIGHLIGHT_SHAPE, IDC_PTR_SPOT_SHAPE})
        for (const auto& shape : shapes) {
            const LRESULT item = ::SendDlgItemMessageW(m_hWnd, combo, CB_ADDSTRING, 0,
                                                       (LPARAM)(LPCWSTR)LangGetText(shape.key, shape.name));
            ::SendDlgItemMessageW(m_hWnd, combo, CB_SETITEMDATA, (WPARAM)item, shape.value);
        }
    AddHotKeyEdit(IDC_PTR_SPOT_HOTKEY, HotKeySpotlight);
    AddHotKeyEdit(IDC_PTR_HIGHLIGHT_HOTKEY, HotKeyHighlight);
    AddHotKeyEdit(IDC_PTR_PICTURE_HOTKEY, HotKeyPointer);
    AddCheck(IDC_PTR_AUTO_OFF, &option.m_bAutoOff);
    ::SendDlgItemMessageW(m_hWnd, IDC_PTR_AUTO_SPIN, UDM_SETRANGE32, 1, 600);
}

void CDlgPointer::LoadOptions()
{
    if (!m_hWnd)
        return;
    CTessalyOption& option = Option();
    LoadSharedControls();
    m_bFilling = TRUE;
    ::SetDlgItemInt(m_hWnd, IDC_PTR_AUTO_SECONDS, (UINT)option.m_nAutoOffSeconds, TRUE);
    // Each pair holds a combo box id and the stored shape to select in it.
    const int shapes[2][2] = {{IDC_PTR_HIGHLIGHT_SHAPE, option.m_nHighlightShape},
                              {IDC_PTR_SPOT_SHAPE, option.m_nSpotlightShape}};
    for (const auto& shape : shapes) {
        const LRESULT count = ::SendDlgItemMessageW(m_hWnd, shape[0], CB_GETCOUNT, 0, 0);
        // The entry is found by its item data, not by its position. A stored value that no entry
        // carries leaves the selection as it was.
        for (LRESULT i = 0; i < count; ++i)
            if (::SendDlgItemMessageW(m_hWnd, shape[0], CB_GETITEMDATA, (WPARAM)i, 0) == shape[1])
                ::SendDlgItemMessageW(m_hWnd, shape[0], CB_SETCURSEL, (WPARAM)i, 0);
    }
    // Options can be loaded again after InitPage and then hold no picture; the picker's current
    // selection fills the gap.
    if (option.m_strPointerImage.IsEmpty())
        option.m_strPointerImage = m_picker.GetPictureControl()->GetSelectedPath();
    ::InvalidateRect(::GetDlgItem(m_hWnd, IDC_PTR_PREVIEW), nullptr, TRUE);
    m_bFilling = FALSE;
    EnableAutoOffControls();
    UpdateActivateButtons();
}

void CDlgPointer::UpdateActivateButtons()
{
    if (!m_hWnd)
        return;
    // The type counts only while the pointer is on. As there is a single type, at most one of the
    // three buttons shows as active; without a main window none does.
    const BOOL on = g_pTessalyMain && g_pTessalyMain->m_bPointerOn;
    const int type = g_pTessalyMain ? g_pTessalyMain->m_nPointerType : PointerNone;
    SetActivateText(IDC_PTR_SPOT_ACTIVATE, on && type == PointerSpotlight);
    SetActivateText(IDC_PTR_HIGHLIGHT_ACTIVATE, on && type == PointerHighlight);
    SetActivateText(IDC_PTR_PICTURE_ACTIVATE, on && type == PointerPicture);
}

void CDlgPointer::EnableAutoOffControls()
{
    if (!m_hWnd)
        return;
    // The auto-off settings can be changed only while the pointer is off, or when there is no main
    // window.
    const BOOL off = !g_pTessalyMain || !g_pTessalyMain->m_bPointerOn;
    for (int id : {IDC_PTR_AUTO_OFF, IDC_PTR_AUTO_SECONDS, IDC_PTR_AUTO_SPIN})
        ::EnableWindow(::GetDlgItem(m_hWnd, id), off);
}

void CDlgPointer::ChoosePicture(const CString& path)
{
    // A file that has gone since the picker read the folder leaves the stored picture in place.
    if (path.IsEmpty() || ::GetFileAttributesW(path) == INVALID_FILE_ATTRIBUTES)
        return;
    // Stored before the repaint and the apply call, since DrawPreview reads the path from the
    // option.
    Option().m_strPointerImage = path;
    ::InvalidateRect(::GetDlgItem(m_hWnd, IDC_PTR_PREVIEW), nullptr, TRUE);
    ApplyEffectOptions();
}

void CDlgPointer::OpenPicker()
{
    // With no pictures there is nothing to choose, so the popup stays hidden.
    if (!m_picker.GetSafeHwnd() || m_picker.GetPictureControl()->GetCellCount() == 0)
        return;
    // Below the preview, left edges aligned.
    RECT preview;
    ::GetWindowRect(::GetDlgItem(m_hWnd, IDC_PTR_PREVIEW), &preview);
    // The preview's rectangle is in screen coordinates and is used as it is. The two zeros are a
    // size, which SWP_NOSIZE makes the call ignore.
    m_picker.SetWindowPos(nullptr, preview.left, preview.bottom, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_SHOWWINDOW);
    m_picker.SetFocus();
}

void CDlgPointer::DrawPreview(const DRAWITEMSTRUCT& item)
{
    ::FillRect(item.hDC, &item.rcItem, ::GetSysColorBrush(COLOR_BTNFACE));
    // The background is painted by now, so an empty path or a picture that cannot be read leaves a
    // plain button-face area.
    const CString& path = Option().m_strPointerImage;
    if (path.IsEmpty())
        return;
    // The file is opened anew for each paint, so the preview follows the option without a cached
    // image. GDI+ must have been started before this runs.
    Gdiplus::Image picture(path);
    if (picture.GetLastStatus() != Gdiplus::Ok)
        return;
    Gdiplus::Graphics graphics(item.hDC);
    // The picture is stretched to the whole item; its proportions are not kept.
    graphics.DrawImage(&picture, (INT)item.rcItem.left, (INT)item.rcItem.top,
                       (INT)(item.rcItem.right - item.rcItem.left), (INT)(item.rcItem.bottom - item.rcItem.top));
}

BOOL CDlgPointer::OnPageCommand(UINT id, UINT code)
{
    if (!g_pTessalyMain)
        return FALSE;
    if (code == BN_CLICKED) {
        switch (id) {
        case IDC_PTR_SPOT_ACTIVATE: g_pTessalyMain->TogglePointer(PointerSpotlight); break;
        case IDC_PTR_HIGHLIGHT_ACTIVATE: g_pTessalyMain->TogglePointer(PointerHighlight); break;
        case IDC_PTR_PICTURE_ACTIVATE: g_pTessalyMain->TogglePointer(PointerPicture); break;
        case IDC_PTR_ADVANCED: {
            CDlgPointerEffectAdv advanced;
            // On OK the dialog has already written the options, so they only need applying here.
            // After Cancel nothing has changed.
            if (advanced.DoModal() == IDOK)
                ApplyEffectOptions();
            return TRUE;
        }
        case IDC_PTR_PREVIEW: OpenPicker(); return TRUE;
        default: return FALSE;
        }
        // Only the three Activate cases reach this point; the other cases return from inside the
        // switch.
        UpdateActivateButtons();
        return TRUE;
    }
    if (code == CBN_SELCHANGE && (id == IDC_PTR_HIGHLIGHT_SHAPE || id == IDC_PTR_SPOT_SHAPE)) {
        const LRESULT selected = ::SendDlgItemMessageW(m_hWnd, id, CB_GETCURSEL, 0, 0);
        // Nothing selected: the command counts as handled and the stored shape stays.
        if (selected < 0)
            return TRUE;
        const int shape = (int)::SendDlgItemMessageW(m_hWnd, id, CB_GETITEMDATA, (WPARAM)selected, 0);
        (id == IDC_PTR_HIGHLIGHT_SHAPE ? Option().m_nHighlightShape : Option().m_nSpotlightShape) = shape;
        ApplyEffectOptions();
        return TRUE;
    }
    // EN_CHANGE arrives with each edit, so typing 45 stores 4 and then 45. An emptied box or a
    // value such as 601 is ignored, and the last accepted number stays. The limits match the range
    // of the spin control.
    if (code == EN_CHANGE && id == IDC_PTR_AUTO_SECONDS) {
        BOOL translated = FALSE;
        const int seconds = (int)::GetDlgItemInt(m_hWnd, id, &translated, TRUE);
        if (translated && seconds >= 1 && seconds <= 600)
            Option().m_nAutoOffSeconds = seconds;
        return TRUE;
    }
    return FALSE;
}

BOOL CDlgPointer::OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult)
{
    if (message == kPointerPictureChosen && lParam == kPickerId) {
        // The message only says that a choice was made; the path is read from the picture control.
        ChoosePicture(m_picker.GetPictureControl()->GetSelectedPath());
        if (pResult)
            *pResult = 0;
        return TRUE;
    }
    // No return here: the base class must still see WM_DESTROY. The picker goes first, while the
    // page that owns it still exists.
    if (message == WM_DESTROY && m_picker.GetSafeHwnd())
        m_picker.DestroyWindow();
    if (message == WM_DRAWITEM && wParam == IDC_PTR_PREVIEW && lParam) {
        DrawPreview(*reinterpret_cast<const DRAWITEMSTRUCT*>(lParam));
        if (pResult)
            *pResult = TRUE;
        return TRUE;
    }
    // For WM_SETCURSOR, wParam is the window under the mouse. Returning TRUE as the result keeps
    // the default handling from putting the arrow back.
    if (message == WM_SETCURSOR && (HWND)wParam == ::GetDlgItem(m_hWnd, IDC_PTR_PREVIEW)) {
        ::SetCursor(::LoadCursorW(nullptr, IDC_HAND));
        if (pResult)
            *pResult = TRUE;
        return TRUE;
    }
    return CSettingsPage::OnWndMsg(message, wParam, lParam, pResult);
}

// --- the advanced dialog ---

CDlgPointerEffectAdv::CDlgPointerEffectAdv() : CSettingsPage(IDD_ADV_POINTER, 4002)
{
    // The copies must be filled before InitPage runs, because it binds the sliders and colour
    // wells to the addresses of these members.
    const CTessalyOption& option = Option();
    m_nSpotWidth = option.m_nSpotlightWidth;
    m_nSpotHeight = option.m_nSpotlightHeight;
    m_nSpotOpacity = option.m_nSpotlightOpacity;
    m_crSpot = option.m_crSpotlight;
    m_nHighlightWidth = option.m_nHighlightWidth;
    m_nHighlightHeight = option.m_nHighlightHeight;
    m_nHighlightOpacity = option.m_nHighlightOpacity;
    m_crHighlight = option.m_crHighlight;
    m_nPointerOpacity = option.m_nPointerOpacity;
    // Only keys captured during this run of the dialog are written back on OK.
    m_bKeyChanged[0] = m_bKeyChanged[1] = FALSE;
}

void CDlgPointerEffectAdv::InitPage()
{
    for (int id : {1336, 1337, 1338, 1339})
        SetControlSkin(id, kSkinNoColor, &m_fontLabel, kSkinNoColor);
    // The sizes stay 0 without a main window. Any size below 20 is replaced by that of the primary
    // screen, so that a slider's upper limit does not fall under its lower limit of 20.
    int width = 0, height = 0;
    if (g_pTessalyMain)
        g_pTessalyMain->GetMonitorSize(width, height);
    if (width < 20)
        width = ::GetSystemMetrics(SM_CXSCREEN);
    if (height < 20)
        height = ::GetSystemMetrics(SM_CYSCREEN);
    AddSlider(IDC_APTR_POINTER_OPACITY, 0, &m_nPointerOpacity, 0, 100);
    AddSlider(IDC_APTR_HL_WIDTH_SLIDER, IDC_APTR_HL_WIDTH_EDIT, &m_nHighlightWidth, 20, width);
    AddSlider(IDC_APTR_HL_HEIGHT_SLIDER, IDC_APTR_HL_HEIGHT_EDIT, &m_nHighlightHeight, 20, height);
    AddSlider(IDC_APTR_HL_OPACITY, 0, &m_nHighlightOpacity, 0, 100);
    AddSlider(IDC_APTR_SP_WIDTH_SLIDER, IDC_APTR_SP_WIDTH_EDIT, &m_nSpotWidth, 20, width);
    AddSlider(IDC_APTR_SP_HEIGHT_SLIDER, IDC_APTR_SP_HEIGHT_EDIT, &m_nSpotHeight, 20, height);
    AddSlider(IDC_APTR_SP_OPACITY, 0, &m_nSpotOpacity, 0, 100);
    AddColourWell(IDC_APTR_HL_COLOUR, &m_crHighlight);
    AddColourWell(IDC_APTR_SP_COLOUR, &m_crSpot);
    AddHotKeyEdit(IDC_APTR_INCREASE, HotKeySizeIncrease);
    AddHotKeyEdit(IDC_APTR_DECREASE, HotKeySizeDecrease);
}

void CDlgPointerEffectAdv::OnHotKeyCaptured(int editId, int hotKeyId, const CHotKey& key)
{
    // Kept and shown only; nothing is registered before OK.
    const int index = hotKeyId == HotKeySizeIncrease ? 0 : 1;
    // Slot 0 is the increase key and slot 1 the decrease key, the same order as the ids array in
    // OnOK. Capturing again replaces the earlier key.
    m_keys[index] = key;
    m_bKeyChanged[index] = TRUE;
    ::SetDlgItemTextW(m_hWnd, editId, key.GetDisplayText());
}

BOOL CDlgPointerEffectAdv::PreTranslateMessage(MSG* pMsg)
{
    // Unlike a page, the dialog ends on Esc (outside the hot-key edits,
    // which take the key as a hot key).
    return CSkinDialog::PreTranslateMessage(pMsg);
}

void CDlgPointerEffectAdv::OnOK()
{
    CTessalyOption& option = Option();
    // The order must match the slots filled by OnHotKeyCaptured.
    const int ids[2] = {HotKeySizeIncrease, HotKeySizeDecrease};
    for (int i = 0; i < 2; ++i) {
        if (!m_bKeyChanged[i])
            continue;
        // The old combination is released before the stored key is replaced, so the new one can be
        // registered under the same id. A key that is not enabled is stored but stays
        // unregistered.
        CHotKey::Unregister(ids[i]);
        CHotKey* stored = option.GetHotKey(ids[i]);
        *stored = m_keys[i];
        if (stored->m_nEnabled)
            stored->Register(ids[i]);
    }
    // The opacity sliders are read now; the sizes come from the edits.
    m_nSpotOpacity = (int)::SendDlgItemMessageW(m_hWnd, IDC_APTR_SP_OPACITY, TBM_GETPOS, 0, 0);
    m_nHighlightOpacity = (int)::SendDlgItemMessageW(m_hWnd, IDC_APTR_HL_OPACITY, TBM_GETPOS, 0, 0);
    m_nPointerOpacity = (int)::SendDlgItemMessageW(m_hWnd, IDC_APTR_POINTER_OPACITY, TBM_GETPOS, 0, 0);
    // The shared values change only from here on, so leaving through OnCancel keeps the old sizes,
    // opacities and colours.
    option.m_nSpotlightWidth = m_nSpotWidth;
    option.m_nSpotlightHeight = m_nSpotHeight;
    option.m_nSpotlightOpacity = m_nSpotOpacity;
    option.m_crSpotlight = m_crSpot;
    option.m_nHighlightWidth = m_nHighlightWidth;
    option.m_nHighlightHeight = m_nHighlightHeight;
    option.m_nHighlightOpacity = m_nHighlightOpacity;
    option.m_nPointerOpacity = m_nPointerOpacity;
    option.m_crHighlight = m_crHighlight;
    // Comes last because the sliders above are read from the dialog's window. IDOK is what makes
    // the page apply the new values.
    EndDialog(IDOK);
}
