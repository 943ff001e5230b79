// The tool-tip control of the tool-bar kit: the system's tip, drawn by us as
// an icon and a bold title with a description under it. The icon comes from
// an overridable hook, so a program can pick a picture per tool; the
// description is set while the tip is about to show (TTN_SHOW, which the
// tool's window hands back to the control).
#pragma once

#include "framework/CommonControls.h"
#include "framework/GdiObjects.h"

class CDC;

// How the tip is drawn.
struct CBCGPToolTipParams
{
    BOOL m_bBoldLabel = TRUE;       // the title in the bold form of the tip's font
    BOOL m_bDrawIcon = TRUE;        // room for the icon hook's picture
    BOOL m_bDrawDescription = TRUE; // the description under the title
    BOOL m_bDrawSeparator = TRUE;   // a line between title and description
    int m_nMaxDescrWidth = 200;     // the description wraps at this width
};

class CBCGPToolTipCtrl : public CToolTipCtrl
{
    DECLARE_DYNAMIC(CBCGPToolTipCtrl)
public:
    explicit CBCGPToolTipCtrl(const CBCGPToolTipParams* pParams = nullptr);
    ~CBCGPToolTipCtrl() override = default;

    void SetParams(const CBCGPToolTipParams* pParams);
    const CBCGPToolTipParams& GetParams() const { return m_params; }

    // The text under the title of the tip about to show (or showing).
    void SetDescription(const CString& strDescription) { m_strDescription = strDescription; }
    const CString& GetDescription() const { return m_strDescription; }

    // The icon's size for the tip about to show; none by default.
    virtual CSize GetIconSize();
    // Draws the icon into rect; FALSE when the tool has none.
    virtual BOOL OnDrawIcon(CDC* pDC, CRect rect);

    // The tip's size for its present texts and icon.
    CSize CalcTipSize();

protected:
    // TTN_SHOW, handed back by the tool's window; derived controls set the
    // description here before the kit sizes the tip.
    virtual void OnShow(NMHDR* pNMHDR, LRESULT* pResult);

    afx_msg void OnPaint();
    afx_msg BOOL OnEraseBkgnd(CDC* pDC);
    afx_msg void OnWindowPosChanging(WINDOWPOS* lpwndpos);
    DECLARE_MESSAGE_MAP()

private:
    struct Layout
    {
        CRect icon;  // empty: no icon
        CRect label;
        int separatorY = -1; // -1: no line
        CRect description;   // empty: none
        CSize size;
    };
    Layout CalcLayout(HDC hdc);
    CString GetLabel();
    HFONT NormalFont();
    HFONT BoldFont();

    CBCGPToolTipParams m_params;
    CString m_strDescription;
    CFont m_fontBold;
    HFONT m_hBoldFrom = nullptr; // the font m_fontBold was made from
};
