// The tab shape (type 16): a picture of a tab control, a strip of page tabs
// along one side of its rectangle (top, left, bottom or right) and a framed
// page body filling the rest. The first page is always the front tab. The
// pages and the side are edited in the Tab dialog, which DoCustomProperty
// opens; its OK is one undoable step on the page.
#pragma once

#include "engine/controls/FOTabSubObj.h"
#include "engine/shapes/FODrawPortsShape.h"
#include "framework/GdiObjects.h"

class CFOTabShape : public CFODrawPortsShape
{
    DECLARE_SERIAL(CFOTabShape)
public:
    // Where the tabs lie.
    enum
    {
        kTop = 100,
        kLeft = 101,
        kBottom = 102,
        kRight = 103,
    };

    CFOTabShape();
    CFOTabShape(const CFOTabShape& source);
    ~CFOTabShape() override;
    CFOTabShape& operator=(const CFOTabShape& source);

    // The ports shape's record, then side, the two stored colours, the page
    // count and every page as an object.
    void Serialize(CArchive& ar) override;
    BOOL SaveToFile(LPCTSTR lpszPathName) override;
    BOOL LoadFromFile(LPCTSTR lpszPathName) override;
    void Create(const RECT& rcPos, CString strCaption) override;
    CFODrawShape* Copy() const override;
    // The Tab dialog on a copy of the pages; OK replaces them (and the side)
    // as one undoable step of the shape's page, which is then modified.
    void DoCustomProperty() override;
    void PrepareDC(CDC* pDC) override;
    void DrawFlat(CDC* pDC) override;
    void DrawBody(CDC* pDC) override;
    void EndDraw(CDC* pDC) override;

    // The shape takes the page over.
    virtual void AddPage(CFOTabSubObj* pPage);
    // The page leaves the list and belongs to the caller again.
    virtual void RemovePage(CFOTabSubObj* pPage);
    virtual void DrawBottomTab(CDC* pDC, CFOTabSubObj* pPage, const CRect& rcTab);
    virtual void DrawTopTab(CDC* pDC, CFOTabSubObj* pPage, const CRect& rcTab);
    virtual void DrawLeftTab(CDC* pDC, CFOTabSubObj* pPage, const CRect& rcTab);
    virtual void DrawRightTab(CDC* pDC, CFOTabSubObj* pPage, const CRect& rcTab);
    virtual void DrawTabCaption(CDC* pDC, CFOTabSubObj* pPage, const CRect& rcTab);

    // The two pages a tab placed on a page starts with, "Page1" and
    // "Page2" (captions and page names alike).
    void AddStartPages();
    // The length of a captioned page's tab: the caption's extent in the tab
    // font and room for the icon (when it has an icon key) and margins.
    int GetTabLength(CDC* pDC, CFOTabSubObj* pPage);
    // The default GUI font, turned for tabs on the left or right.
    void BuildTabFont();

    const CFOTabPageList& GetPages() const { return m_pages; }
    void SetPages(CFOTabPageList pages) { m_pages = std::move(pages); }
    int GetOrientation() const { return m_nOrientation; }
    void SetOrientation(int nOrientation) { m_nOrientation = nOrientation; }

protected:
    // The drawing both styles share; bShaded adds the 3-D shadow lines.
    void DrawTabs(CDC* pDC, bool bShaded);
    void DrawBodyFrame(CDC* pDC, const CRect& r, int nFirstEnd, bool bShaded);
    void CopyOwnFields(const CFOTabShape& source);
    // Whether two lists hold pages with the same fields in the same order.
    static bool SamePages(const CFOTabPageList& a, const CFOTabPageList& b);

    CFOTabPageList m_pages;
    int m_nOrientation;
    COLORREF m_crStoredFace;
    COLORREF m_crStoredTint;
    CFont m_tabFont;
    CPen m_penWhite;
    CPen m_penShadow;
};
