// The radio group (type 7): one shape that pictures a whole group of radio
// buttons, one per line of its caption (blank lines add none). A left-button
// release or a double click on an item's button or text selects it; a
// click on no item selects none. The selected index is stored with the page;
// separate radio shapes are independent groups.
#pragma once

#include "engine/controls/FOPressableShape.h"
#include "framework/StringCollections.h"

class CFORadioShape : public CFOPressableShape<CFODrawPortsShape>
{
    DECLARE_SERIAL(CFORadioShape)
public:
    CFORadioShape();
    // Keeps the selected index; pressed and tracking start clear.
    CFORadioShape(const CFORadioShape& source);
    ~CFORadioShape() override;

    // The ports-shape record, then the selected index (int32; negative or
    // beyond the last item: none, kept as it is).
    void Serialize(CArchive& ar) override;
    BOOL SaveToFile(LPCTSTR lpszPathName) override;
    BOOL LoadFromFile(LPCTSTR lpszPathName) override;
    void Create(const RECT& rcPos, CString strCaption) override;
    CFODrawShape* Copy() const override;

    // Selects the item under the point, without touching the cursor.
    void OnLButtonDblClk(UINT nFlags, CPoint point) override;
    // The cursor, over the shape the click action, then the selection.
    void OnLButtonUp(UINT nFlags, CPoint point) override;
    void DrawFlat(CDC* pDC) override;
    void DrawBody(CDC* pDC) override;

    // Called with the new selected index each time input sets it.
    virtual void OnStateChanged(int nValue) { (void)nValue; }

    int GetSelectedIndex() const { return m_nSelected; }
    void SetSelectedIndex(int nIndex) { m_nSelected = nIndex; }
    // The items of the caption: the pieces between runs of carriage returns
    // and line feeds, empty pieces left out.
    void GetItems(CStringArray& items) const;
    // The item whose button column or text holds pt (logical units), or -1.
    int HitTestItem(POINT pt);

protected:
    void SelectAt(POINT pt);
    // Both styles: classic glyphs for the 3-D one.
    void DrawItems(CDC* pDC, BOOL bClassic);

    int m_nSelected;
};
