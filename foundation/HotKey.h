// One system-wide hot key: a virtual key with its modifiers, whether it is in
// use, and whether its last registration succeeded. The programs keep these
// in their option files and register them on their main window.
#pragma once

#include "framework/Object.h"
#include "framework/String.h"

class CHotKey : public CObject
{
    DECLARE_SERIAL(CHotKey)
public:
    CHotKey() = default;
    CHotKey(const CHotKey& other) : CObject() { *this = other; }
    // Copies the key, not the outcome of the target's own registration.
    CHotKey& operator=(const CHotKey& other);

    void Set(int ctrl, int shift, int alt, int enabled, int virtualKey, int win, int extended);

    // Enables the key, unless it is Backspace, Escape, Space or Delete with no
    // modifier, which would take that key from every program. Returns TRUE.
    BOOL Validate();

    // Registers the key under id on the main window of the thread's
    // application and records whether that worked. A disabled key is left
    // alone and counts as success.
    BOOL Register(int id);
    static void Unregister(int id);

    // "Ctrl + Shift + H": the set modifiers, then the key's name from the
    // system, with " (Conflict)" when registration failed; empty when the
    // key is disabled.
    CString GetDisplayText() const;

    // TRUE when both keys are the same combination: the modifiers and the
    // virtual key (enabled, extended and registered are not compared).
    BOOL IsSameKey(const CHotKey& other) const
    {
        return m_nCtrl == other.m_nCtrl && m_nShift == other.m_nShift && m_nAlt == other.m_nAlt
            && m_nWin == other.m_nWin && m_nVirtualKey == other.m_nVirtualKey;
    }

    // Stored record (schema 3): enabled, alt, ctrl, shift, virtual key, win,
    // extended. An older record lacks win (schema 1) or extended (schema 2),
    // which then read as 0.
    void Serialize(CArchive& ar) override;

    int m_nEnabled = 1;
    int m_nCtrl = 1;
    int m_nShift = 1;
    int m_nAlt = 0;
    int m_nWin = 0;
    int m_nVirtualKey = 0;
    int m_nExtended = 0; // only picks the key's display name
    int m_nRegistered = 1; // never stored
};
