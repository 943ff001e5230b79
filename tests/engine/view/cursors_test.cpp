// Every tool state of the view shows a cursor of its own, drawn into the
// engine's resources, with its hot spot where the tool acts; none falls
// back to the system's cross.
#include "ViewTestSupport.h"

#include "framework/ResourceHandle.h"

#include <set>

using namespace viewtest;

namespace {

struct ToolCursor
{
    UINT nCommand;
    UINT nCursor;
};

// The tool commands and the cursor each arms.
const ToolCursor kToolCursors[] = {
    {41036, 28309}, {41039, 28293}, {41056, 28251}, {41095, 28293}, {41160, 28293}, {41179, 28293},
    {41070, 28322}, {41159, 28322}, {41172, 28293}, {41174, 29001}, {41082, 28344}, {41084, 28344},
    {41143, 28344}, {41173, 29004}, {41138, 29003}, {41083, 28346}, {41085, 28342}, {41086, 28345},
    {41093, 28343}, {41139, 28285}, {41140, 28285}, {41155, 28313}, {41157, 28313}, {41156, 28313},
    {41158, 28313}, {41148, 28372}, {41094, 28356},
};

// Every cursor of the view and its hot spot.
struct CursorSpot
{
    UINT nId;
    POINT ptHot;
};
const CursorSpot kCursors[] = {
    {28177, {7, 7}},   {28178, {7, 7}},   {28197, {7, 7}},   {28225, {15, 15}}, {28230, {15, 15}},
    {28251, {8, 8}},   {28285, {1, 30}},  {28293, {7, 7}},   {28303, {10, 10}}, {28309, {7, 7}},
    {28313, {7, 7}},   {28322, {7, 7}},   {28342, {7, 7}},   {28343, {7, 7}},   {28344, {7, 7}},
    {28345, {7, 7}},   {28346, {7, 7}},   {28356, {15, 15}}, {28357, {15, 15}}, {28371, {10, 10}},
    {28372, {10, 10}}, {29000, {7, 7}},   {29001, {7, 7}},   {29002, {7, 7}},   {29003, {7, 7}},
    {29004, {7, 7}},
};

HCURSOR Resource(UINT nId)
{
    return ::LoadCursorW(AfxGetResourceHandle(), MAKEINTRESOURCEW(nId));
}

void AppendBits(HBITMAP hBitmap, std::vector<BYTE>& bits)
{
    BITMAP bm = {};
    ::GetObjectW(hBitmap, sizeof(bm), &bm);
    const size_t at = bits.size();
    bits.resize(at + static_cast<size_t>(bm.bmWidthBytes) * bm.bmHeight);
    ::GetBitmapBits(hBitmap, static_cast<LONG>(bits.size() - at), bits.data() + at);
}

// The bits of a cursor's masks and colours, to tell pictures apart: two
// cursors may share a shape in different colours.
std::vector<BYTE> Picture(HCURSOR hCursor)
{
    ICONINFO info = {};
    std::vector<BYTE> bits;
    if (!::GetIconInfo(hCursor, &info))
        return bits;
    AppendBits(info.hbmMask, bits);
    ::DeleteObject(info.hbmMask);
    if (info.hbmColor) {
        AppendBits(info.hbmColor, bits);
        ::DeleteObject(info.hbmColor);
    }
    return bits;
}

using CursorTest = ViewFixture<>;

} // namespace

TEST_F(CursorTest, EveryCursorIsADrawnResourceWithItsHotSpot)
{
    const std::vector<BYTE> cross = Picture(::LoadCursorW(nullptr, IDC_CROSS));
    std::set<std::vector<BYTE>> pictures;
    for (const CursorSpot& c : kCursors)
    {
        HCURSOR hCursor = Resource(c.nId);
        ASSERT_NE(hCursor, nullptr) << c.nId;
        ICONINFO info = {};
        ASSERT_TRUE(::GetIconInfo(hCursor, &info)) << c.nId;
        BITMAP bm = {};
        ::GetObjectW(info.hbmMask, sizeof(bm), &bm);
        EXPECT_EQ(bm.bmWidth, 32) << c.nId;
        // A monochrome cursor's mask holds both masks, one above the other.
        EXPECT_EQ(bm.bmHeight, info.hbmColor ? 32 : 64) << c.nId;
        EXPECT_EQ(info.xHotspot, static_cast<DWORD>(c.ptHot.x)) << c.nId;
        EXPECT_EQ(info.yHotspot, static_cast<DWORD>(c.ptHot.y)) << c.nId;
        ::DeleteObject(info.hbmMask);
        if (info.hbmColor)
            ::DeleteObject(info.hbmColor);
        const std::vector<BYTE> picture = Picture(hCursor);
        EXPECT_NE(picture, cross) << c.nId;
        pictures.insert(picture);
    }
    EXPECT_EQ(pictures.size(), sizeof(kCursors) / sizeof(kCursors[0])) << "two cursors share a picture";
}

TEST_F(CursorTest, EachToolStateShowsItsOwnCursor)
{
    for (const ToolCursor& t : kToolCursors)
    {
        Command(41057); // back to selecting between tools
        ::SetCursor(::LoadCursorW(nullptr, IDC_ARROW));
        Command(t.nCommand);
        View().SendMessage(WM_SETCURSOR, reinterpret_cast<WPARAM>(View().m_hWnd), MAKELPARAM(HTCLIENT, WM_MOUSEMOVE));
        EXPECT_EQ(::GetCursor(), Resource(t.nCursor)) << "command " << t.nCommand << ", cursor " << t.nCursor;
        EXPECT_EQ(View().GetCurrentCursorId(), t.nCursor) << t.nCommand;
    }
    Command(41094); // the pan tool off again
}
