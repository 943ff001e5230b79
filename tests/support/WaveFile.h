// A short sound file for the music tests: a mono 8-bit 8 kHz wave file.
#pragma once

#include "framework/String.h"

#include <windows.h>

#include <vector>

// A mono 8-bit 8 kHz wave file of the length, a quiet tone.
inline bool WriteWave(const CString& path, int milliseconds)
{
    const DWORD samples = 8000u * static_cast<DWORD>(milliseconds) / 1000u;
    std::vector<BYTE> bytes;
    auto put32 = [&](DWORD v) { for (int i = 0; i < 4; ++i) bytes.push_back(static_cast<BYTE>(v >> (8 * i))); };
    auto put16 = [&](WORD v) { bytes.push_back(static_cast<BYTE>(v)); bytes.push_back(static_cast<BYTE>(v >> 8)); };
    auto tag = [&](const char* t) { bytes.insert(bytes.end(), t, t + 4); };
    tag("RIFF");
    put32(36 + samples);
    tag("WAVE");
    tag("fmt ");
    put32(16);
    put16(1);
    put16(1);
    put32(8000);
    put32(8000);
    put16(1);
    put16(8);
    tag("data");
    put32(samples);
    for (DWORD i = 0; i < samples; ++i)
        bytes.push_back(static_cast<BYTE>(128 + ((i / 10) % 2 ? 8 : -8)));
    HANDLE file = CreateFileW(path, GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE)
        return false;
    DWORD written = 0;
    const BOOL ok = WriteFile(file, bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr);
    CloseHandle(file);
    return ok && written == bytes.size();
}
