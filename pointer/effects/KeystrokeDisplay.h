// The keystroke display: every key press writes the whole held combination
// ("Control + Shift + S") in large letters on a semi-transparent band across
// the bottom of the working monitor, which goes away a few seconds later.
// With the filter "All keystrokes" everything typed is shown, passwords
// included: that is what the presenter asks for, and the keystrokes page says
// so.
#pragma once

#include "foundation/HotKey.h"
#include "pointer/effects/OverlayEffect.h"
#include "pointer/effects/OverlayWnd.h"

class CKeyPressShowWnd : public COverlayWnd
{
public:
    CKeyPressShowWnd();
    ~CKeyPressShowWnd() override;

    // Opacity, font, band height and place from the options.
    void ApplyLook() override;
    void MoveToMonitor();
    // Shows text for ms milliseconds; a new text restarts the time.
    void ShowText(const CString& text, UINT ms);

    const CString& GetText() const { return m_strText; }
    int GetBandHeight() const { return m_nBandHeight; }

protected:
    afx_msg void OnPaint();
    afx_msg void OnTimer(UINT_PTR id);
    afx_msg void OnDisplayChange(UINT bitsPerPixel, int cx, int cy);
    DECLARE_MESSAGE_MAP()

private:
    HFONT m_hFont;
    CString m_strText;
    int m_nBandHeight;
};

class CKeystrokesImplement : public CWindowEffect<CKeyPressShowWnd>
{
public:
    void OnKeyDown(int scanCode, DWORD timeStamp) override;

    void MoveToMonitor(const RECT&) override { m_window.MoveToMonitor(); }

    // The text of the keys held in a 256-byte DirectInput key state, after
    // the filter and the hide rules of the options; empty when nothing is
    // to be shown.
    static CString BuildKeyText(const BYTE state[256]);
    // The system's name of a DirectInput key code.
    static CString KeyName(int code, int* virtualKey = nullptr);
};
