/*
 * Builds the raw material of the page tests: printer blocks in global memory, archive records
 * written byte by byte, shapes, and a printer source that answers from its own lists. It also
 * replaces the program's operator new and delete, which share two globals with CAllocationWatch:
 * while a watch lives, Allocate notes the largest request. The Put functions append to the
 * caller's vector, so the order of calls is the order of fields in the record.
 */
#include "PagesTestSupport.h"

#include "DevNamesBlock.h"

#include "engine/shapes/FOCompProperties.h"
#include "engine/shapes/FOPortShape.h"
#include "framework/Archive.h"
#include "tests/engine/ArchiveBytes.h"

#include <cstdlib>
#include <cstring>
#include <new>

namespace {
bool g_bWatching = false;
size_t g_nLargest = 0;

void* Allocate(size_t n)
{
    // The size is noted before malloc is tried, so a request too large to be met is still seen by
    // the watch.
    if (g_bWatching && n > g_nLargest)
        g_nLargest = n;
    // malloc(0) may return null, which would look like a failure here; operator new has to return
    // a real pointer even for size 0.
    if (void* p = std::malloc(n ? n : 1))
        return p;
    throw std::bad_alloc();
}
}

// The test program's own operator new, so a test can see what a load asks
// for; everything else is the C library's.
void* operator new(size_t n)
{
    return Allocate(n);
}
void* operator new[](size_t n)
{
    return Allocate(n);
}
// The nothrow forms too: a program that needs one of them would otherwise
// pull the framework's whole set of operators in beside these.
void* operator new(size_t n, const std::nothrow_t&) noexcept
{
    // The function is noexcept, so a bad_alloc leaving it would end the program; it becomes the
    // null that nothrow callers test for.
    try
    {
        return Allocate(n);
    }
    catch (const std::bad_alloc&)
    {
        return nullptr;
    }
}
void* operator new[](size_t n, const std::nothrow_t& tag) noexcept
{
    return operator new(n, tag);
}
void operator delete(void* p, const std::nothrow_t&) noexcept
{
    std::free(p);
}
void operator delete[](void* p, const std::nothrow_t&) noexcept
{
    std::free(p);
}
void operator delete(void* p) noexcept
{
    std::free(p);
}
void operator delete[](void* p) noexcept
{
    std::free(p);
}
void operator delete(void* p, size_t) noexcept
{
    std::free(p);
}
void operator delete[](void* p, size_t) noexcept
{
    std::free(p);
}

// Each watch starts again from 0. The globals are shared, so watches must not overlap: a second
// one clears the first one's maximum, and its end stops the watching for both.
CAllocationWatch::CAllocationWatch()
{
    g_nLargest = 0;
    g_bWatching = true;
}

CAllocationWatch::~CAllocationWatch()
{
    g_bWatching = false;
}

size_t CAllocationWatch::Largest() const
{
    return g_nLargest;
}

HGLOBAL MakeDevNames(LPCWSTR driver, LPCWSTR device, LPCWSTR output)
{
    return MakeDevNamesBlock(driver, device, output);
}

HGLOBAL MakeDevMode(LPCWSTR device, DWORD dwFields, short nPaper, short nOrientation, WORD nExtra, short nLength,
                    short nWidth)
{
    const SIZE_T nSize = sizeof(DEVMODEW) + nExtra;
    HGLOBAL h = ::GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT, nSize);
    BYTE* p = static_cast<BYTE*>(::GlobalLock(h));
    DEVMODEW* pMode = reinterpret_cast<DEVMODEW*>(p);
    // At most 31 characters are copied. The 32nd stays zero from GMEM_ZEROINIT, so a longer name
    // is cut but still terminated.
    wcsncpy(pMode->dmDeviceName, device, CCHDEVICENAME - 1);
    pMode->dmSpecVersion = DM_SPECVERSION;
    pMode->dmSize = sizeof(DEVMODEW);
    pMode->dmDriverExtra = nExtra;
    pMode->dmFields = dwFields;
    pMode->dmPaperSize = nPaper;
    pMode->dmOrientation = nOrientation;
    pMode->dmPaperLength = nLength;
    pMode->dmPaperWidth = nWidth;
    // The cast keeps the low byte, so the pattern starts again at 0 after 255.
    for (WORD i = 0; i < nExtra; ++i)
        p[sizeof(DEVMODEW) + i] = static_cast<BYTE>(i);
    ::GlobalUnlock(h);
    return h;
}

std::vector<BYTE> BlockBytes(HGLOBAL h)
{
    std::vector<BYTE> bytes;
    if (!h)
        return bytes;
    const BYTE* p = static_cast<const BYTE*>(::GlobalLock(h));
    bytes.assign(p, p + ::GlobalSize(h));
    ::GlobalUnlock(h);
    return bytes;
}

std::wstring DeviceOf(HGLOBAL hDevNames)
{
    if (!hDevNames)
        return std::wstring();
    const BYTE* p = static_cast<const BYTE*>(::GlobalLock(hDevNames));
    const DEVNAMES* pHead = reinterpret_cast<const DEVNAMES*>(p);
    // DEVNAMES offsets count characters, not bytes, so the offset is added after the cast to
    // WCHAR. The name is copied into the string before the block is unlocked.
    std::wstring s = reinterpret_cast<const WCHAR*>(p) + pHead->wDeviceOffset;
    ::GlobalUnlock(hDevNames);
    return s;
}

void CTestPrinterSource::SetDefault(HGLOBAL hDevNames, HGLOBAL hDevMode)
{
    SelectPrinter(hDevNames, hDevMode);
}

HDC CTestPrinterSource::CreatePrinterDC(HGLOBAL hDevNames, HGLOBAL)
{
    if (!installed.count(DeviceOf(hDevNames)))
        return nullptr;
    return ::CreateCompatibleDC(nullptr);
}

HGLOBAL CTestPrinterSource::GetDriverSettings(LPCTSTR lpszDevice)
{
    // Noted before the check, so attempts to open a printer that is not installed are listed too.
    opened.push_back(lpszDevice);
    if (!installed.count(lpszDevice))
        return nullptr;
    return MakeDevMode(lpszDevice, DM_PAPERSIZE | DM_ORIENTATION, static_cast<short>(nDriverPaper),
                       DMORIENT_PORTRAIT, 16);
}

void PutInt(std::vector<BYTE>& b, int v)
{
    const BYTE* p = reinterpret_cast<const BYTE*>(&v);
    b.insert(b.end(), p, p + 4);
}

void PutWord(std::vector<BYTE>& b, WORD v)
{
    // Low byte first, as the archive stores it: 0xFFFE becomes FE FF.
    b.push_back(static_cast<BYTE>(v & 0xFF));
    b.push_back(static_cast<BYTE>(v >> 8));
}

void PutFloat(std::vector<BYTE>& b, float v)
{
    const BYTE* p = reinterpret_cast<const BYTE*>(&v);
    b.insert(b.end(), p, p + 4);
}

void PutBytes(std::vector<BYTE>& b, const std::vector<BYTE>& more)
{
    b.insert(b.end(), more.begin(), more.end());
}

// The text "ab" becomes FF FE FF 02 61 00 62 00. The length has a single byte, so texts must stay
// under 255 characters: the cast would cut a larger number, and 0xFF announces a longer length
// field.
void PutString(std::vector<BYTE>& b, const std::wstring& s)
{
    b.push_back(0xFF);
    PutWord(b, 0xFFFE);
    b.push_back(static_cast<BYTE>(s.size())); // the tests' texts are short
    for (wchar_t ch : s)
        PutWord(b, static_cast<WORD>(ch));
}

void PutRect(std::vector<BYTE>& b, int l, int t, int r, int bottom)
{
    PutInt(b, l);
    PutInt(b, t);
    PutInt(b, r);
    PutInt(b, bottom);
}

// For "CPageLink" with schema 3 this writes FF FF 03 00 09 00 and then the nine letters, without a
// terminating zero.
void PutNewClass(std::vector<BYTE>& b, const char* name, WORD schema)
{
    PutWord(b, 0xFFFF);
    PutWord(b, schema);
    PutWord(b, static_cast<WORD>(strlen(name)));
    b.insert(b.end(), name, name + strlen(name));
}

std::vector<BYTE> RecordOf(CObject& object)
{
    // Serialize is called directly instead of storing the object through the archive's operator,
    // so no class tag precedes the record.
    return StoreBytes([&](CArchive& ar) { object.Serialize(ar); });
}

CFORectShape* NewRect(int x, int y, int cx, int cy)
{
    CFORectShape* p = new CFORectShape;
    p->AddRef();
    p->Create(CRect(x, y, x + cx, y + cy), CString());
    return p;
}

IMPLEMENT_SERIAL(CPageLink, CFODrawShape, VERSIONABLE_SCHEMA | 3)

CPageLink::CPageLink()
{
    // The count comes first, so that index 1 exists when it is set.
    SetPointCount(2);
    SetPoint(1, CPoint(10, 0));
}

// Only the keys are taken over from the source's link ends; nClips starts at 0 again in the copy.
CPageLink::CPageLink(const CPageLink& source) : CFODrawShape(source)
{
    CopyKeysOf(source);
}

// The base record comes first, then the from key, then the to key. Loading must read them in the
// order they were stored.
void CPageLink::Serialize(CArchive& ar)
{
    CFODrawShape::Serialize(ar);
    if (ar.IsStoring())
        ar << m_strFrom << m_strTo;
    else
        ar >> m_strFrom >> m_strTo;
}

std::vector<CFODrawShape*> ShapesOf(const CFODataModel& page)
{
    std::vector<CFODrawShape*> v;
    // GetNext returns the current shape and moves pos on, so the vector keeps the list's order. No
    // references are added: the pointers last only as long as the shapes do.
    for (POSITION pos = page.GetShapes().GetHeadPosition(); pos;)
        v.push_back(page.GetShapes().GetNext(pos));
    return v;
}

int TabOrderOf(const CFODrawShape* p)
{
    return p->GetTabOrder();
}
