// Shapes held by a test: one reference taken on creation of the holder and
// released at the end of its scope, and the rectangle most tests start from.
#pragma once

#include "engine/shapes/FORectShape.h"

struct Held
{
    explicit Held(CFODrawShape* p) : shape(p) { shape->AddRef(); }
    ~Held() { shape->Release(); }
    Held(const Held&) = delete;
    Held& operator=(const Held&) = delete;
    CFODrawShape* shape;
};

// A new rectangle (with its centre port), not yet held.
inline CFORectShape* NewRect(int l, int t, int r, int b)
{
    CFORectShape* p = new CFORectShape;
    p->Create(CRect(l, t, r, b), L"");
    return p;
}
