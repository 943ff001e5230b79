/*
 * Connects a row of music controls to the player window and to the Windows mixer. Presses on Play
 * go to CMusicWnd, and the button is then redrawn from the player's state. The volume path starts
 * in ConnectMixer, which opens the device, looks up the speaker line's volume control and takes
 * the slider's range from it; reading and writing the volume work only after those steps. Slider
 * moves are written to the mixer, and mixer change messages move the slider back in step.
 * Destroying the window closes the mixer and frees the button images.
 */
#include "whiteboard/deskbar/DlgMusic.h"

#include "foundation/Guarded.h"
#include "foundation/UiLanguage.h"
#include "framework/DC.h"
#include "framework/DataExchange.h"
#include "framework/ResourceHandle.h"
#include "framework/WndMessages.h"
#include "whiteboard/app/CoreVantor.h"
#include "whiteboard/app/VqVisualManager.h"
#include "whiteboard/deskbar/MixerApi.h"
#include "whiteboard/deskbar/MusicWnd.h"
#include "whiteboard/res/NavPanesRes.h"

#include <algorithm>

IMPLEMENT_DYNCREATE(CDlgMusic, CDialog)

namespace {
// One unsigned value of the control, for all channels at once.
MIXERCONTROLDETAILS ValueDetails(DWORD dwControlId, MIXERCONTROLDETAILS_UNSIGNED* pValue)
{
    // Zeroing also sets cMultipleItems to 0, as a control without multiple items requires. The
    // result keeps the caller's pValue pointer, so that variable must outlive the mixer call.
    MIXERCONTROLDETAILS details = {};
    details.cbStruct = sizeof details;
    details.dwControlID = dwControlId;
    details.cChannels = 1;
    details.cbDetails = sizeof *pValue;
    details.paDetails = pValue;
    return details;
}
} // namespace

BEGIN_MESSAGE_MAP(CDlgMusic, CDialog)
    ON_BN_CLICKED(IDC_MUSIC_PLAY, &CDlgMusic::OnPlayButton)
    ON_BN_CLICKED(IDC_MUSIC_REPEAT, &CDlgMusic::OnRepeat)
    ON_WM_HSCROLL()
    ON_MESSAGE(MM_MIXM_CONTROL_CHANGE, &CDlgMusic::OnMixerControlChange)
    ON_WM_SIZE()
    ON_WM_DESTROY()
    ON_WM_ERASEBKGND()
END_MESSAGE_MAP()

CDlgMusic::CDlgMusic(CMusicWnd* pMusic)
    : CDialog(IDD_MUSIC, nullptr), m_bRepeat(CCoreVantor::GetInstance().m_option.m_bMusicRepeat), m_pMusic(pMusic)
{
}

void CDlgMusic::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    // Both directions run through here: OnInitDialog shows the stored option with
    // UpdateData(FALSE), and OnRepeat fetches the tick with UpdateData(TRUE).
    DDX_Check(pDX, IDC_MUSIC_REPEAT, m_bRepeat);
}

BOOL CDlgMusic::OnInitDialog()
{
    CDialog::OnInitDialog();
    LangLocalizeDialog(m_hWnd, IDD_MUSIC);
    // The controls are subclassed before anything below uses them; vUpdatePlayButton returns at
    // once while m_btnPlay has no window.
    m_btnPlay.SubclassDlgItem(IDC_MUSIC_PLAY, this);
    m_slider.SubclassDlgItem(IDC_MUSIC_VOLUME, this);
    m_hPlayImage = static_cast<HBITMAP>(::LoadImageW(AfxGetResourceHandle(), MAKEINTRESOURCEW(IDB_MUSIC_PLAY),
                                                     IMAGE_BITMAP, 0, 0, LR_DEFAULTCOLOR));
    m_hPauseImage = static_cast<HBITMAP>(::LoadImageW(AfxGetResourceHandle(), MAKEINTRESOURCEW(IDB_MUSIC_PAUSE),
                                                      IMAGE_BITMAP, 0, 0, LR_DEFAULTCOLOR));
    // A provisional range, replaced by the control's own bounds once ConnectMixer finds a volume
    // control.
    m_slider.SetRange(0, 100, TRUE);
    vUpdatePlayButton();
    UpdateData(FALSE);
    return TRUE;
}

// Opening the mixer loads the system's sound driver, which costs more than
// the rest of the program's start; the pane opens it when it is first shown.
void CDlgMusic::ConnectMixer()
{
    // Without a window there is neither a slider to set nor a callback target for the mixer, so
    // such a call isn't counted as the one attempt.
    if (m_bMixerTried || m_hWnd == nullptr)
        return;
    m_bMixerTried = TRUE;
    if (!amdInitialize())
        return;
    if (amdGetMasterVolumeControl()) {
        // The slider works in the mixer's own units, so positions pass through unscaled. With
        // bounds of 0 and 65535 a page step is 65535 / 5 = 13107.
        m_slider.SetRange(static_cast<int>(m_dwMinimum), static_cast<int>(m_dwMaximum), TRUE);
        m_slider.SetPageSize(static_cast<int>((m_dwMaximum - m_dwMinimum) / 5));
        DWORD value = 0;
        if (amdGetMasterVolumeValue(value))
            m_slider.SetPos(static_cast<int>(value));
    } else {
        // Also reached when the system has no mixer device: amdInitialize then succeeds with a
        // null handle, and the control lookup fails on it.
        m_slider.EnableWindow(FALSE);
    }
}

void CDlgMusic::OnPlayPause()
{
    if (m_pMusic)
        m_pMusic->OnPlay();
    vUpdatePlayButton();
}

void CDlgMusic::OnPlayButton()
{
    OnPlayPause();
}

void CDlgMusic::vUpdatePlayButton()
{
    if (m_btnPlay.GetSafeHwnd() == nullptr)
        return;
    // Without a player the row counts as not playing and offers Play.
    const BOOL bPlaying = m_pMusic != nullptr && m_pMusic->IsPlaying();
    HBITMAP hImage = bPlaying ? m_hPauseImage : m_hPlayImage;
    // The dialog owns both bitmaps until OnDestroy, so the previous image that BM_SETIMAGE returns
    // needs no freeing here.
    m_btnPlay.SendMessage(BM_SETIMAGE, IMAGE_BITMAP, reinterpret_cast<LPARAM>(hImage));
    m_btnPlay.SetWindowText(bPlaying ? LangGetText(L"29", L"Pause") : LangGetText(L"28", L"Play"));
}

void CDlgMusic::OnRepeat()
{
    // The tick has to be fetched into m_bRepeat before it is copied to the shared options.
    UpdateData(TRUE);
    CCoreVantor::GetInstance().m_option.m_bMusicRepeat = m_bRepeat;
}

// --- the mixer ---

BOOL CDlgMusic::amdInitialize()
{
    // Zero devices is a success with no handle, while a failed open returns FALSE. If only
    // GetDevCaps fails, the handle stays in m_hMixer and amdUninitialize still closes it.
    return Guarded(L"", L"amdInitialize", FALSE, [&]() -> BOOL {
        IMixerApi& api = MixerApi();
        m_nMixers = api.GetNumDevs();
        if (m_nMixers == 0)
            return TRUE;
        // CALLBACK_WINDOW makes the mixer send its change messages to this dialog, where
        // OnMixerControlChange receives them.
        if (api.Open(&m_hMixer, 0, reinterpret_cast<DWORD_PTR>(m_hWnd), 0, CALLBACK_WINDOW) != MMSYSERR_NOERROR) {
            m_hMixer = nullptr;
            return FALSE;
        }
        return api.GetDevCaps(reinterpret_cast<UINT_PTR>(m_hMixer), &m_caps) == MMSYSERR_NOERROR;
    });
}

BOOL CDlgMusic::amdGetMasterVolumeControl()
{
    return Guarded(L"", L"amdGetMasterVolumeControl", FALSE, [&]() -> BOOL {
        // Cleared first so that each early return leaves the volume calls disabled; it becomes
        // TRUE only after the id and both bounds are stored.
        m_bHasControl = FALSE;
        if (m_hMixer == nullptr)
            return FALSE;
        IMixerApi& api = MixerApi();
        MIXERLINEW line = {};
        line.cbStruct = sizeof line;
        // The line is found by its type, the speaker destination, and the dwLineID filled in by
        // this query selects the line for the next one.
        line.dwComponentType = MIXERLINE_COMPONENTTYPE_DST_SPEAKERS;
        if (api.GetLineInfo(reinterpret_cast<HMIXEROBJ>(m_hMixer), &line,
                            MIXER_OBJECTF_HMIXER | MIXER_GETLINEINFOF_COMPONENTTYPE) != MMSYSERR_NOERROR)
            return FALSE;
        MIXERCONTROLW control = {};
        control.cbStruct = sizeof control;
        MIXERLINECONTROLSW controls = {};
        controls.cbStruct = sizeof controls;
        controls.dwLineID = line.dwLineID;
        controls.dwControlType = MIXERCONTROL_CONTROLTYPE_VOLUME;
        // Exactly one control is requested, so a single local MIXERCONTROLW is enough room for the
        // answer.
        controls.cControls = 1;
        controls.cbmxctrl = sizeof control;
        controls.pamxctrl = &control;
        if (api.GetLineControls(reinterpret_cast<HMIXEROBJ>(m_hMixer), &controls,
                                MIXER_OBJECTF_HMIXER | MIXER_GETLINECONTROLSF_ONEBYTYPE) != MMSYSERR_NOERROR)
            return FALSE;
        m_dwControlId = control.dwControlID;
        m_dwMinimum = control.Bounds.dwMinimum;
        m_dwMaximum = control.Bounds.dwMaximum;
        m_bHasControl = TRUE;
        return TRUE;
    });
}

BOOL CDlgMusic::amdGetMasterVolumeValue(DWORD& dwValue)
{
    // On failure dwValue is left as the caller set it, so callers use it only when the result is
    // TRUE.
    return Guarded(L"", L"amdGetMasterVolumeValue", FALSE, [&]() -> BOOL {
        if (m_hMixer == nullptr || !m_bHasControl)
            return FALSE;
        MIXERCONTROLDETAILS_UNSIGNED value = {};
        MIXERCONTROLDETAILS details = ValueDetails(m_dwControlId, &value);
        if (MixerApi().GetControlDetails(reinterpret_cast<HMIXEROBJ>(m_hMixer), &details,
                                         MIXER_OBJECTF_HMIXER | MIXER_GETCONTROLDETAILSF_VALUE) != MMSYSERR_NOERROR)
            return FALSE;
        dwValue = value.dwValue;
        return TRUE;
    });
}

BOOL CDlgMusic::amdSetMasterVolumeValue(DWORD dwValue)
{
    if (m_hMixer == nullptr || !m_bHasControl)
        return FALSE;
    MIXERCONTROLDETAILS_UNSIGNED value = {};
    value.dwValue = dwValue;
    MIXERCONTROLDETAILS details = ValueDetails(m_dwControlId, &value);
    return MixerApi().SetControlDetails(reinterpret_cast<HMIXEROBJ>(m_hMixer), &details,
                                        MIXER_OBJECTF_HMIXER | MIXER_SETCONTROLDETAILSF_VALUE) == MMSYSERR_NOERROR;
}

BOOL CDlgMusic::amdUninitialize()
{
    // May be called repeatedly: with nothing open it returns TRUE. The handle is forgotten even if
    // Close fails.
    BOOL bClosed = TRUE;
    if (m_hMixer != nullptr)
        bClosed = MixerApi().Close(m_hMixer) == MMSYSERR_NOERROR;
    m_hMixer = nullptr;
    m_bHasControl = FALSE;
    return bClosed;
}

void CDlgMusic::OnHScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar)
{
    // The position is read from the slider itself because nPos carries it only for some scroll
    // codes. Without a volume control the write simply returns FALSE.
    if (m_slider.GetSafeHwnd())
        amdSetMasterVolumeValue(static_cast<DWORD>(m_slider.GetPos()));
    CDialog::OnHScroll(nSBCode, nPos, pScrollBar);
}

LRESULT CDlgMusic::OnMixerControlChange(WPARAM wParam, LPARAM lParam)
{
    // The message carries the mixer handle in wParam and the control id in lParam; changes to
    // other controls are ignored. SetPos sends no WM_HSCROLL, so this doesn't write the value
    // back.
    if (reinterpret_cast<HMIXER>(wParam) == m_hMixer && m_hMixer != nullptr &&
        static_cast<DWORD>(lParam) == m_dwControlId) {
        DWORD value = 0;
        if (amdGetMasterVolumeValue(value))
            m_slider.SetPos(static_cast<int>(value));
    }
    return 0;
}

void CDlgMusic::OnSize(UINT nType, int cx, int cy)
{
    CDialog::OnSize(nType, cx, cy);
    Guarded(L"", L"OnSize", [&] {
        // WM_SIZE can arrive before OnInitDialog has subclassed the controls.
        if (m_btnPlay.GetSafeHwnd() == nullptr)
            return;
        CWnd* pCheck = GetDlgItem(IDC_MUSIC_REPEAT);
        if (pCheck == nullptr || m_slider.GetSafeHwnd() == nullptr)
            return;
        CRect check, play, slider;
        pCheck->GetWindowRect(&check);
        m_btnPlay.GetWindowRect(&play);
        m_slider.GetWindowRect(&slider);
        ScreenToClient(&check);
        ScreenToClient(&play);
        ScreenToClient(&slider);
        const int sum = check.Width() + play.Width() + slider.Width() + 10;
        if (sum >= cx)
            return;
        // One offset moves all three controls, which keeps their spacing. With widths 60, 40 and
        // 140 the sum is 250; for cx 400 and check.left 5 the offset is 75 - 5 = 70, placing the
        // check box at 75. Another pass at the same width gives 0.
        const int offset = (cx - sum) / 2 - check.left;
        for (CWnd* pControl : {pCheck, static_cast<CWnd*>(&m_btnPlay), static_cast<CWnd*>(&m_slider)}) {
            CRect rc;
            pControl->GetWindowRect(&rc);
            ScreenToClient(&rc);
            pControl->SetWindowPos(nullptr, rc.left + offset, rc.top, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
        }
    });
}

void CDlgMusic::OnDestroy()
{
    // Closed while the window still exists, since the mixer sends its messages to that window.
    amdUninitialize();
    m_bMixerTried = FALSE; // a new window opens its mixer again
    if (m_hPlayImage)
        ::DeleteObject(m_hPlayImage);
    if (m_hPauseImage)
        ::DeleteObject(m_hPauseImage);
    m_hPlayImage = m_hPauseImage = nullptr;
    CDialog::OnDestroy();
}

BOOL CDlgMusic::OnEraseBkgnd(CDC* pDC)
{
    CRect client;
    GetClientRect(&client);
    CVqVisualManager::GetInstance().DrawPaneBackground(pDC, this, client);
    return TRUE;
}
