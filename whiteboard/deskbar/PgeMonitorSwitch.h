// The desk bar's monitor-switch pane: switches the monitor-switch hook
// library (and on 64-bit Windows its companion program) on and off, shows the
// state and the monitor count, and takes the two monitor hot keys: 10 moves
// the foreground window to the next monitor, 9 to the previous one.
#pragma once

#include "foundation/DlgItemResizer.h"
#include "foundation/HotKey.h"
#include "framework/Dialog.h"
#include "framework/GdiObjects.h"

const int kHotKeyNextMonitor = 10;
const int kHotKeyPreviousMonitor = 9;
const UINT_PTR kMonitorStatusTimer = 1;

class CPgeMonitorSwitch : public CDialog
{
    DECLARE_DYNCREATE(CPgeMonitorSwitch)
public:
    explicit CPgeMonitorSwitch(CWnd* pParent = nullptr);

    BOOL OnInitDialog() override;
    BOOL PreTranslateMessage(MSG* pMsg) override;

    void OnEnableSwitching();
    void DisableSwitching();
    void ApplyHotKeys();
    void UpdateStatus();
    void EnableControls();
    BOOL IsSwitchingEnabled() const { return m_bSwitchingEnabled; }

    // Registers the stored monitor keys that are switched on; the desk bar
    // does it at start, before this page is made.
    static void RegisterStoredHotKeys();
    // The pause between telling the hooks to go and clearing them.
    static void SetRemovalPause(DWORD ms);

    CHotKey m_hkNext;
    CHotKey m_hkPrevious;
    int m_nNextEnabled;
    int m_nPreviousEnabled;
    BOOL m_bNextChanged;
    BOOL m_bPreviousChanged;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    void StartCompanion(LPCWSTR parameter);

    afx_msg void OnNextCheck();
    afx_msg void OnPreviousCheck();
    afx_msg void OnDisableSwitching() { DisableSwitching(); }
    afx_msg void OnEnableButton() { OnEnableSwitching(); }
    afx_msg void OnTimer(UINT_PTR nIDEvent);
    afx_msg void OnSize(UINT nType, int cx, int cy);
    afx_msg BOOL OnEraseBkgnd(CDC* pDC);
    afx_msg void OnPaint();
    afx_msg void OnDestroy();
    DECLARE_MESSAGE_MAP()

private:
    BOOL m_bSwitchingEnabled;
    UINT m_uRemoveMessage;
    CFont m_fontBold;
    CDlgItemResizer m_resizer;
};
