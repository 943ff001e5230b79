#include "engine/model/FODataModelBase.h"

#include "engine/model/FOBaseAction.h"
#include "foundation/Guarded.h"
#include "framework/Wnd.h"
#include "framework/WinThread.h"

#include <memory>
#include <vector>

CFODataModelBase::CFODataModelBase()
{
    CFODataModelBase::SetUndoLimit(FO_DEFAULT_UNDO_LIMIT);
    CFODataModelBase::SetRedoLimit(FO_DEFAULT_UNDO_LIMIT);
}

CFODataModelBase::~CFODataModelBase()
{
    DeleteAll(m_undoStack);
    DeleteAll(m_redoStack);
}

void CFODataModelBase::DeleteAll(CFOBaseActionStack& stack)
{
    while (CFOBaseAction* pAction = stack.Pop())
        delete pAction;
}

CFODataModelBase* CFODataModelBase::CreateEmpty()
{
    return new CFODataModelBase;
}

void CFODataModelBase::ClearUndoRedo()
{
    DeleteAll(m_undoStack);
    DeleteAll(m_redoStack);
}

void CFODataModelBase::AddToUndo(CFOBaseAction* pAction)
{
    if (!pAction)
        return;
    delete m_undoStack.Push(pAction);
    DeleteAll(m_redoStack);
    OnStacksChanged();
}

BOOL CFODataModelBase::Do(std::unique_ptr<CFOBaseAction> pAction)
{
    if (!pAction || !Guarded(L"CFODataModelBase", L"Do", FALSE, [&]() -> BOOL { return pAction->Execute(); }))
        return FALSE;
    // Pushed, the action is the stack's: a failing report must not make the
    // caller think it may still delete it.
    CFOBaseAction* pRecorded = pAction.release();
    Guarded(L"CFODataModelBase", L"Do", [&] {
        AddToUndo(pRecorded);
        ReportActionDone(pRecorded);
    });
    return TRUE;
}

CFOBaseAction* CFODataModelBase::Move(CFOBaseActionStack& from, CFOBaseActionStack& to, BOOL bUndo)
{
    // A step may span several actions: those below the newest whose stop
    // flag is clear go with it. The answer is the last action moved.
    CFOBaseAction* pLast = nullptr;
    while (CFOBaseAction* pAction = from.Pop())
    {
        // The two stacks share 256 places by default, so nothing is pushed
        // out; with a smaller limit on one side the oldest step there goes.
        delete to.Push(pAction);
        pLast = pAction;
        std::unique_ptr<CFOBaseAction> pRun(bUndo ? pAction->GetUndoAction() : pAction->GetRedoAction());
        if (pRun)
        {
            pRun->Execute();
            ReportActionDone(pRun.get());
            OnStacksChanged();
        }
        if (pAction->GetStopFlag())
            break;
    }
    OnStacksChanged();
    return pLast;
}

CFOBaseAction* CFODataModelBase::Undo()
{
    return Guarded(L"CFODataModelBase", L"Undo", static_cast<CFOBaseAction*>(nullptr),
                   [&] { return Move(m_undoStack, m_redoStack, TRUE); });
}

CFOBaseAction* CFODataModelBase::Redo()
{
    return Guarded(L"CFODataModelBase", L"Redo", static_cast<CFOBaseAction*>(nullptr),
                   [&] { return Move(m_redoStack, m_undoStack, FALSE); });
}

void CFODataModelBase::UndoSeveral(int& n)
{
    for (int i = n < GetUndoCount() ? n : GetUndoCount(); i > 0 && CanUndo(); --i)
        Undo();
}

void CFODataModelBase::RedoSeveral(int& n)
{
    for (int i = n < GetRedoCount() ? n : GetRedoCount(); i > 0 && CanRedo(); --i)
        Redo();
}

void CFODataModelBase::SetUndoLimit(int n)
{
    std::vector<CFOBaseAction*> dropped;
    m_undoStack.SetCapacity(n, &dropped);
    for (CFOBaseAction* pAction : dropped)
        delete pAction;
}

void CFODataModelBase::SetRedoLimit(int n)
{
    std::vector<CFOBaseAction*> dropped;
    m_redoStack.SetCapacity(n, &dropped);
    for (CFOBaseAction* pAction : dropped)
        delete pAction;
}

// --- CFOCustomDataModel ---

CFOCustomDataModel::CFOCustomDataModel()
{
}

CFOCustomDataModel::~CFOCustomDataModel()
{
}

CString CFOCustomDataModel::GetStatusText(CFOBaseAction* pAction)
{
    CString strDesc;
    if (pAction)
        pAction->GetDescription(strDesc);
    CString text;
    text.Format(L"%s", static_cast<LPCWSTR>(strDesc));
    return text;
}

void CFOCustomDataModel::ReportActionDone(CFOBaseAction* pAction)
{
    // The text is only made when there is a frame to show it.
    if (CWnd* pMainWnd = AfxGetMainWnd())
        if (HWND hWnd = pMainWnd->GetSafeHwnd())
        {
            const CString text = GetStatusText(pAction);
            ::SendMessageW(hWnd, WM_SETMESSAGESTRING, 0, reinterpret_cast<LPARAM>(static_cast<LPCWSTR>(text)));
        }
    OnActionDone(pAction);
}
