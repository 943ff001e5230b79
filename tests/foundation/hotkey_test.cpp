// Hot keys: the stored record and its older schemas, copying, validation and
// the text shown for a key.
#include "foundation/HotKey.h"
#include "framework/Archive.h"
#include "framework/MemFile.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace {

// Returns the whole content from the start, wherever the file position was. An archive storing
// into the file must be destroyed first, since it buffers what it writes.
std::vector<BYTE> Bytes(CMemFile& file)
{
    std::vector<BYTE> bytes((size_t)file.GetLength());
    file.SeekToBegin();
    file.Read(bytes.data(), (UINT)bytes.size());
    return bytes;
}

// Reads little-endian 32-bit values beginning at byte offset from. Bytes 48 00 00 00 give 0x48,
// the letter 'H'. One to three bytes left over at the end are ignored.
std::vector<int32_t> Ints(const std::vector<BYTE>& bytes, size_t from)
{
    std::vector<int32_t> out;
    for (size_t i = from; i + 4 <= bytes.size(); i += 4)
        out.push_back((int32_t)(bytes[i] | bytes[i + 1] << 8 | bytes[i + 2] << 16 | (uint32_t)bytes[i + 3] << 24));
    return out;
}

// A stored object: new-class tag, schema, the class name, then the fields.
std::vector<BYTE> StoredObject(WORD schema, const std::vector<int32_t>& fields)
{
    // The low byte of the schema comes first, then the name length as a 16-bit value: 7 for
    // "CHotKey". Schema 3 gives FF FF 03 00 07 00, so the head is 6 + 7 = 13 bytes.
    std::vector<BYTE> bytes = {0xFF, 0xFF, (BYTE)schema, (BYTE)(schema >> 8), 7, 0};
    for (char c : std::string("CHotKey"))
        bytes.push_back((BYTE)c);
    for (int32_t v : fields)
        for (int shift = 0; shift < 32; shift += 8)
            bytes.push_back((BYTE)(v >> shift));
    return bytes;
}

// Takes the bytes by value because the memory file works directly on a writable buffer, which has
// to live as long as the archive. The caller deletes the returned key. An archive exception passes
// through to the caller.
CHotKey* Load(std::vector<BYTE> bytes)
{
    CMemFile file(bytes.data(), (UINT)bytes.size());
    CArchive ar(&file, CArchive::load);
    CHotKey* key = nullptr;
    ar >> key;
    return key;
}

// The arguments follow Set, not the stored record, which begins with enabled, alt, ctrl, shift.
CHotKey MakeKey(int ctrl, int shift, int alt, int enabled, int vk, int win, int extended)
{
    CHotKey key;
    key.Set(ctrl, shift, alt, enabled, vk, win, extended);
    return key;
}

} // namespace

TEST(HotKey, ANewKeyIsEnabledCtrlShiftWithoutAKey)
{
    CHotKey key;
    EXPECT_EQ(1, key.m_nEnabled);
    EXPECT_EQ(1, key.m_nCtrl);
    EXPECT_EQ(1, key.m_nShift);
    EXPECT_EQ(0, key.m_nAlt);
    EXPECT_EQ(0, key.m_nWin);
    EXPECT_EQ(0, key.m_nVirtualKey);
    EXPECT_EQ(0, key.m_nExtended);
    EXPECT_EQ(1, key.m_nRegistered);
}

TEST(HotKey, SetTakesCtrlShiftAltEnabledKeyWinExtended)
{
    // Every field except shift gets a value different from that of a new key, so one that Set
    // failed to store would show.
    CHotKey key = MakeKey(0, 1, 1, 0, 'Q', 1, 1);
    EXPECT_EQ(0, key.m_nCtrl);
    EXPECT_EQ(1, key.m_nShift);
    EXPECT_EQ(1, key.m_nAlt);
    EXPECT_EQ(0, key.m_nEnabled);
    EXPECT_EQ('Q', key.m_nVirtualKey);
    EXPECT_EQ(1, key.m_nWin);
    EXPECT_EQ(1, key.m_nExtended);
}

TEST(HotKey, RecordHoldsSevenIntsInItsOwnOrder)
{
    CHotKey key = MakeKey(1, 0, 1, 1, 'H', 1, 1);
    CMemFile file;
    {
        // The inner scope ends the archive, which flushes its buffer into the file before Bytes
        // reads it.
        CArchive ar(&file, CArchive::store);
        // Storing through a CObject pointer writes the class record ahead of the fields. Calling
        // Serialize directly writes the fields alone.
        ar << (CObject*)&key;
    }
    std::vector<BYTE> bytes = Bytes(file);
    // The class record: new class, schema 3 (the versionable flag is not
    // written), the name.
    std::vector<BYTE> head = StoredObject(3, {});
    // Seven fields of four bytes make the 28, so the whole record is 13 + 28 = 41 bytes.
    ASSERT_EQ(head.size() + 28, bytes.size());
    EXPECT_EQ(head, std::vector<BYTE>(bytes.begin(), bytes.begin() + head.size()));
    // enabled, alt, ctrl, shift, virtual key, win, extended
    EXPECT_EQ((std::vector<int32_t>{1, 1, 1, 0, 'H', 1, 1}), Ints(bytes, head.size()));

    CHotKey* back = Load(bytes);
    ASSERT_NE(nullptr, back);
    EXPECT_EQ(1, back->m_nEnabled);
    EXPECT_EQ(1, back->m_nCtrl);
    EXPECT_EQ(0, back->m_nShift);
    EXPECT_EQ(1, back->m_nAlt);
    EXPECT_EQ('H', back->m_nVirtualKey);
    EXPECT_EQ(1, back->m_nWin);
    EXPECT_EQ(1, back->m_nExtended);
    delete back;
}

TEST(HotKey, OlderSchemasLoadWithDefaultsForTheLaterFields)
{
    // Schema 1 ends with the virtual key, schema 2 adds win and schema 3 adds extended. The fields
    // are in stored order, so {1, 0, 1, 1, 'A'} is enabled, no alt, ctrl, shift and the key.
    const struct { WORD schema; std::vector<int32_t> fields; int win; int extended; } cases[] = {
        {1, {1, 0, 1, 1, 'A'}, 0, 0},
        {2, {1, 0, 1, 1, 'A', 1}, 1, 0},
        {3, {1, 0, 1, 1, 'A', 1, 1}, 1, 1},
    };
    for (const auto& c : cases) {
        CHotKey* key = Load(StoredObject(c.schema, c.fields));
        ASSERT_NE(nullptr, key) << c.schema;
        EXPECT_EQ('A', key->m_nVirtualKey) << c.schema;
        EXPECT_EQ(1, key->m_nShift) << c.schema;
        EXPECT_EQ(c.win, key->m_nWin) << c.schema;
        EXPECT_EQ(c.extended, key->m_nExtended) << c.schema;
        delete key;
    }
}

TEST(HotKey, ARecordThatEndsEarlyRaisesTheArchiveError)
{
    // Schema 3 promises seven fields but only six follow, so the read of extended runs past the
    // end.
    std::vector<BYTE> bytes = StoredObject(3, {1, 0, 1, 1, 'A', 1});
    bool raised = false;
    try {
        delete Load(bytes);
    } catch (CArchiveException* e) {
        raised = e->m_cause == CArchiveException::endOfFile;
        // Framework exceptions are thrown by pointer and released with Delete, which knows how the
        // object was allocated.
        e->Delete();
    }
    EXPECT_TRUE(raised);
}

TEST(HotKey, ReadDirectlyWithoutAnObjectItTakesAllSevenFields)
{
    CHotKey key = MakeKey(1, 1, 0, 1, 'Z', 1, 1);
    CMemFile file;
    {
        CArchive ar(&file, CArchive::store);
        key.Serialize(ar);
    }
    std::vector<BYTE> bytes = Bytes(file);
    // No class record precedes the fields here, so they start at offset 0. For the same reason
    // there is no stored schema to go by when they are read back.
    EXPECT_EQ((std::vector<int32_t>{1, 0, 1, 1, 'Z', 1, 1}), Ints(bytes, 0));
    CHotKey back;
    back.m_nWin = 0;
    {
        CMemFile in(bytes.data(), (UINT)bytes.size());
        CArchive ar(&in, CArchive::load);
        back.Serialize(ar);
    }
    EXPECT_EQ(1, back.m_nWin);
    EXPECT_EQ(1, back.m_nExtended);
}

TEST(HotKey, CopyingKeepsTheTargetsRegistrationOutcome)
{
    CHotKey failed = MakeKey(0, 0, 1, 1, VK_F9, 0, 0);
    // Source and target differ in this flag in both halves of the test: first 0 is assigned over
    // 1, then 1 over 0. Each time the target keeps its own value while the key and modifiers are
    // copied.
    failed.m_nRegistered = 0;
    CHotKey target;
    target = failed;
    EXPECT_EQ(1, target.m_nRegistered);
    EXPECT_EQ(VK_F9, target.m_nVirtualKey);
    EXPECT_EQ(1, target.m_nAlt);
    EXPECT_EQ(0, target.m_nCtrl);

    CHotKey ok;
    failed = ok;
    EXPECT_EQ(0, failed.m_nRegistered);
}

TEST(HotKey, ValidateDisablesOnlyBareEditingKeys)
{
    // Any modifier, Windows included, keeps an editing key enabled, and a bare F5 is no editing
    // key. The last row shows that a bare key already disabled is not switched back on.
    const struct { int ctrl, shift, alt, win, vk; int enabledBefore; int enabledAfter; } cases[] = {
        {0, 0, 0, 0, VK_ESCAPE, 1, 0},
        {0, 0, 0, 0, VK_BACK, 1, 0},
        {0, 0, 0, 0, VK_SPACE, 1, 0},
        {0, 0, 0, 0, VK_DELETE, 1, 0},
        {1, 0, 0, 0, VK_ESCAPE, 1, 1},
        {0, 0, 0, 1, VK_SPACE, 1, 1},
        {0, 0, 0, 0, VK_F5, 1, 1},
        // A disabled key with a modifier comes back.
        {0, 1, 0, 0, 'A', 0, 1},
        {0, 0, 0, 0, VK_DELETE, 0, 0},
    };
    for (const auto& c : cases) {
        CHotKey key = MakeKey(c.ctrl, c.shift, c.alt, c.enabledBefore, c.vk, c.win, 0);
        // The result is TRUE even when the key has just been disabled, so callers have to look at
        // m_nEnabled for the outcome.
        EXPECT_TRUE(key.Validate());
        EXPECT_EQ(c.enabledAfter, key.m_nEnabled) << c.vk << " " << c.ctrl << c.shift << c.alt << c.win;
    }
}

TEST(HotKey, DisplayTextJoinsModifiersAndTheKeyName)
{
    // Modifiers appear in the fixed order Windows, Ctrl, Shift, Alt. The last row is disabled as
    // well as unregistered: its text is empty, without even the conflict note.
    const struct { CHotKey key; int registered; LPCWSTR text; } cases[] = {
        {MakeKey(1, 1, 0, 1, 'H', 0, 0), 1, L"Ctrl + Shift + H"},
        {MakeKey(0, 0, 0, 1, 'W', 1, 0), 1, L"Windows + W"},
        {MakeKey(1, 1, 1, 1, 'K', 1, 0), 1, L"Windows + Ctrl + Shift + Alt + K"},
        {MakeKey(0, 0, 1, 1, 'A', 0, 0), 1, L"Alt + A"},
        {MakeKey(0, 0, 0, 1, 'Q', 0, 0), 1, L"Q"},
        {MakeKey(1, 1, 0, 1, 'H', 0, 0), 0, L"Ctrl + Shift + H (Conflict)"},
        {MakeKey(1, 1, 0, 0, 'H', 0, 0), 0, L""},
    };
    // Copied by value because the table is const and the registration flag, which Set does not
    // take, still has to be filled in.
    for (auto c : cases) {
        c.key.m_nRegistered = c.registered;
        EXPECT_STREQ(c.text, c.key.GetDisplayText().GetString());
    }
}

TEST(HotKey, TheExtendedFlagPicksTheOtherKeyName)
{
    // The same scan code names a keypad key without the flag and the
    // navigation key with it.
    CHotKey pad = MakeKey(1, 0, 0, 1, VK_HOME, 0, 0);
    // Only the last argument differs from pad, so the flag alone must account for the different
    // text.
    CHotKey nav = MakeKey(1, 0, 0, 1, VK_HOME, 0, 1);
    EXPECT_NE(pad.GetDisplayText(), nav.GetDisplayText());
    EXPECT_EQ(0, pad.GetDisplayText().Find(L"Ctrl + "));
}
