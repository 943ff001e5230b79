// The undo machinery every page carries: an undo and a redo stack of 256
// actions each, which own every action on them. Do executes an action and
// records it; Undo and Redo move the newest step between the stacks and run
// a fresh inverse or repeat of it. CFOCustomDataModel adds what a page shows
// for each step: its name in the main window's status line.
#pragma once

#include "engine/model/FOActionStack.h"
#include "framework/Types.h"

#include <memory>

class CFOBaseAction;

enum
{
    FO_DEFAULT_UNDO_LIMIT = 256,
};

typedef CFOActionStack<CFOBaseAction*, CFOBaseAction*> CFOBaseActionStack;

class CFODataModelBase
{
public:
    CFODataModelBase();
    // Deletes every recorded action.
    virtual ~CFODataModelBase();
    CFODataModelBase(const CFODataModelBase&) = delete;
    CFODataModelBase& operator=(const CFODataModelBase&) = delete;

    // A new, empty stack owner with both limits at 256.
    virtual CFODataModelBase* CreateEmpty();
    // Deletes every action of the undo stack, then of the redo stack, each
    // newest first.
    virtual void ClearUndoRedo();
    virtual BOOL CanDo() { return TRUE; }
    // Records without executing: the pushed-out oldest step and every redo
    // step are deleted.
    virtual void AddToUndo(CFOBaseAction* pAction);
    // Executes and records. The action is handed over with the call: FALSE
    // for a null action or a failed Execute, which deletes it; on TRUE the
    // undo stack owns it (also when telling others of the step fails, which
    // is logged: the step is done and can be undone).
    virtual BOOL Do(std::unique_ptr<CFOBaseAction> pAction);
    // Undo or Redo min(n, count) times.
    virtual void UndoSeveral(int& n);
    virtual void RedoSeveral(int& n);
    // The action moved (the last one, when a step spans several), or null.
    virtual CFOBaseAction* Undo();
    virtual CFOBaseAction* Redo();
    virtual BOOL CanUndo() { return m_undoStack.GetCount() > 0; }
    virtual BOOL CanRedo() { return m_redoStack.GetCount() > 0; }
    // Below 1 ignored. The newest steps that fit are kept; older ones are
    // deleted.
    virtual void SetUndoLimit(int n);
    virtual void SetRedoLimit(int n);
    virtual void OnStacksChanged() {}
    virtual void OnActionDone(CFOBaseAction* pAction) { (void)pAction; }
    virtual BOOL IsUndoEmpty() { return m_undoStack.GetCount() == 0; }
    // Whether a step can be undone; the page's title shows it.
    virtual BOOL IsModified() { return !IsUndoEmpty(); }

    CFOBaseAction* PeekUndo() const { return m_undoStack.Peek(); }
    CFOBaseAction* PeekRedo() const { return m_redoStack.Peek(); }
    int GetUndoCount() const { return m_undoStack.GetCount(); }
    int GetRedoCount() const { return m_redoStack.GetCount(); }

protected:
    // Called with every executed, undone or redone action; the page form
    // shows it in the status line before OnActionDone.
    virtual void ReportActionDone(CFOBaseAction* pAction) { OnActionDone(pAction); }

    CFOBaseActionStack m_undoStack;
    CFOBaseActionStack m_redoStack;

private:
    static void DeleteAll(CFOBaseActionStack& stack);
    // Moves one action and runs its inverse (undo) or repeat (redo).
    CFOBaseAction* Move(CFOBaseActionStack& from, CFOBaseActionStack& to, BOOL bUndo);
};

// The form in which a page carries the machinery.
class CFOCustomDataModel : public CFODataModelBase
{
public:
    CFOCustomDataModel();
    ~CFOCustomDataModel() override;

    // The text the status line shows for a step.
    static CString GetStatusText(CFOBaseAction* pAction);

protected:
    // Sends the step's description to the application's main window (the
    // framework's set-message-string message), then OnActionDone.
    void ReportActionDone(CFOBaseAction* pAction) override;
};
