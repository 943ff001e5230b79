// Where the engine's shared drawing data lives. It is made here, above the
// shapes, because making it also links every stored engine class: archives
// create shapes by class name, and a program that starts the engine must
// carry every class a document may name.
#include "engine/base/DiagramGlobals.h"
#include "engine/model/FOEngineClasses.h"

DiagramGlobals& FOGetGlobals()
{
    static const bool bLinked = (FOEngineClasses(nullptr), true);
    (void)bLinked;
    static DiagramGlobals globals;
    return globals;
}

void FOInit()
{
    FOGetGlobals().Initialize();
}
