/*
 * Turns growing to fit off for newly made cells; copies go through the base copy constructor and
 * do not reset it.
 */
#include "engine/controls/FOGridCellObject.h"

IMPLEMENT_SERIAL(CFOGridCellObject, CFOStaticShape, 0)

CFOGridCellObject::CFOGridCellObject()
{
    m_bAutoSize = FALSE;
}

CFOGridCellObject::CFOGridCellObject(const CFOGridCellObject& source) : CFOStaticShape(source)
{
}

CFOGridCellObject::~CFOGridCellObject() = default;

CFODrawShape* CFOGridCellObject::Copy() const
{
    return new CFOGridCellObject(*this);
}
