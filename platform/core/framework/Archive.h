// CArchive: binary serialisation of values and object graphs to a CFile,
// byte for byte in the framework's archive format. Values are little-endian;
// strings are length-prefixed UTF-16 (narrow strings from older files are
// read too); objects are written once with their class and referred back to
// by index afterwards, so shared and cyclic pointers load as they were.
// Errors in the stream throw CArchiveException*, never read past the data.
#pragma once

#include "framework/Exceptions.h"
#include "framework/File.h"
#include "framework/Object.h"
#include "framework/String.h"

#include <cstring>
#include <memory>
#include <vector>

class CDocument;

class CArchive
{
public:
    enum Mode
    {
        store = 0,
        load = 1,
        bNoFlushOnDelete = 2, // destruction abandons what is still buffered
    };

    // lpBuf, if given, is the caller's buffer of nBufSize bytes.
    CArchive(CFile* pFile, UINT nMode, int nBufSize = 4096, void* lpBuf = NULL);
    // Closes (flushes) a storing archive unless bNoFlushOnDelete was given or
    // an exception is unwinding through it: a half-written archive is then
    // abandoned, and the caller's Abort of the file decides what remains.
    ~CArchive();
    CArchive(const CArchive&) = delete;
    CArchive& operator=(const CArchive&) = delete;

    BOOL IsLoading() const { return (m_nMode & load) != 0; }
    BOOL IsStoring() const { return (m_nMode & load) == 0; }
    // Loading: nothing read ahead from the file is left unconsumed.
    BOOL IsBufferEmpty() const { return m_lpBufCur == m_lpBufMax; }
    CFile* GetFile() const { return m_pFile; }

    // The schema the object being loaded was stored with. Returns it once,
    // then (UINT)-1 until the next object.
    UINT GetObjectSchema();
    void SetObjectSchema(UINT nSchema) { m_nObjectSchema = nSchema; }

    // Storing: writes out the buffer. Loading: gives back to the file what
    // was read ahead, so that the file is positioned after the archive data.
    void Flush();
    void Close();
    // Drops the buffer and the object maps without touching the file.
    void Abort();

    // Raw bytes. Read returns fewer than nMax at the end of the file;
    // EnsureRead throws endOfFile instead.
    UINT Read(void* lpBuf, UINT nMax);
    void EnsureRead(void* lpBuf, UINT nCount)
    {
        // A few bytes already buffered are copied here; the rest (a long
        // run, the buffer's end) takes the out-of-line path.
        if (IsBuffered(nCount) && nCount <= nInlineCopy) {
            std::memcpy(lpBuf, m_lpBufCur, nCount);
            m_lpBufCur += nCount;
        } else {
            EnsureReadSlow(lpBuf, nCount);
        }
    }
    // Loading: the next nCount bytes where they lie in the archive's buffer,
    // consumed, for a reader that checks and copies a long run of values at
    // once instead of through a buffer of its own. Valid until the next call
    // on the archive. NULL, with nothing consumed, when nCount is more than
    // the buffer holds (the caller reads in pieces then); endOfFile when the
    // data ends first.
    const BYTE* ReadInPlace(UINT nCount)
    {
        const BYTE* p = TakeBuffered(nCount);
        return p ? p : ReadInPlaceSlow(nCount);
    }
    // Loading: like ReadInPlace, for a run of fixed fields that a reader
    // takes with one check instead of one per field; NULL, with nothing
    // consumed, also when the data ends before nCount bytes. The reader then
    // reads the fields one by one, and a short or damaged stream fails at
    // the field it always failed at.
    const BYTE* ReadRunInPlace(UINT nCount)
    {
        const BYTE* p = TakeBuffered(nCount);
        return p ? p : ReadRunInPlaceSlow(nCount);
    }
    void Write(const void* lpBuf, UINT nMax);

    // Lines of text, stored as characters without a terminator; ReadString
    // stops after "\n" or "\r\n" and returns FALSE at the end of the data.
    void WriteString(LPCTSTR lpsz);
    BOOL ReadString(CString& rString);

    CArchive& operator<<(BYTE by) { return Put(by); }
    CArchive& operator<<(WORD w) { return Put(w); }
    CArchive& operator<<(short w) { return Put(w); }
    CArchive& operator<<(int i) { return Put(i); }
    CArchive& operator<<(UINT u) { return Put(u); }
    CArchive& operator<<(LONG l) { return Put(l); }
    CArchive& operator<<(DWORD dw) { return Put(dw); }
    CArchive& operator<<(LONGLONG n) { return Put(n); }
    CArchive& operator<<(ULONGLONG n) { return Put(n); }
    CArchive& operator<<(float f) { return Put(f); }
    CArchive& operator<<(double d) { return Put(d); }
    CArchive& operator<<(char ch) { return Put(ch); }
    CArchive& operator<<(wchar_t ch) { return Put(ch); }

    CArchive& operator>>(BYTE& by) { return Get(by); }
    CArchive& operator>>(WORD& w) { return Get(w); }
    CArchive& operator>>(short& w) { return Get(w); }
    CArchive& operator>>(int& i) { return Get(i); }
    CArchive& operator>>(UINT& u) { return Get(u); }
    CArchive& operator>>(LONG& l) { return Get(l); }
    CArchive& operator>>(DWORD& dw) { return Get(dw); }
    CArchive& operator>>(LONGLONG& n) { return Get(n); }
    CArchive& operator>>(ULONGLONG& n) { return Get(n); }
    CArchive& operator>>(float& f) { return Get(f); }
    CArchive& operator>>(double& d) { return Get(d); }
    CArchive& operator>>(char& ch) { return Get(ch); }
    CArchive& operator>>(wchar_t& ch) { return Get(ch); }

    // How the archive makes a loaded object of pClass: pfnCreate makes one
    // whose every field its Serialize sets, without the defaults a new object
    // starts with and a load would overwrite. Classes without one are made
    // by their CreateObject. Registered once, at the program's start.
    static void SetLoadCreator(const CRuntimeClass* pClass, CObject* (*pfnCreate)());

    // Object graphs. ReadObject checks the class against pClass (NULL: any).
    CObject* ReadObject(const CRuntimeClass* pClass)
    {
        return TakeNullTag(pClass) ? NULL : ReadObjectAs(pClass, false);
    }
    // Loading a field that owns its object (deletes it with its holder):
    // only an object the stream makes right here, or NULL, is accepted. A
    // reference to an object read before, or to one still being read, would
    // give that object a second owner and is refused as badIndex. Things the
    // format really shares are read with ReadObject and held by count.
    // An owned object whose own record fails to load is deleted before the
    // error goes on, and later references to its index are refused.
    CObject* ReadOwnedObject(const CRuntimeClass* pClass)
    {
        return TakeNullTag(pClass) ? NULL : ReadObjectAs(pClass, true);
    }
    // Loading: pOb, read from this stream, is being deleted by its reader
    // (which keeps an equal object instead); later references to its index
    // are refused as badIndex, as they would name freed memory.
    void ForgetLoadedObject(const CObject* pOb);
    // Loading: when the stream's next object is a new object of exactly
    // pClass, a class the stream named before, its record's bytes as read
    // ahead (at least nWanted of them where the data holds that many; their
    // count in nAvailable), else NULL. Nothing is consumed: a reader that
    // finds the record equal to an object it keeps takes it with
    // SkipPeekedObject instead of building and comparing a new object.
    const BYTE* PeekNewObject(const CRuntimeClass* pClass, UINT nWanted, UINT& nAvailable);
    // Loading: consumes the object PeekNewObject just showed, whose record
    // took nRecordBytes of its bytes, as an object read and then forgotten
    // (ForgetLoadedObject): later references to its index are refused.
    void SkipPeekedObject(UINT nRecordBytes);
    // Loading: whether the stream holds more bytes after what was read.
    // Readers of a whole file refuse such a file: a later save would drop them.
    BOOL HasMoreData();
    void WriteObject(const CObject* pOb);
    // Storing: writes pOb as a new object (class and record) even when it
    // was written before, for an object that several holders share in
    // memory while the stream gives each holder a copy of its own. Later
    // references to pOb name this latest copy.
    void WriteObjectAnew(const CObject* pOb);
    // Storing: where each object field lies in the stream, for tools that
    // take stored graphs apart (the readers' fuzzer). nKind is the field's
    // form: a null, a reference back to object nIndex, or the new object
    // nIndex whose class and record fill [nStart, nEnd). nParent is the index
    // of the new object whose record holds the field (0 at the top).
    struct ObjectMark
    {
        enum Kind { null, reference, newObject };
        ULONGLONG nStart;
        ULONGLONG nEnd;
        DWORD nIndex;
        DWORD nParent;
        Kind nKind;
    };
    // Marks go to pMarks from now on (NULL: no more).
    void SetObjectMarks(std::vector<ObjectMark>* pMarks) { m_pMarks = pMarks; }

    // Gives an object an index without storing it, so that later references
    // to it (say, to the document) store as back-references.
    void MapObject(const CObject* pOb);

    void WriteClass(const CRuntimeClass* pClassRef);
    CRuntimeClass* ReadClass(const CRuntimeClass* pClassRefRequested = NULL, UINT* pSchema = NULL,
                             DWORD* pObTag = NULL);
    void SerializeClass(const CRuntimeClass* pClassRef);

    // Element counts of collections.
    DWORD_PTR ReadCount();
    void WriteCount(DWORD_PTR dwCount);

    // The length prefix of a string; nCharSize is 1 (ANSI) or 2 (UTF-16).
    static INT_PTR ReadStringLength(CArchive& ar, int& nCharSize);
    static void WriteStringLength(CArchive& ar, INT_PTR nLength, BOOL bUnicode);

    CDocument* m_pDocument;

private:
    struct StoreMap;
    struct LoadArray;

    // Values go through the buffer directly while there is room; the rest
    // (buffer edges, wrong direction) takes the out-of-line path.
    template<typename T> CArchive& Put(T value)
    {
        if (IsStoring() && static_cast<size_t>(m_lpBufMax - m_lpBufCur) >= sizeof(T)) {
            std::memcpy(m_lpBufCur, &value, sizeof(T));
            m_lpBufCur += sizeof(T);
        } else {
            PutSlow(&value, sizeof(T));
        }
        return *this;
    }
    template<typename T> CArchive& Get(T& value)
    {
        if (IsLoading() && static_cast<size_t>(m_lpBufMax - m_lpBufCur) >= sizeof(T)) {
            std::memcpy(&value, m_lpBufCur, sizeof(T));
            m_lpBufCur += sizeof(T);
        } else {
            GetSlow(&value, sizeof(T));
        }
        return *this;
    }
    // Loading, with at least nCount bytes read ahead into the buffer.
    bool IsBuffered(size_t nCount) const
    {
        return IsLoading() && static_cast<size_t>(m_lpBufMax - m_lpBufCur) >= nCount;
    }
    // Loading: the next nCount bytes, consumed, when they are read ahead
    // into the buffer already; NULL otherwise.
    const BYTE* TakeBuffered(UINT nCount)
    {
        if (!IsBuffered(nCount))
            return NULL;
        const BYTE* p = m_lpBufCur;
        m_lpBufCur += nCount;
        return p;
    }
    // Most object fields of a page's shapes are empty: a null tag is taken
    // where it lies, without the class and index look-ups. A class that is
    // never in an archive still fails in ReadClass.
    bool TakeNullTag(const CRuntimeClass* pClassRefRequested)
    {
        if (!IsBuffered(sizeof(WORD)) || !m_pLoadArray || m_lpBufCur[0] != 0 || m_lpBufCur[1] != 0 ||
            (pClassRefRequested != NULL && pClassRefRequested->m_wSchema == 0xFFFF))
            return false;
        m_lpBufCur += sizeof(WORD);
        return true;
    }
    // What EnsureRead copies itself when it is buffered: a few fields.
    enum { nInlineCopy = 32 };
    void PutSlow(const void* p, UINT n);
    void GetSlow(void* p, UINT n);
    void EnsureReadSlow(void* lpBuf, UINT nCount);
    const BYTE* ReadInPlaceSlow(UINT nCount);
    const BYTE* ReadRunInPlaceSlow(UINT nCount);
    // Makes at least nBytes available in the buffer or throws endOfFile.
    void FillBuffer(UINT nBytes);
    // Whether a whole character is left to read, filling the buffer as
    // needed: the end of the data answers false, any other failure throws.
    bool CharLeft();
    // Reads ahead until nBytes are buffered or the data ends (nBytes at most
    // the buffer's size); answers how many are buffered.
    UINT FillAhead(UINT nBytes);
    // The length of the class tag at the read position when it names pClass,
    // a class read before; 0 otherwise. Needs the tag's bytes buffered.
    UINT KnownClassTagLength(const CRuntimeClass* pClass) const;
    // Whether pClass is pBase or derives from it; the last pair that did is
    // remembered, as a stream holds runs of one class read into one field.
    bool IsDerived(const CRuntimeClass* pClass, const CRuntimeClass* pBase);
    CObject* ReadObjectAs(const CRuntimeClass* pClassRefRequested, bool bOwned);
    void WriteObjectAs(const CObject* pOb, bool bAnew);
    void CheckCount();
    void WriteTag(DWORD nIndex, bool bClass);
    [[noreturn]] void Fail(int cause) const;

    UINT m_nMode;
    CFile* m_pFile;
    CString m_strFileName;
    BYTE* m_lpBufStart;
    BYTE* m_lpBufCur;
    BYTE* m_lpBufMax; // storing: end of the buffer; loading: end of the data read
    UINT m_nBufSize;
    bool m_bUserBuf;
    int m_nUncaught; // exceptions in flight at construction
    UINT m_nObjectSchema;
    DWORD m_nMapCount; // next index of the shared class/object index space
    std::unique_ptr<StoreMap> m_pStoreMap;
    std::unique_ptr<LoadArray> m_pLoadArray;
    std::vector<ObjectMark>* m_pMarks;
    DWORD m_nMarkParent; // the object whose record is being stored
    const CRuntimeClass* m_pDerivedClass; // the last pair IsDerived found related
    const CRuntimeClass* m_pDerivedBase;
    ULONGLONG StorePosition() const;
};

CArchive& operator<<(CArchive& ar, const CObject* pOb);
CArchive& operator>>(CArchive& ar, CObject*& pOb);
CArchive& operator>>(CArchive& ar, const CObject*& pOb);

// CString in the UTF-16 form, CStringA in the narrow form; either reads both.
CArchive& operator<<(CArchive& ar, const CStringW& str);
CArchive& operator<<(CArchive& ar, const CStringA& str);
CArchive& operator>>(CArchive& ar, CStringW& str);
CArchive& operator>>(CArchive& ar, CStringA& str);
// A literal would convert to both string types; these pick the form.
CArchive& operator<<(CArchive& ar, LPCWSTR psz);
CArchive& operator<<(CArchive& ar, LPCSTR psz);
