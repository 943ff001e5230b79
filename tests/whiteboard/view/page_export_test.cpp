// The export of the page shown to a picture file, read back and set against
// the page's own picture: every pixel, and the very bytes the bitmap writer
// gives for that picture.
#include "PageViewFixture.h"
#include "engine/geometric/FOEllipseShape.h"
#include "imaging/Image.h"
#include "tests/support/ScratchFolder.h"
#include "whiteboard/app/PageImages.h"
#include "whiteboard/res/SkelvinViewRes.h"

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
