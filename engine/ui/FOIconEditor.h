// The icon editor: a bitmap shown cell by cell on a paint surface, a
// 48-colour palette, and a tool bar with copy, paste, clear and thirteen
// drawing tools; a preview shows the bitmap at its real size. Every change
// goes straight into the bitmap, so the caller gives the dialog a copy and
// takes it back only after OK (FOEditIconBitmap does both).
#pragma once

#include "engine/ui/FOColorPaletteWnd.h"
#include "framework/Dialog.h"
#include "framework/GdiObjects.h"

// Four standard colours stand for system colours, as in tool-bar pictures:
// black the button text, 0x808080 the button shadow, 0xC0C0C0 the button
// face, white the button highlight. Both directions use the same byte order
// unless bExchanged asks for red and blue swapped.
COLORREF FOMapToSysColor(COLORREF cr, BOOL bExchanged);
COLORREF FOMapFromSysColor(COLORREF cr, BOOL bExchanged);

class CFOPaintWnd : public CWnd
{
    DECLARE_DYNAMIC(CFOPaintWnd)
public:
    CFOPaintWnd();
    ~CFOPaintWnd() override;

    BOOL Create(DWORD dwStyle, int left, int top, int right, int bottom, CWnd* pParent, UINT nID);
    // The bitmap stays the caller's; null: nothing to paint.
    void SetBitmap(CBitmap* pBitmap);
    void SetColor(COLORREF cr);
    COLORREF GetColor() const { return m_crDraw; }
    void SetTool(int nTool) { m_nTool = nTool; }
    int GetTool() const { return m_nTool; }
    CSize GetCellSize() const { return CSize(m_nCellWidth, m_nCellHeight); }
    // The pixel under a client point, clamped into the bitmap.
    CPoint PixelFromPoint(CPoint point) const;
    void Draw(CDC* pDC);
    // The owner's preview rectangle, invalidated after every change.
    void SetPreview(CWnd* pOwner, const CRect& rc)
    {
        m_pPreviewOwner = pOwner;
        m_rcPreview = rc;
    }
    // Tells the owner when the picker tool took a colour.
    UINT m_nPickedMessage;
    // The cursor the surface shows for a tool (null before the window is
    // made, or when its resource is missing).
    HCURSOR GetToolCursor(int nTool) const;

protected:
    void SetPixelAt(CPoint point);
    void DrawBand(CDC* pDC) const;
    // The figure of tools 2-11 over the band (pixels) into the bitmap.
    void CommitFigure();
    void Changed();
    CRect CellArea() const;

    afx_msg void OnPaint();
    afx_msg BOOL OnEraseBkgnd(CDC* pDC);
    afx_msg void OnLButtonDown(UINT nFlags, CPoint point);
    afx_msg void OnMouseMove(UINT nFlags, CPoint point);
    afx_msg void OnLButtonUp(UINT nFlags, CPoint point);
    afx_msg void OnCaptureChanged(CWnd* pWnd);
    afx_msg BOOL OnSetCursor(CWnd* pWnd, UINT nHitTest, UINT message);
    afx_msg void OnDestroy();
    void LoadCursors();
    void FreeCursors();

    // Pencil, fill, line, rectangle, ellipse, rounded rectangle, picker.
    static const int kCursorCount = 7;
    HCURSOR m_hCursors[kCursorCount];
    CBitmap* m_pBitmap; // not owned
    int m_nWidth;
    int m_nHeight;
    int m_nCellWidth;
    int m_nCellHeight;
    int m_nTool;
    COLORREF m_crDraw;
    CRect m_rcBand; // start pixel (left, top) to end pixel (right, bottom)
    BOOL m_bTracking;
    CWnd* m_pPreviewOwner;
    CRect m_rcPreview;

    DECLARE_MESSAGE_MAP()
};

class CFOImageEditDlg : public CDialog
{
    DECLARE_DYNAMIC(CFOImageEditDlg)
public:
    explicit CFOImageEditDlg(CWnd* pParent = NULL);
    ~CFOImageEditDlg() override;

    void SetBitmap(CBitmap* pBitmap);
    CFOPaintWnd& GetPaintWnd() { return m_paint; }
    CFODropColorPaletteWnd& GetPalette() { return m_palette; }
    HWND GetToolBar() const { return m_hToolBar; }

protected:
    BOOL OnInitDialog() override;
    BOOL OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo) override;
    void SelectTool(int nTool);
    void OnCopy();
    void OnPaste();
    void OnClear();
    afx_msg void OnPaint();
    afx_msg LRESULT OnColorChosen(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnColorPicked(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnMoreColors(WPARAM wParam, LPARAM lParam);

    CFOPaintWnd m_paint;
    CFODropColorPaletteWnd m_palette;
    HWND m_hToolBar;
    CBitmap* m_pBitmap; // not owned
    int m_nWidth;
    int m_nHeight;
    CRect m_rcPreview;
    CBrush m_brushBack;

    DECLARE_MESSAGE_MAP()
};

// Runs the editor on a copy of the bitmap: on OK a new bitmap (the
// caller's) with the edits, on Cancel null and nothing changed.
HBITMAP FOEditIconBitmap(CWnd* pParent, HBITMAP hBitmap);
