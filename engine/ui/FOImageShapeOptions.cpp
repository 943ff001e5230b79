// The picture shape's options dialog. The shape's other code stays free of
// dialogs: this one member is defined with the dialogs it opens.
#include "engine/shapes/FOImageShape.h"
#include "engine/ui/FOImageFillProp.h"

void CFOImageShape::EditOptions()
{
    CFOImageFillProp dialog(GetOwnerWnd());
    dialog.m_bTransparent = IsTransparent();
    dialog.m_crTransparent = GetTransparentColor();
    if (dialog.DoModal() != IDOK)
        return;
    SetTransparentColor(dialog.m_crTransparent);
    SetTransparent(dialog.m_bTransparent);
    Invalidate();
}
