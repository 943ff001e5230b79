// Paints everything of a page that is not a shape: the page fill and its
// drop shadow, and for a page laid out as a dialog-like form its frame,
// title bar, caption buttons, margin lines, design frame and grid. Every
// decision comes from the page's form record (5020) and a few page flags;
// the object itself holds only its pens and icon. The program derives its
// picture backgrounds from it.
#pragma once

#include "framework/GdiObjects.h"
#include "framework/Geometry.h"
#include "framework/Object.h"
#include "framework/String.h"

class CDC;
class CFODataModel;
class CFOFormProperties;

class CFOBackShape : public CObject
{
    DECLARE_SERIAL(CFOBackShape)
public:
    explicit CFOBackShape(CFODataModel* pModel = nullptr);
    ~CFOBackShape() override;

    // Stores nothing: a derived background stores its own data.
    void Serialize(CArchive& ar) override;

    CFODataModel* GetModel() const { return m_pModel; }
    void SetModel(CFODataModel* pModel) { m_pModel = pModel; }

    virtual void DrawCaptionText(CDC* pDC, const CString& strText, CRect rc, UINT nFormat);
    virtual void DrawMarginLines(CDC* pDC, const CRect& rcInner, const CRect& rcUpdate);
    // The page fill and its drop shadow.
    virtual void OnDrawBack(CDC* pDC, const CRect& rcUpdate);
    virtual void DrawGrid(CDC* pDC, const CRect& rcGrid, const CRect& rcUpdate);
    // What the page calls: PrepareDC, DrawForm, RestoreDC.
    virtual void Draw(CDC* pDC, const CRect& rcUpdate);
    virtual void PrepareDC(CDC* pDC);
    virtual void RestoreDC(CDC* pDC);
    virtual void DrawCaptionButtons(CDC* pDC, const CRect& rcTitleBar);
    // rc in device units.
    virtual void DrawDesignFrame(CDC* pDC, const CRect& rc);
    virtual void DrawForm(CDC* pDC, const CRect& rcUpdate);

protected:
    CFOFormProperties* GetForm() const;
    // Where the grid and the margin lines may draw: the update rectangle
    // clipped to the canvas, normalised.
    CRect GetDrawArea(const CRect& rcUpdate) const;
    // The title bar's icon, loaded on its first use.
    HICON GetPageIcon();
    // pen, created with this style and colour on its first use.
    CPen* GetPen(CPen& pen, int nStyle, COLORREF crColor);

    CFODataModel* m_pModel; // not owned
    CPen m_penMargin;
    CPen m_penCaptionLine;
    CPen m_penBorder;
    HICON m_hPageIcon;
    BOOL m_bPageIconLoaded;
    int m_nSavedDC;
};
