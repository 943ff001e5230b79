#include "engine/model/FOEngineClasses.h"

#include "engine/model/FOBackShape.h"
#include "engine/model/FOBaseProperties.h"
#include "engine/model/FOBitmap.h"
#include "engine/model/FOCompList.h"
#include "engine/model/FODataModel.h"
#include "engine/model/FODrawImage.h"
#include "engine/model/FOFormProperties.h"
#include "engine/model/FOImageIcon.h"
#include "engine/shapes/FOArea.h"
#include "engine/shapes/FOBaseShape.h"
#include "engine/shapes/FOCompProperties.h"
#include "engine/shapes/FOCompositeShape.h"
#include "engine/shapes/FODrawPortsShape.h"
#include "engine/shapes/FODib.h"
#include "engine/shapes/FODrawShape.h"
#include "engine/shapes/FOEMFShape.h"
#include "engine/shapes/FOGroupShape.h"
#include "engine/shapes/FOIUnknown.h"
#include "engine/shapes/FOImageShape.h"
#include "engine/shapes/FOImageMetaFile.h"
#include "engine/shapes/FOMatrix.h"
#include "engine/shapes/FOPageProperties.h"
#include "engine/shapes/FOPortShape.h"
#include "engine/shapes/FORectShape.h"
#include "engine/shapes/FOStaticShape.h"
#include "engine/shapes/FOWMFShape.h"
#include "engine/view/FODrawView.h"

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
    RUNTIME_CLASS(CFOImageMetaFile),
    RUNTIME_CLASS(CDib),
    // the editing view: never stored, but created through its run-time class
    RUNTIME_CLASS(CFODrawView),
};
}

const CRuntimeClass* const* FOEngineClasses(int* pCount)
{
    if (pCount)
        *pCount = static_cast<int>(sizeof(kClasses) / sizeof(kClasses[0]));
    return kClasses;
}
