// One page of a multi-page document: a full page model that also carries its
// page record (5030: identifier, navigator selection, thumbnail rectangle,
// caption), a text and a number the application keeps with it, and the
// manager it belongs to. It draws its own item in the page navigator.
#pragma once

#include "engine/model/FODataModel.h"

class CFOMultiPageModelManager;
class CFOPageProperties;

class CFOMultiPageModel : public CFODataModel
{
    DECLARE_SERIAL(CFOMultiPageModel)
public:
    CFOMultiPageModel();
    ~CFOMultiPageModel() override;

    // The page model's record, then the extra text and number.
    void Serialize(CArchive& ar) override;
    // Also the extra text, the extra number and the manager.
    void CopyFrom(CFODataModel* pSource) override;
    // The page identifier.
    CString GetPageNumberText() override;
    // The page's caption.
    CString GetPageLabelText() override;

    virtual void SetManager(CFOMultiPageModelManager* pManager) { m_pManager = pManager; }
    CFOMultiPageModelManager* GetManager() const { return m_pManager; }
    // The navigator item of the page at its thumbnail rectangle; nItem is
    // its 1-based place in the list.
    virtual void DrawItem(CDC* pDC, int nItem);
    // Deletes the page; the navigator calls it once the manager let go of it.
    virtual void DeletePage();
    virtual void DrawItemWithName(CDC* pDC, int nItem);
    virtual void DrawItemWithNameSelected(CDC* pDC, int nItem);
    // The page picture of an item; a derived page draws a real miniature.
    virtual BOOL DrawPageIcon(CDC* pDC, int left, int top, int right, int bottom);

    // The page record (5030); null only when a damaged file left it out.
    CFOPageProperties* GetPageProperties() const;
    int GetPageId() const;
    CString GetCaption() const;
    BOOL IsSelected() const;
    void SetPageId(int nId);
    void SetCaption(const CString& strCaption);
    void SetSelected(BOOL bSelected);

    CString GetExtraText() const { return m_strExtra; }
    void SetExtraText(const CString& s) { m_strExtra = s; }
    int GetExtraNumber() const { return m_nExtra; }
    void SetExtraNumber(int n) { m_nExtra = n; }

protected:
    // The item's frame, caption area and text; bSelected chooses the colours.
    void DrawNamedItem(CDC* pDC, int nItem, BOOL bSelected);

    CString m_strExtra;
    int m_nExtra;
    CFOMultiPageModelManager* m_pManager;
};
