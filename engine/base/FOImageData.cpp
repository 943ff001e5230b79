/*
 * Looks for an equal picture by walking the list, appends the new one when none matches, and uses
 * each append as the occasion to prune.
 */
#include "engine/base/FOImageData.h"

#include "framework/Exceptions.h"

template<> void AFXAPI SerializeElements<CFODrawImagePtr>(CArchive&, CFODrawImagePtr*, INT_PTR)
{
    AfxThrowNotSupportedException();
}

CFOImageData::CFOImageData() : CList(10)
{
}

CFOImageData::~CFOImageData() = default;

CFODrawImagePtr CFOImageData::AddImage(const CFODrawImagePtr& pImage)
{
    if (pImage.IsNull())
        return pImage;
    for (POSITION pos = GetHeadPosition(); pos;)
    {
        const CFODrawImagePtr& listed = GetNext(pos);
        // The same object matches at once; otherwise pixels are compared only after IsEqual holds.
        if (listed.Get() == pImage.Get() ||
            (listed->IsEqual(*pImage) && listed->GetImage().IsSameImage(pImage->GetImage())))
            return listed;
    }
    AddTail(pImage);
    // The caller and the list both hold the new picture, so the pruning spares it.
    RemoveUnused();
    return pImage;
}

void CFOImageData::RemoveUnused()
{
    for (POSITION pos = GetHeadPosition(); pos;)
    {
        // GetNext moves pos on first, so removing this element does not break the walk.
        POSITION at = pos;
        const CFODrawImagePtr& listed = GetNext(pos);
        if (listed->GetRefCount() <= 1)
            RemoveAt(at);
    }
}

void CFOImageData::Serialize(CArchive&)
{
    AfxThrowNotSupportedException();
}

CFOImageData& FOGetImageData()
{
    static CFOImageData data;
    return data;
}

namespace {
// Made during static initialisation with the engine's other shared data.
CFOImageData& g_forceImageData = FOGetImageData();
}
