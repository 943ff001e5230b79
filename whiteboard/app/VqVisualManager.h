// The program's look: the colours and drawing of the desk bar, its panes and
// the drawing tool bar. The desk-bar panes and the bars call these
// operations from their background and frame painting.
#pragma once

#include "framework/BCGPVisualManager.h"
#include "framework/Geometry.h"
#include "framework/String.h"

class CDC;
class CWnd;

class CVqVisualManager : public CBCGPWinXPVisualManager
{
    DECLARE_DYNCREATE(CVqVisualManager)
public:
    // Colours, red in the low byte.
    static constexpr COLORREF kPaneBackground = 0xFEEDD3;
    static constexpr COLORREF kDeskBarBackground = 0xFFC04E;
    static constexpr COLORREF kPaneHeaderStart = 0xB48A58;
    static constexpr COLORREF kBandLight = 0xFFFFFF;
    static constexpr COLORREF kBandDark = 0xF7E4DC;
    static constexpr COLORREF kBarBorderOuter = 0xB58D74;
    static constexpr COLORREF kBarBorderInner = 0xF1C8B9;
    static constexpr COLORREF kFrameOuterLight = 0xCFB4A6;
    static constexpr COLORREF kFrameOuterDark = 0x000000;
    static constexpr COLORREF kFrameInnerLight = 0xFFFFFF;
    static constexpr COLORREF kFrameInnerDark = 0xF5DDD1;
    static constexpr COLORREF kCaptionText = 0x763225;
    static constexpr int kBandHeight = 30;

    static CVqVisualManager& GetInstance();

    // The program's own looks need colour: not in a high-contrast scheme and
    // not below 9 bits per pixel (the kit's plain looks then).
    virtual BOOL UsesOwnLooks(CDC* pDC) const;

    // The three looks below fall back to the kit's plain ones where the
    // program's own would not show (UsesOwnLooks).
    // Horizontal bands 30 pixels high, each a vertical gradient alternating
    // light-dark and dark-light, then a 3-D frame one pixel inside.
    virtual void DrawBandedFill(CDC* pDC, const CRect& rc);
    // A 3-D frame in the outer colours and one inside it in the inner ones.
    virtual void DrawDoubleFrame(CDC* pDC, const CRect& rc);
    // Light to dark in the upper half, dark to light in the lower; the text
    // colour that goes with it.
    virtual COLORREF DrawTwoHalfGradient(CDC* pDC, const CRect& rc);

    // The kit's hooks: every kit tool bar in the pane colour, dialogs as
    // panes, and the three looks above.
    void OnFillBarBackground(CDC* pDC, CWnd* pBar, CRect rectClient, CRect rectClip, BOOL bNCArea) override;
    void OnFillDialogBackground(CDC* pDC, CWnd* pDlg, const CRect& rect) override;
    void OnFillHighlightedArea(CDC* pDC, const CRect& rect) override { DrawBandedFill(pDC, rect); }
    void OnDrawControlBorder(CDC* pDC, const CRect& rect) override { DrawDoubleFrame(pDC, rect); }
    COLORREF OnFillCaptionBarArea(CDC* pDC, const CRect& rect) override { return DrawTwoHalfGradient(pDC, rect); }
    // A rounded region (9 x 9 corners) for the window; FALSE for a window
    // without a handle.
    virtual BOOL SetWindowRegion(CWnd* pWnd, int cx, int cy);
    // A black frame round the window, then frame-width + 1 frames inwards
    // in the desk bar's colour.
    virtual BOOL DrawNonClient(CWnd* pWnd, int nFrameWidth);

    // The background of the drawing tool bar (pane colour with etched lines
    // before each group boundary, vertical or horizontal by the bar's
    // orientation; asked of the bar when not given), of the desk bar (its
    // colour and one etched line at y = 21) and of any other pane (pane
    // colour).
    virtual void DrawPaneBackground(CDC* pDC, CWnd* pWnd, const CRect& rc, const int* pGroupEnds = nullptr,
                                    int nGroups = 0, BOOL bVertical = FALSE);
    // The header of one of the desk bar's seven panes: a gradient from the
    // header colour to the pane colour. Other windows are left alone.
    virtual void DrawPaneHeader(CDC* pDC, CWnd* pWnd, const CRect& rc);
    // The hint text of a pane, word-wrapped in the system's info colour.
    virtual void DrawPaneHintText(CDC* pDC, const CRect& rc, const CString& text);

protected:
    CVqVisualManager() = default;
    void Gradient(CDC* pDC, const CRect& rc, COLORREF from, COLORREF to, BOOL bVertical);
    void EtchedLine(CDC* pDC, const CRect& rc);
};
