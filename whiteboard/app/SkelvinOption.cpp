/*
 * Holds the program's options in memory and moves them to and from AppOption.data in the data
 * folder. Load and Save both go through Serialize, which walks numbered groups in SerializeGroup,
 * so one field list serves both directions and its order is the file format. The constructor fills
 * in defaults before a load, and a group that an older file lacks keeps them. The object owns the
 * hot keys in its map. Once a load sets m_bKeepFile, Save refuses to touch the file.
 */
#include "whiteboard/app/SkelvinOption.h"

#include "foundation/Guarded.h"
#include "foundation/OptionFields.h"
#include "foundation/UiLanguage.h"
#include "framework/Archive.h"
#include "framework/Exceptions.h"
#include "framework/MessageBox.h"
#include "framework/MirrorFile.h"
#include "whiteboard/app/SpotDefaults.h"

#include <algorithm>
#include <vector>

// This schema number belongs to the class record of an object written through the archive. Load
// and Save call Serialize directly, so the version that decides which groups are read is the
// m_nSchema integer at the start of the data.
IMPLEMENT_SERIAL(CSkelvinOption, CObject, VERSIONABLE_SCHEMA | 2)

namespace {

const wchar_t kFileName[] = L"AppOption.data";

// Whether the last load of options on this thread read every group: only
// then do bytes after the groups mean more than this version reads.
thread_local bool t_bReadWhole = false;

using optionfields::Field;
using optionfields::Fields;

// A directory of that name counts as no file, and so does a path whose attributes cannot be read.
bool FileExists(const CString& path)
{
    const DWORD attributes = ::GetFileAttributesW(path);
    return attributes != INVALID_FILE_ATTRIBUTES && !(attributes & FILE_ATTRIBUTE_DIRECTORY);
}

} // namespace

CSkelvinOption::CSkelvinOption() : m_bKeepFile(FALSE)
{
    SetDefaults();
    m_nBrushKind = 1;
    SetDefaultHotKeys();
    SetDefaultTips();
}

CSkelvinOption::~CSkelvinOption()
{
    RemoveHotKeys();
}

// Covers the plain fields and the two monitor keys. The hot key map, the tips and m_nBrushKind are
// outside it, so the constructor sets those separately.
void CSkelvinOption::SetDefaults()
{
    m_nSchema = CurrentSchema;
    m_rcDeskBar.SetRectEmpty();
    m_bDeskBarDocked = 1;
    m_nReserved1 = 0;
    m_nDeskBarEdge = 0;
    m_clrPen = RGB(255, 0, 0);
    m_nPenWidth = 3;
    m_nTransparency = 40;
    m_bMusicRepeat = 1;
    m_strPictureFile.Empty();
    m_strReserved.Empty();
    m_bNoContinuousDrawing = 0;
    m_bTopmost = 1;
    m_nArrowStyle = 0;
    m_bCheckUpdate = 0;
    m_nLineStyle = 0;
    // The arguments run as in the table of SetDefaultHotKeys: ctrl, shift, alt, enabled, key, win.
    // This one is Ctrl+Alt+Right.
    m_hkNextMonitor.Set(1, 0, 1, 1, VK_RIGHT, 0, 0);
    m_hkPrevMonitor.Set(1, 0, 1, 1, VK_LEFT, 0, 0);
    m_nSpotTransparency = 10;
    m_nSpotShape = 1;
    m_clrSpot = 0;
    m_nCurtainTransparency = 10;
    m_nCurtainShape = 0;
    m_clrCurtain = 0;
    m_nReserved2 = 0;
    m_bLockToolBox = 0;
    m_bDrawOverShapes = 1;
    m_rcToolBox.SetRectEmpty();
    m_bToolBoxDocked = 1;
    m_nToolBoxEdge = 1;
    m_bShapesBarVisible = 1;
    m_strGallery.Empty();
    m_bReshowOnHover = 1;
    m_nUsageCounter = 0;
    m_nFontSize = 13;
    m_strFontFace.Empty();
    m_bDigitalInk = 1;
    m_bDeskBarVisible = 1;
    m_bToolBoxVisible = 1;
    m_bHideDrawingCursor = 0;
    m_strUpdateVersion.Empty();
}

// The old keys are deleted first, because SetAt would overwrite their pointers without freeing
// them. In the table, 1, 1, 0, 1, 'H', 0 reads as Ctrl+Shift+H, enabled; HotKeySpare is entered
// but disabled.
void CSkelvinOption::SetDefaultHotKeys()
{
    RemoveHotKeys();
    // ctrl, shift, alt, enabled, key, win
    const struct { int id, ctrl, shift, alt, enabled, key, win; } keys[] = {
        {HotKeyMaster, 1, 1, 0, 1, 'H', 0},     {HotKeyScreenDrawing, 0, 0, 1, 1, '2', 0},
        {HotKeySpare, 0, 0, 1, 0, '3', 0},      {HotKeyMusic, 0, 0, 1, 1, 'M', 0},
        {HotKeySpotlight, 0, 0, 1, 1, 'S', 0},  {HotKeyCurtain, 0, 0, 1, 1, 'C', 0},
        {HotKeyScreenZoom, 0, 0, 1, 1, '1', 0}, {HotKeyMagnifier, 0, 0, 1, 1, 'G', 0},
        {HotKeyWhiteboard, 0, 0, 0, 1, 'W', 1},
    };
    for (const auto& k : keys) {
        CHotKey* key = new CHotKey;
        key->Set(k.ctrl, k.shift, k.alt, k.enabled, k.key, k.win, 0);
        m_mapHotKeys.SetAt((WORD)k.id, key);
    }
}

void CSkelvinOption::SetDefaultTips()
{
    m_mapTips.RemoveAll();
    // The position is the tip's id: tips 2 and 3 start switched off, the other five on.
    const int values[] = {1, 1, 0, 0, 1, 1, 1};
    for (int id = 0; id < 7; ++id)
        m_mapTips.SetAt(id, values[id]);
}

void CSkelvinOption::RemoveHotKeys()
{
    for (POSITION pos = m_mapHotKeys.GetStartPosition(); pos;) {
        WORD id = 0;
        CObject* key = nullptr;
        m_mapHotKeys.GetNextAssoc(pos, id, key);
        delete key;
    }
    // Until this call the map still holds pointers to the deleted keys, so nothing may look a key
    // up in between.
    m_mapHotKeys.RemoveAll();
}

// The two monitor keys are members, not map entries, so they are answered first. The caller gets a
// borrowed pointer; one from the map dies when that key is replaced or removed.
CHotKey* CSkelvinOption::GetHotKey(int id) const
{
    if (id == HotKeyNextMonitor)
        return const_cast<CHotKey*>(&m_hkNextMonitor);
    if (id == HotKeyPrevMonitor)
        return const_cast<CHotKey*>(&m_hkPrevMonitor);
    CObject* key = nullptr;
    // The range is checked before the cast to WORD, which would otherwise turn 65537 into id 1 and
    // find the wrong key.
    if (id < 0 || id > 0xFFFF || !m_mapHotKeys.Lookup((WORD)id, key))
        return nullptr;
    return static_cast<CHotKey*>(key);
}

void CSkelvinOption::StoreHotKeys(CArchive& ar)
{
    // The count goes first and each id precedes its key, the order in which LoadHotKeys reads
    // them.
    ar.WriteCount((DWORD_PTR)m_mapHotKeys.GetCount());
    for (POSITION pos = m_mapHotKeys.GetStartPosition(); pos;) {
        WORD id = 0;
        CObject* key = nullptr;
        m_mapHotKeys.GetNextAssoc(pos, id, key);
        ar << id;
        ar.WriteObject(key);
    }
}

void CSkelvinOption::LoadHotKeys(CArchive& ar)
{
    // Each entry holds at least its id and a tag, so a count the stream
    // cannot hold ends in endOfFile after a few reads, not after a long loop
    // of small allocations; only hot keys are created here. The map owns its
    // keys: the archive refuses a key read before (one key under two ids),
    // and an id the file names twice is refused too, as a save would keep
    // only one of them.
    std::vector<WORD> ids;
    for (DWORD_PTR count = ar.ReadCount(); count > 0; --count) {
        WORD id = 0;
        ar >> id;
        if (std::find(ids.begin(), ids.end(), id) != ids.end())
            AfxThrowArchiveException(CArchiveException::badIndex);
        ids.push_back(id);
        CObject* read = ar.ReadOwnedObject(RUNTIME_CLASS(CHotKey));
        // A null entry is refused because RegisterHotKeys calls through every pointer in the map.
        if (!read)
            AfxThrowArchiveException(CArchiveException::badClass);
        // The key replaced here was in the map before this load, usually a default. It is freed
        // only after its successor has been read, so a failed read leaves the map intact. Ids the
        // file does not name keep their present keys.
        CObject* old = nullptr;
        if (m_mapHotKeys.Lookup(id, old))
            delete old;
        m_mapHotKeys.SetAt(id, read);
    }
}

// Reordering or inserting fields within a group would misread existing files. A new field needs a
// new group at the end and a higher CurrentSchema, so that older files are known to lack it.
void CSkelvinOption::SerializeGroup(CArchive& ar, int nGroup)
{
    switch (nGroup) {
    case 1:
        Fields(ar, m_rcDeskBar, m_bDeskBarDocked, m_nReserved1, m_nDeskBarEdge, m_clrPen, m_nPenWidth, m_nTransparency,
               m_bMusicRepeat, m_strPictureFile, m_strReserved, m_bNoContinuousDrawing, m_bTopmost, m_nArrowStyle);
        if (ar.IsStoring())
            StoreHotKeys(ar);
        else
            LoadHotKeys(ar);
        break;
    case 2: Fields(ar, m_bCheckUpdate, m_nLineStyle); break;
    case 3: m_mapTips.Serialize(ar); break;
    // Stored without a class record: all seven values always.
    case 4: Fields(ar, m_hkNextMonitor, m_hkPrevMonitor); break;
    case 5:
        Fields(ar, m_nSpotTransparency, m_nSpotShape, m_clrSpot, m_nCurtainTransparency, m_nCurtainShape, m_clrCurtain,
               m_nReserved2);
        break;
    case 6: Field(ar, m_bLockToolBox); break;
    case 7: Field(ar, m_bDrawOverShapes); break;
    case 8: Fields(ar, m_rcToolBox, m_bToolBoxDocked, m_nToolBoxEdge, m_bShapesBarVisible); break;
    case 9: Field(ar, m_strGallery); break;
    case 10: Field(ar, m_bReshowOnHover); break;
    case 11: Field(ar, m_nUsageCounter); break;
    case 12: Fields(ar, m_nFontSize, m_strFontFace); break;
    case 13: Field(ar, m_bDigitalInk); break;
    case 14: Fields(ar, m_bDeskBarVisible, m_bToolBoxVisible, m_bHideDrawingCursor); break;
    case 15: Field(ar, m_strUpdateVersion); break;
    }
}

void CSkelvinOption::Serialize(CArchive& ar)
{
    if (ar.IsStoring()) {
        // SetDefaults and a completed load both leave m_nSchema at CurrentSchema, so the number
        // written agrees with the groups that follow.
        ar << m_nSchema;
        for (int group = 1; group <= CurrentSchema; ++group)
            SerializeGroup(ar, group);
        m_nSchema = CurrentSchema;
        return;
    }
    // Cleared first, so that a failed read cannot inherit the success of an earlier load on this
    // thread.
    t_bReadWhole = false;
    try {
        int stored = 0;
        ar >> stored;
        // A later version's file holds groups this one cannot read: it is
        // refused and left as it is, never written back without them.
        if (stored > CurrentSchema) {
            m_bKeepFile = TRUE;
            AfxThrowArchiveException(CArchiveException::badSchema);
        }
        m_nSchema = stored;
        SerializeGroup(ar, 1);
        for (int group = 2; group <= CurrentSchema; ++group) {
            // Group n is present when the stored version is at least n. With version 4, groups 2
            // to 4 are read here (4 > 3), while group 5 is skipped (4 > 4 fails) and its fields
            // keep their values.
            if (stored > group - 1)
                SerializeGroup(ar, group);
            if (group == 5 && stored > 4)
                ApplySpotDefaults();
        }
        m_nSchema = CurrentSchema;
        t_bReadWhole = true;
    } catch (CException* e) {
        // The exception ends here, so Load learns of a failed read through t_bReadWhole and
        // m_bKeepFile, not through its own catch.
        e->Delete();
        SetDefaults();
    }
}

void CSkelvinOption::ApplySpotDefaults() const
{
    g_spotlightDefaults = {m_nSpotTransparency, m_nSpotShape, m_clrSpot};
    g_curtainDefaults = {m_nCurtainTransparency, m_nCurtainShape, m_clrCurtain};
}

CString CSkelvinOption::FilePath(LPCWSTR dataFolder)
{
    CString path;
    path.Format(L"%s\\%s", dataFolder ? dataFolder : L"", kFileName);
    return path;
}

void CSkelvinOption::Load(LPCWSTR dataFolder)
{
    const CString path = FilePath(dataFolder);
    // On a first start there is no file, and the values already set stay in force.
    if (!FileExists(path))
        return;
    CFile file;
    if (!file.Open(path, CFile::modeRead | CFile::shareDenyWrite)) {
        SetDefaults();
        return;
    }
    try {
        CArchive ar(&file, CArchive::load, 4096);
        Serialize(ar);
        // Bytes after the last group are not ours to drop at the next save.
        if (t_bReadWhole && ar.HasMoreData())
            m_bKeepFile = TRUE;
        ar.Close();
    } catch (CException* e) {
        e->Delete();
        SetDefaults();
    }
    file.Close();
    // Options from a file that must be kept are not used even if their groups were read. The maps
    // are reset as well, since group 1 may already have replaced keys and group 3 tips.
    if (m_bKeepFile) {
        SetDefaults();
        SetDefaultHotKeys();
        SetDefaultTips();
    }
}

// Returns FALSE without a message when the file must be kept, and with one when writing fails.
BOOL CSkelvinOption::Save(LPCWSTR dataFolder)
{
    const CString path = FilePath(dataFolder);
    // The file on disk was refused as more than this version reads: it stays.
    if (m_bKeepFile)
        return FALSE;
    CMirrorFile file;
    BOOL saved = FALSE;
    if (file.Open(path, CFile::modeCreate | CFile::modeReadWrite | CFile::shareExclusive)) {
        try {
            CArchive ar(&file, CArchive::store, 4096);
            Serialize(ar);
            // The archive is closed first to flush its buffer into the file. Closing the file then
            // puts the new copy in place, so success is recorded only after both; Abort drops the
            // copy and leaves the previous file.
            ar.Close();
            file.Close();
            saved = TRUE;
        } catch (CException* e) {
            e->Delete();
            file.Abort();
        }
    }
    if (!saved) {
        Guarded(L"CSkelvinOption", L"Save", [&] {
            AfxMessageBox(LangGetTextEx(L"5", L"Error Occurred!"), MB_OK | MB_ICONWARNING);
        });
    }
    return saved;
}

// Covers the map only; the two monitor keys are not registered here.
void CSkelvinOption::RegisterHotKeys()
{
    for (POSITION pos = m_mapHotKeys.GetStartPosition(); pos;) {
        WORD id = 0;
        CObject* key = nullptr;
        m_mapHotKeys.GetNextAssoc(pos, id, key);
        static_cast<CHotKey*>(key)->Register(id);
    }
}

// Works from the ids now in the map, so call it before removing keys, or ids no longer listed stay
// registered.
void CSkelvinOption::UnregisterHotKeys()
{
    for (POSITION pos = m_mapHotKeys.GetStartPosition(); pos;) {
        WORD id = 0;
        CObject* key = nullptr;
        m_mapHotKeys.GetNextAssoc(pos, id, key);
        CHotKey::Unregister(id);
    }
}

// The zero is stored with group 3, so the tip stays off in later runs once the options are saved.
void CSkelvinOption::DisableTip(int tipId)
{
    m_mapTips.SetAt(tipId, 0);
}

// Asking uses up the showing: for tip 0 the first call answers 1 and marks it, and the next
// answers 0 until ResetShownTips. A tip switched off answers 0 without being marked, and an id
// missing from the map counts as switched on.
BOOL CSkelvinOption::CanShowTip(int tipId)
{
    int value = 1;
    m_mapTips.Lookup(tipId, value);
    if (value <= 0)
        return value;
    int shown = 0;
    if (!m_mapShownTips.Lookup(tipId, shown)) {
        m_mapShownTips.SetAt(tipId, 1);
        return 1;
    }
    return shown > 0 ? 0 : 1;
}

// Forgets only which tips were shown, a record that is not saved; tips turned off by DisableTip
// stay off.
void CSkelvinOption::ResetShownTips()
{
    m_mapShownTips.RemoveAll();
}
