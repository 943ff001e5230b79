// Helpers for tests that write the diagnostic log: a private temporary folder
// as the log's base folder, and reading back what was written.
#pragma once

#include "foundation/FAppVantor.h"

#include <string>
#include <vector>

namespace logtest {

// A new empty folder below the system's temporary folder, removed with all
// its contents when the object goes.
class TempFolder
{
public:
    TempFolder();
    ~TempFolder();
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    const std::wstring& Path() const { return m_path; }

private:
    std::wstring m_path;
};

bool Exists(const std::wstring& path);

// "_YYYY-MM-DD.log" for the local date now.
std::wstring TodaySuffix();

// The names of the files in base\Log.
std::vector<std::wstring> LogFiles(const std::wstring& base);

// The whole content of the one log file in base\Log, decoded from UTF-8 with
// line ends as "\n"; empty when there is none.
std::wstring ReadLog(const std::wstring& base);

// The records of a log content with their "HH:MM:SS " prefixes taken off; a
// record is every text written by one call and may hold line breaks itself,
// so records are told apart by the time prefix at a line start.
std::vector<std::wstring> Records(const std::wstring& content);

// A structured exception's record with just a code and an address, the two
// things the logged text shows.
inline EXCEPTION_RECORD Record(DWORD code, ULONG_PTR address)
{
    EXCEPTION_RECORD record = {};
    record.ExceptionCode = code;
    record.ExceptionAddress = reinterpret_cast<PVOID>(address);
    return record;
}

// A log object for tests: everything enabled, logging below a temp folder.
class TestVantor : public CFAppVantor
{
public:
    explicit TestVantor(const std::wstring& base)
    {
        m_strBaseFolder = base.c_str();
        m_nLogEnabled = 1;
        m_dwLogMask = 0xFFFFFFFF;
    }
    LPCWSTR GetAppName() override { return L"QvTest"; }
    BOOL bGetAllConfigs() override { ++configCalls; return configResult; }

    BOOL configResult = TRUE;
    int configCalls = 0;
};

} // namespace logtest
