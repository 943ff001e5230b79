// The desk bar as the rest of the program reaches it: the application makes
// it at start-up and closes it at exit, the frame, the tools controller and
// the document reach it here.
#include "whiteboard/deskbar/DeskBarParts.h"

#include "whiteboard/app/AppLinks.h"
#include "whiteboard/app/CoreVantor.h"
#include "whiteboard/deskbar/DlgControl.h"
#include "whiteboard/deskbar/PreferencesSheet.h"
#include "whiteboard/res/DeskBarRes.h"

namespace {

class CDeskBarLink : public IDeskBarLink
{
public:
    BOOL Create(CWnd* pParent) override
    {
        if (g_pDeskBar && g_pDeskBar->GetSafeHwnd())
            return TRUE;
        delete g_pDeskBar;
        g_pDeskBar = new CDlgControl(pParent);
        if (g_pDeskBar->Create(IDD_DESKBAR, pParent))
            return TRUE;
        delete g_pDeskBar;
        g_pDeskBar = nullptr;
        return FALSE;
    }
    HWND GetDeskBarWnd() const override { return g_pDeskBar ? g_pDeskBar->GetSafeHwnd() : nullptr; }
    void RestoreBar() override
    {
        if (Bar())
            g_pDeskBar->RestoreBar();
    }
    void SlideAutohideBar() override
    {
        if (Bar())
            g_pDeskBar->SlideAutohideBar(TRUE, TRUE);
    }
    BOOL IsDocked() const override { return Bar() && g_pDeskBar->m_bDocked; }
    void SetAutoHide(BOOL bAutoHide) override
    {
        if (Bar())
            g_pDeskBar->m_bAutoHideArmed = bAutoHide;
    }
    void SetReshowOnlyOnClick(BOOL bOnlyOnClick) override
    {
        if (Bar())
            g_pDeskBar->m_bClickMode = bOnlyOnClick;
    }
    void RefreshMonitorChoice() override
    {
        if (Bar())
            g_pDeskBar->SelectWorkMonitor();
    }
    void FillMonitorCombo() override
    {
        if (Bar())
            g_pDeskBar->FillMonitorCombo();
    }
    void LoadPanes(CSkelvinDoc* pDoc) override
    {
        if (Bar())
            g_pDeskBar->vLoadPanes(pDoc);
    }
    void SavePanes(CSkelvinDoc* pDoc) override
    {
        if (Bar())
            g_pDeskBar->vSavePanes(pDoc);
    }
    // The timer pane's Start caption, Start and Break.
    void SetStartCaption(BOOL bStart) override
    {
        if (Bar() && g_pDeskBar->HasPane(PaneTimer))
            g_pDeskBar->GetTimerPane().SetStartCaption(bStart);
    }
    void OnStart() override
    {
        if (Bar() && g_pDeskBar->HasPane(PaneTimer))
            g_pDeskBar->GetTimerPane().OnStart();
    }
    void OnBreak() override
    {
        if (Bar() && g_pDeskBar->HasPane(PaneTimer))
            g_pDeskBar->GetTimerPane().OnBreak();
    }
    void PausePlayback() override
    {
        if (Bar() && g_pDeskBar->HasPane(PaneMusic))
            g_pDeskBar->GetMusicPane().PausePlayback();
    }
    void ResumePlayback() override
    {
        if (Bar() && g_pDeskBar->HasPane(PaneMusic))
            g_pDeskBar->GetMusicPane().ResumePlayback();
    }
    void OnPlayPause() override
    {
        // Play starts the list even when its tab was never chosen.
        if (Bar() && g_pDeskBar->GetPane(PaneMusic))
            g_pDeskBar->GetMusicPane().GetControls().OnPlayPause();
    }
    void RefreshNavigator(int pageId) override
    {
        if (Bar())
            g_pDeskBar->RefreshNavigator(pageId);
    }
    void AttachNavigator(CFOMultiPageModelManager* pManager) override
    {
        if (!Bar() || pManager == nullptr || !g_pDeskBar->HasPane(PaneNavigator))
            return;
        // Attaching copies every page's thumbnail: done only when the
        // navigator shows another manager's pages, not at every change.
        VqNavPaneWnd& thumbs = g_pDeskBar->GetNavigatorPane().GetThumbnails();
        if (thumbs.GetSafeHwnd() != nullptr && thumbs.GetModelManager() != pManager)
            thumbs.SetModelManager(pManager);
    }
    // The pointer pane holds the pointer program's interface. A monitor
    // chosen while the bar has no pointer pane (not made yet, or it could
    // not be made) has no pointer program to tell.
    void SwitchToMonitor(HMONITOR hMonitor) override
    {
        if (IsWired(g_pPointerPaneLink))
            g_pPointerPaneLink->SwitchToMonitor(hMonitor);
    }
    BOOL ShowPreferences(CWnd* pParent) override
    {
        const CSkelvinOption& option = CCoreVantor::GetInstance().m_option;
        const int ink = option.m_bDigitalInk;
        if (!::ShowPreferences(pParent))
            return FALSE;
        SetReshowOnlyOnClick(option.m_bReshowOnHover ? FALSE : TRUE);
        if (ink != option.m_bDigitalInk)
            g_pViewLink->SetupInkOverlay();
        return TRUE;
    }
    void Close() override
    {
        if (g_pDeskBar == nullptr)
            return;
        if (g_pDeskBar->GetSafeHwnd()) {
            g_pDeskBar->SendMessage(WM_CLOSE);
            g_pDeskBar->DestroyWindow();
        }
        delete g_pDeskBar;
        g_pDeskBar = nullptr;
    }

private:
    static bool Bar() { return g_pDeskBar != nullptr && g_pDeskBar->GetSafeHwnd() != nullptr; }
};

} // namespace

IDeskBarLink& DeskBarPart()
{
    static CDeskBarLink link;
    return link;
}
