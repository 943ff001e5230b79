// The whiteboard program's log: its name and its settings from the registry.
#include "whiteboard/app/CoreVantor.h"

#include "LogTestSupport.h"
#include "ScratchRegistry.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

using namespace logtest;

namespace {

// Checks where the program's log goes and which settings it takes from the registry. A case makes
// a ScratchRegistry, then a SettingsKey inside it, writes its values and lets ReadSettings run a
// new CCoreVantor over them. The four fields come back as one Settings value, compared as a whole,
// so a value that changes a field it should not touch also fails. The order of the objects
// matters: the key is destroyed before the scratch registry, so its clean-up still happens inside
// it.
const wchar_t kKey[] = L"SOFTWARE\\Quorvin";

// Writes the program's settings key for one test and removes what it wrote.
// Tests make it inside a ScratchRegistry, never in the real registry.
class SettingsKey
{
public:
    SettingsKey()
    {
        DWORD disposition = 0;
        m_ok = RegCreateKeyExW(HKEY_LOCAL_MACHINE, kKey, 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &m_key,
                               &disposition) == ERROR_SUCCESS;
        // Remembers whether the key is new, because the destructor deletes the key only then. A
        // key that was there before stays.
        m_created = m_ok && disposition == REG_CREATED_NEW_KEY;
    }
    ~SettingsKey()
    {
        if (!m_ok)
            return;
        for (LPCWSTR name : {L"TraceLevel", L"RumMode", L"PopupMsgbox"})
            RegDeleteValueW(m_key, name);
        // The handle is closed before the deletion, since a deleted key lasts until its last
        // handle is closed.
        RegCloseKey(m_key);
        if (m_created)
            RegDeleteKeyW(HKEY_LOCAL_MACHINE, kKey);
    }
    bool Ok() const { return m_ok; }
    void SetDword(LPCWSTR name, DWORD value)
    {
        RegSetValueExW(m_key, name, 0, REG_DWORD, (const BYTE*)&value, sizeof value);
    }
    // Bytes are stored as given, and a numeric setting is read from them low byte first: {00, 00,
    // 02, 00} gives 0x20000, and {34, 12} gives 0x1234 with the missing high bytes taken as zero.
    // An empty vector stores a value with no data, which leaves the default.
    void SetBytes(LPCWSTR name, DWORD type, std::vector<BYTE> bytes)
    {
        RegSetValueExW(m_key, name, 0, type, bytes.empty() ? nullptr : bytes.data(), (DWORD)bytes.size());
    }
    void SetText(LPCWSTR name, LPCWSTR text)
    {
        // The size is in bytes and includes the closing null, as REG_SZ requires: L"0" takes (1 +
        // 1) * 2 = 4 bytes.
        RegSetValueExW(m_key, name, 0, REG_SZ, (const BYTE*)text, (DWORD)((wcslen(text) + 1) * sizeof(wchar_t)));
    }

private:
    HKEY m_key = nullptr;
    bool m_ok = false;
    bool m_created = false;
};

// A fresh object whose log, if anything writes one, stays in a temp folder.
struct Settings
{
    int enabled; DWORD mask; int runMode; int popup;
    bool operator==(const Settings& o) const
    {
        return enabled == o.enabled && mask == o.mask && runMode == o.runMode && popup == o.popup;
    }
};

// Calls bGetAllConfigs alone, without bInitialize, so the result shows just what the registry
// reading sets.
Settings ReadSettings(const std::wstring& base)
{
    CCoreVantor core;
    core.m_strBaseFolder = base.c_str();
    EXPECT_EQ(TRUE, core.bGetAllConfigs());
    return {core.m_nLogEnabled, core.m_dwLogMask, core.m_nRunMode, core.m_nPopupMsgbox};
}

// GoogleTest finds this by the argument's type, so it must stay in the namespace of Settings. The
// stream keeps its number base, hence the return to decimal after the mask.
void PrintTo(const Settings& s, std::ostream* os)
{
    *os << "enabled " << s.enabled << ", mask " << std::hex << s.mask << std::dec << ", run " << s.runMode
        << ", popup " << s.popup;
}

} // namespace

TEST(CoreVantorLog, WritesSkelvinLogFiles)
{
    // The settings of the machine the tests run on must not decide what is logged.
    ScratchRegistry registry;
    // Stops the test if the scratch registry could not be set up, before the core reads any
    // settings.
    ASSERT_TRUE(registry.Ok());
    TempFolder base;
    CCoreVantor core;
    EXPECT_STREQ(L"Skelvin", core.GetAppName());
    core.m_strBaseFolder = base.Path().c_str();
    EXPECT_EQ(TRUE, core.bInitialize());
    EXPECT_EQ(1, core.Log(LogFuncEntry, nullptr, L"CQuorvinApp", L"InitInstance"));
    std::vector<std::wstring> files = LogFiles(base.Path());
    ASSERT_EQ(1u, files.size());
    EXPECT_EQ(L"Skelvin" + TodaySuffix(), files[0]);
}

TEST(CoreVantorLog, LogsEverythingWithoutSettingsKey)
{
    ScratchRegistry registry;
    ASSERT_TRUE(registry.Ok());
    TempFolder base;
    EXPECT_EQ((Settings{1, 0xFFFFFFFF, 1, 1}), ReadSettings(base.Path()));
}

TEST(CoreVantorLog, RegistryValuesOverrideTheDefaults)
{
    const struct {
        const char* name;
        std::function<void(SettingsKey&)> write;
        Settings expected;
    } cases[] = {
        {"empty key", [](SettingsKey&) {}, {1, 0xFFFFFFFF, 1, 1}},
        {"all three", [](SettingsKey& k) {
             k.SetDword(L"TraceLevel", 0x20000);
             k.SetDword(L"RumMode", 0);
             k.SetDword(L"PopupMsgbox", 0);
         }, {1, 0x20000, 0, 0}},
        {"run mode is a flag", [](SettingsKey& k) { k.SetDword(L"RumMode", 5); }, {1, 0xFFFFFFFF, 1, 1}},
        {"mask alone", [](SettingsKey& k) { k.SetDword(L"TraceLevel", 0); }, {1, 0, 1, 1}},
        {"message box alone", [](SettingsKey& k) { k.SetDword(L"PopupMsgbox", 0); }, {1, 0xFFFFFFFF, 1, 0}},
        // Values of other types: text is read as the number it writes,
        // other bytes as a 32-bit value.
        {"text value", [](SettingsKey& k) { k.SetText(L"TraceLevel", L"0"); }, {1, 0, 1, 1}},
        {"text in hex", [](SettingsKey& k) { k.SetText(L"TraceLevel", L"0x20000"); }, {1, 0x20000, 1, 1}},
        {"text flags", [](SettingsKey& k) {
             k.SetText(L"RumMode", L"0");
             k.SetText(L"PopupMsgbox", L"0");
         }, {1, 0xFFFFFFFF, 0, 0}},
        {"text that is no number", [](SettingsKey& k) { k.SetText(L"PopupMsgbox", L"off"); }, {1, 0xFFFFFFFF, 1, 1}},
        {"binary value", [](SettingsKey& k) { k.SetBytes(L"TraceLevel", REG_BINARY, {0x00, 0x00, 0x02, 0x00}); },
         {1, 0x20000, 1, 1}},
        {"short binary value", [](SettingsKey& k) { k.SetBytes(L"TraceLevel", REG_BINARY, {0x34, 0x12}); },
         {1, 0x1234, 1, 1}},
        {"empty value", [](SettingsKey& k) { k.SetBytes(L"PopupMsgbox", REG_BINARY, {}); }, {1, 0xFFFFFFFF, 1, 1}},
    };
    for (const auto& c : cases) {
        TempFolder base;
        ScratchRegistry registry;
        ASSERT_TRUE(registry.Ok());
        SettingsKey key;
        ASSERT_TRUE(key.Ok());
        c.write(key);
        EXPECT_EQ(c.expected, ReadSettings(base.Path())) << c.name;
    }
}
