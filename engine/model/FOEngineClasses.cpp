#include "engine/model/FOEngineClasses.h"

#include "engine/model/FOBaseProperties.h"
#include "engine/model/FOFormProperties.h"
#include "engine/shapes/FOArea.h"
#include "engine/shapes/FOCompProperties.h"
#include "engine/shapes/FOMatrix.h"
#include "engine/shapes/FOPageProperties.h"

namespace {
// A new stored class adds its line here.
const CRuntimeClass* const kClasses[] = {
    // model and pages
    RUNTIME_CLASS(CFOFormProperties),
    RUNTIME_CLASS(CFOPageProperties),
    RUNTIME_CLASS(CFOBaseProperties),
    RUNTIME_CLASS(CFOCompProperties),
    // shape core
    RUNTIME_CLASS(CFOArea),
    RUNTIME_CLASS(CFOSmallArea),
    RUNTIME_CLASS(CFOMatrix),
};
}

const CRuntimeClass* const* FOEngineClasses(int* pCount)
{
    if (pCount)
        *pCount = static_cast<int>(sizeof(kClasses) / sizeof(kClasses[0]));
    return kClasses;
}
