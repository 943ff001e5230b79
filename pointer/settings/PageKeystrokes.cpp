/*
 * Fills the keystroke page and writes its choices straight into the shared options. InitPage binds
 * the sliders, the colour well and the hot-key edit to their option fields and fills the font list
 * once; LoadOptions then shows the stored values, and OnPageCommand takes font choices and the
 * filter button. A change made there reaches the running effect through ApplyEffectOptions, which
 * does nothing while there is no main window.
 */
#include "pointer/settings/PageKeystrokes.h"

#include "pointer/app/CoreVantor.h"
#include "pointer/app/TessalyMain.h"
#include "pointer/res/SettingsRes.h"
#include "pointer/settings/DlgFilter.h"

#include <set>

namespace {

int CALLBACK AddFamily(const LOGFONTW* font, const TEXTMETRICW*, DWORD, LPARAM data)
{
    // A family is reported once for each character set it supports; the set keeps one copy of the
    // name and sorts the names for the list.
    reinterpret_cast<std::set<CString>*>(data)->insert(font->lfFaceName);
    return 1;
}

} // namespace

CDlgKeystrokes::CDlgKeystrokes() : CSettingsPage(IDD_PAGE_KEYSTROKES, 4004)
{
}

int CDlgKeystrokes::EffectIndex() const
{
    return EffectKeystrokes;
}

int* CDlgKeystrokes::ActivationOption()
{
    return &Option().m_bKeystrokesStandalone;
}

void CDlgKeystrokes::ApplyEffectOptions()
{
    if (g_pTessalyMain)
        g_pTessalyMain->ApplyKeystrokeOptions();
}

void CDlgKeystrokes::InitPage()
{
    // One item per font family of the screen.
    std::set<CString> families;
    HDC screen = ::GetDC(nullptr);
    LOGFONTW any = {};
    // DEFAULT_CHARSET with an empty face name asks for the families of all character sets.
    any.lfCharSet = DEFAULT_CHARSET;
    ::EnumFontFamiliesExW(screen, &any, AddFamily, reinterpret_cast<LPARAM>(&families), 0);
    ::ReleaseDC(nullptr, screen);
    // Names that begin with @ are the vertical-writing variants of families listed anyway.
    for (const CString& face : families)
        if (!face.IsEmpty() && face[0] != L'@')
            ::SendDlgItemMessageW(m_hWnd, IDC_KEYS_FONT, CB_ADDSTRING, 0, (LPARAM)(LPCWSTR)face);

    CTessalyOption& option = Option();
    for (int id : {1331, 1332, 1278, 1325, 1336})
        SetControlSkin(id, kSkinNoColor, &m_fontLabel, kSkinNoColor);
    AddHotKeyEdit(IDC_PAGE_HOTKEY, HotKeyKeystrokes);
    AddSlider(IDC_KEYS_FADE_SLIDER, IDC_KEYS_FADE_EDIT, &option.m_nKeystrokeFade, 1, 100);
    AddSlider(IDC_KEYS_SIZE_SLIDER, IDC_KEYS_SIZE_EDIT, &option.m_nKeystrokeFontSize, 10, 96);
    AddSlider(IDC_KEYS_OPACITY, 0, &option.m_nKeystrokeOpacity, 1, 100);
    AddColourWell(IDC_KEYS_COLOUR, &option.m_crKeystroke);
}

void CDlgKeystrokes::LoadOptions()
{
    if (!m_hWnd)
        return;
    LoadSharedControls();
    m_bFilling = TRUE;
    // Also a face that is not installed shows, and stays stored.
    ::SetDlgItemTextW(m_hWnd, IDC_KEYS_FONT, Option().m_strKeystrokeFont);
    m_bFilling = FALSE;
    UpdateEnableStates();
}

BOOL CDlgKeystrokes::OnPageCommand(UINT id, UINT code)
{
    if (id == IDC_KEYS_FONT && code == CBN_SELCHANGE) {
        const LRESULT selected = ::SendDlgItemMessageW(m_hWnd, IDC_KEYS_FONT, CB_GETCURSEL, 0, 0);
        if (selected < 0)
            return TRUE;
        const LRESULT length = ::SendDlgItemMessageW(m_hWnd, IDC_KEYS_FONT, CB_GETLBTEXTLEN, (WPARAM)selected, 0);
        // CB_GETLBTEXT takes no buffer size, so the length is checked first. The buffer has 32 * 4
        // = 128 characters, which leaves 127 for the name and one for the terminator.
        if (length < 0 || length >= LF_FACESIZE * 4)
            return TRUE;
        wchar_t face[LF_FACESIZE * 4] = {};
        ::SendDlgItemMessageW(m_hWnd, IDC_KEYS_FONT, CB_GETLBTEXT, (WPARAM)selected, (LPARAM)face);
        Option().m_strKeystrokeFont = face;
        ApplyEffectOptions();
        return TRUE;
    }
    if (id == IDC_KEYS_FILTER && code == BN_CLICKED) {
        CDlgFilter filter;
        // A cancelled filter dialog leaves the running effect alone.
        if (filter.DoModal() == IDOK)
            ApplyEffectOptions();
        return TRUE;
    }
    return FALSE;
}
