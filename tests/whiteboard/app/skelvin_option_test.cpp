// The option file: schema gates, defaults of missing groups, damaged files,
// the safe save, and the once-a-run tips.
#include "whiteboard/app/SkelvinOption.h"
#include "whiteboard/app/SpotDefaults.h"

#include "ScratchFolder.h"
#include "framework/MessageBox.h"
#include "tests/whiteboard/ByteBuilder.h"

#include <gtest/gtest.h>

namespace {

// Every stored field given a value other than its default.
void ChangeEverything(CSkelvinOption& o)
{
    // The four sides differ, as do the three parts of each colour below, so a reader that swaps
    // two of them is caught by ExpectSame.
    o.m_rcDeskBar.SetRect(1, 2, 3, 4);
    o.m_bDeskBarDocked = 0;
    o.m_nReserved1 = 7;
    o.m_nDeskBarEdge = 2;
    o.m_clrPen = RGB(1, 2, 3);
    o.m_nPenWidth = 9;
    o.m_nTransparency = 55;
    o.m_bMusicRepeat = 0;
    o.m_strPictureFile = L"C:\\pics\\a.png";
    o.m_strReserved = L"r";
    o.m_bNoContinuousDrawing = 1;
    o.m_bTopmost = 0;
    o.m_nArrowStyle = 5;
    o.GetHotKey(HotKeyMaster)->Set(0, 0, 1, 1, 'Q', 0, 0);
    o.m_bCheckUpdate = 1;
    o.m_nLineStyle = 3;
    o.DisableTip(TipScreenDrawingKeys);
    // The two monitor keys are members of the options object, and GetHotKey hands out these same
    // objects under ids 10 and 9, so ExpectSame reaches them by id.
    o.m_hkNextMonitor.Set(0, 1, 0, 0, VK_NEXT, 1, 1);
    o.m_hkPrevMonitor.Set(0, 1, 1, 1, VK_PRIOR, 0, 1);
    o.m_nSpotTransparency = 33;
    o.m_nSpotShape = 2;
    o.m_clrSpot = RGB(9, 8, 7);
    o.m_nCurtainTransparency = 44;
    o.m_nCurtainShape = 3;
    o.m_clrCurtain = RGB(4, 5, 6);
    o.m_nReserved2 = 11;
    o.m_bLockToolBox = 1;
    o.m_bDrawOverShapes = 0;
    o.m_rcToolBox.SetRect(5, 6, 7, 8);
    o.m_bToolBoxDocked = 0;
    o.m_nToolBoxEdge = 3;
    o.m_bShapesBarVisible = 0;
    // The lengths of this string, the font face and the version text enter the byte count in
    // AFileCutShortGivesTheDefaults; a longer or shorter text here moves the cut made there.
    o.m_strGallery = L"D:\\gallery";
    o.m_bReshowOnHover = 0;
    // A negative number shows that the sign survives the file.
    o.m_nUsageCounter = -4;
    o.m_nFontSize = 21;
    o.m_strFontFace = L"Liberation Sans";
    o.m_bDigitalInk = 0;
    o.m_bDeskBarVisible = 0;
    o.m_bToolBoxVisible = 0;
    o.m_bHideDrawingCursor = 1;
    o.m_strUpdateVersion = L"2.0.1";
}

// Compares member by member, so a mismatch in any one of the seven numbers makes the keys differ.
bool SameKey(const CHotKey& a, const CHotKey& b)
{
    return a.m_nEnabled == b.m_nEnabled && a.m_nCtrl == b.m_nCtrl && a.m_nShift == b.m_nShift
        && a.m_nAlt == b.m_nAlt && a.m_nWin == b.m_nWin && a.m_nVirtualKey == b.m_nVirtualKey
        && a.m_nExtended == b.m_nExtended;
}

// Compares every stored field.
void ExpectSame(CSkelvinOption& a, CSkelvinOption& b)
{
    EXPECT_EQ(a.m_nSchema, b.m_nSchema);
    EXPECT_EQ(a.m_rcDeskBar, b.m_rcDeskBar);
    EXPECT_EQ(a.m_bDeskBarDocked, b.m_bDeskBarDocked);
    EXPECT_EQ(a.m_nReserved1, b.m_nReserved1);
    EXPECT_EQ(a.m_nDeskBarEdge, b.m_nDeskBarEdge);
    EXPECT_EQ(a.m_clrPen, b.m_clrPen);
    EXPECT_EQ(a.m_nPenWidth, b.m_nPenWidth);
    EXPECT_EQ(a.m_nTransparency, b.m_nTransparency);
    EXPECT_EQ(a.m_bMusicRepeat, b.m_bMusicRepeat);
    EXPECT_EQ(a.m_strPictureFile, b.m_strPictureFile);
    EXPECT_EQ(a.m_strReserved, b.m_strReserved);
    EXPECT_EQ(a.m_bNoContinuousDrawing, b.m_bNoContinuousDrawing);
    EXPECT_EQ(a.m_bTopmost, b.m_bTopmost);
    EXPECT_EQ(a.m_nArrowStyle, b.m_nArrowStyle);
    // Walks eleven ids, 0 to 10, although the map holds nine entries: ids 9 and 10 are answered
    // from the monitor key members.
    for (int id = 0; id <= HotKeyNextMonitor; ++id) {
        // A fatal failure here returns from ExpectSame only, before the null pointer would be
        // dereferenced below; the calling test goes on.
        ASSERT_NE(nullptr, a.GetHotKey(id)) << id;
        ASSERT_NE(nullptr, b.GetHotKey(id)) << id;
        EXPECT_TRUE(SameKey(*a.GetHotKey(id), *b.GetHotKey(id))) << "hot key " << id;
    }
    // The loop sees only known ids, so the count is what reveals an extra entry under some other
    // id.
    EXPECT_EQ(a.m_mapHotKeys.GetCount(), b.m_mapHotKeys.GetCount());
    EXPECT_EQ(a.m_bCheckUpdate, b.m_bCheckUpdate);
    EXPECT_EQ(a.m_nLineStyle, b.m_nLineStyle);
    EXPECT_EQ(a.m_mapTips.GetCount(), b.m_mapTips.GetCount());
    for (int id = 0; id < 7; ++id) {
        // Lookup leaves its output alone when the id is absent. With -9 in both, a tip missing
        // from one map differs from any stored 0 or 1, while a tip missing from both counts as
        // equal.
        int va = -9, vb = -9;
        a.m_mapTips.Lookup(id, va);
        b.m_mapTips.Lookup(id, vb);
        EXPECT_EQ(va, vb) << "tip " << id;
    }
    EXPECT_EQ(a.m_nSpotTransparency, b.m_nSpotTransparency);
    EXPECT_EQ(a.m_nSpotShape, b.m_nSpotShape);
    EXPECT_EQ(a.m_clrSpot, b.m_clrSpot);
    EXPECT_EQ(a.m_nCurtainTransparency, b.m_nCurtainTransparency);
    EXPECT_EQ(a.m_nCurtainShape, b.m_nCurtainShape);
    EXPECT_EQ(a.m_clrCurtain, b.m_clrCurtain);
    EXPECT_EQ(a.m_nReserved2, b.m_nReserved2);
    EXPECT_EQ(a.m_bLockToolBox, b.m_bLockToolBox);
    EXPECT_EQ(a.m_bDrawOverShapes, b.m_bDrawOverShapes);
    EXPECT_EQ(a.m_rcToolBox, b.m_rcToolBox);
    EXPECT_EQ(a.m_bToolBoxDocked, b.m_bToolBoxDocked);
    EXPECT_EQ(a.m_nToolBoxEdge, b.m_nToolBoxEdge);
    EXPECT_EQ(a.m_bShapesBarVisible, b.m_bShapesBarVisible);
    EXPECT_EQ(a.m_strGallery, b.m_strGallery);
    EXPECT_EQ(a.m_bReshowOnHover, b.m_bReshowOnHover);
    EXPECT_EQ(a.m_nUsageCounter, b.m_nUsageCounter);
    EXPECT_EQ(a.m_nFontSize, b.m_nFontSize);
    EXPECT_EQ(a.m_strFontFace, b.m_strFontFace);
    EXPECT_EQ(a.m_bDigitalInk, b.m_bDigitalInk);
    EXPECT_EQ(a.m_bDeskBarVisible, b.m_bDeskBarVisible);
    EXPECT_EQ(a.m_bToolBoxVisible, b.m_bToolBoxVisible);
    EXPECT_EQ(a.m_bHideDrawingCursor, b.m_bHideDrawingCursor);
    EXPECT_EQ(a.m_strUpdateVersion, b.m_strUpdateVersion);
}

// Silences the save-failure warning and records it.
struct MessageBoxes
{
    std::vector<CString> texts;
    MessageBoxes()
    {
        // The hook answers IDOK at once, so no box waits for a click during the run. It captures
        // this object's address, so the object must stay in place while the hook is set.
        AfxSetMessageBoxHook([this](LPCTSTR text, LPCTSTR, UINT) {
            texts.push_back(text);
            return IDOK;
        });
    }
    // An empty function object takes the hook away before the object it points to is gone;
    // otherwise a later message box would write into a dead vector.
    ~MessageBoxes() { AfxSetMessageBoxHook(AFX_MESSAGEBOX_HOOK()); }
};

// A schema-1 file: group 1 and one hot key, Alt+X under id 3.
std::vector<BYTE> SchemaOneFile()
{
    // The order of the calls is the order in which the reader takes the values, so none may be
    // moved. DamagedFilesLoadNothingHarmful also cuts this data from its end by exact byte counts.
    ByteBuilder b;
    b.Int(1).Int(10).Int(20).Int(300).Int(400); // schema, desk bar rectangle
    b.Int(0).Int(0).Int(3);                     // docked, reserved, edge
    b.Int(RGB(0, 0, 255)).Int(6).Int(25).Int(0); // pen colour, width, transparency, repeat
    b.Str(L"pic.png").Str(L"");
    b.Int(1).Int(0).Int(2);                     // no continuous, topmost, arrow
    // One map entry: the count, the id, then the class record that an archive writes before the
    // first object of a class, with the seven numbers of the key after it.
    b.Count(1).Word(3).NewClass("CHotKey", 3);
    // The file keeps the seven numbers in another order than CHotKey::Set takes them: 1, 1, 0, 0,
    // 'X', 0, 0 here loads as Set(0, 0, 1, 1, 'X', 0, 0).
    b.Int(1).Int(1).Int(0).Int(0).Int('X').Int(0).Int(0);
    return b.bytes;
}

} // namespace

TEST(SkelvinOption, DefaultsOfANewObject)
{
    CSkelvinOption o;
    EXPECT_EQ(15, o.m_nSchema);
    EXPECT_EQ(RGB(255, 0, 0), o.m_clrPen);
    EXPECT_EQ(3, o.m_nPenWidth);
    EXPECT_EQ(40, o.m_nTransparency);
    EXPECT_EQ(13, o.m_nFontSize);
    EXPECT_EQ(1, o.m_nBrushKind);
    // Nine, although ids run to 10, because the two monitor keys are not in the map.
    EXPECT_EQ(9, o.m_mapHotKeys.GetCount());
    CHotKey master;
    master.Set(1, 1, 0, 1, 'H', 0, 0);
    EXPECT_TRUE(SameKey(master, *o.GetHotKey(HotKeyMaster)));
    CHotKey whiteboard;
    whiteboard.Set(0, 0, 0, 1, 'W', 1, 0);
    EXPECT_TRUE(SameKey(whiteboard, *o.GetHotKey(HotKeyWhiteboard)));
    EXPECT_EQ(0, o.GetHotKey(HotKeySpare)->m_nEnabled);
    // The monitor keys by the ids they are registered under: 9 moves to the
    // previous monitor (Ctrl+Alt+Left), 10 to the next (Ctrl+Alt+Right).
    ASSERT_EQ(9, HotKeyPrevMonitor);
    ASSERT_EQ(10, HotKeyNextMonitor);
    EXPECT_EQ(&o.m_hkPrevMonitor, o.GetHotKey(9));
    EXPECT_EQ(VK_LEFT, o.GetHotKey(9)->m_nVirtualKey);
    EXPECT_EQ(&o.m_hkNextMonitor, o.GetHotKey(10));
    EXPECT_EQ(VK_RIGHT, o.GetHotKey(10)->m_nVirtualKey);
    // Indexed by tip id: 2 and 3 start switched off, which the last test relies on when it asks
    // for tip 2.
    const int tips[] = {1, 1, 0, 0, 1, 1, 1};
    for (int id = 0; id < 7; ++id) {
        int v = -1;
        EXPECT_TRUE(o.m_mapTips.Lookup(id, v));
        EXPECT_EQ(tips[id], v) << id;
    }
}

TEST(SkelvinOption, SchemaFifteenRoundTripsThroughTheFile)
{
    ScratchFolder folder;
    CSkelvinOption written;
    ChangeEverything(written);
    ASSERT_TRUE(written.Save(folder.Path(L"")));
    const std::vector<BYTE> first = ReadWholeFile(CSkelvinOption::FilePath(folder.Path(L"")));
    // Stops the test before first[0] is read from an empty vector.
    ASSERT_GE(first.size(), 4u);
    // The schema number comes first, and its low byte is stored first, so a single byte is enough
    // to see 15.
    EXPECT_EQ(15, first[0]);

    CSkelvinOption read;
    read.Load(folder.Path(L""));
    ExpectSame(written, read);
    // By now the spotlight and curtain settings have also reached the process-wide defaults. The
    // values 33, 2 and RGB(4, 5, 6) are those given by ChangeEverything.
    EXPECT_EQ(33, g_spotlightDefaults.nTransparency);
    EXPECT_EQ(2, g_spotlightDefaults.nShape);
    EXPECT_EQ(RGB(4, 5, 6), g_curtainDefaults.clrColor);

    // Saving what was read writes the same bytes.
    ASSERT_TRUE(read.Save(folder.Path(L"")));
    // Equal bytes show more than equal fields: a value stored in another form, or map entries
    // written in another order, would make the second file differ.
    EXPECT_EQ(first, ReadWholeFile(CSkelvinOption::FilePath(folder.Path(L""))));
}

TEST(SkelvinOption, SchemaOneFileKeepsTheDefaultsOfLaterGroups)
{
    ScratchFolder folder;
    WriteWholeFile(CSkelvinOption::FilePath(folder.Path(L"")), SchemaOneFile());
    CSkelvinOption o;
    o.Load(folder.Path(L""));
    // The file says 1, but the object in memory is back at the current schema after the load.
    EXPECT_EQ(15, o.m_nSchema);
    EXPECT_EQ(CRect(10, 20, 300, 400), o.m_rcDeskBar);
    EXPECT_EQ(3, o.m_nDeskBarEdge);
    EXPECT_EQ(RGB(0, 0, 255), o.m_clrPen);
    EXPECT_EQ(6, o.m_nPenWidth);
    EXPECT_EQ(CString(L"pic.png"), o.m_strPictureFile);
    EXPECT_EQ(2, o.m_nArrowStyle);
    // The key from the file replaces the default under id 3, and the eight other entries keep
    // theirs.
    CHotKey music;
    music.Set(0, 0, 1, 1, 'X', 0, 0);
    EXPECT_TRUE(SameKey(music, *o.GetHotKey(HotKeyMusic)));
    EXPECT_EQ(9, o.m_mapHotKeys.GetCount()); // the others stay

    CSkelvinOption defaults;
    // The monitor keys, like the fields checked below, come with later schemas, so a schema 1 file
    // must leave them as the constructor set them.
    EXPECT_TRUE(SameKey(defaults.m_hkNextMonitor, o.m_hkNextMonitor));
    EXPECT_EQ(VK_RIGHT, o.m_hkNextMonitor.m_nVirtualKey);
    EXPECT_EQ(VK_LEFT, o.m_hkPrevMonitor.m_nVirtualKey);
    EXPECT_EQ(0, o.m_bCheckUpdate);
    EXPECT_EQ(1, o.m_bReshowOnHover);
    EXPECT_EQ(1, o.m_bDigitalInk);
    EXPECT_EQ(13, o.m_nFontSize);
    EXPECT_EQ(1, o.m_nToolBoxEdge);
}

TEST(SkelvinOption, AFileCutShortGivesTheDefaults)
{
    ScratchFolder folder;
    CSkelvinOption written;
    ChangeEverything(written);
    ASSERT_TRUE(written.Save(folder.Path(L"")));
    const CString path = CSkelvinOption::FilePath(folder.Path(L""));
    const std::vector<BYTE> whole = ReadWholeFile(path);

    // Cut at every byte: each load either reads the whole file or ends with
    // every field at its default, and nothing crashes.
    CSkelvinOption defaults;
    // Starts with an empty file and ends one byte short of the whole, so every load here is of an
    // incomplete file. Four fields are sampled for each cut; the first failure ends the test and
    // prints its length.
    for (size_t cut = 0; cut < whole.size(); ++cut) {
        WriteWholeFile(path, std::vector<BYTE>(whole.begin(), whole.begin() + cut));
        CSkelvinOption o;
        o.Load(folder.Path(L""));
        ASSERT_EQ(defaults.m_nPenWidth, o.m_nPenWidth) << cut;
        ASSERT_EQ(defaults.m_rcToolBox, o.m_rcToolBox) << cut;
        ASSERT_EQ(defaults.m_strUpdateVersion, o.m_strUpdateVersion) << cut;
        ASSERT_EQ(15, o.m_nSchema) << cut;
    }
    // A cut inside group 8 (two bytes into its rectangle).
    // Groups 8-15 take 128 bytes here: 28 for group 8, the gallery string
    // (4 + 20), 4, 4, the font size and face (4 + 4 + 30), 4, 12 and the
    // version string (4 + 10).
    const size_t group8 = whole.size() - 128;
    // Two bytes past the start of group 8 is the middle of the rectangle's first 4-byte number.
    // Group 8's 28 bytes are that 16-byte rectangle and three more numbers.
    WriteWholeFile(path, std::vector<BYTE>(whole.begin(), whole.begin() + group8 + 2));
    CSkelvinOption cut;
    cut.Load(folder.Path(L""));
    // The maps keep what was read before the cut; every field is a default.
    defaults.GetHotKey(HotKeyMaster)->Set(0, 0, 1, 1, 'Q', 0, 0);
    defaults.DisableTip(TipScreenDrawingKeys);
    // ChangeEverything altered the monitor keys too, but they are fields and not map entries, so
    // they must be back at their defaults.
    ExpectSame(defaults, cut);
}

TEST(SkelvinOption, DamagedFilesLoadNothingHarmful)
{
    ScratchFolder folder;
    const CString path = CSkelvinOption::FilePath(folder.Path(L""));
    struct Case { const char* name; std::vector<BYTE> bytes; };
    std::vector<Case> cases;
    {
        ByteBuilder b; // a hot-key count far beyond the data
        b.Append(SchemaOneFile());
        // Takes off the whole hot-key map: 2 bytes of count, 2 of id, 6 of class tag, schema and
        // name length, 7 of the name CHotKey, and 28 for seven numbers, 45 in all.
        b.bytes.resize(b.bytes.size() - (2 + 2 + 6 + 7 + 28));
        // Only one id follows the huge count, so the reader runs out of data at once and must not
        // reserve room for the number it was promised.
        b.Count(0x7FFFFFFF).Word(3);
        cases.push_back({"huge hot-key count", b.bytes});
    }
    {
        ByteBuilder b; // a foreign class where a hot key belongs
        b.Append(SchemaOneFile());
        // Leaves the count of one and the id 3 in place, so the reader expects a hot key exactly
        // where the other class now begins.
        b.bytes.resize(b.bytes.size() - (6 + 7 + 28));
        b.NewClass("CSkelvinOption", 2).Int(15);
        cases.push_back({"foreign class", b.bytes});
    }
    {
        ByteBuilder b; // a tip count far beyond the data
        b.Append(SchemaOneFile());
        // Changes the low byte of the schema number from 1 to 3, so the reader goes on past the
        // hot keys and comes to the tip table.
        b.bytes[0] = 3;
        // Two numbers precede the tip count in this schema; after the count there is data for a
        // single tip.
        b.Int(1).Int(0).Count(0xFFFFFFF0).Int(0).Int(1);
        cases.push_back({"huge tip count", b.bytes});
    }
    CSkelvinOption defaults;
    for (const Case& c : cases) {
        WriteWholeFile(path, c.bytes);
        CSkelvinOption o;
        o.Load(folder.Path(L""));
        // The file holds a blue pen and another rectangle, both read before the damage, so
        // defaults here show that the values already taken were put back.
        EXPECT_EQ(defaults.m_clrPen, o.m_clrPen) << c.name;
        EXPECT_EQ(defaults.m_rcDeskBar, o.m_rcDeskBar) << c.name;
        // The map may keep entries read before the damage, so its size is left open; what matters
        // is that each entry really is a hot key, since GetHotKey hands them out as such.
        for (POSITION pos = o.m_mapHotKeys.GetStartPosition(); pos;) {
            WORD id = 0;
            CObject* key = nullptr;
            o.m_mapHotKeys.GetNextAssoc(pos, id, key);
            EXPECT_TRUE(key->IsKindOf(RUNTIME_CLASS(CHotKey))) << c.name;
        }
        // Loading a damaged file must neither rewrite nor remove it.
        EXPECT_EQ(c.bytes, ReadWholeFile(path)) << c.name;
    }
}

TEST(SkelvinOption, AFailedSaveLeavesThePreviousFile)
{
    ScratchFolder folder;
    const CString path = CSkelvinOption::FilePath(folder.Path(L""));
    const std::vector<BYTE> previous = SchemaOneFile();
    WriteWholeFile(path, previous);
    // Another program holds the file open, so it cannot be replaced.
    HANDLE held = CreateFileW(path, GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr);
    ASSERT_NE(INVALID_HANDLE_VALUE, held);
    // Must exist before Save, which would otherwise show a real warning and wait for an answer.
    MessageBoxes boxes;
    CSkelvinOption o;
    ChangeEverything(o);
    EXPECT_FALSE(o.Save(folder.Path(L"")));
    // Closed before the file is read back, because the same share mode would refuse that read as
    // well.
    CloseHandle(held);
    ASSERT_EQ(1u, boxes.texts.size());
    EXPECT_EQ(CString(L"Error Occurred!"), boxes.texts[0]);
    EXPECT_EQ(previous, ReadWholeFile(path));
    EXPECT_EQ(1u, folder.Files().size()); // no temporary left behind
    EXPECT_EQ(9, o.m_nPenWidth);          // the options in memory stay
}

TEST(SkelvinOption, TipsShowOnceARunAndNeverWhenSwitchedOff)
{
    CSkelvinOption o;
    // An id without an entry counts as switched on, and the first answer is remembered, so the
    // second call gives 0 just as it does for a known tip.
    EXPECT_EQ(1, o.CanShowTip(42)); // not in the table
    EXPECT_EQ(0, o.CanShowTip(42));
    EXPECT_EQ(1, o.CanShowTip(TipLeaveDrawing));
    EXPECT_EQ(0, o.CanShowTip(TipLeaveDrawing));
    EXPECT_EQ(0, o.CanShowTip(2)); // stored off
    // This tip has not been asked for yet in this run, so the 0 that follows comes from switching
    // it off and not from an earlier showing.
    o.DisableTip(TipScreenDrawingKeys);
    EXPECT_EQ(0, o.CanShowTip(TipScreenDrawingKeys));
}
