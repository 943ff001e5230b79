// Pictures take the screen's depth when they are made; a load holds one
// reading for all the pictures it makes. Whatever the scopes did, a picture
// made later takes the screen as it is: an ended scope (left normally or by
// an exception) must leave nothing behind that a later picture reads.
#include "engine/base/FOBitmap.h"
#include "engine/base/FOScreenDepth.h"

#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>

namespace {
FOScreenDepth LiveScreen()
{
    HDC hScreen = ::GetDC(nullptr);
    const FOScreenDepth depth = {::GetDeviceCaps(hScreen, PLANES), ::GetDeviceCaps(hScreen, BITSPIXEL)};
    ::ReleaseDC(nullptr, hScreen);
    return depth;
}

struct Reading
{
    FOScreenDepth depth;
    int nEmptyPictureBits;
};

Reading ReadNow()
{
    CFOBitmap picture;
    return {FOGetScreenDepth(), picture.GetBitsPerPixel()};
}

// Overwrites the stack where an ended scope kept its reading.
__attribute__((noinline)) void ScribbleStack()
{
    volatile BYTE junk[4096];
    for (size_t i = 0; i < sizeof(junk); ++i)
        junk[i] = 0xCD;
}
}

TEST(ScreenDepth, PicturesTakeTheScreenInAndAfterScopes)
{
    const FOScreenDepth live = LiveScreen();
    ASSERT_GT(live.nBitsPerPixel, 0);
    struct Case
    {
        const char* what;
        std::function<Reading()> read;
    };
    const Case cases[] = {
        {"outside any scope", [] { return ReadNow(); }},
        {"inside a scope", [] {
             CFOScreenDepthScope scope;
             return ReadNow();
         }},
        {"inside nested scopes", [] {
             CFOScreenDepthScope outer;
             CFOScreenDepthScope inner;
             return ReadNow();
         }},
        {"in an outer scope after the inner one ended", [] {
             CFOScreenDepthScope outer;
             {
                 CFOScreenDepthScope inner;
             }
             ScribbleStack();
             return ReadNow();
         }},
        {"after the scopes ended", [] {
             {
                 CFOScreenDepthScope outer;
                 CFOScreenDepthScope inner;
             }
             ScribbleStack();
             return ReadNow();
         }},
        {"after a scope left by an exception", [] {
             try
             {
                 CFOScreenDepthScope scope;
                 throw std::runtime_error("damaged");
             }
             catch (const std::runtime_error&)
             {
             }
             ScribbleStack();
             return ReadNow();
         }},
    };
    for (const Case& c : cases)
    {
        const Reading r = c.read();
        EXPECT_EQ(live.nPlanes, r.depth.nPlanes) << c.what;
        EXPECT_EQ(live.nBitsPerPixel, r.depth.nBitsPerPixel) << c.what;
        EXPECT_EQ(live.nBitsPerPixel, r.nEmptyPictureBits) << c.what;
    }
}
