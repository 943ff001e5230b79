// Sees one kind of message taken from this thread's queue for one window,
// so that a test can wait for a posted message or a timer to have been
// handled instead of guessing how long that takes. Header only.
#pragma once

#include <windows.h>

class MessageSeen
{
public:
    MessageSeen(HWND window, UINT message) : m_window(window), m_message(message)
    {
        s_watch = this;
        m_hook = ::SetWindowsHookExW(WH_GETMESSAGE, &MessageSeen::Hook, nullptr, ::GetCurrentThreadId());
    }
    ~MessageSeen()
    {
        if (m_hook)
            ::UnhookWindowsHookEx(m_hook);
        s_watch = nullptr;
    }
    MessageSeen(const MessageSeen&) = delete;
    MessageSeen& operator=(const MessageSeen&) = delete;

    bool Hooked() const { return m_hook != nullptr; }
    // How often the message was taken from the queue. It is dispatched right
    // after, so a pump that checks this after its dispatch sees it handled.
    int Count() const { return m_count; }

private:
    static LRESULT CALLBACK Hook(int code, WPARAM wParam, LPARAM lParam)
    {
        const MSG* msg = reinterpret_cast<const MSG*>(lParam);
        MessageSeen* watch = s_watch;
        if (code == HC_ACTION && wParam == PM_REMOVE && watch && msg->message == watch->m_message
            && msg->hwnd == watch->m_window)
            ++watch->m_count;
        return ::CallNextHookEx(nullptr, code, wParam, lParam);
    }

    static inline MessageSeen* s_watch = nullptr;
    HWND m_window;
    UINT m_message;
    HHOOK m_hook = nullptr;
    int m_count = 0;
};
