// The attribute record every shape carries first (record 5001): caption and
// name, visibility, selection and protection flags, pen, fill, shadow, font,
// text alignment, bullet, click action, cursor, line ends and port size, each
// a property with a fixed identifier and value type. It also caches the pens
// and brushes (from the program's caches, never deleted here) and the font
// (its own) that draw the shape; a change drops what depends on it.
#pragma once

#include "engine/base/FOFontProperties.h"

#include <vector>

class CBrush;
class CDC;
class CPen;

// A record's stored bytes, as its Serialize writes them from the container
// id on, with where its name and its tab order lie in them. Shapes that
// share one record store it with numbers of their own: their tab order, and
// a number that ends the name. A loader compares a stored record with the
// image of one it keeps (MatchesStored) instead of building a record to
// compare: everything but those two must be the same bytes.
struct FOStoredRecordImage
{
    std::vector<BYTE> bytes; // empty: matches nothing
    UINT nNameAt = 0;        // the name's length prefix
    UINT nNameEnd = 0;       // just after the name's characters
    UINT nTabAt = 0;         // the tab order's four bytes, after the name
    // Whether the imaged name ends in no number of its own: a stored name
    // of the very same bytes then stands for the shape's name as it is.
    bool bNameAsIs = false;
    // Where in bytes a stored record last differed from them, in a part
    // compared byte for byte (nNone: nowhere yet). The records of a page's
    // other pens differ there too: a look at those bytes first turns them
    // away before the whole record is compared.
    enum : UINT { nNone = ~0u };
    mutable UINT nMissAt = nNone;

    // Fills in bNameAsIs for the bytes and offsets set.
    void NoteName();

    // Whether the n bytes at p begin with a stored record that equals the
    // imaged one once its tab order is taken as 0 and its name without the
    // number that ends it. nUsed: the stored record's length; nTabOrder and
    // nNameNumber (FONumberedName::kNone without one): the storing shape's
    // own numbers. False when the bytes end first or the name is stored in
    // another form.
    bool MatchesStored(const BYTE* p, UINT n, UINT& nUsed, int& nTabOrder, int& nNameNumber) const;
};

// Identifiers of the attribute record (1049 and 1059 are not used).
enum FO_PROPERTY_ID
{
    P_ID_CAPTION = 1001,                 // string
    P_ID_TEXT_HORZ_ALIGN = 1002,         // int: 0 left, 1 centre, 2 right
    P_ID_TEXT_VERT_ALIGN = 1003,         // int: 0 top, 1 centre, 2 bottom
    P_ID_MULTI_LINE = 1004,              // bool
    P_ID_NAME = 1005,                    // string; a port's key
    P_ID_TYPE = 1006,                    // int: shape type code
    P_ID_VISIBLE = 1007,                 // bool
    P_ID_USER_FLAG_A = 1008,             // bool, for the application
    P_ID_TAB_ORDER = 1009,               // int
    P_ID_FLAT = 1010,                    // bool
    P_ID_PRIMARY_SELECTION = 1011,       // bool
    P_ID_USER_FLAG_B = 1012,             // bool, for the application
    P_ID_USER_FLAG_C = 1013,             // bool, for the application
    P_ID_LOCKED = 1014,                  // bool
    P_ID_NO_RESIZE = 1015,               // bool
    P_ID_NO_SELECT = 1016,               // bool
    P_ID_NO_MOVE = 1017,                 // bool
    P_ID_NO_ROTATE = 1018,               // bool
    P_ID_NO_PRINT = 1019,                // bool
    P_ID_NO_COPY = 1020,                 // bool
    P_ID_NO_DELETE = 1021,               // bool
    P_ID_KEEP_ASPECT = 1022,             // bool
    P_ID_PEN_WIDTH = 1023,               // int
    P_ID_PEN_COLOR = 1024,               // colour
    P_ID_PEN_STYLE = 1025,               // int 0-4
    P_ID_SHADOW_COLOR = 1026,            // colour
    P_ID_SHADOW_PATTERN_COLOR = 1027,    // colour
    P_ID_SHADOW_OFFSET_X = 1028,         // int
    P_ID_SHADOW_OFFSET_Y = 1029,         // int
    P_ID_SHADOW_FILL_TYPE = 1030,        // int 0-91
    P_ID_SHADOW_SUB_KIND = 1031,         // int 0-5
    P_ID_SHADOW = 1032,                  // bool: shadow shown
    P_ID_FONT_FACE = 1033,               // string
    P_ID_FONT_SIZE = 1034,               // int, points, 2 and up
    P_ID_FONT_HEIGHT = 1035,             // int, logical units
    P_ID_TEXT_COLOR = 1036,              // colour
    P_ID_FONT_WEIGHT = 1037,             // int 0-1000
    P_ID_ITALIC = 1038,                  // bool
    P_ID_UNDERLINE = 1039,               // bool
    P_ID_STRIKEOUT = 1040,               // bool
    P_ID_FILL_COLOR = 1041,              // colour
    P_ID_FILL_FLAG = 1042,               // bool
    P_ID_FILL_TYPE = 1043,               // int 0-91
    P_ID_FILL_SUB_KIND = 1044,           // int 0-5
    P_ID_PATTERN_COLOR = 1045,           // colour
    P_ID_BULLET_COLOR = 1046,            // colour
    P_ID_BULLET_TYPE = 1047,             // int
    P_ID_CLICK_ACTION = 1048,            // int
    P_ID_CURSOR = 1050,                  // int
    P_ID_CLICK_TARGET = 1051,            // string
    P_ID_START_ARROW = 1052,             // int 0-39
    P_ID_END_ARROW = 1053,               // int 0-39
    P_ID_START_ARROW_WIDTH = 1054,       // int
    P_ID_END_ARROW_WIDTH = 1055,         // int
    P_ID_START_ARROW_LENGTH = 1056,      // int
    P_ID_END_ARROW_LENGTH = 1057,        // int
    P_ID_NO_PEN = 1058,                  // bool
    P_ID_PORT_WIDTH = 1060,              // int
    P_ID_PORT_HEIGHT = 1061,             // int
    P_ID_PORT_OPTION = 1062,             // int
};

class CFOCompProperties : public CFOFontProperties
{
    DECLARE_SERIAL(CFOCompProperties)
public:
    CFOCompProperties();
    ~CFOCompProperties() override;

    // After the container id, 56 numbers and 4 strings in a fixed order that
    // is not the identifiers' order; loading writes them without the
    // setters' range checks.
    void Serialize(CArchive& ar) override;
    BOOL SetPropValue(const int& nPropId, const FO_VALUE& value) override;
    BOOL GetPropValue(FO_VALUE& value, const int& nPropId) const override;
    CFOBaseProperties* Copy() const override;
    BOOL IsEqual(const CFOBaseProperties& other) const override;
    // Equal records (IsEqual) have equal hashes.
    size_t Hash() const;
    // The bytes Serialize stores for this record, from the container id on,
    // and where its name and tab order lie in them (see FOStoredRecordImage).
    void MakeStoredImage(FOStoredRecordImage& image) const;

    // New drawing objects for the current settings, owned by the caller.
    virtual CBrush* CreateFillBrush(CDC* pDC);
    virtual CBrush* CreateShadowBrush(CDC* pDC);

    // Cached drawing objects; the caller never deletes them.
    CBrush* GetFillBrush(CDC* pDC) const;
    CBrush* GetShadowBrush(CDC* pDC) const;
    CPen* GetPen(CDC* pDC) const;
    CPen* GetShadowPen(CDC* pDC) const;
    void ResetFillBrush() const { if (DrawingObjects* p = CachedDrawing()) p->pFillBrush = nullptr; }
    void ResetShadowBrush() const { if (DrawingObjects* p = CachedDrawing()) p->pShadowBrush = nullptr; }
    void ResetPen() const { if (DrawingObjects* p = CachedDrawing()) p->pPen = nullptr; }
    void ResetShadowPen() const { if (DrawingObjects* p = CachedDrawing()) p->pShadowPen = nullptr; }

    // Setters whose change has a side effect, as SetPropValue uses them (the
    // font's are the base's).
    void SetPenWidth(int nWidth);
    void SetPenColor(COLORREF cr);
    void SetPenStyle(int nStyle);
    void SetShadowColor(COLORREF cr);
    void SetShadowPatternColor(COLORREF cr);
    void SetShadowFillType(int nType);
    void SetShadowSubKind(int nKind);
    void SetFillType(int nType);
    void SetFillSubKind(int nKind);
    void SetPatternColor(COLORREF cr);
    void SetNoPen(BOOL b);
    void SetFillColor(COLORREF cr) { m_crFillColor = cr; ResetFillBrush(); }
    void SetFillFlag(BOOL b) { m_bFillFlag = b; ResetFillBrush(); }

    // Plain accessors.
    const CString& GetCaption() const { return m_strCaption; }
    void SetCaption(const CString& s) { m_strCaption = s; }
    int GetTextHorzAlign() const { return m_nTextHorzAlign; }
    void SetTextHorzAlign(int n) { m_nTextHorzAlign = n; }
    int GetTextVertAlign() const { return m_nTextVertAlign; }
    void SetTextVertAlign(int n) { m_nTextVertAlign = n; }
    BOOL IsMultiLine() const { return m_bMultiLine; }
    void SetMultiLine(BOOL b) { m_bMultiLine = b; }
    const CString& GetName() const { return m_strName; }
    void SetName(const CString& s) { m_strName = s; }
    int GetType() const { return m_nType; }
    void SetType(int n) { m_nType = n; }
    BOOL IsVisible() const { return m_bVisible; }
    void SetVisible(BOOL b) { m_bVisible = b; }
    BOOL GetUserFlagA() const { return m_bUserFlagA; }
    void SetUserFlagA(BOOL b) { m_bUserFlagA = b; }
    int GetTabOrder() const { return m_nTabOrder; }
    void SetTabOrder(int n) { m_nTabOrder = n; }
    BOOL IsFlat() const { return m_bFlat; }
    void SetFlat(BOOL b) { m_bFlat = b; }
    BOOL IsPrimarySelection() const { return m_bPrimarySelection; }
    void SetPrimarySelection(BOOL b) { m_bPrimarySelection = b; }
    BOOL GetUserFlagB() const { return m_bUserFlagB; }
    void SetUserFlagB(BOOL b) { m_bUserFlagB = b; }
    BOOL GetUserFlagC() const { return m_bUserFlagC; }
    void SetUserFlagC(BOOL b) { m_bUserFlagC = b; }
    BOOL IsLocked() const { return m_bLocked; }
    void SetLocked(BOOL b) { m_bLocked = b; }
    BOOL IsNoResize() const { return m_bNoResize; }
    void SetNoResize(BOOL b) { m_bNoResize = b; }
    BOOL IsNoSelect() const { return m_bNoSelect; }
    void SetNoSelect(BOOL b) { m_bNoSelect = b; }
    BOOL IsNoMove() const { return m_bNoMove; }
    void SetNoMove(BOOL b) { m_bNoMove = b; }
    BOOL IsNoRotate() const { return m_bNoRotate; }
    void SetNoRotate(BOOL b) { m_bNoRotate = b; }
    BOOL IsNoPrint() const { return m_bNoPrint; }
    void SetNoPrint(BOOL b) { m_bNoPrint = b; }
    BOOL IsNoCopy() const { return m_bNoCopy; }
    void SetNoCopy(BOOL b) { m_bNoCopy = b; }
    BOOL IsNoDelete() const { return m_bNoDelete; }
    void SetNoDelete(BOOL b) { m_bNoDelete = b; }
    BOOL IsKeepAspect() const { return m_bKeepAspect; }
    void SetKeepAspect(BOOL b) { m_bKeepAspect = b; }
    int GetPenWidth() const { return m_nPenWidth; }
    COLORREF GetPenColor() const { return m_crPenColor; }
    int GetPenStyle() const { return m_nPenStyle; }
    COLORREF GetShadowColor() const { return m_crShadowColor; }
    COLORREF GetShadowPatternColor() const { return m_crShadowPatternColor; }
    int GetShadowOffsetX() const { return m_nShadowOffsetX; }
    void SetShadowOffsetX(int n);
    int GetShadowOffsetY() const { return m_nShadowOffsetY; }
    void SetShadowOffsetY(int n);
    int GetShadowFillType() const { return m_nShadowFillType; }
    int GetShadowSubKind() const { return m_nShadowSubKind; }
    BOOL IsShadow() const { return m_bShadow; }
    void SetShadow(BOOL b) { m_bShadow = b; }
    COLORREF GetFillColor() const { return m_crFillColor; }
    BOOL GetFillFlag() const { return m_bFillFlag; }
    int GetFillType() const { return m_nFillType; }
    int GetFillSubKind() const { return m_nFillSubKind; }
    COLORREF GetPatternColor() const { return m_crPatternColor; }
    COLORREF GetBulletColor() const { return m_crBulletColor; }
    void SetBulletColor(COLORREF cr) { m_crBulletColor = cr; }
    int GetBulletType() const { return m_nBulletType; }
    void SetBulletType(int n) { m_nBulletType = n; }
    int GetClickAction() const { return m_nClickAction; }
    void SetClickAction(int n) { m_nClickAction = n; }
    int GetCursorKind() const { return m_nCursorKind; }
    void SetCursorKind(int n) { m_nCursorKind = n; }
    const CString& GetClickTarget() const { return m_strClickTarget; }
    void SetClickTarget(const CString& s) { m_strClickTarget = s; }
    int GetStartArrow() const { return m_nStartArrow; }
    void SetStartArrow(int n) { m_nStartArrow = n; }
    int GetEndArrow() const { return m_nEndArrow; }
    void SetEndArrow(int n) { m_nEndArrow = n; }
    int GetStartArrowWidth() const { return m_nStartArrowWidth; }
    void SetStartArrowWidth(int n) { m_nStartArrowWidth = n; }
    int GetEndArrowWidth() const { return m_nEndArrowWidth; }
    void SetEndArrowWidth(int n) { m_nEndArrowWidth = n; }
    int GetStartArrowLength() const { return m_nStartArrowLength; }
    void SetStartArrowLength(int n) { m_nStartArrowLength = n; }
    int GetEndArrowLength() const { return m_nEndArrowLength; }
    void SetEndArrowLength(int n) { m_nEndArrowLength = n; }
    BOOL IsNoPen() const { return m_bNoPen; }
    int GetPortWidth() const { return m_nPortWidth; }
    void SetPortWidth(int n) { m_nPortWidth = n; }
    int GetPortHeight() const { return m_nPortHeight; }
    void SetPortHeight(int n) { m_nPortHeight = n; }
    int GetPortOption() const { return m_nPortOption; }
    void SetPortOption(int n) { m_nPortOption = n; }

private:
    CFOCompProperties(const CFOCompProperties&) = delete;
    CFOCompProperties& operator=(const CFOCompProperties&) = delete;

    // Every stored field of a and b side by side, in the stored order.
    friend struct FOStoredFields;
    template<class A, class B, class F> static void ForStoredFields(A& a, B& b, F&& f);

    CString m_strCaption;
    int m_nTextHorzAlign;
    int m_nTextVertAlign;
    BOOL m_bMultiLine;
    CString m_strName;
    int m_nType;
    BOOL m_bVisible;
    BOOL m_bUserFlagA;
    int m_nTabOrder;
    BOOL m_bFlat;
    BOOL m_bPrimarySelection;
    BOOL m_bUserFlagB;
    BOOL m_bUserFlagC;
    BOOL m_bLocked;
    BOOL m_bNoResize;
    BOOL m_bNoSelect;
    BOOL m_bNoMove;
    BOOL m_bNoRotate;
    BOOL m_bNoPrint;
    BOOL m_bNoCopy;
    BOOL m_bNoDelete;
    BOOL m_bKeepAspect;
    int m_nPenWidth;
    COLORREF m_crPenColor;
    int m_nPenStyle;
    COLORREF m_crShadowColor;
    COLORREF m_crShadowPatternColor;
    int m_nShadowOffsetX;
    int m_nShadowOffsetY;
    int m_nShadowFillType;
    int m_nShadowSubKind;
    BOOL m_bShadow;
    COLORREF m_crFillColor;
    BOOL m_bFillFlag;
    int m_nFillType;
    int m_nFillSubKind;
    COLORREF m_crPatternColor;
    COLORREF m_crBulletColor;
    int m_nBulletType;
    int m_nClickAction;
    int m_nCursorKind;
    CString m_strClickTarget;
    int m_nStartArrow;
    int m_nEndArrow;
    int m_nStartArrowWidth;
    int m_nEndArrowWidth;
    int m_nStartArrowLength;
    int m_nEndArrowLength;
    BOOL m_bNoPen;
    int m_nPortWidth;
    int m_nPortHeight;
    int m_nPortOption;
};
