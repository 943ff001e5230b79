#include "ProgramTools.h"

#include "whiteboard/tools/ControlCenter.h"

IToolsLink& ProgramTools()
{
    g_ControlCenter.m_nPageId = kScreenPageId;
    g_ControlCenter.ResetTool();
    return g_ControlCenter;
}
