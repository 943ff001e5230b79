/*
 * Runs the shared behaviour of a settings page: controls registered in InitPage are tied by id to
 * option fields, filled from them, and written back as the user works them. OnInitDialog sets that
 * order. OnWndMsg then routes commands and slider releases to the entry with the matching id,
 * which stores the value and calls ApplyEffectOptions. m_bInitialized and m_bFilling keep text set
 * by the code from being taken for user input. Hot-key edits take another path: a window subclass
 * builds a CHotKey from the key message and passes it to OnHotKeyCaptured.
 */
#include "pointer/settings/SettingsPage.h"

#include "foundation/Guarded.h"
#include "foundation/UiLanguage.h"
#include "framework/DataExchange.h"
#include "pointer/app/CoreVantor.h"
#include "pointer/app/HelpViewer.h"
#include "pointer/app/TessalyMain.h"
#include "pointer/res/SettingsRes.h"

#include <commctrl.h>
#include <commdlg.h>

namespace {

const COLORREF kTitleColour = RGB(0, 51, 153);

BOOL IsModifierKey(UINT vk)
{
    return vk == VK_SHIFT || vk == VK_CONTROL || vk == VK_MENU || vk == VK_LWIN || vk == VK_RWIN;
}

} // namespace

CSettingsPage::CSettingsPage(UINT templateId, DWORD helpContext)
    : CSkinDialog(templateId), m_bInitialized(FALSE), m_bFilling(FALSE), m_nHelpContext(helpContext)
{
}

CTessalyOption& CSettingsPage::Option()
{
    return CCoreVantor::GetInstance().m_option;
}

BOOL CSettingsPage::CreatePage(CWnd* parent, const CRect& area)
{
    // Create sends WM_INITDIALOG before it returns, so OnInitDialog has registered the anchors at
    // the template's size and filled the controls before the page is moved to its area.
    if (!Create(m_lpszTemplateName, parent))
        return FALSE;
    ::SetWindowPos(m_hWnd, nullptr, area.left, area.top, area.Width(), area.Height(),
                   SWP_NOZORDER | SWP_NOACTIVATE | SWP_HIDEWINDOW);
    return TRUE;
}

BOOL CSettingsPage::OnInitDialog()
{
    CSkinDialog::OnInitDialog();
    Guarded(L"CSettingsPage", L"OnInitDialog", [&] {
        LangLocalizeDialog(m_hWnd, (UINT)(UINT_PTR)m_lpszTemplateName);
        m_resizer.Add(::GetDlgItem(m_hWnd, IDC_PAGE_BAND), AnchorLeft | AnchorRight | AnchorTop);
        m_resizer.Add(::GetDlgItem(m_hWnd, IDC_PAGE_SEP_TOP), AnchorLeft | AnchorRight | AnchorTop);
        m_resizer.Add(::GetDlgItem(m_hWnd, IDC_PAGE_SEP_MIDDLE), AnchorLeft | AnchorRight | AnchorTop);
        m_resizer.Add(::GetDlgItem(m_hWnd, IDC_PAGE_SEP_BOTTOM), AnchorLeft | AnchorRight | AnchorBottom);
        SetControlSkin(IDC_PAGE_TITLE1, kSkinNoColor, &m_fontTitle, kTitleColour);
        SetControlSkin(IDC_PAGE_TITLE2, kSkinNoColor, &m_fontTitle, kTitleColour);
        SetControlSkin(IDC_PAGE_LABEL_HOTKEY, kSkinNoColor, &m_fontLabel, kSkinNoColor);
        SetControlSkin(IDC_PAGE_LABEL_TOGGLE, kSkinNoColor, &m_fontLabel, kSkinNoColor);
        // InitPage must come before LoadOptions: it fills the lists that LoadSharedControls walks,
        // and AddSlider sets the ranges. A trackbar clamps a position to its range, so 300 sent
        // while the default 0 to 100 still held would end at 100.
        InitPage();
        LoadOptions();
        m_bInitialized = TRUE;
        AfterInit();
    });
    return TRUE;
}

// --- registration ---

void CSettingsPage::AddHotKeyEdit(int editId, int hotKeyId)
{
    // The entry is kept even when the control is missing. LoadSharedControls and
    // PreTranslateMessage both look edits up in this list.
    m_hotKeyEdits.push_back({editId, hotKeyId});
    HWND edit = ::GetDlgItem(m_hWnd, editId);
    if (edit)
        CaptureKeysIn(edit, [this, editId, hotKeyId](HWND, const CHotKey& key) {
            OnHotKeyCaptured(editId, hotKeyId, key);
        });
}

void CSettingsPage::AddSlider(int sliderId, int editId, int* option, int minimum, int maximum)
{
    // The pointer is kept, not the value, so the option must live as long as the page. An editId
    // of 0 means a slider without a paired edit.
    m_sliders.push_back({sliderId, editId, option});
    ::SendDlgItemMessageW(m_hWnd, sliderId, TBM_SETRANGE, TRUE, MAKELPARAM(minimum, maximum));
}

void CSettingsPage::AddColourWell(int id, int* colour)
{
    // The swatch is on the heap because the window is subclassed to that very object: when m_wells
    // grows, its entries move but the swatch keeps its address. A missing control still gets an
    // entry, with a swatch tied to no window.
    Well well{id, colour, std::make_unique<CPictureCtrl>()};
    if (HWND item = ::GetDlgItem(m_hWnd, id))
        well.swatch->SubclassWindow(item);
    m_wells.push_back(std::move(well));
}

void CSettingsPage::AddCheck(int id, int* option)
{
    m_checks.push_back({id, option});
}

void CSettingsPage::LoadSharedControls()
{
    // Setting the text of an edit sends EN_CHANGE before the call returns. While the flag is up
    // OnWndMsg ignores it, so loading does not write options back or apply them once per field.
    m_bFilling = TRUE;
    for (const HotKeyEdit& edit : m_hotKeyEdits) {
        const CHotKey* key = Option().GetHotKey(edit.hotKeyId);
        ::SetDlgItemTextW(m_hWnd, edit.editId, key ? (LPCWSTR)key->GetDisplayText() : L"");
    }
    for (const Slider& slider : m_sliders) {
        ::SendDlgItemMessageW(m_hWnd, slider.sliderId, TBM_SETPOS, TRUE, *slider.option);
        if (slider.editId)
            ::SetDlgItemInt(m_hWnd, slider.editId, (UINT)*slider.option, TRUE);
    }
    for (const Check& check : m_checks)
        ::CheckDlgButton(m_hWnd, check.id, *check.option ? BST_CHECKED : BST_UNCHECKED);
    for (const Well& well : m_wells)
        well.swatch->SetColor((COLORREF)*well.colour);
    if (int* activation = ActivationOption())
        ::CheckRadioButton(m_hWnd, IDC_PAGE_WITH_POINTER, IDC_PAGE_STANDALONE,
                           *activation ? IDC_PAGE_STANDALONE : IDC_PAGE_WITH_POINTER);
    m_bFilling = FALSE;
}

// --- the effect ---

BOOL CSettingsPage::IsEffectOn() const
{
    if (!g_pTessalyMain)
        return FALSE;
    switch (EffectIndex()) {
    case EffectPointer: return g_pTessalyMain->m_bPointerOn;
    case EffectClicks: return g_pTessalyMain->m_bClicksOn;
    case EffectKeystrokes: return g_pTessalyMain->m_bKeystrokesOn;
    case EffectLiveDraw: return g_pTessalyMain->m_bLiveDrawOn;
    case EffectLiveZoom: return g_pTessalyMain->m_bLiveZoomOn;
    default: return FALSE;
    }
}

void CSettingsPage::ToggleEffect()
{
    if (!g_pTessalyMain)
        return;
    switch (EffectIndex()) {
    case EffectClicks: g_pTessalyMain->ToggleMouseClicks(); break;
    case EffectKeystrokes: g_pTessalyMain->ToggleKeystrokes(); break;
    case EffectLiveDraw: g_pTessalyMain->ToggleLiveDraw(); break;
    case EffectLiveZoom: g_pTessalyMain->ToggleLiveZoom(Option().m_nZoomMode); break;
    default: break;
    }
}

void CSettingsPage::SetActivateText(int id, BOOL on)
{
    ::SetDlgItemTextW(m_hWnd, id, on ? LangGetText(L"916", L"Deactivate") : LangGetText(L"915", L"Activate"));
}

void CSettingsPage::UpdateActivateButtons()
{
    if (m_hWnd)
        SetActivateText(IDC_PAGE_ACTIVATE, IsEffectOn());
}

void CSettingsPage::UpdateEnableStates()
{
    // 0 means the effect follows the pointer effect, so its own hot key and Activate button are
    // greyed; any other value enables both. Without an activation option only the button text is
    // refreshed.
    if (int* activation = ActivationOption()) {
        ::EnableWindow(::GetDlgItem(m_hWnd, IDC_PAGE_HOTKEY), *activation != 0);
        ::EnableWindow(::GetDlgItem(m_hWnd, IDC_PAGE_ACTIVATE), *activation != 0);
    }
    UpdateActivateButtons();
}

void CSettingsPage::OnActivationChosen()
{
    int* activation = ActivationOption();
    if (!activation || !g_pTessalyMain)
        return;
    // The option still holds the former mode here, and comparing it with the button tells a real
    // change from a click on the mode already chosen. That is why the toggles come before the new
    // value is stored. Going back from standalone leaves a running effect on if the pointer effect
    // is on too.
    const BOOL standalone = ::IsDlgButtonChecked(m_hWnd, IDC_PAGE_STANDALONE) == BST_CHECKED;
    // An effect that followed the pointer effect must not stay on where no
    // key or pointer switches it off again.
    if (standalone && !*activation && IsEffectOn())
        ToggleEffect();
    else if (!standalone && *activation && IsEffectOn() && !g_pTessalyMain->m_bPointerOn)
        ToggleEffect();
    *activation = standalone;
    ApplyEffectOptions();
    g_pTessalyMain->FireActivationChanged();
    UpdateEnableStates();
}

// --- hot keys ---

BOOL CSettingsPage::CaptureKey(UINT vk, LPARAM keyData, CHotKey& key)
{
    if (IsModifierKey(vk))
        return FALSE;
    const BOOL ctrl = ::GetKeyState(VK_CONTROL) < 0;
    const BOOL shift = ::GetKeyState(VK_SHIFT) < 0;
    const BOOL alt = ::GetKeyState(VK_MENU) < 0;
    const BOOL win = ::GetKeyState(VK_LWIN) < 0 || ::GetKeyState(VK_RWIN) < 0;
    // Bit 24 of keyData marks an extended key. The Up key of the arrow block sends 0x01480001,
    // which gives 1 here; the number pad's Up sends 0x00480001, which gives 0, though both have
    // the code VK_UP.
    key.Set(ctrl, shift, alt, 1, (int)vk, win, (keyData >> 24) & 1);
    key.m_nRegistered = 1;
    key.Validate();
    return TRUE;
}

void CSettingsPage::OnHotKeyCaptured(int editId, int hotKeyId, const CHotKey& key)
{
    CHotKey* stored = Option().GetHotKey(hotKeyId);
    if (!stored)
        return;
    // The old combination is released under this id before the new one is registered with it. A
    // key whose m_nEnabled is 0 is still stored, but stays unregistered.
    CHotKey::Unregister(hotKeyId);
    *stored = key;
    if (stored->m_nEnabled)
        stored->Register(hotKeyId);
    // The captured key counts as registered here: a conflict shows from the
    // next reload on, while the client hears of it at once.
    ::SetDlgItemTextW(m_hWnd, editId, key.GetDisplayText());
    if (g_pTessalyMain && hotKeyId != HotKeyLiveDrawClear)
        g_pTessalyMain->FireHotkeyTexts();
}

void CSettingsPage::CaptureKeysIn(HWND edit, KeyCapturedFn onKey)
{
    ::SetWindowSubclass(edit, CaptureEditProc, 1, reinterpret_cast<DWORD_PTR>(new KeyCapturedFn(std::move(onKey))));
}

LRESULT CALLBACK CSettingsPage::CaptureEditProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam, UINT_PTR,
                                                DWORD_PTR data)
{
    // Points to the heap copy made in CaptureKeysIn, which belongs to the subclass. WM_NCDESTROY
    // is the last message the window gets, so the copy is freed there.
    KeyCapturedFn* onKey = reinterpret_cast<KeyCapturedFn*>(data);
    switch (msg) {
    case WM_KEYDOWN:
    // Combinations with Alt arrive as this message. Because 0 is returned without default
    // handling, Alt+F4 in the edit is captured instead of closing a window.
    case WM_SYSKEYDOWN: {
        CHotKey key;
        if (!CaptureKey((UINT)wParam, lParam, key))
            break;
        (*onKey)(hwnd, key);
        return 0;
    }
    // The edit shows the key's name, never the character it types.
    case WM_CHAR:
    case WM_SYSCHAR:
    case WM_DEADCHAR:
    case WM_SYSDEADCHAR:
        return 0;
    case WM_GETDLGCODE:
        // Makes the dialog manager leave Tab, Enter, Escape and the arrows to the edit; otherwise
        // they would move the focus or press a button and could not be captured.
        return DLGC_WANTALLKEYS | ::DefSubclassProc(hwnd, msg, wParam, lParam);
    case WM_NCDESTROY:
        ::RemoveWindowSubclass(hwnd, CaptureEditProc, 1);
        delete onKey;
        break;
    default:
        break;
    }
    return ::DefSubclassProc(hwnd, msg, wParam, lParam);
}

BOOL CSettingsPage::PreTranslateMessage(MSG* pMsg)
{
    // A page never closes: Escape and Enter outside the hot-key edits do
    // nothing.
    if (pMsg->message == WM_KEYDOWN && (pMsg->wParam == VK_ESCAPE || pMsg->wParam == VK_RETURN)
        && (pMsg->hwnd == m_hWnd || ::IsChild(m_hWnd, pMsg->hwnd))) {
        const int id = ::GetDlgCtrlID(pMsg->hwnd);
        for (const HotKeyEdit& edit : m_hotKeyEdits)
            if (edit.editId == id)
                return CSkinDialog::PreTranslateMessage(pMsg);
        return TRUE;
    }
    return CSkinDialog::PreTranslateMessage(pMsg);
}

// --- sliders, edits, wells ---

void CSettingsPage::OnSliderReleased(int sliderId)
{
    for (const Slider& slider : m_sliders) {
        if (slider.sliderId != sliderId)
            continue;
        *slider.option = (int)::SendDlgItemMessageW(m_hWnd, sliderId, TBM_GETPOS, 0, 0);
        if (slider.editId) {
            // SetDlgItemInt sends EN_CHANGE at once. Without the flag it would come back through
            // OnPairedEditChanged, which would apply the options a second time and move the focus
            // to the edit.
            m_bFilling = TRUE;
            ::SetDlgItemInt(m_hWnd, slider.editId, (UINT)*slider.option, TRUE);
            m_bFilling = FALSE;
        }
        ApplyEffectOptions();
        return;
    }
    OnPageSlider((UINT)sliderId);
}

void CSettingsPage::OnPairedEditChanged(const Slider& slider)
{
    int value = 0;
    // Text that is no number, such as a field just emptied, leaves DDX_Text by an exception, and
    // option and slider keep their last value. The exception is thrown by pointer and has to be
    // released with Delete.
    try {
        CDataExchange dx(this, TRUE);
        DDX_Text(&dx, slider.editId, value);
    } catch (CException* e) {
        e->Delete();
        return;
    }
    *slider.option = value;
    ::SendDlgItemMessageW(m_hWnd, slider.sliderId, TBM_SETPOS, TRUE, value);
    ApplyEffectOptions();
    ::SetFocus(::GetDlgItem(m_hWnd, slider.editId));
}

void CSettingsPage::OnWellClicked(const Well& well)
{
    static COLORREF custom[16] = {};
    CHOOSECOLORW choose = {sizeof choose};
    choose.hwndOwner = m_hWnd;
    choose.rgbResult = RGB(0, 0, 0);
    choose.lpCustColors = custom;
    if (!::ChooseColorW(&choose))
        return;
    *well.colour = (int)choose.rgbResult;
    well.swatch->SetColor(choose.rgbResult);
    ApplyEffectOptions();
}

void CSettingsPage::OpenHelp()
{
    OpenTessalyHelp(0x000F /* HH_HELP_CONTEXT */, m_nHelpContext);
}

BOOL CSettingsPage::OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult)
{
    switch (message) {
    case WM_COMMAND: {
        const UINT id = LOWORD(wParam);
        const UINT code = HIWORD(wParam);
        if (!m_bInitialized || m_bFilling)
            break;
        if (code == EN_CHANGE) {
            for (const Slider& slider : m_sliders)
                if (slider.editId == (int)id) {
                    OnPairedEditChanged(slider);
                    return TRUE;
                }
        }
        // Both codes are 0, so it is the id that tells what was clicked.
        if (code == STN_CLICKED || code == BN_CLICKED) {
            for (const Well& well : m_wells)
                if (well.id == (int)id) {
                    OnWellClicked(well);
                    return TRUE;
                }
            for (const Check& check : m_checks)
                if (check.id == (int)id) {
                    *check.option = ::IsDlgButtonChecked(m_hWnd, id) == BST_CHECKED;
                    ApplyEffectOptions();
                    return TRUE;
                }
            if (ActivationOption() && (id == IDC_PAGE_WITH_POINTER || id == IDC_PAGE_STANDALONE)) {
                OnActivationChosen();
                return TRUE;
            }
            if (id == IDC_PAGE_ACTIVATE && EffectIndex() >= 0) {
                ToggleEffect();
                UpdateActivateButtons();
                return TRUE;
            }
        }
        if (OnPageCommand(id, code))
            return TRUE;
        break;
    }
    case WM_NOTIFY: {
        const NMHDR* header = reinterpret_cast<const NMHDR*>(lParam);
        // A trackbar sends this when the mouse lets it go, so a drag writes the option once and
        // not at each step.
        if (header && header->code == NM_RELEASEDCAPTURE && m_bInitialized) {
            OnSliderReleased((int)header->idFrom);
            if (pResult)
                *pResult = 0;
            return TRUE;
        }
        break;
    }
    case WM_HSCROLL:
        // The keyboard moves a slider without capturing the mouse.
        if (LOWORD(wParam) == TB_ENDTRACK && lParam && m_bInitialized && ::GetCapture() != (HWND)lParam) {
            OnSliderReleased(::GetDlgCtrlID((HWND)lParam));
            return TRUE;
        }
        break;
    case WM_SETCURSOR:
        for (const Well& well : m_wells) {
            if (::GetDlgItem(m_hWnd, well.id) == (HWND)wParam) {
                ::SetCursor(::LoadCursorW(nullptr, IDC_HAND));
                // A TRUE result ends the cursor processing; otherwise the control would put its
                // own cursor back over the hand.
                if (pResult)
                    *pResult = TRUE;
                return TRUE;
            }
        }
        break;
    case WM_SIZE:
        m_resizer.Resize(m_hWnd);
        break;
    // Handled here because the default handling would pass WM_HELP up to the parent window.
    case WM_HELP:
        OpenHelp();
        if (pResult)
            *pResult = TRUE;
        return TRUE;
    default:
        break;
    }
    return CSkinDialog::OnWndMsg(message, wParam, lParam, pResult);
}
