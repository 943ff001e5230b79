// The option record's file, byte for byte against hand-made fixtures: the
// default record, older versions, damaged files, the clamps on saving and
// the set of hidden key combinations.
#include "ByteBuilder.h"
#include "ScratchFolder.h"
#include "framework/MessageBox.h"
#include "pointer/app/TessalyOption.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

// A hot key as the file holds it: enabled, Alt, Ctrl, Shift, key, Windows,
// extended.
ByteBuilder& Key(ByteBuilder& b, int enabled, int alt, int ctrl, int shift, int vk, int win = 0, int ext = 0)
{
    return b.Int(enabled).Int(alt).Int(ctrl).Int(shift).Int(vk).Int(win).Int(ext);
}

// Fields 1 to 40 of a default record, with the version given.
void GroupOne(ByteBuilder& b, int version, int spotlightWidth = 300, int clickRadius = 30,
              std::initializer_list<int> hiddenKeys = {})
{
    b.Int(version).Int(1).Int(0);
    Key(b, 1, 0, 1, 1, VK_F8);
    b.Int(0).Int(5).Int(1).Int(spotlightWidth).Int(5).Int(50).Int(0).Int(1);
    b.Byte(0xFF).Word(0xFFFE).Byte(0); // empty picture path: FF FE FF 00
    Key(b, 0, 0, 0, 0, VK_F6);
    Key(b, 0, 0, 0, 0, VK_F7);
    Key(b, 1, 0, 0, 0, VK_F9);
    b.Int(1).Int(255).Int(1).Int(65280).Int(clickRadius).Int(1).Int(1).Int(1).Int(50);
    Key(b, 1, 0, 0, 0, VK_F10);
    b.Int(1).Int(2).Int(72).Int(255).Int(70).Int(0).Int(1);
    b.Count(hiddenKeys.size());
    for (int vk : hiddenKeys) // Ctrl + the key, each with its unused value
        Key(b, 1, 0, 1, 0, vk).Int(0);
    Key(b, 1, 0, 0, 0, VK_F11);
    b.Int(1).Int(255).Int(15).Int(50);
    Key(b, 1, 0, 1, 0, VK_F11);
}

// Groups 2 to 8 of a default record.
void LaterGroups(ByteBuilder& b, int zoomLevel = 200)
{
    Key(b, 1, 0, 0, 0, VK_F8);
    Key(b, 1, 0, 1, 0, VK_F8);
    b.Int(0).Int(130).Int(100).Int(25).Int(75).Int(255).Int(0).Int(200);
    b.Int(0).Int(0).Int(0).Int(0).Int(1).Int(2);
    b.Int(1).Int(2).Int(3);
    Key(b, 1, 0, 0, 0, VK_F12, 1);
    b.Int(0).Int(zoomLevel).Int(0).Int(1).Int(1);
    b.Int(0).Int(0).Int(0);
    b.Str(L"Arial").Int(1).Str(L"");
    b.Str(L"");
}

// Sizes of the last groups, to find a place in a file from its end.
const size_t kGroup5 = 28 + 5 * 4;
const size_t kGroups6To8 = 3 * 4 + (14 + 4 + 4) + 4;

size_t GroupFiveAt(const ByteBuilder& b)
{
    return b.bytes.size() - kGroups6To8 - kGroup5;
}

std::vector<BYTE> DefaultFile()
{
    ByteBuilder b;
    GroupOne(b, 8);
    LaterGroups(b);
    return b.bytes;
}

class OptionFile : public ::testing::Test
{
protected:
    void SetUp() override
    {
        SetWorkingMonitorSizeProvider([](int& w, int& h) {
            w = 1280;
            h = 800;
        });
        AfxSetMessageBoxHook([this](LPCTSTR text, LPCTSTR, UINT) {
            m_boxes.push_back(text);
            return IDOK;
        });
    }
    void TearDown() override
    {
        AfxSetMessageBoxHook(nullptr);
        SetWorkingMonitorSizeProvider(nullptr);
    }
    CString Folder() const
    {
        CString path = m_folder.Path(L"x");
        return path.Left(path.GetLength() - 2);
    }
    std::vector<BYTE> Saved(CTessalyOption& option)
    {
        EXPECT_TRUE(option.Save(Folder()));
        return ReadWholeFile(CTessalyOption::FilePath(Folder()));
    }
    void Store(const std::vector<BYTE>& bytes) { WriteWholeFile(CTessalyOption::FilePath(Folder()), bytes); }

    ScratchFolder m_folder;
    std::vector<CString> m_boxes;
};

} // namespace

TEST_F(OptionFile, TheDefaultRecordWritesTheHandMadeBytes)
{
    CTessalyOption option;
    EXPECT_EQ(DefaultFile(), Saved(option));
    EXPECT_TRUE(m_boxes.empty());
}

TEST_F(OptionFile, ADefaultFileLoadsAsTheDefaults)
{
    Store(DefaultFile());
    CTessalyOption option;
    option.m_nClickRadius = 77;
    ASSERT_TRUE(option.Load(Folder()));
    EXPECT_EQ(30, option.m_nClickRadius);
    EXPECT_EQ(DefaultFile(), Saved(option));
}

TEST_F(OptionFile, AVersionOneFileLoadsItsFieldsAndForcesTheSpotlightKeyAndWidth)
{
    ByteBuilder b;
    GroupOne(b, 1, 640, 44);
    // Version 1 stored another spotlight key; the reader replaces it.
    b.bytes[12] = 0; // hot key 1 disabled in the file
    Store(b.bytes);

    CTessalyOption option;
    ASSERT_TRUE(option.Load(Folder()));
    EXPECT_EQ(8, option.m_nVersion);
    EXPECT_EQ(44, option.m_nClickRadius) << "group 1 is read";
    EXPECT_EQ(300, option.m_nSpotlightWidth) << "forced";
    EXPECT_EQ(1, option.m_hkSpotlight.m_nEnabled);
    EXPECT_EQ(1, option.m_hkSpotlight.m_nCtrl);
    EXPECT_EQ(1, option.m_hkSpotlight.m_nShift);
    EXPECT_EQ(VK_F8, option.m_hkSpotlight.m_nVirtualKey);
    EXPECT_EQ(130, option.m_nHighlightWidth) << "later groups keep their defaults";
    EXPECT_EQ(200, option.m_nZoomLevel);

    // The next save writes version 8 with every group.
    ByteBuilder expected;
    GroupOne(expected, 8, 300, 44);
    LaterGroups(expected);
    EXPECT_EQ(expected.bytes, Saved(option));
}

TEST_F(OptionFile, EachVersionReadsOnlyTheGroupsItHas)
{
    // A version-4 file ends after group 4; the zoom level keeps what the
    // record held.
    ByteBuilder b;
    GroupOne(b, 4);
    LaterGroups(b);
    b.bytes.resize(GroupFiveAt(b));
    Store(b.bytes);
    CTessalyOption option;
    option.m_nZoomLevel = 333;
    ASSERT_TRUE(option.Load(Folder()));
    EXPECT_EQ(333, option.m_nZoomLevel);
    EXPECT_EQ(3, option.m_nDrawArrowKeys);
}

TEST_F(OptionFile, AFileCutInsideGroupFiveChangesNothingButTheHiddenCombinationsItHeld)
{
    ByteBuilder b;
    GroupOne(b, 8, 500, 60, {'K'});
    LaterGroups(b, 400);
    b.bytes.resize(GroupFiveAt(b) + 28 + 2 * 4); // after the zoom key, mode and level

    CTessalyOption option;
    option.m_nClickRadius = 22;
    CHotKey fromFile;
    fromFile.Set(1, 0, 0, 1, 'K', 0, 0);
    const std::vector<BYTE> before = [&] {
        CTessalyOption expected(option);
        expected.AddHiddenCombo(fromFile);
        return Saved(expected);
    }();
    CHotKey hidden;
    hidden.Set(1, 0, 0, 1, 'Q', 0, 0);
    option.AddHiddenCombo(hidden);

    Store(b.bytes);
    EXPECT_FALSE(option.Load(Folder()));
    EXPECT_EQ(22, option.m_nClickRadius);
    EXPECT_EQ(300, option.m_nSpotlightWidth);
    ASSERT_EQ(1u, option.m_mapHiddenCombos.size());
    EXPECT_TRUE(option.IsHiddenCombo(fromFile)) << "the set as the file held it";
    EXPECT_EQ(before, Saved(option)) << "every other field as it was";

    // From a fresh record that means the defaults and the file's set.
    Store(b.bytes);
    CTessalyOption fresh;
    EXPECT_FALSE(fresh.Load(Folder()));
    CTessalyOption defaults;
    defaults.AddHiddenCombo(fromFile);
    const std::vector<BYTE> expected = Saved(defaults);
    EXPECT_EQ(expected, Saved(fresh));
}

// A file that ends before its set of hidden combinations, inside it, or
// after it: a fresh record keeps the defaults and every entry read whole.
TEST_F(OptionFile, AShortFileKeepsTheHiddenCombinationsReadBeforeItEnds)
{
    ByteBuilder b, empty;
    GroupOne(b, 8, 500, 60, {'A', 'B'});
    LaterGroups(b);
    GroupOne(empty, 8, 500, 60);
    // The set's count is where the two files part.
    const size_t setAt = std::mismatch(empty.bytes.begin(), empty.bytes.end(), b.bytes.begin()).first -
                         empty.bytes.begin();
    const size_t entry = 8 * 4, afterSet = setAt + 2 + 2 * entry;
    const struct { size_t length; std::vector<int> kept; } cases[] = {
        {setAt, {}},
        {setAt + 2 + entry - 4, {}},    // the first entry's unused value missing
        {setAt + 2 + entry + 8, {'A'}}, // inside the second entry
        {afterSet + 4, {'A', 'B'}},
        {GroupFiveAt(b) + 10, {'A', 'B'}},
    };
    for (const auto& c : cases) {
        std::vector<BYTE> bytes = b.bytes;
        bytes.resize(c.length);
        Store(bytes);
        CTessalyOption option;
        EXPECT_FALSE(option.Load(Folder())) << c.length;
        EXPECT_EQ(300, option.m_nSpotlightWidth) << c.length;
        std::vector<int> kept;
        for (const CHotKey& key : option.m_mapHiddenCombos)
            kept.push_back(key.m_nVirtualKey);
        EXPECT_EQ(c.kept, kept) << c.length;
    }
}

TEST_F(OptionFile, AMissingFileLeavesTheRecordAlone)
{
    CTessalyOption option;
    option.m_nKeystrokeFontSize = 50;
    EXPECT_TRUE(option.Load(Folder()));
    EXPECT_EQ(50, option.m_nKeystrokeFontSize);
}

TEST_F(OptionFile, SavingClampsTheSizesAndTimes)
{
    const struct { int CTessalyOption::*field; int stored; int saved; } cases[] = {
        {&CTessalyOption::m_nHighlightHeight, 10, 40},   {&CTessalyOption::m_nHighlightWidth, 10, 20},
        {&CTessalyOption::m_nSpotlightHeight, 19, 40},   {&CTessalyOption::m_nSpotlightWidth, 5000, 1280},
        {&CTessalyOption::m_nHighlightHeight, 900, 800}, {&CTessalyOption::m_nAutoOffSeconds, 0, 1},
        {&CTessalyOption::m_nAutoOffSeconds, 601, 600},  {&CTessalyOption::m_nClickRadius, 14, 15},
        {&CTessalyOption::m_nClickRadius, 101, 100},     {&CTessalyOption::m_nClickDuration, 0, 1},
        {&CTessalyOption::m_nClickDuration, 21, 20},     {&CTessalyOption::m_nKeystrokeFade, 0, 1},
        {&CTessalyOption::m_nKeystrokeFade, 101, 100},   {&CTessalyOption::m_nKeystrokeFontSize, 9, 10},
        {&CTessalyOption::m_nKeystrokeFontSize, 97, 96}, {&CTessalyOption::m_nLiveDrawPenSize, 0, 1},
        {&CTessalyOption::m_nLiveDrawPenSize, 101, 100}, {&CTessalyOption::m_nZoomLevel, 1001, 1001},
    };
    for (const auto& c : cases) {
        CTessalyOption option;
        option.*c.field = c.stored;
        option.Save(Folder());
        CTessalyOption read;
        ASSERT_TRUE(read.Load(Folder()));
        EXPECT_EQ(c.saved, read.*c.field) << "stored " << c.stored;
    }
}

TEST(OptionClamps, LiveZoomLevelsOutsideTheRangeBecome100AndTheModeStaysInItsThree)
{
    const struct { int mode, level, mode2, level2; BOOL changed; } cases[] = {
        {0, 99, 0, 100, TRUE},  {0, 1001, 0, 100, TRUE}, {1, 100, 1, 100, FALSE},
        {2, 1000, 2, 1000, FALSE}, {-1, 200, 0, 200, TRUE}, {7, 200, 2, 200, TRUE},
    };
    for (const auto& c : cases) {
        CTessalyOption option;
        option.m_nZoomMode = c.mode;
        option.m_nZoomLevel = c.level;
        EXPECT_EQ(c.changed, option.ClampLiveZoomOptions()) << c.mode << " " << c.level;
        EXPECT_EQ(c.mode2, option.m_nZoomMode);
        EXPECT_EQ(c.level2, option.m_nZoomLevel);
    }
}

TEST_F(OptionFile, AStoredZoomModeBeyondTheThreeLoadsAsWindow)
{
    ByteBuilder b;
    GroupOne(b, 8);
    LaterGroups(b);
    b.bytes[GroupFiveAt(b) + 28] = 9; // the mode, after the zoom key
    Store(b.bytes);
    CTessalyOption option;
    ASSERT_TRUE(option.Load(Folder()));
    EXPECT_EQ(2, option.m_nZoomMode);
}

TEST_F(OptionFile, HiddenCombinationsAreOneEntryPerKeyAndStoredWithValueZero)
{
    CTessalyOption option;
    CHotKey a, b;
    a.Set(1, 0, 0, 1, 'K', 0, 0);
    b.Set(1, 0, 0, 0, 'K', 0, 1); // differs only in enabled and extended
    option.AddHiddenCombo(a);
    option.AddHiddenCombo(b);
    ASSERT_EQ(1u, option.m_mapHiddenCombos.size());

    std::vector<BYTE> saved = Saved(option);
    ByteBuilder one;
    GroupOne(one, 8);
    // The count and one entry replace the empty set.
    ByteBuilder set;
    set.Count(1);
    Key(set, 1, 0, 1, 0, 'K');
    set.Int(0);
    const size_t setAt = 4 * 3 + 28 + 4 * 8 + 4 + 28 * 3 + 4 * 9 + 28 + 4 * 7;
    one.bytes.erase(one.bytes.begin() + setAt, one.bytes.begin() + setAt + 2);
    one.bytes.insert(one.bytes.begin() + setAt, set.bytes.begin(), set.bytes.end());
    LaterGroups(one);
    EXPECT_EQ(one.bytes, saved);

    // A file with both keys and other values loads them as one entry.
    ByteBuilder two;
    two.Count(2);
    Key(two, 1, 0, 1, 0, 'K').Int(7);
    Key(two, 0, 0, 1, 0, 'K', 0, 1).Int(9);
    std::vector<BYTE> file = saved;
    file.erase(file.begin() + setAt, file.begin() + setAt + set.bytes.size());
    file.insert(file.begin() + setAt, two.bytes.begin(), two.bytes.end());
    Store(file);
    CTessalyOption read;
    ASSERT_TRUE(read.Load(Folder()));
    EXPECT_EQ(1u, read.m_mapHiddenCombos.size());
    EXPECT_EQ(saved, Saved(read));
}

TEST_F(OptionFile, AFailedSaveIsShownAndLeavesTheOldFile)
{
    CTessalyOption option;
    CString missing = Folder() + L"\\no such folder";
    EXPECT_FALSE(option.Save(missing));
    ASSERT_EQ(1u, m_boxes.size());
    EXPECT_STREQ(L"Error Occur!", m_boxes[0]);

    // The target is a folder: the new content cannot replace it, and what
    // was there stays.
    ::CreateDirectoryW(CTessalyOption::FilePath(Folder()), nullptr);
    EXPECT_FALSE(option.Save(Folder()));
    EXPECT_EQ(2u, m_boxes.size());
    EXPECT_NE(INVALID_FILE_ATTRIBUTES, ::GetFileAttributesW(CTessalyOption::FilePath(Folder())));
    ::RemoveDirectoryW(CTessalyOption::FilePath(Folder()));
}

TEST(OptionDrawModes, HeldModifiersSelectTheDrawModeExactly)
{
    CTessalyOption option;
    const struct { int held; BOOL freehand, line, arrow; } cases[] = {
        {0, FALSE, FALSE, FALSE},
        {ModifierCtrl, TRUE, FALSE, FALSE},
        {ModifierShift, FALSE, TRUE, FALSE},
        {ModifierCtrl | ModifierShift, FALSE, FALSE, TRUE},
        {ModifierAlt, FALSE, FALSE, FALSE},
    };
    for (const auto& c : cases) {
        BOOL f = 0, l = 0, a = 0;
        option.GetDrawModesOf(c.held, f, l, a);
        EXPECT_EQ(c.freehand, f) << c.held;
        EXPECT_EQ(c.line, l) << c.held;
        EXPECT_EQ(c.arrow, a) << c.held;
    }
    option.m_nDrawLineKeys = ModifierCtrl;
    BOOL f = 0, l = 0, a = 0;
    option.GetDrawModesOf(ModifierCtrl, f, l, a);
    EXPECT_TRUE(f && l) << "both flags when two fields hold the same set";
}
