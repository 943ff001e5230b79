// Feeds mutated pictures to every reader of the imaging layer: bit flips,
// cuts, size fields set to extremes, bytes inserted and removed, built from
// the small seed files of each kind. Each input must be refused (false, an
// empty picture, a reason and one log line) or loaded (a picture with
// pixels); a crash or an input that takes longer than the time limit ends
// the run with the input saved beside the program.
//
//     imaging_fuzz [inputs per reader (300)] [random seed (1)] [limit ms (5000)] [reader name]
//
// By hand, run it with 100000 inputs per reader.
#include "ImageSeeds.h"

#include "imaging/DibLayout.h"
#include "imaging/Image.h"
#include "imaging/ImagingLog.h"

#include <windows.h>

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <random>
#include <string>
#include <vector>

namespace {

struct Reader
{
    std::string name;
    DWORD format;             // CXIMAGE_FORMAT_UNKNOWN for the DIB reader
    std::vector<std::vector<BYTE>> seeds;
    unsigned long long tried = 0, loaded = 0, refused = 0, failures = 0;
};

// What the worker thread decodes, and what it found.
struct Job
{
    const Reader* reader = nullptr;
    std::vector<BYTE> input;
    bool ok = false;
    bool consistent = true;
};

Job g_job;
HANDLE g_start = nullptr, g_done = nullptr;
std::atomic<unsigned long> g_logLines{0};

void CountLine(LPCWSTR) { ++g_logLines; }

void SaveInput(const char* why)
{
    char name[128];
    std::snprintf(name, sizeof(name), "imaging_fuzz_%s.bin", g_job.reader ? g_job.reader->name.c_str() : "none");
    if (FILE* f = std::fopen(name, "wb")) {
        std::fwrite(g_job.input.data(), 1, g_job.input.size(), f);
        std::fclose(f);
    }
    std::printf("FAILED: %s in reader %s; input (%zu bytes) saved as %s\n", why,
                g_job.reader ? g_job.reader->name.c_str() : "?", g_job.input.size(), name);
    std::fflush(stdout);
}

LONG WINAPI OnCrash(EXCEPTION_POINTERS* info)
{
    char why[64];
    std::snprintf(why, sizeof(why), "crash 0x%08lx", info->ExceptionRecord->ExceptionCode);
    SaveInput(why);
    ExitProcess(3);
}

void RunJob()
{
    const Reader& r = *g_job.reader;
    const unsigned long before = g_logLines;
    CxImage image;
    if (r.format == CXIMAGE_FORMAT_UNKNOWN) {
        // The DIB reader also checks the layout the clipboard code relies on.
        qvimg::DibLayout layout;
        const bool fits = qvimg::ReadDibLayout(g_job.input.data(), g_job.input.size(), 0, true, layout);
        g_job.ok = image.CreateFromDIB(g_job.input.data(), g_job.input.size());
        g_job.consistent = !g_job.ok || fits;
        if (fits && (layout.bitsOffset > g_job.input.size() || layout.imageSize > g_job.input.size() - layout.bitsOffset))
            g_job.consistent = false;
    } else {
        g_job.ok = image.Decode(g_job.input.data(), g_job.input.size(), r.format);
    }
    const unsigned long lines = g_logLines - before;
    if (g_job.ok)
        g_job.consistent = g_job.consistent && image.IsValid() && image.GetWidth() > 0 && image.GetHeight() > 0 &&
                           image.GetBits() != nullptr && image.GetLastError().empty() && lines == 0;
    else
        g_job.consistent = !image.IsValid() && !image.GetLastError().empty() && lines == 1;
}

DWORD WINAPI Worker(LPVOID)
{
    for (;;) {
        WaitForSingleObject(g_start, INFINITE);
        RunJob();
        SetEvent(g_done);
    }
}

class Mutator
{
public:
    explicit Mutator(unsigned seed) : m_rng(seed) {}

    std::vector<BYTE> Mutate(const std::vector<BYTE>& seed)
    {
        std::vector<BYTE> v = seed;
        const int rounds = 1 + int(Below(3));
        for (int i = 0; i < rounds && !v.empty(); ++i) {
            switch (Below(7)) {
            case 0: // bit flips
                for (unsigned n = 1 + Below(4); n > 0; --n)
                    v[Below(v.size())] ^= BYTE(1u << Below(8));
                break;
            case 1: // cut
                v.resize(Below(v.size()));
                break;
            case 2: { // a 16-bit field to an extreme, either byte order
                static const uint16_t values[] = {0, 1, 2, 0x7F, 0x80, 0xFF, 0x100, 0x7FFF, 0x8000, 0xFFFF};
                if (v.size() < 2)
                    break;
                size_t at = Below(v.size() - 1);
                uint16_t x = values[Below(10)];
                bool big = Below(2);
                v[at] = BYTE(big ? x >> 8 : x);
                v[at + 1] = BYTE(big ? x : x >> 8);
                break;
            }
            case 3: { // a 32-bit field to an extreme, either byte order
                static const uint32_t values[] = {0, 1, 0xFF, 0xFFFF, 0x10000, 0x7FFFFFFF, 0x80000000, 0xFFFFFFFF,
                                                  0xFFFFFFFE, 40000, 1u << 20};
                if (v.size() < 4)
                    break;
                size_t at = Below(v.size() - 3);
                uint32_t x = values[Below(11)];
                bool big = Below(2);
                for (int k = 0; k < 4; ++k)
                    v[at + k] = BYTE(x >> (big ? 24 - 8 * k : 8 * k));
                break;
            }
            case 4: // a byte to a random value
                v[Below(v.size())] = BYTE(m_rng());
                break;
            case 5: { // random bytes inserted
                size_t at = Below(v.size() + 1);
                std::vector<BYTE> extra(1 + Below(16));
                for (BYTE& b : extra)
                    b = BYTE(m_rng());
                v.insert(v.begin() + long(at), extra.begin(), extra.end());
                break;
            }
            default: { // a run removed
                size_t at = Below(v.size());
                size_t n = std::min<size_t>(1 + Below(16), v.size() - at);
                v.erase(v.begin() + long(at), v.begin() + long(at + n));
                break;
            }
            }
        }
        return v;
    }

private:
    size_t Below(size_t n) { return n == 0 ? 0 : size_t(m_rng() % n); }
    std::mt19937 m_rng;
};

std::string Lower(DWORD format)
{
    switch (format) {
    case CXIMAGE_FORMAT_BMP: return "bmp";
    case CXIMAGE_FORMAT_GIF: return "gif";
    case CXIMAGE_FORMAT_JPG: return "jpeg";
    case CXIMAGE_FORMAT_PNG: return "png";
    case CXIMAGE_FORMAT_ICO: return "ico";
    case CXIMAGE_FORMAT_TIF: return "tiff";
    case CXIMAGE_FORMAT_TGA: return "tga";
    case CXIMAGE_FORMAT_PCX: return "pcx";
    case CXIMAGE_FORMAT_WBMP: return "wbmp";
    case CXIMAGE_FORMAT_WMF: return "metafile";
    case CXIMAGE_FORMAT_JP2: return "jp2";
    case CXIMAGE_FORMAT_JPC: return "j2k";
    case CXIMAGE_FORMAT_PNM: return "pnm";
    case CXIMAGE_FORMAT_RAS: return "ras";
    case CXIMAGE_FORMAT_MNG: return "mng";
    default: return "kind" + std::to_string(format);
    }
}

} // namespace

int main(int argc, char** argv)
{
    const unsigned long long perReader = argc > 1 ? std::strtoull(argv[1], nullptr, 10) : 300;
    const unsigned seed = argc > 2 ? unsigned(std::strtoul(argv[2], nullptr, 10)) : 1;
    const DWORD limitMs = argc > 3 ? DWORD(std::strtoul(argv[3], nullptr, 10)) : 5000;
    const std::string only = argc > 4 ? argv[4] : "";
    SetUnhandledExceptionFilter(OnCrash);
    qvimg::SetLogSink(CountLine);

    std::map<DWORD, Reader> byFormat;
    Reader dib{"dib", CXIMAGE_FORMAT_UNKNOWN, {}};
    for (ImageSeed& s : MakeImageSeeds()) {
        Reader& r = byFormat[s.format];
        r.name = Lower(s.format);
        r.format = s.format;
        if (s.format == CXIMAGE_FORMAT_BMP)
            dib.seeds.emplace_back(s.bytes.begin() + 14, s.bytes.end());
        r.seeds.push_back(std::move(s.bytes));
    }
    std::vector<Reader> readers;
    for (auto& entry : byFormat)
        readers.push_back(std::move(entry.second));
    readers.push_back(std::move(dib));

    g_start = CreateEventW(nullptr, FALSE, FALSE, nullptr);
    g_done = CreateEventW(nullptr, FALSE, FALSE, nullptr);
    CreateThread(nullptr, 0, Worker, nullptr, 0, nullptr);

    Mutator mutator(seed);
    unsigned long long totalFailures = 0;
    for (Reader& r : readers) {
        if (!only.empty() && r.name != only)
            continue;
        const DWORD started = GetTickCount();
        for (unsigned long long i = 0; i < perReader; ++i) {
            g_job.reader = &r;
            // Every tenth input is a seed as it is, mutated once more from
            // time to time so that damage accumulates.
            const std::vector<BYTE>& base = r.seeds[i % r.seeds.size()];
            g_job.input = (i % 10 == 0) ? base : mutator.Mutate(base);
            if (i % 7 == 3)
                g_job.input = mutator.Mutate(g_job.input);
            SetEvent(g_start);
            if (WaitForSingleObject(g_done, limitMs) != WAIT_OBJECT_0) {
                SaveInput("time limit exceeded");
                std::fflush(stdout);
                ExitProcess(4);
            }
            ++r.tried;
            if (!g_job.consistent) {
                ++r.failures;
                if (r.failures <= 3)
                    SaveInput(g_job.ok ? "loaded without pixels or with a stale error"
                                       : "refused without a reason or with other than one log line");
            } else if (g_job.ok) {
                ++r.loaded;
            } else {
                ++r.refused;
            }
        }
        std::printf("reader %-9s inputs %8llu loaded %8llu refused %8llu failures %llu (%lu ms)\n", r.name.c_str(),
                    r.tried, r.loaded, r.refused, r.failures, GetTickCount() - started);
        std::fflush(stdout);
        totalFailures += r.failures;
    }
    unsigned long long passed = 0;
    for (const Reader& r : readers)
        passed += r.tried - r.failures;
    std::printf("%llu passed, %llu failed\n", passed, totalFailures);
    return totalFailures == 0 ? 0 : 1;
}
