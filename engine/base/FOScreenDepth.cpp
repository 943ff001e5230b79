#include "engine/base/FOScreenDepth.h"

namespace {
// One information context, kept for the program's life, answers as the
// screen is now without a device context taken and given back each time.
HDC ScreenInfo()
{
    static const HDC hInfo = ::CreateICW(L"DISPLAY", nullptr, nullptr, nullptr);
    return hInfo;
}

FOScreenDepth ReadScreen()
{
    HDC hScreen = ScreenInfo();
    FOScreenDepth depth = {1, 32};
    if (hScreen)
    {
        depth.nPlanes = ::GetDeviceCaps(hScreen, PLANES);
        depth.nBitsPerPixel = ::GetDeviceCaps(hScreen, BITSPIXEL);
    }
    return depth;
}

thread_local const FOScreenDepth* t_pPinned = nullptr;
} // namespace

FOScreenDepth FOGetScreenDepth()
{
    return t_pPinned ? *t_pPinned : ReadScreen();
}

CFOScreenDepthScope::CFOScreenDepthScope() : m_depth(FOGetScreenDepth()), m_pOuter(t_pPinned)
{
    t_pPinned = &m_depth;
}

CFOScreenDepthScope::~CFOScreenDepthScope()
{
    t_pPinned = m_pOuter;
}
