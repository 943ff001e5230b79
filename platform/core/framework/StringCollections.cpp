/*
 * Supplies the out-of-class definitions that the string collections' DECLARE_SERIAL lines call
 * for.
 */
#include "framework/StringCollections.h"

IMPLEMENT_SERIAL(CStringArray, CObject, 0)
IMPLEMENT_SERIAL(CStringList, CObject, 0)
IMPLEMENT_SERIAL(CMapStringToString, CObject, 0)
