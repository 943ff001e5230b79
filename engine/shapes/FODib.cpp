/*
 * Holds one bitmap as pointers into at most two memory blocks, with ownership marks that tell Free
 * what to release. Attach takes a single block in which the bits follow the colour table, while
 * ReadFromFile fills one block with header and table and a second with the bits. Both end in
 * TakeLayout, which sets the table, the sizes and the palette from the measured header. CreateDDB
 * and WriteToFile work from those members, so a load has to come first.
 */
#include "engine/shapes/FODib.h"

#include "engine/base/FODibLayout.h"
#include "engine/base/FOFailureLog.h"
#include "foundation/Guarded.h"
#include "framework/Archive.h"
#include "framework/DC.h"
#include "framework/Exceptions.h"
#include "framework/File.h"

#include <cstring>
#include <vector>

IMPLEMENT_SERIAL(CDib, CObject, 0)

namespace {
const wchar_t kClass[] = L"CDib";
const WORD kBmpType = 0x4D42; // "BM"
const DWORD kFileHeaderBytes = 14;
// The most that may lie between the file header and the bits: 124 bytes for the longest
// information header, 12 for three masks and 256 colours of 4 bytes, 1160 in all. It caps the
// first allocation in ReadFromFile, made before the header is known.
const DWORD kMaxHeaderArea = 124 + 12 + 256 * 4;
}

CDib::CDib()
    : m_pColorTable(nullptr), m_pBits(nullptr), m_pHeader(nullptr), m_hGlobal(nullptr), m_nHeaderOwnership(OwnNone),
      m_nBitsOwnership(OwnNone), m_nImageSize(0), m_nColorCount(0), m_hPalette(nullptr)
{
}

CDib::~CDib()
{
    Free();
}

// Bits that lie in the header's block are marked OwnNone and go with that block; only bits read
// from a file are deleted on their own. With every member reset, a second call does nothing.
void CDib::Free()
{
    if (m_pHeader && m_nHeaderOwnership == OwnAllocated)
        delete[] reinterpret_cast<BYTE*>(m_pHeader);
    if (m_hGlobal && m_nHeaderOwnership == OwnGlobal)
    {
        ::GlobalUnlock(m_hGlobal);
        ::GlobalFree(m_hGlobal);
    }
    if (m_pBits && m_nBitsOwnership == OwnAllocated)
        delete[] m_pBits;
    if (m_hPalette)
        ::DeleteObject(m_hPalette);
    m_pColorTable = nullptr;
    m_pBits = nullptr;
    m_pHeader = nullptr;
    m_hGlobal = nullptr;
    m_nHeaderOwnership = OwnNone;
    m_nBitsOwnership = OwnNone;
    m_nImageSize = 0;
    m_nColorCount = 0;
    m_hPalette = nullptr;
}

int CDib::GetWidth() const
{
    return m_pHeader ? m_pHeader->biWidth : 0;
}

int CDib::GetHeight() const
{
    if (!m_pHeader)
        return 0;
    // Rows stored top-down carry a negative height: -480 gives 480.
    return m_pHeader->biHeight < 0 ? -m_pHeader->biHeight : m_pHeader->biHeight;
}

// Needs m_pHeader set. A null m_pBits means that the bits follow in the header's block, so
// nAvailable has to cover them too; otherwise only header, masks and table are measured.
BOOL CDib::TakeLayout(SIZE_T nAvailable, LPCWSTR pszMethod)
{
    FODibLayout layout;
    LPCWSTR pszReason = nullptr;
    if (!FOGetDibLayout(m_pHeader, nAvailable, m_pBits == nullptr, layout, &pszReason))
    {
        FOLogFailure(kClass, pszMethod, pszReason);
        return FALSE;
    }
    BYTE* pStart = reinterpret_cast<BYTE*>(m_pHeader);
    // With a 40-byte header followed by 12 bytes of masks, the table starts at byte 52.
    m_pColorTable = reinterpret_cast<RGBQUAD*>(pStart + layout.nHeaderSize + layout.nMaskBytes);
    m_nColorCount = static_cast<int>(layout.nColorCount);
    m_nImageSize = static_cast<int>(layout.nImageBytes);
    if (!m_pBits)
        m_pBits = pStart + layout.nBitsOffset;
    MakePalette();
    return TRUE;
}

void CDib::MakePalette()
{
    if (m_nColorCount <= 0)
        return;
    if (m_hPalette)
        ::DeleteObject(m_hPalette);
    // LOGPALETTE already contains one entry, so the buffer has room for one more than is used.
    std::vector<BYTE> storage(sizeof(LOGPALETTE) + m_nColorCount * sizeof(PALETTEENTRY));
    LOGPALETTE* pLog = reinterpret_cast<LOGPALETTE*>(storage.data());
    pLog->palVersion = 0x300;
    pLog->palNumEntries = static_cast<WORD>(m_nColorCount);
    for (int i = 0; i < m_nColorCount; ++i)
    {
        // Copied field by field, because RGBQUAD stores blue first and PALETTEENTRY red first.
        pLog->palPalEntry[i].peRed = m_pColorTable[i].rgbRed;
        pLog->palPalEntry[i].peGreen = m_pColorTable[i].rgbGreen;
        pLog->palPalEntry[i].peBlue = m_pColorTable[i].rgbBlue;
        pLog->palPalEntry[i].peFlags = 0;
    }
    m_hPalette = ::CreatePalette(pLog);
}

BOOL CDib::Attach(BITMAPINFOHEADER* pHeader, int nOwnership, HGLOBAL hGlobal, SIZE_T nBlockSize)
{
    return Guarded(kClass, L"Attach", FALSE, [&]() -> BOOL {
        const SIZE_T nSize = nBlockSize ? nBlockSize : (hGlobal ? ::GlobalSize(hGlobal) : 0);
        FODibLayout layout;
        // Logged when the test below stops before the measuring, at a null header or a size of 0.
        LPCWSTR pszReason = L"the bitmap's block has no known size";
        if (!pHeader || nSize == 0 || !FOGetDibLayout(pHeader, nSize, TRUE, layout, &pszReason))
        {
            FOLogFailure(kClass, L"Attach", pszReason);
            return FALSE;
        }
        // The old image is given up only once the new one has passed, so a refused Attach leaves
        // it in place.
        Free();
        m_pHeader = pHeader;
        m_hGlobal = hGlobal;
        // The handle decides how an owned block is freed. Without one it goes through delete[] as
        // BYTE, so it must come from new BYTE[].
        m_nHeaderOwnership = nOwnership == 0 ? OwnNone : (hGlobal ? OwnGlobal : OwnAllocated);
        return TakeLayout(nSize, L"Attach");
    });
}

HBITMAP CDib::CreateDDB(CDC* pDC)
{
    if (!m_pHeader || m_nImageSize == 0 || !m_pBits)
        return nullptr;
    // Without a DC the bitmap is made for the screen, not as a monochrome one.
    HDC hScreen = pDC && pDC->m_hDC ? nullptr : ::GetDC(nullptr);
    HDC hDC = hScreen ? hScreen : pDC->m_hDC;
    // The colours come from the bitmap's own table as RGB values, not from m_hPalette.
    HBITMAP hBitmap = ::CreateDIBitmap(hDC, m_pHeader, CBM_INIT, m_pBits,
                                       reinterpret_cast<const BITMAPINFO*>(m_pHeader), DIB_RGB_COLORS);
    if (hScreen)
        ::ReleaseDC(nullptr, hScreen);
    return hBitmap;
}

BOOL CDib::ReadFromFile(CFile* pFile)
{
    return Guarded(kClass, L"ReadFromFile", FALSE, [&]() -> BOOL {
        Free();
        if (!pFile)
            return FALSE;
        BYTE head[kFileHeaderBytes];
        if (pFile->Read(head, kFileHeaderBytes) != kFileHeaderBytes)
        {
            FOLogFailure(kClass, L"ReadFromFile", L"the file ends inside the file header");
            return FALSE;
        }
        DWORD nOffset = 0;
        memcpy(&nOffset, head + 10, 4);
        // The bits start at byte 54 (14 + 40) at the earliest. That test comes first, so the
        // unsigned subtraction after it cannot wrap.
        if (nOffset < kFileHeaderBytes + sizeof(BITMAPINFOHEADER) || nOffset - kFileHeaderBytes > kMaxHeaderArea)
        {
            FOLogFailure(kClass, L"ReadFromFile", L"the offset of the bits leaves no room for a header");
            return FALSE;
        }
        const DWORD nArea = nOffset - kFileHeaderBytes;
        m_pHeader = reinterpret_cast<BITMAPINFOHEADER*>(new BYTE[nArea]);
        // Marked as owned at once, so that Free releases the block whichever return follows.
        m_nHeaderOwnership = OwnAllocated;
        if (pFile->Read(m_pHeader, nArea) != nArea)
        {
            FOLogFailure(kClass, L"ReadFromFile", L"the file ends inside the header");
            return FALSE;
        }
        FODibLayout layout;
        LPCWSTR pszReason = nullptr;
        if (!FOGetDibLayout(m_pHeader, nArea, FALSE, layout, &pszReason))
        {
            FOLogFailure(kClass, L"ReadFromFile", pszReason);
            return FALSE;
        }
        // Compared before the bits are allocated, so the file's length limits the size a header
        // can ask for.
        const ULONGLONG nLeft = pFile->GetLength() - pFile->GetPosition();
        if (nLeft < layout.nImageBytes)
        {
            FOLogFailure(kClass, L"ReadFromFile", L"the file ends inside the bits");
            return FALSE;
        }
        // Set before TakeLayout, which would otherwise look for the bits behind the colour table.
        m_pBits = new BYTE[layout.nImageBytes ? layout.nImageBytes : 1];
        m_nBitsOwnership = OwnAllocated;
        if (pFile->Read(m_pBits, layout.nImageBytes) != layout.nImageBytes)
            return FALSE;
        return TakeLayout(nArea, L"ReadFromFile");
    });
}

BOOL CDib::WriteToFile(CFile* pFile)
{
    if (!pFile || !m_pHeader || !m_pBits)
        return FALSE;
    return Guarded(kClass, L"WriteToFile", FALSE, [&]() -> BOOL {
        // Always written with the plain 40-byte header; the masks of a
        // bit-field bitmap follow it, wherever the held header kept them.
        BITMAPINFOHEADER plain;
        memcpy(&plain, m_pHeader, sizeof(plain));
        plain.biSize = sizeof(plain);
        const BOOL bMasks = plain.biCompression == BI_BITFIELDS;
        const DWORD nMaskBytes = bMasks ? 12 : 0;
        const DWORD nTable = 4u * static_cast<DWORD>(m_nColorCount);
        // For 256 colours without masks this is 14 + 40 + 0 + 1024 = 1078.
        const DWORD nOffset = kFileHeaderBytes + sizeof(plain) + nMaskBytes + nTable;
        BYTE head[kFileHeaderBytes] = {};
        memcpy(head, &kBmpType, 2);
        memcpy(head + 10, &nOffset, 4);
        pFile->Write(head, kFileHeaderBytes);
        pFile->Write(&plain, sizeof(plain));
        if (bMasks)
            pFile->Write(reinterpret_cast<const BYTE*>(m_pHeader) + sizeof(BITMAPINFOHEADER), nMaskBytes);
        if (nTable)
            pFile->Write(m_pColorTable, nTable);
        pFile->Write(m_pBits, static_cast<UINT>(m_nImageSize));
        return TRUE;
    });
}

void CDib::Serialize(CArchive& ar)
{
    // The image goes straight to the file, past the archive's buffer, so the two have to agree on
    // the position first.
    ar.Flush();
    CFile* pFile = ar.GetFile();
    const BOOL bDone = ar.IsStoring() ? WriteToFile(pFile) : ReadFromFile(pFile);
    // The archive's file is no longer where the next record starts.
    if (!bDone)
        AfxThrowArchiveException(CArchiveException::genericException);
}
