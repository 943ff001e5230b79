// Stored bytes written out by hand for the whiteboard's file fixtures, in the
// framework archive's format: little-endian numbers, counted UTF-16 strings,
// class records and object tags.
#pragma once

#include "framework/Types.h"

#include <cstring>
#include <string>
#include <vector>

struct ByteBuilder
{
    std::vector<BYTE> bytes;

    ByteBuilder& Raw(const void* p, size_t n)
    {
        const BYTE* b = static_cast<const BYTE*>(p);
        bytes.insert(bytes.end(), b, b + n);
        return *this;
    }
    ByteBuilder& Int(int v) { return Raw(&v, 4); }
    ByteBuilder& Word(WORD v) { return Raw(&v, 2); }
    ByteBuilder& Byte(BYTE v) { return Raw(&v, 1); }
    ByteBuilder& Int64(long long v) { return Raw(&v, 8); }
    // The archive's element count: 16 bits, or 0xFFFF and 32 bits.
    ByteBuilder& Count(DWORD n)
    {
        if (n < 0xFFFF)
            return Word((WORD)n);
        Word(0xFFFF);
        return Raw(&n, 4);
    }
    // A UTF-16 string: the marker FF FE FF, then a byte length (or FF and a
    // 16-bit length), then the characters.
    ByteBuilder& Str(const std::wstring& s)
    {
        Byte(0xFF).Word(0xFFFE);
        if (s.size() < 0xFF)
            Byte((BYTE)s.size());
        else
            Byte(0xFF).Word((WORD)s.size());
        return Raw(s.data(), s.size() * 2);
    }
    // A new class: 0xFFFF, schema, name length, ASCII name.
    ByteBuilder& NewClass(const char* name, WORD schema)
    {
        Word(0xFFFF).Word(schema).Word((WORD)std::strlen(name));
        return Raw(name, std::strlen(name));
    }
    // A class seen before, by its index in the archive's map.
    ByteBuilder& OldClass(WORD index) { return Word((WORD)(0x8000 | index)); }
    ByteBuilder& Append(const std::vector<BYTE>& more) { return Raw(more.data(), more.size()); }
};
