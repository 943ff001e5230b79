/*
 * Starts and ends the program's shared services. bInitialize finds the program and
 * application-data folders and passes them to InitializeWith, which derives the help, data and log
 * paths and loads the options; bUninitialize writes the options back. The data folder has to be
 * settled before the options load, and m_bInitialized records that the start-up got to its end.
 */
#include "pointer/app/CoreVantor.h"

#include "foundation/FFileVantor.h"
#include "foundation/Guarded.h"
#include "pointer/app/AboutTessaly.h"

#include <shlobj.h>

namespace {

bool FolderExists(const CString& path)
{
    const DWORD attributes = ::GetFileAttributesW(path);
    // INVALID_FILE_ATTRIBUTES has all bits set, so without the first test a missing path would
    // pass as a folder.
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY);
}

CString UserAppDataFolder()
{
    wchar_t path[MAX_PATH + 1] = {};
    // The flag has the system create the folder if needed. Failure returns an empty string, which
    // InitializeWith answers by using the program folder.
    if (FAILED(::SHGetFolderPathW(nullptr, CSIDL_APPDATA | CSIDL_FLAG_CREATE, nullptr, SHGFP_TYPE_CURRENT, path)))
        return CString();
    return CString(path);
}

} // namespace

CCoreVantor::CCoreVantor() : m_bInitialized(FALSE) {}

CCoreVantor::~CCoreVantor() = default;

CCoreVantor& CCoreVantor::GetInstance()
{
    // Built on the first call; C++ makes this initialization happen once even when threads race
    // for it.
    static CCoreVantor instance;
    return instance;
}

LPCWSTR CCoreVantor::GetAppName()
{
    return L"Tessaly";
}

BOOL CCoreVantor::bGetAllConfigs()
{
    return Guarded(L"", L"bGetAllConfigs", TRUE, [&] {
        m_nRunMode = 1;
        m_dwLogMask = 0xFFFFFFFF;
        m_nPopupMsgbox = 1;
        m_nLogEnabled = 1;
        return TRUE;
    });
}

BOOL CCoreVantor::bInitialize()
{
    // Zeroed and one character longer than the size passed, so the path stays terminated even if
    // it is cut short.
    wchar_t exe[MAX_PATH + 1] = {};
    ::GetModuleFileNameW(nullptr, exe, MAX_PATH);
    CFFileVantor files;
    return InitializeWith(files.SplitPath(exe, CFFileVantor::PathDrive | CFFileVantor::PathDir), UserAppDataFolder());
}

BOOL CCoreVantor::InitializeWith(const CString& programFolder, const CString& appDataFolder)
{
    if (!CFAppVantor::bInitialize())
        return FALSE;
    // A start-up that failed half-way says so: the program must not run on
    // with folders or options it never got.
    return Guarded(L"", L"bInitialize", FALSE, [&] {
        m_strProgramFolder = programFolder;
        // No separator stands before "Help" because the program folder already ends with a
        // backslash: "C:\Tools\" gives "C:\Tools\Help\VqHelp.chm".
        m_strHelpFile.Format(L"%sHelp\\VqHelp.chm", (LPCWSTR)m_strProgramFolder);
        if (!appDataFolder.IsEmpty()) {
            m_strDataFolder.Format(L"%s\\Morvane", (LPCWSTR)appDataFolder);
            // CreateDirectoryW makes one level only, so the application-data folder itself must
            // exist already.
            if (!FolderExists(m_strDataFolder))
                ::CreateDirectoryW(m_strDataFolder, nullptr);
        } else {
            m_strDataFolder = m_strProgramFolder;
        }
        // The log belongs with the user's data, not at the root of whatever
        // drive the program was started from.
        m_strBaseFolder = m_strDataFolder;
        m_option.Load(m_strDataFolder);
        // Set last, so a start-up that broke off earlier leaves it FALSE and bUninitialize does
        // not save options that were never loaded.
        m_bInitialized = TRUE;
        return TRUE;
    });
}

BOOL CCoreVantor::bUninitialize()
{
    CFAppVantor::bUninitialize();
    Guarded(L"", L"bUninitialize", [&] {
        if (m_bInitialized)
            m_option.Save(m_strDataFolder);
    });
    return TRUE;
}

void CCoreVantor::ShowAboutBox()
{
    Guarded(L"CCoreVantor", L"ShowAboutBox", [&] {
        CAboutTessaly about;
        about.DoModal();
    });
}
