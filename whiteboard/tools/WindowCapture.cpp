/*
 * Takes a picture of the screen and hands it to the page view. CaptureByKind hides the two bars,
 * waits for them to go, gets a bitmap from CaptureScreenRect or the capture library, brings the
 * bars back and passes the bitmap on. The library's handle and path are shared by the whole file:
 * the first call that needs an entry loads the library, and it stays loaded until SetFennwickPath
 * releases it.
 */
#include "whiteboard/tools/WindowCapture.h"

#include "foundation/MonitorApi.h"
#include "foundation/PumpMessages.h"
#include "whiteboard/tools/ControlCenter.h"
#include "whiteboard/tools/ToolsPeers.h"

namespace {
HMODULE s_hFennwick = nullptr;
CString* s_pFennwickPath = nullptr;

FARPROC FennwickEntry(int ordinal)
{
    // A failed load leaves the handle null, so the next call tries again.
    if (!s_hFennwick) {
        CString path;
        if (s_pFennwickPath) {
            path = *s_pFennwickPath;
        } else {
            // Only the copy beside the program, never one found elsewhere on
            // the search path.
            wchar_t module[MAX_PATH] = {};
            ::GetModuleFileNameW(nullptr, module, MAX_PATH);
            path = module;
            const int slash = path.ReverseFind(L'\\');
            path = path.Left(slash + 1) + L"Fennwick.dll";
        }
        // Given a full path, this flag makes the loader look for the library's own dependencies in
        // the library's folder rather than the program's.
        s_hFennwick = ::LoadLibraryExW(path, nullptr, LOAD_WITH_ALTERED_SEARCH_PATH);
    }
    return s_hFennwick ? ::GetProcAddress(s_hFennwick, MAKEINTRESOURCEA(ordinal)) : nullptr;
}
} // namespace

void SetFennwickPath(LPCWSTR path)
{
    if (s_hFennwick) {
        ::FreeLibrary(s_hFennwick);
        // Cleared so that the next entry lookup loads from the path set below; a null path brings
        // the default back.
        s_hFennwick = nullptr;
    }
    delete s_pFennwickPath;
    s_pFennwickPath = path ? new CString(path) : nullptr;
}

HBITMAP FennwickCapture(int nKind)
{
    using CaptureFn = HBITMAP(WINAPI*)(int);
    auto fn = reinterpret_cast<CaptureFn>(reinterpret_cast<void*>(FennwickEntry(1)));
    return fn ? fn(nKind) : nullptr;
}

BOOL FennwickSetProductName(LPCWSTR name)
{
    using NameFn = void(WINAPI*)(LPCWSTR);
    auto fn = reinterpret_cast<NameFn>(reinterpret_cast<void*>(FennwickEntry(3)));
    if (!fn)
        return FALSE;
    fn(name);
    return TRUE;
}

// The one capture object is a function static, so this runs as the program ends and has the system
// cursors loaded again.
CWindowCapture::~CWindowCapture()
{
    ::SystemParametersInfoW(SPI_SETCURSORS, 0, nullptr, SPIF_SENDCHANGE);
}

CWindowCapture& CWindowCapture::GetInstance()
{
    static CWindowCapture capture;
    return capture;
}

HBITMAP CaptureScreenRect(const RECT& rect)
{
    if (::IsRectEmpty(&rect))
        return nullptr;
    CMonitorApi& api = MonitorApi();
    const int vl = api.GetSystemMetrics(SM_XVIRTUALSCREEN), vt = api.GetSystemMetrics(SM_YVIRTUALSCREEN);
    // The origin can be negative when a monitor stands left of or above the primary one, so the
    // far edges are origin plus size. With a virtual screen starting at 0, a rectangle from -100
    // to 200 is cut to a width of 200.
    const RECT virt = {vl, vt, vl + api.GetSystemMetrics(SM_CXVIRTUALSCREEN), vt + api.GetSystemMetrics(SM_CYVIRTUALSCREEN)};
    RECT r;
    if (!::IntersectRect(&r, &rect, &virt))
        return nullptr;
    const int w = r.right - r.left, h = r.bottom - r.top;
    HDC display = ::CreateDCW(L"DISPLAY", nullptr, nullptr, nullptr);
    if (!display)
        return nullptr;
    HDC mem = ::CreateCompatibleDC(display);
    // Made compatible with the display and not with the memory context, which starts out with a
    // monochrome bitmap and would yield another.
    HBITMAP bitmap = ::CreateCompatibleBitmap(display, w, h);
    if (mem && bitmap) {
        HGDIOBJ old = ::SelectObject(mem, bitmap);
        ::BitBlt(mem, 0, 0, w, h, display, r.left, r.top, SRCCOPY | CAPTUREBLT);
        ::SelectObject(mem, old);
    }
    if (mem)
        ::DeleteDC(mem);
    ::DeleteDC(display);
    return bitmap;
}

BOOL CWindowCapture::CaptureByKind(int nKind)
{
    HWND hBar = ToolsDrawToolBar();
    // Noted before hiding, so that a bar that was not on show stays hidden afterwards.
    const BOOL barVisible = hBar && ::IsWindowVisible(hBar);
    HWND hShapes = g_pMainFrameLink->GetShapesBarWnd();
    const BOOL shapesVisible = hShapes && ::IsWindowVisible(hShapes);
    if (hBar)
        ::ShowWindow(hBar, SW_HIDE);
    g_pMainFrameLink->ShowShapesBar(FALSE);
    // Time for the bars to leave the screen before it is copied (a click or
    // key meanwhile waits for the capture to end); with none shown there is
    // nothing to wait for.
    if (barVisible || shapesVisible)
        PumpPaintMessages(100);

    // Stays null for an unknown kind or when the library gives nothing; the bars still come back
    // and no page is inserted.
    HBITMAP picture = nullptr;
    if (nKind == CaptureEntireScreen) {
        RECT rc;
        CMonitor(g_ControlCenter.GetStoredWorkMonitor()).GetMonitorRect(&rc);
        picture = CaptureScreenRect(rc);
    } else if (nKind == CaptureWindow || nKind == CaptureRegion) {
        picture = FennwickCapture(nKind);
    }

    if (barVisible)
        ::ShowWindow(hBar, SW_SHOWNOACTIVATE);
    if (shapesVisible)
        g_pMainFrameLink->ShowShapesBar(TRUE);
    if (picture) {
        // The bitmap belongs to this method, which deletes it once the view has returned.
        ToolsView()->InsertCapturedBitmap(picture);
        ::DeleteObject(picture);
    }
    return TRUE;
}

BOOL CControlCenter::OnCaptureScreen(int nKind)
{
    return CWindowCapture::GetInstance().CaptureByKind(nKind);
}
