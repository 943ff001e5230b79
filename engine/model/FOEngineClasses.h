// The list of every engine class that can be created by name: the stored
// ones and the editing view. Archives create objects by class name, which
// works only for classes linked into the program; naming them all here links
// them into every program that starts the engine.
#pragma once

#include "framework/Object.h"

// The classes, and their number in *pCount when pCount is not null.
const CRuntimeClass* const* FOEngineClasses(int* pCount);
