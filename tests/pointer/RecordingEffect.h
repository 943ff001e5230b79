// A stand-in effect for the main window and the input watcher: records
// every call with the thread it came on, and can be told that its window or
// magnifier cannot be made.
#pragma once

#include "pointer/effects/FunImplementBase.h"

#include <string>
#include <vector>

// Calls that tell an effect to do something end in Note, which appends an EffectCall to a vector
// the caller owns. Several effects can write to the same vector, so the order of calls across them
// is kept and the effect number tells them apart; Count reads back one effect's share. Public
// fields hold the on state and mode, and two more preset what Create and ActivateMode answer.
struct EffectCall
{
    int effect;
    std::string what;
    int a, b, c;
    DWORD thread;
};

class RecordingEffect : public CLiveZoomImplementBase
{
public:
    RecordingEffect(int id, std::vector<EffectCall>* log) : m_id(id), m_log(log) {}

    // The comma operator logs first and then answers m_bCreates, so a refused creation is in the
    // log too.
    BOOL Create() override { return Note("Create", 0), m_bCreates; }
    void Destroy() override { Note("Destroy", 0); }
    void ApplyOptions() override { Note("ApplyOptions", 0); }
    BOOL Activate(BOOL on) override
    {
        Note("Activate", on);
        m_bOn = on;
        return TRUE;
    }
    void OnMouseMove(int flags, int x, int y) override { Note("OnMouseMove", flags, x, y); }
    void OnLButtonDown(int flags, int x, int y) override { Note("OnLButtonDown", flags, x, y); }
    void OnLButtonUp(int flags, int x, int y) override { Note("OnLButtonUp", flags, x, y); }
    void OnRButtonDown(int flags, int x, int y) override { Note("OnRButtonDown", flags, x, y); }
    void OnRButtonUp(int flags, int x, int y) override { Note("OnRButtonUp", flags, x, y); }
    // Only three slots exist, so y is dropped: x 30 and y 7 log c as 30.
    void OnMouseWheel(int flags, int delta, int x, int y) override { Note("OnMouseWheel", flags, delta, x + y * 0); }
    void OnKeyDown(int scanCode, DWORD) override { Note("OnKeyDown", scanCode); }
    void OnKeyUp(int scanCode, DWORD) override { Note("OnKeyUp", scanCode); }

    BOOL ActivateMode(int mode, BOOL on) override
    {
        Note("ActivateMode", mode, on);
        // A refused start is already logged but leaves m_bOn and m_nMode untouched; switching off
        // succeeds whatever m_bZoomStarts says.
        if (on && !m_bZoomStarts)
            return FALSE;
        m_bOn = on;
        m_nMode = mode;
        return TRUE;
    }
    int GetMode() override { return m_nMode; }
    void ChangeMode(int mode) override
    {
        Note("ChangeMode", mode);
        m_nMode = mode;
    }
    void SetZoomLevel(int level) override { Note("SetZoomLevel", level); }
    void SetMode(int mode) override
    {
        Note("SetMode", mode);
        m_nMode = mode;
    }
    void ApplyZoomLevel() override { Note("ApplyZoomLevel", 0); }

    int Count(const std::string& what) const
    {
        int n = 0;
        for (const EffectCall& call : *m_log)
            n += call.effect == m_id && call.what == what;
        return n;
    }

    BOOL m_bOn = FALSE;
    int m_nMode = 0;
    BOOL m_bCreates = TRUE;
    BOOL m_bZoomStarts = TRUE;

private:
    void Note(const char* what, int a, int b = 0, int c = 0)
    {
        m_log->push_back(EffectCall{m_id, what, a, b, c, ::GetCurrentThreadId()});
    }

    int m_id;
    // Borrowed, so the vector must outlive the effect.
    std::vector<EffectCall>* m_log;
};
