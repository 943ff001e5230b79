// Language folders for tests: a folder beside the test program (where the
// program looks for its language files), removed again with its contents.
#pragma once

#include <string>

namespace langtest {

class LanguageFolder
{
public:
    // A new empty folder with a name of its own beside the program.
    LanguageFolder();
    ~LanguageFolder();
    LanguageFolder(const LanguageFolder&) = delete;
    LanguageFolder& operator=(const LanguageFolder&) = delete;

    // The folder's name, as LangInitialize takes it, and its full path.
    const std::wstring& Name() const { return m_name; }
    const std::wstring& Path() const { return m_path; }

    // Writes a file of the folder with the given text (ASCII).
    void Write(const std::wstring& fileName, const std::string& text) const;
    std::wstring ConfigPath() const { return m_path + L"\\Config.ini"; }

private:
    std::wstring m_name;
    std::wstring m_path;
};

bool FileExists(const std::wstring& path);
// [section] key of an INI file, "<missing>" when absent.
std::wstring ReadIni(const std::wstring& path, const wchar_t* section, const wchar_t* key);

} // namespace langtest
