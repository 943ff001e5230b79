#include "whiteboard/app/CoreVantor.h"

#include "foundation/Guarded.h"

namespace {

// A DWORD setting of the open key; FALSE leaves the target alone.
BOOL ReadDword(HKEY key, LPCWSTR name, DWORD& target)
{
    DWORD type = 0;
    DWORD value = 0;
    DWORD size = sizeof value;
    if (RegQueryValueExW(key, name, nullptr, &type, (LPBYTE)&value, &size) != ERROR_SUCCESS
        || type != REG_DWORD || size != sizeof value)
        return FALSE;
    target = value;
    return TRUE;
}

} // namespace

LPCWSTR CCoreVantor::GetAppName()
{
    return L"Skelvin";
}

BOOL CCoreVantor::bGetAllConfigs()
{
    return Guarded(L"CCoreVantor", L"bGetAllConfigs", TRUE, [&] {
        m_nLogEnabled = 1;
        m_dwLogMask = 0xFFFFFFFF;
        m_nRunMode = 1;
        m_nPopupMsgbox = 1;

        HKEY key = nullptr;
        if (RegOpenKeyExW(HKEY_LOCAL_MACHINE, L"SOFTWARE\\Quorvin", 0, KEY_READ, &key) != ERROR_SUCCESS)
            return TRUE;
        DWORD value = 0;
        ReadDword(key, L"TraceLevel", m_dwLogMask);
        if (ReadDword(key, L"RumMode", value))
            m_nRunMode = value ? 1 : 0;
        if (ReadDword(key, L"PopupMsgbox", value))
            m_nPopupMsgbox = (int)value;
        RegCloseKey(key);
        return TRUE;
    });
}
