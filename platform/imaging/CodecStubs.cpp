// Readers and writers not written yet: each refuses.
#include "imaging/Codecs.h"

namespace qvimg {

// Each macro defines a whole function with the decoder or encoder signature that ignores its
// input, sets why to "not implemented" and returns false. The Picture or byte vector passed for
// the result stays untouched, so a caller meets an ordinary decoding or encoding failure.
#define QV_NOT_YET_DECODE(name) \
    bool name(const BYTE*, size_t, Picture&, std::wstring& why) { why = L"not implemented"; return false; }
#define QV_NOT_YET_ENCODE(name) \
    bool name(const Picture&, int, std::vector<BYTE>&, std::wstring& why) { why = L"not implemented"; return false; }

QV_NOT_YET_DECODE(DecodeBmp)
QV_NOT_YET_DECODE(DecodeGif)
QV_NOT_YET_DECODE(DecodeJpeg)
QV_NOT_YET_DECODE(DecodePng)
QV_NOT_YET_DECODE(DecodeIco)
QV_NOT_YET_DECODE(DecodeTiff)
QV_NOT_YET_DECODE(DecodeTga)
QV_NOT_YET_DECODE(DecodePcx)
QV_NOT_YET_DECODE(DecodeWbmp)
QV_NOT_YET_DECODE(DecodeMetafile)
QV_NOT_YET_DECODE(DecodeJpeg2000)
QV_NOT_YET_DECODE(DecodePnm)
QV_NOT_YET_DECODE(DecodeRas)
QV_NOT_YET_DECODE(DecodeMng)
QV_NOT_YET_ENCODE(EncodeBmp)
QV_NOT_YET_ENCODE(EncodeGif)
QV_NOT_YET_ENCODE(EncodeJpeg)
QV_NOT_YET_ENCODE(EncodePng)

} // namespace qvimg
