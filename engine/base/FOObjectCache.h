// What the pen and brush caches share. Each kind has one cache for the
// program: the first cache constructed becomes it (Get makes one when none
// is), entries are found by their key and made on first request, and none is
// evicted, so a handed-out pointer stays valid until Free deletes every entry
// and the cache at program exit.
#pragma once

#include "framework/PtrCollections.h"
#include "framework/TypedCollections.h"

// TCache derives from CFOObjectCache<TCache, TEntry>. TEntry has a
// constructor over the key and BOOL IsKey(key...) const.
template<class TCache, class TEntry>
class CFOObjectCache : public CTypedPtrList<CPtrList, TEntry*>
{
public:
    // The program's cache, made empty on first call.
    static TCache* Get()
    {
        if (!s_pCache)
            new TCache; // registers itself
        return static_cast<TCache*>(s_pCache);
    }
    // Deletes every entry and the cache itself.
    static void Free()
    {
        CFOObjectCache* pCache = s_pCache;
        if (!pCache)
            return;
        while (!pCache->IsEmpty())
            delete pCache->RemoveHead();
        delete static_cast<TCache*>(pCache);
        s_pCache = nullptr;
    }

protected:
    CFOObjectCache()
    {
        if (!s_pCache)
            s_pCache = this;
    }
    // Only unregisters; Free deletes the entries.
    ~CFOObjectCache()
    {
        if (s_pCache == this)
            s_pCache = nullptr;
    }

    // The entry of the key, made and appended when there is none.
    template<class... Key> TEntry* FindOrAdd(const Key&... key)
    {
        for (POSITION pos = this->GetHeadPosition(); pos;)
        {
            TEntry* pEntry = this->GetNext(pos);
            if (pEntry->IsKey(key...))
                return pEntry;
        }
        TEntry* pEntry = new TEntry(key...);
        this->AddTail(pEntry);
        return pEntry;
    }

private:
    static inline CFOObjectCache* s_pCache = nullptr;
};
