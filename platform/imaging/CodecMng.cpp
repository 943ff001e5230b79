// MNG and JNG through libmng: the first frame, composed on a transparent
// canvas.
#include "imaging/Codecs.h"

#include <libmng.h>

#include <cstdlib>
#include <cstring>

namespace qvimg {
namespace {

struct Session
{
    const BYTE* data;
    size_t size;
    size_t pos;
    Picture* out;
    std::wstring* why;
    bool headerOk;
    int error;
};

Session* Of(mng_handle h) { return static_cast<Session*>(mng_get_userdata(h)); }

// libmng expects zeroed memory.
mng_ptr MNG_DECL Allocate(mng_size_t length) { return std::calloc(1, length); }
void MNG_DECL Release(mng_ptr p, mng_size_t) { std::free(p); }
mng_bool MNG_DECL OpenStream(mng_handle) { return MNG_TRUE; }
mng_bool MNG_DECL CloseStream(mng_handle) { return MNG_TRUE; }

mng_bool MNG_DECL ReadData(mng_handle h, mng_ptr buffer, mng_uint32 length, mng_uint32p read)
{
    Session* s = Of(h);
    size_t n = length < s->size - s->pos ? length : s->size - s->pos;
    std::memcpy(buffer, s->data + s->pos, n);
    s->pos += n;
    *read = mng_uint32(n);
    return MNG_TRUE;
}

mng_bool MNG_DECL ProcessHeader(mng_handle h, mng_uint32 width, mng_uint32 height)
{
    Session* s = Of(h);
    if (s->headerOk)
        return MNG_TRUE;
    if (!CanHoldPixels(width, height, s->size, 8192)) {
        *s->why = L"the MNG file is too short for its size";
        return MNG_FALSE;
    }
    s->headerOk = s->out->Allocate(width, height, *s->why);
    return s->headerOk ? MNG_TRUE : MNG_FALSE;
}

mng_ptr MNG_DECL CanvasLine(mng_handle h, mng_uint32 line)
{
    Session* s = Of(h);
    if (!s->headerOk || line >= s->out->height)
        return nullptr;
    return s->out->Row(line);
}

mng_bool MNG_DECL Refresh(mng_handle, mng_uint32, mng_uint32, mng_uint32, mng_uint32) { return MNG_TRUE; }
mng_uint32 MNG_DECL TickCount(mng_handle) { return GetTickCount(); }
mng_bool MNG_DECL SetTimer(mng_handle, mng_uint32) { return MNG_TRUE; }

mng_bool MNG_DECL OnError(mng_handle h, mng_int32 code, mng_int8, mng_chunkid, mng_uint32, mng_int32, mng_int32,
                          mng_pchar)
{
    Of(h)->error = code;
    return MNG_FALSE;
}

} // namespace

bool DecodeMng(const BYTE* data, size_t size, Picture& out, std::wstring& why)
{
    if (size < 8 || (std::memcmp(data, "\x8aMNG\r\n\x1a\n", 8) != 0 && std::memcmp(data, "\x8bJNG\r\n\x1a\n", 8) != 0)) {
        why = L"not an MNG or JNG file";
        return false;
    }
    Session session = {data, size, 0, &out, &why, false, 0};
    mng_handle h = mng_initialize(&session, Allocate, Release, MNG_NULL);
    if (h == MNG_NULL) {
        why = L"out of memory";
        return false;
    }
    mng_setcb_openstream(h, OpenStream);
    mng_setcb_closestream(h, CloseStream);
    mng_setcb_readdata(h, ReadData);
    mng_setcb_processheader(h, ProcessHeader);
    mng_setcb_getcanvasline(h, CanvasLine);
    mng_setcb_refresh(h, Refresh);
    mng_setcb_gettickcount(h, TickCount);
    mng_setcb_settimer(h, SetTimer);
    mng_setcb_errorproc(h, OnError);
    mng_set_canvasstyle(h, MNG_CANVAS_BGRA8);
    // The first frame is on the canvas once libmng asks to wait for the
    // next one, or when it finishes a single-frame file.
    mng_retcode rc = mng_readdisplay(h);
    mng_cleanup(&h);
    if ((rc != MNG_NOERROR && rc != MNG_NEEDTIMERWAIT) || !session.headerOk || session.error != 0) {
        out.Clear();
        if (why.empty())
            why = L"damaged MNG file";
        return false;
    }
    bool opaque = true;
    for (size_t i = 3; i < out.pixels.size() && opaque; i += 4)
        opaque = out.pixels[i] == 255;
    out.alpha = !opaque;
    out.bpp = 32;
    return true;
}

} // namespace qvimg
