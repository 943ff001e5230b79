/*
 * Supplies the run-time class definitions of the number arrays, CUIntArray's without
 * serialization.
 */
#include "framework/ValueArrays.h"

IMPLEMENT_SERIAL(CByteArray, CObject, 0)
IMPLEMENT_SERIAL(CWordArray, CObject, 0)
IMPLEMENT_SERIAL(CDWordArray, CObject, 0)
IMPLEMENT_DYNAMIC(CUIntArray, CObject)
