#include "whiteboard/app/SkelvinApp.h"

#include "engine/base/DiagramGlobals.h"
#include "engine/model/FODataModel.h"
#include "engine/view/FODrawView.h"
#include "foundation/FatalExceptionFilter.h"
#include "foundation/FileMapping.h"
#include "foundation/Guarded.h"
#include "foundation/UiLanguage.h"
#include "framework/CommandLineInfo.h"
#include "framework/FrameWnd.h"
#include "framework/MessageBox.h"
#include "framework/WndMessages.h"
#include "whiteboard/app/AppLinks.h"
#include "whiteboard/app/CoreVantor.h"
#include "whiteboard/app/MainFrame.h"
#include "whiteboard/app/PictureFiles.h"
#include "whiteboard/app/RecentFileMenu.h"
#include "whiteboard/app/SkelvinDoc.h"
#include "whiteboard/app/SkelvinView.h"
#include "whiteboard/app/VqSingleDocTemplate.h"
#include "whiteboard/app/VqVisualManager.h"
#include "whiteboard/app/WorkMonitor.h"

#include <ole2.h>

#include <vector>

const UINT g_nInstanceSearchMessage = ::RegisterWindowMessageW(L"SKELVINFIND-46E5F037-5C31-4fbf-8265-2F0AA7A4A547");
int g_nStarted = 0;

namespace {

const wchar_t kMutexName[] = L"Skelvin-46E5F037-5C31-4fbf-8265-2F0AA7A4A547";
const UINT kDocTemplateResource = 2;
const UINT kDeskBarShowCommand = 26027;

struct InstanceSearch
{
    HWND found = nullptr;
};

BOOL CALLBACK AskWindow(HWND hWnd, LPARAM lParam)
{
    InstanceSearch* search = reinterpret_cast<InstanceSearch*>(lParam);
    DWORD_PTR answer = 0;
    if (::SendMessageTimeoutW(hWnd, g_nInstanceSearchMessage, 0, 0, SMTO_BLOCK | SMTO_ABORTIFHUNG, 200, &answer) &&
        answer == g_nInstanceSearchMessage) {
        search->found = hWnd;
        return FALSE;
    }
    return TRUE;
}

// The file path as the block carries it: UTF-16 without terminator,
// zero-padded to at least 512 bytes. A longer path makes a larger block, so
// that no path is cut; there is always one zero character after it.
std::vector<BYTE> HandOverBytes(const CString& path)
{
    const size_t pathBytes = (size_t)path.GetLength() * sizeof(wchar_t);
    std::vector<BYTE> bytes(std::max<size_t>(kOpenFileBlockSize, pathBytes + sizeof(wchar_t)), 0);
    memcpy(bytes.data(), (LPCWSTR)path, pathBytes);
    return bytes;
}

void SendIdleUpdate(HWND hWnd)
{
    if (hWnd == nullptr || !::IsWindow(hWnd))
        return;
    ::SendMessageW(hWnd, WM_IDLEUPDATECMDUI, 1, 0);
    if (CWnd* pWnd = CWnd::FromHandle(hWnd))
        pWnd->SendMessageToDescendants(WM_IDLEUPDATECMDUI, 1, 0, TRUE, FALSE);
}

} // namespace

HWND FindRunningInstance()
{
    InstanceSearch search;
    ::EnumWindows(AskWindow, reinterpret_cast<LPARAM>(&search));
    return search.found;
}

BEGIN_MESSAGE_MAP(CSkelvinApp, CWinApp)
    ON_COMMAND(57600, &CSkelvinApp::OnFileNew)
    ON_COMMAND(57601, &CSkelvinApp::OnFileOpen)
    ON_COMMAND(57603, &CSkelvinApp::OnFileSave)
    ON_COMMAND(57665, &CSkelvinApp::OnAppExit)
    ON_COMMAND_EX_RANGE(ID_FILE_MRU_FILE1, ID_FILE_MRU_LAST, &CSkelvinApp::OnOpenRecentFile)
    ON_UPDATE_COMMAND_UI(ID_FILE_MRU_FILE1, &CSkelvinApp::OnUpdateRecentFileMenu)
    ON_THREAD_MESSAGE(0x401, &CSkelvinApp::OnRefreshPage)
    ON_THREAD_MESSAGE(0x402, &CSkelvinApp::OnRedrawPageRect)
    ON_THREAD_MESSAGE(0x403, &CSkelvinApp::OnRedrawPageRect)
    ON_THREAD_MESSAGE(0x404, &CSkelvinApp::OnRedrawPageRect)
    ON_THREAD_MESSAGE(0x405, &CSkelvinApp::OnRedrawPageRect)
END_MESSAGE_MAP()

CSkelvinApp::CSkelvinApp(const WhiteboardParts& parts) : CWinApp(L"Quorvin"), m_parts(parts), m_hMutex(nullptr) {}

BOOL CSkelvinApp::InitInstance()
{
    WireParts(m_parts);
    InstallFatalExceptionFilter();
    if (FAILED(::OleInitialize(nullptr))) {
        AfxMessageBox(L"OLE Init Failed!", MB_OK);
        return FALSE;
    }
    FOInit();
    SetRegistryKey(L"Quorvin");
    LoadStdProfileSettings(6);

    CCommandLineInfo cmdInfo;
    ParseCommandLine(cmdInfo);

    m_hMutex = ::CreateMutexW(nullptr, FALSE, kMutexName);
    const DWORD mutexError = ::GetLastError();
    if (mutexError == ERROR_ALREADY_EXISTS || mutexError == ERROR_ACCESS_DENIED || m_hMutex == nullptr) {
        SignalRunningInstance(cmdInfo);
        return FALSE;
    }

    CCoreVantor& services = CCoreVantor::GetInstance();
    if (!services.bInitialize())
        return FALSE;
    LangInitialize(50000, 50000, L"Language", nullptr, services.m_strDataFolder);
    // Every kit bar draws in the program's colours from here on.
    CBCGPVisualManager::SetDefaultManager(&CVqVisualManager::GetInstance());

    AddDocTemplate(new CVqSingleDocTemplate(kDocTemplateResource, RUNTIME_CLASS(CSkelvinDoc),
                                            RUNTIME_CLASS(CMainFrame), RUNTIME_CLASS(CSkelvinView)));
    EnableShellOpen();
    RegisterShellFileTypes(FALSE);

    if (!OpenFirstDocument(cmdInfo))
        return FALSE;

    CMainFrame* pFrame = dynamic_cast<CMainFrame*>(m_pMainWnd);
    if (pFrame == nullptr)
        return FALSE;
    // The frame shows only for drawing and whiteboard work.
    pFrame->ShowWindow(SW_HIDE);

    const CSkelvinOption& option = services.m_option;
    if (g_pDeskBarLink->Create(pFrame)) {
        if (HWND hBar = g_pDeskBarLink->GetDeskBarWnd())
            ::ShowWindow(hBar, option.m_bDeskBarVisible ? SW_SHOW : SW_HIDE);
        g_pDeskBarLink->LoadPanes(GetActiveDocument());
    }
    pFrame->CreateToolbarAndTrayIcon();
    g_pToolsLink->CreateToolWindows();
    g_nStarted = 1;
    if (g_pDeskBarLink->GetDeskBarWnd()) {
        g_pDeskBarLink->SetAutoHide(TRUE);
        ::SetActiveWindow(g_pDeskBarLink->GetDeskBarWnd());
    }
    // The update check waits until the presenter's first moments are over.
    if (option.m_bCheckUpdate)
        pFrame->SetTimer(2, 10000, nullptr);
    return TRUE;
}

BOOL CSkelvinApp::OpenFirstDocument(CCommandLineInfo& cmdInfo)
{
    if (cmdInfo.m_nShellCommand == CCommandLineInfo::FileOpen)
        return ProcessShellCommand(cmdInfo);

    // A new profile first, then "Default.qvx" read into it: when the file
    // cannot be read the new profile stays, and the file stays as it is (a
    // file that could not be read now may be readable later, and a damaged
    // one may still be mended by hand).
    cmdInfo.m_nShellCommand = CCommandLineInfo::FileNew;
    if (!ProcessShellCommand(cmdInfo))
        return FALSE;
    const CString defaultPath = CSkelvinDoc::DefaultProfilePath();
    if (!IsExistingFile(defaultPath) || OpenDocumentFile(defaultPath) != nullptr)
        return TRUE;
    CSkelvinDoc* pDoc = GetActiveDocument();
    if (pDoc == nullptr)
        return FALSE;
    // A damaged file has told the user already.
    if (!pDoc->LastOpenWasDamaged())
        ReportUnreadableProfile(defaultPath);
    return TRUE;
}

void CSkelvinApp::ReportUnreadableProfile(const CString& path)
{
    CString text;
    text.Format(L"The presentation profile %s could not be read; it was kept, and a new profile was started "
                L"instead.",
                (LPCWSTR)path);
    ::OutputDebugStringW(text);
    if (g_pAppVantor)
        g_pAppVantor->Log(LogOtherError, text, L"CSkelvinApp", L"InitInstance");
    AfxMessageBox(text, MB_OK | MB_ICONWARNING);
}

void CSkelvinApp::SignalRunningInstance(const CCommandLineInfo& cmdInfo)
{
    HWND hFound = FindRunningInstance();
    if (hFound == nullptr)
        return;
    // The running instance brings its desk bar forward itself, allowed to
    // take the foreground. Making the frame the foreground window here would
    // take the activation from the desk bar just shown (the frame is hidden
    // most of the time), and an auto-hidden bar answers that by sliding
    // away again.
    DWORD runningPid = 0;
    ::GetWindowThreadProcessId(hFound, &runningPid);
    ::AllowSetForegroundWindow(runningPid);
    ::SendMessageW(hFound, WM_COMMAND, kDeskBarShowCommand, 0);
    if (::IsIconic(hFound))
        ::ShowWindow(hFound, SW_SHOWNOACTIVATE);
    if (cmdInfo.m_nShellCommand != CCommandLineInfo::FileOpen || cmdInfo.m_strFileName.IsEmpty())
        return;
    const std::vector<BYTE> bytes = HandOverBytes(cmdInfo.m_strFileName);
    CFileMapping block;
    if (!block.Create(SKELVIN_OPENFILE_MAPFILE, (DWORD)bytes.size()) || !block.Write(bytes.data(), (DWORD)bytes.size()))
        return;
    ::SendMessageW(hFound, WM_SKELVIN_OPENFILE, 0, 0);
}

int CSkelvinApp::ExitInstance()
{
    Guarded(L"CSkelvinApp", L"ExitInstance", [&] {
        g_pToolsLink->vEnd();
        if (g_nStarted)
            CCoreVantor::GetInstance().ExitStep();
        if (m_hMutex) {
            ::CloseHandle(m_hMutex);
            m_hMutex = nullptr;
        }
        if (IsWow64()) {
            const CString& folder = CCoreVantor::GetInstance().m_strProgramFolder;
            CString companion;
            companion.Format(L"%sBrennix.exe", (LPCWSTR)folder);
            ::ShellExecuteW(nullptr, L"open", companion, L"/Exit", folder, SW_SHOWNORMAL);
        }
    });
    const int code = CWinApp::ExitInstance();
    ::OleUninitialize();
    UnwireParts();
    return code;
}

BOOL CSkelvinApp::OnIdle(LONG lCount)
{
    if (lCount <= 0) {
        SendIdleUpdate(g_pDeskBarLink->GetDeskBarWnd());
        SendIdleUpdate(g_pDrawToolBarLink->GetHwnd());
    }
    return CWinApp::OnIdle(lCount);
}

CSkelvinDoc* CSkelvinApp::GetActiveDocument() const
{
    CFrameWnd* pFrame = dynamic_cast<CFrameWnd*>(m_pMainWnd);
    return pFrame != nullptr ? dynamic_cast<CSkelvinDoc*>(pFrame->GetActiveDocument()) : nullptr;
}

CView* CSkelvinApp::GetActiveView() const
{
    CFrameWnd* pFrame = dynamic_cast<CFrameWnd*>(m_pMainWnd);
    return pFrame != nullptr ? pFrame->GetActiveView() : nullptr;
}

BOOL CSkelvinApp::SaveProfile(int nAsk)
{
    return Guarded(L"CSkelvinApp", L"SaveProfile", FALSE, [&] {
        CSkelvinDoc* pDoc = GetActiveDocument();
        if (m_pMainWnd == nullptr || pDoc == nullptr)
            return TRUE;
        if (g_pDeskBarLink->GetDeskBarWnd())
            g_pDeskBarLink->SavePanes(pDoc);
        return pDoc->SaveProfile(nAsk);
    });
}

void CSkelvinApp::EndScreenDrawing()
{
    if (m_pMainWnd != nullptr)
        g_pViewLink->EndScreenDrawing();
}

// New, Open, a recent file and a handed-over file replace the drawings:
// only once they are saved, or the user chose not to save them. A save
// asked for and not made (its name dialog cancelled, its write failed)
// keeps them where they are.
void CSkelvinApp::OnFileNew()
{
    EndScreenDrawing();
    if (SaveProfile(1))
        CWinApp::OnFileNew();
}

void CSkelvinApp::OnFileOpen()
{
    EndScreenDrawing();
    if (SaveProfile(1))
        CWinApp::OnFileOpen();
}

void CSkelvinApp::OnFileSave()
{
    SaveProfile(0);
}

BOOL CSkelvinApp::OnOpenRecentFile(UINT nID)
{
    EndScreenDrawing();
    // Unsaved drawings are offered for saving first, as New and Open do.
    if (!SaveProfile(1))
        return TRUE;
    return CWinApp::OnOpenRecentFile(nID);
}

// The desk bar's "Recent File" item becomes the list of recent files, so
// the presenter sees which file each one opens.
void CSkelvinApp::OnUpdateRecentFileMenu(CCmdUI* pCmdUI)
{
    UpdateRecentFileMenu(pCmdUI, GetRecentFiles(), m_strRecentFilePlaceholder);
}

void CSkelvinApp::OpenHandedOverFile(const CString& path)
{
    if (!IsExistingFile(path))
        return;
    EndScreenDrawing();
    if (SaveProfile(1))
        OpenDocumentFile(path);
}

void CSkelvinApp::OnAppExit()
{
    BOOL saved = TRUE;
    Guarded(L"CSkelvinApp", L"OnAppExit", [&] {
        CCoreVantor& services = CCoreVantor::GetInstance();
        services.m_option.UnregisterHotKeys();
        g_pToolsLink->bStopHelper(FALSE);
        g_pToolsLink->HideDrawingView();
        EndScreenDrawing();
        if (!SaveProfile(1)) {
            // The drawings could not be saved: the program stays.
            services.m_option.RegisterHotKeys();
            saved = FALSE;
            return;
        }
        if (g_pDeskBarLink->GetDeskBarWnd()) {
            services.m_option.m_bDeskBarVisible = ::IsWindowVisible(g_pDeskBarLink->GetDeskBarWnd()) ? 1 : 0;
            g_pDeskBarLink->Close();
        }
    });
    if (saved && m_pMainWnd != nullptr)
        m_pMainWnd->SendMessage(WM_CLOSE);
}

void CSkelvinApp::OnRefreshPage(WPARAM, LPARAM)
{
    CFODrawView* pView = dynamic_cast<CFODrawView*>(GetActiveView());
    if (pView != nullptr && pView->GetModel() != nullptr)
        pView->GetModel()->NotifyObservers(1000, nullptr);
}

void CSkelvinApp::OnRedrawPageRect(WPARAM wParam, LPARAM lParam)
{
    CFODrawView* pView = dynamic_cast<CFODrawView*>(GetActiveView());
    if (pView == nullptr || pView->GetSafeHwnd() == nullptr)
        return;
    CRect rc((int)LOWORD(wParam), (int)HIWORD(wParam), (int)LOWORD(lParam), (int)HIWORD(lParam));
    // Any sender may post these: only the working monitor's area is redrawn.
    const CRect monitor = GetWorkMonitorRect();
    rc.NormalizeRect();
    if (!rc.IntersectRect(rc, CRect(0, 0, monitor.Width(), monitor.Height())))
        return;
    pView->LogicalToDeviceRect(rc);
    pView->UpdateBackBufferRect(rc, FALSE, TRUE);
}
