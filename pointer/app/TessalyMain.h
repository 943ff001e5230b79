// The pointer program's one top-level window: the settings window (hidden
// until asked for) and the switchboard that owns the effects and the input
// watcher, keeps which effect is on and the working monitor, answers the ten
// hot keys and reports every change to the automation client.
#pragma once

#include "foundation/Monitors.h"
#include "foundation/SkinDialog.h"
#include "pointer/effects/FunImplementBase.h"
#include "pointer/input/InputWatcher.h"
#include "pointer/settings/SettingsPageLink.h"

#include <memory>
#include <vector>

class CMvPointer;
class CTessalyEffects;
class CTessalyOption;

enum EffectIndex
{
    EffectPointer = 0,
    EffectClicks = 1,
    EffectKeystrokes = 2,
    EffectLiveDraw = 3,
    EffectLiveZoom = 4,
    EffectCount = 5,
};

class CTessalyMain : public CSkinDialog
{
public:
    CTessalyMain();
    ~CTessalyMain() override;

    // Modeless, without a parent, hidden.
    BOOL CreateHidden();

    // The effects, set before the window is created; an effect left unset
    // is one that does nothing and has no window.
    void SetEffect(int index, CFunImplementBase* effect);
    void SetLiveZoomEffect(CLiveZoomImplementBase* effect);
    void SetPage(int index, ISettingsPageLink* page);
    // Builds the program's own five effects and uses them; before Create.
    void UseProgramEffects();
    // Null until UseProgramEffects.
    CTessalyEffects* GetProgramEffects() { return m_pProgramEffects.get(); }
    CFunImplementBase* GetEffect(int index) { return index >= 0 && index < EffectCount ? m_pEffects[index] : nullptr; }

    // Switching; each returns the new on state.
    BOOL TogglePointer(int pointerType);
    BOOL ToggleMouseClicks();
    BOOL ToggleKeystrokes();
    BOOL ToggleLiveDraw();
    BOOL ToggleLiveZoom(int mode);
    // A client's live-zoom request: mode -1 and level -1 take the stored
    // ones; a running zoom asked for another mode changes to it.
    void ToggleLiveZoomFor(int mode, int level);
    // The magnifier closed itself.
    void CloseLiveZoom();
    void DeActivateAll();

    // After a page or a client changed the options.
    void ApplyPointerOptions();
    void ApplyClickOptions();
    void ApplyKeystrokeOptions();
    void ApplyLiveDrawOptions();
    void ApplyLiveZoomOptions();
    // The stored zoom level to a running zoom.
    void ApplyLiveZoomLevel();
    // The modal "Advanced Live Draw Options", then the live-draw page shows
    // what was chosen.
    void ShowLiveDrawAdvanced();
    // A page shows the option record again (after a client changed it).
    void ReloadPage(int index);
    void RevertToDefaults();

    // Events to every client object that exists, oldest first; nothing
    // while there is none.
    void FireStateChanged();
    void FireActivationChanged();
    void FireHotkeyTexts();
    void FireLiveZoomOptionsChanged();
    void FireLiveDrawOptionsChanged();
    // Each automation object joins when it is made and leaves when it goes.
    void AddEventClient(CMvPointer* client);
    void RemoveEventClient(CMvPointer* client);
    size_t GetEventClientCount() const { return m_eventClients.size(); }

    // Monitors
    void UpdateMonitorList();
    void SwitchToMonitor(HMONITOR monitor);
    void GetMonitorSize(int& width, int& height);
    void GetMonitorRect(CRect& rect);
    HMONITOR GetWorkingMonitor() const { return m_monitor.GetHandle(); }

    // Shows page 0..4; returns the previous index, -1 for a bad index.
    int ShowPage(int index);
    // Shows the window restored and in front.
    void OpenSettings();

    // The run-at-logon value, formatted with the program folder.
    static void SetRunAtLogon(BOOL on);

    // Escape and Enter never end this window.
    BOOL PreTranslateMessage(MSG* pMsg) override;

    BOOL IsLiveZoomAvailable() const { return m_bLiveZoomAvailable; }
    // The magnifier, for the live-zoom tool bar's steps and modes.
    CLiveZoomImplementBase* GetLiveZoomEffect() const { return m_pLiveZoom; }
    void SetLiveZoomAvailable(BOOL available) { m_bLiveZoomAvailable = available; }
    BOOL IsWatcherRunning() const { return m_bWatcherStarted; }
    CInputWatcher& GetInputWatcher() { return m_watcher; }

    // The auto-off timer counts in units of this many milliseconds (1000:
    // seconds); tests shorten it.
    UINT m_nAutoOffUnitMs;

    // State
    BOOL m_bPointerOn;
    int m_nPointerType;
    BOOL m_bClicksOn;
    BOOL m_bKeystrokesOn;
    BOOL m_bLiveDrawOn;
    BOOL m_bLiveZoomOn;
    int m_nPageShown;
    BOOL m_bRunAtLogon;

    static UINT GetInstanceMessage();
    // Posted when the last client object of a program that COM started is
    // gone: the window ends, and with it the program.
    static const UINT kClientsGoneMessage = WM_APP + 20;

protected:
    BOOL OnInitDialog() override;

    void OnOK() override {}
    void OnCancel() override {}

    afx_msg void OnClose();
    afx_msg void OnDestroy();
    afx_msg void OnSysCommand(UINT nID, LPARAM lParam);
    afx_msg void OnHotKey(UINT nHotKeyId, UINT nKey1, UINT nKey2);
    afx_msg void OnTimer(UINT_PTR nIDEvent);
    afx_msg BOOL OnQueryEndSession();
    afx_msg LRESULT OnInstanceMessage(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnIdleUpdateCmdUI(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnHelp(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnClientsGone(WPARAM wParam, LPARAM lParam);
    afx_msg void OnShowSettings();
    afx_msg void OnAbout();
    afx_msg void OnTabButton(UINT nID);
    afx_msg void OnRunAtLogon();
    afx_msg void OnRevertDefaults();
    afx_msg void OnExitButton();
public:
    // The Exit command: hot keys off, every effect off, then the window
    // closes, which ends the program.
    void ExitProgram();
protected:
    afx_msg void OnMonitorSelected();
    afx_msg void OnMonitorListOpening();
    DECLARE_MESSAGE_MAP()

private:
    CTessalyOption& Option();
    CFunImplementBase& Effect(int index);
    void UpdatePage(int index);
    // A follower of the pointer effect or of full-screen zoom takes a state.
    void SetFollower(int effect, BOOL on);
    void MinimizeWhenVisible();
    void LayOut();
    // Stops the watcher, then destroys the effects; once.
    void EndEffects();
    // Calls fire on every client object, each held for its call.
    template<class F> void FireToClients(F fire);

    CFunImplementBase* m_pEffects[EffectCount];
    CLiveZoomImplementBase* m_pLiveZoom;
    ISettingsPageLink* m_pPages[PageCount];
    CInputWatcher m_watcher;
    BOOL m_bWatcherStarted;
    BOOL m_bEffectsCreated;
    BOOL m_bLiveZoomAvailable;
    CMonitor m_monitor;
    std::vector<CMvPointer*> m_eventClients;
    HMENU m_hMenu;
    HICON m_hIcon;
    std::unique_ptr<CTessalyEffects> m_pProgramEffects;
};

// The main window; null before it is built and after it is deleted.
extern CTessalyMain* g_pTessalyMain;
