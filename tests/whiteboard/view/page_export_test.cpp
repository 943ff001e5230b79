// The export of the page shown to a picture file, read back and set against
// the page's own picture: every pixel, and the very bytes the bitmap writer
// gives for that picture.
#include "PageViewFixture.h"
#include "engine/geometric/FOEllipseShape.h"
#include "engine/lines/FOFreeLineShape.h"
#include "engine/lines/FOLineShape.h"
#include "engine/lines/FOPaintLineShape.h"
#include "imaging/Image.h"
#include "tests/support/ScratchFolder.h"
#include "whiteboard/app/PageImages.h"
#include "whiteboard/res/SkelvinViewRes.h"

#include <algorithm>
#include <functional>
#include <set>
#include <string>

namespace {

using pageviewtest::PageView;

class PageExport : public PageView
{
protected:
    // A board page holding pen strokes of three colours and widths, a
    // translucent brush stroke across them, a filled rectangle and a
    // filled ellipse.
    void DrawVariedPage()
    {
        m_doc.GetManager()->ActivatePage(1001);
        StartDrawing();
        const struct
        {
            UINT colour;
            UINT width;
            std::vector<POINT> points;
        } strokes[] = {
            {ID_COLOR_RED, ID_WIDTH_TINY, {{40, 40}, {200, 90}, {260, 60}, {300, 200}}},
            {ID_COLOR_BLUE, ID_WIDTH_MEDIUM, {{60, 300}, {120, 180}, {180, 320}, {240, 170}}},
            {ID_COLOR_GREEN, ID_WIDTH_THICK, {{350, 60}, {352, 400}}},
        };
        Command(ID_TOOL_PEN);
        for (const auto& s : strokes) {
            Command(s.colour);
            Command(s.width);
            Stroke(s.points);
        }
        Command(ID_COLOR_YELLOW);
        Command(ID_TOOL_BRUSH);
        Stroke({{20, 250}, {200, 240}, {420, 260}});
        CFORectShape* pRect = viewtest::NewFilledRect(CRect(420, 80, 540, 160), RGB(128, 0, 128));
        Page()->AddShape(pRect);
        pRect->Release();
        CFOEllipseShape* pEllipse = new CFOEllipseShape;
        pEllipse->AddRef();
        pEllipse->Create(CRect(430, 250, 600, 420), CString());
        pEllipse->GetDefaultProperty()->SetFillType(1);
        pEllipse->GetDefaultProperty()->SetFillColor(RGB(0, 160, 200));
        Page()->AddShape(pEllipse);
        pEllipse->Release();
        viewtest::Pump();
    }

    template<class TLine> void AddLine(const std::vector<POINT>& points, int width, int style, COLORREF cr)
    {
        TLine* pLine = viewtest::NewLineThrough<TLine>(points, width, style, cr);
        Page()->AddShape(pLine);
        pLine->Release();
    }

    // The varied page, then hundreds of shapes in an order that makes the
    // rows final late and unevenly: strokes down the page of every width,
    // solid and dashed (whose mitred joins reach far beyond their points),
    // then strokes and translucent brush strokes climbing back up across
    // everything drawn before, a filled figure, and last a straight line
    // near the top, of a kind whose reach is not known before it is drawn.
    void DrawDenseCrossingPage()
    {
        DrawVariedPage();
        const CRect canvas = Page()->GetCanvasRect();
        const int w = std::max(200, static_cast<int>(canvas.Width()));
        const int h = std::max(200, static_cast<int>(canvas.Height()));
        for (int i = 0; i < 240; ++i) {
            const int y = 10 + (h - 20) * i / 240, x = (i * 53) % (w - 60);
            AddLine<CFOFreeLineShape>({{x, y}, {x + 7, y - 30}, {x + 14, y}, {x + 40, y + 12}}, 1 + i % 12,
                                      i % 5 == 0 ? 1 : 0, RGB((i * 37) % 256, (i * 91) % 256, (i * 17) % 256));
        }
        for (int i = 0; i < 30; ++i) {
            const int y = h - 10 - (h - 20) * i / 30, x = (i * 71) % (w - 100);
            if (i % 3 == 0)
                AddLine<CFOPaintLineShape>({{x, y}, {x + 60, y - h / 4}, {x + 90, y - h / 3}}, 1, 0,
                                           RGB(255, (i * 40) % 256, 0));
            else
                AddLine<CFOFreeLineShape>({{x, y}, {x + 50, y - h / 2}}, 2 + i % 9, i % 4 == 0 ? 1 : 0,
                                          RGB(0, (i * 60) % 256, 120));
        }
        CFORectShape* pRect = viewtest::NewFilledRect(CRect(w / 3, h / 3, w / 2, h / 2), RGB(60, 0, 90));
        Page()->AddShape(pRect);
        pRect->Release();
        AddLine<CFOLineShape>({{5, 6}, {w - 5, 9}}, 4, 0, RGB(0, 0, 0));
        viewtest::Pump();
    }

    // How many pixels of the PNG file differ from the page's picture as the
    // view renders it now (every one when the sizes differ).
    size_t PixelsDifferingFromTheRender(const CString& png)
    {
        CBitmap render;
        const BYTE* pixels = nullptr;
        BITMAP bm = {};
        CxImage back;
        if (!View().RenderToBitmap(render, nullptr, &pixels) || !::GetObjectW(render.GetSafeHandle(), sizeof bm, &bm) ||
            !back.Load(png, CXIMAGE_FORMAT_PNG))
            return SIZE_MAX;
        const DWORD width = (DWORD)bm.bmWidth, height = (DWORD)bm.bmHeight;
        if (back.GetWidth() != width || back.GetHeight() != height)
            return size_t(width) * height;
        size_t differing = 0;
        for (DWORD y = 0; y < height; ++y)
            for (DWORD x = 0; x < width; ++x) {
                const BYTE* p = pixels + (size_t(y) * width + x) * 4;
                const RGBQUAD q = back.GetPixelColor((long)x, (long)y);
                if (q.rgbBlue != p[0] || q.rgbGreen != p[1] || q.rgbRed != p[2] || q.rgbReserved != 255)
                    ++differing;
            }
        return differing;
    }

    ScratchFolder m_folder;
};

} // namespace

TEST_F(PageExport, TheFileHoldsThePagePictureExactlyInEveryKind)
{
    DrawVariedPage();
    ASSERT_GE(Page()->GetShapeCount(), 6);

    CBitmap render;
    const BYTE* pixels = nullptr;
    ASSERT_TRUE(View().RenderToBitmap(render, nullptr, &pixels));
    ASSERT_NE(nullptr, pixels);
    BITMAP bm = {};
    ASSERT_TRUE(::GetObjectW(render.GetSafeHandle(), sizeof bm, &bm));
    const DWORD width = (DWORD)bm.bmWidth, height = (DWORD)bm.bmHeight;

    // The page is no blank: many colours are drawn on it.
    std::set<DWORD> colours;
    for (size_t i = 0; i < size_t(width) * height; ++i)
        colours.insert(reinterpret_cast<const DWORD*>(pixels)[i] & 0xFFFFFF);
    EXPECT_GE(colours.size(), 6u);

    // Without an extension the export writes a PNG, which holds the page's
    // picture pixel for pixel.
    ASSERT_TRUE(ExportPage(&View(), m_folder.Path(L"page")));
    EXPECT_EQ(0u, PixelsDifferingFromTheRender(m_folder.Path(L"page.png")));

    // Each kind's file is the one the bitmap writer makes of the picture.
    for (const wchar_t* name : {L"page.png", L"page.jpg", L"page.bmp"}) {
        const CString exported = m_folder.Path(name);
        const CString written = m_folder.Path(CString(L"bitmap-") + name);
        ASSERT_TRUE(ExportPage(&View(), exported)) << name;
        ASSERT_TRUE(bSaveModeltoImage(nullptr, &render, written)) << name;
        const std::vector<BYTE> bytes = ReadWholeFile(exported);
        EXPECT_GT(bytes.size(), 100u) << name;
        EXPECT_TRUE(bytes == ReadWholeFile(written)) << name;
    }
}

TEST_F(PageExport, EachExportShowsThePageAsItIsThen)
{
    // Exports one after another, each after a change: none keeps anything
    // of the one before, whether the page's size stays or changes.
    DrawVariedPage();
    const CRect canvas = Page()->GetCanvasRect();
    const struct
    {
        const char* change;
        std::function<void()> make;
    } steps[] = {
        {"varied page", [] {}},
        {"a stroke more", [&] { Stroke({{500, 30}, {100, 420}}); }},
        {"smaller page", [&] { Page()->SetCanvasRect(CRect(0, 0, 300, 200)); }},
        {"larger page", [&] { Page()->SetCanvasRect(CRect(0, 0, canvas.Width() + 40, canvas.Height() + 30)); }},
        {"nothing on it", [&] { Command(ID_TOOL_CLEAR_ALL); }},
    };
    int n = 0;
    for (const auto& step : steps) {
        step.make();
        viewtest::Pump();
        const CString name = m_folder.Path(CString(L"step") + CString(std::to_wstring(++n).c_str()) + L".png");
        ASSERT_TRUE(ExportPage(&View(), name)) << step.change;
        EXPECT_EQ(0u, PixelsDifferingFromTheRender(name)) << step.change;
    }
}

TEST_F(PageExport, AWriteThatFailsSaysSoAndLeavesTheFileThere)
{
    DrawVariedPage();
    ASSERT_TRUE(ExportPage(&View(), m_folder.Path(L"kept.png")));
    const std::vector<BYTE> before = ReadWholeFile(m_folder.Path(L"kept.png"));
    // A folder of the file's name stands in the way of the replacement.
    ASSERT_TRUE(::CreateDirectoryW(m_folder.Path(L"kept.png.qvtmp"), nullptr));
    EXPECT_FALSE(ExportPage(&View(), m_folder.Path(L"kept.png")));
    EXPECT_TRUE(before == ReadWholeFile(m_folder.Path(L"kept.png")));
    EXPECT_FALSE(ExportPage(&View(), m_folder.Path(L"no-such-folder\\page.png")));
}

TEST_F(PageExport, WrittenWhileDrawnTheFileIsStillThePagePicture)
{
    DrawDenseCrossingPage();
    ASSERT_GE(Page()->GetShapeCount(), 270);
    CBitmap render;
    const BYTE* pixels = nullptr;
    ASSERT_TRUE(View().RenderToBitmap(render, nullptr, &pixels));
    const struct
    {
        const char* mode;
        CFOPagePicture::Overlap overlap;
        BOOL overlapped;
    } modes[] = {
        {"written after drawing", CFOPagePicture::OverlapNever, FALSE},
        {"written while drawn", CFOPagePicture::OverlapAlways, TRUE},
    };
    for (const auto& m : modes) {
        View().GetPagePicture().SetOverlap(m.overlap);
        const CString png = m_folder.Path(CString(L"dense-") + (m.overlapped ? L"while" : L"after") + L".png");
        ASSERT_TRUE(ExportPage(&View(), png)) << m.mode;
        EXPECT_EQ(m.overlapped, View().GetPagePicture().GetLastOverlapped()) << m.mode;
        EXPECT_EQ(0u, PixelsDifferingFromTheRender(png)) << m.mode;
        // A kind the writer cannot take row by row waits for the whole page.
        const CString jpg = m_folder.Path(CString(L"dense-") + (m.overlapped ? L"while" : L"after") + L".jpg");
        const CString written = m_folder.Path(L"bitmap-dense.jpg");
        ASSERT_TRUE(ExportPage(&View(), jpg)) << m.mode;
        ASSERT_TRUE(bSaveModeltoImage(nullptr, &render, written)) << m.mode;
        EXPECT_TRUE(ReadWholeFile(jpg) == ReadWholeFile(written)) << m.mode;
    }
    View().GetPagePicture().SetOverlap(CFOPagePicture::OverlapAuto);
}

TEST_F(PageExport, RowsHandedOverWhileDrawingAreAlreadyFinal)
{
    // A reader that copies each row the moment it is handed over: a row
    // handed over too early would be drawn on afterwards and differ from
    // the finished picture.
    DrawDenseCrossingPage();
    View().GetPagePicture().SetOverlap(CFOPagePicture::OverlapAlways);
    for (int round = 0; round < 3; ++round) {
        std::vector<BYTE> copied;
        const BYTE* finished = nullptr;
        CSize size;
        int asked = 0;
        ASSERT_TRUE(View().RenderPagePixels([&](const BYTE* p, CSize s, const CFOPagePicture::RowsReady& rowsReady) {
            if (!rowsReady)
                return FALSE;
            const size_t stride = size_t(s.cx) * 4;
            copied.resize(stride * s.cy);
            for (int y = 0; y < s.cy; ++y) {
                ++asked;
                if (!rowsReady(y + 1))
                    return FALSE;
                std::copy(p + stride * y, p + stride * (y + 1), copied.begin() + stride * y);
            }
            finished = p;
            size = s;
            return TRUE;
        })) << round;
        ASSERT_NE(nullptr, finished);
        EXPECT_EQ(size.cy, asked);
        const size_t stride = size_t(size.cx) * 4;
        int rowsDiffering = 0;
        for (int y = 0; y < size.cy; ++y)
            if (!std::equal(finished + stride * y, finished + stride * (y + 1), copied.begin() + stride * y))
                ++rowsDiffering;
        EXPECT_EQ(0, rowsDiffering) << round;
    }
    View().GetPagePicture().SetOverlap(CFOPagePicture::OverlapAuto);
}
