// The property record that identifies one page of a multi-page document
// (record 5030): its identifier (from 1000; 1000 is the screen page), whether
// it is selected in the navigator, its thumbnail rectangle there, its caption
// and its colour.
#pragma once

#include "engine/base/FOBaseProperties.h"
#include "framework/Geometry.h"

enum FO_PAGE_PROPERTY_ID
{
    P_ID_PAGE_ID = 3001,       // int
    P_ID_PAGE_SELECTED = 3002, // bool, not stored
    P_ID_PAGE_RECT = 3003,     // the thumbnail rectangle: only through its accessors
    P_ID_PAGE_CAPTION = 3004,  // string
    P_ID_PAGE_COLOR = 3005,    // colour
};

class CFOPageProperties : public CFOBaseProperties
{
    DECLARE_SERIAL(CFOPageProperties)
public:
    CFOPageProperties();
    ~CFOPageProperties() override;

    // After the container id: the page id, the rectangle as four int32
    // (left, top, right, bottom), the caption and the colour. The selected
    // flag is not stored; a loaded record keeps its own.
    void Serialize(CArchive& ar) override;
    // 3003 answers TRUE and touches neither the value nor the rectangle.
    BOOL SetPropValue(const int& nPropId, const FO_VALUE& value) override;
    BOOL GetPropValue(FO_VALUE& value, const int& nPropId) const override;
    CFOBaseProperties* Copy() const override;
    BOOL IsEqual(const CFOBaseProperties& other) const override;

    int GetPageId() const { return m_nPageId; }
    void SetPageId(int n) { m_nPageId = n; }
    BOOL IsSelected() const { return m_bSelected; }
    void SetSelected(BOOL b) { m_bSelected = b; }
    CRect GetPageRect() const { return m_rcPage; }
    void SetPageRect(const RECT& rc) { m_rcPage = rc; }
    const CString& GetCaption() const { return m_strCaption; }
    void SetCaption(const CString& s) { m_strCaption = s; }
    COLORREF GetPageColor() const { return m_crPageColor; }
    void SetPageColor(COLORREF cr) { m_crPageColor = cr; }

private:
    CFOPageProperties(const CFOPageProperties&) = delete;
    CFOPageProperties& operator=(const CFOPageProperties&) = delete;

    int m_nPageId;
    BOOL m_bSelected;
    CRect m_rcPage;
    CString m_strCaption;
    COLORREF m_crPageColor;
};
