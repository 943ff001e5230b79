// Watches the system's mouse and keyboard without the focus and without
// hooking other programs: DirectInput 8 devices in background,
// non-exclusive mode, each read on a worker thread of its own. The workers
// only read; every event is handed over to the thread that started the
// watcher and reaches the listeners there, in the order they were added,
// so the effects never see input on another thread than their windows.
#pragma once

#define DIRECTINPUT_VERSION 0x0800
#include <dinput.h>

#include <mutex>
#include <vector>

class CFunImplementBase;

class CInputWatcher
{
public:
    enum Kind
    {
        WatchMouse = 1,
        WatchKeyboard = 2,
    };

    CInputWatcher();
    ~CInputWatcher();
    CInputWatcher(const CInputWatcher&) = delete;
    CInputWatcher& operator=(const CInputWatcher&) = delete;

    // Creates and acquires the devices of kinds (bits of Kind) for the
    // owner window and starts their threads. FALSE when DirectInput is not
    // there or any device cannot be made (there is no mouse, say); what
    // was made stays until Stop. A second Start while running only
    // acquires again.
    BOOL Start(HWND owner, int kinds);
    // Ends the threads (waiting for them while still handling this thread's
    // messages) and releases everything; safe to call twice.
    void Stop();

    // Listeners are not owned; add them on the starting thread.
    void AddListener(CFunImplementBase* listener);

    // The keyboard device, for reading the whole key state; null when none.
    IDirectInputDevice8W* GetKeyboardDevice() const { return m_pKeyboard; }
    BOOL IsRunning() const { return m_pDirectInput != nullptr; }

    // Delivery to every listener in turn (also how handed-over events end).
    void NotifyMouseMove(int flags, int x, int y);
    void NotifyLButtonDown(int flags, int x, int y);
    void NotifyLButtonUp(int flags, int x, int y);
    void NotifyRButtonDown(int flags, int x, int y);
    void NotifyRButtonUp(int flags, int x, int y);
    void NotifyMouseWheel(int flags, int delta, int x, int y);
    void NotifyKeyDown(int scanCode, DWORD timeStamp);
    void NotifyKeyUp(int scanCode, DWORD timeStamp);

private:
    enum EventKind
    {
        EventMouseMove,
        EventLButtonDown,
        EventLButtonUp,
        EventRButtonDown,
        EventRButtonUp,
        EventMouseWheel,
        EventKeyDown,
        EventKeyUp,
    };
    struct InputEvent
    {
        EventKind kind;
        int flags;  // key events: the scan code
        int x, y;
        int delta;
        DWORD time;
    };

    HRESULT CreateDevices(HWND owner, int kinds);
    HRESULT CreateDevice(HWND owner, REFGUID guid, LPCDIDATAFORMAT format, IDirectInputDevice8W** device,
                         HANDLE* event, HANDLE* thread, DWORD* threadId, LPTHREAD_START_ROUTINE proc);
    void ReleaseDevices();
    BOOL CreateHandOverWindow();

    static DWORD WINAPI MouseThreadProc(LPVOID param);
    static DWORD WINAPI KeyboardThreadProc(LPVOID param);
    void RunWorker(HANDLE deviceEvent, void (CInputWatcher::*drain)());
    void ReadMouseData();
    void ReadKeyboardData();

    // Worker side: queue the event and wake the starting thread.
    void HandOver(const InputEvent& event);
    // Starting thread: deliver what the workers queued.
    void DeliverQueued();
    static LRESULT CALLBACK HandOverWndProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);

    IDirectInput8W* m_pDirectInput;
    IDirectInputDevice8W* m_pMouse;
    IDirectInputDevice8W* m_pKeyboard;
    HANDLE m_hMouseEvent;
    HANDLE m_hKeyboardEvent;
    HANDLE m_hMouseThread;
    HANDLE m_hKeyboardThread;
    DWORD m_dwMouseThreadId;
    DWORD m_dwKeyboardThreadId;
    HANDLE m_hStopEvent; // set by Stop, so a worker ends even before it has a message queue

    HWND m_hHandOver; // message-only window of the starting thread
    std::mutex m_queueLock;
    std::vector<InputEvent> m_queue;
    std::vector<InputEvent> m_delivering;

    std::vector<CFunImplementBase*> m_listeners;
};
