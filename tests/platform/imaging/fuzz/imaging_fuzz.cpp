// Feeds mutated pictures to every reader of the imaging layer: bit flips,
// cuts, size fields set to extremes, bytes inserted and removed, built from
// the small seed files of each kind. Each input must be refused (false, an
// empty picture, a reason and one log line) or loaded (a picture with
// pixels), and every seed as it is must load; a crash or an input that
// takes more of the reader's CPU time than the limit ends the run with the
// input saved beside the program.
//
//     imaging_fuzz [inputs per reader (300)] [random seed (1)] [limit ms (5000)] [reader name]
//
// By hand, run it with 100000 inputs per reader. A saved input is tried
// again with: imaging_fuzz --file NAME.bin KIND (the kind's number). Inputs
// are made the same way on every run with the same random seed, so damage
// that shows only later is found by starting late: QV_FUZZ_FROM=N decodes
// from input N on, QV_FUZZ_PROGRESS=K prints every K-th input's number and
// QV_FUZZ_DUMP=1 writes every input decoded to a file.
#include "ImageSeeds.h"

#include "imaging/DibLayout.h"
#include "imaging/Image.h"
#include "imaging/ImagingLog.h"

#include <windows.h>

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <algorithm>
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
unsigned long long g_index = 0; // of the current input within its reader
// The inputs tried before the current one, saved too when the run ends
// badly: damage done by one input may only show in a later one.
std::vector<std::vector<BYTE>> g_recent;
size_t g_recentNext = 0;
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
    for (size_t i = 0; i < g_recent.size(); ++i) {
        char earlier[160];
        std::snprintf(earlier, sizeof(earlier), "%s.before%zu.bin", name, i + 1);
        const std::vector<BYTE>& v = g_recent[(g_recentNext + g_recent.size() - 1 - i) % g_recent.size()];
        if (FILE* f = std::fopen(earlier, "wb")) {
            std::fwrite(v.data(), 1, v.size(), f);
            std::fclose(f);
        }
    }
    std::printf("FAILED: %s in reader %s at input %llu; input (%zu bytes) saved as %s\n", why,
                g_job.reader ? g_job.reader->name.c_str() : "?", g_index, g_job.input.size(), name);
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

// The CPU time a thread has used so far, in ms.
double CpuMs(HANDLE thread)
{
    FILETIME created, ended, kernel, user;
    if (!GetThreadTimes(thread, &created, &ended, &kernel, &user))
        return 0;
    auto ms = [](const FILETIME& t) { return (double(t.dwHighDateTime) * 4294967296.0 + t.dwLowDateTime) / 1e4; };
    return ms(kernel) + ms(user);
}

// Waits for the worker's input. The limit counts the worker's own CPU time,
// so that a machine busy with other work does not fail a reader; a worker
// that waits without computing is caught after twenty limits of real time.
bool WaitForJob(HANDLE worker, DWORD limitMs)
{
    const double startedCpu = CpuMs(worker);
    const ULONGLONG startedWall = GetTickCount64();
    for (;;) {
        if (WaitForSingleObject(g_done, 50) == WAIT_OBJECT_0)
            return true;
        if (CpuMs(worker) - startedCpu > limitMs || GetTickCount64() - startedWall > 20ull * limitMs)
            return false;
    }
}

} // namespace

int main(int argc, char** argv)
{
    if (argc == 4 && std::string(argv[1]) == "--file") {
        std::vector<BYTE> bytes;
        if (FILE* f = std::fopen(argv[2], "rb")) {
            int c;
            while ((c = std::fgetc(f)) != EOF)
                bytes.push_back(BYTE(c));
            std::fclose(f);
        }
        CxImage image;
        const DWORD started = GetTickCount();
        const bool ok = image.Decode(bytes.data(), bytes.size(), DWORD(std::strtoul(argv[3], nullptr, 10)));
        std::printf("%s (%lu x %lu) in %lu ms\n", ok ? "loaded" : "refused", image.GetWidth(), image.GetHeight(),
                    GetTickCount() - started);
        return 0;
    }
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
    const HANDLE worker = CreateThread(nullptr, 0, Worker, nullptr, 0, nullptr);

    Mutator mutator(seed);
    unsigned long long totalFailures = 0;
    for (Reader& r : readers) {
        if (!only.empty() && r.name != only)
            continue;
        const DWORD started = GetTickCount();
        const unsigned long long first = std::getenv("QV_FUZZ_FROM") ? std::strtoull(std::getenv("QV_FUZZ_FROM"), nullptr, 10) : 0;
        for (unsigned long long i = 0; i < perReader; ++i) {
            g_job.reader = &r;
            g_index = i;
            // Every tenth input is a seed as it is, mutated once more from
            // time to time so that damage accumulates.
            const std::vector<BYTE>& base = r.seeds[i % r.seeds.size()];
            g_job.input = (i % 10 == 0) ? base : mutator.Mutate(base);
            if (i % 7 == 3)
                g_job.input = mutator.Mutate(g_job.input);
            if (i < first)
                continue; // the inputs are made all the same, so a run can start late
            if (std::getenv("QV_FUZZ_DUMP") != nullptr) {
                char name[64];
                std::snprintf(name, sizeof(name), "input_%s_%llu.bin", r.name.c_str(), i);
                if (FILE* f = std::fopen(name, "wb")) {
                    std::fwrite(g_job.input.data(), 1, g_job.input.size(), f);
                    std::fclose(f);
                }
            }
            SetEvent(g_start);
            if (!WaitForJob(worker, limitMs)) {
                SaveInput("time limit exceeded");
                std::fflush(stdout);
                ExitProcess(4);
            }
            ++r.tried;
            const char* progress = std::getenv("QV_FUZZ_PROGRESS");
            if (progress != nullptr && i % std::max<unsigned long long>(1, std::strtoull(progress, nullptr, 10)) == 0) {
                std::printf("at %llu\n", i);
                std::fflush(stdout);
            }
            if (g_recent.size() < 16)
                g_recent.push_back(g_job.input);
            else
                g_recent[g_recentNext] = g_job.input;
            g_recentNext = (g_recentNext + 1) % 16;
            const bool soundSeed = i % 10 == 0 && i % 7 != 3;
            if (!g_job.consistent || (soundSeed && !g_job.ok)) {
                ++r.failures;
                if (r.failures <= 3)
                    SaveInput(g_job.ok ? "loaded without pixels or with a stale error"
                              : soundSeed ? "refused a sound seed"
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
        // A reader that refuses everything would pass every check above.
        if (r.tried > 0 && r.loaded == 0) {
            std::printf("FAILED: reader %s loaded nothing\n", r.name.c_str());
            ++totalFailures;
        }
    }
    unsigned long long passed = 0;
    for (const Reader& r : readers)
        passed += r.tried - r.failures;
    std::printf("%llu passed, %llu failed\n", passed, totalFailures);
    return totalFailures == 0 ? 0 : 1;
}
