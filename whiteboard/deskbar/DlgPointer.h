// The desk bar's pointer pane: the whiteboard's client of the pointer
// program. It starts the program by creating its automation object, switches
// the effects through it, and shows on each button whether that effect is on
// and its hot key, from the events the program sends back. The frame's
// pointer commands and the tools controller reach it through
// g_pPointerPaneLink, which its owner wires while its window exists.
#pragma once

#include "framework/Dialog.h"
#include "framework/GdiObjects.h"
#include "foundation/DlgItemResizer.h"
#include "whiteboard/app/AppLinks.h"
#include "whiteboard/deskbar/PointerServerLauncher.h"

#include <objbase.h>

#include <functional>

struct IMvPointer;
class OPointerEventSink;

class CDlgPointer : public CDialog, public IPointerPaneLink
{
    DECLARE_DYNAMIC(CDlgPointer)
public:
    CDlgPointer();
    ~CDlgPointer() override;

    // When the pane asks COM for the pointer program. Starting the program
    // that way takes a second or more, which a desk bar made during the
    // application's start would otherwise keep its windows unpainted for:
    // there the pane asks once everything waiting to be painted has been.
    // A command given before then connects at once, as after a failure.
    enum ConnectTime { ConnectNow, ConnectAfterPaint };

    // The pane as a child of the desk bar (or any parent).
    BOOL CreatePane(CWnd* pParent, ConnectTime when = ConnectNow);

    // 0 when connected (or already so); E_PENDING when asked again while a
    // connection is still waiting for the program (COM's wait lets
    // messages through); else the failure of creating the object or of
    // connecting the sink.
    HRESULT ConnectServer();
    // A registration the pane asked for is running; the press that asked
    // for it is carried out once it ended.
    BOOL IsRegistering() const { return m_launcher.IsRegistering(); }
    BOOL IsConnected() const { return m_pPointer != nullptr; }

    void OnPointerEffect();
    void OnLiveZoom();
    void OnLiveZoomChoice(UINT menuId);
    void OnPointerChoice(UINT menuId);

    // IPointerPaneLink
    void TogglePointerEffect(int nType) override;
    void OnMouseClicks() override;
    void OnKeystrokes() override;
    void OnLiveDrawing() override;
    void OnChangeSettings() override;
    void SwitchToMonitor(HMONITOR hMonitor) override;
    BOOL IsPointerEffectOn() const override { return m_bPointerOn; }
    int GetPointerType() const override { return m_nPointerType; }
    BOOL IsMouseClicksOn() const override { return m_bClicksOn; }
    BOOL IsKeystrokesOn() const override { return m_bKeystrokesOn; }
    BOOL IsLiveDrawOn() const override { return m_bLiveDrawOn; }
    int GetLiveZoomMode() const override { return m_nLiveZoomMode; }
    BOOL IsMouseClicksStandalone() const override { return m_bClicksStandalone; }
    BOOL IsKeystrokesStandalone() const override { return m_bKeystrokesStandalone; }
    BOOL IsLiveDrawStandalone() const override { return m_bLiveDrawStandalone; }

    // The events, from the sink.
    void OnStateChanged(BOOL pointerOn, BOOL clicksOn, BOOL keystrokesOn, BOOL liveDrawOn, long liveZoomMode,
                        long pointerType);
    void OnActivationChanged(BOOL clicksStandalone, BOOL keystrokesStandalone, BOOL liveDrawStandalone);
    // Pointer picture, mouse highlight, spotlight, mouse clicks, keystrokes,
    // live draw, live zoom.
    void OnHotkeyTextsChanged(const CString texts[7]);
    void OnLiveZoomOptionsChanged();
    void OnLiveDrawOptionsChanged();

    void vUpdateButtons();

    // The folder searched for Tessalex.exe when the server is not
    // registered (trailing backslash); by default the program's own.
    static void SetProgramFolder(const CString& folder);
    static CString GetProgramFolder();
    // How long the pane waits after asking the program to register.
    static DWORD s_nRegisterWaitMs;
    // Whether this process already asked the program to register: the
    // system may ask the user to allow that, so it is asked once at most.
    static BOOL s_bRegistrationAsked;

    // Hot-key texts in the events' order.
    CString m_strHotkeyTexts[7];
    BOOL m_bLiveZoomOffered;

protected:
    BOOL OnInitDialog() override;
    BOOL PreTranslateMessage(MSG* pMsg) override;
    void OnOK() override {}
    void OnCancel() override {}
    BOOL OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) override;

private:
    // Runs a call on the server, connecting first; when the server went away
    // the pane connects to a new one and calls once more.
    template<class F> void CallServer(F call);
    HRESULT StartConnection();
    // Connects the sink to the object and keeps it (taking the reference).
    HRESULT Attach(IMvPointer* pointer);
    // The deferred first connection's report.
    void OnLaunched();
    // A press found no program: the first time, it is asked to register and
    // the press waits for that; else the user is told.
    void OnConnectFailed(HRESULT hr, std::function<HRESULT(IMvPointer*)> call);
    void OnRegistered(BOOL ran);
    void TellCannotStart(HRESULT hr);
    void Disconnect();
    void ShowSplitMenu(UINT buttonId);
    void Paint();
    void OnClosePane();

    IMvPointer* m_pPointer;
    ConnectTime m_connectTime;
    BOOL m_bConnecting;
    CPointerServerLauncher m_launcher;
    // The press waiting for the registration it asked for.
    std::function<HRESULT(IMvPointer*)> m_pendingCall;
    OPointerEventSink* m_pSink;
    BOOL m_bPointerOn;
    BOOL m_bClicksOn;
    BOOL m_bKeystrokesOn;
    BOOL m_bLiveDrawOn;
    int m_nLiveZoomMode;
    int m_nPointerType;
    BOOL m_bClicksStandalone;
    BOOL m_bKeystrokesStandalone;
    BOOL m_bLiveDrawStandalone;
    CFont m_fontBold;
    CDlgItemResizer m_resizer;
};
