#include "foundation/FAppVantor.h"

#include <share.h>
#include <cstdio>
#include <string>

CFAppVantor* g_pAppVantor = nullptr;

namespace {

// Everything of a line but the value, "=" included, fits in this many
// characters, so a line never needs more than 512 + the value's length.
const size_t kMaxHeadLength = 511;

const wchar_t* TagOf(DWORD type)
{
    switch (type) {
    case LogFuncEntry:  return L"[Func Entry]";
    case LogFuncReturn: return L"[Func Return]";
    case LogVarChanged: return L"[Var Changed]";
    case LogReceiveMsg: return L"[Receive Msg]";
    case LogSendMsg:    return L"[Send Msg]";
    case LogPrompt:     return L"[Prompt]";
    case LogCallFail:   return L"[Call Fail]";
    case LogException:  return L"[Exception]";
    case LogFatal:      return L"[Fatal]";
    case LogOtherError: return L"[Other Error]";
    default:            return L"[Other";
    }
}

// Cuts an over-long text without leaving half of a surrogate pair behind.
void CutTo(std::wstring& text, size_t maxLength)
{
    if (text.size() <= maxLength)
        return;
    text.resize(maxLength);
    if (!text.empty() && IS_HIGH_SURROGATE(text.back()))
        text.pop_back();
}

std::wstring ComposeLine(DWORD type, LPCWSTR value, LPCWSTR className, LPCWSTR methodName,
                         LPCWSTR fileName, int line, LPCWSTR extra)
{
    std::wstring head;
    if (fileName) {
        head += L"FileName: ";
        head += fileName;
        if (line != -1)
            head += L" Line: " + std::to_wstring(line);
        head += L'\n';
    }
    head += TagOf(type);
    if (className)
        head += className;
    if (methodName) {
        head += L"::";
        head += methodName;
    }
    if (extra) {
        head += L"::";
        head += extra;
    }
    // The value is always written whole; only the parts before it are cut.
    CutTo(head, value ? kMaxHeadLength - 1 : kMaxHeadLength);
    if (value) {
        head += L'=';
        head += value;
    }
    return head;
}

std::string ToUtf8(const std::wstring& text)
{
    if (text.empty())
        return std::string();
    int n = WideCharToMultiByte(CP_UTF8, 0, text.data(), (int)text.size(), nullptr, 0, nullptr, nullptr);
    std::string out(n > 0 ? n : 0, '\0');
    if (n > 0)
        WideCharToMultiByte(CP_UTF8, 0, text.data(), (int)text.size(), &out[0], n, nullptr, nullptr);
    return out;
}

bool IsFolder(const std::wstring& path)
{
    DWORD attr = GetFileAttributesW(path.c_str());
    return attr != INVALID_FILE_ATTRIBUTES && (attr & FILE_ATTRIBUTE_DIRECTORY);
}

} // namespace

CFAppVantor::CFAppVantor()
    : m_nRunMode(1), m_dwLogMask(LogCallFail | LogException | LogFatal | LogOtherError),
      m_nPopupMsgbox(1), m_nLogEnabled(0)
{
    g_pAppVantor = this;
}

CFAppVantor::~CFAppVantor()
{
    // A handler that runs after this object is gone must find no log object
    // rather than a dangling one.
    if (g_pAppVantor == this)
        g_pAppVantor = nullptr;
}

BOOL CFAppVantor::bInitialize()
{
    return bGetAllConfigs() ? TRUE : FALSE;
}

BOOL CFAppVantor::bUninitialize()
{
    return TRUE;
}

int CFAppVantor::Log(DWORD type, LPCWSTR value, LPCWSTR className, LPCWSTR methodName,
                     LPCWSTR fileName, int line, LPCWSTR extra)
{
    if (!m_nLogEnabled || (type & m_dwLogMask) == 0)
        return 1;
    std::wstring text;
    // Logging never throws, not even when memory runs out: the line is lost.
    try {
        text = ComposeLine(type, value, className, methodName, fileName, line, extra);
    } catch (...) {
        return 1;
    }
    return WriteLogLine(text.c_str());
}

int CFAppVantor::WriteLogLine(LPCWSTR text)
{
    try {
        std::wstring folder = std::wstring(m_strBaseFolder.GetString()) + L"\\Log";
        if (!IsFolder(folder) && !CreateDirectoryW(folder.c_str(), nullptr))
            return 0;

        SYSTEMTIME now;
        GetLocalTime(&now);
        LPCWSTR appName = GetAppName();
        wchar_t date[16];
        swprintf(date, 16, L"_%04d-%02d-%02d.log", now.wYear, now.wMonth, now.wDay);
        std::wstring path = folder + L"\\" + (appName ? appName : L"") + date;
        wchar_t time[16];
        swprintf(time, 16, L"%02d:%02d:%02d ", now.wHour, now.wMinute, now.wSecond);
        // UTF-8 keeps every character of names and values readable.
        std::string bytes = ToUtf8(std::wstring(time) + (text ? text : L"") + L"\n");

        // Shared so that a viewer can keep the file open while lines are added.
        FILE* file = _wfsopen(path.c_str(), L"a+", _SH_DENYNO);
        if (!file)
            return 1;
        fputs(bytes.c_str(), file);
        fclose(file);
    } catch (...) {
        // Out of memory: the line is lost.
    }
    return 1;
}
