// The check box (type 6): a 13 x 13 box at the left, vertically centred,
// crossed when checked, with the caption to its right. When the page is not
// being designed a left-button release over it, a double click in it or the
// space bar toggles it; the checked state is stored with the page.
#pragma once

#include "engine/controls/FOControlShapeSupport.h"

class CFOCheckShape : public CFODrawPortsShape
{
    DECLARE_SERIAL(CFOCheckShape)
public:
    CFOCheckShape();
    // Keeps the checked state; the hover flag starts clear.
    CFOCheckShape(const CFOCheckShape& source);
    ~CFOCheckShape() override;

    // The ports-shape record, then the checked state (int32, any value
    // accepted; non-zero is checked).
    void Serialize(CArchive& ar) override;
    BOOL SaveToFile(LPCTSTR lpszPathName) override;
    BOOL LoadFromFile(LPCTSTR lpszPathName) override;
    void Create(const RECT& rcPos, CString strCaption) override;
    CFODrawShape* Copy() const override;

    void OnChar(UINT nChar, UINT nRepCnt, UINT nFlags) override;
    void OnLButtonDown(UINT nFlags, CPoint point) override;
    // Toggles when the point lies in the box's rectangle.
    void OnLButtonDblClk(UINT nFlags, CPoint point) override;
    // The cursor, and over the shape the click action and a toggle.
    void OnLButtonUp(UINT nFlags, CPoint point) override;
    void OnRButtonDown(UINT nFlags, CPoint point) override;
    void OnRButtonDblClk(UINT nFlags, CPoint point) override;
    void OnRButtonUp(UINT nFlags, CPoint point) override;
    void OnMouseMove(UINT nFlags, CPoint point) override;
    void OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags) override;
    // The space bar toggles.
    void OnKeyUp(UINT nChar, UINT nRepCnt, UINT nFlags) override;
    void ResetPressState() override;
    void DrawFlat(CDC* pDC) override;
    void DrawBody(CDC* pDC) override;

    // Called with the new checked state each time input sets it.
    virtual void OnStateChanged(int nValue) { (void)nValue; }
    virtual void SetMouseCapture(BOOL bOn);

    int GetCheck() const { return m_nChecked; }
    void SetCheck(int nChecked) { m_nChecked = nChecked; }
    BOOL IsHover() const { return m_nHover != 0; }

protected:
    void Toggle();
    // The 13 x 13 box for the normalised rectangle rc.
    static CRect CheckBoxRect(const CRect& rc);
    // The box (flat frame or sunken edge), its cross and the caption.
    void DrawCheck(CDC* pDC, BOOL bFlat);

    int m_nHover;
    int m_nChecked;
};
