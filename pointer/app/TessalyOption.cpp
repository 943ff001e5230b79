/*
 * Keeps the pointer program's settings in one record and moves them between memory and a versioned
 * archive file. Load and Save both go through Serialize, whose field order is the file format:
 * Load reads into a copy and takes it over once the whole read succeeded, while Save clamps the
 * record in place and then writes it. The clamps share ClampField and get the monitor's size from
 * g_monitorSize, one function pointer for all records. Hot keys are members reached by identifier
 * through GetHotKey, and the hidden combinations form a list that the keystroke display consults.
 */
#include "pointer/app/TessalyOption.h"

#include "foundation/FAppVantor.h"
#include "foundation/Guarded.h"
#include "foundation/Monitors.h"
#include "foundation/OptionFields.h"
#include "foundation/UiLanguage.h"
#include "framework/Archive.h"
#include "framework/Exceptions.h"
#include "framework/MessageBox.h"
#include "framework/MirrorFile.h"

namespace {

const wchar_t kFileName[] = L"pointeroption.data";

void PrimaryMonitorSize(int& width, int& height)
{
    CRect rect;
    CMonitors::GetPrimaryMonitor().GetMonitorRect(&rect);
    width = rect.Width();
    height = rect.Height();
}

// Stays non-null, because the setter below turns null into PrimaryMonitorSize; ClampToMonitor
// therefore calls it without a test.
MonitorSizeFn g_monitorSize = PrimaryMonitorSize;

using optionfields::Field;
using optionfields::Fields;

// Lower and upper bounds with the values the program puts in their place.
BOOL ClampField(int& value, int low, int lowValue, int high, int highValue)
{
    // Both bounds are inclusive, and a replacement need not equal its bound: with low 20 and
    // lowValue 40, 19 becomes 40 while 20 stays. The replacement is not tested against the other
    // bound.
    if (value < low) {
        value = lowValue;
        return TRUE;
    }
    if (value > high) {
        value = highValue;
        return TRUE;
    }
    return FALSE;
}

// A directory of that name counts as no file, and so does a path whose attributes cannot be read;
// Load then returns TRUE with nothing changed.
bool FileExists(const CString& path)
{
    const DWORD attributes = ::GetFileAttributesW(path);
    return attributes != INVALID_FILE_ATTRIBUTES && !(attributes & FILE_ATTRIBUTE_DIRECTORY);
}

void LogFailure(LPCWSTR method, LPCWSTR text, LPCWSTR path)
{
    if (g_pAppVantor)
        g_pAppVantor->Log(LogCallFail, text, L"CTessalyOption", method, nullptr, -1, path);
}

bool SameKey(const CHotKey& a, const CHotKey& b)
{
    return a.IsSameKey(b);
}

} // namespace

void SetWorkingMonitorSizeProvider(MonitorSizeFn provider)
{
    g_monitorSize = provider ? provider : PrimaryMonitorSize;
}

CTessalyOption::CTessalyOption()
{
    SetDefaults();
}

void CTessalyOption::SetDefaults()
{
    m_nVersion = kVersion;
    m_nReserved2 = 1;
    m_nReserved3 = 0;
    m_hkSpotlight.Set(1, 1, 0, 1, VK_F8, 0, 0);
    m_bAutoOff = 0;
    m_nAutoOffSeconds = 5;
    m_nReserved7 = 1;
    m_nSpotlightWidth = 300;
    m_nReserved9 = 5;
    m_nSpotlightOpacity = 50;
    m_crSpotlight = 0;
    m_nReserved12 = 1;
    m_strPointerImage.Empty();
    m_hkSizeIncrease.Set(0, 0, 0, 0, VK_F6, 0, 0);
    m_hkSizeDecrease.Set(0, 0, 0, 0, VK_F7, 0, 0);
    m_hkMouseClicks.Set(0, 0, 0, 1, VK_F9, 0, 0);
    m_bClicksStandalone = 1;
    // Colours are COLORREF numbers with red in the low byte, so 255 is pure red and 65280 (0xFF00)
    // pure green.
    m_crLeftClick = 255;
    m_bRightClickColor = 1;
    m_crRightClick = 65280;
    m_nClickRadius = 30;
    m_bExpandClicks = 1;
    m_bClickSound = 1;
    m_nClickDuration = 1;
    m_nClickOpacity = 50;
    m_hkKeystrokes.Set(0, 0, 0, 1, VK_F10, 0, 0);
    m_bKeystrokesStandalone = 1;
    m_nKeystrokeFade = 2;
    m_nKeystrokeFontSize = 72;
    m_crKeystroke = 255;
    m_nKeystrokeOpacity = 70;
    m_nKeystrokeFilter = 0;
    m_nKeystrokeHide = 1;
    m_hkLiveDraw.Set(0, 0, 0, 1, VK_F11, 0, 0);
    m_bLiveDrawStandalone = 1;
    m_crLiveDraw = 255;
    m_nLiveDrawPenSize = 15;
    m_nLiveDrawOpacity = 50;
    m_hkLiveDrawClear.Set(1, 0, 0, 1, VK_F11, 0, 0);

    m_hkPointer.Set(0, 0, 0, 1, VK_F8, 0, 0);
    m_hkHighlight.Set(1, 0, 0, 1, VK_F8, 0, 0);
    m_nHighlightShape = 0;
    m_nHighlightWidth = 130;
    m_nHighlightHeight = 100;
    m_nHighlightOpacity = 25;
    m_nPointerOpacity = 75;
    m_crHighlight = 255;
    m_nSpotlightShape = 0;
    m_nSpotlightHeight = 200;

    m_rcToolBar.SetRect(0, 0, 0, 0);
    m_nReserved55 = 1;
    m_nReserved56 = 2;

    m_nDrawFreehandKeys = ModifierCtrl;
    m_nDrawLineKeys = ModifierShift;
    // 1 | 2 gives 3. GetDrawModesOf compares whole sets, so Ctrl with Shift selects the arrow and
    // not freehand or line as well.
    m_nDrawArrowKeys = ModifierCtrl | ModifierShift;

    m_hkLiveZoom.Set(0, 0, 0, 1, VK_F12, 1, 0);
    m_nZoomMode = LiveZoomFullScreen;
    m_nZoomLevel = 200;
    m_bZoomInvert = 0;
    m_nZoomWheelKey = 1;
    m_bDrawWithZoom = 1;

    m_nReserved66 = 0;
    m_nReserved67 = 0;
    m_nReserved68 = 0;

    m_strKeystrokeFont = L"Arial";
    m_bShowToolBar = 1;
    m_strClickSound.Empty();

    m_strSkippedVersion.Empty();
}

// One routine serves both directions, which keeps reading and writing in the same order. A new
// field belongs in a new last group behind its own version test, with kVersion raised; placed
// between existing fields, it would shift what is read after it from files already stored.
void CTessalyOption::Serialize(CArchive& ar)
{
    Fields(ar, m_nVersion, m_nReserved2, m_nReserved3, m_hkSpotlight, m_bAutoOff, m_nAutoOffSeconds, m_nReserved7,
           m_nSpotlightWidth, m_nReserved9, m_nSpotlightOpacity, m_crSpotlight, m_nReserved12, m_strPointerImage,
           m_hkSizeIncrease, m_hkSizeDecrease, m_hkMouseClicks, m_bClicksStandalone, m_crLeftClick,
           m_bRightClickColor, m_crRightClick, m_nClickRadius, m_bExpandClicks, m_bClickSound, m_nClickDuration,
           m_nClickOpacity, m_hkKeystrokes, m_bKeystrokesStandalone, m_nKeystrokeFade, m_nKeystrokeFontSize,
           m_crKeystroke, m_nKeystrokeOpacity, m_nKeystrokeFilter, m_nKeystrokeHide);
    SerializeHiddenCombos(ar);
    Fields(ar, m_hkLiveDraw, m_bLiveDrawStandalone, m_crLiveDraw, m_nLiveDrawPenSize, m_nLiveDrawOpacity,
           m_hkLiveDrawClear);

    // Writing always writes every group; reading takes a group only when
    // the stored version has it. m_nVersion holds the stored version here.
    const int stored = ar.IsStoring() ? kVersion : m_nVersion;
    if (stored < 2) {
        // Version 1 kept the spotlight key and width in another sense.
        m_hkSpotlight.Set(1, 1, 0, 1, VK_F8, 0, 0);
        m_nSpotlightWidth = 300;
    } else {
        Fields(ar, m_hkPointer, m_hkHighlight, m_nHighlightShape, m_nHighlightWidth, m_nHighlightHeight,
               m_nHighlightOpacity, m_nPointerOpacity, m_crHighlight, m_nSpotlightShape, m_nSpotlightHeight);
    }
    // A test "stored > n" guards group n + 1. A version 5 file passes > 2, > 3 and > 4, so groups
    // 3 to 5 are read, while groups 6 to 8 keep what the record already held. The tests must stay
    // in file order, as a group starts where the previous one ended.
    if (stored > 2)
        Fields(ar, m_rcToolBar, m_nReserved55, m_nReserved56);
    if (stored > 3)
        Fields(ar, m_nDrawFreehandKeys, m_nDrawLineKeys, m_nDrawArrowKeys);
    if (stored > 4)
        Fields(ar, m_hkLiveZoom, m_nZoomMode, m_nZoomLevel, m_bZoomInvert, m_nZoomWheelKey, m_bDrawWithZoom);
    if (stored > 5)
        Fields(ar, m_nReserved66, m_nReserved67, m_nReserved68);
    if (stored > 6)
        Fields(ar, m_strKeystrokeFont, m_bShowToolBar, m_strClickSound);
    if (stored > 7)
        Field(ar, m_strSkippedVersion);
    // The version is written from this field. If it kept an old file's number, the next save would
    // put that number before all eight groups, and a later load would skip the newer ones.
    m_nVersion = kVersion;
}

void CTessalyOption::SerializeHiddenCombos(CArchive& ar)
{
    if (ar.IsStoring()) {
        ar.WriteCount(m_mapHiddenCombos.size());
        for (CHotKey& key : m_mapHiddenCombos) {
            key.Serialize(ar);
            // The reader consumes this number after each key and drops it; leaving it out would
            // misalign the entries that follow.
            ar << 0;
        }
        return;
    }
    m_mapHiddenCombos.clear();
    const DWORD_PTR count = ar.ReadCount();
    for (DWORD_PTR i = 0; i < count; ++i) {
        CHotKey key;
        key.Serialize(ar);
        int unused = 0;
        ar >> unused;
        // A key joins the list after its entry was read whole, which Load relies on when a file
        // breaks off. Repeated keys are dropped here, so the list can end up shorter than count.
        AddHiddenCombo(key);
    }
}

CString CTessalyOption::FilePath(LPCWSTR dataFolder)
{
    CString path;
    path.Format(L"%s\\%s", dataFolder ? dataFolder : L"", kFileName);
    return path;
}

BOOL CTessalyOption::Load(LPCWSTR dataFolder)
{
    const CString path = FilePath(dataFolder);
    if (!FileExists(path))
        return TRUE;
    CFile file;
    if (!file.Open(path, CFile::modeRead | CFile::shareDenyWrite)) {
        LogFailure(L"Load", L"the option file cannot be opened", path);
        return FALSE;
    }
    // Read into a scratch record, so that a short or damaged file changes
    // no field of the record; only the hidden combinations the file held
    // before it failed are taken (each one read whole), as the presenter's
    // list of keys never to show outlives a damaged tail of the file.
    CTessalyOption scratch(*this);
    BOOL loaded = FALSE;
    try {
        // The archive is local to the try block, so it is gone before the file beneath it is
        // closed.
        CArchive ar(&file, CArchive::load, 4096);
        scratch.Serialize(ar);
        ar.Close();
        loaded = TRUE;
    } catch (CException* e) {
        e->Delete();
    } catch (...) {
        LogCurrentException(L"CTessalyOption", L"Load");
    }
    file.Close();
    if (!loaded) {
        // If reading failed before the list was reached, scratch still has its copy of the present
        // list and nothing changes. If it failed in the third of five entries, the first two
        // replace the present list.
        m_mapHiddenCombos = scratch.m_mapHiddenCombos;
        LogFailure(L"Load", L"the option file is damaged; the options stay as they were", path);
        return FALSE;
    }
    *this = scratch;
    // A mode beyond the three would select no zoom at all.
    ClampField(m_nZoomMode, 0, 0, LiveZoomWindow, LiveZoomWindow);
    return TRUE;
}

BOOL CTessalyOption::Save(LPCWSTR dataFolder)
{
    ClampToMonitor();
    ClampClickOptions();
    ClampKeystrokeOptions();
    ClampLiveDrawOptions();

    const CString path = FilePath(dataFolder);
    CMirrorFile file;
    BOOL saved = FALSE;
    if (file.Open(path, CFile::modeCreate | CFile::modeWrite | CFile::shareExclusive)) {
        try {
            CArchive ar(&file, CArchive::store, 4096);
            Serialize(ar);
            // Closing the archive flushes its buffer into the file, so it must come before
            // file.Close(), which puts the new file in place of the old. An exception from either
            // leaves saved FALSE.
            ar.Close();
            file.Close();
            saved = TRUE;
        } catch (CException* e) {
            e->Delete();
            file.Abort();
        }
    }
    if (!saved) {
        LogFailure(L"Save", L"the option file cannot be written", path);
        Guarded(L"CTessalyOption", L"Save", [&] {
            AfxMessageBox(LangGetTextEx(L"5", L"Error Occur!"), MB_OK | MB_ICONWARNING);
        });
    }
    return saved;
}

BOOL CTessalyOption::ClampToMonitor()
{
    int width = 0, height = 0;
    g_monitorSize(width, height);
    return ClampToMonitor(width, height);
}

BOOL CTessalyOption::ClampToMonitor(int monitorWidth, int monitorHeight)
{
    // INT_MIN as low bound and INT_MAX as high bound switch that side off, since no int lies
    // beyond them; the calls on widths and heights thus test one side at a time.
    BOOL changed = FALSE;
    // Too large for the monitor first, then too small: heights below 20
    // become 40, which keeps a shape that can still be seen.
    changed |= ClampField(m_nSpotlightWidth, INT_MIN, 0, monitorWidth, monitorWidth);
    changed |= ClampField(m_nSpotlightHeight, INT_MIN, 0, monitorHeight, monitorHeight);
    changed |= ClampField(m_nHighlightWidth, INT_MIN, 0, monitorWidth, monitorWidth);
    changed |= ClampField(m_nHighlightHeight, INT_MIN, 0, monitorHeight, monitorHeight);
    // The minimum runs last and so wins over the monitor's size. With a monitor size of 0 by 0, a
    // 300 by 200 spotlight drops to 0 by 0 and ends as 20 by 40.
    changed |= ClampField(m_nSpotlightWidth, 20, 20, INT_MAX, 0);
    changed |= ClampField(m_nSpotlightHeight, 20, 40, INT_MAX, 0);
    changed |= ClampField(m_nHighlightWidth, 20, 20, INT_MAX, 0);
    changed |= ClampField(m_nHighlightHeight, 20, 40, INT_MAX, 0);
    changed |= ClampField(m_nAutoOffSeconds, 1, 1, 600, 600);
    return changed;
}

BOOL CTessalyOption::ClampClickOptions()
{
    // The |= form calls ClampField for both fields; a short-circuiting || would skip the second
    // once the first had changed.
    BOOL changed = FALSE;
    changed |= ClampField(m_nClickRadius, 15, 15, 100, 100);
    changed |= ClampField(m_nClickDuration, 1, 1, 20, 20);
    return changed;
}

BOOL CTessalyOption::ClampKeystrokeOptions()
{
    BOOL changed = FALSE;
    // Counted in seconds: the keystroke display multiplies it by 1000 for its hide timer, so the
    // lower bound rules out a zero or negative time.
    changed |= ClampField(m_nKeystrokeFade, 1, 1, 100, 100);
    changed |= ClampField(m_nKeystrokeFontSize, 10, 10, 96, 96);
    return changed;
}

BOOL CTessalyOption::ClampLiveDrawOptions()
{
    return ClampField(m_nLiveDrawPenSize, 1, 1, 100, 100);
}

// Neither Load nor Save calls this; Load corrects the mode alone. LiveZoomOff (-1) also becomes 0,
// full screen, and a level of 1200 becomes 100.
BOOL CTessalyOption::ClampLiveZoomOptions()
{
    BOOL changed = FALSE;
    // The mode indexes three modes; a stored number beyond them would pick
    // none.
    changed |= ClampField(m_nZoomMode, 0, 0, LiveZoomWindow, LiveZoomWindow);
    // A level outside the range goes back to 100 %, not to the nearer bound.
    changed |= ClampField(m_nZoomLevel, 100, 100, 1000, 100);
    return changed;
}

// The pointer leads into this record, so changes made through it change the option itself. A new
// identifier needs a case here, because RegisterHotKeys uses the result without a null test.
CHotKey* CTessalyOption::GetHotKey(int id)
{
    switch (id) {
    case HotKeySpotlight: return &m_hkSpotlight;
    case HotKeySizeIncrease: return &m_hkSizeIncrease;
    case HotKeySizeDecrease: return &m_hkSizeDecrease;
    case HotKeyMouseClicks: return &m_hkMouseClicks;
    case HotKeyKeystrokes: return &m_hkKeystrokes;
    case HotKeyLiveDraw: return &m_hkLiveDraw;
    case HotKeyLiveDrawClear: return &m_hkLiveDrawClear;
    case HotKeyHighlight: return &m_hkHighlight;
    case HotKeyPointer: return &m_hkPointer;
    case HotKeyLiveZoom: return &m_hkLiveZoom;
    default: return nullptr;
    }
}

void CTessalyOption::RegisterHotKeys(BOOL liveZoomAvailable)
{
    // A key still registered from before would count as its own conflict:
    // each id is let go first, so registering twice is harmless.
    for (int id = HotKeySpotlight; id <= HotKeyPointer; ++id) {
        CHotKey::Unregister(id);
        GetHotKey(id)->Register(id);
    }
    // Live zoom has the last identifier, which lets the loop above stop at HotKeyPointer and leave
    // this key to the condition.
    if (liveZoomAvailable) {
        CHotKey::Unregister(HotKeyLiveZoom);
        m_hkLiveZoom.Register(HotKeyLiveZoom);
    }
}

void CTessalyOption::UnregisterHotKeys()
{
    for (int id = HotKeySpotlight; id <= HotKeyLiveZoom; ++id)
        CHotKey::Unregister(id);
}

void CTessalyOption::AddHiddenCombo(const CHotKey& key)
{
    if (!IsHiddenCombo(key))
        m_mapHiddenCombos.push_back(key);
}

BOOL CTessalyOption::IsHiddenCombo(const CHotKey& key) const
{
    for (const CHotKey& kept : m_mapHiddenCombos) {
        if (SameKey(kept, key))
            return TRUE;
    }
    return FALSE;
}

void CTessalyOption::GetHeldDrawModes(BOOL& freehand, BOOL& line, BOOL& arrow) const
{
    // The keys as the whole system holds them: this program never has the
    // focus while the presenter draws.
    int held = 0;
    // The top bit of the returned SHORT means the key is down and makes the value negative; a test
    // for non-zero would also react to the low bit.
    if (::GetAsyncKeyState(VK_CONTROL) < 0)
        held |= ModifierCtrl;
    if (::GetAsyncKeyState(VK_SHIFT) < 0)
        held |= ModifierShift;
    if (::GetAsyncKeyState(VK_MENU) < 0)
        held |= ModifierAlt;
    if (::GetAsyncKeyState(VK_LWIN) < 0 || ::GetAsyncKeyState(VK_RWIN) < 0)
        held |= ModifierWin;
    GetDrawModesOf(held, freehand, line, arrow);
}

void CTessalyOption::GetDrawModesOf(int modifiers, BOOL& freehand, BOOL& line, BOOL& arrow) const
{
    // The sets must match exactly: with the defaults, Ctrl, Shift and Alt together (7) select no
    // mode. The test against 0 keeps a mode stored with no modifiers from being selected while
    // nothing is held. Modes that share a set are selected together.
    freehand = modifiers != 0 && modifiers == m_nDrawFreehandKeys;
    line = modifiers != 0 && modifiers == m_nDrawLineKeys;
    arrow = modifiers != 0 && modifiers == m_nDrawArrowKeys;
}
