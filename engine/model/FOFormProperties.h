// The property record of a page as a whole (record 5020): name and caption,
// colours and fill, the background around the page, the grid, the margins,
// design mode, links from ports, and the frame decorations and caption font
// of a page laid out as a dialog-like form. It caches the page brush (the
// brush cache's), and its own font and grid pen.
#pragma once

#include "engine/base/FOFontProperties.h"

class CBrush;
class CDC;
class CPen;

// Identifiers of the form record (2025-2032 and 2041-2049 are not used).
enum FO_FORM_PROPERTY_ID
{
    P_ID_FORM_3D_BORDER = 2001,       // bool
    P_ID_FORM_CLOSE_BOX = 2002,       // bool
    P_ID_FORM_MIN_BOX = 2003,         // bool
    P_ID_FORM_MAX_BOX = 2004,         // bool
    P_ID_FORM_HELP_BOX = 2005,        // bool
    P_ID_FORM_ICON = 2006,            // bool
    P_ID_FORM_TITLE_BAR = 2007,       // bool
    P_ID_FORM_MARGIN_LINES = 2008,    // bool
    P_ID_FORM_GRID_X = 2009,          // int
    P_ID_FORM_GRID_Y = 2010,          // int
    P_ID_FORM_GRID_COLOR = 2011,      // colour
    P_ID_FORM_GRID_VISIBLE = 2012,    // bool
    P_ID_FORM_SNAP_TO_GRID = 2013,    // bool
    P_ID_FORM_GRID_STYLE = 2014,      // int 0-2
    P_ID_FORM_MARGIN_LEFT = 2015,     // int
    P_ID_FORM_MARGIN_TOP = 2016,      // int
    P_ID_FORM_MARGIN_RIGHT = 2017,    // int
    P_ID_FORM_MARGIN_BOTTOM = 2018,   // int
    P_ID_FORM_NAME = 2019,            // string
    P_ID_FORM_CAPTION = 2020,         // string
    P_ID_FORM_FRAME_STYLE = 2021,     // int 100, 101 or 102
    P_ID_FORM_DESIGN_MODE = 2022,     // bool
    P_ID_FORM_USER_FLAG = 2023,       // bool, for the application
    P_ID_FORM_LINK_FROM_PORTS = 2024, // bool
    P_ID_FORM_FONT_FACE = 2033,       // string
    P_ID_FORM_FONT_SIZE = 2034,       // int, points, 2 and up
    P_ID_FORM_FONT_HEIGHT = 2035,     // int, logical units
    P_ID_FORM_TEXT_COLOR = 2036,      // colour
    P_ID_FORM_FONT_WEIGHT = 2037,     // int 0-1000
    P_ID_FORM_ITALIC = 2038,          // bool
    P_ID_FORM_UNDERLINE = 2039,       // bool
    P_ID_FORM_STRIKEOUT = 2040,       // bool
    P_ID_FORM_PAGE_COLOR = 2050,      // colour
    P_ID_FORM_BACK_COLOR = 2051,      // colour around the page
    P_ID_FORM_FILL_TYPE = 2052,       // int 0-91
    P_ID_FORM_PATTERN_COLOR = 2053,   // colour
};

class CFOFormProperties : public CFOFontProperties
{
    DECLARE_SERIAL(CFOFormProperties)
public:
    CFOFormProperties();
    ~CFOFormProperties() override;

    // After the container id, 3 strings and 33 numbers in a fixed order;
    // loading writes them without the setters' range checks.
    void Serialize(CArchive& ar) override;
    BOOL SetPropValue(const int& nPropId, const FO_VALUE& value) override;
    BOOL GetPropValue(FO_VALUE& value, const int& nPropId) const override;
    CFOBaseProperties* Copy() const override;
    BOOL IsEqual(const CFOBaseProperties& other) const override;

    // New drawing objects, owned by the caller.
    virtual CBrush* CreateBackBrush(CDC* pDC);
    virtual CPen* CreateGridPen(CDC* pDC);

    // Cached drawing objects, made on first use.
    CBrush* GetBackBrush(CDC* pDC);
    CPen* GetGridPen(CDC* pDC);
    void ResetBackBrush() { m_pBackBrush = nullptr; }
    void ReleaseGridPen();

    // Setters whose change has a side effect (the font's are the base's).
    void SetGridColor(COLORREF cr);
    void SetFillType(int nType);
    void SetPatternColor(COLORREF cr);
    void SetPageColor(COLORREF cr) { m_crPageColor = cr; ResetBackBrush(); }

    // Plain accessors.
    BOOL Is3DBorder() const { return m_b3DBorder; }
    void Set3DBorder(BOOL b) { m_b3DBorder = b; }
    BOOL IsCloseBox() const { return m_bCloseBox; }
    void SetCloseBox(BOOL b) { m_bCloseBox = b; }
    BOOL IsMinBox() const { return m_bMinBox; }
    void SetMinBox(BOOL b) { m_bMinBox = b; }
    BOOL IsMaxBox() const { return m_bMaxBox; }
    void SetMaxBox(BOOL b) { m_bMaxBox = b; }
    BOOL IsHelpBox() const { return m_bHelpBox; }
    void SetHelpBox(BOOL b) { m_bHelpBox = b; }
    BOOL IsIcon() const { return m_bIcon; }
    void SetIcon(BOOL b) { m_bIcon = b; }
    BOOL IsTitleBar() const { return m_bTitleBar; }
    void SetTitleBar(BOOL b) { m_bTitleBar = b; }
    BOOL IsMarginLines() const { return m_bMarginLines; }
    void SetMarginLines(BOOL b) { m_bMarginLines = b; }
    int GetGridX() const { return m_nGridX; }
    void SetGridX(int n) { m_nGridX = n; }
    int GetGridY() const { return m_nGridY; }
    void SetGridY(int n) { m_nGridY = n; }
    COLORREF GetGridColor() const { return m_crGridColor; }
    BOOL IsGridVisible() const { return m_bGridVisible; }
    void SetGridVisible(BOOL b) { m_bGridVisible = b; }
    BOOL IsSnapToGrid() const { return m_bSnapToGrid; }
    void SetSnapToGrid(BOOL b) { m_bSnapToGrid = b; }
    int GetGridStyle() const { return m_nGridStyle; }
    void SetGridStyle(int n) { m_nGridStyle = n; }
    int GetMarginLeft() const { return m_nMarginLeft; }
    void SetMarginLeft(int n) { m_nMarginLeft = n; }
    int GetMarginTop() const { return m_nMarginTop; }
    void SetMarginTop(int n) { m_nMarginTop = n; }
    int GetMarginRight() const { return m_nMarginRight; }
    void SetMarginRight(int n) { m_nMarginRight = n; }
    int GetMarginBottom() const { return m_nMarginBottom; }
    void SetMarginBottom(int n) { m_nMarginBottom = n; }
    const CString& GetName() const { return m_strName; }
    void SetName(const CString& s) { m_strName = s; }
    const CString& GetCaption() const { return m_strCaption; }
    void SetCaption(const CString& s) { m_strCaption = s; }
    int GetFrameStyle() const { return m_nFrameStyle; }
    void SetFrameStyle(int n) { m_nFrameStyle = n; }
    BOOL IsDesignMode() const { return m_bDesignMode; }
    void SetDesignMode(BOOL b) { m_bDesignMode = b; }
    BOOL GetUserFlag() const { return m_bUserFlag; }
    void SetUserFlag(BOOL b) { m_bUserFlag = b; }
    BOOL IsLinkFromPorts() const { return m_bLinkFromPorts; }
    void SetLinkFromPorts(BOOL b) { m_bLinkFromPorts = b; }
    COLORREF GetPageColor() const { return m_crPageColor; }
    COLORREF GetBackColor() const { return m_crBackColor; }
    void SetBackColor(COLORREF cr) { m_crBackColor = cr; }
    int GetFillType() const { return m_nFillType; }
    COLORREF GetPatternColor() const { return m_crPatternColor; }

private:
    CFOFormProperties(const CFOFormProperties&) = delete;
    CFOFormProperties& operator=(const CFOFormProperties&) = delete;

    // Every stored field of a and b side by side, in the stored order.
    friend struct FOStoredFields;
    template<class A, class B, class F> static void ForStoredFields(A& a, B& b, F&& f);

    BOOL m_b3DBorder;
    BOOL m_bCloseBox;
    BOOL m_bMinBox;
    BOOL m_bMaxBox;
    BOOL m_bHelpBox;
    BOOL m_bIcon;
    BOOL m_bTitleBar;
    BOOL m_bMarginLines;
    int m_nGridX;
    int m_nGridY;
    COLORREF m_crGridColor;
    BOOL m_bGridVisible;
    BOOL m_bSnapToGrid;
    int m_nGridStyle;
    int m_nMarginLeft;
    int m_nMarginTop;
    int m_nMarginRight;
    int m_nMarginBottom;
    CString m_strName;
    CString m_strCaption;
    int m_nFrameStyle;
    BOOL m_bDesignMode;
    BOOL m_bUserFlag;
    BOOL m_bLinkFromPorts;
    COLORREF m_crPageColor;
    COLORREF m_crBackColor;
    int m_nFillType;
    COLORREF m_crPatternColor;

    CBrush* m_pBackBrush; // the brush cache's
    CPen* m_pGridPen;     // ours
};
