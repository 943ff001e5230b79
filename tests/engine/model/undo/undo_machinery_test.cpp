// Do, Undo and Redo: the two rings of 256, macros, stop flags, observers and
// the status-line text sent to the main window.
#include "UndoTestSupport.h"

#include "engine/model/FODataModelBase.h"
#include "framework/WinApp.h"

#include <gtest/gtest.h>

#include <memory>

#include <stdexcept>

namespace {
typedef CRecordingAction::Log Log;

// A frame stand-in that keeps every status-line text it is sent.
class CStatusWindow : public CWnd
{
public:
    // In MFC's status-line message, lParam carries a text and wParam a string resource id. Only
    // messages with a text and no id are kept. The text is copied, because the pointer need not
    // outlive the call.
    LRESULT OnSetMessageString(WPARAM wParam, LPARAM lParam) override
    {
        if (wParam == 0 && lParam)
            texts.push_back(reinterpret_cast<LPCWSTR>(lParam));
        return 0;
    }
    std::vector<std::wstring> texts;
};

// A concrete macro for the tests: it supplies a description and lets them put children in
// directly.
class MacroOf : public CFOActionMacro
{
public:
    explicit MacroOf(CFODataModel* pModel) : CFOActionMacro(pModel) {}
    void GetDescription(CString& s) const override { s = L"macro"; }
    // Appends at the tail, so the children run in the order they were added.
    void Add(CFOBaseAction* p) { m_actions.AddTail(p); }

protected:
    // Returns a new macro of this same class, with the same model and no children.
    CFOBaseActionMacro* CreateEmptyMacro() const override { return new MacroOf(m_pModel); }
};
}

TEST(CFODataModelBase, TheStepAfter256PushesOutTheFirstWhichIsDeleted)
{
    Log log;
    CFODataModelBase model;
    for (int i = 0; i < 256; ++i)
        ASSERT_TRUE(model.Do(std::make_unique<CRecordingAction>(&log, L"a")));
    EXPECT_EQ(256, model.GetUndoCount());
    EXPECT_EQ(0, log.deleted);

    // The raw pointer is kept only to compare identities, as the model owns the action. It stays
    // valid because the overflow deletes the oldest step, not the newest.
    CRecordingAction* pLast = new CRecordingAction(&log, L"257th");
    ASSERT_TRUE(model.Do(std::unique_ptr<CFOBaseAction>(pLast)));
    EXPECT_EQ(256, model.GetUndoCount());
    EXPECT_EQ(1, log.deleted);
    EXPECT_EQ(pLast, model.PeekUndo());
}

TEST(CFODataModelBase, ANewStepAfterUndoClearsTheRedoStack)
{
    Log log;
    CFODataModelBase model;
    model.Do(std::make_unique<CRecordingAction>(&log, L"a"));
    model.Do(std::make_unique<CRecordingAction>(&log, L"b"));
    model.Undo();
    model.Undo();
    EXPECT_TRUE(model.CanRedo());
    EXPECT_EQ(2, model.GetRedoCount());
    // Taken after both undos, so their deleted inverses do not blur the next count. The total goes
    // from 2 to 4 when the new step throws away "a" and "b".
    const int nDeletedBefore = log.deleted; // the two inverses
    model.Do(std::make_unique<CRecordingAction>(&log, L"c"));
    EXPECT_FALSE(model.CanRedo());
    EXPECT_EQ(nDeletedBefore + 2, log.deleted); // the two undone steps
    EXPECT_EQ(1, model.GetUndoCount());
}

// Undo and Redo return the recorded action, but what runs is a temporary object made from it. The
// log shows three runs, while the same pointer moves from one stack to the other and back.
TEST(CFODataModelBase, UndoAndRedoRunFreshInversesAndRepeatsNeverTheRecordedAction)
{
    Log log;
    CFODataModelBase model;
    CRecordingAction* pAction = new CRecordingAction(&log, L"a");
    model.Do(std::unique_ptr<CFOBaseAction>(pAction));
    EXPECT_EQ(pAction, model.Undo());
    EXPECT_EQ(pAction, model.Redo());
    EXPECT_EQ((std::vector<std::wstring>{L"a", L"undo a", L"a"}), log.runs);
    // The inverse and the repeat are deleted at once; the recorded action lives.
    EXPECT_EQ(2, log.deleted);
    EXPECT_EQ(pAction, model.PeekUndo());
}

TEST(CFODataModelBase, UndoAndRedoMoveBetweenTheStacksWithoutDeleting)
{
    Log log;
    CFODataModelBase model;
    for (int i = 0; i < 256; ++i)
        model.Do(std::make_unique<CRecordingAction>(&log, L"a"));
    // 256 steps just fill the ring, so none has been pushed out yet. The moves then delete 256
    // inverses and 256 repeats, which makes the 512 expected at the end.
    const int nDeletedBefore = log.deleted;
    int n = 256;
    model.UndoSeveral(n);
    EXPECT_EQ(0, model.GetUndoCount());
    EXPECT_EQ(256, model.GetRedoCount());
    // With every step undone the model counts as unmodified again.
    EXPECT_FALSE(model.IsModified());
    model.RedoSeveral(n);
    EXPECT_EQ(256, model.GetUndoCount());
    EXPECT_EQ(0, model.GetRedoCount());
    // Only inverses and repeats were deleted (one each per move).
    EXPECT_EQ(nDeletedBefore + 512, log.deleted);
}

TEST(CFODataModelBase, EmptyStacksAndFailuresChangeNothing)
{
    Log log;
    CFODataModelBase model;
    EXPECT_EQ(nullptr, model.Undo());
    EXPECT_EQ(nullptr, model.Redo());
    EXPECT_FALSE(model.Do(nullptr));

    // The last argument makes the action's own run fail. Do must then report failure, record
    // nothing and still delete the action it was given.
    EXPECT_FALSE(model.Do(std::make_unique<CRecordingAction>(&log, L"fails", FALSE)));
    EXPECT_EQ(0, model.GetUndoCount());
    EXPECT_EQ(1, log.deleted); // handed over with the call, deleted on failure
}

TEST(CFODataModelBase, AStepWithoutStopFlagUndoesTheNextOlderToo)
{
    Log log;
    CFODataModelBase model;
    CRecordingAction* pFirst = new CRecordingAction(&log, L"first");
    CRecordingAction* pSecond = new CRecordingAction(&log, L"second");
    model.Do(std::unique_ptr<CFOBaseAction>(pFirst));
    model.Do(std::unique_ptr<CFOBaseAction>(pSecond));
    // Cleared after both steps are recorded. Undo takes "second" first, finds no stop flag and
    // goes on to "first", whose flag is still set. It returns the last step it undid, so pFirst
    // comes back and the stack is empty.
    pSecond->SetStopFlag(FALSE);
    EXPECT_EQ(pFirst, model.Undo());
    EXPECT_EQ(0, model.GetUndoCount());
    EXPECT_EQ(L"undo first", log.runs.back());
}

TEST(CFODataModelBase, ShrinkingTheUndoLimitDeletesTheOldestSteps)
{
    Log log;
    CFODataModelBase model;
    for (int i = 0; i < 5; ++i)
        model.Do(std::make_unique<CRecordingAction>(&log, L"a"));
    // Five steps against a limit of three: the two oldest are deleted at once, without waiting for
    // the next Do.
    model.SetUndoLimit(3);
    EXPECT_EQ(3, model.GetUndoCount());
    EXPECT_EQ(2, log.deleted);
    model.SetUndoLimit(0); // refused: nothing could be recorded
    EXPECT_EQ(3, model.GetUndoCount());
}

TEST(CFOActionMacro, WithoutChildrenDoRecordsNothing)
{
    CFODataModelBase model;
    // A macro with no children counts as a failed step, so Do returns false and no empty entry
    // reaches the undo stack.
    EXPECT_FALSE(model.Do(std::make_unique<MacroOf>(nullptr)));
    EXPECT_EQ(0, model.GetUndoCount());
}

// Later children may depend on earlier ones, so undo has to run backwards: 3, 2, 1. Redo goes
// forwards again in the order they were added.
TEST(CFOActionMacro, UndoRunsTheChildrensInversesLastFirst)
{
    Log log;
    CFODataModelBase model;
    MacroOf* pMacro = new MacroOf(nullptr);
    pMacro->Add(new CRecordingAction(&log, L"1"));
    pMacro->Add(new CRecordingAction(&log, L"2"));
    pMacro->Add(new CRecordingAction(&log, L"3"));
    ASSERT_TRUE(model.Do(std::unique_ptr<CFOBaseAction>(pMacro)));
    model.Undo();
    model.Redo();
    EXPECT_EQ((std::vector<std::wstring>{L"1", L"2", L"3", L"undo 3", L"undo 2", L"undo 1", L"1", L"2", L"3"}),
              log.runs);
}

TEST(CFODirectActionMacro, AddsAnActionOnceAndNamesItselfMacroAction)
{
    Log log;
    CFODirectActionMacro macro(nullptr);
    CRecordingAction* p = new CRecordingAction(&log, L"x");
    macro.AddAction(p);
    // The same pointer must not be listed twice, or RemoveAllActions would delete it twice. The
    // count of 1 and the single deletion at the end check both sides of this.
    macro.AddAction(p);
    EXPECT_EQ(1, macro.GetActions().GetCount());
    EXPECT_EQ(FO_ACTION_DIRECT_MACRO, macro.GetType());
    EXPECT_EQ(CString(L"Macro Action"), DescriptionOf(&macro));
    EXPECT_FALSE(macro.HasLayoutAction());
    macro.RemoveAllActions();
    EXPECT_EQ(1, log.deleted);
}

// Gives the model a real main window to report to. The window is never shown.
class PageUndoWithFrame : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // A fatal failure here keeps the test body from running without a window.
        ASSERT_TRUE(m_frame.CreateEx(0, AfxRegisterWndClass(0), L"frame", WS_POPUP, 0, 0, 100, 100, nullptr,
                                     nullptr));
        m_app.m_pMainWnd = &m_frame;
    }
    void TearDown() override
    {
        // Cleared before the window goes, so the application never points to a destroyed one.
        m_app.m_pMainWnd = nullptr;
        m_frame.DestroyWindow();
    }

    CWinApp m_app{L"PageUndoTest"};
    CStatusWindow m_frame;
};

TEST_F(PageUndoWithFrame, TheStatusLineShowsEachStepAndObserversHearEveryOne)
{
    CFODataModel page;
    CObserverLog observer;
    page.AddObserver(&observer);
    CFORectShape* pShape = NewRect(10, 10);
    page.AddShape(pShape);
    // Undo shows "Remove Shape", the description of the inverse that ran, not that of the recorded
    // "Add Shape" step.
    page.Undo();
    page.Redo();
    EXPECT_EQ((std::vector<std::wstring>{L"Add Shape", L"Remove Shape", L"Add Shape"}), m_frame.texts);

    // Must be fatal, because the loop below indexes three entries.
    ASSERT_EQ(3u, observer.entries.size());
    const int expectedTypes[] = {FO_ACTION_ADD_COMP, FO_ACTION_REMOVE_COMP, FO_ACTION_ADD_COMP};
    for (size_t i = 0; i < 3; ++i)
    {
        EXPECT_EQ(&page, observer.entries[i].pSender);
        EXPECT_EQ(0, observer.entries[i].nHint);
        EXPECT_EQ(expectedTypes[i], observer.entries[i].nType);
    }
    // The undo's observers receive the inverse, not the recorded action.
    EXPECT_NE(page.PeekUndo(), observer.entries[1].pParam);
    // The observer is declared after the page and so is destroyed before it. Without this call the
    // page would be left holding a dangling pointer.
    page.RemoveObserver(&observer);
    // Gives up the test's own reference to the shape.
    pShape->Release();
}

namespace {
// A page whose first report of a done step fails, as a status line or an
// observer can: the step is done and recorded all the same.
class CFailingReportModel : public CFODataModelBase
{
public:
    void OnActionDone(CFOBaseAction*) override
    {
        if (m_bFail)
        {
            // Cleared before the throw, so only the first report fails and later ones return
            // normally.
            m_bFail = false;
            throw std::runtime_error("report failed");
        }
    }

private:
    bool m_bFail = true;
};
}

TEST(CFODataModelBase, AStepWhoseReportFailsStaysOnTheStackAndDoSaysSo)
{
    Log log;
    CFailingReportModel model;
    CRecordingAction* pAction = new CRecordingAction(&log, L"a");
    // The exception must not leave Do: the action has already run, so it is recorded and Do
    // returns success. Deleting it at this point would leave a freed pointer on the stack.
    ASSERT_TRUE(model.Do(std::unique_ptr<CFOBaseAction>(pAction)));
    EXPECT_EQ(1, model.GetUndoCount());
    EXPECT_EQ(pAction, model.PeekUndo());
    EXPECT_EQ(0, log.deleted);
    EXPECT_EQ(pAction, model.Undo()); // a live action, not a freed one
    EXPECT_EQ(1, model.GetRedoCount());
}
