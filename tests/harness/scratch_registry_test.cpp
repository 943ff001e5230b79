// Tests that need settings get registry roots of their own: what they write
// under HKEY_LOCAL_MACHINE or HKEY_CURRENT_USER never reaches the real keys.
#include "ScratchRegistry.h"

#include <gtest/gtest.h>

namespace {

const wchar_t kProbe[] = L"SOFTWARE\\QuorvinScratchRegistryProbe";

// A failure to open of whatever kind, refused access included, counts as absent. The handle is
// closed before returning, so a probe never holds the key open.
bool KeyExists(HKEY root, LPCWSTR path)
{
    HKEY key = nullptr;
    if (RegOpenKeyExW(root, path, 0, KEY_READ, &key) != ERROR_SUCCESS)
        return false;
    RegCloseKey(key);
    return true;
}

// Returns 0 for a missing value or one of another type, so a test has to store something other
// than 0, such as 7, to tell success from failure.
DWORD ReadDword(HKEY root, LPCWSTR path, LPCWSTR name)
{
    DWORD value = 0, size = sizeof value;
    if (RegGetValueW(root, path, name, RRF_RT_REG_DWORD, nullptr, &value, &size) != ERROR_SUCCESS)
        return 0;
    return value;
}

void WriteDword(HKEY root, LPCWSTR path, LPCWSTR name, DWORD value)
{
    HKEY key = nullptr;
    // A failed ASSERT leaves only this helper, which must return void for it; the calling test
    // carries on.
    ASSERT_EQ(ERROR_SUCCESS, RegCreateKeyExW(root, path, 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &key, nullptr));
    RegSetValueExW(key, name, 0, REG_DWORD, reinterpret_cast<const BYTE*>(&value), sizeof value);
    RegCloseKey(key);
}

} // namespace

TEST(ScratchRegistry, WritesStayInTheScratchKeysAndGoWithThem)
{
    // Has to run before the redirection starts: a key already in the real roots would make the
    // absence checks at the end fail for the wrong reason.
    for (HKEY root : {HKEY_LOCAL_MACHINE, HKEY_CURRENT_USER})
        ASSERT_FALSE(KeyExists(root, kProbe)) << "a probe key was left by an earlier run";
    std::wstring scratch;
    {
        ScratchRegistry registry;
        ASSERT_TRUE(registry.Ok());
        // Kept outside the block because the path is still needed once the registry object is
        // gone.
        scratch = registry.Path();
        for (HKEY root : {HKEY_LOCAL_MACHINE, HKEY_CURRENT_USER}) {
            EXPECT_FALSE(KeyExists(root, L"SOFTWARE\\Microsoft")) << "the redirected root starts empty";
            WriteDword(root, kProbe, L"Value", 7);
            EXPECT_EQ(7u, ReadDword(root, kProbe, L"Value"));
        }
    }
    for (HKEY root : {HKEY_LOCAL_MACHINE, HKEY_CURRENT_USER})
        EXPECT_FALSE(KeyExists(root, kProbe));
    EXPECT_TRUE(KeyExists(HKEY_LOCAL_MACHINE, L"SOFTWARE\\Microsoft")) << "the real root is back";
    EXPECT_FALSE(KeyExists(HKEY_CURRENT_USER, scratch.c_str())) << "the scratch keys are removed";
}
