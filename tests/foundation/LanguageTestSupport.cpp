/*
 * Gives a test a folder of its own beside the running program, into which it writes files, and
 * reads back what is on disk. The folder lives as long as its LanguageFolder object: the
 * constructor makes it and the destructor removes it.
 */
#include "LanguageTestSupport.h"

#include "ScratchFolder.h"

#include <windows.h>

#include <atomic>

namespace langtest {

namespace {

std::atomic<int> s_count{0};

} // namespace

LanguageFolder::LanguageFolder()
{
    wchar_t exe[MAX_PATH];
    GetModuleFileNameW(nullptr, exe, MAX_PATH);
    std::wstring folder(exe);
    folder = folder.substr(0, folder.rfind(L'\\'));
    // The process id keeps test programs running at once apart, and the counter the folders within
    // one process.
    m_name = L"LangTest-" + std::to_wstring(GetCurrentProcessId()) + L"-" + std::to_wstring(++s_count);
    m_path = folder + L"\\" + m_name;
    // Process ids are used again, so an earlier run may have left a folder of this name.
    RemoveTree(m_path.c_str());
    CreateDirectoryW(m_path.c_str(), nullptr);
}

LanguageFolder::~LanguageFolder()
{
    RemoveTree(m_path.c_str());
}

void LanguageFolder::Write(const std::wstring& fileName, const std::string& text) const
{
    HANDLE file = CreateFileW((m_path + L"\\" + fileName).c_str(), GENERIC_WRITE, 0, nullptr,
                              CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE)
        return;
    DWORD written = 0;
    WriteFile(file, text.data(), (DWORD)text.size(), &written, nullptr);
    CloseHandle(file);
}

bool FileExists(const std::wstring& path)
{
    return GetFileAttributesW(path.c_str()) != INVALID_FILE_ATTRIBUTES;
}

std::wstring ReadIni(const std::wstring& path, const wchar_t* section, const wchar_t* key)
{
    wchar_t value[256];
    GetPrivateProfileStringW(section, key, L"<missing>", value, 256, path.c_str());
    return value;
}

} // namespace langtest
