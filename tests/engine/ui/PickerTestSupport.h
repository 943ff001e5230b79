// What the picker tests share: an owner window that records the picker
// messages it is sent or posted, and real mouse and key messages.
#pragma once

#include "framework/DC.h"
#include "framework/Wnd.h"
#include "tests/support/MessagePump.h"

#include <gtest/gtest.h>

#include <ostream>
#include <vector>

struct Note
{
    UINT message;
    WPARAM value;
    LPARAM cookie;
    bool operator==(const Note& o) const { return message == o.message && value == o.value && cookie == o.cookie; }
};

inline std::ostream& operator<<(std::ostream& os, const Note& n)
{
    return os << "{" << n.message << ", " << n.value << ", " << n.cookie << "}";
}

// A top-level window that records the picker messages (1244-1338) that
// reach it, sent or posted, in order.
class NoteOwner : public CWnd
{
public:
    BOOL Make(int x = 200, int y = 200)
    {
        return CreateEx(0, AfxRegisterWndClass(0), L"owner", WS_POPUP | WS_VISIBLE, x, y, 300, 200, nullptr,
                        nullptr);
    }
    // Lets every window of the thread handle what is waiting, then hands
    // over what was recorded.
    std::vector<Note> Take()
    {
        PumpWaiting();
        std::vector<Note> v;
        v.swap(m_notes);
        return v;
    }

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        if (message >= 1244 && message <= 1338)
        {
            m_notes.push_back({ message, wParam, lParam });
            return 0;
        }
        return CWnd::WindowProc(message, wParam, lParam);
    }

    std::vector<Note> m_notes;
};

inline void Press(CWnd& w, CPoint pt)
{
    w.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(pt.x, pt.y));
}
inline void Drag(CWnd& w, CPoint pt)
{
    w.SendMessage(WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(pt.x, pt.y));
}
inline void Release(CWnd& w, CPoint pt)
{
    w.SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(pt.x, pt.y));
}
inline void DoubleClick(CWnd& w, CPoint pt)
{
    w.SendMessage(WM_LBUTTONDBLCLK, MK_LBUTTON, MAKELPARAM(pt.x, pt.y));
}
inline void Click(CWnd& w, CPoint pt)
{
    Press(w, pt);
    Release(w, pt);
}
inline void Key(CWnd& w, UINT vk)
{
    w.SendMessage(WM_KEYDOWN, vk, 1);
}

// A pixel of the window as it shows now.
inline COLORREF PixelAt(CWnd& w, CPoint pt)
{
    w.UpdateWindow();
    CClientDC dc(&w);
    return dc.GetPixel(pt.x, pt.y);
}
