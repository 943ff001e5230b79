// JPEG 2000 pictures whose size marker declares too much are refused from
// the marker, before the codec sets up a tile: a few hundred damaged bytes
// must not cost seconds.
#include "ImageSeeds.h"

#include "imaging/Image.h"
#include "imaging/Jpeg2000Size.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace {

// The offset of the size marker's fields (after SOC, SIZ and its length).
size_t SizFields(const std::vector<BYTE>& bytes)
{
    // Searching for the bytes instead of assuming offset 0 also finds the code stream inside a JP2
    // file's boxes. The bound i + 4 keeps memcmp inside the data, and an input shorter than four
    // bytes skips the loop.
    for (size_t i = 0; i + 4 <= bytes.size(); ++i)
        if (std::memcmp(bytes.data() + i, "\xff\x4f\xff\x51", 4) == 0)
            return i + 6;
    // Not found is reported as the size itself, which is no valid offset.
    return bytes.size();
}

// Writes the highest byte first, as the marker stores it: 65539 is 0x00010003 and becomes 00 01 00
// 03. A position past the end makes at() throw instead of writing outside the buffer.
void PutBig32(std::vector<BYTE>& v, size_t at, uint32_t x)
{
    for (int i = 0; i < 4; ++i)
        v.at(at + i) = BYTE(x >> (24 - 8 * i));
}

struct Siz
{
    // Kept in the marker's own order, which WithSiz relies on. x1 and y1 are the far edges, not a
    // size: the picture is x1 - x0 wide and y1 - y0 high.
    uint32_t x1, y1, x0, y0, tileWidth, tileHeight, tileX0, tileY0;
};

// A sound seed whose size marker now says what s says.
std::vector<BYTE> WithSiz(std::vector<BYTE> bytes, const Siz& s)
{
    const size_t at = SizFields(bytes) + 2; // past the capabilities
    const uint32_t fields[] = {s.x1, s.y1, s.x0, s.y0, s.tileWidth, s.tileHeight, s.tileX0, s.tileY0};
    for (int i = 0; i < 8; ++i)
        PutBig32(bytes, at + 4 * i, fields[i]);
    return bytes;
}

// The CPU time of this thread, in ms: a loaded machine does not change it.
double ThreadCpuMs()
{
    FILETIME created, ended, kernel, user;
    GetThreadTimes(GetCurrentThread(), &created, &ended, &kernel, &user);
    // FILETIME counts units of 100 ns, so 10000 of them make one millisecond.
    auto ms = [](const FILETIME& t) { return (double(t.dwHighDateTime) * 4294967296.0 + t.dwLowDateTime) / 1e4; };
    return ms(kernel) + ms(user);
}

} // namespace

TEST(Jpeg2000Size, TheSizeMarkerDecidesBeforeTheCodec)
{
    struct Row
    {
        const char* what;
        Siz siz;
        bool accepted;
        uint64_t tiles;
    };
    // A part tile counts as a whole one: 65539 / 3 rounds up to 21847 rows of one tile, 64 x 64
    // tiles are 4096 and 64 x 65 are 4160. The offset picture is only 104 - 100 = 4 by 53 - 50 = 3
    // pixels, inside a single tile.
    const Row rows[] = {
        {"the seed's own size", {4, 3, 0, 0, 4, 3, 0, 0}, true, 1},
        {"4 x 65539 in 21847 tiles", {4, 65539, 0, 0, 4, 3, 0, 0}, false, 21847},
        {"as many tiles as taken", {256, 256, 0, 0, 4, 4, 0, 0}, true, 4096},
        {"one row of tiles more", {256, 260, 0, 0, 4, 4, 0, 0}, false, 4160},
        {"the largest side", {65535, 1, 0, 0, 65535, 1, 0, 0}, true, 1},
        {"a side too long", {65536, 1, 0, 0, 65536, 1, 0, 0}, false, 1},
        {"too many pixels", {8193, 8192, 0, 0, 8193, 8192, 0, 0}, false, 1},
        {"an offset picture", {104, 53, 100, 50, 200, 200, 0, 0}, true, 1},
    };
    const std::vector<BYTE> seed = MakeJ2k(false);
    ASSERT_LT(SizFields(seed), seed.size());
    for (const Row& row : rows) {
        const std::vector<BYTE> bytes = WithSiz(seed, row.siz);
        qvimg::Jpeg2000Size size;
        std::wstring why;
        // Reading must succeed for the refused rows too: it reports what the marker says, and
        // CheckJpeg2000Size applies the limits.
        ASSERT_TRUE(qvimg::ReadJpeg2000Size(bytes.data(), bytes.size(), size, why)) << row.what;
        EXPECT_EQ(row.tiles, size.tiles) << row.what;
        EXPECT_EQ(row.accepted, qvimg::CheckJpeg2000Size(bytes.data(), bytes.size(), why)) << row.what;
    }
}

TEST(Jpeg2000Size, DamagedSizeMarkersAreRefused)
{
    struct Row
    {
        const char* what;
        Siz siz;
    };
    // In the last row the first tile spans 0 to 4 and 0 to 3, so it ends before the picture starts
    // at 100, 50.
    const Row rows[] = {
        {"no width", {0, 3, 0, 0, 4, 3, 0, 0}},
        {"the offset past the end", {4, 3, 5, 0, 4, 3, 0, 0}},
        {"tiles of no size", {4, 3, 0, 0, 0, 3, 0, 0}},
        {"the first tile after the picture's start", {104, 53, 100, 50, 4, 3, 101, 0}},
        {"the first tile ending before the picture's start", {104, 53, 100, 50, 4, 3, 0, 0}},
    };
    const std::vector<BYTE> seed = MakeJ2k(false);
    for (const Row& row : rows) {
        const std::vector<BYTE> bytes = WithSiz(seed, row.siz);
        qvimg::Jpeg2000Size size;
        std::wstring why;
        EXPECT_FALSE(qvimg::ReadJpeg2000Size(bytes.data(), bytes.size(), size, why)) << row.what;
        EXPECT_FALSE(why.empty()) << row.what;
    }
    // Cut inside the marker, and a JP2 file without its code-stream box.
    std::wstring why;
    qvimg::Jpeg2000Size size;
    // Twenty bytes keep the capabilities, the four edges and half of the tile width: 2 + 16 + 2.
    const std::vector<BYTE> cut(seed.begin(), seed.begin() + long(SizFields(seed) + 20));
    EXPECT_FALSE(qvimg::ReadJpeg2000Size(cut.data(), cut.size(), size, why));
    std::vector<BYTE> jp2 = MakeJ2k(true);
    ASSERT_TRUE(qvimg::ReadJpeg2000Size(jp2.data(), jp2.size(), size, why));
    EXPECT_EQ(4u, size.width);
    // The new name has the same length, so the box sizes still add up and the marker bytes stay in
    // the file. A reader that merely searched for the marker would still accept it.
    for (size_t i = 0; i + 4 <= jp2.size(); ++i)
        if (std::memcmp(jp2.data() + i, "jp2c", 4) == 0)
            std::memcpy(jp2.data() + i, "free", 4);
    EXPECT_FALSE(qvimg::ReadJpeg2000Size(jp2.data(), jp2.size(), size, why));
}

TEST(Jpeg2000Size, AnOverTiledFileIsRefusedAtOnce)
{
    for (bool jp2 : {false, true}) {
        const std::vector<BYTE> bytes = WithSiz(MakeJ2k(jp2), {4, 65539, 0, 0, 4, 3, 0, 0});
        CxImage image;
        const double started = ThreadCpuMs();
        EXPECT_FALSE(image.Decode(bytes.data(), bytes.size(), jp2 ? CXIMAGE_FORMAT_JP2 : CXIMAGE_FORMAT_JPC));
        EXPECT_LT(ThreadCpuMs() - started, 100.0) << (jp2 ? "jp2" : "j2k");
        EXPECT_FALSE(image.GetLastError().empty());
    }
    // The sound seeds still load.
    for (bool jp2 : {false, true}) {
        const std::vector<BYTE> bytes = MakeJ2k(jp2);
        CxImage image;
        EXPECT_TRUE(image.Decode(bytes.data(), bytes.size(), jp2 ? CXIMAGE_FORMAT_JP2 : CXIMAGE_FORMAT_JPC));
        EXPECT_EQ(4u, image.GetWidth());
    }
}
