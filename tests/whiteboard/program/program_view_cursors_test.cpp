// The real Quorvin's tool pointers as the X display shows them: a key that
// arms a tool turns the pointer into that tool's cursor from the program's
// own resources, with the hot spot where the picture points.
#include "QuorvinProcess.h"
#include "StartedQuorvin.h"
#include "XInput.h"
#include "XPointer.h"

#include <gtest/gtest.h>

namespace {

// A cursor resource of the program as the system loads it: 32-bit pixels
// (ARGB, rows from the top) and the hot spot.
bool LoadProgramCursor(const CString& exe, UINT id, PointerPicture& out)
{
    HMODULE module = ::LoadLibraryExW(exe, nullptr, LOAD_LIBRARY_AS_DATAFILE | LOAD_LIBRARY_AS_IMAGE_RESOURCE);
    HCURSOR cursor = module ? static_cast<HCURSOR>(::LoadImageW(module, MAKEINTRESOURCEW(id), IMAGE_CURSOR, 32, 32, 0))
                            : nullptr;
    ICONINFO info = {};
    bool read = cursor && ::GetIconInfo(cursor, &info) && info.hbmColor;
    if (read) {
        BITMAPINFO bi = {};
        bi.bmiHeader.biSize = sizeof bi.bmiHeader;
        bi.bmiHeader.biWidth = 32;
        bi.bmiHeader.biHeight = -32;
        bi.bmiHeader.biPlanes = 1;
        bi.bmiHeader.biBitCount = 32;
        out.width = out.height = 32;
        out.xhot = static_cast<int>(info.xHotspot);
        out.yhot = static_cast<int>(info.yHotspot);
        out.argb.assign(32 * 32, 0);
        HDC dc = ::GetDC(nullptr);
        read = ::GetDIBits(dc, info.hbmColor, 0, 32, out.argb.data(), &bi, DIB_RGB_COLORS) == 32;
        ::ReleaseDC(nullptr, dc);
    }
    if (info.hbmColor)
        ::DeleteObject(info.hbmColor);
    if (info.hbmMask)
        ::DeleteObject(info.hbmMask);
    if (cursor)
        ::DestroyCursor(cursor);
    if (module)
        ::FreeLibrary(module);
    return read;
}

// Drawn where drawn, and of the same colour there.
bool SamePicture(const PointerPicture& a, const PointerPicture& b)
{
    if (a.width != b.width || a.height != b.height)
        return false;
    for (size_t i = 0; i < a.argb.size(); ++i) {
        const DWORD p = a.argb[i], q = b.argb[i];
        if (PointerPicture::Shown(p) != PointerPicture::Shown(q))
            return false;
        if (PointerPicture::Shown(p) && (p & 0xFFFFFF) != (q & 0xFFFFFF))
            return false;
    }
    return true;
}

struct ToolKey
{
    const wchar_t* key;
    UINT cursor;
    const char* tool;
};

} // namespace

using QuorvinViewCursors = StartedQuorvinActiveBoard;

TEST_F(QuorvinViewCursors, AToolsKeyShowsItsCursorPointingWithItsHotSpot)
{
    RECT rc = {};
    ::GetWindowRect(view, &rc);
    const int x = rc.left + (rc.right - rc.left) / 2, y = rc.top + (rc.bottom - rc.top) / 2;
    const ToolKey tools[] = {{L"h", 28356, "auto pan"}, {L"ctrl+e", 347, "eraser"}};
    for (const ToolKey& tool : tools) {
        PointerPicture expected;
        ASSERT_TRUE(LoadProgramCursor(exe, tool.cursor, expected)) << tool.tool;
        ASSERT_TRUE(XMove(x, y));
        ASSERT_TRUE(XKey(tool.key));
        // The view sets its cursor on the next mouse move.
        ASSERT_TRUE(XMove(x + 1, y));
        ASSERT_TRUE(XMove(x, y));
        PointerPicture shown;
        EXPECT_TRUE(WaitUntil([&] { return ReadPointerPicture(shown) && SamePicture(shown, expected); }))
            << "the pointer is not the " << tool.tool << " cursor";
        EXPECT_EQ(expected.xhot, shown.xhot) << tool.tool;
        EXPECT_EQ(expected.yhot, shown.yhot) << tool.tool;
        EXPECT_TRUE(PointerPicture::Shown(shown.At(shown.xhot, shown.yhot)))
            << "the " << tool.tool << " pointer's hot spot is off its picture";
    }
}
