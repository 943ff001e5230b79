// A tool-bar button that carries a slider. The same command may sit on
// several bars at once; all its copies share range and value, and a change
// made on one slider reaches the others and, as the command, the frame that
// holds the bar.
#pragma once

#include "framework/BCGPToolBar.h"
#include "framework/CommonControls.h"

class CBCGPSliderButton;

class CToolbarSliderCtrl : public CSliderCtrl
{
    DECLARE_DYNAMIC(CToolbarSliderCtrl)
public:
    explicit CToolbarSliderCtrl(CBCGPSliderButton& button) : m_button(button) {}

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

    CBCGPSliderButton& m_button;
};

class CBCGPSliderButton : public CBCGPToolbarButton
{
    DECLARE_SERIAL(CBCGPSliderButton)
public:
    CBCGPSliderButton();
    // iWidth 0: 80 pixels.
    CBCGPSliderButton(UINT nID, int iImage = -1, DWORD dwStyle = 0, int iWidth = 0);
    ~CBCGPSliderButton() override;

    // Both change this button and every copy of its command.
    void SetRange(int nMin, int nMax);
    void SetValue(int nValue, BOOL bNotify = TRUE);
    // The value of the first visible slider of the command; -1 when none.
    static int GetPos(UINT nID);

    int GetWidth() const { return m_iWidth; }
    DWORD GetSliderStyle() const { return m_dwStyle; }
    int GetRangeMin() const { return m_nMin; }
    int GetRangeMax() const { return m_nMax; }
    int GetValue() const { return m_nValue; }
    HWND GetNotifyWnd() const { return m_hWndNotify; }

    void CopyFrom(const CBCGPToolbarButton& src) override;
    void Serialize(CArchive& ar) override;
    void OnDraw(CDC* pDC, const CRect& rect, HIMAGELIST hImages, BOOL bHorz, BOOL bHot, BOOL bPressed) override;
    SIZE OnCalculateSize(CDC* pDC, SIZE sizeDefault, BOOL bHorz) override;
    void OnChangeParentWnd(CWnd* pWndParent) override;
    void OnMove() override;
    void OnSize(int iSize) override;
    HWND GetHwnd() override { return m_wndSlider.GetSafeHwnd(); }
    void OnShow(BOOL bShow) override;

private:
    CToolbarSliderCtrl m_wndSlider;
    int m_iWidth;
    DWORD m_dwStyle;
    int m_nMin;
    int m_nMax;
    int m_nValue;
    HWND m_hWndNotify;
};
