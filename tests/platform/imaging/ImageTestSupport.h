// Helpers of the imaging tests: pixel comparison that names the first
// differing pixel, and a log sink that keeps the imaging layer's lines.
#pragma once

#include "imaging/Image.h"
#include "imaging/ImagingLog.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

// Compares every pixel of image with the expected colours (and alpha);
// tolerance per channel.
inline ::testing::AssertionResult PixelsMatch(const CxImage& image, const std::vector<COLORREF>& colors,
                                              const std::vector<BYTE>& alpha, int tolerance)
{
    const DWORD w = image.GetWidth();
    for (size_t i = 0; i < colors.size() || i < alpha.size(); ++i) {
        RGBQUAD q = image.GetPixelColor(long(i % w), long(i / w));
        if (i < alpha.size() && std::abs(q.rgbReserved - alpha[i]) > tolerance)
            return ::testing::AssertionFailure() << "pixel " << i << " alpha " << int(q.rgbReserved) << ", expected "
                                                 << int(alpha[i]);
        if (i < alpha.size() && alpha[i] == 0)
            continue; // the colour of a transparent pixel does not matter
        if (i >= colors.size())
            continue;
        COLORREF c = colors[i];
        if (std::abs(q.rgbRed - GetRValue(c)) > tolerance || std::abs(q.rgbGreen - GetGValue(c)) > tolerance ||
            std::abs(q.rgbBlue - GetBValue(c)) > tolerance)
            return ::testing::AssertionFailure()
                   << "pixel " << i << " is (" << int(q.rgbRed) << "," << int(q.rgbGreen) << "," << int(q.rgbBlue)
                   << "), expected (" << int(GetRValue(c)) << "," << int(GetGValue(c)) << "," << int(GetBValue(c))
                   << ")";
        if (alpha.empty() && q.rgbReserved != 255)
            return ::testing::AssertionFailure() << "pixel " << i << " is not opaque";
    }
    return ::testing::AssertionSuccess();
}

// Keeps the lines the imaging layer logs while it lives.
class CapturedImagingLog
{
public:
    CapturedImagingLog() { Lines().clear(); m_previous = qvimg::SetLogSink(&Keep); }
    ~CapturedImagingLog() { qvimg::SetLogSink(m_previous); }
    static std::vector<std::wstring>& Lines()
    {
        static std::vector<std::wstring> lines;
        return lines;
    }

private:
    static void Keep(LPCWSTR line) { Lines().push_back(line); }
    qvimg::LogSink m_previous = nullptr;
};
