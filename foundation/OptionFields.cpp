/*
 * Moves single option values between memory and an archive; the archive's own direction decides
 * whether a call writes the value out or overwrites it.
 */
#include "foundation/OptionFields.h"

#include "foundation/HotKey.h"
#include "framework/Archive.h"

namespace optionfields {

void Field(CArchive& ar, int& value)
{
    if (ar.IsStoring())
        ar << value;
    else
        ar >> value;
}

void Field(CArchive& ar, COLORREF& value)
{
    if (ar.IsStoring())
        ar << static_cast<DWORD>(value);
    else
        ar >> value;
}

void Field(CArchive& ar, CString& value)
{
    if (ar.IsStoring())
        ar << value;
    else
        ar >> value;
}

void Field(CArchive& ar, CRect& value)
{
    // The edges travel as int copies; when storing, SetRect merely puts the same values back.
    int edges[4] = {value.left, value.top, value.right, value.bottom};
    for (int& edge : edges)
        Field(ar, edge);
    value.SetRect(edges[0], edges[1], edges[2], edges[3]);
}

void Field(CArchive& ar, CHotKey& key)
{
    key.Serialize(ar);
}

} // namespace optionfields
