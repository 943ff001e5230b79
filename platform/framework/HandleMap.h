// Which object stands for a window or menu handle, per thread (internal to
// the window and menu classes). Objects that own their handle are permanent
// entries; a handle nobody owns gets a temporary object that lives until the
// thread deletes its temporaries, at idle time.
#pragma once

#include "framework/ThreadLocalObject.h"
#include "framework/Types.h"
#include <unordered_map>

// T has a public handle member `Handle` and a default constructor; a
// temporary object is emptied before it is deleted so it never destroys the
// handle it stood for.
template<class T, class H, H T::*Handle>
class CHandleMap
{
public:
    // This thread's map, made on first use; its temporaries go with the thread.
    static CHandleMap& ForThread() { return ThreadLocalObject<CHandleMap>::Get(); }
    ~CHandleMap() { DeleteTemporary(); }

    T* LookupPermanent(H h) const
    {
        auto it = m_permanent.find(h);
        return it != m_permanent.end() ? it->second : nullptr;
    }
    void SetPermanent(H h, T* object) { m_permanent[h] = object; }
    // Only the object registered for h removes it.
    void RemovePermanent(H h, T* object)
    {
        auto it = m_permanent.find(h);
        if (it != m_permanent.end() && it->second == object)
            m_permanent.erase(it);
    }

    // The permanent object, else the temporary one, else a new temporary one.
    T* FromHandle(H h)
    {
        if (h == nullptr)
            return nullptr;
        if (T* object = LookupPermanent(h))
            return object;
        auto it = m_temporary.find(h);
        if (it != m_temporary.end())
            return it->second;
        T* object = new T;
        object->*Handle = h;
        m_temporary.emplace(h, object);
        return object;
    }

    void DeleteTemporary()
    {
        // Swap first: a destructor must not see a half-cleared map.
        std::unordered_map<H, T*> old;
        old.swap(m_temporary);
        for (auto& entry : old) {
            entry.second->*Handle = nullptr;
            delete entry.second;
        }
    }
    size_t TemporaryCount() const { return m_temporary.size(); }

private:
    std::unordered_map<H, T*> m_permanent;
    std::unordered_map<H, T*> m_temporary;
};
