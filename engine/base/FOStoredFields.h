// Archiving, copying and comparing of a property record that lists its
// stored fields once, in their stored order, as a private
//     template<class A, class B, class F> static void ForStoredFields(A& a, B& b, F&& f);
// calling f(a.field, b.field) for each field. The record befriends this
// struct; one list then keeps the stored bytes, Copy, IsEqual and Hash in
// step.
#pragma once

#include "engine/base/FOBaseProperties.h"
#include "framework/Archive.h"

#include <cstddef>
#include <type_traits>

struct FOStoredFields
{
    // After the container id; loading writes the fields without the setters'
    // range checks.
    template<class R> static void Serialize(R& record, CArchive& ar)
    {
        record.CFOBaseProperties::Serialize(ar);
        if (ar.IsStoring())
            R::ForStoredFields(record, record, [&ar](auto& field, auto&) { ar << field; });
        else
            R::ForStoredFields(record, record, [&ar](auto& field, auto&) { ar >> field; });
    }

    // A new record of the same class with the same container id and fields.
    template<class R> static CFOBaseProperties* Copy(const R& record)
    {
        R* pCopy = new R;
        pCopy->m_nId = record.m_nId;
        R::ForStoredFields(*pCopy, record, [](auto& to, const auto& from) { to = from; });
        return pCopy;
    }

    // The same container id, the same class (or one derived from it) and
    // equal stored fields.
    template<class R> static BOOL IsEqual(const R& record, const CFOBaseProperties& other)
    {
        if (record.m_nId != other.GetId())
            return FALSE;
        const R* pOther = dynamic_cast<const R*>(&other);
        if (!pOther)
            return FALSE;
        bool equal = true;
        R::ForStoredFields(record, *pOther, [&equal](const auto& mine, const auto& theirs) {
            equal = equal && mine == theirs;
        });
        return equal ? TRUE : FALSE;
    }

    // A hash of the container id and the stored fields: records IsEqual
    // finds equal hash alike.
    template<class R> static size_t Hash(const R& record)
    {
        size_t h = Mix(14695981039346656037ull, static_cast<size_t>(record.m_nId));
        R::ForStoredFields(record, record, [&h](const auto& field, const auto&) { h = Mix(h, FieldHash(field)); });
        return h;
    }

private:
    static size_t Mix(size_t h, size_t v) { return (h ^ v) * 1099511628211ull; }
    template<class T> static size_t FieldHash(const T& value)
    {
        static_assert(std::is_integral<T>::value, "a stored field is a number or a string");
        return static_cast<size_t>(value);
    }
    static size_t FieldHash(const CString& text)
    {
        size_t h = 0;
        LPCWSTR p = text;
        for (int i = 0, n = text.GetLength(); i < n; ++i)
            h = Mix(h, static_cast<size_t>(p[i]));
        return h;
    }
};
