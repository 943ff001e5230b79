// The frame's command routing (active view, frame, document, application)
// and the single-document template that makes the document, frame and view.
#include "framework/CommandLineInfo.h"
#include "framework/DocTemplate.h"
#include "framework/Document.h"
#include "framework/FrameWnd.h"
#include "framework/Menu.h"
#include "framework/View.h"
#include "framework/WinApp.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Shared by view, frame and document, so one list shows both who answered and in what order. The
// tests clear it before the steps whose calls they compare.
std::vector<std::string> g_calls;

// Command 100 is in the frame's map as well and so shows which of the two is asked first; 103 is
// in this map alone.
class RouteView : public CView
{
    // The template knows the class just by its runtime class, so it needs dynamic creation to make
    // an object.
    DECLARE_DYNCREATE(RouteView)
public:
    void OnDraw(CDC*) override {}
    void OnInitialUpdate() override { g_calls.push_back("view initial update"); }
    void OnShared() { g_calls.push_back("view"); }
    void OnViewOnly() { g_calls.push_back("view only"); }

protected:
    DECLARE_MESSAGE_MAP()
};
IMPLEMENT_DYNCREATE(RouteView, CView)
BEGIN_MESSAGE_MAP(RouteView, CView)
    ON_COMMAND(100, &RouteView::OnShared)
    ON_COMMAND(103, &RouteView::OnViewOnly)
END_MESSAGE_MAP()

class RouteFrame : public CFrameWnd
{
    DECLARE_DYNCREATE(RouteFrame)
public:
    void OnShared() { g_calls.push_back("frame"); }
    void OnFrameOnly() { g_calls.push_back("frame only"); }
    // The template makes the frame and no test owns it, so the frame frees itself once its window
    // is gone.
    void PostNcDestroy() override { delete this; }

protected:
    DECLARE_MESSAGE_MAP()
};
IMPLEMENT_DYNCREATE(RouteFrame, CFrameWnd)
BEGIN_MESSAGE_MAP(RouteFrame, CFrameWnd)
    ON_COMMAND(100, &RouteFrame::OnShared)
    ON_COMMAND(101, &RouteFrame::OnFrameOnly)
END_MESSAGE_MAP()

class RouteDoc : public CDocument
{
    DECLARE_DYNCREATE(RouteDoc)
public:
    // Static because the template creates the document itself, which leaves a test no object to
    // configure beforehand. The value survives from test to test, so the tests that open documents
    // set it first.
    static BOOL s_newSucceeds;
    BOOL OnNewDocument() override
    {
        // Logged before the result is decided, so a refused attempt is recorded too.
        g_calls.push_back("doc new");
        return s_newSucceeds && CDocument::OnNewDocument();
    }
    void OnDocOnly() { g_calls.push_back("doc only"); }

protected:
    DECLARE_MESSAGE_MAP()
};
BOOL RouteDoc::s_newSucceeds = TRUE;
IMPLEMENT_DYNCREATE(RouteDoc, CDocument)
BEGIN_MESSAGE_MAP(RouteDoc, CDocument)
    ON_COMMAND(102, &RouteDoc::OnDocOnly)
END_MESSAGE_MAP()

BOOL CALLBACK CountFramesOfClass(HWND hwnd, LPARAM lp)
{
    // The permanent lookup makes no temporary object for a window it does not know, and
    // dynamic_cast of null gives null, so unrelated windows are passed over.
    if (dynamic_cast<RouteFrame*>(CWnd::FromHandlePermanent(hwnd)))
        ++*reinterpret_cast<int*>(lp);
    // FALSE would end the enumeration early and cut the count short.
    return TRUE;
}

// Counts by window rather than by object. The enumeration covers the thread's top-level windows,
// hidden ones included, which matters because the tests open their frames without showing them.
int LiveFrames()
{
    int count = 0;
    ::EnumThreadWindows(::GetCurrentThreadId(), CountFramesOfClass, reinterpret_cast<LPARAM>(&count));
    return count;
}

// The template made its first frame the application's main window: it goes
// without ending the test program's message loop.
void DestroyFrame(CFrameWnd* frame)
{
    if (AfxGetApp() != nullptr && AfxGetApp()->m_pMainWnd == frame)
        AfxGetApp()->m_pMainWnd = nullptr;
    // RouteFrame deletes itself during this call, so the caller's pointer must not be used
    // afterwards.
    frame->DestroyWindow();
}

} // namespace

TEST(FrameRouting, TheActiveViewAnswersFirstThenFrameThenDocument)
{
    RouteDoc::s_newSucceeds = TRUE;
    CSingleDocTemplate docTemplate(0, RUNTIME_CLASS(RouteDoc), RUNTIME_CLASS(RouteFrame), RUNTIME_CLASS(RouteView));
    // A null path asks for a new document, and FALSE leaves the frame hidden; sent messages reach
    // it all the same.
    CDocument* doc = docTemplate.OpenDocumentFile(nullptr, FALSE);
    ASSERT_NE(nullptr, doc);
    RouteView* view = nullptr;
    // The template returns just the document, so the view is reached from it and the frame from
    // the view.
    POSITION pos = doc->GetFirstViewPosition();
    ASSERT_NE(nullptr, pos);
    view = dynamic_cast<RouteView*>(doc->GetNextView(pos));
    ASSERT_NE(nullptr, view);
    RouteFrame* frame = dynamic_cast<RouteFrame*>(view->GetParentFrame());
    ASSERT_NE(nullptr, frame);
    EXPECT_EQ(view, frame->GetActiveView());

    // Command 100 has entries in view and frame and must log the view alone. 102 passes both and
    // ends at the document, while 104 is in no map and leaves the list empty.
    const struct
    {
        UINT id;
        const char* handler; // nullptr: nobody
    } cases[] = {{100, "view"}, {101, "frame only"}, {102, "doc only"}, {103, "view only"}, {104, nullptr}};
    for (const auto& c : cases) {
        g_calls.clear();
        frame->SendMessage(WM_COMMAND, c.id, 0);
        // Comparing the whole list also proves that the routing stopped at the first handler: had
        // the frame answered 100 too, the list would be {view, frame}.
        EXPECT_EQ(c.handler ? std::vector<std::string>{c.handler} : std::vector<std::string>{}, g_calls) << c.id;
    }

    // A menu of the frame shows the view's commands enabled: the item's
    // update goes the same way as the command.
    CMenu menu;
    ASSERT_TRUE(menu.CreatePopupMenu());
    menu.AppendMenu(MF_STRING, 103, L"view's");
    menu.AppendMenu(MF_STRING, 104, L"nobody's");
    // Sent by hand in place of opening the menu. 103 has a handler in the view and stays enabled;
    // 104 has none and is grayed.
    frame->SendMessage(WM_INITMENUPOPUP, (WPARAM)menu.GetSafeHmenu(), 0);
    EXPECT_EQ(0u, menu.GetMenuState(103, MF_BYCOMMAND) & MF_GRAYED);
    EXPECT_NE(0u, menu.GetMenuState(104, MF_BYCOMMAND) & MF_GRAYED);
    DestroyFrame(frame);
}

TEST(FrameRouting, TheSingleTemplateReusesItsDocumentAndLeavesNothingWhenTheFirstFails)
{
    RouteDoc::s_newSucceeds = FALSE;
    // The later checks are relative to this count, so frames that already exist do not disturb
    // them.
    const int before = LiveFrames();
    {
        // Has its own block and template, so that the second half starts from a template that has
        // not failed before.
        CSingleDocTemplate failing(0, RUNTIME_CLASS(RouteDoc), RUNTIME_CLASS(RouteFrame), RUNTIME_CLASS(RouteView));
        EXPECT_EQ(nullptr, failing.OpenDocumentFile(nullptr, FALSE));
        EXPECT_EQ(nullptr, failing.GetFirstDocument());
        EXPECT_EQ(before, LiveFrames());
    }

    RouteDoc::s_newSucceeds = TRUE;
    CSingleDocTemplate docTemplate(0, RUNTIME_CLASS(RouteDoc), RUNTIME_CLASS(RouteFrame), RUNTIME_CLASS(RouteView));
    g_calls.clear();
    CDocument* first = docTemplate.OpenDocumentFile(nullptr, FALSE);
    ASSERT_NE(nullptr, first);
    // The document is set up before the view gets its initial update, so a view can read from a
    // finished document.
    EXPECT_EQ((std::vector<std::string>{"doc new", "view initial update"}), g_calls);
    g_calls.clear();
    // The second request gives the same pointer and runs OnNewDocument again, but makes no new
    // view or frame: there is no second initial update and still one frame more than before.
    EXPECT_EQ(first, docTemplate.OpenDocumentFile(nullptr, FALSE));
    EXPECT_EQ(std::vector<std::string>{"doc new"}, g_calls);
    EXPECT_EQ(before + 1, LiveFrames());

    // A file that cannot be opened keeps the document as it was.
    EXPECT_EQ(nullptr, docTemplate.OpenDocumentFile(L"Z:\\no\\such\\file.fod", FALSE));
    EXPECT_EQ(first, docTemplate.GetFirstDocument());
    POSITION pos = first->GetFirstViewPosition();
    CView* view = first->GetNextView(pos);
    DestroyFrame(view->GetParentFrame());
}

TEST(FrameRouting, TheCommandLineNamesTheFileToOpen)
{
    CWinApp* app = AfxGetApp();
    ASSERT_NE(nullptr, app);
    // Put back at the end, because the buffers set in the loop last for one round only.
    LPTSTR saved = app->m_lpCmdLine;
    // Quotes keep a path with blanks together and are dropped. A switch such as /Embedding changes
    // neither command nor file, a dash works like a slash, and of two names the first is kept.
    const struct
    {
        const wchar_t* line;
        int command;
        const wchar_t* file;
    } cases[] = {
        {L"", CCommandLineInfo::FileNew, L""},
        {L"\"C:\\My Files\\plan one.qvx\"", CCommandLineInfo::FileOpen, L"C:\\My Files\\plan one.qvx"},
        {L"/Embedding plan.qvx", CCommandLineInfo::FileOpen, L"plan.qvx"},
        {L"-Unregserver", CCommandLineInfo::AppUnregister, L""},
        {L"a.qvx b.qvx", CCommandLineInfo::FileOpen, L"a.qvx"},
    };
    for (const auto& c : cases) {
        // A writable copy, as m_lpCmdLine does not point to const. For the empty line, &line[0] is
        // the terminating null and so still a valid string.
        std::wstring line = c.line;
        app->m_lpCmdLine = &line[0];
        CCommandLineInfo info;
        app->ParseCommandLine(info);
        EXPECT_EQ(c.command, (int)info.m_nShellCommand) << c.line;
        EXPECT_STREQ(c.file, (LPCWSTR)info.m_strFileName) << c.line;
    }
    app->m_lpCmdLine = saved;
}
