// Basic types and checks shared by every part of the application framework.
#pragma once

#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif
#include <windows.h>
#include <tchar.h>
#include <cstddef>
#include <cstdint>

// Opaque iterator of the framework's lists and maps.
struct __POSITION {};
typedef __POSITION* POSITION;

// Sentinel that lets a map hand out its first entry before any real position.
#define BEFORE_START_POSITION ((POSITION)-1L)

#ifndef ASSERT
#ifdef NDEBUG
#define ASSERT(f) ((void)0)
#else
#include <cassert>
#define ASSERT(f) assert(f)
#endif
#endif
#ifndef VERIFY
#ifdef NDEBUG
#define VERIFY(f) ((void)(f))
#else
#define VERIFY(f) ASSERT(f)
#endif
#endif
#define ASSERT_VALID(p) ((void)0)
#define TRACE(...) ((void)0)

namespace qvfw {
// Callers may ask a NULL wrapper for its handle (pWnd->GetSafeHwnd(),
// pOld->GetSafeHandle()), as they are used to. The compiler assumes `this` is
// never NULL and would drop a plain test, so the pointer is passed through an
// empty asm it cannot see into.
template<class T> inline const T* Launder(const T* p)
{
    asm("" : "+r"(p));
    return p;
}
} // namespace qvfw
