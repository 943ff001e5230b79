/*
 * Hands tests the shared g_ControlCenter, reset on the screen page, and feeds it hot keys under a
 * fake clock stepped 1500 ms per press.
 */
#include "ProgramTools.h"

#include "whiteboard/tools/ControlCenter.h"
#include "whiteboard/tools/ToolsClock.h"

IToolsLink& ProgramTools()
{
    g_ControlCenter.m_nPageId = kScreenPageId;
    g_ControlCenter.ResetTool();
    return g_ControlCenter;
}

namespace {
DWORD s_tick = 0;
DWORD Tick()
{
    return s_tick;
}
} // namespace

void PressToolsHotKey(int nHotKeyId)
{
    s_tick += 1500;
    SetToolsTickCount(&Tick);
    g_ControlCenter.OnHookKeydown(nHotKeyId, 0);
    SetToolsTickCount(nullptr);
}
