// The editing view, as far as in-place text editing needs it: it paints its
// page at a zoom, hosts the text shape's editor, grows the shape while the
// user types and, when Enter or Esc ends the edit, records the new caption
// as one undoable step of the page.
#pragma once

#include "engine/model/FOObserver.h"
#include "framework/View.h"

class CDC;
class CFODataModel;
class CFOStaticShape;
struct CPrintInfo;

class CFODrawView : public CView, public CFOObserver
{
    DECLARE_DYNCREATE(CFODrawView)
public:
    CFODrawView();
    ~CFODrawView() override;

    BOOL Create(CWnd* pParent, const RECT& rect, UINT nID);

    // The page shown; the view observes it. Not owned.
    void SetModel(CFODataModel* pModel);
    CFODataModel* GetModel() const { return m_pModel; }

    // 1.0 at 100 %.
    double GetZoomScale() const { return m_dZoomScale; }
    void SetZoomScale(double dScale);

    // The zoomed mapping: logical units of the page to the window's pixels.
    void OnPrepareDC(CDC* pDC, CPrintInfo* pInfo = nullptr) override;
    // The page's background and shapes, on a prepared DC.
    void OnDraw(CDC* pDC) override;

    // Opens the shape's in-place editor (ending any other edit first).
    BOOL StartTextEdit(CFOStaticShape* pShape);
    // Commits the editor's text as an undoable caption change when it
    // differs, fits the shape to it and closes the editor.
    void EndTextEdit();
    CFOStaticShape* GetEditShape() const { return m_pEditShape; }

    void OnUpdate(CObject* pSender, int nHint, CObject* pParam) override;

protected:
    // Logical rectangle to window pixels.
    CRect ToDevice(const CRect& rc);
    void InvalidateShape(CFOStaticShape* pShape);

    afx_msg void OnPaint();
    afx_msg BOOL OnEraseBkgnd(CDC* pDC);
    afx_msg HBRUSH OnCtlColor(CDC* pDC, CWnd* pWnd, UINT nCtlColor);
    afx_msg void OnEditEnd(NMHDR* pNMHDR, LRESULT* pResult);
    afx_msg void OnEditChange();

    CFODataModel* m_pModel;
    double m_dZoomScale;
    CFOStaticShape* m_pEditShape; // referenced while edited

    DECLARE_MESSAGE_MAP()
};
