// A pointer that holds one reference on a reference-counted engine object
// (anything with AddRef and Release, such as FOIUnknown): taking a pointer
// adds a reference to it before the old one is released, so assigning an
// object to the pointer that already holds it is safe; copying adds a
// reference; resetting to null and destruction release.
#pragma once

template<class T>
class CFOSmartPtr
{
public:
    CFOSmartPtr() : m_p(nullptr) {}
    CFOSmartPtr(T* p) : m_p(p)
    {
        if (m_p)
            m_p->AddRef();
    }
    CFOSmartPtr(const CFOSmartPtr& other) : CFOSmartPtr(other.m_p) {}
    ~CFOSmartPtr()
    {
        if (m_p)
            m_p->Release();
    }

    CFOSmartPtr& operator=(T* p)
    {
        if (p)
            p->AddRef();
        T* pOld = m_p;
        m_p = p;
        if (pOld)
            pOld->Release();
        return *this;
    }
    CFOSmartPtr& operator=(const CFOSmartPtr& other) { return *this = other.m_p; }

    T* Get() const { return m_p; }
    operator T*() const { return m_p; }
    T* operator->() const { return m_p; }
    T& operator*() const { return *m_p; }
    bool IsNull() const { return m_p == nullptr; }

private:
    T* m_p;
};
