// Archive throughput: stores and loads a large mixed archive (values,
// strings, 100,000 small objects) in memory and sets it against a plain
// memcpy of the same number of bytes, in alternating rounds of the same run.
// The targets hold today's figures with room to spare: they catch a store or
// load that becomes several times slower.
#include "BenchReport.h"
#include "framework/Archive.h"
#include "framework/MemFile.h"

#include <cstdio>
#include <cstring>
#include <memory>
#include <vector>

class CBenchItem : public CObject
{
    DECLARE_SERIAL(CBenchItem)
public:
    void Serialize(CArchive& ar) override
    {
        if (ar.IsStoring())
            ar << m_x << m_y << m_flags << m_weight << m_pPrevious;
        else
            ar >> m_x >> m_y >> m_flags >> m_weight >> m_pPrevious;
    }

    LONG m_x = 0;
    LONG m_y = 0;
    WORD m_flags = 0;
    float m_weight = 0;
    CBenchItem* m_pPrevious = nullptr; // every item points back: a back-reference each
};
IMPLEMENT_SERIAL(CBenchItem, CObject, 1)

namespace {

const int nItems = 100000;
const int nValues = 200000;
const int nStrings = 20000;
const int nRounds = 21;

struct Data
{
    std::vector<std::unique_ptr<CBenchItem>> items;
    std::vector<CString> strings;
};

void Store(CArchive& ar, const Data& data)
{
    for (int i = 0; i < nValues; ++i)
        ar << i << static_cast<double>(i) * 0.5 << static_cast<WORD>(i) << static_cast<BYTE>(i);
    ar.WriteCount(data.strings.size());
    for (const CString& s : data.strings)
        ar << s;
    ar.WriteCount(data.items.size());
    for (const auto& item : data.items)
        ar << item.get();
}

// Returns a checksum so that nothing loaded can be optimised away.
double Load(CArchive& ar, std::vector<CObject*>& loaded)
{
    double sum = 0;
    for (int i = 0; i < nValues; ++i) {
        int n;
        double d;
        WORD w;
        BYTE b;
        ar >> n >> d >> w >> b;
        sum += n + d + w + b;
    }
    DWORD_PTR nStr = ar.ReadCount();
    CString s;
    for (DWORD_PTR i = 0; i < nStr; ++i) {
        ar >> s;
        sum += s.GetLength();
    }
    DWORD_PTR nObj = ar.ReadCount();
    for (DWORD_PTR i = 0; i < nObj; ++i) {
        CBenchItem* p = nullptr;
        ar >> p;
        loaded.push_back(p);
        sum += p->m_x;
    }
    return sum;
}

void Report(const char* what, const std::vector<double>& ms, double mb)
{
    const double median = bench::Quantile(ms, 0.5);
    std::printf("%-30s %8.2f ms %8.1f MB/s (median of %zu rounds)\n", what, median, mb / (median / 1000), ms.size());
}

} // namespace

int main()
{
    Data data;
    for (int i = 0; i < nItems; ++i) {
        std::unique_ptr<CBenchItem> item(new CBenchItem);
        item->m_x = i;
        item->m_y = -i;
        item->m_flags = static_cast<WORD>(i & 0xFF);
        item->m_weight = static_cast<float>(i) / 3;
        item->m_pPrevious = data.items.empty() ? nullptr : data.items.back().get();
        data.items.push_back(std::move(item));
    }
    for (int i = 0; i < nStrings; ++i)
        data.strings.push_back(CString(static_cast<wchar_t>('a' + i % 26), 8 + i % 57));

    // The archive's bytes, once, for the loads and the copies.
    std::vector<BYTE> bytes;
    {
        CMemFile file;
        CArchive ar(&file, CArchive::store);
        Store(ar, data);
        ar.Close();
        const size_t size = static_cast<size_t>(file.GetLength());
        BYTE* block = file.Detach();
        bytes.assign(block, block + size);
        free(block);
    }
    double checksum = 0;

    // The same bytes copied plainly into a new block, as a new memory file
    // must have them, and between two blocks already in use.
    auto copyIntoNewBlock = [&] {
        const double t0 = bench::NowMs();
        BYTE* copy = static_cast<BYTE*>(malloc(bytes.size()));
        std::memcpy(copy, bytes.data(), bytes.size());
        const double t = bench::NowMs() - t0;
        checksum += copy[bytes.size() / 2];
        free(copy);
        return t;
    };
    std::vector<BYTE> warm(bytes.size());
    auto copyBetweenWarmBlocks = [&] {
        const double t0 = bench::NowMs();
        std::memcpy(warm.data(), bytes.data(), bytes.size());
        const double t = bench::NowMs() - t0;
        checksum += warm[bytes.size() / 3];
        return t;
    };

    // Into a new memory file, as a save to memory does.
    auto storeIntoNewFile = [&] {
        CMemFile file;
        const double t0 = bench::NowMs();
        {
            CArchive ar(&file, CArchive::store);
            Store(ar, data);
            ar.Close();
        }
        return bench::NowMs() - t0;
    };
    // Again into a file whose memory is already there.
    CMemFile reused;
    auto storeIntoReusedFile = [&] {
        reused.SetLength(0);
        const double t0 = bench::NowMs();
        {
            CArchive ar(&reused, CArchive::store);
            Store(ar, data);
            ar.Close();
        }
        return bench::NowMs() - t0;
    };
    std::vector<CObject*> loaded;
    loaded.reserve(nItems);
    auto load = [&] {
        CMemFile in(bytes.data(), static_cast<UINT>(bytes.size()));
        const double t0 = bench::NowMs();
        {
            CArchive ar(&in, CArchive::load);
            checksum += Load(ar, loaded);
            ar.Close();
        }
        const double t = bench::NowMs() - t0;
        for (CObject* p : loaded)
            delete p;
        loaded.clear();
        return t;
    };

    storeIntoReusedFile(); // the reused file gets its block
    const bench::Ratios store = bench::Interleave(nRounds, storeIntoNewFile, copyIntoNewBlock);
    const bench::Ratios storeReused = bench::Interleave(nRounds, storeIntoReusedFile, copyBetweenWarmBlocks);
    const bench::Ratios loadRatio = bench::Interleave(nRounds, load, copyIntoNewBlock);

    const double mb = static_cast<double>(bytes.size()) / (1024.0 * 1024.0);
    std::printf("archive of %.2f MB: %d x 4 values, %d strings, %d objects\n", mb, nValues, nStrings, nItems);
    Report("memcpy into a new block", store.b, mb);
    Report("memcpy between warm blocks", storeReused.b, mb);
    Report("store into a new CMemFile", store.a, mb);
    Report("store into a reused CMemFile", storeReused.a, mb);
    Report("load", loadRatio.a, mb);
    bench::Describe("store into a new CMemFile / memcpy into a new block", store);
    bench::Describe("store into a reused CMemFile / memcpy between warm blocks", storeReused);
    bench::Describe("load / memcpy into a new block", loadRatio);
    std::printf("(checksum %.0f)\n", checksum);

    // The ratios are several times larger than the engine's; so may be their
    // spreads.
    bench::RatioMetrics("archive.store_ratio", store, "<=", 8, 0.5);
    bench::RatioMetrics("archive.store_reused_ratio", storeReused, "<=", 12, 0.5);
    bench::RatioMetrics("archive.load_ratio", loadRatio, "<=", 8, 0.5);
    return 0;
}
