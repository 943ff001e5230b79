// Helpers of the table and window-control shape tests: the byte helpers of
// the line tests and a reference held on a shape for the test's scope.
#pragma once

#include "LineTestSupport.h"

#include <cstring>

// Holds the one reference of a shape made by the test.
template<class T> class ShapeRef
{
public:
    explicit ShapeRef(T* p) : m_p(p)
    {
        if (m_p)
            m_p->AddRef();
    }
    ~ShapeRef()
    {
        if (m_p)
            m_p->Release();
    }
    ShapeRef(const ShapeRef&) = delete;
    ShapeRef& operator=(const ShapeRef&) = delete;
    T* operator->() const { return m_p; }
    T& operator*() const { return *m_p; }
    T* get() const { return m_p; }

private:
    T* m_p;
};

class CFOGridShape;
using GridRef = ShapeRef<CFOGridShape>;
class CFOWndControlShape;
using WndControlRef = ShapeRef<CFOWndControlShape>;
