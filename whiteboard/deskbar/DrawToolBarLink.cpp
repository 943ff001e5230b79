// The drawing tool bar, the text-format bar and the shapes-and-gallery bar
// as the rest of the program reaches them: one object for the whole run, that
// makes the windows when the main frame asks and keeps them.
#include "whiteboard/deskbar/DeskBarParts.h"

#include "whiteboard/app/AppLinks.h"
#include "whiteboard/deskbar/DrawToolBar.h"
#include "whiteboard/deskbar/FormatBar.h"
#include "whiteboard/deskbar/ToolBoxViewBar.h"

namespace {

// Owns the three bars and makes each one on demand. Most calls first test for a live window and do
// nothing, or return an empty result, when there is none. Create also stores the owner that the
// text-format bar is later made with.
class CDrawToolBarLink : public IDrawToolBarLink
{
public:
    BOOL Create(CWnd* pOwner) override
    {
        // A repeated call with the window still open succeeds and keeps that window, along with
        // its first owner.
        if (m_pBar && m_pBar->GetSafeHwnd())
            return TRUE;
        m_pOwner = pOwner;
        // A new bar each time: a closed one's application-bar state (its
        // registration, its edge) belongs to the window that has gone.
        m_pBar = std::make_unique<CDlgDrawtoolsBar>();
        return m_pBar->Create(pOwner);
    }
    // Null before Create and again once the window is gone, even though the object itself is still
    // held.
    HWND GetHwnd() const override { return m_pBar ? m_pBar->GetSafeHwnd() : nullptr; }
    void SlideIn() override
    {
        if (GetHwnd())
            m_pBar->SlideAutohideBar(TRUE, TRUE);
    }
    void OnColorBar(WPARAM, LPARAM) override
    {
        if (GetHwnd())
            m_pBar->OnColorBar();
    }
    void SyncWithOptions() override
    {
        if (GetHwnd())
            m_pBar->SyncWithOptions();
    }
    int GetGroupEnds(int* pEnds, int nMax, BOOL* pVertical) const override
    {
        return GetHwnd() ? m_pBar->GetGroupEnds(pEnds, nMax, pVertical) : 0;
    }
    void ShowFormatBar(BOOL show, POINT at, const CString& face, int size) override
    {
        // Hiding never creates the bar.
        if (!show) {
            if (m_pFormatBar)
                m_pFormatBar->HideBar();
            return;
        }
        if (!m_pFormatBar) {
            m_pFormatBar = std::make_unique<CFormatBar>();
            if (!m_pFormatBar->CreateFloating(m_pOwner)) {
                // Dropping the failed object lets the next request try again; a kept one would
                // pass the test above as if it were ready.
                m_pFormatBar.reset();
                return;
            }
        }
        m_pFormatBar->SetFontNameSize(face, size);
        m_pFormatBar->ShowAt(at);
    }

    CString GetNextGalleryImage(const CString& name) override
    {
        // Tests the object, not its window, so a bar whose window has closed is still asked. The
        // result is empty when no bar was ever made.
        return m_pShapesBar ? m_pShapesBar->GetNextGalleryImage(name) : CString();
    }

    BOOL CreateShapesBar(CWnd* pOwner, const CString& caption, const RECT& rc) override
    {
        if (GetShapesBarHwnd())
            return TRUE;
        m_pShapesBar = std::make_unique<OToolBoxViewBar>();
        return m_pShapesBar->Create(pOwner, caption, rc);
    }
    HWND GetShapesBarHwnd() const override { return m_pShapesBar ? m_pShapesBar->GetSafeHwnd() : nullptr; }
    void LoadGalleryFolders() override
    {
        if (GetShapesBarHwnd())
            m_pShapesBar->LoadGalleryFolders();
    }
    void OnShapesBarFrameClose() override
    {
        if (m_pShapesBar)
            m_pShapesBar->OnFrameClose();
    }

    CDlgDrawtoolsBar* Bar() const { return m_pBar.get(); }
    OToolBoxViewBar* ShapesBar() const { return m_pShapesBar.get(); }
    CFormatBar* FormatBar() const { return m_pFormatBar.get(); }

private:
    std::unique_ptr<CDlgDrawtoolsBar> m_pBar;
    std::unique_ptr<CFormatBar> m_pFormatBar;
    std::unique_ptr<OToolBoxViewBar> m_pShapesBar;
    // Borrowed, not owned: the window passed to Create, null until then.
    CWnd* m_pOwner = nullptr;
};

CDrawToolBarLink& TheLink()
{
    // Built on the first call and kept until the program ends, so all the access functions below
    // share one object.
    static CDrawToolBarLink link;
    return link;
}

} // namespace

IDrawToolBarLink& DrawToolBarPart()
{
    return TheLink();
}

CDlgDrawtoolsBar* GetDrawToolBar()
{
    // The pointer may outlive the window, so a caller that needs the window must check
    // GetSafeHwnd() too.
    return TheLink().Bar();
}

CFormatBar* GetFormatBar()
{
    return TheLink().FormatBar();
}

OToolBoxViewBar* GetShapesBar()
{
    return TheLink().ShapesBar();
}
