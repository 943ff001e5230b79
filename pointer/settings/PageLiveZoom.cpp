/*
 * Drives the live-zoom page, whose controls are usable only where the main window reports the
 * magnifier as available. LoadOptions shows the stored mode, inversion and level; OnPageCommand
 * and OnPageSlider store changes and pass them to the main window. Storing comes first in both,
 * and a zoom that is already running is then changed in place. UpdateTips and UpdateEnableStates
 * both follow IsAvailable, so the text and the controls agree.
 */
#include "pointer/settings/PageLiveZoom.h"

#include "foundation/UiLanguage.h"
#include "pointer/app/CoreVantor.h"
#include "pointer/app/TessalyMain.h"
#include "pointer/res/SettingsRes.h"

#include <commctrl.h>

CDlgLiveZoom::CDlgLiveZoom() : CSettingsPage(IDD_PAGE_LIVEZOOM, 4014)
{
}

BOOL CDlgLiveZoom::IsAvailable() const
{
    // The main window's one flag, which follows whether the magnifier can
    // run here; the page keeps no version test of its own.
    return g_pTessalyMain && g_pTessalyMain->IsLiveZoomAvailable();
}

int CDlgLiveZoom::EffectIndex() const
{
    return EffectLiveZoom;
}

void CDlgLiveZoom::ApplyEffectOptions()
{
    if (g_pTessalyMain)
        g_pTessalyMain->ApplyLiveZoomOptions();
}

void CDlgLiveZoom::InitPage()
{
    for (int id : {IDC_PAGE_LABEL_HOTKEY, IDC_PAGE_LABEL_TOGGLE, 1302})
        SetControlSkin(id, kSkinNoColor, &m_fontLabel, kSkinNoColor);
    // Blue goes with the wheel hint and red with the message that zoom is not supported. The
    // colour is picked once here by the same test UpdateTips uses for the text.
    SetControlSkin(IDC_PAGE_TIPS, kSkinNoColor, &m_fontText, IsAvailable() ? RGB(0, 0, 255) : RGB(255, 0, 0));
    ::SendDlgItemMessageW(m_hWnd, IDC_ZOOM_LEVEL, TBM_SETRANGE, TRUE, MAKELPARAM(100, 1000));
    ::SendDlgItemMessageW(m_hWnd, IDC_ZOOM_LEVEL, TBM_SETPAGESIZE, 0, 50);
    AddHotKeyEdit(IDC_PAGE_HOTKEY, HotKeyLiveZoom);
    AddCheck(IDC_ZOOM_DRAW, &Option().m_bDrawWithZoom);
}

void CDlgLiveZoom::AfterInit()
{
    UpdateTips();
    UpdateEnableStates();
}

void CDlgLiveZoom::ShowLevel(int level)
{
    CString text;
    text.Format(L"%d%%", level);
    ::SetDlgItemTextW(m_hWnd, IDC_ZOOM_LEVEL_TEXT, text);
}

void CDlgLiveZoom::LoadOptions()
{
    if (!m_hWnd)
        return;
    const CTessalyOption& option = Option();
    LoadSharedControls();
    m_bFilling = TRUE;
    // A stored mode outside 0 to 2, such as 5, shows as mode 0; the option itself is not
    // corrected. The button is found by adding the mode to IDC_ZOOM_FULL, so the three ids must be
    // consecutive and in mode order.
    const int mode = option.m_nZoomMode >= 0 && option.m_nZoomMode <= 2 ? option.m_nZoomMode : 0;
    ::CheckRadioButton(m_hWnd, IDC_ZOOM_FULL, IDC_ZOOM_WINDOW, IDC_ZOOM_FULL + mode);
    ::CheckDlgButton(m_hWnd, IDC_ZOOM_INVERT, option.m_bZoomInvert ? BST_CHECKED : BST_UNCHECKED);
    ::SendDlgItemMessageW(m_hWnd, IDC_ZOOM_LEVEL, TBM_SETPOS, TRUE, option.m_nZoomLevel);
    ShowLevel(option.m_nZoomLevel);
    m_bFilling = FALSE;
    UpdateEnableStates();
}

void CDlgLiveZoom::UpdateEnableStates()
{
    const BOOL available = IsAvailable();
    for (int id : {IDC_PAGE_HOTKEY, IDC_PAGE_ACTIVATE, IDC_ZOOM_FULL, IDC_ZOOM_LENS, IDC_ZOOM_WINDOW, IDC_ZOOM_INVERT,
                   IDC_ZOOM_DRAW, IDC_ZOOM_LEVEL})
        ::EnableWindow(::GetDlgItem(m_hWnd, id), available);
    // The button caption depends on the running state, not only on availability, so it is
    // refreshed separately.
    UpdateActivateButtons();
}

void CDlgLiveZoom::UpdateTips()
{
    if (!IsAvailable()) {
        ::SetDlgItemTextW(m_hWnd, IDC_PAGE_TIPS,
                          LangGetText(L"1026", L"LiveZoom mode is only supported on Windows Vista and higher. "));
        return;
    }
    // The wheel key has its own numbering, with Alt as 2 and Shift as 3; it is not a set of
    // modifier bits. Any other value leaves the name empty in the sentence.
    CString key;
    switch (Option().m_nZoomWheelKey) {
    case 1: key = LangGetText(L"1019", L"Ctrl"); break;
    case 2: key = LangGetText(L"1021", L"Alt"); break;
    case 3: key = LangGetText(L"1020", L"Shift"); break;
    case 4: key = LangGetText(L"1022", L"Windows"); break;
    case 5: key = LangGetText(L"1023", L"Left Button"); break;
    default: break;
    }
    CString tips;
    tips.Format(LangGetFormat(L"1025", L"Tips: After the Full-Screen mode is activated, you can use the mouse scroll "
                                     L"wheel to zoom in/out the screen while holding the %s down. "),
                (LPCWSTR)key);
    ::SetDlgItemTextW(m_hWnd, IDC_PAGE_TIPS, tips);
}

BOOL CDlgLiveZoom::OnPageCommand(UINT id, UINT code)
{
    // FALSE reports the command as not handled. Clicks on the draw-with-zoom box also end in FALSE
    // below, since InitPage binds that box through AddCheck.
    if (code != BN_CLICKED || !g_pTessalyMain)
        return FALSE;
    if (id >= IDC_ZOOM_FULL && id <= IDC_ZOOM_WINDOW) {
        // Kept before the option is overwritten, so that clicking the mode already chosen does not
        // set it again on a running magnifier.
        const int previous = Option().m_nZoomMode;
        Option().m_nZoomMode = (int)(id - IDC_ZOOM_FULL);
        // A running magnifier changes to the chosen mode at once and keeps
        // the level it was zoomed to (the mode change reports the state).
        CLiveZoomImplementBase* zoom = g_pTessalyMain->GetLiveZoomEffect();
        if (g_pTessalyMain->m_bLiveZoomOn && previous != Option().m_nZoomMode && zoom)
            zoom->SetMode(Option().m_nZoomMode);
        else
            g_pTessalyMain->FireStateChanged();
        return TRUE;
    }
    if (id == IDC_ZOOM_INVERT) {
        Option().m_bZoomInvert = ::IsDlgButtonChecked(m_hWnd, IDC_ZOOM_INVERT) == BST_CHECKED;
        ApplyEffectOptions();
        return TRUE;
    }
    return FALSE;
}

void CDlgLiveZoom::OnPageSlider(UINT id)
{
    if (id != IDC_ZOOM_LEVEL)
        return;
    const int level = (int)::SendDlgItemMessageW(m_hWnd, IDC_ZOOM_LEVEL, TBM_GETPOS, 0, 0);
    // Stored before the two apply calls, because neither is given the level as an argument.
    Option().m_nZoomLevel = level;
    ShowLevel(level);
    ApplyEffectOptions();
    // A running zoom goes to the new level at once.
    if (g_pTessalyMain)
        g_pTessalyMain->ApplyLiveZoomLevel();
}
