// GIF: our own LZW reader (first frame) and writer (one frame, palette of at
// most 256 colours, median cut when the picture has more).
#include "imaging/Codecs.h"

#include "imaging/ByteReader.h"

#include <algorithm>
#include <map>

namespace qvimg {
namespace {

// Gathers the data sub-blocks of one image into one run of bytes.
bool ReadSubBlocks(ByteReader& r, std::vector<BYTE>* out)
{
    // Each sub-block is a length byte followed by that many bytes, and a length of 0 ends the run.
    // Extensions and picture data share this framing.
    for (;;) {
        uint8_t n = r.U8();
        // Checked before the length is looked at, so that running out of data is not taken for the
        // closing 0.
        if (!r.Ok())
            return false;
        if (n == 0)
            return true;
        const BYTE* p = r.Take(n);
        if (p == nullptr)
            return false;
        // A null `out` walks past the blocks without keeping them; DecodeGif skips extensions that
        // way.
        if (out != nullptr)
            out->insert(out->end(), p, p + n);
    }
}

// The file stores red, green, blue, while RGBQUAD starts with blue, hence the reversed indexes.
// When the data is too short the table is left as it was.
bool ReadColorTable(ByteReader& r, unsigned count, std::vector<RGBQUAD>& table)
{
    const BYTE* p = r.Take(size_t(count) * 3);
    if (p == nullptr)
        return false;
    table.clear();
    for (unsigned i = 0; i < count; ++i)
        table.push_back(RGBQUAD{p[i * 3 + 2], p[i * 3 + 1], p[i * 3], 0});
    return true;
}

// LZW decoding into `indices` (exactly count entries). false when the codes
// are invalid or end before the picture is full.
bool Unpack(const std::vector<BYTE>& data, unsigned minCodeSize, size_t count, std::vector<BYTE>& indices)
{
    // With minCodeSize 2 the colours are codes 0 to 3, clear is 4, end is 5, the first free code
    // is 6, and codes start out 3 bits wide.
    const unsigned clear = 1u << minCodeSize, end = clear + 1;
    // A string is stored as its last byte (`suffix`) plus the code of everything before it
    // (`prefix`). The stack has one spare place because a first byte is still pushed after the
    // loop below has filled up to 4096.
    std::vector<uint16_t> prefix(4096);
    std::vector<BYTE> suffix(4096), stack(4097);
    for (unsigned i = 0; i < clear; ++i)
        suffix[i] = BYTE(i);
    unsigned codeSize = minCodeSize + 1, next = clear + 2;
    // -1 means no code has come since the last clear, so there is no string yet to extend.
    int previous = -1;
    BYTE first = 0;
    uint32_t bitBuffer = 0;
    unsigned bitCount = 0;
    size_t pos = 0;
    indices.clear();
    while (indices.size() < count) {
        // Codes are packed lowest bit first. At most 11 bits are waiting when a byte is added, so
        // the 32-bit buffer cannot overflow.
        while (bitCount < codeSize) {
            if (pos >= data.size())
                return false;
            bitBuffer |= uint32_t(data[pos++]) << bitCount;
            bitCount += 8;
        }
        unsigned code = bitBuffer & ((1u << codeSize) - 1);
        bitBuffer >>= codeSize;
        bitCount -= codeSize;
        if (code == clear) {
            codeSize = minCodeSize + 1;
            next = clear + 2;
            previous = -1;
            continue;
        }
        // The loop ends by itself once `count` pixels are out, so an end code met here came too
        // early.
        if (code == end)
            return false;
        // The first code after a clear must be a plain colour, and it adds no table entry because
        // nothing precedes it.
        if (previous < 0) {
            if (code >= clear)
                return false;
            indices.push_back(BYTE(code));
            previous = int(code);
            first = BYTE(code);
            continue;
        }
        unsigned in = code, sp = 0;
        // A code equal to `next` names the entry this very step will add: the previous string plus
        // its own first byte. With minCodeSize 2, the codes 4, 1, 6 hit this at 6: `first` is 1
        // and previous is 1, so 6 gives 1, 1. Codes beyond `next` have no meaning.
        if (code > next || (code == next && next >= 4096))
            return false;
        if (code == next) {
            stack[sp++] = first;
            code = unsigned(previous);
        }
        // Following the prefixes yields the string from its last byte to its first; the stack
        // turns it round.
        while (code >= clear) {
            if (sp >= 4096)
                return false;
            stack[sp++] = suffix[code];
            code = prefix[code];
        }
        first = suffix[code];
        stack[sp++] = first;
        // The last string may run past the picture; the surplus is dropped so that `indices` never
        // exceeds `count`.
        while (sp > 0 && indices.size() < count)
            indices.push_back(stack[--sp]);
        // A full table stays as it is, with 12-bit codes, until a clear code arrives.
        if (next < 4096) {
            prefix[next] = uint16_t(previous);
            suffix[next] = first;
            ++next;
            // The width grows as soon as the next free code no longer fits: after entry 7 is
            // stored, `next` is 8 and codes become 4 bits wide.
            if (next == (1u << codeSize) && codeSize < 12)
                ++codeSize;
        }
        previous = int(in);
    }
    return true;
}

} // namespace

// Reads the header, then goes from block to block until the first image, decodes that one and
// returns. Whatever follows it is not looked at.
bool DecodeGif(const BYTE* data, size_t size, Picture& out, std::wstring& why)
{
    ByteReader r(data, size);
    const BYTE* sig = r.Take(6);
    if (sig == nullptr || (std::memcmp(sig, "GIF87a", 6) != 0 && std::memcmp(sig, "GIF89a", 6) != 0)) {
        why = L"not a GIF file";
        return false;
    }
    // The logical screen's width and height are read past; the result takes the size of the frame
    // itself.
    r.U16LE();
    r.U16LE();
    uint8_t flags = r.U8();
    r.U8();
    r.U8();
    std::vector<RGBQUAD> global;
    // The low three bits give the table size as a power of two: 0 means 2 entries, 7 means 256.
    if ((flags & 0x80) && !ReadColorTable(r, 2u << (flags & 7), global)) {
        why = L"the GIF file's colour table is cut short";
        return false;
    }
    // Set by a graphic control extension and used by the image after it. -1 matches no index.
    long transparent = -1;
    for (;;) {
        uint8_t block = r.U8();
        if (!r.Ok() || block == 0x3B) {
            why = L"the GIF file holds no picture";
            return false;
        }
        if (block == 0x21) {
            uint8_t label = r.U8();
            if (label == 0xF9) {
                std::vector<BYTE> gce;
                if (!ReadSubBlocks(r, &gce)) {
                    why = L"the GIF file is cut short";
                    return false;
                }
                // ReadSubBlocks has already removed the length byte, so gce[0] holds the flags,
                // gce[1] and gce[2] the delay, and gce[3] the transparent index.
                if (gce.size() >= 4 && (gce[0] & 1))
                    transparent = gce[3];
            } else if (!ReadSubBlocks(r, nullptr)) {
                why = L"the GIF file is cut short";
                return false;
            }
            continue;
        }
        if (block != 0x2C) {
            why = L"the GIF file holds an unknown block";
            return false;
        }
        // The frame's left and top position on the screen, not used.
        r.U16LE();
        r.U16LE();
        uint16_t width = r.U16LE();
        uint16_t height = r.U16LE();
        uint8_t imageFlags = r.U8();
        std::vector<RGBQUAD> local;
        if ((imageFlags & 0x80) && !ReadColorTable(r, 2u << (imageFlags & 7), local)) {
            why = L"the GIF file's colour table is cut short";
            return false;
        }
        // A frame's own table replaces the global one entirely.
        const std::vector<RGBQUAD>& table = (imageFlags & 0x80) ? local : global;
        if (table.empty()) {
            why = L"the GIF picture has no colour table";
            return false;
        }
        uint8_t minCodeSize = r.U8();
        std::vector<BYTE> lzw;
        if (!r.Ok() || !ReadSubBlocks(r, &lzw)) {
            why = L"the GIF file is cut short";
            return false;
        }
        // The upper limit keeps each plain colour code within the BYTE that Unpack stores it in.
        if (minCodeSize < 1 || minCodeSize > 8) {
            why = L"the GIF picture's code size is out of range";
            return false;
        }
        // The picture memory is taken only once the codes gave every pixel.
        std::vector<BYTE> indices;
        if (width == 0 || height == 0) {
            why = L"the GIF picture has no pixels";
            return false;
        }
        // Widened first, because two uint16_t values multiply as int, and 65535 x 65535 does not
        // fit one.
        if (uint64_t(width) * height > kMaxPixels) {
            why = L"the picture is too large";
            return false;
        }
        if (!Unpack(lzw, minCodeSize, size_t(width) * height, indices)) {
            why = L"the GIF picture's data is damaged or cut short";
            return false;
        }
        if (!out.Allocate(width, height, why))
            return false;
        // Interlaced rows come in four passes.
        std::vector<uint32_t> rowOrder;
        // rowOrder[i] is the picture row that the i-th stored row belongs to. For a height of 10
        // the order is 0, 8, then 4, then 2, 6, then 1, 3, 5, 7, 9.
        if (imageFlags & 0x40) {
            const uint32_t starts[4] = {0, 4, 2, 1}, steps[4] = {8, 8, 4, 2};
            for (int p = 0; p < 4; ++p)
                for (uint32_t y = starts[p]; y < height; y += steps[p])
                    rowOrder.push_back(y);
        } else {
            for (uint32_t y = 0; y < height; ++y)
                rowOrder.push_back(y);
        }
        for (uint32_t i = 0; i < height; ++i) {
            BYTE* dst = out.Row(rowOrder[i]);
            const BYTE* src = indices.data() + size_t(i) * width;
            for (uint32_t x = 0; x < width; ++x, dst += 4) {
                unsigned index = src[x];
                // An index past the end of the table keeps the colour Allocate left there; only
                // its alpha is written.
                if (index < table.size()) {
                    dst[0] = table[index].rgbBlue;
                    dst[1] = table[index].rgbGreen;
                    dst[2] = table[index].rgbRed;
                }
                dst[3] = long(index) == transparent ? 0 : 255;
            }
        }
        out.palette = table;
        out.bpp = 8;
        // transColor is read out of the table, so the index is recorded only when it names an
        // entry.
        if (transparent >= 0 && size_t(transparent) < table.size()) {
            out.transIndex = transparent;
            out.transColor = table[size_t(transparent)];
        }
        return true;
    }
}

namespace {

// Packs blue, green and red into 24 bits, blue lowest. EncodeGif takes palette entries apart in
// the same order.
uint32_t Key(const BYTE* p) { return uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16; }

// Median cut over the picture's colours reduced to 5 bits a channel.
std::vector<RGBQUAD> MedianCut(const Picture& in, unsigned maxColors)
{
    std::map<uint32_t, uint32_t> histogram;
    for (size_t i = 0; i < in.pixels.size(); i += 4) {
        const BYTE* p = &in.pixels[i];
        // The same threshold by which EncodeGif assigns the transparent index, so such pixels do
        // not pull the palette towards their hidden colours.
        if (p[3] < 128)
            continue;
        ++histogram[uint32_t(p[0] >> 3) | uint32_t(p[1] >> 3) << 5 | uint32_t(p[2] >> 3) << 10];
    }
    struct Entry { BYTE c[3]; uint32_t n; };
    std::vector<Entry> entries;
    for (const auto& h : histogram)
        entries.push_back(Entry{{BYTE(h.first & 31), BYTE(h.first >> 5 & 31), BYTE(h.first >> 10 & 31)}, h.second});
    // A box is the half-open range [from, to) of `entries`. The boxes together cover all entries
    // without overlap, and none is empty, which keeps the division by `n` below from dividing by
    // zero.
    struct Box { size_t from, to; };
    std::vector<Box> boxes;
    if (!entries.empty())
        boxes.push_back(Box{0, entries.size()});
    while (boxes.size() < maxColors) {
        // Split the box with the widest channel range.
        int best = -1, bestChannel = 0, bestRange = 0;
        for (size_t b = 0; b < boxes.size(); ++b) {
            if (boxes[b].to - boxes[b].from < 2)
                continue;
            for (int c = 0; c < 3; ++c) {
                int lo = 31, hi = 0;
                for (size_t i = boxes[b].from; i < boxes[b].to; ++i)
                    lo = std::min<int>(lo, entries[i].c[c]), hi = std::max<int>(hi, entries[i].c[c]);
                if (hi - lo > bestRange)
                    best = int(b), bestChannel = c, bestRange = hi - lo;
            }
        }
        // Every box is down to a single colour, so the palette ends up smaller than maxColors.
        if (best < 0)
            break;
        Box box = boxes[size_t(best)];
        // Only this box's range is reordered, so the ranges held by the other boxes stay valid.
        std::sort(entries.begin() + box.from, entries.begin() + box.to,
                  [&](const Entry& a, const Entry& b) { return a.c[bestChannel] < b.c[bestChannel]; });
        uint64_t total = 0, half = 0;
        for (size_t i = box.from; i < box.to; ++i)
            total += entries[i].n;
        size_t split = box.from + 1;
        // Cuts where half of the pixels, not half of the colours, are reached: counts 5, 1, 1, 1
        // are cut after the first, as 5 x 2 >= 8. Stopping before the last entry leaves at least
        // one for the right-hand box.
        for (size_t i = box.from; i < box.to - 1; ++i) {
            half += entries[i].n;
            split = i + 1;
            if (half * 2 >= total)
                break;
        }
        boxes[size_t(best)] = Box{box.from, split};
        boxes.push_back(Box{split, box.to});
    }
    std::vector<RGBQUAD> palette;
    for (const Box& b : boxes) {
        uint64_t sum[3] = {0, 0, 0}, n = 0;
        for (size_t i = b.from; i < b.to; ++i) {
            // Widens 5 bits back to 8, so 31 becomes 255 and 16 becomes 131, and weights each
            // colour by its pixel count.
            for (int c = 0; c < 3; ++c)
                sum[c] += uint64_t(entries[i].c[c] * 255 / 31) * entries[i].n;
            n += entries[i].n;
        }
        palette.push_back(RGBQUAD{BYTE(sum[0] / n), BYTE(sum[1] / n), BYTE(sum[2] / n), 0});
    }
    return palette;
}

// Write turns indices into codes, Emit packs the codes into bytes, Byte gathers the bytes and
// FlushBlock puts them out as sub-blocks. The output vector is held by reference and must outlive
// the writer. The bit buffer is not reset after Write, so an object serves for one image.
class LzwWriter
{
public:
    LzwWriter(std::vector<BYTE>& out, unsigned minCodeSize) : m_out(out), m_min(minCodeSize) {}

    // `current` is the code of the longest known string ending at this pixel. When adding the next
    // index gives an unknown string, `current` is written, the longer string gets a code, and
    // matching restarts at that index. With a minimum size of 2, the indices 1, 1, 1 give clear
    // (4), 1, 6.
    void Write(const std::vector<BYTE>& indices)
    {
        const unsigned clear = 1u << m_min;
        unsigned codeSize = m_min + 1, next = clear + 2;
        // Indexed by a string's code times 256 plus the next index; holds the code of the extended
        // string, or -1.
        std::vector<int32_t> table(size_t(4096) * 256, -1);
        Emit(clear, codeSize);
        int32_t current = -1;
        for (BYTE k : indices) {
            if (current < 0) {
                current = k;
                continue;
            }
            int32_t& slot = table[size_t(current) * 256 + k];
            if (slot >= 0) {
                current = slot;
                continue;
            }
            Emit(unsigned(current), codeSize);
            if (next < 4096) {
                slot = int32_t(next++);
                // Compared with > where Unpack uses ==, because the reader adds each entry one
                // code later than the writer. Here 3-bit codes end when entry 8 is stored, there
                // when entry 7 is, and both fall before the same code.
                if (next > (1u << codeSize) && codeSize < 12)
                    ++codeSize;
            } else {
                // All 4096 codes are taken: the clear code, still in the old width, makes the
                // reader start afresh together with this table.
                Emit(clear, codeSize);
                std::fill(table.begin(), table.end(), -1);
                codeSize = m_min + 1;
                next = clear + 2;
            }
            current = k;
        }
        if (current >= 0)
            Emit(unsigned(current), codeSize);
        Emit(clear + 1, codeSize);
        // Fewer than 8 bits remain; the unused high bits are 0.
        if (m_bits > 0)
            Byte(BYTE(m_buffer));
        FlushBlock();
        // The zero length that ends the sub-blocks.
        m_out.push_back(0);
    }

private:
    void Emit(unsigned code, unsigned size)
    {
        // At most 7 bits are left over from the last call and a code has at most 12, so 32 bits
        // are ample.
        m_buffer |= uint32_t(code) << m_bits;
        m_bits += size;
        while (m_bits >= 8) {
            Byte(BYTE(m_buffer));
            m_buffer >>= 8;
            m_bits -= 8;
        }
    }
    void Byte(BYTE b)
    {
        m_block.push_back(b);
        // A sub-block's length is a single byte.
        if (m_block.size() == 255)
            FlushBlock();
    }
    void FlushBlock()
    {
        // An empty block would be written as length 0, which ends the data.
        if (m_block.empty())
            return;
        m_out.push_back(BYTE(m_block.size()));
        m_out.insert(m_out.end(), m_block.begin(), m_block.end());
        m_block.clear();
    }

    std::vector<BYTE>& m_out;
    unsigned m_min;
    uint32_t m_buffer = 0;
    unsigned m_bits = 0;
    std::vector<BYTE> m_block;
};

} // namespace

bool EncodeGif(const Picture& in, int, std::vector<BYTE>& out, std::wstring& why)
{
    if (in.width > 0xFFFF || in.height > 0xFFFF) {
        why = L"the picture is too large for a GIF file";
        return false;
    }
    const bool transparency = in.alpha || in.transIndex >= 0 || in.alphaPalette;
    // Exact palette when the picture has few enough colours.
    std::map<uint32_t, BYTE> exact;
    std::vector<RGBQUAD> palette;
    // One of the 256 indices is kept back for transparent pixels.
    const unsigned room = transparency ? 255 : 256;
    bool fits = true;
    for (size_t i = 0; i < in.pixels.size() && fits; i += 4) {
        const BYTE* p = &in.pixels[i];
        if (transparency && p[3] < 128)
            continue;
        uint32_t k = Key(p);
        if (exact.count(k) == 0) {
            // The first colour beyond `room` ends the scan and switches to MedianCut.
            if (exact.size() == room)
                fits = false;
            else
                exact[k] = 0;
        }
    }
    if (fits) {
        // Indices follow the map's key order and are filled in only now, once the set of colours
        // is complete.
        for (auto& e : exact) {
            e.second = BYTE(palette.size());
            palette.push_back(RGBQUAD{BYTE(e.first), BYTE(e.first >> 8), BYTE(e.first >> 16), 0});
        }
    } else {
        palette = MedianCut(in, room);
    }
    // The transparent entry comes right after the colours; with `room` at 255 its index still fits
    // a byte.
    const unsigned transIndex = unsigned(palette.size());
    if (transparency)
        palette.push_back(RGBQUAD{0, 0, 0, 0});
    if (palette.empty())
        palette.push_back(RGBQUAD{0, 0, 0, 0});
    // The file can only state table sizes that are powers of two: 5 colours need 3 bits and a
    // table of 8.
    unsigned tableBits = 1;
    while ((1u << tableBits) < palette.size())
        ++tableBits;

    // Nearest palette entry for each 15-bit colour, for the median-cut case.
    std::vector<int16_t> nearest;
    auto lookup = [&](const BYTE* p) -> BYTE {
        // Every pixel that gets here was entered by the scan above, so the lookup adds nothing to
        // the map.
        if (fits)
            return exact[Key(p)];
        if (nearest.empty())
            nearest.assign(32768, -1);
        uint32_t k = uint32_t(p[0] >> 3) | uint32_t(p[1] >> 3) << 5 | uint32_t(p[2] >> 3) << 10;
        // The first pixel with a given 15-bit key decides for all that share it, so the palette is
        // searched at most 32768 times.
        if (nearest[k] < 0) {
            int best = 0, bestDist = 1 << 30;
            for (unsigned i = 0; i < room && i < palette.size(); ++i) {
                if (transparency && i == transIndex)
                    continue;
                int db = palette[i].rgbBlue - p[0], dg = palette[i].rgbGreen - p[1], dr = palette[i].rgbRed - p[2];
                int d = db * db + dg * dg + dr * dr;
                if (d < bestDist)
                    bestDist = d, best = int(i);
            }
            nearest[k] = int16_t(best);
        }
        return BYTE(nearest[k]);
    };
    std::vector<BYTE> indices(size_t(in.width) * in.height);
    for (size_t i = 0; i < indices.size(); ++i) {
        const BYTE* p = &in.pixels[i * 4];
        indices[i] = transparency && p[3] < 128 ? BYTE(transIndex) : lookup(p);
    }

    out.clear();
    // The transparent index travels in an extension block that only the 89a version defines.
    const char* sig = transparency ? "GIF89a" : "GIF87a";
    out.insert(out.end(), sig, sig + 6);
    PutU16LE(out, in.width);
    PutU16LE(out, in.height);
    // Global table present, colour resolution, and table size, the last two stored less one: 0xA2
    // for 3 bits.
    out.push_back(BYTE(0x80 | (tableBits - 1) << 4 | (tableBits - 1)));
    out.push_back(0);
    out.push_back(0);
    // The table must have the full size stated in the flags, so unused entries are filled with
    // black.
    for (unsigned i = 0; i < (1u << tableBits); ++i) {
        RGBQUAD c = i < palette.size() ? palette[i] : RGBQUAD{0, 0, 0, 0};
        out.push_back(c.rgbRed);
        out.push_back(c.rgbGreen);
        out.push_back(c.rgbBlue);
    }
    if (transparency) {
        const BYTE gce[] = {0x21, 0xF9, 4, 1, 0, 0, BYTE(transIndex), 0};
        out.insert(out.end(), gce, gce + sizeof(gce));
    }
    out.push_back(0x2C);
    PutU16LE(out, 0);
    PutU16LE(out, 0);
    PutU16LE(out, in.width);
    PutU16LE(out, in.height);
    out.push_back(0);
    // The format wants at least 2 here even for a two-colour picture, whose table still has only 2
    // entries.
    const unsigned minCodeSize = std::max(2u, tableBits);
    out.push_back(BYTE(minCodeSize));
    LzwWriter(out, minCodeSize).Write(indices);
    out.push_back(0x3B);
    return true;
}

} // namespace qvimg
