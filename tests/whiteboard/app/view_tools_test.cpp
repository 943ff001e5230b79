// The view's drawing tools without a window: what each tool arms, the style
// it draws with, when a finished shape leaves its tool armed, the colour
// table, the line ends of the band, the tools' pointers and the picture
// tool's gallery.
#include "whiteboard/app/ToolCursors.h"
#include "whiteboard/app/ViewGallery.h"
#include "whiteboard/app/ViewTools.h"

#include "ScratchFolder.h"
#include "engine/lines/FOBaseEndObject.h"
#include "engine/view/FODrawView.h"
#include "whiteboard/app/ExtDataModel.h"
#include "whiteboard/app/SkelvinOption.h"

#include <gtest/gtest.h>

#include <set>
#include <vector>

TEST(ViewTools, EachToolArmsItsShapeStateAndCursor)
{
    // Several tools share a shape type and part only in the state: the pen and the recognition
    // tool both place 37, while text and rectangle share the box state with types 2 and 30. The
    // solid tools arm exactly like their hollow twins, so a solid shape's fill has to come from
    // BuildStyle, not from here.
    const struct { int tool, type, state; } arming[] = {
        {DrawToolLine, 24, FO_STATE_LINE_ARMED},
        {DrawToolPolyline, 26, FO_STATE_POLYLINE_ARMED},
        {DrawToolPen, 37, FO_STATE_PEN_ARMED},
        {DrawToolText, 2, FO_STATE_BOX_ARMED},
        {DrawToolRectangle, 30, FO_STATE_BOX_ARMED},
        {DrawToolEllipse, 23, FO_STATE_ELLIPSE_ARMED},
        {DrawToolSolidRectangle, 30, FO_STATE_BOX_ARMED},
        {DrawToolSolidEllipse, 23, FO_STATE_ELLIPSE_ARMED},
        {DrawToolBrush, 43, FO_STATE_BRUSH_ARMED},
        {DrawToolRecognition, 37, FO_STATE_RECOGNIZE_ARMED},
    };
    for (const auto& c : arming) {
        const CViewTools::Arm* arm = CViewTools::FindArm(c.tool);
        // The row is read through the pointer on the next lines, so a tool without one must end
        // the test here.
        ASSERT_NE(nullptr, arm) << c.tool;
        EXPECT_EQ(c.type, arm->type) << c.tool;
        EXPECT_EQ(c.state, arm->state) << c.tool;
        EXPECT_NE(0u, arm->cursor) << c.tool;
    }
    // The select, picture, clearing and moving tools arm nothing of their own.
    for (int tool : {int(DrawToolSelect), int(DrawToolImage), int(DrawToolClearAll), int(DrawToolMoveAll), int(DrawToolNone), 0, 99})
        EXPECT_EQ(nullptr, CViewTools::FindArm(tool)) << tool;
}

TEST(ViewTools, StyleFollowsTheOptionsAndTheTool)
{
    // The values differ from one another, so a field copied into the wrong place shows up.
    CSkelvinOption options;
    options.m_clrPen = RGB(0, 0, 255);
    options.m_nPenWidth = 7;
    options.m_nLineStyle = 2;
    options.m_nArrowStyle = 5; // arrow heads at both ends
    // Line style 2 reaches the hollow shapes and the brush, but the two solid shapes are drawn
    // with style 0. The brush is filled like them and still keeps the 2. Arrow heads are set even
    // for rectangles, and left out for the polyline, the pen, the recognition tool and the brush.
    const struct { int tool; bool arrows; int fill; int penStyle; } cases[] = {
        {DrawToolLine, true, 0, 2},
        {DrawToolRectangle, true, 0, 2},
        {DrawToolPolyline, false, 0, 2},
        {DrawToolPen, false, 0, 2},
        {DrawToolRecognition, false, 0, 2},
        {DrawToolSolidRectangle, true, 1, 0},
        {DrawToolSolidEllipse, true, 1, 0},
        {DrawToolBrush, false, 1, 2},
    };
    for (const auto& c : cases) {
        const DefaultShapeStyle style = CViewTools::BuildStyle(c.tool, options);
        EXPECT_EQ(RGB(0, 0, 255), style.m_crPenColor) << c.tool;
        EXPECT_EQ(7, style.m_nPenWidth) << c.tool;
        // True needs both heads. A row that expects false would also pass with a single head set.
        EXPECT_EQ(c.arrows, style.m_nStartArrow != 0 && style.m_nEndArrow != 0) << c.tool;
        EXPECT_EQ(c.fill, style.m_nFillType) << c.tool;
        EXPECT_EQ(c.penStyle, style.m_nPenStyle) << c.tool;
    }
    // With arrow heads the line tool places type 25 instead of the 24 its arm names, so the final
    // type of a line depends on the style and not on the tool alone.
    EXPECT_EQ(25, CViewTools::LineType(CViewTools::BuildStyle(DrawToolLine, options)));
    options.m_nArrowStyle = 0;
    EXPECT_EQ(24, CViewTools::LineType(CViewTools::BuildStyle(DrawToolLine, options)));
    // A damaged line style in the options is put right there.
    options.m_nLineStyle = 9;
    // BuildStyle writes to the options it is given: the 9 comes back as 0 in the style and in the
    // options alike, which is why the options are looked at only after this call.
    EXPECT_EQ(0, CViewTools::BuildStyle(DrawToolLine, options).m_nPenStyle);
    EXPECT_EQ(0, options.m_nLineStyle);
}

TEST(ViewTools, AFinishedShapeKeepsItsToolUnderTheRearmRule)
{
    const BOOL Y = TRUE, N = FALSE;
    // The fourth column is a negative switch: Y there means continuous drawing is off. A held
    // Ctrl, now or at the tool bar, overrides it, but neither helps when nothing is saved or when
    // the saved type is a picture.
    const struct { int saved; BOOL ctrl, sticky, noContinuous, keeps; } cases[] = {
        {37, N, N, N, Y},                     // continuous drawing on
        {37, N, N, Y, N},                     // off: one shape a tool
        {37, Y, N, Y, Y},                     // Ctrl held at the button-up
        {37, N, Y, Y, Y},                     // Ctrl held at the tool bar
        {0, Y, Y, N, N},                      // nothing saved
        {QV_TYPE_IMAGE, Y, Y, N, N},          // a picture is placed once
        {QV_TYPE_GALLERY_IMAGE, Y, Y, N, N},
    };
    for (const auto& c : cases) {
        CViewTools tools;
        tools.Save({c.saved, FO_STATE_PEN_ARMED, FALSE, 28285});
        // The sticky flag is static and so outlives the tools object of its row; each row has to
        // set it anew.
        CViewTools::SetSticky(c.sticky);
        EXPECT_EQ(c.keeps, tools.KeepsToolAfterShape(c.ctrl, c.noContinuous))
            << c.saved << " ctrl " << c.ctrl << " sticky " << c.sticky << " off " << c.noContinuous;
    }
    // The last row left the flag on. Cleared here, it can't reach the check below or the tests
    // that run later in this process.
    CViewTools::SetSticky(FALSE);
    CViewTools tools;
    tools.Save({37, FO_STATE_PEN_ARMED, FALSE, 28285});
    tools.ForgetSaved();
    // Ctrl is held and continuous drawing is on, so the saved shape would keep its tool. Only the
    // forgetting can make this FALSE.
    EXPECT_FALSE(tools.KeepsToolAfterShape(TRUE, FALSE)) << "Escape forgets the tool";
}

TEST(ViewTools, ColourTableGoesRoundItsEightColours)
{
    // Negative indexes wrap to the end of the table: -1 becomes 7, and -9 becomes -9 + 16 = 7. A
    // plain % 8 would not do, as it gives -1 for both in C++.
    const struct { int index; COLORREF colour; int stored; } cases[] = {
        {0, RGB(255, 0, 0), 0}, {5, RGB(0, 0, 255), 5}, {7, RGB(0, 0, 0), 7},
        {8, RGB(255, 0, 0), 0}, {-1, RGB(0, 0, 0), 7}, {-9, RGB(0, 0, 0), 7},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(c.colour, CViewTools::TableColour(c.index)) << c.index;
        CViewTools::SetColourIndex(c.index);
        // The index is wrapped when it is stored, so a reader gets 0 to 7 back: 8 is read as 0.
        EXPECT_EQ(c.stored, CViewTools::ColourIndex()) << c.index;
    }
    // The index is static as well, and goes back to the first colour for the tests that follow.
    CViewTools::SetColourIndex(0);
}

TEST(ViewTools, TheBandOfALineShowsTheArrowHeadsOfTheOptions)
{
    // Style 1 has a head at the end only, 5 and 8 at both ends. The out-of-range 42 counts as no
    // heads.
    const struct { int arrowStyle; bool start, end; } cases[] = {
        {0, false, false}, {1, false, true}, {5, true, true}, {8, true, true}, {42, false, false},
    };
    for (const auto& c : cases) {
        CSkelvinOption options;
        options.m_nArrowStyle = c.arrowStyle;
        options.m_nPenWidth = 4;
        // New tools for each row, so that heads from the row before can't pass for this one's.
        CViewTools tools;
        tools.ReplaceLineEnds(CViewTools::BuildStyle(DrawToolLine, options));
        EXPECT_EQ(c.start, tools.BandStart() != nullptr) << c.arrowStyle;
        EXPECT_EQ(c.end, tools.BandEnd() != nullptr) << c.arrowStyle;
        // Rows without an end head skip the sizes; the line above has already checked that the
        // head is there when it should be. With the pen at 4 the length is 2 * 4 + 6 = 14 and the
        // width 4 + 5 = 9.
        if (CFOBaseEndObject* end = tools.BandEnd()) {
            EXPECT_EQ(14, end->m_nLength) << "twice the pen and 6";
            EXPECT_EQ(9, end->m_nWidth) << "the pen and 5";
        }
    }
}

namespace {

// The colour pixels of a cursor that show (mask clear), as COLORREFs, and
// whether the corner far from the mark lets the screen through.
struct CursorPicture
{
    std::set<COLORREF> shown;
    bool cornerThrough = false;
    // Outside any cursor, so a picture that was never read matches neither the corner nor a tip.
    POINT hot = {-1, -1};
};

// Splits a cursor into its colour and mask bitmaps and reads both as 32-bit pixels. A null cursor
// gives the empty picture, so callers may read first and check the handle afterwards.
CursorPicture Read(HCURSOR cursor)
{
    CursorPicture picture;
    ICONINFO info = {};
    // GetIconInfo makes two new bitmaps that belong to the caller, hence the two DeleteObject
    // calls at the end.
    if (!cursor || !::GetIconInfo(cursor, &info))
        return picture;
    picture.hot = POINT{static_cast<LONG>(info.xHotspot), static_cast<LONG>(info.yHotspot)};
    BITMAP bm = {};
    ::GetObjectW(info.hbmColor, sizeof bm, &bm);
    const int w = bm.bmWidth, h = bm.bmHeight;
    BITMAPINFO bi = {};
    // The negative height asks for rows from the top down, so index 0 is the top left pixel and
    // the last one the bottom right. At 32 bits a row needs no padding, and w * h DWORDs hold the
    // whole picture.
    bi.bmiHeader = {sizeof(BITMAPINFOHEADER), w, -h, 1, 32, BI_RGB};
    std::vector<DWORD> colour(static_cast<size_t>(w) * h), mask(colour.size());
    HDC screen = ::GetDC(nullptr);
    ::GetDIBits(screen, info.hbmColor, 0, h, colour.data(), &bi, DIB_RGB_COLORS);
    ::GetDIBits(screen, info.hbmMask, 0, h, mask.data(), &bi, DIB_RGB_COLORS);
    ::ReleaseDC(nullptr, screen);
    for (size_t i = 0; i < colour.size(); ++i)
        if ((mask[i] & 0xFFFFFF) == 0) {
            const DWORD p = colour[i];
            // A DIB pixel has red in the high byte and a COLORREF has it in the low one. Blue
            // arrives as 0x0000FF and must go into the set as RGB(0, 0, 255), which is 0xFF0000.
            picture.shown.insert(RGB((p >> 16) & 0xFF, (p >> 8) & 0xFF, p & 0xFF));
        }
    // A white mask pixel leaves the screen as it is; the mask's one bit per pixel has been widened
    // to 0xFFFFFF or 0 by GetDIBits.
    picture.cornerThrough = (mask[colour.size() - 1] & 0xFFFFFF) != 0;
    ::DeleteObject(info.hbmColor);
    ::DeleteObject(info.hbmMask);
    return picture;
}

} // namespace

TEST(ToolCursors, EachDrawingToolShowsItsMarkInThePenColour)
{
    CSkelvinOption options;
    options.m_clrPen = RGB(0, 0, 255);
    options.m_nArrowStyle = 5;
    CViewTools tools;
    // The small form is a dot with its hot spot at 0,0; the other is built on the base icon and
    // takes its hot spot from that icon's tip.
    for (BOOL small : {FALSE, TRUE}) {
        for (int tool : {DrawToolLine, DrawToolPolyline, DrawToolPen, DrawToolText, DrawToolRectangle,
                         DrawToolEllipse, DrawToolSolidRectangle, DrawToolSolidEllipse, DrawToolBrush,
                         DrawToolRecognition}) {
            // Each call makes a new cursor that the test itself destroys at the end of the round.
            // The base icon stays with the tools object and is used again for the next one.
            HCURSOR cursor = MakeToolCursor({tool, CViewTools::BuildStyle(tool, options), small, tools.BaseIcon(),
                                             20, 1, options.m_nArrowStyle});
            const CursorPicture picture = Read(cursor);
            ASSERT_NE(nullptr, cursor) << tool << (small ? " small" : "");
            EXPECT_TRUE(picture.shown.count(RGB(0, 0, 255))) << tool << (small ? " small" : "") << ": no blue mark";
            EXPECT_TRUE(picture.cornerThrough) << tool << (small ? " small" : "");
            if (small)
                EXPECT_TRUE(picture.hot.x == 0 && picture.hot.y == 0) << tool << ": the dot is the hot spot";
            else {
                const POINT tip = PictureTip(tools.BaseIcon());
                EXPECT_TRUE(picture.hot.x == tip.x && picture.hot.y == tip.y) << tool << ": ink starts at the tip";
            }
            ::DestroyCursor(cursor);
        }
    }
    // Tools without a mark of their own draw no pointer.
    for (int tool : {DrawToolSelect, DrawToolImage, DrawToolNone})
        EXPECT_EQ(nullptr, MakeToolCursor({tool, CViewTools::BuildStyle(tool, options), FALSE, tools.BaseIcon(), 20,
                                           1, 0}))
            << tool;
}

TEST(ToolCursors, AdoptedCursorsAreShownUntilDestroyed)
{
    CViewTools tools;
    EXPECT_FALSE(tools.ShowsCursor());
    // The test keeps no handle of its own and never destroys the hand: from here on it is reached
    // through the tools. Adopting also switches the showing on, without a call to ShowCursor.
    tools.AdoptCursor(MakeZoomPanCursor());
    ASSERT_NE(nullptr, tools.Cursor()) << "the zoom pan's hand";
    EXPECT_TRUE(tools.ShowsCursor());
    // Hiding doesn't drop the cursor, so the TRUE below brings the same one back without adopting
    // again.
    tools.ShowCursor(FALSE);
    EXPECT_FALSE(tools.ShowsCursor());
    tools.ShowCursor(TRUE);
    EXPECT_TRUE(tools.ShowsCursor());
    // Adopting null clears the handle and the showing together.
    tools.AdoptCursor(nullptr);
    EXPECT_EQ(nullptr, tools.Cursor());
    EXPECT_FALSE(tools.ShowsCursor());
}

TEST(ViewGallery, PicturesAreFoundInTheGalleryOrWhereTheyAreNamed)
{
    // A relative name, with or without a subfolder, is joined to the gallery folder; a name with a
    // drive is taken as it stands.
    const struct { const wchar_t* name; const wchar_t* full; } paths[] = {
        {L"star.png", L"C:\\gallery\\star.png"},
        {L"sub\\star.png", L"C:\\gallery\\sub\\star.png"},
        {L"D:\\pictures\\star.png", L"D:\\pictures\\star.png"},
    };
    for (const auto& c : paths)
        EXPECT_EQ(CString(c.full), CViewGallery::PicturePath(c.name, L"C:\\gallery")) << c.name;

    // The second argument of ShapeType is the answer for everything but metafiles. Letter case is
    // ignored and only the last extension counts, so x.emf.png is no metafile.
    const struct { const wchar_t* path; int type; } types[] = {
        {L"a.png", 6200}, {L"a.WMF", 33}, {L"b.emf", 35}, {L"noext", 6200}, {L"x.emf.png", 6200},
    };
    for (const auto& c : types)
        EXPECT_EQ(c.type, CViewGallery::ShapeType(c.path, 6200)) << c.path;
}

TEST(ViewGallery, ThePictureToolTakesTheNextPictureThatExists)
{
    // The bar's list goes round: a, b, c, d, then a again.
    const std::vector<CString> list = {L"a", L"b", L"c", L"d"};
    // A name that isn't in the list is followed by the first entry. That lets the empty name and
    // "gone" start a walk at "a" instead of ending it.
    auto next = [&](const CString& name) {
        for (size_t i = 0; i < list.size(); ++i)
            if (list[i] == name)
                return list[(i + 1) % list.size()];
        return list.front();
    };
    // The start is tried before the list moves on. From "c" with only "a" there, the walk goes c,
    // d, a; from "gone" with only "b" it goes gone, a, b.
    const struct { const wchar_t* start; std::set<CString> existing; bool found; const wchar_t* picture; } cases[] = {
        {L"b", {L"b", L"c"}, true, L"b"},      // the named one exists
        {L"b", {L"d"}, true, L"d"},            // the first after it
        {L"c", {L"a"}, true, L"a"},            // round the end of the list
        {L"", {L"c"}, true, L"c"},             // none named yet: from the start
        {L"gone", {L"b"}, true, L"b"},
        {L"b", {}, false, L""},                // none at all: once round, no more
    };
    for (const auto& c : cases) {
        CString found;
        auto exists = [&](const CString& name) { return c.existing.count(name) ? TRUE : FALSE; };
        EXPECT_EQ(c.found, !!CViewGallery::NextExisting(c.start, exists, next, found)) << c.start;
        // Without a find the name stays empty, so the last row checks the output as well as the
        // return value.
        EXPECT_EQ(CString(c.picture), found) << c.start;
    }
    // Without the bar only the named picture counts.
    CString found;
    // No function for the next name is passed, so a missing start picture has to end the search at
    // once.
    EXPECT_FALSE(CViewGallery::NextExisting(L"b", [](const CString&) { return FALSE; }, nullptr, found));
}

TEST(ViewGallery, APictureCursorNeedsAPictureThatReads)
{
    ScratchFolder folder;
    EXPECT_EQ(nullptr, CViewGallery::PictureCursor(folder.Path(L"missing.png")));
    // The file has a picture's name but plain text inside, so opening it works and only the
    // decoding can fail. It is closed before the gallery looks: with share mode 0 an open handle
    // would keep other readers out, and the null would prove nothing about the content.
    HANDLE file = ::CreateFileW(folder.Path(L"broken.png"), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
    ASSERT_NE(INVALID_HANDLE_VALUE, file);
    DWORD written = 0;
    ::WriteFile(file, "not a picture", 13, &written, nullptr);
    ::CloseHandle(file);
    EXPECT_EQ(nullptr, CViewGallery::PictureCursor(folder.Path(L"broken.png")));
}
