// A shape that stands for a real child window on the page. The shape keeps
// the window's place, size and visibility in step with the page each time
// it draws; the view asks it to attach its window when it shows the page
// and to detach it when it leaves, and design mode disables the window.
// This class attaches no window itself: a page that holds one shows the
// placeholder rectangle until a derived class creates a window for it.
#pragma once

#include "engine/base/FOShapeKinds.h"
#include "engine/shapes/FODrawShape.h"

class CWnd;

class CFOWndControlShape : public CFODrawShape, public IFOWndControl
{
    DECLARE_SERIAL(CFOWndControlShape)
public:
    explicit CFOWndControlShape(int nValue = 1);
    // Starts without a window: copies never share one.
    CFOWndControlShape(const CFOWndControlShape& source);
    // Destroys and deletes the window first.
    ~CFOWndControlShape() override;

    // The drawing shape's record, the rectangle (16 bytes) and the value.
    // The window is never stored.
    void Serialize(CArchive& ar) override;
    BOOL SaveToFile(LPCTSTR lpszPathName) override;
    BOOL LoadFromFile(LPCTSTR lpszPathName) override;
    // The rectangle's corners become the shape's four points.
    void Create(const RECT& rcPos, CString strCaption) override;
    CFODrawShape* Copy() const override;
    void DrawShadow(CDC* pDC) override;
    void DrawFlat(CDC* pDC) override;
    void DrawBody(CDC* pDC) override;

    // Asked to create and attach the hosted window for the view; the base
    // attaches nothing and answers 0.
    virtual int AttachWindow(CWnd* pView);
    // Destroys and forgets a held window; answers 1 either way.
    virtual int DetachWindow();

    void EnableControlWindow(BOOL bEnable) override;

    CWnd* GetWindow() const { return m_pWnd; }
    // Takes over pWnd (a derived class's AttachWindow); a window held
    // before is destroyed.
    void SetWindow(CWnd* pWnd);
    int GetValue() const { return m_nValue; }
    void SetValue(int nValue) { m_nValue = nValue; }
    const RECT& GetControlRect() const { return m_rcControl; }
    void SetControlRect(const RECT& rc) { m_rcControl = rc; }

protected:
    // The placeholder rectangle, or the window moved over the shape.
    void DrawControl(CDC* pDC);

    CWnd* m_pWnd;
    // Kept for derived classes: stored and copied, read by nothing here.
    int m_nValue;
    RECT m_rcControl;
};
