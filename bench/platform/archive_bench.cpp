// Archive throughput: stores and loads a large mixed archive (values,
// strings, 100,000 small objects) in memory and sets it against a plain
// memcpy of the same number of bytes, measured in the same run.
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
const int nRounds = 7;

double Now()
{
    static LARGE_INTEGER frequency = [] {
        LARGE_INTEGER f;
        QueryPerformanceFrequency(&f);
        return f;
    }();
    LARGE_INTEGER t;
    QueryPerformanceCounter(&t);
    return static_cast<double>(t.QuadPart) / static_cast<double>(frequency.QuadPart);
}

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

double Best(double best, double t0, double t1)
{
    return t1 - t0 < best ? t1 - t0 : best;
}

void Report(const char* what, double seconds, double mb, double fresh, double warm)
{
    std::printf("%-28s %8.2f ms %8.1f MB/s   %5.2f of the new-block copy, %5.3f of the warm copy\n", what,
                seconds * 1e3, mb / seconds, fresh / seconds, warm / seconds);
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

    double bestStore = 1e9, bestReused = 1e9, bestLoad = 1e9, bestFresh = 1e9, bestWarm = 1e9, checksum = 0;
    std::vector<BYTE> bytes;
    CMemFile reused; // keeps its block from round to round
    for (int round = 0; round < nRounds; ++round) {
        // Into a new memory file, as a save to memory does.
        CMemFile file;
        double t0 = Now();
        {
            CArchive ar(&file, CArchive::store);
            Store(ar, data);
            ar.Close();
        }
        bestStore = Best(bestStore, t0, Now());

        // Again into a file whose memory is already there.
        reused.SetLength(0);
        t0 = Now();
        {
            CArchive ar(&reused, CArchive::store);
            Store(ar, data);
            ar.Close();
        }
        bestReused = Best(bestReused, t0, Now());

        size_t size = static_cast<size_t>(file.GetLength());
        BYTE* block = file.Detach();
        bytes.assign(block, block + size);
        free(block);

        std::vector<CObject*> loaded;
        loaded.reserve(nItems);
        CMemFile in(bytes.data(), static_cast<UINT>(bytes.size()));
        t0 = Now();
        {
            CArchive ar(&in, CArchive::load);
            checksum += Load(ar, loaded);
            ar.Close();
        }
        bestLoad = Best(bestLoad, t0, Now());
        for (CObject* p : loaded)
            delete p;

        // The same bytes copied plainly: into a new block, as a new memory
        // file must, and between two blocks already in use.
        t0 = Now();
        BYTE* copy = static_cast<BYTE*>(malloc(bytes.size()));
        std::memcpy(copy, bytes.data(), bytes.size());
        bestFresh = Best(bestFresh, t0, Now());
        t0 = Now();
        std::memcpy(copy, bytes.data(), bytes.size());
        bestWarm = Best(bestWarm, t0, Now());
        checksum += copy[bytes.size() / 2];
        free(copy);
    }

    const double mb = static_cast<double>(bytes.size()) / (1024.0 * 1024.0);
    std::printf("archive of %.2f MB: %d x 4 values, %d strings, %d objects; best of %d rounds\n", mb, nValues,
                nStrings, nItems, nRounds);
    Report("memcpy into a new block", bestFresh, mb, bestFresh, bestWarm);
    Report("memcpy between warm blocks", bestWarm, mb, bestFresh, bestWarm);
    Report("store into a new CMemFile", bestStore, mb, bestFresh, bestWarm);
    Report("store into a reused CMemFile", bestReused, mb, bestFresh, bestWarm);
    Report("load", bestLoad, mb, bestFresh, bestWarm);
    std::printf("(checksum %.0f)\n", checksum);
    return 0;
}
