/*
 * Turns buffered DirectInput data into mouse and key events and passes them from worker threads to
 * the listeners. Start makes the hand-over window first, then the devices with their threads, and
 * acquires the devices last. A worker sleeps until its device signals, drains the buffer and puts
 * the events in m_queue under m_queueLock; a posted message then makes the window's thread take
 * the batch and call the listeners. Stop must run on the thread that called Start, because only
 * that thread can destroy the window.
 */
#include "pointer/input/InputWatcher.h"

#include "pointer/effects/FunImplementBase.h"

namespace {

const UINT kDeliverMessage = WM_APP + 1;
const wchar_t kHandOverClass[] = L"TessalyInputHandOver";
// Counted in data items, not bytes: what DirectInput keeps for a device until its worker reads it.
const DWORD kBufferSize = 16;

// Nulling the pointer makes a second call do nothing, so Stop and later the destructor can run the
// same release code.
template<class T> void ReleaseCom(T*& p)
{
    if (p) {
        p->Release();
        p = nullptr;
    }
}

void CloseHandleOnce(HANDLE& h)
{
    if (h) {
        ::CloseHandle(h);
        h = nullptr;
    }
}

using DirectInput8CreateProc = HRESULT(WINAPI*)(HINSTANCE, DWORD, REFIID, LPVOID*, LPUNKNOWN);

// DirectInput is bound when the watcher first starts, not when the program
// loads: a system without it still runs the program, which then works on
// without effects. The library stays loaded for the process's life, as
// DirectInput keeps a thread of its own after its last object is gone.
DirectInput8CreateProc BindDirectInput()
{
    // Initialised once, even with several callers. A failed load is remembered as null too, so
    // later starts fail without trying again.
    static const DirectInput8CreateProc create = [] {
        HMODULE module = ::LoadLibraryW(L"dinput8.dll");
        return module ? reinterpret_cast<DirectInput8CreateProc>(::GetProcAddress(module, "DirectInput8Create"))
                      : nullptr;
    }();
    return create;
}

int ModifierFlags()
{
    int flags = 0;
    if (::GetKeyState(VK_CONTROL) < 0)
        flags |= MK_CONTROL;
    if (::GetKeyState(VK_SHIFT) < 0)
        flags |= MK_SHIFT;
    return flags;
}

} // namespace

CInputWatcher::CInputWatcher()
    : m_pDirectInput(nullptr), m_pMouse(nullptr), m_pKeyboard(nullptr), m_hMouseEvent(nullptr),
      m_hKeyboardEvent(nullptr), m_hMouseThread(nullptr), m_hKeyboardThread(nullptr), m_dwMouseThreadId(0),
      m_dwKeyboardThreadId(0), m_hStopEvent(nullptr), m_hHandOver(nullptr)
{
}

CInputWatcher::~CInputWatcher()
{
    ReleaseDevices();
    m_listeners.clear();
}

void CInputWatcher::AddListener(CFunImplementBase* listener)
{
    if (listener)
        m_listeners.push_back(listener);
}

BOOL CInputWatcher::Start(HWND owner, int kinds)
{
    if (!CreateHandOverWindow())
        return FALSE;
    if (FAILED(CreateDevices(owner, kinds)))
        return FALSE;
    // On a repeated Start CreateDevices makes nothing, so a device asked for now may be absent:
    // without the mouse the start fails, without the keyboard it goes on.
    if (kinds & WatchMouse) {
        if (!m_pMouse)
            return FALSE;
        // Acquired only now, because the data format and the buffer size cannot be set on an
        // acquired device.
        m_pMouse->Acquire();
    }
    if ((kinds & WatchKeyboard) && m_pKeyboard)
        m_pKeyboard->Acquire();
    return TRUE;
}

void CInputWatcher::Stop()
{
    ReleaseDevices();
}

BOOL CInputWatcher::CreateHandOverWindow()
{
    if (m_hHandOver)
        return TRUE;
    HINSTANCE instance = ::GetModuleHandleW(nullptr);
    WNDCLASSW wc = {};
    wc.lpfnWndProc = HandOverWndProc;
    wc.hInstance = instance;
    wc.lpszClassName = kHandOverClass;
    ::RegisterClassW(&wc); // fails harmlessly when already registered
    // HWND_MESSAGE keeps the window off the screen and out of broadcasts. Messages posted to it go
    // to the thread that creates it, which so becomes the delivering thread.
    m_hHandOver = ::CreateWindowExW(0, kHandOverClass, L"", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr, instance, nullptr);
    if (!m_hHandOver)
        return FALSE;
    ::SetWindowLongPtrW(m_hHandOver, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
    return TRUE;
}

HRESULT CInputWatcher::CreateDevices(HWND owner, int kinds)
{
    // The DirectInput object marks the watcher as started, even when a device failed after it was
    // made; ReleaseDevices must clear it before devices can be created again.
    if (m_pDirectInput)
        return S_OK;
    const DirectInput8CreateProc create = BindDirectInput();
    if (!create)
        return HRESULT_FROM_WIN32(ERROR_MOD_NOT_FOUND);
    HRESULT hr = create(::GetModuleHandleW(nullptr), DIRECTINPUT_VERSION, IID_IDirectInput8W,
                        reinterpret_cast<void**>(&m_pDirectInput), nullptr);
    if (FAILED(hr)) {
        m_pDirectInput = nullptr;
        return hr;
    }
    if (!m_hStopEvent) {
        // Manual reset, so that one SetEvent ends both workers; an auto-reset event would wake
        // just one of them.
        m_hStopEvent = ::CreateEventW(nullptr, TRUE, FALSE, nullptr);
        if (!m_hStopEvent)
            return E_FAIL;
    }
    if (kinds & WatchMouse) {
        hr = CreateDevice(owner, GUID_SysMouse, &c_dfDIMouse, &m_pMouse, &m_hMouseEvent, &m_hMouseThread,
                          &m_dwMouseThreadId, MouseThreadProc);
        if (FAILED(hr))
            return hr;
    }
    if (kinds & WatchKeyboard) {
        hr = CreateDevice(owner, GUID_SysKeyboard, &c_dfDIKeyboard, &m_pKeyboard, &m_hKeyboardEvent,
                          &m_hKeyboardThread, &m_dwKeyboardThreadId, KeyboardThreadProc);
        if (FAILED(hr))
            return hr;
    }
    return S_OK;
}

// Stores each result in the caller's member as soon as it exists, so after a failure half-way
// ReleaseDevices finds and frees what was made. The event must be stored before the thread starts,
// as the thread procedure reads it from the member.
HRESULT CInputWatcher::CreateDevice(HWND owner, REFGUID guid, LPCDIDATAFORMAT format, IDirectInputDevice8W** device,
                                    HANDLE* event, HANDLE* thread, DWORD* threadId, LPTHREAD_START_ROUTINE proc)
{
    HRESULT hr = m_pDirectInput->CreateDevice(guid, device, nullptr);
    if (FAILED(hr)) {
        *device = nullptr;
        return hr;
    }
    hr = (*device)->SetDataFormat(format);
    if (FAILED(hr))
        return hr;
    hr = (*device)->SetCooperativeLevel(owner, DISCL_NONEXCLUSIVE | DISCL_BACKGROUND);
    if (FAILED(hr))
        return hr;
    *event = ::CreateEventW(nullptr, FALSE, FALSE, nullptr);
    if (!*event)
        return E_FAIL;
    *thread = ::CreateThread(nullptr, 0, proc, this, 0, threadId);
    if (!*thread)
        return E_FAIL;
    hr = (*device)->SetEventNotification(*event);
    if (FAILED(hr))
        return hr;
    // The default buffer size is zero, with which GetDeviceData would have no items to return.
    DIPROPDWORD buffer = {};
    buffer.diph.dwSize = sizeof buffer;
    buffer.diph.dwHeaderSize = sizeof buffer.diph;
    buffer.diph.dwObj = 0;
    buffer.diph.dwHow = DIPH_DEVICE;
    buffer.dwData = kBufferSize;
    return (*device)->SetProperty(DIPROP_BUFFERSIZE, &buffer.diph);
}

// The order matters: input is cut off, the workers are told to end, and the handles and devices
// they use are released after the wait. Each member is checked first, so this also works on a
// half-built or already stopped watcher. The listeners stay registered for a next Start.
void CInputWatcher::ReleaseDevices()
{
    if (m_pMouse)
        m_pMouse->Unacquire();
    if (m_pKeyboard)
        m_pKeyboard->Unacquire();
    if (m_hStopEvent)
        ::SetEvent(m_hStopEvent);
    if (m_dwMouseThreadId)
        ::PostThreadMessageW(m_dwMouseThreadId, WM_QUIT, 0, 0);
    if (m_dwKeyboardThreadId)
        ::PostThreadMessageW(m_dwKeyboardThreadId, WM_QUIT, 0, 0);

    // Wait for both workers, still handling this thread's messages: a
    // worker may be inside a call that needs this thread to answer.
    std::vector<HANDLE> threads;
    for (HANDLE h : {m_hMouseThread, m_hKeyboardThread})
        if (h)
            threads.push_back(h);
    // The index just past the handles means messages: with two threads, 0 and 1 are the threads
    // and 2 is input; once one has ended, 1 is input. An ended thread leaves the list, or its
    // signalled handle would end each further wait at once.
    while (!threads.empty()) {
        const DWORD result = ::MsgWaitForMultipleObjects(static_cast<DWORD>(threads.size()), threads.data(), FALSE,
                                                         INFINITE, QS_ALLINPUT);
        if (result >= WAIT_OBJECT_0 && result < WAIT_OBJECT_0 + threads.size()) {
            threads.erase(threads.begin() + (result - WAIT_OBJECT_0));
        } else if (result == WAIT_OBJECT_0 + threads.size()) {
            MSG msg;
            // Delivery messages are dispatched here as well, so listeners can still be called
            // while Stop waits.
            while (::PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
                if (msg.message == WM_QUIT) {
                    // Keep it for the loop that owns this thread.
                    ::PostQuitMessage(static_cast<int>(msg.wParam));
                    break;
                }
                ::TranslateMessage(&msg);
                ::DispatchMessageW(&msg);
            }
        } else {
            break;
        }
    }
    m_dwMouseThreadId = 0;
    m_dwKeyboardThreadId = 0;
    CloseHandleOnce(m_hMouseEvent);
    CloseHandleOnce(m_hKeyboardEvent);
    CloseHandleOnce(m_hMouseThread);
    CloseHandleOnce(m_hKeyboardThread);
    CloseHandleOnce(m_hStopEvent);
    ReleaseCom(m_pMouse);
    ReleaseCom(m_pKeyboard);
    ReleaseCom(m_pDirectInput);

    {
        // A leftover event would make the queue look non-empty to HandOver, which would then post
        // no wake-up after the next Start.
        std::lock_guard<std::mutex> lock(m_queueLock);
        m_queue.clear();
    }
    if (m_hHandOver) {
        ::DestroyWindow(m_hHandOver);
        m_hHandOver = nullptr;
    }
}

DWORD WINAPI CInputWatcher::MouseThreadProc(LPVOID param)
{
    CInputWatcher* watcher = static_cast<CInputWatcher*>(param);
    watcher->RunWorker(watcher->m_hMouseEvent, &CInputWatcher::ReadMouseData);
    return 1;
}

DWORD WINAPI CInputWatcher::KeyboardThreadProc(LPVOID param)
{
    CInputWatcher* watcher = static_cast<CInputWatcher*>(param);
    watcher->RunWorker(watcher->m_hKeyboardEvent, &CInputWatcher::ReadKeyboardData);
    return 1;
}

void CInputWatcher::RunWorker(HANDLE deviceEvent, void (CInputWatcher::*drain)())
{
    // The thread is started before its event is handed to DirectInput, but
    // the event exists already; Stop sets the stop event.
    const HANDLE waits[2] = {deviceEvent, m_hStopEvent};
    bool quit = false;
    while (!quit) {
        const DWORD result = ::MsgWaitForMultipleObjects(2, waits, FALSE, INFINITE, QS_ALLINPUT);
        // The device event resets itself on waking, and one signal may stand for several items, so
        // drain has to read until the buffer is empty.
        if (result == WAIT_OBJECT_0) {
            (this->*drain)();
        } else if (result == WAIT_OBJECT_0 + 1) {
            quit = true;
        } else if (result == WAIT_OBJECT_0 + 2) {
            MSG msg;
            while (::PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
                if (msg.message == WM_QUIT) {
                    quit = true;
                    continue;
                }
                ::TranslateMessage(&msg);
                ::DispatchMessageW(&msg);
            }
        } else if (result == WAIT_FAILED) {
            quit = true;
        }
    }
}

void CInputWatcher::ReadMouseData()
{
    IDirectInputDevice8W* mouse = m_pMouse;
    if (!mouse)
        return;
    // Takes one item per round and removes it from the buffer; a count of 0 on return means it is
    // empty. A failure ends the reading too, and the worker goes back to waiting for a signal.
    for (;;) {
        DIDEVICEOBJECTDATA data = {};
        DWORD count = 1;
        const HRESULT hr = mouse->GetDeviceData(sizeof data, &data, &count, 0);
        if (FAILED(hr) || count == 0)
            return;
        const int flags = ModifierFlags();
        // The item holds only relative motion, so the position is asked of the system: it is where
        // the cursor is at reading time, not when the item arose.
        POINT pt = {};
        ::GetCursorPos(&pt);
        InputEvent event = {EventMouseMove, flags, pt.x, pt.y, 0, data.dwTimeStamp};
        switch (data.dwOfs) {
        // Each axis comes as an item of its own, so a diagonal step gives two move events.
        case DIMOFS_X:
        case DIMOFS_Y:
            break;
        case DIMOFS_Z:
            event.kind = EventMouseWheel;
            // The unsigned field carries a signed distance: 0xFFFFFF88 becomes -120.
            event.delta = static_cast<int>(data.dwData);
            break;
        case DIMOFS_BUTTON0:
            // Bit 0x80 is set on a press and clear on a release; the button's own flag is added in
            // both cases.
            event.kind = (data.dwData & 0x80) ? EventLButtonDown : EventLButtonUp;
            event.flags |= MK_LBUTTON;
            break;
        case DIMOFS_BUTTON1:
            event.kind = (data.dwData & 0x80) ? EventRButtonDown : EventRButtonUp;
            event.flags |= MK_RBUTTON;
            break;
        default:
            // Items of other buttons are dropped: this continues the for loop and skips HandOver.
            continue;
        }
        HandOver(event);
    }
}

void CInputWatcher::ReadKeyboardData()
{
    IDirectInputDevice8W* keyboard = m_pKeyboard;
    if (!keyboard)
        return;
    for (;;) {
        DIDEVICEOBJECTDATA data = {};
        DWORD count = 1;
        const HRESULT hr = keyboard->GetDeviceData(sizeof data, &data, &count, 0);
        if (FAILED(hr) || count == 0)
            return;
        InputEvent event = {(data.dwData & 0x80) ? EventKeyDown : EventKeyUp, static_cast<int>(data.dwOfs), 0, 0, 0,
                            data.dwTimeStamp};
        HandOver(event);
    }
}

void CInputWatcher::HandOver(const InputEvent& event)
{
    bool wake = false;
    {
        std::lock_guard<std::mutex> lock(m_queueLock);
        // Tested under the same lock as the push, so just the first event of a batch posts: of
        // three queued before delivery, one posts and two ride along.
        wake = m_queue.empty();
        m_queue.push_back(event);
    }
    // One wake-up per batch: the starting thread takes the whole queue.
    if (wake && m_hHandOver)
        ::PostMessageW(m_hHandOver, kDeliverMessage, 0, 0);
}

LRESULT CALLBACK CInputWatcher::HandOverWndProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == kDeliverMessage) {
        CInputWatcher* watcher = reinterpret_cast<CInputWatcher*>(::GetWindowLongPtrW(hwnd, GWLP_USERDATA));
        if (watcher)
            watcher->DeliverQueued();
        return 0;
    }
    return ::DefWindowProcW(hwnd, message, wParam, lParam);
}

void CInputWatcher::DeliverQueued()
{
    {
        std::lock_guard<std::mutex> lock(m_queueLock);
        // Takes the whole batch and gives the lock back at once, so the listeners run unlocked and
        // the workers can go on queueing meanwhile.
        m_delivering.swap(m_queue);
    }
    for (const InputEvent& e : m_delivering) {
        switch (e.kind) {
        case EventMouseMove: NotifyMouseMove(e.flags, e.x, e.y); break;
        case EventLButtonDown: NotifyLButtonDown(e.flags, e.x, e.y); break;
        case EventLButtonUp: NotifyLButtonUp(e.flags, e.x, e.y); break;
        case EventRButtonDown: NotifyRButtonDown(e.flags, e.x, e.y); break;
        case EventRButtonUp: NotifyRButtonUp(e.flags, e.x, e.y); break;
        case EventMouseWheel: NotifyMouseWheel(e.flags, e.delta, e.x, e.y); break;
        case EventKeyDown: NotifyKeyDown(e.flags, e.time); break;
        case EventKeyUp: NotifyKeyUp(e.flags, e.time); break;
        }
    }
    m_delivering.clear();
}

// The list's length is read anew at every step.
#define QV_NOTIFY_ALL(call)                                                                                          \
    for (size_t i = 0; i < m_listeners.size(); ++i)                                                                  \
        m_listeners[i]->call;

// Access by index survives a reallocation of the list when a listener adds another during its
// call; the newcomer then gets the same event.
void CInputWatcher::NotifyMouseMove(int flags, int x, int y) { QV_NOTIFY_ALL(OnMouseMove(flags, x, y)) }
void CInputWatcher::NotifyLButtonDown(int flags, int x, int y) { QV_NOTIFY_ALL(OnLButtonDown(flags, x, y)) }
void CInputWatcher::NotifyLButtonUp(int flags, int x, int y) { QV_NOTIFY_ALL(OnLButtonUp(flags, x, y)) }
void CInputWatcher::NotifyRButtonDown(int flags, int x, int y) { QV_NOTIFY_ALL(OnRButtonDown(flags, x, y)) }
void CInputWatcher::NotifyRButtonUp(int flags, int x, int y) { QV_NOTIFY_ALL(OnRButtonUp(flags, x, y)) }
void CInputWatcher::NotifyMouseWheel(int flags, int delta, int x, int y)
{
    QV_NOTIFY_ALL(OnMouseWheel(flags, delta, x, y))
}
void CInputWatcher::NotifyKeyDown(int scanCode, DWORD timeStamp) { QV_NOTIFY_ALL(OnKeyDown(scanCode, timeStamp)) }
void CInputWatcher::NotifyKeyUp(int scanCode, DWORD timeStamp) { QV_NOTIFY_ALL(OnKeyUp(scanCode, timeStamp)) }

#undef QV_NOTIFY_ALL
