// A language file chosen for the length of a test: a folder of its own
// beside the test program holding "Config.ini" and one ".lng" file, made the
// active language on construction; the built-in texts come back (and the
// folder goes) at the end.
#pragma once

#include "foundation/UiLanguage.h"

#include <windows.h>

#include <filesystem>
#include <fstream>
#include <string>

class ScratchLanguage
{
public:
    // strings: the [String] section's lines, "id=text" each ending in CRLF;
    // texts likewise the [Text] section's "key=text" lines (none when empty).
    explicit ScratchLanguage(const std::string& strings, const std::string& texts = std::string())
    {
        wchar_t exe[MAX_PATH] = {};
        ::GetModuleFileNameW(nullptr, exe, MAX_PATH);
        std::wstring folder(exe);
        folder.resize(folder.find_last_of(L"\\/") + 1);
        m_name = L"CtlLang" + std::to_wstring(::GetCurrentProcessId());
        m_path = folder + m_name;
        ::CreateDirectoryW(m_path.c_str(), nullptr);
        Write(L"Config.ini", "[Main]\r\nLanguage=1031\r\n");
        Write(L"Test.lng", "[Language]\r\nLanguage=1031\r\n[String]\r\n" + strings +
                               (texts.empty() ? std::string() : "[Text]\r\n" + texts));
        m_nLanguage = LangInitialize(50000, 50000, m_name.c_str(), L".lng", nullptr);
    }
    ~ScratchLanguage()
    {
        Write(L"Config.ini", "[Main]\r\nLanguage=0\r\n");
        LangInitialize(50000, 50000, m_name.c_str(), L".lng", nullptr);
        ::DeleteFileW((m_path + L"\\Config.ini").c_str());
        ::DeleteFileW((m_path + L"\\Test.lng").c_str());
        ::RemoveDirectoryW(m_path.c_str());
    }
    ScratchLanguage(const ScratchLanguage&) = delete;
    ScratchLanguage& operator=(const ScratchLanguage&) = delete;

    // The language chosen (0: the file was not taken).
    UINT Language() const { return m_nLanguage; }

private:
    void Write(const wchar_t* name, const std::string& text) const
    {
        std::ofstream out(std::filesystem::path(m_path + L"\\" + name), std::ios::binary | std::ios::trunc);
        out << text;
    }

    std::wstring m_name;
    std::wstring m_path;
    UINT m_nLanguage = 0;
};
