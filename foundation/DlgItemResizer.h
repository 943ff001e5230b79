// Keeps the controls of a resizable dialog or pane anchored to the edges of
// its client area. Register each control once its window exists, then call
// Resize from the dialog's size handler.
#pragma once

#include "framework/Types.h"

#include <vector>

class CWnd;

// Anchor bits. Both bits of an axis stretch the control along it; neither
// leaves it where it is on that axis.
enum DlgAnchor
{
    AnchorLeft = 0x1,   // the left edge stays where it was registered
    AnchorRight = 0x2,  // the right edge keeps its distance to the right side
    AnchorTop = 0x4,
    AnchorBottom = 0x8,
    AnchorHideOutside = 0x10, // hidden while not wholly inside the client area
};

struct DlgItemAnchor
{
    UINT nFlags;
    HWND hWnd;
    RECT rect; // at registration, in the parent's client coordinates
};

class CDlgItemResizer
{
public:
    virtual ~CDlgItemResizer() = default;

    // Registers the control with DlgAnchor bits (0 registers nothing). The
    // first registration takes the parent's client size as the size the
    // registered positions belong to.
    void Add(HWND control, UINT flags);
    void Add(CWnd* control, UINT flags);

    // Places every registered control for the dialog's present client size;
    // nothing while the dialog is minimised.
    void Resize(HWND dialog);
    void Resize(CWnd* dialog);

private:
    std::vector<DlgItemAnchor> m_anchors;
    int m_nRefWidth = 0;
    int m_nRefHeight = 0;
};
