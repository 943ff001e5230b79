// What the X display shows, read back from a screenshot of its root window
// (the pixels a user sees, whichever process painted them).
#pragma once

#include "QuorvinProcess.h"
#include "ScratchFolder.h"

#include <windows.h>

#include <cctype>
#include <cstdio>
#include <string>
#include <vector>

class Screenshot
{
public:
    bool Take()
    {
        // Wine numbers processes per prefix, so test runs beside each other
        // in prefixes of their own can share a process id: the counter's
        // reading keeps their screenshots apart.
        LARGE_INTEGER now = {};
        ::QueryPerformanceCounter(&now);
        wchar_t name[96];
        swprintf(name, 96, L"/tmp/quorvin-road-%lu-%llx.ppm", ::GetCurrentProcessId(),
                 static_cast<unsigned long long>(now.QuadPart));
        const std::wstring unixPath = name;
        std::wstring windowsPath = L"Z:" + unixPath;
        for (wchar_t& c : windowsPath)
            if (c == L'/')
                c = L'\\';
        ::DeleteFileW(windowsPath.c_str());
        // import has written the whole file when it ends.
        const bool whole = RunUnixCommand(L"/usr/bin/import -window root -depth 8 " + unixPath) == 0 &&
                           Parse(ReadWholeFile(windowsPath.c_str()));
        ::DeleteFileW(windowsPath.c_str());
        return whole;
    }
    COLORREF At(int x, int y) const
    {
        if (x < 0 || y < 0 || x >= m_width || y >= m_height)
            return CLR_INVALID;
        const BYTE* p = &m_rgb[(size_t(y) * m_width + x) * 3];
        return RGB(p[0], p[1], p[2]);
    }
    // Pixels on the row between x0 and x1 that are not white.
    int InkedOnRow(int x0, int x1, int y) const
    {
        int inked = 0;
        for (int x = x0; x <= x1; ++x)
            if (At(x, y) != CLR_INVALID && At(x, y) != RGB(255, 255, 255))
                ++inked;
        return inked;
    }

private:
    // "P6" width height 255, one white-space, then RGB rows.
    bool Parse(const std::vector<BYTE>& bytes)
    {
        if (bytes.size() < 2 || bytes[0] != 'P' || bytes[1] != '6')
            return false;
        size_t at = 2;
        int fields[3] = {};
        for (int& field : fields) {
            while (at < bytes.size() && isspace(bytes[at]))
                ++at;
            while (at < bytes.size() && isdigit(bytes[at]))
                field = field * 10 + (bytes[at++] - '0');
        }
        ++at;
        const size_t size = size_t(fields[0]) * fields[1] * 3;
        if (fields[2] != 255 || size == 0 || bytes.size() < at + size)
            return false;
        m_width = fields[0];
        m_height = fields[1];
        m_rgb.assign(bytes.begin() + at, bytes.begin() + at + size);
        return true;
    }

    int m_width = 0;
    int m_height = 0;
    std::vector<BYTE> m_rgb;
};

