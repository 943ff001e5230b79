/*
 * Swaps the placeholder buttons of a loaded tool bar for working ones. ResetFrameToolbar walks the
 * live bars of one resource, finds the commands listed for it in kReplacements and has MakeButton
 * build each new button around a copied pop-up. The line-format bar also gets its slider, and the
 * returned count adds up what ReplaceButton reported.
 */
#include "whiteboard/app/FrameToolbarReset.h"

#include "framework/BCGPSliderButton.h"
#include "whiteboard/app/FoToolbarMenuButton.h"
#include "whiteboard/res/DrawToolBarRes.h"

#include <iterator>

namespace {

enum class ButtonKind
{
    ProgramMenu, // never drops its menu
    KitMenu,     // drops its menu from the arrow
};

struct Replacement
{
    UINT nResource;
    UINT nCommand;
    ButtonKind kind;
    int nPopup; // position in menu 353
    int iImage;
};

const Replacement kReplacements[] = {
    {IDR_DRAWTOOLS_BAR, 32776, ButtonKind::ProgramMenu, 13, 6},         // "LINE"
    {IDR_DRAWTOOLS_BAR, 32786, ButtonKind::KitMenu, 15, 5},             // "Paintline"
    {IDR_ATTENTION2_BAR, 32775, ButtonKind::KitMenu, 10, 2},            // "Zoom"
    {IDR_ATTENTION2_BAR, ID_SCREEN_CAPTURE, ButtonKind::KitMenu, 16, 3}, // "Capture"
    {IDR_LINEFORMAT_BAR, ID_LINE_WIDTH, ButtonKind::ProgramMenu, 11, 0}, // "LINEWIDTH"
    {IDR_LINEFORMAT_BAR, ID_LINE_TYPE, ButtonKind::ProgramMenu, 12, 1},  // "LINETYPE"
};

const int kSliderWidth = 70;

CBCGPToolbarButton* MakeButton(const Replacement& entry, HMENU hMainPopup)
{
    // Without a main menu, or without a pop-up at that position, the source handle is null.
    HMENU hSource = hMainPopup ? ::GetSubMenu(hMainPopup, entry.nPopup) : nullptr;
    // The button takes ownership of its menu, so it gets a copy and the main menu keeps its own
    // pop-up.
    HMENU hMenu = CBCGPToolbarMenuButton::CopyMenu(hSource);
    if (entry.kind == ButtonKind::ProgramMenu)
        return new CFoToolbarMenuButton(entry.nCommand, hMenu, entry.iImage);
    return new CBCGPToolbarMenuButton(entry.nCommand, hMenu, entry.iImage, TRUE);
}

} // namespace

int ResetFrameToolbar(UINT nResource, HMENU hMainPopup, int nTransparency)
{
    int nReplaced = 0;
    for (CBCGPToolBar* pBar : CBCGPToolBar::GetAllToolbars()) {
        if (pBar->GetResourceID() != nResource || pBar->GetSafeHwnd() == nullptr)
            continue;
        // The bar is asked for the command first, so a button and its menu are made only where a
        // placeholder is found.
        for (const Replacement& entry : kReplacements)
            if (entry.nResource == nResource && pBar->CommandToIndex(entry.nCommand) >= 0)
                nReplaced += pBar->ReplaceButton(entry.nCommand, MakeButton(entry, hMainPopup));
        if (nResource == IDR_LINEFORMAT_BAR && pBar->CommandToIndex(ID_TRANSPARENCY_SLIDER) >= 0) {
            CBCGPSliderButton* pSlider = new CBCGPSliderButton(ID_TRANSPARENCY_SLIDER, -1, 0, kSliderWidth);
            pSlider->SetRange(0, 100);
            pSlider->SetValue(nTransparency, FALSE);
            nReplaced += pBar->ReplaceButton(ID_TRANSPARENCY_SLIDER, pSlider);
        }
    }
    return nReplaced;
}
