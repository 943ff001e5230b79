// The global hot keys and the controller commands beside the drawing-tool
// dispatch: the clock, arrow and blank-screen toggles, Windows/Drawing and
// the on-screen keyboard.
#include "whiteboard/tools/ControlCenter.h"

#include "foundation/Guarded.h"
#include "framework/MessageBox.h"
#include "whiteboard/app/CoreVantor.h"
#include "whiteboard/app/SkelvinDoc.h"
#include "whiteboard/tools/ArrowToolWnd.h"
#include "whiteboard/tools/DesktopClock.h"
#include "whiteboard/tools/LightWnd.h"
#include "whiteboard/tools/ToolsClock.h"
#include "whiteboard/tools/ToolsPeers.h"

namespace {
// When the last hot key was dispatched; a second press within a second is a
// bounce of the same press.
DWORD s_dwLastHotKeyTick = 0;

// Windows gives every program that registers the same string the same message number, so a window
// of another process can recognise the message. The static keeps the number after the first call.
UINT MonitorSwitchMessage()
{
    static const UINT msg = ::RegisterWindowMessageW(L"MONITORSWITCH-CBLBUTTONCLICKED");
    return msg;
}

// Close a visible tool, show a hidden one, make a missing one.
BOOL ToggleSmallTool(CToolWnd* pTool)
{
    if (!pTool)
        return FALSE;
    if (pTool->IsShown()) {
        pTool->SendMessage(WM_CLOSE);
        return TRUE;
    }
    // TRUE is returned even when Create fails, but then nothing is brought to the foreground.
    // FALSE means only that there was no tool object.
    if (pTool->HasWindow())
        pTool->ShowWindow(SW_SHOW);
    else if (!pTool->Create())
        return TRUE;
    pTool->SetForegroundWindow();
    return TRUE;
}
} // namespace

int CControlCenter::CorrectedLastTool()
{
    CSkelvinDoc* pDoc = ToolsDocument();
    int tool = pDoc ? pDoc->m_nLastDrawTool : ToolPen;
    // Only a tool one can go on drawing with may be resumed. If a stored ToolClearAll got through,
    // the hot key would reach ClearAll in bDraw and wipe the drawings.
    if (tool < ToolLine || tool == ToolClearAll || tool == ToolMoveAll || tool == ToolSelect || tool == ToolNone ||
        tool > ToolNone)
        tool = ToolPen;
    // The corrected tool is written back, so later readers of the document get it too. Without a
    // document the answer is the pen and nothing is stored.
    if (pDoc)
        pDoc->m_nLastDrawTool = tool;
    return tool;
}

LRESULT CControlCenter::OnHookKeydown(int nHotKeyId, LPARAM lKeyData)
{
    return Guarded(L"", L"OnHookKeydown", LRESULT(0), [&]() -> LRESULT {
        // These two ids are passed to the foreground window before the bounce test, so they are
        // neither held back by it nor restart its second. With no foreground window they go on and
        // end in the default case.
        if (nHotKeyId == 9 || nHotKeyId == 10) {
            if (HWND hForeground = ::GetForegroundWindow()) {
                ::PostMessageW(hForeground, MonitorSwitchMessage(), nHotKeyId == 9 ? 2 : 1, lKeyData);
                return 0;
            }
        }
        const DWORD now = ToolsTickCount();
        // The unsigned difference stays right when the tick count wraps: from 0xFFFFFF00 to
        // 0x00000100 it is 512, so the press is dropped. All ids share one tick, so a different
        // key within the second is dropped too. A dropped press does not restart the second.
        if (now - s_dwLastHotKeyTick <= 1000)
            return 0;
        s_dwLastHotKeyTick = now;
        ISkelvinViewLink* pView = ToolsView();
        switch (nHotKeyId) {
        case 0:
            bSwitchMode(FALSE);
            break;
        case 1:
            // While drawing on the screen, the key resumes the stored tool if the view is only an
            // overlay and otherwise closes the drawing. In any other mode it starts drawing with
            // the corrected last tool.
            if (m_nMode == ModeScreenDrawing) {
                if (pView->GetDisplayMode() == DisplayOverlay) {
                    CSkelvinDoc* pDoc = ToolsDocument();
                    bDraw(pDoc ? pDoc->m_nLastDrawTool : ToolPen, FALSE);
                } else {
                    pView->OnDrawingClose();
                }
            } else {
                bDraw(CorrectedLastTool(), FALSE);
            }
            break;
        case 3:
            // The desk bar link is used only after the check that the bar is open.
            if (ToolsDeskBarOpen())
                g_pDeskBarLink->OnPlayPause();
            break;
        case 4:
            bDraw(ToolSpotlight, FALSE);
            break;
        case 5:
            bDraw(ToolCurtain, FALSE);
            break;
        case 6:
            // ZoomToDraw makes a drawing tool current, not ToolFullScreenZoom, so the mode has to
            // be tested as well for a second press to end that zoom. At a factor of 1.0 or less
            // the key starts the zoom.
            if ((m_nCurTool == ToolFullScreenZoom || m_nMode == ModeScreenDrawing) && pView->GetZoomFactor() > 1.0) {
                pView->OnDrawingClose();
                break;
            }
            ZoomToDraw();
            break;
        case 7:
            bOnZoom();
            break;
        case 8:
            OnWhiteboard();
            break;
        default:
            break;
        }
        return 0;
    });
}

BOOL CControlCenter::OnDesktopClock()
{
    return ToggleSmallTool(m_pDesktopClock);
}

BOOL CControlCenter::OnArrowPoint()
{
    return ToggleSmallTool(m_pArrow);
}

BOOL CControlCenter::bOnBlankScreen()
{
    return Guarded(L"", L"bOnBlankScreen", TRUE, [&] {
        ToggleSmallTool(m_pBlank);
        return TRUE;
    });
}

BOOL CControlCenter::OnWindowsDrawing()
{
    HWND hFrame = ToolsFrameWnd();
    ISkelvinViewLink* pView = ToolsView();
    // A visible frame window means drawing is to be closed; otherwise drawing resumes and the view
    // gets the keyboard focus.
    if (hFrame && ::IsWindowVisible(hFrame)) {
        pView->OnDrawingClose();
        return TRUE;
    }
    bDraw(CorrectedLastTool(), FALSE);
    if (pView->GetViewWnd())
        ::SetFocus(pView->GetViewWnd());
    return TRUE;
}

namespace {
struct KeyboardSearch
{
    DWORD pid;
    HWND found;
};

BOOL CALLBACK FindProcessWindow(HWND hWnd, LPARAM lParam)
{
    auto* search = reinterpret_cast<KeyboardSearch*>(lParam);
    DWORD pid = 0;
    ::GetWindowThreadProcessId(hWnd, &pid);
    if (pid == search->pid) {
        search->found = hWnd;
        // FALSE ends the enumeration, so the first top-level window of the process is taken,
        // whether it is visible or not.
        return FALSE;
    }
    return TRUE;
}
} // namespace

BOOL CControlCenter::OnScreenKeyboard()
{
    // The keyboard program is started by the full path of the system folder,
    // never found through the search path, and gets none of our handles.
    wchar_t system[MAX_PATH] = {};
    const UINT len = ::GetSystemDirectoryW(system, MAX_PATH);
    // On success the call returns the length without the terminator; if the buffer is too small it
    // returns the size needed. So 0 and anything from MAX_PATH up are both failures.
    if (len == 0 || len >= MAX_PATH) {
        AfxMessageBox(L"The on-screen keyboard could not be started.", MB_OK | MB_ICONWARNING);
        return TRUE;
    }
    using DisableFn = BOOL(WINAPI*)(PVOID*);
    using RevertFn = BOOL(WINAPI*)(PVOID);
    HMODULE kernel = ::GetModuleHandleW(L"kernel32");
    DisableFn disable = nullptr;
    RevertFn revert = nullptr;
    PVOID redirection = nullptr;
    const BOOL wow64 = IsWow64();
    // For a 32-bit program on 64-bit Windows, the system folder's path is redirected to the 32-bit
    // folder. Turning this off makes the path mean the real system folder. It applies to this
    // thread only and must be reverted on it.
    if (wow64) {
        disable = reinterpret_cast<DisableFn>(
            reinterpret_cast<void*>(::GetProcAddress(kernel, "Wow64DisableWow64FsRedirection")));
        revert = reinterpret_cast<RevertFn>(
            reinterpret_cast<void*>(::GetProcAddress(kernel, "Wow64RevertWow64FsRedirection")));
        if (!disable || !disable(&redirection)) {
            AfxMessageBox(L"The on-screen keyboard could not be started.", MB_OK | MB_ICONWARNING);
            return TRUE;
        }
    }
    CString application;
    application.Format(L"%s\\osk.exe", system);
    // The quotes keep a path with spaces together as one argument. CreateProcessW may write into
    // the command line, hence the writable buffer below.
    CString command = L"\"" + application + L"\"";
    STARTUPINFOW si = {};
    si.cb = sizeof(si);
    PROCESS_INFORMATION pi = {};
    const BOOL started = ::CreateProcessW(application.GetString(), command.GetBuffer(command.GetLength() + 1),
                                          nullptr, nullptr, FALSE, CREATE_NEW_CONSOLE, nullptr, nullptr, &si, &pi);
    command.ReleaseBuffer();
    if (started) {
        ::CloseHandle(pi.hProcess);
        ::CloseHandle(pi.hThread);
        ::Sleep(200);
        // The process id outlives the closed handles as a plain number, and GetKeyboardWnd later
        // checks the window against it.
        m_dwKeyboardPid = pi.dwProcessId;
        // Clears the window of an earlier start, so that none is kept if the search finds nothing.
        m_hKeyboard = nullptr;
        if (pi.dwThreadId) {
            KeyboardSearch search = {pi.dwProcessId, nullptr};
            ::EnumWindows(FindProcessWindow, reinterpret_cast<LPARAM>(&search));
            m_hKeyboard = search.found;
            HWND hFrame = ToolsFrameWnd();
            if (m_hKeyboard && hFrame && ::IsWindowVisible(hFrame))
                ::SetWindowPos(m_hKeyboard, HWND_TOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
        }
    } else {
        // Say so rather than doing nothing without a word.
        CString text;
        text.Format(L"The on-screen keyboard (%s) could not be started.", application.GetString());
        AfxMessageBox(text, MB_OK | MB_ICONWARNING);
    }
    // Both the started and the failed path come through here, so the redirection is always
    // restored once it was turned off.
    if (wow64 && revert)
        revert(redirection);
    return TRUE;
}

HWND CControlCenter::GetKeyboardWnd()
{
    if (m_hKeyboard) {
        DWORD pid = 0;
        if (::IsWindow(m_hKeyboard))
            ::GetWindowThreadProcessId(m_hKeyboard, &pid);
        // Windows can reuse a window handle, so the handle counts only while its window belongs to
        // the keyboard process. For a destroyed window pid stays 0, and the stored handle is
        // dropped.
        if (pid == 0 || pid != m_dwKeyboardPid)
            m_hKeyboard = nullptr;
    }
    return m_hKeyboard;
}
