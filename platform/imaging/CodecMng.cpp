// MNG and JNG through libmng: the first frame, composed on a transparent
// canvas.
#include "imaging/Codecs.h"
#include "imaging/DecodeBudget.h"

#include <libmng.h>
#include <zlib.h>

#include <cstdlib>
#include <cstring>
#include <vector>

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

// libmng expects zeroed memory. Its objects (embedded pictures, magnified
// copies) come from the decode's budget; past it, or once the decode has run
// too long, libmng gets none and stops with an out-of-memory error.
mng_ptr MNG_DECL Allocate(mng_size_t length) { return DecodeBudget::Allocate(length, true); }
void MNG_DECL Release(mng_ptr p, mng_size_t) { DecodeBudget::Free(p); }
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
    if (!s->headerOk || line >= s->out->height || DecodeBudget::Current()->Expired())
        return nullptr;
    return s->out->Row(line);
}

// Every callback libmng makes while it works checks the clock: a loop that
// shows nothing must not run on.
mng_bool MNG_DECL Refresh(mng_handle, mng_uint32, mng_uint32, mng_uint32, mng_uint32)
{
    return DecodeBudget::Current()->Expired() ? MNG_FALSE : MNG_TRUE;
}
mng_uint32 MNG_DECL TickCount(mng_handle) { return GetTickCount(); }
mng_bool MNG_DECL SetTimer(mng_handle, mng_uint32) { return MNG_TRUE; }

mng_bool MNG_DECL OnError(mng_handle h, mng_int32 code, mng_int8, mng_chunkid, mng_uint32, mng_int32, mng_int32,
                          mng_pchar)
{
    Of(h)->error = code;
    return MNG_FALSE;
}

uint32_t BigEndian32(const BYTE* p)
{
    return (uint32_t(p[0]) << 24) | (uint32_t(p[1]) << 16) | (uint32_t(p[2]) << 8) | p[3];
}

void PutBigEndian32(BYTE* p, uint32_t v)
{
    for (int i = 0; i < 4; ++i)
        p[i] = BYTE(v >> (24 - 8 * i));
}

// Sets every LOOP's iteration count to 1 and every TERM to stop at the last
// frame, with their checksums made again.
void RunLoopsOnce(std::vector<BYTE>& v)
{
    size_t pos = 8;
    while (v.size() - pos >= 12) {
        const uint32_t length = BigEndian32(&v[pos]);
        if (length > v.size() - pos - 12)
            break;
        BYTE* type = &v[pos + 4];
        BYTE* body = type + 4;
        bool changed = false;
        if (std::memcmp(type, "LOOP", 4) == 0 && length >= 5) {
            PutBigEndian32(body + 1, 1);
            changed = true;
        } else if (std::memcmp(type, "TERM", 4) == 0 && length >= 1) {
            body[0] = 0;
            changed = true;
        }
        if (changed)
            PutBigEndian32(body + length, uint32_t(crc32(crc32(0, nullptr, 0), type, uInt(4 + length))));
        pos += 12 + length;
    }
}

} // namespace

bool DecodeMng(const BYTE* data, size_t size, Picture& out, std::wstring& why)
{
    if (size < 8 || (std::memcmp(data, "\x8aMNG\r\n\x1a\n", 8) != 0 && std::memcmp(data, "\x8bJNG\r\n\x1a\n", 8) != 0)) {
        why = L"not an MNG or JNG file";
        return false;
    }
    // Only the first frame is shown, which no loop needs to run twice for:
    // loops and the repeat at the end are read as running once, so a file of
    // loops that show nothing ends at once.
    std::vector<BYTE> once(data, data + size);
    RunLoopsOnce(once);
    data = once.data();
    Session session = {data, size, 0, &out, &why, false, 0};
    DecodeBudget budget(size, 8192);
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
    // No canvas is larger than a picture may be.
    mng_set_maxcanvaswidth(h, kMaxSide);
    mng_set_maxcanvasheight(h, kMaxSide);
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

namespace qvimg {

// One PNG picture (its chunks) between an MNG header and its end chunk.
bool EncodeMng(const Picture& in, int quality, std::vector<BYTE>& out, std::wstring& why)
{
    std::vector<BYTE> png;
    if (!EncodePng(in, quality, png, why))
        return false;
    auto be32 = [](std::vector<BYTE>& v, uint32_t x) {
        for (int s = 24; s >= 0; s -= 8)
            v.push_back(BYTE(x >> s));
    };
    auto chunk = [&](const char* type, const std::vector<BYTE>& data) {
        be32(out, uint32_t(data.size()));
        const size_t start = out.size();
        out.insert(out.end(), type, type + 4);
        out.insert(out.end(), data.begin(), data.end());
        be32(out, uint32_t(crc32(0, out.data() + start, uInt(out.size() - start))));
    };
    out = {0x8A, 'M', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    std::vector<BYTE> mhdr;
    for (uint32_t v : {in.width, in.height, 1u, 0u, 1u, 1u, 0x41u | ((in.alpha || in.transIndex >= 0) ? 0x48u : 0u)})
        be32(mhdr, v);
    chunk("MHDR", mhdr);
    out.insert(out.end(), png.begin() + 8, png.end());
    chunk("MEND", {});
    return true;
}

} // namespace qvimg
