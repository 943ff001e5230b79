// One object of type T per thread, made on first use and deleted when the
// thread ends (internal to the framework). A thread_local with a destructor is
// not safe with this runtime: its storage may be freed before the destructor
// runs, which corrupts the heap when a thread ends. A fiber-local slot's
// callback runs while the thread can still use the heap.
#pragma once

#include "framework/Types.h"

template<class T>
class ThreadLocalObject
{
public:
    static T& Get()
    {
        static const DWORD slot = ::FlsAlloc(&Free);
        T* object = static_cast<T*>(::FlsGetValue(slot));
        if (object == nullptr) {
            object = new T;
            ::FlsSetValue(slot, object);
        }
        return *object;
    }

private:
    static void WINAPI Free(void* object) { delete static_cast<T*>(object); }
};
