// Polylines cut to the clip box: the same pixels as GDI's own line, and a
// line far longer than the visible area costs what its visible part costs.
#include "engine/shapes/FOClippedLines.h"
#include "engine/shapes/FOCoordRange.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

const int kSide = 200;

// A bitmap DC of kSide x kSide, white, with a pen selected.
class Canvas
{
public:
    explicit Canvas(HPEN pen)
    {
        BITMAPINFO info = {};
        info.bmiHeader.biSize = sizeof(info.bmiHeader);
        info.bmiHeader.biWidth = kSide;
        info.bmiHeader.biHeight = -kSide;
        info.bmiHeader.biPlanes = 1;
        info.bmiHeader.biBitCount = 32;
        m_dc = ::CreateCompatibleDC(nullptr);
        m_bmp = ::CreateDIBSection(m_dc, &info, DIB_RGB_COLORS, reinterpret_cast<void**>(&m_bits), nullptr, 0);
        m_oldBmp = ::SelectObject(m_dc, m_bmp);
        ::PatBlt(m_dc, 0, 0, kSide, kSide, WHITENESS);
        m_oldPen = ::SelectObject(m_dc, pen);
    }
    ~Canvas()
    {
        ::SelectObject(m_dc, m_oldPen);
        ::SelectObject(m_dc, m_oldBmp);
        ::DeleteObject(m_bmp);
        ::DeleteDC(m_dc);
    }
    HDC dc() const { return m_dc; }
    std::vector<DWORD> Pixels() const
    {
        ::GdiFlush();
        return std::vector<DWORD>(m_bits, m_bits + kSide * kSide);
    }

private:
    HDC m_dc;
    HBITMAP m_bmp;
    DWORD* m_bits = nullptr;
    HGDIOBJ m_oldBmp, m_oldPen;
};

} // namespace

TEST(ClippedLines, SamePixelsAsGdiForLinesNearTheBox)
{
    HPEN pen = ::CreatePen(PS_SOLID, 3, RGB(200, 0, 0));
    const std::vector<std::vector<POINT>> lines = {
        {{10, 10}, {190, 150}},
        {{-50, 100}, {100, -50}, {250, 100}, {100, 250}},
        {{5, 5}},
        {{-3000, 20}, {3000, 180}}, // beyond the box, within the margin
    };
    for (const auto& line : lines) {
        Canvas gdi(pen), clipped(pen);
        ::Polyline(gdi.dc(), line.data(), static_cast<int>(line.size()));
        FOPolylineClipped(clipped.dc(), line.data(), static_cast<int>(line.size()));
        EXPECT_EQ(gdi.Pixels(), clipped.Pixels()) << line.size();
    }
    ::DeleteObject(pen);
}

TEST(ClippedLines, LinesAcrossTheWholeRangeDrawWhatIsVisibleQuickly)
{
    LOGBRUSH brush = {BS_SOLID, RGB(0, 0, 200), 0};
    HPEN dashed = ::ExtCreatePen(PS_GEOMETRIC | PS_DASH | PS_ENDCAP_FLAT, 8, &brush, 0, nullptr);
    ASSERT_NE(nullptr, dashed);
    const LONG edge = kFOCoordLimit;
    const std::vector<POINT> across = {{-edge, -edge + 7}, {edge, edge - 3}, {-edge, edge}, {edge, 100}};
    Canvas canvas(dashed);
    const DWORD started = ::GetTickCount();
    for (int i = 0; i < 10; ++i)
        FOPolylineClipped(canvas.dc(), across.data(), static_cast<int>(across.size()));
    EXPECT_LT(::GetTickCount() - started, 1000u);
    // The diagonal crosses the canvas: some of it is there.
    const std::vector<DWORD> px = canvas.Pixels();
    int painted = 0;
    for (DWORD p : px)
        painted += (p & 0xFFFFFF) != 0xFFFFFF;
    EXPECT_GT(painted, 100);
    ::DeleteObject(dashed);
}
