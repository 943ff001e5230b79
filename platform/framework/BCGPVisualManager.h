// The kit's drawing of bars and dialogs, in one replaceable object: a
// program sets its own manager as the default and every bar asks it how to
// fill itself. The kit's own manager draws in the system's colours, which
// is also what a program's manager falls back to where its colours would
// not show (a high-contrast scheme, a palette display).
#pragma once

#include "framework/Geometry.h"
#include "framework/Object.h"

class CDC;
class CWnd;

// What the looks depend on in the system; replaceable where the system
// cannot be switched into a state to be shown.
class CBCGPDisplayState
{
public:
    virtual ~CBCGPDisplayState() = default;
    // A high-contrast scheme is on.
    virtual BOOL IsHighContrast() const;
    // The colour depth of the device behind pDC (bits per pixel).
    virtual int GetBitsPerPixel(CDC* pDC) const;

    // The state in use; pState null goes back to the system's.
    static CBCGPDisplayState& Get();
    static void Set(CBCGPDisplayState* pState);
};

class CBCGPVisualManager : public CObject
{
    DECLARE_DYNCREATE(CBCGPVisualManager)
public:
    CBCGPVisualManager() = default;
    ~CBCGPVisualManager() override = default;

    // The default manager (not owned); the kit's own while none is set.
    static CBCGPVisualManager* GetInstance();
    static void SetDefaultManager(CBCGPVisualManager* pManager);

    // A bar's background (client or non-client area).
    virtual void OnFillBarBackground(CDC* pDC, CWnd* pBar, CRect rectClient, CRect rectClip, BOOL bNCArea);
    // A dialog drawn in the manager's style.
    virtual void OnFillDialogBackground(CDC* pDC, CWnd* pDlg, const CRect& rect);
    // A highlighted area: a band fill with a frame one pixel inside.
    virtual void OnFillHighlightedArea(CDC* pDC, const CRect& rect);
    // The frame of a control: two frames, one inside the other.
    virtual void OnDrawControlBorder(CDC* pDC, const CRect& rect);
    // A caption bar's area; the colour of the caption's text.
    virtual COLORREF OnFillCaptionBarArea(CDC* pDC, const CRect& rect);

protected:
    // The face colour with a frame one pixel inside.
    static void FillFramed(CDC* pDC, const CRect& rect, COLORREF topLeft, COLORREF bottomRight);
    // A frame (top-left, bottom-right colours) and one inside it.
    static void DrawTwoFrames(CDC* pDC, const CRect& rect, const COLORREF outer[2], const COLORREF inner[2]);
};

// The kit's flat look: the same system colours, with flat shadow-coloured
// frames where the classic look draws raised and sunken edges.
class CBCGPWinXPVisualManager : public CBCGPVisualManager
{
    DECLARE_DYNCREATE(CBCGPWinXPVisualManager)
public:
    void OnFillHighlightedArea(CDC* pDC, const CRect& rect) override;
    void OnDrawControlBorder(CDC* pDC, const CRect& rect) override;
};
