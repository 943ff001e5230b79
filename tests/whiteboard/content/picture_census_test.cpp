// The picture census: every bitmap of both programs, read from the built
// programs' own resources. A picture of one colour shows nothing; a tool-bar
// cell of two colours is a flat sign that tells its command from no other;
// two commands of one tool bar, or two tabs of the desk bar, must not show
// the same picture. Every cursor draws something of more than one colour,
// no two cursors look alike, and each points with a drawn pixel: its hot
// spot.
#include "tests/whiteboard/content/ContentPaths.h"

#include "engine/res/PropDialogsRes.h"
#include "pointer/res/SettingsRes.h"
#include "whiteboard/res/DeskBarRes.h"
#include "whiteboard/res/DeskBarTipsRes.h"
#include "whiteboard/res/DrawToolBarRes.h"
#include "whiteboard/res/NavPanesRes.h"
#include "whiteboard/res/SkelvinViewRes.h"

#include <windows.h>

#include <gtest/gtest.h>

#include <cstring>
#include <iterator>
#include <set>
#include <string>
#include <vector>

namespace {

struct Picture
{
    int width = 0, height = 0;
    std::vector<COLORREF> px; // top row first

    COLORREF At(int x, int y) const { return px[static_cast<size_t>(y) * width + x]; }
    std::vector<COLORREF> Cell(int x0, int y0, int w, int h) const
    {
        std::vector<COLORREF> cell;
        for (int y = y0; y < y0 + h; ++y)
            for (int x = x0; x < x0 + w; ++x)
                cell.push_back(At(x, y));
        return cell;
    }
};

size_t Colours(const std::vector<COLORREF>& px)
{
    return std::set<COLORREF>(px.begin(), px.end()).size();
}

// A bitmap resource in the packed DIB form windres stores: 1, 4, 8, 24 or 32
// bits, bottom-up or top-down.
bool Decode(HMODULE hModule, LPCWSTR name, Picture& out)
{
    HRSRC hInfo = ::FindResourceW(hModule, name, RT_BITMAP);
    HGLOBAL hData = hInfo ? ::LoadResource(hModule, hInfo) : nullptr;
    const BYTE* p = hData ? static_cast<const BYTE*>(::LockResource(hData)) : nullptr;
    if (!p)
        return false;
    BITMAPINFOHEADER bih;
    std::memcpy(&bih, p, sizeof bih);
    const int bits = bih.biBitCount;
    const int colours = bits <= 8 ? (bih.biClrUsed ? static_cast<int>(bih.biClrUsed) : 1 << bits) : 0;
    const RGBQUAD* palette = reinterpret_cast<const RGBQUAD*>(p + bih.biSize);
    const BYTE* rows = p + bih.biSize + colours * sizeof(RGBQUAD) + (bih.biCompression == BI_BITFIELDS ? 12 : 0);
    out.width = bih.biWidth;
    out.height = bih.biHeight < 0 ? -bih.biHeight : bih.biHeight;
    const size_t stride = ((static_cast<size_t>(out.width) * bits + 31) / 32) * 4;
    out.px.assign(static_cast<size_t>(out.width) * out.height, 0);
    for (int y = 0; y < out.height; ++y) {
        const BYTE* row = rows + stride * (bih.biHeight < 0 ? y : out.height - 1 - y);
        for (int x = 0; x < out.width; ++x) {
            COLORREF c = 0;
            if (bits == 24 || bits == 32) {
                const BYTE* q = row + x * (bits / 8);
                // A 32-bit picture's alpha is part of what it shows.
                c = RGB(q[2], q[1], q[0]) | (bits == 32 ? static_cast<COLORREF>(q[3]) << 24 : 0);
            } else {
                const int perByte = 8 / bits;
                const int index = (row[x / perByte] >> ((perByte - 1 - x % perByte) * bits)) & ((1 << bits) - 1);
                const RGBQUAD& q = palette[index];
                c = RGB(q.rgbRed, q.rgbGreen, q.rgbBlue);
            }
            out.px[static_cast<size_t>(y) * out.width + x] = c;
        }
    }
    return true;
}

// A cursor as the system draws it: the colour of each drawn pixel (an
// undrawn pixel is kUndrawn) and the hot spot.
struct CursorPicture
{
    static constexpr COLORREF kUndrawn = 0xFFFFFFFF;
    int width = 0, height = 0;
    POINT hot = {};
    std::vector<COLORREF> px; // top row first

    bool Drawn(int x, int y) const
    {
        return x >= 0 && y >= 0 && x < width && y < height && px[static_cast<size_t>(y) * width + x] != kUndrawn;
    }
};

// The first image of a cursor group: a hot spot, then a DIB of twice the
// height holding the colour rows (1 or 32 bits) and the one-bit AND mask.
bool DecodeCursor(HMODULE hModule, LPCWSTR name, CursorPicture& out)
{
    HRSRC hGroup = ::FindResourceW(hModule, name, RT_GROUP_CURSOR);
    HGLOBAL hGroupData = hGroup ? ::LoadResource(hModule, hGroup) : nullptr;
    const BYTE* group = hGroupData ? static_cast<const BYTE*>(::LockResource(hGroupData)) : nullptr;
    if (!group || ::SizeofResource(hModule, hGroup) < 6 + 14)
        return false;
    WORD imageId = 0;
    std::memcpy(&imageId, group + 6 + 12, sizeof imageId);
    HRSRC hInfo = ::FindResourceW(hModule, MAKEINTRESOURCEW(imageId), RT_CURSOR);
    HGLOBAL hData = hInfo ? ::LoadResource(hModule, hInfo) : nullptr;
    const BYTE* p = hData ? static_cast<const BYTE*>(::LockResource(hData)) : nullptr;
    if (!p)
        return false;
    WORD hot[2];
    std::memcpy(hot, p, sizeof hot);
    BITMAPINFOHEADER bih;
    std::memcpy(&bih, p + 4, sizeof bih);
    const int bits = bih.biBitCount;
    if (bits != 1 && bits != 32)
        return false;
    out.width = bih.biWidth;
    out.height = bih.biHeight / 2;
    out.hot = POINT{hot[0], hot[1]};
    const RGBQUAD* palette = reinterpret_cast<const RGBQUAD*>(p + 4 + bih.biSize);
    const BYTE* colourRows = p + 4 + bih.biSize + (bits == 1 ? 2 * sizeof(RGBQUAD) : 0);
    const size_t colourStride = ((static_cast<size_t>(out.width) * bits + 31) / 32) * 4;
    const size_t maskStride = ((static_cast<size_t>(out.width) + 31) / 32) * 4;
    const BYTE* maskRows = colourRows + colourStride * out.height;
    out.px.assign(static_cast<size_t>(out.width) * out.height, CursorPicture::kUndrawn);
    for (int y = 0; y < out.height; ++y) {
        const BYTE* colourRow = colourRows + colourStride * (out.height - 1 - y);
        const BYTE* maskRow = maskRows + maskStride * (out.height - 1 - y);
        for (int x = 0; x < out.width; ++x) {
            const bool masked = (maskRow[x / 8] >> (7 - x % 8)) & 1;
            COLORREF c = 0;
            bool drawn = !masked;
            if (bits == 32) {
                const BYTE* q = colourRow + x * 4;
                c = RGB(q[2], q[1], q[0]);
                drawn = drawn && q[3] != 0;
            } else {
                const RGBQUAD& q = palette[(colourRow[x / 8] >> (7 - x % 8)) & 1];
                c = RGB(q.rgbRed, q.rgbGreen, q.rgbBlue);
                // A masked pixel with colour inverts the screen: it shows.
                drawn = drawn || c != 0;
            }
            if (drawn)
                out.px[static_cast<size_t>(y) * out.width + x] = c;
        }
    }
    return true;
}

class Program
{
public:
    explicit Program(const char* unixPath)
        : m_h(::LoadLibraryExW(UnixToWindows(unixPath), nullptr,
                               LOAD_LIBRARY_AS_DATAFILE | LOAD_LIBRARY_AS_IMAGE_RESOURCE))
    {
    }
    ~Program()
    {
        if (m_h)
            ::FreeLibrary(m_h);
    }
    HMODULE Handle() const { return m_h; }
    // The names of its bitmaps: numbers, or strings.
    std::vector<std::wstring> Bitmaps() const { return Names(RT_BITMAP); }
    std::vector<std::wstring> Cursors() const { return Names(RT_GROUP_CURSOR); }

private:
    std::vector<std::wstring> Names(LPCWSTR type) const
    {
        std::vector<std::wstring> names;
        ::EnumResourceNamesW(m_h, type, &Collect, reinterpret_cast<LONG_PTR>(&names));
        return names;
    }
    static BOOL CALLBACK Collect(HMODULE, LPCWSTR, LPWSTR name, LONG_PTR param)
    {
        auto* names = reinterpret_cast<std::vector<std::wstring>*>(param);
        names->push_back(IS_INTRESOURCE(name) ? L"#" + std::to_wstring(reinterpret_cast<ULONG_PTR>(name)) : name);
        return TRUE;
    }
    HMODULE m_h;
};

LPCWSTR ResourceName(const std::wstring& name)
{
    return name[0] == L'#' ? MAKEINTRESOURCEW(std::stoi(name.substr(1))) : name.c_str();
}

std::string Label(const char* program, const std::wstring& name)
{
    return std::string(program) + " bitmap " + CStringA(name.c_str()).GetString();
}

struct Strip
{
    UINT id;
    int cellWidth, cellHeight;
    const char* what;
};

const Strip kStrips[] = {
    {IDR_DRAWTOOLS_BAR, 16, 16, "drawing tools"},  {IDB_DRAWTOOLS_HOT, 16, 16, "drawing tools, hot"},
    {IDR_BOARD_BAR, 16, 16, "board"},              {IDB_BOARD_HOT, 16, 16, "board, hot"},
    {IDR_LINEFORMAT_BAR, 16, 16, "line format"},   {IDB_LINEFORMAT_HOT, 16, 16, "line format, hot"},
    {IDR_ATTENTION1_BAR, 16, 16, "presenting"},    {IDB_ATTENTION1_HOT, 16, 16, "presenting, hot"},
    {IDR_ATTENTION2_BAR, 16, 16, "zoom and capture"}, {IDB_ATTENTION2_HOT, 16, 16, "zoom and capture, hot"},
    {IDR_FONT_BAR, 16, 15, "text format"},
    {IDR_NAVPANE_BAR, 16, 16, "page navigator"},   {IDB_NAVPANE_BAR_HOT, 16, 16, "page navigator, hot"},
    {IDR_TASKS_BAR, 16, 16, "quick launch"},       {IDB_TASKS_BAR_HOT, 16, 16, "quick launch, hot"},
    {IDR_MUSIC_BAR, 16, 16, "music"},              {IDB_MUSIC_BAR_HOT, 16, 16, "music, hot"},
    {IDC_FO_ICON_TOOLBAR, 16, 15, "icon editor"},  {IDB_FO_FONT_TYPES, 15, 15, "font marks"},
};

} // namespace

TEST(PictureCensus, NoPictureOfEitherProgramIsOneColour)
{
    int counted = 0;
    for (const char* path : {QUORVIN_EXE, TESSALEX_EXE}) {
        Program program(path);
        ASSERT_NE(nullptr, program.Handle()) << path;
        for (const std::wstring& name : program.Bitmaps()) {
            Picture picture;
            ASSERT_TRUE(Decode(program.Handle(), ResourceName(name), picture)) << Label(path, name);
            EXPECT_GE(Colours(picture.px), 2u) << Label(path, name) << " is one colour";
            ++counted;
        }
    }
    EXPECT_GT(counted, 60);
}

TEST(PictureCensus, EveryToolBarCommandHasAPictureOfItsOwn)
{
    Program quorvin(QUORVIN_EXE);
    ASSERT_NE(nullptr, quorvin.Handle());
    for (const Strip& strip : kStrips) {
        Picture picture;
        ASSERT_TRUE(Decode(quorvin.Handle(), MAKEINTRESOURCEW(strip.id), picture)) << strip.what;
        ASSERT_EQ(strip.cellHeight, picture.height) << strip.what;
        ASSERT_EQ(0, picture.width % strip.cellWidth) << strip.what;
        const int cells = picture.width / strip.cellWidth;
        std::vector<std::vector<COLORREF>> seen;
        for (int i = 0; i < cells; ++i) {
            const std::vector<COLORREF> cell = picture.Cell(i * strip.cellWidth, 0, strip.cellWidth, strip.cellHeight);
            // The generic signs were one flat colour on the key; a drawn
            // glyph has its edges softened into the ground.
            EXPECT_GE(Colours(cell), 3u) << strip.what << " cell " << i << " is a flat sign";
            for (size_t j = 0; j < seen.size(); ++j)
                EXPECT_FALSE(seen[j] == cell) << strip.what << ": cells " << j << " and " << i << " are alike";
            seen.push_back(cell);
        }
    }
}

// Under the pointer a button shows the hot form of its own picture: a bar's
// hot strip has a cell per button and is no other bar's strip.
TEST(PictureCensus, EveryHotStripBelongsToItsOwnBar)
{
    Program quorvin(QUORVIN_EXE);
    ASSERT_NE(nullptr, quorvin.Handle());
    const UINT pairs[][2] = {{IDR_DRAWTOOLS_BAR, IDB_DRAWTOOLS_HOT}, {IDR_BOARD_BAR, IDB_BOARD_HOT},
                             {IDR_LINEFORMAT_BAR, IDB_LINEFORMAT_HOT}, {IDR_ATTENTION1_BAR, IDB_ATTENTION1_HOT},
                             {IDR_ATTENTION2_BAR, IDB_ATTENTION2_HOT}, {IDR_NAVPANE_BAR, IDB_NAVPANE_BAR_HOT},
                             {IDR_TASKS_BAR, IDB_TASKS_BAR_HOT},   {IDR_MUSIC_BAR, IDB_MUSIC_BAR_HOT}};
    for (const auto& pair : pairs) {
        Picture normal, hot;
        ASSERT_TRUE(Decode(quorvin.Handle(), MAKEINTRESOURCEW(pair[0]), normal)) << pair[0];
        ASSERT_TRUE(Decode(quorvin.Handle(), MAKEINTRESOURCEW(pair[1]), hot)) << pair[1];
        EXPECT_EQ(normal.width, hot.width) << "bar " << pair[0];
        for (const auto& other : pairs)
            EXPECT_TRUE(other[0] == pair[0] || other[0] != pair[1]) << "bar " << pair[0] << " takes bar " << other[0]
                                                                    << "'s strip as its hot strip";
    }
}

TEST(PictureCensus, DeskBarTabsAndTipsShowDifferentPictures)
{
    Program quorvin(QUORVIN_EXE);
    ASSERT_NE(nullptr, quorvin.Handle());
    const std::vector<std::vector<UINT>> groups = {
        {IDB_TAB_QUICK_LAUNCH, IDB_TAB_NAVIGATOR, IDB_TAB_TIMER, IDB_TAB_MUSIC, IDB_TAB_HOTKEYS, IDB_TAB_MONITOR,
         IDB_TAB_POINTER},
        {IDB_TIP_KEYS, IDB_TIP_DRAW, IDB_TIP_SPOTLIGHT, IDB_TIP_CURTAIN, IDB_TIP_MAGNIFIER, IDB_TIP_ZOOM,
         IDB_TIP_MONITORS, IDB_TIP_INTRODUCTION},
        {IDB_DOCK_TOP, IDB_DOCK_BOTTOM, IDB_DOCK_LEFT, IDB_DOCK_RIGHT},
    };
    for (const std::vector<UINT>& group : groups) {
        std::vector<std::vector<COLORREF>> seen;
        for (UINT id : group) {
            Picture picture;
            ASSERT_TRUE(Decode(quorvin.Handle(), MAKEINTRESOURCEW(id), picture)) << id;
            EXPECT_GE(Colours(picture.px), 3u) << "bitmap " << id << " is a flat sign";
            for (const std::vector<COLORREF>& other : seen)
                EXPECT_FALSE(other == picture.px) << "bitmap " << id << " repeats another of its group";
            seen.push_back(picture.px);
        }
    }
}

// Tessalex's live-zoom tool bar (24 x 24 with alpha), its menus' pictures
// (16 x 16 with alpha) and the opaque set of every command: each strip has
// a cell per command of its tool-bar resource, and no two alike.
TEST(PictureCensus, TheLiveZoomToolBarAndMenusShowEachCommandItsOwnPicture)
{
    Program tessalex(TESSALEX_EXE);
    ASSERT_NE(nullptr, tessalex.Handle());
    const struct
    {
        UINT list;   // the tool-bar resource: its commands in order
        UINT bitmap;
        int size;
        const char* what;
    } strips[] = {
        {IDR_LZ_TOOLBAR, IDR_LZ_TOOLBAR, 24, "live-zoom tool bar"},
        {IDR_LZ_MENU_IMAGES, IDB_LZ_MENU_IMAGES, 16, "live-zoom menus"},
        {IDR_LZ_TOOLBAR_ALL, IDR_LZ_TOOLBAR_ALL, 16, "every live-zoom command, opaque"},
    };
    for (const auto& strip : strips) {
        HRSRC info = ::FindResourceW(tessalex.Handle(), MAKEINTRESOURCEW(strip.list), MAKEINTRESOURCEW(241));
        const WORD* list = info ? static_cast<const WORD*>(::LockResource(::LoadResource(tessalex.Handle(), info)))
                                : nullptr;
        ASSERT_NE(nullptr, list) << strip.what;
        EXPECT_EQ(1, list[0]) << strip.what;
        EXPECT_EQ(strip.size, list[1]) << strip.what;
        EXPECT_EQ(strip.size, list[2]) << strip.what;
        int commands = 0;
        for (int i = 0; i < list[3]; ++i)
            commands += list[4 + i] != 0 ? 1 : 0;

        Picture picture;
        ASSERT_TRUE(Decode(tessalex.Handle(), MAKEINTRESOURCEW(strip.bitmap), picture)) << strip.what;
        ASSERT_EQ(strip.size, picture.height) << strip.what;
        EXPECT_EQ(commands * strip.size, picture.width) << strip.what << ": a cell per command";
        std::vector<std::vector<COLORREF>> seen;
        for (int i = 0; i < picture.width / strip.size; ++i) {
            const std::vector<COLORREF> cell = picture.Cell(i * strip.size, 0, strip.size, strip.size);
            EXPECT_GE(Colours(cell), 3u) << strip.what << " cell " << i << " is a flat sign";
            for (size_t j = 0; j < seen.size(); ++j)
                EXPECT_FALSE(seen[j] == cell) << strip.what << ": cells " << j << " and " << i << " are alike";
            seen.push_back(cell);
        }
    }
}

// The page view's tool and hover cursors, and the shapes' own: each tells
// its tool or action from every other. (The icon editor and the tool box
// reuse some of them on purpose.)
const UINT kViewCursors[] = {28177, 28178, 28197, 28225, 28230, 28251, 28285, 28293, 28303, 28309,
                             28313, 28322, 28342, 28343, 28344, 28345, 28346, 28354, 28356, 28357,
                             28371, 28372, 29000, 29001, 29002, 29003, 29004, IDC_ERASER_CURSOR};

TEST(PictureCensus, EveryCursorShowsAPictureThatPointsWithItsHotSpot)
{
    int counted = 0;
    for (const char* path : {QUORVIN_EXE, TESSALEX_EXE}) {
        Program program(path);
        ASSERT_NE(nullptr, program.Handle()) << path;
        for (const std::wstring& name : program.Cursors()) {
            const std::string label = std::string(path) + " cursor " + CStringA(name.c_str()).GetString();
            CursorPicture cursor;
            ASSERT_TRUE(DecodeCursor(program.Handle(), ResourceName(name), cursor)) << label;
            EXPECT_EQ(32, cursor.width) << label;
            EXPECT_EQ(32, cursor.height) << label;
            std::set<COLORREF> colours(cursor.px.begin(), cursor.px.end());
            colours.erase(CursorPicture::kUndrawn);
            EXPECT_GE(colours.size(), 2u) << label << " is blank or of one colour";
            // The pointer acts at its hot spot: the picture must show that
            // point, not a gap beside it.
            EXPECT_TRUE(cursor.Drawn(cursor.hot.x, cursor.hot.y))
                << label << ": the hot spot (" << cursor.hot.x << ", " << cursor.hot.y << ") is off the picture";
            ++counted;
        }
    }
    EXPECT_GE(counted, static_cast<int>(std::size(kViewCursors)));
}

TEST(PictureCensus, EveryViewCursorHasAPictureOfItsOwn)
{
    Program quorvin(QUORVIN_EXE);
    ASSERT_NE(nullptr, quorvin.Handle());
    std::vector<CursorPicture> seen;
    for (UINT id : kViewCursors) {
        CursorPicture cursor;
        ASSERT_TRUE(DecodeCursor(quorvin.Handle(), MAKEINTRESOURCEW(id), cursor)) << "cursor " << id;
        // A glyph has its edges softened into its rim: a black-and-white
        // figure is a flat sign (only the thin cross is meant to be one).
        std::set<COLORREF> colours(cursor.px.begin(), cursor.px.end());
        colours.erase(CursorPicture::kUndrawn);
        EXPECT_GE(colours.size(), id == 28251 ? 2u : 3u) << "cursor " << id << " is a flat sign";
        for (size_t j = 0; j < seen.size(); ++j)
            EXPECT_FALSE(seen[j].px == cursor.px) << "cursors " << kViewCursors[j] << " and " << id << " are alike";
        seen.push_back(cursor);
    }
}
