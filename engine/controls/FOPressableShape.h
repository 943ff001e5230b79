// The input of a control picture that can be pushed (the push button, the
// hyperlink, the radio group): a left-button press shows it pressed, the
// mouse moving off and back while the button is held takes the look away
// and back, the release ends it (and runs the click action when it comes up
// over the shape), and the space bar presses and releases it without any
// click action. Other input does nothing, not even the cursor.
#pragma once

#include "engine/controls/FOControlShapeSupport.h"

template<class TBase>
class CFOPressableShape : public TBase
{
public:
    void OnChar(UINT, UINT, UINT) override {}
    void OnLButtonDown(UINT, CPoint) override
    {
        this->ApplyCursor();
        m_press.ButtonDown();
        this->InvalidateBounds();
    }
    void OnLButtonDblClk(UINT, CPoint) override {}
    void OnLButtonUp(UINT, CPoint point) override
    {
        // The action runs while the shape still looks pressed.
        FOReleaseOverControl(*this, point);
        m_press.ButtonUp();
        OnReleased();
        this->InvalidateBounds();
    }
    void OnRButtonDown(UINT, CPoint) override {}
    void OnRButtonDblClk(UINT, CPoint) override {}
    void OnRButtonUp(UINT, CPoint) override {}
    void OnMouseMove(UINT, CPoint point) override
    {
        this->ApplyCursor();
        if (m_press.MouseMove(FOIsInControl(*this, point)))
            this->InvalidateBounds();
    }
    void OnKeyDown(UINT nChar, UINT, UINT) override
    {
        if (m_press.KeyDown(nChar))
            this->InvalidateBounds();
    }
    void OnKeyUp(UINT nChar, UINT, UINT) override
    {
        if (!m_press.KeyUp(nChar))
            return;
        OnReleased();
        this->InvalidateBounds();
    }
    void ResetPressState() override
    {
        if (m_press.Reset())
            this->InvalidateBounds();
    }

    virtual void SetMouseCapture(BOOL bOn) { FOSetShapeMouseCapture(*this, bOn); }
    // Called when a press ends by a release, just before the repaint.
    virtual void OnReleased() {}

    BOOL IsPressed() const { return m_press.IsPressed(); }
    BOOL IsTracking() const { return m_press.IsTracking(); }

protected:
    CFOPressableShape() = default;
    // The source's look is not copied (FOPressState starts idle), but its
    // owner window is: the copy repaints where the source did.
    CFOPressableShape(const CFOPressableShape& source) : TBase(source) { this->m_pOwnerWnd = source.GetOwnerWnd(); }

    FOPressState m_press;
};
