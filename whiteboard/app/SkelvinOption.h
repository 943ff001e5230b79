// Every user option of the whiteboard program, kept in "AppOption.data" in the
// data folder. The file holds the fields alone, in groups: each release that
// added fields raised the schema number written first, and a reader takes a
// group only when the stored schema says it is there, so older files keep the
// defaults of the groups they lack.
#pragma once

#include "foundation/HotKey.h"
#include "framework/Geometry.h"
#include "framework/Map.h"
#include "framework/Object.h"
#include "framework/ObjectCollections.h"
#include "framework/String.h"

// Ids of the global hot keys (keys of m_mapHotKeys; 9 and 10 are the two
// monitor keys kept apart: the monitor page registers the previous-monitor
// key as 9 and the next-monitor key as 10).
enum HotKeyId
{
    HotKeyMaster = 0,
    HotKeyScreenDrawing = 1,
    HotKeySpare = 2,
    HotKeyMusic = 3,
    HotKeySpotlight = 4,
    HotKeyCurtain = 5,
    HotKeyScreenZoom = 6,
    HotKeyMagnifier = 7,
    HotKeyWhiteboard = 8,
    HotKeyPrevMonitor = 9,
    HotKeyNextMonitor = 10,
};

// One-time tips.
enum TipId
{
    TipDeskBarHidden = 0,
    TipScreenDrawingKeys = 4,
    TipLeaveDrawing = 5,
};

class CSkelvinOption : public CObject
{
    DECLARE_SERIAL(CSkelvinOption)
public:
    enum { CurrentSchema = 15 };

    CSkelvinOption();
    ~CSkelvinOption() override;
    CSkelvinOption(const CSkelvinOption&) = delete;
    CSkelvinOption& operator=(const CSkelvinOption&) = delete;

    // Every field back to its default; the two maps keep their entries.
    void SetDefaults();
    // The fields in file order; loading reads the groups the stored schema
    // has and sets the spotlight and curtain defaults. A damaged stream
    // leaves every field at its default (the maps keep what was read).
    void Serialize(CArchive& ar) override;

    // "AppOption.data" in the folder. A missing file keeps the defaults; a
    // damaged one gives the defaults. A file of a later schema, or with bytes
    // after its last group, gives the defaults and is kept as it is.
    void Load(LPCWSTR dataFolder);
    // Writes beside the old file and replaces it only when all is written,
    // so a failure leaves the previous options on disk. FALSE (after a
    // warning) when it could not be written; FALSE without one when the
    // loaded file was kept (see Load).
    BOOL Save(LPCWSTR dataFolder);
    // Whether Load kept the file from being written over.
    BOOL IsFileKept() const { return m_bKeepFile; }
    static CString FilePath(LPCWSTR dataFolder);

    void RegisterHotKeys();
    void UnregisterHotKeys();
    CHotKey* GetHotKey(int id) const;

    void DisableTip(int tipId);
    // 1 the first time in this run for a tip that is not switched off; the
    // stored value (0 or less) for one that is; 0 once shown.
    BOOL CanShowTip(int tipId);
    // Forgets which tips were shown in this run.
    void ResetShownTips();

    // group 1
    int m_nSchema;
    CRect m_rcDeskBar;
    int m_bDeskBarDocked;
    int m_nReserved1;
    int m_nDeskBarEdge;
    COLORREF m_clrPen;
    int m_nPenWidth;
    int m_nTransparency;
    int m_bMusicRepeat;
    CString m_strPictureFile;
    CString m_strReserved;
    int m_bNoContinuousDrawing;
    int m_bTopmost;
    int m_nArrowStyle;
    CMapWordToOb m_mapHotKeys; // owns its CHotKey objects
    // group 2
    int m_bCheckUpdate;
    int m_nLineStyle;
    // group 3
    CMap<int, int, int, int> m_mapTips;
    // group 4
    CHotKey m_hkNextMonitor;
    CHotKey m_hkPrevMonitor;
    // group 5
    int m_nSpotTransparency;
    int m_nSpotShape;
    COLORREF m_clrSpot;
    int m_nCurtainTransparency;
    int m_nCurtainShape;
    COLORREF m_clrCurtain;
    int m_nReserved2;
    // group 6
    int m_bLockToolBox;
    // group 7
    int m_bDrawOverShapes;
    // group 8
    CRect m_rcToolBox;
    int m_bToolBoxDocked;
    int m_nToolBoxEdge;
    int m_bShapesBarVisible;
    // group 9
    CString m_strGallery;
    // group 10
    int m_bReshowOnHover;
    // group 11
    int m_nUsageCounter;
    // group 12
    int m_nFontSize;
    CString m_strFontFace;
    // group 13
    int m_bDigitalInk;
    // group 14
    int m_bDeskBarVisible;
    int m_bToolBoxVisible;
    int m_bHideDrawingCursor;
    // group 15
    CString m_strUpdateVersion;

    // Not stored: the brush stroke's look (1 highlighter, 2-4 hatches).
    int m_nBrushKind;

private:
    void SetDefaultHotKeys();
    void SetDefaultTips();
    void RemoveHotKeys();
    void SerializeGroup(CArchive& ar, int nGroup);
    void StoreHotKeys(CArchive& ar);
    void LoadHotKeys(CArchive& ar);
    void ApplySpotDefaults() const;

    CMap<int, int, int, int> m_mapShownTips; // this run only
    BOOL m_bKeepFile; // the loaded file is not to be written over
};
