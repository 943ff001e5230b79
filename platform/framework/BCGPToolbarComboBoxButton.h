// A tool-bar button that carries a combo box in its place: the combo box is
// a child of the bar, moved with the button; what it says (CBN_...) goes to
// the bar, whose owner decides.
#pragma once

#include "framework/BCGPToolBar.h"

class CBCGPToolbarComboBoxButton : public CBCGPToolbarButton
{
    DECLARE_DYNAMIC(CBCGPToolbarComboBoxButton)
public:
    CBCGPToolbarComboBoxButton(UINT nID, int iImage, DWORD dwStyle, int iWidth);
    ~CBCGPToolbarComboBoxButton() override;

    HWND GetHwnd() override { return m_hCombo; }
    HWND GetComboBox() const { return m_hCombo; }
    int GetWidth() const { return m_iWidth; }

    // The text shown in the combo box (edit part or selection).
    CString GetText() const;
    // Selects the item with that text, else shows the text in the edit part.
    void SetText(const CString& text);
    int AddItem(const CString& text);
    void RemoveAllItems();
    int GetCount() const;
    CString GetItem(int nIndex) const;

    void OnDraw(CDC* pDC, const CRect& rect, HIMAGELIST hImages, BOOL bHorz, BOOL bHot, BOOL bPressed) override;
    SIZE OnCalculateSize(CDC* pDC, SIZE sizeDefault, BOOL bHorz) override;
    void OnChangeParentWnd(CWnd* pWndParent) override;
    void OnMove() override;
    void OnShow(BOOL bShow) override;

protected:
    // Called once the combo box exists, to fill it.
    virtual void OnComboCreated() {}

    HWND m_hCombo;
    DWORD m_dwStyle;
    int m_iWidth;
};
