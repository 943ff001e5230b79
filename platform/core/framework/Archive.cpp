#include "framework/Archive.h"

#include <algorithm>
#include <cstddef>
#include <exception>
#include <string>
#include <vector>

namespace {

// Object and class tags of the stream.
const WORD wNullTag = 0;
const WORD wNewClassTag = 0xFFFF;
const WORD wClassTag = 0x8000;
const WORD wBigObjectTag = 0x7FFF; // a DWORD tag follows
const DWORD dwBigClassTag = 0x80000000;
// Indexes from here on are written as wBigObjectTag and a DWORD.
const DWORD nFirstBigIndex = 0x7FFF;
const DWORD nMaxMapCount = 0x3FFFFFFE;

// Room for the largest value, so that one always fits after a flush.
const UINT nMinBufSize = 16;
// Strings are read in pieces of this many characters: a damaged length must
// not allocate gigabytes before the end of the data shows it is wrong.
const INT_PTR nStringChunk = 1 << 20;

// The classes whose loaded objects are made by a creator of their own
// (SetLoadCreator): a few at most, registered before any load.
struct LoadCreator
{
    const CRuntimeClass* pClass;
    CObject* (*pfnCreate)();
};
const int nMostLoadCreators = 8;
LoadCreator g_loadCreators[nMostLoadCreators];
int g_nLoadCreators = 0;

CObject* CreateToLoad(CRuntimeClass* pClass)
{
    for (int i = 0; i < g_nLoadCreators; ++i)
        if (g_loadCreators[i].pClass == pClass)
            return g_loadCreators[i].pfnCreate();
    return pClass->CreateObject();
}

} // namespace

// Storing: the index of every object and class already written, by address.
// The addresses are kept in index order, and an open-addressing table of
// four-byte indexes finds them: small matters more than anything else here.
struct CArchive::StoreMap
{
    StoreMap() : slots(size_t(1) << 12, 0), shift(64 - 12), keys(1, nullptr) { keys.reserve(1024); }

    size_t Home(const void* key) const
    {
        // Fibonacci hashing, top bits of the product: the low bits of heap
        // addresses are alike.
        unsigned long long h = static_cast<unsigned long long>(reinterpret_cast<UINT_PTR>(key)) * 0x9E3779B97F4A7C15ULL;
        return static_cast<size_t>(h >> shift);
    }

    // The slot holding key, or the empty slot where it would go.
    size_t Find(const void* key) const
    {
        const size_t mask = slots.size() - 1;
        size_t i = Home(key);
        while (slots[i] != 0 && keys[slots[i]] != key)
            i = (i + 1) & mask;
        return i;
    }

    // 0 when the key has no index yet.
    DWORD Lookup(const void* key) const { return slots[Find(key)]; }

    // Gives the key the next index (keys.size()), even if it had one.
    void Add(const void* key)
    {
        size_t i = Find(key);
        if (slots[i] != 0)
            keys[slots[i]] = Retired(); // the old index now names nothing
        slots[i] = static_cast<DWORD>(keys.size());
        keys.push_back(key);
        if (keys.size() * 2 > slots.size())
            Grow();
    }

    void Grow()
    {
        std::vector<DWORD>(slots.size() * 2, 0).swap(slots);
        --shift;
        const size_t mask = slots.size() - 1;
        for (DWORD k = 1; k < keys.size(); ++k) {
            if (keys[k] == Retired())
                continue;
            size_t i = Home(keys[k]);
            while (slots[i] != 0)
                i = (i + 1) & mask;
            slots[i] = k;
        }
    }

    // Never the address of an object or class.
    static const void* Retired() { return reinterpret_cast<const void*>(UINT_PTR(1)); }

    std::vector<DWORD> slots;      // 0: empty, else an index into keys
    int shift;                     // 64 - log2(slots.size())
    std::vector<const void*> keys; // by archive index; keys[0] is NULL's
};

// Loading: what each index stands for. The stream decides whether an index
// names a class or an object, so the kind is kept and checked: a damaged
// stream must not make an object pass for a class or the other way round.
// An entry is a CObject* (aligned, low bit clear) or, for a class, its
// position in the class list shifted left with the low bit set.
struct CArchive::LoadArray
{
    struct ClassInfo
    {
        CRuntimeClass* pClass;
        UINT nSchema; // as stored
    };

    LoadArray() { entries.reserve(1024); }

    void AddObject(CObject* pOb) { entries.push_back(reinterpret_cast<UINT_PTR>(pOb)); }
    void AddClass(CRuntimeClass* pClass, UINT nSchema)
    {
        entries.push_back((static_cast<UINT_PTR>(classes.size()) << 1) | 1);
        classes.push_back({pClass, nSchema});
    }
    // NULL when the index is out of range or names something else.
    const ClassInfo* ClassAt(DWORD nIndex) const
    {
        if (nIndex >= entries.size() || !(entries[nIndex] & 1))
            return nullptr;
        return &classes[entries[nIndex] >> 1];
    }
    bool IsObject(DWORD nIndex) const
    {
        return nIndex < entries.size() && !(entries[nIndex] & 1) && entries[nIndex] != Deleted();
    }
    CObject* ObjectAt(DWORD nIndex) const { return reinterpret_cast<CObject*>(entries[nIndex]); }
    // The index of an object deleted half read names nothing from then on.
    void ForgetObject(DWORD nIndex) { entries[nIndex] = Deleted(); }

    // Even, like an object's entry, but never an object's address.
    static UINT_PTR Deleted() { return ~UINT_PTR(1); }

    std::vector<UINT_PTR> entries;
    std::vector<ClassInfo> classes;
};

CArchive::CArchive(CFile* pFile, UINT nMode, int nBufSize, void* lpBuf)
    : m_pDocument(NULL), m_nMode(nMode), m_pFile(pFile), m_strFileName(pFile->GetFilePath()),
      m_lpBufStart(NULL), m_lpBufCur(NULL), m_lpBufMax(NULL), m_nBufSize(0), m_bUserBuf(false),
      m_nUncaught(std::uncaught_exceptions()), m_nObjectSchema(static_cast<UINT>(-1)), m_nMapCount(0),
      m_pMarks(NULL), m_nMarkParent(0), m_pDerivedClass(NULL), m_pDerivedBase(NULL)
{
    if (nBufSize < static_cast<int>(nMinBufSize)) {
        nBufSize = nMinBufSize;
        lpBuf = NULL;
    }
    m_nBufSize = static_cast<UINT>(nBufSize);
    m_bUserBuf = lpBuf != NULL;
    m_lpBufStart = m_bUserBuf ? static_cast<BYTE*>(lpBuf) : new BYTE[m_nBufSize];
    m_lpBufCur = m_lpBufStart;
    m_lpBufMax = IsLoading() ? m_lpBufStart : m_lpBufStart + m_nBufSize;
}

CArchive::~CArchive()
{
    if (m_pFile != NULL && !(m_nMode & bNoFlushOnDelete) && std::uncaught_exceptions() == m_nUncaught) {
        try {
            Close();
        } catch (CException* e) {
            // Nobody to report to from a destructor; callers wanting the
            // error call Close themselves.
            e->Delete();
        } catch (...) {
        }
    }
    Abort();
}

UINT CArchive::GetObjectSchema()
{
    UINT nResult = m_nObjectSchema;
    m_nObjectSchema = static_cast<UINT>(-1);
    return nResult;
}

void CArchive::Fail(int cause) const
{
    AfxThrowArchiveException(cause, m_strFileName);
}

void CArchive::Flush()
{
    if (m_pFile == NULL)
        return;
    if (IsLoading()) {
        if (m_lpBufMax != m_lpBufCur)
            m_pFile->Seek(-static_cast<LONGLONG>(m_lpBufMax - m_lpBufCur), CFile::current);
        m_lpBufCur = m_lpBufMax = m_lpBufStart;
    } else {
        // Empty the buffer first: should the write throw, nothing is written twice.
        UINT n = static_cast<UINT>(m_lpBufCur - m_lpBufStart);
        m_lpBufCur = m_lpBufStart;
        if (n != 0)
            m_pFile->Write(m_lpBufStart, n);
    }
}

void CArchive::Close()
{
    Flush();
    m_pFile = NULL;
}

void CArchive::Abort()
{
    if (!m_bUserBuf)
        delete[] m_lpBufStart;
    m_lpBufStart = m_lpBufCur = m_lpBufMax = NULL;
    m_bUserBuf = false;
    m_nBufSize = 0;
    m_pStoreMap.reset();
    m_pLoadArray.reset();
    m_pFile = NULL;
}

void CArchive::PutSlow(const void* p, UINT n)
{
    if (IsLoading())
        Fail(CArchiveException::readOnly);
    Flush();
    std::memcpy(m_lpBufCur, p, n);
    m_lpBufCur += n;
}

void CArchive::GetSlow(void* p, UINT n)
{
    if (IsStoring())
        Fail(CArchiveException::writeOnly);
    FillBuffer(n);
    std::memcpy(p, m_lpBufCur, n);
    m_lpBufCur += n;
}

void CArchive::FillBuffer(UINT nBytes)
{
    if (FillAhead(nBytes) < nBytes)
        Fail(CArchiveException::endOfFile);
}

UINT CArchive::Read(void* lpBuf, UINT nMax)
{
    if (IsStoring())
        Fail(CArchiveException::writeOnly);
    BYTE* out = static_cast<BYTE*>(lpBuf);
    UINT nLeft = nMax;
    UINT n = static_cast<UINT>(m_lpBufMax - m_lpBufCur);
    if (n > nLeft)
        n = nLeft;
    std::memcpy(out, m_lpBufCur, n);
    m_lpBufCur += n;
    out += n;
    nLeft -= n;
    if (nLeft == 0)
        return nMax;
    // The buffer is empty now. Large reads go straight to the caller.
    if (nLeft >= m_nBufSize) {
        while (nLeft != 0) {
            UINT nRead = m_pFile->Read(out, nLeft);
            if (nRead == 0)
                break;
            out += nRead;
            nLeft -= nRead;
        }
        return nMax - nLeft;
    }
    m_lpBufCur = m_lpBufMax = m_lpBufStart;
    BYTE* end = m_lpBufStart + m_nBufSize;
    while (static_cast<UINT>(m_lpBufMax - m_lpBufStart) < nLeft) {
        UINT nRead = m_pFile->Read(m_lpBufMax, static_cast<UINT>(end - m_lpBufMax));
        if (nRead == 0)
            break;
        m_lpBufMax += nRead;
    }
    n = static_cast<UINT>(m_lpBufMax - m_lpBufCur);
    if (n > nLeft)
        n = nLeft;
    std::memcpy(out, m_lpBufCur, n);
    m_lpBufCur += n;
    nLeft -= n;
    return nMax - nLeft;
}

void CArchive::EnsureReadSlow(void* lpBuf, UINT nCount)
{
    if (Read(lpBuf, nCount) != nCount)
        Fail(CArchiveException::endOfFile);
}

const BYTE* CArchive::ReadInPlaceSlow(UINT nCount)
{
    if (IsStoring())
        Fail(CArchiveException::writeOnly);
    if (nCount > m_nBufSize)
        return NULL;
    FillBuffer(nCount);
    const BYTE* p = m_lpBufCur;
    m_lpBufCur += nCount;
    return p;
}

const BYTE* CArchive::ReadRunInPlaceSlow(UINT nCount)
{
    if (IsStoring())
        Fail(CArchiveException::writeOnly);
    if (nCount > m_nBufSize || FillAhead(nCount) < nCount)
        return NULL;
    const BYTE* p = m_lpBufCur;
    m_lpBufCur += nCount;
    return p;
}

void CArchive::SetLoadCreator(const CRuntimeClass* pClass, CObject* (*pfnCreate)())
{
    for (int i = 0; i < g_nLoadCreators; ++i)
        if (g_loadCreators[i].pClass == pClass) {
            g_loadCreators[i].pfnCreate = pfnCreate;
            return;
        }
    if (g_nLoadCreators == nMostLoadCreators)
        AfxThrowNotSupportedException();
    g_loadCreators[g_nLoadCreators++] = {pClass, pfnCreate};
}

bool CArchive::IsDerived(const CRuntimeClass* pClass, const CRuntimeClass* pBase)
{
    if (pClass == m_pDerivedClass && pBase == m_pDerivedBase)
        return true;
    if (!pClass->IsDerivedFrom(pBase))
        return false;
    m_pDerivedClass = pClass;
    m_pDerivedBase = pBase;
    return true;
}

void CArchive::Write(const void* lpBuf, UINT nMax)
{
    if (IsLoading())
        Fail(CArchiveException::readOnly);
    const BYTE* in = static_cast<const BYTE*>(lpBuf);
    UINT n = static_cast<UINT>(m_lpBufMax - m_lpBufCur);
    if (n > nMax)
        n = nMax;
    if (n != 0)
        std::memcpy(m_lpBufCur, in, n);
    m_lpBufCur += n;
    in += n;
    nMax -= n;
    if (nMax == 0)
        return;
    Flush();
    if (nMax >= m_nBufSize) {
        m_pFile->Write(in, nMax);
    } else {
        std::memcpy(m_lpBufCur, in, nMax);
        m_lpBufCur += nMax;
    }
}

void CArchive::WriteString(LPCTSTR lpsz)
{
    if (lpsz == NULL)
        AfxThrowInvalidArgException();
    Write(lpsz, static_cast<UINT>(lstrlen(lpsz) * sizeof(TCHAR)));
}

BOOL CArchive::ReadString(CString& rString)
{
    rString.Empty();
    std::wstring line;
    TCHAR ch;
    for (;;) {
        if (IsLoading() && !CharLeft()) {
            // A lone trailing byte is no character; consume it.
            m_lpBufCur = m_lpBufMax;
            if (line.empty())
                return FALSE;
            break;
        }
        *this >> ch;
        if (ch == '\n')
            break;
        if (ch == '\r') {
            // "\r\n" ends the line as one; a lone '\r' is text.
            if (!CharLeft()) {
                line += ch;
                continue;
            }
            TCHAR next;
            std::memcpy(&next, m_lpBufCur, sizeof(TCHAR));
            if (next == '\n') {
                m_lpBufCur += sizeof(TCHAR);
                break;
            }
        }
        line += ch;
    }
    rString = CString(line.data(), static_cast<int>(line.size()));
    return TRUE;
}

bool CArchive::CharLeft()
{
    try {
        FillBuffer(sizeof(TCHAR));
    } catch (CArchiveException* e) {
        if (e->m_cause != CArchiveException::endOfFile)
            throw;
        e->Delete();
        return false;
    }
    return true;
}

void CArchive::CheckCount()
{
    if (m_nMapCount >= nMaxMapCount)
        Fail(CArchiveException::badIndex);
}

void CArchive::WriteTag(DWORD nIndex, bool bClass)
{
    if (nIndex < nFirstBigIndex) {
        *this << static_cast<WORD>(bClass ? (wClassTag | nIndex) : nIndex);
    } else {
        *this << wBigObjectTag;
        *this << static_cast<DWORD>(bClass ? (dwBigClassTag | nIndex) : nIndex);
    }
}

void CArchive::MapObject(const CObject* pOb)
{
    if (IsStoring()) {
        if (!m_pStoreMap) {
            m_pStoreMap.reset(new StoreMap);
            m_nMapCount = 1; // index 0 is NULL
        }
        if (pOb != NULL) {
            CheckCount();
            m_pStoreMap->Add(pOb);
            ++m_nMapCount;
        }
    } else {
        if (!m_pLoadArray) {
            m_pLoadArray.reset(new LoadArray);
            m_pLoadArray->AddObject(NULL);
            m_nMapCount = 1;
        }
        if (pOb != NULL) {
            CheckCount();
            m_pLoadArray->AddObject(const_cast<CObject*>(pOb));
            ++m_nMapCount;
        }
    }
}

void CArchive::WriteClass(const CRuntimeClass* pClassRef)
{
    if (IsLoading())
        Fail(CArchiveException::readOnly);
    if (pClassRef == NULL || pClassRef->m_wSchema == 0xFFFF)
        AfxThrowNotSupportedException(); // not a serialisable class
    MapObject(NULL);
    DWORD nClassIndex = m_pStoreMap->Lookup(pClassRef);
    if (nClassIndex != 0) {
        WriteTag(nClassIndex, true);
        return;
    }
    // The schema field holds the number only, without VERSIONABLE_SCHEMA.
    size_t nLen = std::strlen(pClassRef->m_lpszClassName);
    *this << wNewClassTag;
    *this << static_cast<WORD>(pClassRef->m_wSchema);
    *this << static_cast<WORD>(nLen);
    Write(pClassRef->m_lpszClassName, static_cast<UINT>(nLen));
    CheckCount();
    m_pStoreMap->Add(pClassRef);
    ++m_nMapCount;
}

ULONGLONG CArchive::StorePosition() const
{
    return m_pFile->GetPosition() + static_cast<ULONGLONG>(m_lpBufCur - m_lpBufStart);
}

void CArchive::WriteObject(const CObject* pOb)
{
    WriteObjectAs(pOb, false);
}

void CArchive::WriteObjectAnew(const CObject* pOb)
{
    WriteObjectAs(pOb, true);
}

void CArchive::WriteObjectAs(const CObject* pOb, bool bAnew)
{
    if (IsLoading())
        Fail(CArchiveException::readOnly);
    MapObject(NULL);
    size_t nMark = 0;
    if (m_pMarks) {
        nMark = m_pMarks->size();
        m_pMarks->push_back({StorePosition(), 0, 0, m_nMarkParent, ObjectMark::null});
    }
    if (pOb == NULL) {
        *this << wNullTag;
        if (m_pMarks)
            (*m_pMarks)[nMark].nEnd = StorePosition();
        return;
    }
    DWORD nObIndex = bAnew ? 0 : m_pStoreMap->Lookup(pOb);
    if (nObIndex != 0) {
        WriteTag(nObIndex, false);
        if (m_pMarks) {
            (*m_pMarks)[nMark].nEnd = StorePosition();
            (*m_pMarks)[nMark].nKind = ObjectMark::reference;
            (*m_pMarks)[nMark].nIndex = nObIndex;
        }
        return;
    }
    WriteClass(pOb->GetRuntimeClass());
    CheckCount();
    const DWORD nNewIndex = m_nMapCount;
    // A second write of the same object takes the new index: the old one
    // names nothing any more.
    m_pStoreMap->Add(pOb);
    ++m_nMapCount;
    const DWORD nParentSave = m_nMarkParent;
    m_nMarkParent = nNewIndex;
    const_cast<CObject*>(pOb)->Serialize(*this);
    m_nMarkParent = nParentSave;
    if (m_pMarks) {
        (*m_pMarks)[nMark].nEnd = StorePosition();
        (*m_pMarks)[nMark].nKind = ObjectMark::newObject;
        (*m_pMarks)[nMark].nIndex = nNewIndex;
    }
}

CRuntimeClass* CArchive::ReadClass(const CRuntimeClass* pClassRefRequested, UINT* pSchema, DWORD* pObTag)
{
    if (IsStoring())
        Fail(CArchiveException::writeOnly);
    if (pClassRefRequested != NULL && pClassRefRequested->m_wSchema == 0xFFFF)
        AfxThrowNotSupportedException(); // such a class is never in an archive
    MapObject(NULL);

    WORD wTag;
    DWORD obTag;
    *this >> wTag;
    if (wTag == wBigObjectTag)
        *this >> obTag;
    else
        obTag = (static_cast<DWORD>(wTag & wClassTag) << 16) | (wTag & ~wClassTag);

    if (!(obTag & dwBigClassTag)) {
        // An object reference where a class was expected.
        if (pObTag == NULL)
            Fail(CArchiveException::badIndex);
        *pObTag = obTag;
        return NULL;
    }

    CRuntimeClass* pClassRef;
    UINT nSchema;
    if (wTag == wNewClassTag) {
        WORD wSchema, nLen;
        *this >> wSchema >> nLen;
        std::string name(nLen, '\0');
        EnsureRead(&name[0], nLen);
        // A name with a NUL inside is no class name, whatever its start matches.
        pClassRef = name.find('\0') == std::string::npos ? CRuntimeClass::FromName(name.c_str()) : NULL;
        if (pClassRef == NULL || pClassRef->m_wSchema == 0xFFFF)
            Fail(CArchiveException::badClass);
        nSchema = wSchema;
        if (static_cast<WORD>(pClassRef->m_wSchema & ~VERSIONABLE_SCHEMA) != wSchema &&
            !(pClassRef->m_wSchema & VERSIONABLE_SCHEMA))
            Fail(CArchiveException::badSchema);
        CheckCount();
        m_pLoadArray->AddClass(pClassRef, nSchema);
        ++m_nMapCount;
    } else {
        const LoadArray::ClassInfo* pInfo = m_pLoadArray->ClassAt(obTag & ~dwBigClassTag);
        if (pInfo == nullptr)
            Fail(CArchiveException::badIndex);
        pClassRef = pInfo->pClass;
        nSchema = pInfo->nSchema;
    }

    if (pClassRefRequested != NULL && !IsDerived(pClassRef, pClassRefRequested))
        Fail(CArchiveException::badClass);
    if (pSchema != NULL)
        *pSchema = nSchema;
    else
        m_nObjectSchema = nSchema;
    if (pObTag != NULL)
        *pObTag = obTag;
    return pClassRef;
}

void CArchive::SerializeClass(const CRuntimeClass* pClassRef)
{
    if (IsStoring())
        WriteClass(pClassRef);
    else
        ReadClass(pClassRef);
}

void CArchive::ForgetLoadedObject(const CObject* pOb)
{
    if (pOb == NULL || !m_pLoadArray)
        return;
    // A reader forgets the object it has just read: search from the end.
    std::vector<UINT_PTR>& entries = m_pLoadArray->entries;
    for (size_t i = entries.size(); i-- > 1;) {
        if (entries[i] == reinterpret_cast<UINT_PTR>(pOb)) {
            m_pLoadArray->ForgetObject(static_cast<DWORD>(i));
            return;
        }
    }
}

UINT CArchive::FillAhead(UINT nBytes)
{
    nBytes = std::min(nBytes, m_nBufSize);
    UINT nUnused = static_cast<UINT>(m_lpBufMax - m_lpBufCur);
    if (nUnused >= nBytes)
        return nUnused;
    if (m_lpBufCur != m_lpBufStart)
        std::memmove(m_lpBufStart, m_lpBufCur, nUnused);
    m_lpBufCur = m_lpBufStart;
    m_lpBufMax = m_lpBufStart + nUnused;
    BYTE* end = m_lpBufStart + m_nBufSize;
    while (static_cast<UINT>(m_lpBufMax - m_lpBufCur) < nBytes) {
        UINT nRead = m_pFile->Read(m_lpBufMax, static_cast<UINT>(end - m_lpBufMax));
        if (nRead == 0)
            break;
        m_lpBufMax += nRead;
    }
    return static_cast<UINT>(m_lpBufMax - m_lpBufCur);
}

UINT CArchive::KnownClassTagLength(const CRuntimeClass* pClass) const
{
    const UINT nBuffered = static_cast<UINT>(m_lpBufMax - m_lpBufCur);
    if (!m_pLoadArray || nBuffered < sizeof(WORD))
        return 0;
    WORD wTag;
    std::memcpy(&wTag, m_lpBufCur, sizeof wTag);
    if (wTag == wNewClassTag)
        return 0;
    DWORD obTag;
    UINT nLength = sizeof(WORD);
    if (wTag == wBigObjectTag) {
        if (nBuffered < sizeof(WORD) + sizeof(DWORD))
            return 0;
        std::memcpy(&obTag, m_lpBufCur + sizeof(WORD), sizeof obTag);
        nLength += sizeof(DWORD);
    } else {
        obTag = (static_cast<DWORD>(wTag & wClassTag) << 16) | (wTag & ~wClassTag);
    }
    if (!(obTag & dwBigClassTag))
        return 0;
    const LoadArray::ClassInfo* pInfo = m_pLoadArray->ClassAt(obTag & ~dwBigClassTag);
    return pInfo && pInfo->pClass == pClass ? nLength : 0;
}

const BYTE* CArchive::PeekNewObject(const CRuntimeClass* pClass, UINT nWanted, UINT& nAvailable)
{
    nAvailable = 0;
    if (IsStoring())
        Fail(CArchiveException::writeOnly);
    // The longest tag, then the record.
    const UINT nTagRoom = sizeof(WORD) + sizeof(DWORD);
    const UINT nWant = nWanted > m_nBufSize - nTagRoom ? m_nBufSize : nWanted + nTagRoom;
    if (!IsBuffered(nWant))
        FillAhead(nWant);
    const UINT nTag = KnownClassTagLength(pClass);
    if (nTag == 0)
        return NULL;
    nAvailable = static_cast<UINT>(m_lpBufMax - m_lpBufCur) - nTag;
    return m_lpBufCur + nTag;
}

void CArchive::SkipPeekedObject(UINT nRecordBytes)
{
    if (IsStoring())
        Fail(CArchiveException::writeOnly);
    const UINT nBuffered = static_cast<UINT>(m_lpBufMax - m_lpBufCur);
    WORD wTag = 0;
    if (nBuffered >= sizeof wTag)
        std::memcpy(&wTag, m_lpBufCur, sizeof wTag);
    const UINT nTag = wTag == wBigObjectTag ? sizeof(WORD) + sizeof(DWORD) : sizeof(WORD);
    // Only what PeekNewObject showed: a known class's tag and bytes it had
    // read ahead.
    if (!m_pLoadArray || nBuffered < nTag || nRecordBytes > nBuffered - nTag)
        Fail(CArchiveException::badIndex);
    CheckCount();
    m_pLoadArray->entries.push_back(LoadArray::Deleted());
    ++m_nMapCount;
    m_lpBufCur += nTag + nRecordBytes;
}

BOOL CArchive::HasMoreData()
{
    if (IsStoring())
        Fail(CArchiveException::writeOnly);
    if (m_lpBufCur < m_lpBufMax)
        return TRUE;
    BYTE b;
    if (Read(&b, 1) == 0)
        return FALSE;
    // Read consumed it from the buffer: step back so the byte stays unread.
    --m_lpBufCur;
    return TRUE;
}

CObject* CArchive::ReadObjectAs(const CRuntimeClass* pClassRefRequested, bool bOwned)
{
    UINT nSchema;
    DWORD obTag;
    CRuntimeClass* pClassRef = NULL;
    // The usual object of a page: a new one of a class the stream named
    // before, under a short class tag. Anything else (a new class, a long
    // tag, a reference, a class that does not fit) goes through ReadClass,
    // which reads and refuses as always.
    WORD wTag;
    if (IsBuffered(sizeof wTag) && m_pLoadArray) {
        std::memcpy(&wTag, m_lpBufCur, sizeof wTag);
        if ((wTag & wClassTag) && wTag != wNewClassTag) {
            const LoadArray::ClassInfo* pInfo = m_pLoadArray->ClassAt(wTag & ~wClassTag);
            if (pInfo != nullptr && (pClassRefRequested == NULL || (pClassRefRequested->m_wSchema != 0xFFFF &&
                                                                     IsDerived(pInfo->pClass, pClassRefRequested)))) {
                m_lpBufCur += sizeof wTag;
                pClassRef = pInfo->pClass;
                nSchema = pInfo->nSchema;
                obTag = dwBigClassTag | (wTag & ~wClassTag);
            }
        }
    }
    if (pClassRef == NULL)
        pClassRef = ReadClass(pClassRefRequested, &nSchema, &obTag);

    if (pClassRef == NULL) {
        // An owning field takes NULL or a new object, never one read before.
        if (bOwned && obTag != 0)
            Fail(CArchiveException::badIndex);
        // A reference to an object loaded before (or NULL).
        if (!m_pLoadArray->IsObject(obTag))
            Fail(CArchiveException::badIndex);
        CObject* pOb = m_pLoadArray->ObjectAt(obTag);
        if (pOb != NULL && pClassRefRequested != NULL && !pOb->IsKindOf(pClassRefRequested))
            Fail(CArchiveException::badClass);
        return pOb;
    }

    CheckCount();
    CObject* pOb = CreateToLoad(pClassRef);
    if (pOb == NULL)
        AfxThrowMemoryException();
    // Mapped before it loads, so that its parts can refer back to it.
    const DWORD nIndex = static_cast<DWORD>(m_pLoadArray->entries.size());
    m_pLoadArray->AddObject(pOb);
    ++m_nMapCount;
    UINT nSchemaSave = m_nObjectSchema;
    m_nObjectSchema = nSchema;
    try {
        pOb->Serialize(*this);
    } catch (...) {
        m_nObjectSchema = nSchemaSave;
        // An owned object that fails to load has no holder yet: nobody else
        // would ever delete it, nor the objects and handles it holds (a
        // long run of refused files would use up the process's GDI table).
        if (bOwned) {
            m_pLoadArray->ForgetObject(nIndex);
            delete pOb;
        }
        throw;
    }
    m_nObjectSchema = nSchemaSave;
    return pOb;
}

DWORD_PTR CArchive::ReadCount()
{
    WORD wCount;
    *this >> wCount;
    if (wCount != 0xFFFF)
        return wCount;
    DWORD dwCount;
    *this >> dwCount;
    return dwCount;
}

void CArchive::WriteCount(DWORD_PTR dwCount)
{
    if (dwCount < 0xFFFF) {
        *this << static_cast<WORD>(dwCount);
    } else {
        // Counts past 32 bits have no form in the stream.
        if (dwCount > 0xFFFFFFFF)
            AfxThrowInvalidArgException();
        *this << static_cast<WORD>(0xFFFF);
        *this << static_cast<DWORD>(dwCount);
    }
}

INT_PTR CArchive::ReadStringLength(CArchive& ar, int& nCharSize)
{
    nCharSize = 1;
    BYTE bLength;
    ar >> bLength;
    if (bLength < 0xFF)
        return bLength;
    WORD wLength;
    ar >> wLength;
    if (wLength == 0xFFFE) {
        // The UTF-16 marker; the length proper follows.
        nCharSize = 2;
        ar >> bLength;
        if (bLength < 0xFF)
            return bLength;
        ar >> wLength;
    }
    if (wLength < 0xFFFF)
        return wLength;
    DWORD dwLength;
    ar >> dwLength;
    if (dwLength < 0xFFFFFFFF && dwLength <= 0x7FFFFFFF)
        return static_cast<INT_PTR>(dwLength);
    // No string of ours is that long (lengths are int): the data is damaged.
    AfxThrowArchiveException(CArchiveException::badIndex, ar.m_strFileName);
}

void CArchive::WriteStringLength(CArchive& ar, INT_PTR nLength, BOOL bUnicode)
{
    if (bUnicode) {
        ar << static_cast<BYTE>(0xFF);
        ar << static_cast<WORD>(0xFFFE);
    }
    if (nLength < 0xFF) {
        ar << static_cast<BYTE>(nLength);
    } else if (nLength < 0xFFFE) {
        ar << static_cast<BYTE>(0xFF);
        ar << static_cast<WORD>(nLength);
    } else {
        ar << static_cast<BYTE>(0xFF);
        ar << static_cast<WORD>(0xFFFF);
        ar << static_cast<DWORD>(nLength);
    }
}

CArchive& operator<<(CArchive& ar, const CObject* pOb)
{
    ar.WriteObject(pOb);
    return ar;
}

CArchive& operator>>(CArchive& ar, CObject*& pOb)
{
    pOb = ar.ReadObject(NULL);
    return ar;
}

CArchive& operator>>(CArchive& ar, const CObject*& pOb)
{
    pOb = ar.ReadObject(NULL);
    return ar;
}

namespace {

// Reads nLength characters of the given type, in pieces (see nStringChunk).
template<typename Ch> void ReadChars(CArchive& ar, CStringT<Ch>& str, INT_PTR nLength)
{
    str.Empty();
    INT_PTR nDone = 0;
    while (nDone < nLength) {
        INT_PTR n = nLength - nDone < nStringChunk ? nLength - nDone : nStringChunk;
        Ch* p = str.GetBuffer(static_cast<int>(nDone + n)) + nDone;
        ar.EnsureRead(p, static_cast<UINT>(n * sizeof(Ch)));
        nDone += n;
    }
    str.ReleaseBuffer(static_cast<int>(nLength));
}

template<typename Ch> CArchive& ReadAnyString(CArchive& ar, CStringT<Ch>& str)
{
    int nCharSize;
    INT_PTR nLength = CArchive::ReadStringLength(ar, nCharSize);
    if (nCharSize == static_cast<int>(sizeof(Ch))) {
        ReadChars(ar, str, nLength);
    } else if (nCharSize == 1) {
        CStringA narrow;
        ReadChars(ar, narrow, nLength);
        str = CStringT<Ch>(narrow); // through the ANSI code page
    } else {
        CStringW wide;
        ReadChars(ar, wide, nLength);
        str = CStringT<Ch>(wide);
    }
    return ar;
}

} // namespace

CArchive& operator<<(CArchive& ar, const CStringW& str)
{
    CArchive::WriteStringLength(ar, str.GetLength(), TRUE);
    ar.Write(str.GetString(), static_cast<UINT>(str.GetLength()) * sizeof(wchar_t));
    return ar;
}

CArchive& operator<<(CArchive& ar, const CStringA& str)
{
    CArchive::WriteStringLength(ar, str.GetLength(), FALSE);
    ar.Write(str.GetString(), static_cast<UINT>(str.GetLength()));
    return ar;
}

CArchive& operator>>(CArchive& ar, CStringW& str)
{
    return ReadAnyString(ar, str);
}

CArchive& operator>>(CArchive& ar, CStringA& str)
{
    return ReadAnyString(ar, str);
}

CArchive& operator<<(CArchive& ar, LPCWSTR psz)
{
    return ar << CStringW(psz);
}

CArchive& operator<<(CArchive& ar, LPCSTR psz)
{
    return ar << CStringA(psz);
}
