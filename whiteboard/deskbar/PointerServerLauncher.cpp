#include "whiteboard/deskbar/PointerServerLauncher.h"

#include "TessalyIdl.h"

#include <objbase.h>
#include <shellapi.h>

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <string>
#include <system_error>
#include <thread>

namespace {

// The pointer program's automation class and interface.
const CLSID kClsidMvPointer = {0x647DBEDD, 0xCA0C, 0x4E3A, {0x94, 0xD4, 0xE4, 0x3D, 0xC7, 0xE3, 0x55, 0x00}};
const IID kIidMvPointer = {0x19351C41, 0xABA0, 0x47A6, {0x89, 0x1F, 0x9A, 0xC0, 0xE0, 0x65, 0xDE, 0x97}};

// Runs work on a thread that nobody waits for; FALSE when none could start.
template<class F> bool RunDetached(F work)
{
    try {
        std::thread(std::move(work)).detach();
        return true;
    } catch (const std::system_error&) {
        return false;
    }
}

// Creations whose thread has not ended yet, for the wait at the program's end.
std::mutex g_creationsLock;
std::condition_variable g_creationsDone;
int g_nCreations = 0;

void CreationEnds()
{
    std::lock_guard<std::mutex> hold(g_creationsLock);
    if (--g_nCreations == 0)
        g_creationsDone.notify_all();
}

// The program's end runs this once its windows, and with them the pane, are
// gone: the pane abandoned its creation, so the thread only has to let go of
// what it made. A pointer program slow to start is waited for a while, not
// for ever.
const DWORD kCreationsAtExitMs = 15000;

struct CreationsAtExit
{
    ~CreationsAtExit() { CPointerServerLauncher::WaitForCreations(kCreationsAtExitMs); }
} g_creationsAtExit;

} // namespace

// What a creating thread shares with the pane: the pane's window until it
// abandons the launch, and the object handed over through a stream.
struct PointerLaunch
{
    PointerLaunch() : taken(::CreateEventW(nullptr, TRUE, FALSE, nullptr)) {}
    ~PointerLaunch()
    {
        if (taken)
            ::CloseHandle(taken);
    }
    std::mutex lock;
    HWND pane = nullptr;
    UINT message = 0;
    IStream* stream = nullptr;
    HRESULT result = E_PENDING;
    // Set once the pane took the object or gave up on it: the thread's own
    // reference keeps the program alive until then.
    HANDLE taken;
};

struct PointerRegistration
{
    std::mutex lock;
    HWND pane = nullptr;
    UINT message = 0;
};

HRESULT CPointerServerLauncher::CreateServer(IMvPointer** pointer)
{
    if (!pointer)
        return E_POINTER;
    *pointer = nullptr;
    const HRESULT hr = ::CoCreateInstance(kClsidMvPointer, nullptr, CLSCTX_LOCAL_SERVER, kIidMvPointer,
                                          reinterpret_cast<void**>(pointer));
    if (SUCCEEDED(hr) && !*pointer)
        return E_NOINTERFACE;
    return hr;
}

CPointerServerLauncher::~CPointerServerLauncher()
{
    Abandon();
}

BOOL CPointerServerLauncher::StartCreate(HWND pane, UINT message)
{
    if (m_create)
        return TRUE;
    std::shared_ptr<PointerLaunch> launch = std::make_shared<PointerLaunch>();
    if (!launch->taken)
        return FALSE;
    launch->pane = pane;
    launch->message = message;
    {
        std::lock_guard<std::mutex> hold(g_creationsLock);
        ++g_nCreations;
    }
    const bool started = RunDetached([launch] {
        IMvPointer* pointer = nullptr;
        IStream* stream = nullptr;
        const HRESULT init = ::CoInitializeEx(nullptr, COINIT_MULTITHREADED);
        HRESULT hr = init;
        if (SUCCEEDED(init)) {
            hr = CreateServer(&pointer);
            // A pane that went meanwhile needs no stream: the object is let
            // go below, as it is.
            bool abandoned = false;
            {
                std::lock_guard<std::mutex> hold(launch->lock);
                abandoned = !launch->pane;
            }
            if (SUCCEEDED(hr) && !abandoned)
                hr = ::CoMarshalInterThreadInterfaceInStream(kIidMvPointer, pointer, &stream);
            if (FAILED(hr))
                stream = nullptr;
        }
        bool reported = false;
        {
            std::lock_guard<std::mutex> hold(launch->lock);
            if (launch->pane) {
                launch->stream = stream;
                stream = nullptr;
                launch->result = hr;
                reported = ::PostMessageW(launch->pane, launch->message, 0, 0) != FALSE;
            }
        }
        if (reported)
            ::WaitForSingleObject(launch->taken, INFINITE);
        {
            std::lock_guard<std::mutex> hold(launch->lock);
            if (!stream)
                std::swap(stream, launch->stream);
        }
        // An object nobody took: its marshalled reference goes too, taken
        // back here the way the pane would have taken it. Dropping the
        // marshalled data alone (CoReleaseMarshalData) left the pointer
        // program with a reference nobody held, and it never ended.
        if (stream) {
            IMvPointer* untaken = nullptr;
            if (SUCCEEDED(::CoGetInterfaceAndReleaseStream(stream, kIidMvPointer,
                                                           reinterpret_cast<void**>(&untaken))) &&
                untaken)
                untaken->Release();
        }
        if (pointer)
            pointer->Release();
        if (SUCCEEDED(init))
            ::CoUninitialize();
        CreationEnds();
    });
    if (!started) {
        CreationEnds();
        return FALSE;
    }
    m_create = launch;
    return TRUE;
}

IMvPointer* CPointerServerLauncher::TakeCreated(HRESULT* result)
{
    std::shared_ptr<PointerLaunch> launch;
    launch.swap(m_create);
    if (result)
        *result = E_PENDING;
    if (!launch)
        return nullptr;
    IStream* stream = nullptr;
    HRESULT hr = E_PENDING;
    {
        std::lock_guard<std::mutex> hold(launch->lock);
        std::swap(stream, launch->stream);
        hr = launch->result;
        launch->pane = nullptr;
    }
    IMvPointer* pointer = nullptr;
    if (stream) {
        hr = ::CoGetInterfaceAndReleaseStream(stream, kIidMvPointer, reinterpret_cast<void**>(&pointer));
        if (FAILED(hr))
            pointer = nullptr;
    }
    ::SetEvent(launch->taken);
    if (result)
        *result = pointer ? S_OK : (FAILED(hr) ? hr : E_NOINTERFACE);
    return pointer;
}

BOOL CPointerServerLauncher::StartRegister(HWND pane, UINT message, const wchar_t* exe, const wchar_t* folder,
                                           DWORD waitMs)
{
    if (m_register)
        return TRUE;
    std::shared_ptr<PointerRegistration> registration = std::make_shared<PointerRegistration>();
    registration->pane = pane;
    registration->message = message;
    const std::wstring program(exe ? exe : L""), directory(folder ? folder : L"");
    const bool started = RunDetached([registration, program, directory, waitMs] {
        // The shell wants an apartment of its own on this thread.
        const HRESULT init = ::CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED | COINIT_DISABLE_OLE1DDE);
        SHELLEXECUTEINFOW info = {sizeof info};
        info.fMask = SEE_MASK_NOCLOSEPROCESS | SEE_MASK_FLAG_NO_UI | SEE_MASK_NOASYNC;
        info.lpVerb = L"RunAs";
        info.lpFile = program.c_str();
        info.lpParameters = L"/RegServer";
        info.lpDirectory = directory.c_str();
        info.nShow = SW_HIDE;
        const BOOL ran = ::ShellExecuteExW(&info);
        // Registration is done when the process ends; never wait longer
        // than the set time.
        if (ran && info.hProcess) {
            ::WaitForSingleObject(info.hProcess, waitMs);
            ::CloseHandle(info.hProcess);
        }
        {
            std::lock_guard<std::mutex> hold(registration->lock);
            if (registration->pane)
                ::PostMessageW(registration->pane, registration->message, ran ? TRUE : FALSE, 0);
        }
        if (SUCCEEDED(init))
            ::CoUninitialize();
    });
    if (!started)
        return FALSE;
    m_register = registration;
    return TRUE;
}

void CPointerServerLauncher::Abandon()
{
    if (std::shared_ptr<PointerLaunch> launch = std::move(m_create)) {
        {
            std::lock_guard<std::mutex> hold(launch->lock);
            launch->pane = nullptr;
        }
        ::SetEvent(launch->taken);
    }
    if (std::shared_ptr<PointerRegistration> registration = std::move(m_register)) {
        std::lock_guard<std::mutex> hold(registration->lock);
        registration->pane = nullptr;
    }
}

BOOL CPointerServerLauncher::WaitForCreations(DWORD timeoutMs)
{
    std::unique_lock<std::mutex> hold(g_creationsLock);
    return g_creationsDone.wait_for(hold, std::chrono::milliseconds(timeoutMs), [] { return g_nCreations == 0; })
               ? TRUE
               : FALSE;
}
