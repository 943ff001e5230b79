/*
 * Points two predefined registry roots of this process at new keys under the real
 * HKEY_CURRENT_USER. The constructor creates both keys before it redirects either root, and the
 * destructor undoes the redirection before it deletes them. If a step fails, the object reports a
 * test failure and stays not ok.
 */
#include "ScratchRegistry.h"

#include <gtest/gtest.h>

namespace {

HKEY CreateKey(HKEY parent, const std::wstring& path)
{
    HKEY key = nullptr;
    DWORD disposition = 0;
    if (RegCreateKeyExW(parent, path.c_str(), 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &key, &disposition)
        != ERROR_SUCCESS)
        return nullptr;
    // RegCreateKeyExW also succeeds on an existing key; only the disposition tells the two apart.
    if (disposition != REG_CREATED_NEW_KEY) {
        // Someone else's key: never adopt it.
        RegCloseKey(key);
        return nullptr;
    }
    return key;
}

} // namespace

ScratchRegistry::ScratchRegistry()
{
    // Process id and tick count keep parallel runs and repeats apart.
    for (int attempt = 0; attempt < 100 && !m_machine; ++attempt) {
        m_path = L"Software\\QuorvinTestScratch\\" + std::to_wstring(GetCurrentProcessId()) + L"-"
                 + std::to_wstring(GetTickCount()) + L"-" + std::to_wstring(attempt);
        m_machine = CreateKey(HKEY_CURRENT_USER, m_path + L"\\HKLM");
    }
    if (m_machine)
        m_user = CreateKey(HKEY_CURRENT_USER, m_path + L"\\HKCU");
    m_ok = m_machine && m_user && RegOverridePredefKey(HKEY_LOCAL_MACHINE, m_machine) == ERROR_SUCCESS
           && RegOverridePredefKey(HKEY_CURRENT_USER, m_user) == ERROR_SUCCESS;
    if (!m_ok)
        ADD_FAILURE() << "no scratch registry";
}

ScratchRegistry::~ScratchRegistry()
{
    // A null key restores the real root. This comes first because m_path is relative to the real
    // HKEY_CURRENT_USER, where the deletions below must look.
    RegOverridePredefKey(HKEY_LOCAL_MACHINE, nullptr);
    RegOverridePredefKey(HKEY_CURRENT_USER, nullptr);
    if (m_machine)
        RegCloseKey(m_machine);
    if (m_user)
        RegCloseKey(m_user);
    if (!m_path.empty()) {
        RegDeleteTreeW(HKEY_CURRENT_USER, m_path.c_str());
        // The parent goes once no other run has a scratch key in it.
        RegDeleteKeyW(HKEY_CURRENT_USER, L"Software\\QuorvinTestScratch");
    }
}
