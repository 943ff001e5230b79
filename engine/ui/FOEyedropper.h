// The eyedropper of the engine's colour dialogs: the user drags it out of
// its holder (an icon static of the dialog) and the colour of the screen
// pixel under the pointer is read at every move. While it is dragged the
// dialog holds the capture, the pointer is the eyedropper cursor and the
// holder shows the picking icon.
#pragma once

#include "framework/Geometry.h"
#include "framework/Types.h"

class CFOEyedropper
{
public:
    // nHolderId: the icon static the eyedropper is dragged out of.
    explicit CFOEyedropper(int nHolderId);
    ~CFOEyedropper();

    // Shows the resting icon in the dialog's holder.
    void Attach(HWND hDlg);
    // Starts a drag when ptClient (dialog client coordinates) lies on the
    // holder; TRUE when it did.
    BOOL Begin(CPoint ptClient);
    // Ends a drag: capture released, cursor and icon back.
    void End();
    BOOL IsPicking() const { return m_bPicking; }
    // The colour of the screen pixel under the pointer; CLR_INVALID when it
    // cannot be read.
    static COLORREF ColorUnderCursor();

private:
    void ShowIcon(HICON hIcon);

    const int m_nHolderId;
    HWND m_hDlg;
    BOOL m_bPicking;
    HICON m_hDropperIcon;
    HICON m_hPickingIcon;
    HCURSOR m_hDropperCursor;
    HCURSOR m_hPreviousCursor;

    CFOEyedropper(const CFOEyedropper&) = delete;
    CFOEyedropper& operator=(const CFOEyedropper&) = delete;
};
