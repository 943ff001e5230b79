// Command targets and their message maps.
//
// A class lists the messages, commands and notifications it handles between
// BEGIN_MESSAGE_MAP and END_MESSAGE_MAP. Each entry carries a small thunk (a
// capture-less lambda) that unpacks the message and calls the handler through
// the class named in BEGIN_MESSAGE_MAP, so a handler's signature is checked by
// the compiler where the entry is written. Lookup walks the class's map, then
// its base class's, up to CCmdTarget.
//
// Handlers are named as pointers to members: ON_COMMAND(ID_FILE_OPEN, &CMyWnd::OnFileOpen).
#pragma once

#include "framework/Types.h"
#include "framework/Object.h"
#include "framework/CmdUI.h"

#ifndef afx_msg
#define afx_msg
#endif
#ifndef AFXAPI
#define AFXAPI __stdcall
#endif

class CCmdTarget;

// OnCmdMsg codes: the command itself, and the question whether it is enabled.
#define CN_COMMAND 0
#define CN_UPDATE_COMMAND_UI ((UINT)(-1))
// A child control's message handed back to the control itself (reflection).
#define WM_REFLECT_BASE 0xBC00
// Entries of ON_REGISTERED_MESSAGE: the thunk itself compares the message.
#define AFX_REGISTERED_MESSAGE_ENTRY 0xC000

// What a thunk receives: the message and where its answer goes.
struct AFX_MSGCALL
{
    UINT message;
    WPARAM wParam;
    LPARAM lParam;
    UINT nID;      // command or control id
    UINT nCode;    // control colour type for WM_CTLCOLOR
    void* pExtra;  // CCmdUI* for an update, AFX_NOTIFY* for WM_NOTIFY
    LRESULT lResult;
};

// Returns FALSE when the entry did not take the message after all (a command
// handler that asks to go on routing, a registered message that is not its own).
typedef BOOL (*AFX_PMSGTHUNK)(CCmdTarget* pTarget, AFX_MSGCALL& call);

struct AFX_MSGMAP_ENTRY
{
    UINT nMessage;
    UINT nCode;   // control or WM_NOTIFY code (as a WORD), CN_UPDATE_COMMAND_UI
    UINT nID;     // first id of the range
    UINT nLastID; // last id of the range
    AFX_PMSGTHUNK pfnThunk;
};

struct AFX_MSGMAP
{
    const AFX_MSGMAP*(PASCAL* pfnGetBaseMap)();
    const AFX_MSGMAP_ENTRY* lpEntries;
};

// pExtra of a WM_NOTIFY command.
struct AFX_NOTIFY
{
    LRESULT* pResult;
    NMHDR* pNMHDR;
};

// Filled by OnCmdMsg when asked only whether a handler exists.
struct AFX_CMDHANDLERINFO
{
    CCmdTarget* pTarget;
    const AFX_MSGMAP_ENTRY* pEntry;
};

class CCmdTarget : public CObject
{
    DECLARE_DYNAMIC(CCmdTarget)
public:
    CCmdTarget() = default;

    // Runs the handler of command nID. nCode is CN_COMMAND, CN_UPDATE_COMMAND_UI
    // (pExtra is the CCmdUI), a control notification, or MAKELONG(code, message)
    // for WM_NOTIFY and reflected messages. With pHandlerInfo only tells whether
    // a handler exists. TRUE when handled.
    virtual BOOL OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo);

    // The application's wait cursor, counted.
    void BeginWaitCursor();
    void EndWaitCursor();
    void RestoreWaitCursor();

protected:
    static const AFX_MSGMAP* PASCAL GetThisMessageMap();
    virtual const AFX_MSGMAP* GetMessageMap() const;

    // Finds the first entry for (nMsg, nCode, nID) in this object's maps and
    // runs it; pHandlerInfo: only report it. call.lResult holds the answer.
    BOOL DispatchMessageMap(UINT nMsg, UINT nCode, UINT nID, AFX_MSGCALL& call,
                            AFX_CMDHANDLERINFO* pHandlerInfo = NULL);
};

// --- declaring and defining a map ---

#define DECLARE_MESSAGE_MAP()                                                                      \
protected:                                                                                         \
    static const AFX_MSGMAP* PASCAL GetThisMessageMap();                                           \
    const AFX_MSGMAP* GetMessageMap() const override;

#define BEGIN_MESSAGE_MAP(theClass, baseClass)                                                     \
    const AFX_MSGMAP* theClass::GetMessageMap() const { return GetThisMessageMap(); }              \
    const AFX_MSGMAP* PASCAL theClass::GetThisMessageMap()                                         \
    {                                                                                              \
        typedef theClass ThisClass;                                                                \
        typedef baseClass TheBaseClass;                                                            \
        static const AFX_MSGMAP_ENTRY _messageEntries[] = {

#define END_MESSAGE_MAP()                                                                          \
        {0, 0, 0, 0, nullptr}};                                                                    \
        static const AFX_MSGMAP messageMap = {&TheBaseClass::GetThisMessageMap, &_messageEntries[0]}; \
        return &messageMap;                                                                        \
    }

// The body of an entry's thunk; p_ is the target as ThisClass, call_ the message.
#define AFX_MSG_THUNK(...)                                                                         \
    [](CCmdTarget* pTarget_, AFX_MSGCALL& call_) -> BOOL {                                         \
        ThisClass* p_ = static_cast<ThisClass*>(pTarget_);                                         \
        (void)p_;                                                                                  \
        (void)call_;                                                                               \
        __VA_ARGS__                                                                                \
    }

// --- commands ---

#define ON_COMMAND(id, memberFxn)                                                                  \
    {WM_COMMAND, CN_COMMAND, (WORD)(id), (WORD)(id),                                               \
     AFX_MSG_THUNK(void (ThisClass::*pfn_)() = memberFxn; (p_->*pfn_)(); return TRUE;)},

// Handler: void (UINT nID).
#define ON_COMMAND_RANGE(id, idLast, memberFxn)                                                    \
    {WM_COMMAND, CN_COMMAND, (WORD)(id), (WORD)(idLast),                                           \
     AFX_MSG_THUNK(void (ThisClass::*pfn_)(UINT) = memberFxn; (p_->*pfn_)(call_.nID); return TRUE;)},

// Handler: BOOL (UINT nID); FALSE lets the command go on to the next target.
#define ON_COMMAND_EX(id, memberFxn)                                                               \
    {WM_COMMAND, CN_COMMAND, (WORD)(id), (WORD)(id),                                               \
     AFX_MSG_THUNK(BOOL (ThisClass::*pfn_)(UINT) = memberFxn; return (p_->*pfn_)(call_.nID);)},

// Handler: void (CCmdUI*). Calling pCmdUI->ContinueRouting() passes the update on.
#define ON_UPDATE_COMMAND_UI(id, memberFxn) ON_UPDATE_COMMAND_UI_RANGE(id, id, memberFxn)
#define ON_UPDATE_COMMAND_UI_RANGE(id, idLast, memberFxn)                                          \
    {WM_COMMAND, CN_UPDATE_COMMAND_UI, (WORD)(id), (WORD)(idLast),                                 \
     AFX_MSG_THUNK(void (ThisClass::*pfn_)(CCmdUI*) = memberFxn;                                   \
                   CCmdUI* pCmdUI_ = static_cast<CCmdUI*>(call_.pExtra);                           \
                   pCmdUI_->m_bContinueRouting = FALSE; (p_->*pfn_)(pCmdUI_);                      \
                   BOOL bDone_ = !pCmdUI_->m_bContinueRouting;                                     \
                   pCmdUI_->m_bContinueRouting = FALSE; return bDone_;)},

// --- control notifications (WM_COMMAND from a child control) ---

// Handler: void ().
#define ON_CONTROL(wNotifyCode, id, memberFxn)                                                     \
    {WM_COMMAND, (WORD)(wNotifyCode), (WORD)(id), (WORD)(id),                                      \
     AFX_MSG_THUNK(void (ThisClass::*pfn_)() = memberFxn; (p_->*pfn_)(); return TRUE;)},

// Handler: void (UINT nID).
#define ON_CONTROL_RANGE(wNotifyCode, id, idLast, memberFxn)                                       \
    {WM_COMMAND, (WORD)(wNotifyCode), (WORD)(id), (WORD)(idLast),                                  \
     AFX_MSG_THUNK(void (ThisClass::*pfn_)(UINT) = memberFxn; (p_->*pfn_)(call_.nID); return TRUE;)},

#define ON_BN_CLICKED(id, memberFxn) ON_CONTROL(BN_CLICKED, id, memberFxn)
#define ON_BN_DOUBLECLICKED(id, memberFxn) ON_CONTROL(BN_DOUBLECLICKED, id, memberFxn)
#define ON_EN_CHANGE(id, memberFxn) ON_CONTROL(EN_CHANGE, id, memberFxn)
#define ON_EN_KILLFOCUS(id, memberFxn) ON_CONTROL(EN_KILLFOCUS, id, memberFxn)
#define ON_CBN_SELCHANGE(id, memberFxn) ON_CONTROL(CBN_SELCHANGE, id, memberFxn)
#define ON_LBN_SELCHANGE(id, memberFxn) ON_CONTROL(LBN_SELCHANGE, id, memberFxn)
#define ON_LBN_DBLCLK(id, memberFxn) ON_CONTROL(LBN_DBLCLK, id, memberFxn)

// --- WM_NOTIFY ---

// Handler: void (NMHDR* pNMHDR, LRESULT* pResult).
#define ON_NOTIFY(wNotifyCode, id, memberFxn)                                                      \
    {WM_NOTIFY, (WORD)(int)(wNotifyCode), (WORD)(id), (WORD)(id),                                  \
     AFX_MSG_THUNK(void (ThisClass::*pfn_)(NMHDR*, LRESULT*) = memberFxn;                          \
                   AFX_NOTIFY* pNotify_ = static_cast<AFX_NOTIFY*>(call_.pExtra);                  \
                   (p_->*pfn_)(pNotify_->pNMHDR, pNotify_->pResult); return TRUE;)},

// Handler: void (UINT nID, NMHDR* pNMHDR, LRESULT* pResult).
#define ON_NOTIFY_RANGE(wNotifyCode, id, idLast, memberFxn)                                        \
    {WM_NOTIFY, (WORD)(int)(wNotifyCode), (WORD)(id), (WORD)(idLast),                              \
     AFX_MSG_THUNK(void (ThisClass::*pfn_)(UINT, NMHDR*, LRESULT*) = memberFxn;                    \
                   AFX_NOTIFY* pNotify_ = static_cast<AFX_NOTIFY*>(call_.pExtra);                  \
                   (p_->*pfn_)(call_.nID, pNotify_->pNMHDR, pNotify_->pResult); return TRUE;)},

// --- reflection: the control handles its own notification ---

// Handler: void (NMHDR* pNMHDR, LRESULT* pResult).
#define ON_NOTIFY_REFLECT(wNotifyCode, memberFxn)                                                  \
    {WM_REFLECT_BASE + WM_NOTIFY, (WORD)(int)(wNotifyCode), 0, 0,                                  \
     AFX_MSG_THUNK(void (ThisClass::*pfn_)(NMHDR*, LRESULT*) = memberFxn;                          \
                   AFX_NOTIFY* pNotify_ = static_cast<AFX_NOTIFY*>(call_.pExtra);                  \
                   (p_->*pfn_)(pNotify_->pNMHDR, pNotify_->pResult); return TRUE;)},

// Handler: void ().
#define ON_CONTROL_REFLECT(wNotifyCode, memberFxn)                                                 \
    {WM_REFLECT_BASE + WM_COMMAND, (WORD)(wNotifyCode), 0, 0,                                      \
     AFX_MSG_THUNK(void (ThisClass::*pfn_)() = memberFxn; (p_->*pfn_)(); return TRUE;)},

// --- any message ---

// Handler: LRESULT (WPARAM, LPARAM).
#define ON_MESSAGE(message, memberFxn)                                                             \
    {(UINT)(message), 0, 0, 0,                                                                     \
     AFX_MSG_THUNK(LRESULT (ThisClass::*pfn_)(WPARAM, LPARAM) = memberFxn;                         \
                   call_.lResult = (p_->*pfn_)(call_.wParam, call_.lParam); return TRUE;)},

// nMessageVariable: a UINT with static storage holding RegisterWindowMessage's
// answer. Handler: LRESULT (WPARAM, LPARAM).
#define ON_REGISTERED_MESSAGE(nMessageVariable, memberFxn)                                         \
    {AFX_REGISTERED_MESSAGE_ENTRY, 0, 0, 0,                                                        \
     AFX_MSG_THUNK(if (call_.message != (nMessageVariable)) return FALSE;                          \
                   LRESULT (ThisClass::*pfn_)(WPARAM, LPARAM) = memberFxn;                         \
                   call_.lResult = (p_->*pfn_)(call_.wParam, call_.lParam); return TRUE;)},

// A message posted to the thread itself (no window), handled by a thread
// object's map. Handler: void (WPARAM, LPARAM).
#define ON_THREAD_MESSAGE(message, memberFxn)                                                      \
    {(UINT)(message), 0, 0, 0,                                                                     \
     AFX_MSG_THUNK(void (ThisClass::*pfn_)(WPARAM, LPARAM) = memberFxn;                            \
                   (p_->*pfn_)(call_.wParam, call_.lParam); return TRUE;)},

// Handler: BOOL (UINT nID) for every id of the range; FALSE lets the command
// go on to the next target.
#define ON_COMMAND_EX_RANGE(id, idLast, memberFxn)                                                 \
    {WM_COMMAND, CN_COMMAND, (WORD)(id), (WORD)(idLast),                                           \
     AFX_MSG_THUNK(BOOL (ThisClass::*pfn_)(UINT) = memberFxn; return (p_->*pfn_)(call_.nID);)},
