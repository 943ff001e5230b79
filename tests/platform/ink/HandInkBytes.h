// Ink bytes of the stand-in ink written out by hand, field by field, for
// fixtures: "QINK", version 1, the stroke count, then per stroke colour,
// width (float), point count and the points.
#pragma once

#include "ink/InkInterfaces.h"

#include <cstring>
#include <vector>

namespace inktest {

struct HandStroke
{
    COLORREF colour;
    float width;
    std::vector<POINT> points;
};

inline void PutInt(std::vector<BYTE>& out, DWORD v)
{
    const BYTE* p = reinterpret_cast<const BYTE*>(&v);
    out.insert(out.end(), p, p + 4);
}

inline std::vector<BYTE> HandInkBytes(const std::vector<HandStroke>& strokes, DWORD claimedCount = 0xFFFFFFFF)
{
    std::vector<BYTE> out = {'Q', 'I', 'N', 'K'};
    PutInt(out, 1);
    PutInt(out, claimedCount != 0xFFFFFFFF ? claimedCount : static_cast<DWORD>(strokes.size()));
    for (const HandStroke& s : strokes) {
        DWORD width = 0;
        std::memcpy(&width, &s.width, 4);
        PutInt(out, s.colour);
        PutInt(out, width);
        PutInt(out, static_cast<DWORD>(s.points.size()));
        for (const POINT& p : s.points) {
            PutInt(out, static_cast<DWORD>(p.x));
            PutInt(out, static_cast<DWORD>(p.y));
        }
    }
    return out;
}

// A safe array of longs: x and y of each point in turn, as CreateStroke
// takes packet data. The caller clears the variant.
inline VARIANT PacketData(const std::vector<POINT>& points)
{
    VARIANT v;
    ::VariantInit(&v);
    SAFEARRAY* array = ::SafeArrayCreateVector(VT_I4, 0, static_cast<ULONG>(points.size() * 2));
    long* values = nullptr;
    ::SafeArrayAccessData(array, reinterpret_cast<void**>(&values));
    for (size_t i = 0; i < points.size(); ++i) {
        values[2 * i] = points[i].x;
        values[2 * i + 1] = points[i].y;
    }
    ::SafeArrayUnaccessData(array);
    v.vt = VT_ARRAY | VT_I4;
    v.parray = array;
    return v;
}

// The bytes of an ink object's Save.
inline std::vector<BYTE> SavedBytes(IInkDisp* ink)
{
    std::vector<BYTE> bytes;
    VARIANT v;
    ::VariantInit(&v);
    if (FAILED(ink->Save(IPF_InkSerializedFormat, IPCM_Default, &v)) || v.vt != (VT_ARRAY | VT_UI1))
        return bytes;
    BYTE* data = nullptr;
    ::SafeArrayAccessData(v.parray, reinterpret_cast<void**>(&data));
    bytes.assign(data, data + v.parray->rgsabound[0].cElements);
    ::SafeArrayUnaccessData(v.parray);
    ::VariantClear(&v);
    return bytes;
}

inline HRESULT LoadBytes(IInkDisp* ink, const std::vector<BYTE>& bytes)
{
    VARIANT v;
    ::VariantInit(&v);
    v.vt = VT_ARRAY | VT_UI1;
    v.parray = ::SafeArrayCreateVector(VT_UI1, 0, static_cast<ULONG>(bytes.size()));
    BYTE* data = nullptr;
    ::SafeArrayAccessData(v.parray, reinterpret_cast<void**>(&data));
    if (!bytes.empty())
        std::memcpy(data, bytes.data(), bytes.size());
    ::SafeArrayUnaccessData(v.parray);
    const HRESULT hr = ink->Load(v);
    ::VariantClear(&v);
    return hr;
}

inline long StrokeCount(IInkDisp* ink)
{
    IInkStrokes* strokes = nullptr;
    long count = -1;
    if (SUCCEEDED(ink->get_Strokes(&strokes)) && strokes) {
        strokes->get_Count(&count);
        strokes->Release();
    }
    return count;
}

} // namespace inktest
