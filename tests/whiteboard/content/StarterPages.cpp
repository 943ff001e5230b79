/*
 * Builds the starter tool-box files from a fixed table of shape types and texts. WritePages turns
 * each table page into a tool-box page, has DrawIcon paint every item by letting the engine create
 * and draw the real shape, and saves the result as a .trs file. One data model serves all the
 * shapes and gets its canvas before the first is made. An item joins its page only once its icon
 * exists. The first failure ends the run with FALSE, and pages saved before it stay on disk.
 */
#include "tests/whiteboard/content/StarterPages.h"

#include "engine/model/FODataModel.h"
#include "engine/shapes/FOCompProperties.h"
#include "engine/shapes/FODrawShape.h"
#include "engine/toolbox/FOToolBoxItem.h"
#include "engine/toolbox/FOToolBoxPage.h"
#include "framework/DC.h"
#include "framework/GdiObjects.h"

#include <windows.h>

#include <algorithm>

namespace starter {
namespace {

const int kIconSide = 32;

// The item's picture: the shape the item places, drawn as the factory makes
// it at a click and scaled into the icon with a small margin.
BOOL DrawIcon(CFODataModel& model, CFOToolBoxItem& item)
{
    // The empty rectangle stands for a click without a drag, so the factory picks the shape's
    // size. The real extent is therefore asked from the shape below.
    CFODrawShape* pShape = model.DoCreateShapeByType(item.m_nType, CRect(200, 200, 200, 200), CString());
    if (!pShape)
        return FALSE;
    pShape->SetModel(&model);
    CRect rc = pShape->GetRect();
    // Normalizing keeps width and height from being negative, and the two units added on each side
    // give even a flat line a height to scale.
    rc.NormalizeRect();
    rc.InflateRect(2, 2);
    // The longer side is used for both directions, which keeps the proportions although the
    // mapping mode would allow stretching. A box of 104 by 54 gets a window of 104 by 104 that
    // starts (104 - 54) / 2 = 25 above it, so it sits in the middle. The window maps to 30 pixels,
    // with one left free at each edge.
    const int side = std::max(rc.Width(), rc.Height());

    HDC hScreen = ::GetDC(nullptr);
    HDC hdc = ::CreateCompatibleDC(hScreen);
    HBITMAP hBitmap = ::CreateCompatibleBitmap(hScreen, kIconSide, kIconSide);
    ::ReleaseDC(nullptr, hScreen);
    HGDIOBJ hOld = ::SelectObject(hdc, hBitmap);
    RECT all = {0, 0, kIconSide, kIconSide};
    ::FillRect(hdc, &all, static_cast<HBRUSH>(::GetStockObject(WHITE_BRUSH)));
    ::SetMapMode(hdc, MM_ANISOTROPIC);
    ::SetWindowOrgEx(hdc, rc.left - (side - rc.Width()) / 2, rc.top - (side - rc.Height()) / 2, nullptr);
    ::SetWindowExtEx(hdc, side, side, nullptr);
    ::SetViewportOrgEx(hdc, 1, 1, nullptr);
    ::SetViewportExtEx(hdc, kIconSide - 2, kIconSide - 2, nullptr);
    CDC dc;
    // The CDC only borrows the handle. Without the Detach after drawing, its destructor would
    // delete the DC that is still used below.
    dc.Attach(hdc);
    pShape->OnDraw(&dc);
    dc.Detach();
    ::SetMapMode(hdc, MM_TEXT);
    ::SelectObject(hdc, hOld);
    ::DeleteDC(hdc);
    pShape->Release();

    // FromHandle gives a wrapper that doesn't own the bitmap, hence the DeleteObject once the icon
    // is made. The bitmap was taken out of its DC beforehand, so it is free to be read and
    // deleted.
    CBitmap* pBitmap = CBitmap::FromHandle(hBitmap);
    const BOOL bMade = item.m_icon.CreateFromBitmap(nullptr, pBitmap);
    ::DeleteObject(hBitmap);
    item.m_nIconWidth = kIconSide;
    item.m_nIconHeight = kIconSide;
    return bMade;
}

} // namespace

const std::vector<Page>& Pages()
{
    // Built at the first call and kept until the program ends, so callers may hold on to the
    // reference.
    static const std::vector<Page> pages = {
        {L"Basic Shapes", L"Basic Shapes",
         {{30, L"Rectangle", L"A rectangle"}, {40, L"Round Rectangle", L"A rectangle with round corners"}, {23, L"Ellipse", L"An ellipse or a circle"},
          {54, L"Triangle", L"A triangle"}, {55, L"Right Triangle", L"A right triangle"}, {51, L"Diamond", L"A diamond"}, {53, L"Parallelogram", L"A parallelogram"},
          {52, L"Trapezoid", L"A trapezoid"}, {58, L"Pentagon", L"A pentagon"}, {56, L"Hexagon", L"A hexagon"}, {57, L"Cross", L"A cross"}, {59, L"Cube", L"A cube"},
          {70, L"Can", L"A can"}, {60, L"Bevel", L"A bevelled box"}, {61, L"Corner", L"A corner"}}},
        {L"Arrows and Stars", L"Arrows and Stars",
         {{62, L"Right Arrow", L"An arrow to the right"}, {63, L"Up Arrow", L"An arrow upwards"}, {64, L"Left-Right Arrow", L"An arrow both ways"},
          {65, L"Up-Down Arrow", L"An arrow up and down"}, {66, L"Quad Arrow", L"Arrows to four sides"}, {67, L"Three-Way Arrow", L"Arrows left, right and up"},
          {69, L"Star", L"A five-pointed star"}}},
        {L"Callouts and Lines", L"Callouts and Lines",
         {{68, L"Callout", L"A rectangular callout"}, {71, L"Round Callout", L"A round callout"}, {24, L"Line", L"A straight line"},
          {41, L"Dimension Line", L"A dimension line that shows its length"}, {2, L"Text", L"A line of text"}}},
        {L"Controls", L"Controls",
         {{5, L"Button", L"A push button"}, {19, L"Round Button", L"A round button"}, {6, L"Check Box", L"A check box"}, {7, L"Option Buttons", L"A group of option buttons"},
          {3, L"Edit Box", L"An edit box"}, {21, L"Edit With Button", L"An edit box with a button"}, {12, L"Spin Box", L"A spin box"}, {8, L"Combo Box", L"A combo box"},
          {9, L"List Box", L"A list box"}, {15, L"List View", L"A list with columns"}, {16, L"Tabs", L"Tabs"}, {14, L"Slider", L"A slider"},
          {13, L"Progress Bar", L"A progress bar"}, {10, L"Horizontal Scroll Bar", L"A horizontal scroll bar"}, {11, L"Vertical Scroll Bar", L"A vertical scroll bar"},
          {17, L"Calendar", L"A calendar"}, {32, L"Hyperlink", L"A hyperlink"}, {4, L"Frame", L"A group frame"}, {18, L"Separator", L"A separator"},
          {42, L"Table", L"A table"}}},
    };
    return pages;
}

BOOL WritePages(const CString& strFolder)
{
    ::CreateDirectoryW(strFolder, nullptr);
    // The result of CreateDirectory isn't looked at: it also fails when the folder is already
    // there, and a folder that can't be made shows when the first page is saved.
    CFODataModel model;
    model.SetCanvasRect(CRect(0, 0, 1000, 800));
    for (const Page& page : Pages())
    {
        CFOToolBoxPage toolBox;
        toolBox.SetCaption(page.caption);
        for (const Item& entry : page.items)
        {
            CFOToolBoxItem* pItem = new CFOToolBoxItem;
            pItem->m_nType = entry.nType;
            pItem->m_strCaption = entry.caption;
            pItem->m_strPrompt = entry.prompt;
            pItem->m_strDescription = entry.prompt;
            if (!DrawIcon(model, *pItem))
            {
                // The item is in no list yet, so nothing else would free it. After AddTail the
                // page holds the pointer and it must not be deleted here.
                delete pItem;
                return FALSE;
            }
            toolBox.m_items.AddTail(pItem);
        }
        CString path;
        path.Format(L"%s\\%s.trs", (LPCWSTR)strFolder, page.file);
        if (!toolBox.SaveToFile(path))
            return FALSE;
        // Saved: nothing left to write back when the page goes.
        toolBox.SetModified(FALSE);
        toolBox.m_strPath.Empty();
    }
    return TRUE;
}

} // namespace starter
