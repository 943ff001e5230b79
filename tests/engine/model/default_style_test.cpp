/*
 * Checks the starting values of the default style and that setting and reading it pass copies. The
 * default is shared by both tests, so the one that replaces it puts the old one back.
 */
#include "engine/base/DefaultShapeStyle.h"

#include <gtest/gtest.h>

TEST(DefaultShapeStyle, StartsWithWidthThreeAndSizeTwelve)
{
    DefaultShapeStyle style;
    // A value no default has, to show that the call overwrites what it is given.
    style.m_nPenWidth = 99;
    FOGetDefaultStyle(style);
    EXPECT_EQ(3, style.m_nPenWidth);
    EXPECT_EQ(40, style.m_nUserValue);
    EXPECT_EQ(12, style.m_nFontSize);
    EXPECT_EQ(0, style.m_nFillType);
    EXPECT_EQ(0, style.m_nPenStyle);
    EXPECT_EQ(0u, style.m_crPenColor);
    EXPECT_FALSE(style.m_bShadow);
    EXPECT_TRUE(style.m_strFaceName.IsEmpty());
}

TEST(DefaultShapeStyle, ReplacedByACopy)
{
    DefaultShapeStyle saved;
    FOGetDefaultStyle(saved);

    DefaultShapeStyle style;
    style.m_crPenColor = RGB(255, 0, 0);
    style.m_nPenWidth = 8;
    style.m_nEndArrow = 3;
    style.m_strFaceName = L"Arial";
    FOSetDefaultStyle(style);
    // Must not reach the stored default, which still reads Arial below.
    style.m_strFaceName = L"changed afterwards";

    DefaultShapeStyle read;
    DefaultShapeStyle& same = FOGetDefaultStyle(read);
    EXPECT_EQ(&read, &same);
    EXPECT_EQ(RGB(255, 0, 0), read.m_crPenColor);
    EXPECT_EQ(8, read.m_nPenWidth);
    EXPECT_EQ(3, read.m_nEndArrow);
    EXPECT_EQ(CString(L"Arial"), read.m_strFaceName);

    FOSetDefaultStyle(saved);
}
