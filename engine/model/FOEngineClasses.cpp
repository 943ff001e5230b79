/*
 * Joins a fixed table of runtime classes with the line-end classes into one array and hands it out
 * as a pointer and a count. The table is plain static data; the line ends are fetched through
 * FOLineEndClasses on the first call to FOEngineClasses, and the joined list is then kept
 * unchanged for later calls. The entries are pointers to the classes' own static descriptions, so
 * nothing here creates or owns a class. FOGetGlobals calls in with a null count and drops the
 * result, since the reference to this code is what it needs.
 */
#include "engine/model/FOEngineClasses.h"

#include "engine/controls/FOBarShapes.h"
#include "engine/controls/FOButtonShape.h"
#include "engine/controls/FOCalendarMonth.h"
#include "engine/controls/FOCalendarShape.h"
#include "engine/controls/FOCheckShape.h"
#include "engine/controls/FOHyLinkShape.h"
#include "engine/controls/FOListBoxShapes.h"
#include "engine/controls/FOProgressCtrlShape.h"
#include "engine/controls/FORadioShape.h"
#include "engine/controls/FORoundButtonShape.h"
#include "engine/controls/FOStaticControlShapes.h"
#include "engine/controls/FOGridCellObject.h"
#include "engine/controls/FOGridShape.h"
#include "engine/controls/FOWndControlShape.h"
#include "engine/controls/FOTabShape.h"
#include "engine/controls/FOTabSubObj.h"
#include "engine/geometric/FOCanShape.h"
#include "engine/geometric/FOEllipseShape.h"
#include "engine/geometric/FOFacedShapes.h"
#include "engine/geometric/FOOutlineShapes.h"
#include "engine/geometric/FORoundRectShape.h"
#include "engine/lines/FOBezierLineShape.h"
#include "engine/lines/FOConnectorLinks.h"
#include "engine/lines/FODimLineShape.h"
#include "engine/lines/FOFreeLineShape.h"
#include "engine/lines/FOLineEndKinds.h"
#include "engine/lines/FOLineShape.h"
#include "engine/lines/FOLinkShape.h"
#include "engine/lines/FOPaintLineShape.h"
#include "engine/lines/FOPolygonShapes.h"
#include "engine/model/FOBackShape.h"
#include "engine/base/FOBaseProperties.h"
#include "engine/base/FOBitmap.h"
#include "engine/base/FOCompList.h"
#include "engine/model/FODataModel.h"
#include "engine/base/FODrawImage.h"
#include "engine/model/FOFormProperties.h"
#include "engine/base/FOImageIcon.h"
#include "engine/model/FOMultiPageModel.h"
#include "engine/model/FOMultiPageModelManager.h"
#include "engine/shapes/FOArea.h"
#include "engine/shapes/FOBaseShape.h"
#include "engine/shapes/FOCompProperties.h"
#include "engine/shapes/FOCompositeShape.h"
#include "engine/shapes/FODrawPortsShape.h"
#include "engine/shapes/FODib.h"
#include "engine/shapes/FODrawShape.h"
#include "engine/shapes/FOEMFShape.h"
#include "engine/shapes/FOGroupShape.h"
#include "engine/base/FOIUnknown.h"
#include "engine/shapes/FOImageShape.h"
#include "engine/shapes/FOImageMetaFile.h"
#include "engine/shapes/FOMatrix.h"
#include "engine/shapes/FOPageProperties.h"
#include "engine/shapes/FOPortShape.h"
#include "engine/shapes/FORectShape.h"
#include "engine/shapes/FOShapeActor.h"
#include "engine/shapes/FOStaticShape.h"
#include "engine/shapes/FOWMFShape.h"

#include <iterator>
#include <vector>

namespace {
// A new class declared with DECLARE_SERIAL or DECLARE_DYNCREATE adds its line
// here (and its include above).
const CRuntimeClass* const kClasses[] = {
    // model and pages
    RUNTIME_CLASS(CFOBackShape),
    RUNTIME_CLASS(CFOBitmap),
    RUNTIME_CLASS(CFOImageIcon),
    RUNTIME_CLASS(CFODrawImage),
    RUNTIME_CLASS(CFOFormProperties),
    RUNTIME_CLASS(CFODataModel),
    RUNTIME_CLASS(CFOMultiPageModel),
    RUNTIME_CLASS(CFOMultiPageModelManager),
    RUNTIME_CLASS(CFOCompList),
    RUNTIME_CLASS(CFOPageProperties),
    RUNTIME_CLASS(CFOBaseProperties),
    RUNTIME_CLASS(CFOCompProperties),
    // shape core
    RUNTIME_CLASS(FOIUnknown),
    RUNTIME_CLASS(CFOBaseShape),
    RUNTIME_CLASS(CFODrawShape),
    RUNTIME_CLASS(CFODrawPortsShape),
    RUNTIME_CLASS(CFORectShape),
    RUNTIME_CLASS(CFOGroupShape),
    RUNTIME_CLASS(CFOCompositeShape),
    RUNTIME_CLASS(CFOEMFShape),
    RUNTIME_CLASS(CFOWMFShape),
    RUNTIME_CLASS(CFOStaticShape),
    RUNTIME_CLASS(CFOImageShape),
    RUNTIME_CLASS(CFOPortShape),
    RUNTIME_CLASS(CFOArea),
    RUNTIME_CLASS(CFOSmallArea),
    RUNTIME_CLASS(CFOMatrix),
    RUNTIME_CLASS(CFOShapeActor),
    // line shapes (their line ends come from FOLineEndClasses)
    RUNTIME_CLASS(CFOLineShape),
    RUNTIME_CLASS(CFOFreeLineShape),
    RUNTIME_CLASS(CFOLinkShape),
    RUNTIME_CLASS(CFOPaintLineShape),
    RUNTIME_CLASS(CFOBezierLineShape),
    RUNTIME_CLASS(CFOCloseBezierShape),
    RUNTIME_CLASS(CFOPolygonShape),
    RUNTIME_CLASS(CFODimLineShape),
    RUNTIME_CLASS(CFOUpRightLinkShape),
    RUNTIME_CLASS(CFOCornerLinkShape),
    RUNTIME_CLASS(CFOBezierLinkShape),
    RUNTIME_CLASS(CFOImageMetaFile),
    RUNTIME_CLASS(CDib),
    // geometric shapes
    RUNTIME_CLASS(CFOEllipseShape),
    RUNTIME_CLASS(CFORoundRectShape),
    RUNTIME_CLASS(CFODiamondShape),
    RUNTIME_CLASS(CFOTrapezoidShape),
    RUNTIME_CLASS(CFOParallelogramShape),
    RUNTIME_CLASS(CFOTriangleShape),
    RUNTIME_CLASS(CFORightTriangleShape),
    RUNTIME_CLASS(CFOHexagonShape),
    RUNTIME_CLASS(CFOCrossShape),
    RUNTIME_CLASS(CFOPentagonShape),
    RUNTIME_CLASS(CFOCubeShape),
    RUNTIME_CLASS(CFOBevelShape),
    RUNTIME_CLASS(CFOCornerShape),
    RUNTIME_CLASS(CFORightArrowShape),
    RUNTIME_CLASS(CFOTopArrowShape),
    RUNTIME_CLASS(CFOLeftRightArrowShape),
    RUNTIME_CLASS(CFOUpDownArrowShape),
    RUNTIME_CLASS(CFOQuadArrowShape),
    RUNTIME_CLASS(CFOLeftRightUpArrowShape),
    RUNTIME_CLASS(CFORectCalloutShape),
    RUNTIME_CLASS(CFOFiveStarShape),
    RUNTIME_CLASS(CFOCanShape),
    RUNTIME_CLASS(CFORondCalloutShape),
    // control-like shapes
    RUNTIME_CLASS(CFOStaticRectShape),
    RUNTIME_CLASS(CFOEditBoxShape),
    RUNTIME_CLASS(CFOFrameShape),
    RUNTIME_CLASS(CFOButtonShape),
    RUNTIME_CLASS(CFOCheckShape),
    RUNTIME_CLASS(CFORadioShape),
    RUNTIME_CLASS(CFOComboBoxShape),
    RUNTIME_CLASS(CFOListBoxShape),
    RUNTIME_CLASS(CFOSeparatorShape),
    RUNTIME_CLASS(CFOMarqueeShape),
    RUNTIME_CLASS(CFOEditWithButtonShape),
    RUNTIME_CLASS(CFOHyLinkShape),
    // tables and window-control shapes
    RUNTIME_CLASS(CFOGridShape),
    RUNTIME_CLASS(CFOGridCellObject),
    RUNTIME_CLASS(CFOWndControlShape),
    RUNTIME_CLASS(CFORoundButtonShape),
    RUNTIME_CLASS(CFOTabShape),
    RUNTIME_CLASS(CFOTabSubObj),
    RUNTIME_CLASS(CFOCalendarShape),
    RUNTIME_CLASS(CFOYueObj),
    RUNTIME_CLASS(CFODayObj),
    RUNTIME_CLASS(CFOHorzScrollBarShape),
    RUNTIME_CLASS(CFOVertScrollBarShape),
    RUNTIME_CLASS(CFOSpinEditShape),
    RUNTIME_CLASS(CFOProgressCtrlShape),
    RUNTIME_CLASS(CFOSliderShape),
    RUNTIME_CLASS(CFOListCtrlShape),
};
}

// Returns the same array on each call. It belongs to this function: callers must not free it, and
// must not use it once static objects are being destroyed at exit. There is no null entry to mark
// the end, so a caller that walks the array must ask for the count. The order is that of the
// table, followed by the line ends as FOLineEndClasses gives them; nothing is sorted and
// duplicates are not removed, so a class listed in both places would appear twice.
const CRuntimeClass* const* FOEngineClasses(int* pCount)
{
    // A static inside the function is built on the first call, and the language makes other
    // threads wait until it is ready. Building it here and not at namespace scope also means that
    // the table and the line-end list are read when someone asks, not at a point in program start
    // that depends on the order in which source files are initialised.
    static const std::vector<const CRuntimeClass*> all = [] {
        // The length comes from the array itself, so a line added to the table needs no number
        // changed here.
        std::vector<const CRuntimeClass*> v(std::begin(kClasses), std::end(kClasses));
        // Starts at zero so that the insert below adds nothing if no count is written.
        int nEnds = 0;
        const CRuntimeClass* const* ends = FOLineEndClasses(&nEnds);
        // Copies the pointers, not the classes, so the array behind ends is not needed afterwards.
        // With 90 classes in the table and 5 line ends, the line ends take indexes 90 to 94 and
        // the count is 95.
        v.insert(v.end(), ends, ends + nEnds);
        return v;
    }();
    // Written on each call that passes a pointer, not just on the one that builds the list.
    if (pCount)
        *pCount = static_cast<int>(all.size());
    // The address stays good between calls because the vector is const and never grows again.
    return all.data();
}
