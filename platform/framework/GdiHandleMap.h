// Which wrapper object stands for a GDI handle (internal to the drawing
// wrappers). A wrapper that owns its handle is registered while attached, so a
// handle handed back by the system (the pen SelectObject replaced, the DC of a
// paint message) leads to its owner. A handle nobody wraps gets a temporary
// wrapper that lives until the thread calls DeleteTemps, at idle time, or ends.
#pragma once

#include "framework/ThreadLocalObject.h"
#include "framework/Types.h"
#include <mutex>
#include <unordered_map>

// Release(W*) empties a temporary wrapper without touching its handle and
// deletes it.
template<class H, class W, void (*Release)(W*)>
class GdiHandleMap
{
public:
    // Owners are shared by all threads: GDI handles belong to the process, and
    // an object may well be destroyed on another thread than it was made on.
    static void AddOwner(H h, W* wrapper)
    {
        std::lock_guard<std::mutex> guard(Lock());
        Owners()[h] = wrapper;
    }

    // Only the wrapper registered for h removes it: a second wrapper attached
    // to the same handle must not unregister the first.
    static void RemoveOwner(H h, W* wrapper)
    {
        std::lock_guard<std::mutex> guard(Lock());
        auto it = Owners().find(h);
        if (it != Owners().end() && it->second == wrapper)
            Owners().erase(it);
    }

    // The owner of h, else this thread's temporary wrapper, else a new one
    // from make(h).
    template<class Make>
    static W* Find(H h, Make make)
    {
        if (h == nullptr)
            return nullptr;
        {
            std::lock_guard<std::mutex> guard(Lock());
            auto it = Owners().find(h);
            if (it != Owners().end())
                return it->second;
        }
        auto& temps = Temps().map;
        auto it = temps.find(h);
        if (it != temps.end())
            return it->second;
        W* wrapper = make(h);
        temps.emplace(h, wrapper);
        return wrapper;
    }

    static void DeleteTemps() { Temps().Clear(); }

private:
    struct TempWrappers
    {
        std::unordered_map<H, W*> map;
        void Clear()
        {
            // Swap first: a wrapper's destructor must not see a half-cleared map.
            std::unordered_map<H, W*> old;
            old.swap(map);
            for (auto& entry : old)
                Release(entry.second);
        }
        ~TempWrappers() { Clear(); }
    };

    // Made on first use, deleted with the thread (emptying it).
    static TempWrappers& Temps() { return ThreadLocalObject<TempWrappers>::Get(); }
    // Never destroyed: a static wrapper may detach during exit, after any
    // static map would already be gone.
    static std::unordered_map<H, W*>& Owners()
    {
        static auto* owners = new std::unordered_map<H, W*>;
        return *owners;
    }
    static std::mutex& Lock()
    {
        static auto* lock = new std::mutex;
        return *lock;
    }
};
