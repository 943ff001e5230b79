/*
 * Keeps the holder count, which starts at 0 and takes no part in the archived record.
 */
#include "engine/base/FOIUnknown.h"

#include "framework/Archive.h"

IMPLEMENT_SERIAL(FOIUnknown, CObject, VERSIONABLE_SCHEMA | 3)

FOIUnknown::FOIUnknown() : m_nRefCount(0)
{
}

FOIUnknown::~FOIUnknown() = default;

int FOIUnknown::AddRef()
{
    return ++m_nRefCount;
}

int FOIUnknown::Release()
{
    if (m_nRefCount == 1)
    {
        // The destructor runs with the count already at 0.
        m_nRefCount = 0;
        delete this;
        return 0;
    }
    return --m_nRefCount;
}

void FOIUnknown::Serialize(CArchive& ar)
{
    CObject::Serialize(ar);
}
