// A named collection of tool-box items together with the look of its header
// in the multi-page tool box and the fonts and colours of its items. One page
// is exactly what a tool-box file (".trs") holds: the page's record in the
// framework's archive, with no header of its own.
#pragma once

#include "engine/toolbox/FOToolBoxItem.h"
#include "framework/GdiObjects.h"
#include "framework/Geometry.h"
#include "framework/List.h"
#include "framework/Object.h"
#include "framework/String.h"

class CArchive;
class CDC;
class CFile;
class CWnd;

// State bits of a page.
enum
{
    FO_PAGE_PRESSED = 1,
    FO_PAGE_FOCUS_MARK = 4,
    FO_PAGE_NO_FOCUS = 8,
};

class CFOToolBoxPage : public CObject
{
    DECLARE_SERIAL(CFOToolBoxPage)
public:
    CFOToolBoxPage();
    // A modified page with a path writes itself back first.
    ~CFOToolBoxPage() override;

    // The tool-box file record. Loading appends the stored items; a look out
    // of range fails the load with an archive exception.
    void Serialize(CArchive& ar) override;

    virtual BOOL Init();
    virtual void SetModified(BOOL bModified) { m_bModified = bModified; }
    virtual void RemoveAllItems();
    virtual void Release();
    // A new page with this page's settings, its own header icon, no items.
    virtual CFOToolBoxPage* Clone() const;
    // Every item's view mode; the item font back to the system's GUI font.
    virtual void SetViewMode(int nMode);
    virtual CRect GetHeaderRect() const { return m_rcHeader; }
    virtual void SetHeaderRect(const RECT& rc) { m_rcHeader = rc; }
    virtual CRect GetContentRect() const { return m_rcContent; }
    virtual void SetContentRect(const RECT& rc) { m_rcContent = rc; }
    // Writes a modified page to its path; the flag is cleared only when that
    // worked. FALSE when nothing was written or the save failed.
    virtual BOOL SaveIfModified();
    virtual BOOL Reload(CWnd* pOwner, const CString& strPath);
    virtual BOOL SaveAs(const CString& strPath) { return SaveToFile(strPath); }
    virtual void ReloadWithMessage(CWnd* pOwner, const CString& strPath);
    virtual void LoadIconById(UINT nId, int nHeight, int nWidth);
    virtual void LoadIcon(LPCTSTR lpszName, int nHeight, int nWidth);
    virtual void SetIcon(HICON hIcon);
    virtual BOOL HitTest(POINT pt) const { return m_rcHeader.PtInRect(pt); }
    virtual int GetState() const { return m_nState; }
    virtual void SetState(int nState) { m_nState = nState; }
    // Through a safe-save file: the old file stays until the new one is whole.
    virtual BOOL SaveToFile(const CString& strPath);
    // FALSE for a file that cannot be opened or read whole; the page then
    // keeps no path and none of the file's items. An empty file loads as
    // nothing, successfully.
    virtual BOOL LoadFromFile(const CString& strPath);
    virtual void PrepareDC(CDC* pDC);
    virtual void Draw(CDC* pDC, int nReserved = 0);
    virtual void DrawContent(CDC* pDC, int nReserved);
    virtual void EndDC(CDC* pDC);
    virtual void DrawBackground(CDC* pDC, BOOL bPressed);
    virtual void DrawIcon(CDC* pDC, BOOL bPressed);
    virtual void DrawCaption(CDC* pDC, BOOL bPressed);
    // The header rectangle from the caption's extent; the header height.
    virtual int CalcHeader(CDC* pDC, BOOL bHorizontal);
    virtual int PointsToLogical(int nPoints, CDC* pDC, BOOL bVertical = TRUE) const;
    virtual int LogicalToPoints(int nHeight, CDC* pDC, BOOL bVertical = TRUE) const;

    CString GetCaption() const { return m_strCaption; }
    void SetCaption(const CString& str) { m_strCaption = str; }
    void SetEnabled(BOOL bEnabled) { m_bEnabled = bEnabled; }
    BOOL IsEnabled() const { return m_bEnabled; }
    // Made on first use, dropped by DropItemFont.
    CFont* GetItemFont(CDC* pDC);
    void DropItemFont();
    void SetItemFontFace(LPCTSTR lpszFace);
    void SetItemFontHeight(int nHeight, CDC* pDC);
    CString GetItemFontFace() const { return m_strItemFace; }
    int GetItemFontHeight() const { return m_nItemHeight; }
    int GetItemFontSize() const { return m_nItemSize; }
    int GetHeaderFontSize() const { return m_nHeaderSize; }
    HICON GetIcon() const { return m_hIcon; }

    CList<CFOToolBoxItem*, CFOToolBoxItem*> m_items; // owned
    CString m_strPath;
    int m_nHeaderHeight;
    int m_nContentHeight;
    BOOL m_bHot;
    BOOL m_bModified;
    COLORREF m_crItemText;
    COLORREF m_crContentBack;

    // Header look.
    int m_nPenWidth;
    COLORREF m_crPen;
    BOOL m_bNoPen;
    int m_nPenStyle;
    COLORREF m_crBack;
    BOOL m_bTransparent;
    int m_nBrushType;
    int m_nHatchStyle;
    COLORREF m_crHatch;
    CString m_strCaption;
    CString m_strHeaderFace;
    int m_nHeaderSize;
    int m_nHeaderHeightLogical;
    COLORREF m_crHeaderText;
    int m_nHeaderWeight;
    BOOL m_bHeaderItalic, m_bHeaderUnderline, m_bHeaderStrikeOut;
    int m_nAlignH;
    int m_nAlignV;
    BOOL m_bMultiLine;
    int m_nIconWidth, m_nIconHeight;
    BOOL m_bEnabled;
    BOOL m_bAutoDelete;

protected:
    // The record of everything but the items. Loading throws an archive
    // exception for a look out of range (LookInRange).
    void SerializeLook(CArchive& ar);
    // Whether every size of the look is one the page can draw: rectangles
    // within the engine's coordinate range, pen widths up to 1024, font
    // sizes and heights within 4096 either way, weights up to 1000.
    BOOL LookInRange() const;
    void CopySettings(const CFOToolBoxPage& source);
    CBrush* GetHeaderBrush();
    CPen* GetHeaderPen();
    CFont* MakeHeaderFont();
    void ResetItemFont();

    CBrush* m_pHeaderBrush; // owned
    CPen* m_pHeaderPen;     // the pen cache's
    CFont* m_pHeaderFont;   // owned, per drawing
    CRect m_rcHeader;
    CRect m_rcContent;
    HICON m_hIcon;          // owned
    int m_nState;
    CString m_strItemFace;
    int m_nItemSize;
    int m_nItemHeight;
    int m_nItemWeight;
    BOOL m_bItemItalic, m_bItemUnderline, m_bItemStrikeOut;
    CFont* m_pItemFont;     // owned
};
