// The pointer program's one option record: the look of the five effects,
// how mouse clicks, keystrokes and live draw follow the pointer effect, the
// ten global hot keys, live zoom, the live-zoom tool bar's place and the
// version the user no longer wants to hear about. Kept in
// "pointeroption.data" in the data folder as an archive of its fields.
#pragma once

#include "foundation/HotKey.h"
#include "framework/Geometry.h"
#include "framework/String.h"

#include <vector>

class CArchive;

// The hot keys' registration identifiers.
enum TessalyHotKeyId
{
    HotKeySpotlight = 1,
    HotKeySizeIncrease = 2,
    HotKeySizeDecrease = 3,
    HotKeyMouseClicks = 4,
    HotKeyKeystrokes = 5,
    HotKeyLiveDraw = 6,
    HotKeyLiveDrawClear = 7,
    HotKeyHighlight = 8,
    HotKeyPointer = 9,
    HotKeyLiveZoom = 10,
};

enum PointerType
{
    PointerNone = 0,
    PointerSpotlight = 1,
    PointerHighlight = 2,
    PointerPicture = 3,
};

enum LiveZoomMode
{
    LiveZoomOff = -1,
    LiveZoomFullScreen = 0,
    LiveZoomLens = 1,
    LiveZoomWindow = 2,
};

// Bits of a set of held modifier keys.
enum ModifierSet
{
    ModifierCtrl = 1,
    ModifierShift = 2,
    ModifierAlt = 4,
    ModifierWin = 8,
};

class CTessalyOption
{
public:
    static const int kVersion = 8;

    CTessalyOption();

    // Every field to its default; the hidden combinations stay.
    void SetDefaults();

    // The fields in file order. Reading takes the later groups only when the
    // stored version has them; it throws on a short or damaged stream.
    void Serialize(CArchive& ar);

    // "pointeroption.data" in dataFolder. A missing file leaves the record
    // as it is; a damaged one is logged and also leaves every field as it
    // was. FALSE only for a damaged or unreadable file.
    BOOL Load(LPCWSTR dataFolder);
    // Clamps, then writes a temporary file that replaces the old one only
    // when complete. A failure is logged and shown ("Error Occur!"); the old
    // file and the record stay as they were.
    BOOL Save(LPCWSTR dataFolder);
    static CString FilePath(LPCWSTR dataFolder);

    // Each corrects its fields and returns TRUE when it changed one.
    BOOL ClampToMonitor();
    BOOL ClampToMonitor(int monitorWidth, int monitorHeight);
    BOOL ClampClickOptions();
    BOOL ClampKeystrokeOptions();
    BOOL ClampLiveDrawOptions();
    BOOL ClampLiveZoomOptions();

    // Hot keys 1 to 9, then 10 when live zoom is available, on the main
    // window; a failed one shows " (Conflict)" in its text.
    void RegisterHotKeys(BOOL liveZoomAvailable);
    // Ids 1 to 10, always all ten.
    static void UnregisterHotKeys();
    // The key of a registration identifier, null for another number.
    CHotKey* GetHotKey(int id);

    // Adds a combination never shown by the keystroke display; one that
    // equals a kept one in its modifiers and key is not added again.
    void AddHiddenCombo(const CHotKey& key);
    BOOL IsHiddenCombo(const CHotKey& key) const;

    // The draw modes the held modifiers select (freehand, line, arrow).
    void GetHeldDrawModes(BOOL& freehand, BOOL& line, BOOL& arrow) const;
    void GetDrawModesOf(int modifiers, BOOL& freehand, BOOL& line, BOOL& arrow) const;

    // Group 1
    int m_nVersion;
    int m_nReserved2;
    int m_nReserved3;
    CHotKey m_hkSpotlight;
    int m_bAutoOff;
    int m_nAutoOffSeconds;
    int m_nReserved7;
    int m_nSpotlightWidth;
    int m_nReserved9;
    int m_nSpotlightOpacity;
    int m_crSpotlight;
    int m_nReserved12;
    CString m_strPointerImage;
    CHotKey m_hkSizeIncrease;
    CHotKey m_hkSizeDecrease;
    CHotKey m_hkMouseClicks;
    int m_bClicksStandalone;
    int m_crLeftClick;
    int m_bRightClickColor;
    int m_crRightClick;
    int m_nClickRadius;
    int m_bExpandClicks;
    int m_bClickSound;
    int m_nClickDuration;
    int m_nClickOpacity;
    CHotKey m_hkKeystrokes;
    int m_bKeystrokesStandalone;
    int m_nKeystrokeFade;
    int m_nKeystrokeFontSize;
    int m_crKeystroke;
    int m_nKeystrokeOpacity;
    int m_nKeystrokeFilter;
    int m_nKeystrokeHide;
    std::vector<CHotKey> m_mapHiddenCombos;
    CHotKey m_hkLiveDraw;
    int m_bLiveDrawStandalone;
    int m_crLiveDraw;
    int m_nLiveDrawPenSize;
    int m_nLiveDrawOpacity;
    CHotKey m_hkLiveDrawClear;
    // Group 2
    CHotKey m_hkPointer;
    CHotKey m_hkHighlight;
    int m_nHighlightShape;
    int m_nHighlightWidth;
    int m_nHighlightHeight;
    int m_nHighlightOpacity;
    int m_nPointerOpacity;
    int m_crHighlight;
    int m_nSpotlightShape;
    int m_nSpotlightHeight;
    // Group 3
    CRect m_rcToolBar;
    int m_nReserved55;
    int m_nReserved56;
    // Group 4
    int m_nDrawFreehandKeys;
    int m_nDrawLineKeys;
    int m_nDrawArrowKeys;
    // Group 5
    CHotKey m_hkLiveZoom;
    int m_nZoomMode;
    int m_nZoomLevel;
    int m_bZoomInvert;
    int m_nZoomWheelKey;
    int m_bDrawWithZoom;
    // Group 6
    int m_nReserved66;
    int m_nReserved67;
    int m_nReserved68;
    // Group 7
    CString m_strKeystrokeFont;
    int m_bShowToolBar;
    CString m_strClickSound;
    // Group 8
    CString m_strSkippedVersion;

private:
    void SerializeHiddenCombos(CArchive& ar);
};

// The size of the monitor the effects work on, which bounds the spotlight
// and highlight sizes. The main window installs its own; until then the
// primary monitor's.
typedef void (*MonitorSizeFn)(int& width, int& height);
void SetWorkingMonitorSizeProvider(MonitorSizeFn provider);
