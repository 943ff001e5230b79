// The engine's text shape (type 2): its caption laid out inside its outline
// as wrapped or single-line text, aligned, optionally bulleted, and drawn
// turned with the shape. It also serves as the label of a composite or
// group. While the user types into it, it hosts the in-place editor and can
// grow itself to fit its text; it never shrinks.
#pragma once

#include "engine/shapes/FODrawPortsShape.h"
#include "framework/GdiObjects.h"
#include "framework/StringCollections.h"

class CFOTextEdit;
class CFont;

class CFOStaticShape : public CFODrawPortsShape
{
    DECLARE_SERIAL(CFOStaticShape)
public:
    CFOStaticShape();
    CFOStaticShape(const CFOStaticShape& source);
    // Ends editing first.
    ~CFOStaticShape() override;

    // The ports-shape record, then the auto-size flag (a DWORD). While an
    // editor is open its text is stored as the caption.
    void Serialize(CArchive& ar) override;
    // Four corner points of the rectangle, then the ports shape's Create.
    void Create(const RECT& rcPos, CString strCaption) override;
    // Only the hit area, from the points.
    void UpdateComp() override;
    CFODrawShape* Copy() const override;
    void Rotate(int nAngle, double cx, double cy) override;
    void FitToRect(const RECT& rcTarget) override;
    void RefreshEdit() override;
    void DrawFlat(CDC* pDC) override;
    void DrawBody(CDC* pDC) override;
    // Lays the text out inside the unturned outline and draws it turned.
    void DrawText(CDC* pDC, const CString& strText, RECT* pRect, UINT nFormat) override;

    virtual void DrawBullet(CDC* pDC, const CRect& rc, int nType, const CString& strLabel);
    virtual void ResetBulletTools();
    // The size of the laid-out text; nFirstLineHeight is left alone when
    // there is no line.
    virtual CSize MeasureText(CDC* pDC, const CRect& rc, const CString& strText, int& nFirstLineHeight);
    // Inner margins from the font, four times wider on the left and right
    // with bullets.
    virtual CRect GetTextMargins(CDC* pDC);
    // Breaks the text into lines for the rectangle; the number of lines.
    virtual int SplitText(CDC* pDC, const CString& strText, const CRect& rc, CStringArray& lines);
    // Creates the in-place editor over the shape as child FO_TEXT_EDIT_ID of
    // the view, turning the shape upright while it is edited. dZoom is the
    // view's zoom (1.0 at 100 %), which sizes the editor's font.
    virtual BOOL BeginEdit(CWnd* pViewWnd, double dZoom = 1.0);
    // Destroys the editor and turns the shape back; the caller commits the
    // text first.
    virtual void EndEdit();
    // Grows the shape to fit its text (or the editor's); a null DC measures
    // on a screen-compatible one.
    virtual void AutoSize(CDC* pDC);
    virtual void SetEditText(const CString& strText);
    // Caption := the editor's text, directly (not undoable).
    virtual void CommitEditText();
    // After a change of the zoom or of the text properties while editing.
    virtual void UpdateEditFont(CWnd* pViewWnd, double dZoom = 1.0);
    virtual void GetCharSize(CDC* pDC, int& nWidth, int& nHeight);
    virtual void NotifyOwner();
    virtual CRect GetUnrotatedRect();
    // A length in points as logical units of the DC (a null DC: the screen).
    virtual int PointsToLogical(int nPoints, CDC* pDC, BOOL bVertical);
    virtual void DrawTextBody(CDC* pDC);
    // Places and sizes the editor over the text area.
    virtual void LayoutEditWindow(CDC* pDC, const CRect& rc);

    // DrawText format flags of the shape: word-break or single-line, and
    // the alignment.
    UINT GetTextFormat() const;
    // For the view's control-colour handler: the fill colour as the DC's
    // background, and the fill brush (null without a property record).
    HBRUSH OnCtlColor(CDC* pDC);

    BOOL GetAutoSize() const { return m_bAutoSize; }
    void SetAutoSize(BOOL b) { m_bAutoSize = b; }
    CFOTextEdit* GetEditWnd() const { return m_pEdit; }
    BOOL IsEditing() const { return m_pEdit != nullptr; }
    CWnd* GetViewWnd() const { return m_pViewWnd; }
    CFODrawShape* GetOwnerShape() const { return m_pOwnerShape; }
    void SetOwnerShape(CFODrawShape* pOwner) { m_pOwnerShape = pOwner; }
    // The editor's text while editing, else the caption.
    CString GetEditOrCaptionText() const;

protected:
    DWORD ComputeEditStyle() const;
    // A new font for the editor: the shape's font at the view's zoom.
    CFont* CreateEditFont(double dZoom);
    // Turns the shape by nAngle about its centre, keeping the centre.
    void TurnInPlace(int nAngle);
    CString GetCaption() const;

    CFOTextEdit* m_pEdit;
    CWnd* m_pViewWnd;
    CFODrawShape* m_pOwnerShape;
    CPen m_penBullet;
    CBrush m_brushBullet;
    int m_nSavedAngle;
    COLORREF m_crBulletSeen;
    int m_nBulletTypeSeen;
    BOOL m_bBulletStale;
    CFont* m_pEditFont;
    BOOL m_bAutoSize;
};
