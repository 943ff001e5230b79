// The control row at the bottom of the music pane: Play/Pause, Repeat and
// the master-volume slider of the first mixer device.
#pragma once

#include "framework/CommonControls.h"
#include "framework/Dialog.h"
#include "framework/StdControls.h"

#include <mmsystem.h>

class CMusicWnd;

class CDlgMusic : public CDialog
{
    DECLARE_DYNCREATE(CDlgMusic)
public:
    explicit CDlgMusic(CMusicWnd* pMusic = nullptr);

    // Play or pause, then the button shows what the next press does.
    void OnPlayPause();
    void vUpdatePlayButton();

    // Opens the first mixer and sets the slider from its master volume; once,
    // later calls do nothing.
    void ConnectMixer();

    BOOL amdInitialize();
    BOOL amdGetMasterVolumeControl();
    BOOL amdGetMasterVolumeValue(DWORD& dwValue);
    BOOL amdSetMasterVolumeValue(DWORD dwValue);
    BOOL amdUninitialize();

    CSliderCtrl& GetSlider() { return m_slider; }
    BOOL HasVolumeControl() const { return m_bHasControl; }

    int m_bRepeat;

protected:
    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* pDX) override;
    void OnOK() override {}
    void OnCancel() override {}

    afx_msg void OnPlayButton();
    afx_msg void OnRepeat();
    afx_msg void OnHScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar);
    afx_msg LRESULT OnMixerControlChange(WPARAM wParam, LPARAM lParam);
    afx_msg void OnSize(UINT nType, int cx, int cy);
    afx_msg void OnDestroy();
    afx_msg BOOL OnEraseBkgnd(CDC* pDC);
    DECLARE_MESSAGE_MAP()

private:
    CMusicWnd* m_pMusic;
    CButton m_btnPlay;
    CSliderCtrl m_slider;
    HBITMAP m_hPlayImage = nullptr;
    HBITMAP m_hPauseImage = nullptr;
    UINT m_nMixers = 0;
    HMIXER m_hMixer = nullptr;
    MIXERCAPSW m_caps = {};
    DWORD m_dwControlId = 0;
    DWORD m_dwMinimum = 0;
    DWORD m_dwMaximum = 0;
    BOOL m_bHasControl = FALSE;
    BOOL m_bMixerTried = FALSE;
};
