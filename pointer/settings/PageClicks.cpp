/*
 * Settings page for the click effect. InitPage ties the slider, colour wells and check boxes to
 * option fields by address, while the duration and the sound file are handled here: LoadOptions
 * fills them, and OnPageCommand leads their edits to the methods below. Those edits go straight
 * into the shared options.
 */
#include "pointer/settings/PageClicks.h"

#include "framework/DataExchange.h"
#include "pointer/app/CoreVantor.h"
#include "pointer/app/TessalyMain.h"
#include "pointer/res/SettingsRes.h"

#include <commctrl.h>
#include <commdlg.h>

CDlgDrawClicks::CDlgDrawClicks() : CSettingsPage(IDD_PAGE_CLICKS, 4003)
{
}

int CDlgDrawClicks::EffectIndex() const
{
    return EffectClicks;
}

int* CDlgDrawClicks::ActivationOption()
{
    return &Option().m_bClicksStandalone;
}

void CDlgDrawClicks::ApplyEffectOptions()
{
    // Without a main object the new values simply stay in the options.
    if (g_pTessalyMain)
        g_pTessalyMain->ApplyClickOptions();
}

void CDlgDrawClicks::InitPage()
{
    CTessalyOption& option = Option();
    for (int id : {1275, 1296, 1298, 1299, 1300, 1302})
        SetControlSkin(id, kSkinNoColor, &m_fontLabel, kSkinNoColor);
    AddHotKeyEdit(IDC_PAGE_HOTKEY, HotKeyMouseClicks);
    AddSlider(IDC_CLICKS_RADIUS_SLIDER, IDC_CLICKS_RADIUS_EDIT, &option.m_nClickRadius, 15, 100);
    AddColourWell(IDC_CLICKS_LEFT_COLOUR, &option.m_crLeftClick);
    AddColourWell(IDC_CLICKS_RIGHT_COLOUR, &option.m_crRightClick);
    AddCheck(IDC_CLICKS_RIGHT_CHECK, &option.m_bRightClickColor);
    AddCheck(IDC_CLICKS_EXPAND, &option.m_bExpandClicks);
    AddCheck(IDC_CLICKS_SOUND, &option.m_bClickSound);
    ::SendDlgItemMessageW(m_hWnd, IDC_CLICKS_DURATION_SPIN, UDM_SETRANGE32, 1, 20);
}

void CDlgDrawClicks::LoadOptions()
{
    if (!m_hWnd)
        return;
    LoadSharedControls();
    // Setting an edit's text sends EN_CHANGE at once; the flag marks such changes as the page's
    // own, not the user's.
    m_bFilling = TRUE;
    ::SetDlgItemInt(m_hWnd, IDC_CLICKS_DURATION, (UINT)Option().m_nClickDuration, TRUE);
    ::SetDlgItemTextW(m_hWnd, IDC_CLICKS_SOUND_FILE, Option().m_strClickSound);
    m_bFilling = FALSE;
    UpdateEnableStates();
}

BOOL CDlgDrawClicks::OnPageCommand(UINT id, UINT code)
{
    if (id == IDC_CLICKS_DURATION && code == EN_CHANGE) {
        OnDurationChanged();
        return TRUE;
    }
    if (id == IDC_CLICKS_BROWSE && code == BN_CLICKED) {
        OnBrowse();
        return TRUE;
    }
    if (id == IDC_CLICKS_SOUND_FILE && code == EN_KILLFOCUS) {
        // Stored on leaving the field, so a half-typed path does not get into the options; text
        // beyond MAX_PATH - 1 characters is cut off.
        wchar_t path[MAX_PATH] = {};
        ::GetDlgItemTextW(m_hWnd, IDC_CLICKS_SOUND_FILE, path, MAX_PATH);
        Option().m_strClickSound = path;
        return TRUE;
    }
    return FALSE;
}

void CDlgDrawClicks::OnDurationChanged()
{
    int duration = 0;
    // Text that cannot be read as a number makes DDX_Text throw, and the option keeps its old
    // value.
    try {
        CDataExchange dx(this, TRUE);
        DDX_Text(&dx, IDC_CLICKS_DURATION, duration);
    } catch (CException* e) {
        e->Delete();
        return;
    }
    // Stored even when out of range: the application then brings it back
    // into range and the page shows the corrected value.
    Option().m_nClickDuration = duration;
    // A range failure ends just this block: for 25 the check against 1 to 20 throws, the exception
    // is deleted and ApplyEffectOptions below still runs.
    try {
        CDataExchange dx(this, TRUE);
        dx.PrepareEditCtrl(IDC_CLICKS_DURATION);
        DDV_MinMaxInt(&dx, duration, 1, 20);
    } catch (CException* e) {
        e->Delete();
    }
    ApplyEffectOptions();
    ::SetFocus(::GetDlgItem(m_hWnd, IDC_CLICKS_DURATION));
}

void CDlgDrawClicks::OnBrowse()
{
    wchar_t path[MAX_PATH] = {};
    OPENFILENAMEW open = {sizeof open};
    open.hwndOwner = m_hWnd;
    // Pairs of label and pattern, each string ended by a null, with an extra null closing the
    // list.
    open.lpstrFilter = L"Wave files (*.wav)\0*.wav\0\0";
    open.lpstrFile = path;
    open.nMaxFile = MAX_PATH;
    open.Flags = OFN_FILEMUSTEXIST | OFN_EXPLORER | OFN_HIDEREADONLY;
    if (!::GetOpenFileNameW(&open))
        return;
    m_bFilling = TRUE;
    ::SetDlgItemTextW(m_hWnd, IDC_CLICKS_SOUND_FILE, path);
    m_bFilling = FALSE;
    // Written directly, since text set by the program brings no EN_KILLFOCUS that would store it.
    Option().m_strClickSound = path;
}
