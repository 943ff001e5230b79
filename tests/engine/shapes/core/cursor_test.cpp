/*
 * Checks that a shape turns its cursor kind into the right cursor resource, by either of two
 * routes. SetCursorType stores the kind in the shape's record and applies the cursor at once,
 * while UpdateCursor picks up a kind written directly into the record. The last test only checks
 * the text of a string resource.
 */
#include "engine/res/EngineRes.h"
#include "engine/shapes/FOCompProperties.h"
#include "engine/shapes/FORectShape.h"
#include "framework/ResourceHandle.h"
#include "framework/String.h"

#include <gtest/gtest.h>

namespace {
// The cursor kinds with their own pictures, and where each one points.
const struct { int kind; UINT id; DWORD hotX, hotY; } kCursors[] = {
    { 1, IDC_FO_GRAB_HAND, 15, 15 },
    { 2, IDC_FO_THIN_CROSS, 8, 8 },
    { 3, IDC_FO_POINT_HAND, 6, 0 },
    { 4, IDC_FO_ROTATE, 10, 10 },
};

HCURSOR SystemArrow()
{
    return ::LoadCursorW(nullptr, IDC_ARROW);
}
}

TEST(CFODrawShapeCursor, EveryKindGetsItsOwnCursor)
{
    for (const auto& c : kCursors)
    {
        CFORectShape shape;
        shape.Create(CRect(0, 0, 40, 40), L"");
        shape.SetCursorType(c.kind);
        const HCURSOR hCursor = shape.GetCursor();
        ASSERT_NE(nullptr, hCursor) << c.kind;
        EXPECT_NE(SystemArrow(), hCursor) << c.kind;
        // LoadCursorW returns the handle already loaded when asked again for the same resource, so
        // comparing handles is enough to identify the picture.
        EXPECT_EQ(::LoadCursorW(AfxGetResourceHandle(), MAKEINTRESOURCEW(c.id)), hCursor) << c.kind;
        EXPECT_EQ(hCursor, ::GetCursor()) << c.kind; // applied at once
        EXPECT_EQ(c.kind, shape.GetDefaultProperty()->GetCursorKind());

        ICONINFO info = {};
        ASSERT_TRUE(::GetIconInfo(hCursor, &info)) << c.kind;
        EXPECT_FALSE(info.fIcon) << c.kind;
        EXPECT_EQ(c.hotX, info.xHotspot) << c.kind;
        EXPECT_EQ(c.hotY, info.yHotspot) << c.kind;
        // 32 x 32: a colour picture beside its mask (a monochrome one would
        // stack both masks in one bitmap).
        BITMAP bm = {};
        // GetIconInfo creates both bitmaps for the caller, who has to delete them; a monochrome
        // cursor has no colour bitmap.
        ASSERT_NE(0, ::GetObjectW(info.hbmMask, sizeof(bm), &bm)) << c.kind;
        EXPECT_EQ(32, bm.bmWidth) << c.kind;
        EXPECT_EQ(info.hbmColor ? 32 : 64, bm.bmHeight) << c.kind;
        ::DeleteObject(info.hbmMask);
        if (info.hbmColor)
            ::DeleteObject(info.hbmColor);
    }
}

TEST(CFODrawShapeCursor, UpdateCursorFollowsTheRecordAndIgnoresUnknownKinds)
{
    CFORectShape shape;
    shape.Create(CRect(0, 0, 40, 40), L"");
    CFOCompProperties* pRecord = shape.GetDefaultProperty();
    pRecord->SetCursorKind(0);
    shape.UpdateCursor();
    EXPECT_EQ(SystemArrow(), shape.GetCursor());

    pRecord->SetCursorKind(4);
    shape.UpdateCursor();
    const HCURSOR hRotate = shape.GetCursor();
    EXPECT_EQ(::LoadCursorW(AfxGetResourceHandle(), MAKEINTRESOURCEW(IDC_FO_ROTATE)), hRotate);

    // The kinds just past either end of the range must leave the rotate cursor in place by both
    // routes, not fall back to the arrow that kind 0 gives.
    for (int kind : { 5, -1 })
    {
        pRecord->SetCursorKind(kind);
        shape.UpdateCursor();
        EXPECT_EQ(hRotate, shape.GetCursor()) << kind;
        shape.SetCursorType(kind);
        EXPECT_EQ(hRotate, shape.GetCursor()) << kind;
    }
}

TEST(CFODrawShapeCursor, NoCustomPropertyMessageIsAResource)
{
    CString strText;
    ASSERT_TRUE(strText.LoadString(IDS_FO_NO_CUSTOM_PROPERTY));
    EXPECT_EQ(CString(L"Sorry! No custom property."), strText);
}
