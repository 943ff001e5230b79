// Helpers of the line tests: points compared as lists, shapes stored to and
// loaded from bytes, and stored values appended to hand-written fixtures.
#pragma once

#include "engine/shapes/FODrawShape.h"
#include "tests/engine/ArchiveBytes.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

using Pts = std::vector<std::pair<int, int>>;

inline Pts ToPts(const POINT* p, int n)
{
    Pts out;
    for (int i = 0; i < n; ++i)
        out.emplace_back(p[i].x, p[i].y);
    return out;
}

inline Pts PointsOf(CFODrawShape& shape)
{
    return ToPts(shape.GetPointData(), shape.GetPointCount());
}

inline std::vector<POINT> ToPoints(const Pts& pts)
{
    std::vector<POINT> out;
    for (const auto& p : pts)
        out.push_back(POINT{p.first, p.second});
    return out;
}

inline std::vector<BYTE> StoreObject(CObject& object)
{
    return StoreBytes([&](CArchive& ar) { object.Serialize(ar); });
}

inline void PutInt(std::vector<BYTE>& b, int v)
{
    const BYTE* p = reinterpret_cast<const BYTE*>(&v);
    b.insert(b.end(), p, p + 4);
}

inline void PutWord(std::vector<BYTE>& b, WORD v)
{
    b.push_back(static_cast<BYTE>(v & 0xFF));
    b.push_back(static_cast<BYTE>(v >> 8));
}

inline void PutDouble(std::vector<BYTE>& b, double v)
{
    const BYTE* p = reinterpret_cast<const BYTE*>(&v);
    b.insert(b.end(), p, p + 8);
}

inline void PutFloat(std::vector<BYTE>& b, float v)
{
    const BYTE* p = reinterpret_cast<const BYTE*>(&v);
    b.insert(b.end(), p, p + 4);
}

// Where two byte lists first differ, for failure messages.
inline std::string FirstDifference(const std::vector<BYTE>& a, const std::vector<BYTE>& b)
{
    size_t i = 0;
    while (i < a.size() && i < b.size() && a[i] == b[i])
        ++i;
    return "first difference at byte " + std::to_string(i) + " of " + std::to_string(a.size()) + " and " +
           std::to_string(b.size());
}

// A new class in an archive: the new-class tag, the schema and the name.
inline void PutNewClass(std::vector<BYTE>& b, const std::string& name, WORD schema = 3)
{
    PutWord(b, 0xFFFF);
    PutWord(b, schema);
    PutWord(b, static_cast<WORD>(name.size()));
    b.insert(b.end(), name.begin(), name.end());
}

// Runs load on a fresh object and reports whether an archive error ended it.
template<class T, class F> bool LoadFails(const std::vector<BYTE>& bytes, T& object, F&& load)
{
    try
    {
        LoadBytes(bytes, [&](CArchive& ar) { load(ar, object); });
    }
    catch (CArchiveException* e)
    {
        e->Delete();
        return true;
    }
    return false;
}
