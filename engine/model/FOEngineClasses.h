// The list of every model and shape class that can be created by name.
// Archives create objects by class name, which works only for classes linked
// into the program; naming them all here links them into every program that
// starts the engine. The editing view lies above the model and is linked by
// the programs that show it.
#pragma once

#include "framework/Object.h"

// The classes, and their number in *pCount when pCount is not null.
const CRuntimeClass* const* FOEngineClasses(int* pCount);
