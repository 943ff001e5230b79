/*
 * Keeps one uncompressed picture in two memory blocks: a 40-byte header with its colour table, and
 * the pixel rows, bottom row first and padded to 4 bytes. BMP files, archive records and packed
 * DIBs go through AdoptHeader, which brings an accepted header to the plain form and allocates the
 * pixels; the caller then fills them and turns top-down rows over with FlipRows. Device bitmaps,
 * icons and decoded pixels are converted and handed to TakeRows instead. Files and archives share
 * one written form, a complete BMP file image.
 */
#include "engine/base/FOBitmap.h"

#include "engine/base/FODibLayout.h"
#include "engine/base/FOFailureLog.h"
#include "engine/base/FOScreenDepth.h"
#include "foundation/Guarded.h"
#include "framework/Archive.h"
#include "framework/DC.h"
#include "framework/Exceptions.h"
#include "framework/File.h"
#include "framework/MirrorFile.h"

#include <cstring>
#include <vector>

// The class name and schema number go into archives with each object. The versionable flag lets
// objects stored under another schema number reach Serialize instead of being refused.
IMPLEMENT_SERIAL(CFOBitmap, CObject, VERSIONABLE_SCHEMA | 3)

namespace {
const WORD kBmpType = 0x4D42; // "BM"
const DWORD kFileHeaderBytes = 14;
// A header area longer than the largest header with masks and a full
// colour table is damage, not a picture.
const DWORD kMaxHeaderArea = 124 + 12 + 256 * 4;

BYTE* Allocate(SIZE_T n)
{
    // GPTR memory is zeroed, and callers rely on it: colour-table entries that a file leaves out
    // become black and row padding is 0. Returns null when memory runs out.
    return static_cast<BYTE*>(::GlobalAlloc(GPTR, n));
}

void Free(BYTE*& p)
{
    if (p)
        ::GlobalFree(p);
    // Clearing the caller's pointer lets Clear run repeatedly on the same image.
    p = nullptr;
}

// Colour-table entries that the plain form holds for a depth.
WORD ColorsForDepth(int nBitsPerPixel)
{
    // The result is a full table, whatever number of colours the picture uses. Depths above 8 bits
    // need none.
    switch (nBitsPerPixel)
    {
    case 1: return 2;
    case 4: return 16;
    case 8: return 256;
    default: return 0;
    }
}

// The header's values in memory only. Alignment would put gaps between these members, so the
// struct is never copied to a file as a whole.
struct FileHeader
{
    WORD type;
    DWORD size;
    DWORD offset;
};

void PackFileHeader(const FileHeader& h, BYTE out[kFileHeaderBytes])
{
    // Type, size and pixel offset lie at bytes 0, 2 and 10 of the 14; zeroing first also sets the
    // reserved bytes 6-9.
    memset(out, 0, kFileHeaderBytes);
    memcpy(out, &h.type, 2);
    memcpy(out + 2, &h.size, 4);
    memcpy(out + 10, &h.offset, 4);
}

FileHeader UnpackFileHeader(const BYTE in[kFileHeaderBytes])
{
    FileHeader h;
    memcpy(&h.type, in, 2);
    memcpy(&h.size, in + 2, 4);
    memcpy(&h.offset, in + 10, 4);
    return h;
}

// Bit-field masks equal to the plain form of their depth: such a picture is
// a plain one.
BOOL HasPlainMasks(const BYTE* pArea, WORD nBitCount)
{
    // The masks directly follow the first 40 header bytes, both as a separate block and inside the
    // longer header versions.
    DWORD masks[3];
    memcpy(masks, pArea + sizeof(BITMAPINFOHEADER), sizeof(masks));
    // Plain 16-bit pixels have five bits per colour. A picture with six green bits has the mask
    // 0x07E0 there and is refused by AdoptHeader.
    if (nBitCount == 16)
        return masks[0] == 0x7C00 && masks[1] == 0x03E0 && masks[2] == 0x001F;
    return masks[0] == 0xFF0000 && masks[1] == 0x00FF00 && masks[2] == 0x0000FF;
}

const wchar_t kClass[] = L"CFOBitmap";
}

CFOBitmap::CFOBitmap()
{
    Reset();
}

CFOBitmap::~CFOBitmap()
{
    Clear();
}

void CFOBitmap::Reset()
{
    // Frees nothing, so it suits only a new object; Clear is the one that releases a held picture.
    m_pHeader = nullptr;
    m_pBits = nullptr;
    m_pPalette = nullptr;
    m_nWidth = 0;
    m_nHeight = 0;
    m_nColorCount = 0;
    m_nRowBytes = 0;
    m_bAligned = FALSE;
    m_bHalftone = FALSE;

    // The screen's depth is taken once, at construction, and decides later in Prepare whether
    // drawing needs the halftone palette.
    const FOScreenDepth screen = FOGetScreenDepth();
    m_nScreenPlanes = screen.nPlanes;
    const int nScreenBits = screen.nBitsPerPixel;
    m_nBitsPerPixel = nScreenBits;
    // Only palette screens count their colours; a deeper screen has no
    // palette to share and counts as depth 0.
    switch (nScreenBits)
    {
    case 1: m_nScreenColors = 1 << m_nScreenPlanes; break;
    case 2: m_nScreenColors = 4; break;
    case 4: m_nScreenColors = 16; break;
    case 8: m_nScreenColors = 256; break;
    default: m_nScreenColors = 0; break;
    }
    m_nScreenBitsPerPixel = m_nScreenColors ? nScreenBits : 0;
}

void CFOBitmap::Clear()
{
    // Leaves the depth and the screen values as they are, and HasBits is what tells whether there
    // is a picture.
    Free(m_pBits);
    Free(m_pHeader);
    delete m_pPalette;
    m_pPalette = nullptr;
    m_nWidth = 0;
    m_nHeight = 0;
    m_nColorCount = 0;
    m_nRowBytes = 0;
    m_bAligned = FALSE;
    m_bHalftone = FALSE;
}

void CFOBitmap::TakeFrom(CFOBitmap& other)
{
    if (&other == this)
        return;
    // The blocks change owner without being copied. The other image's pointers are nulled before
    // its Clear, which would otherwise free what this image now holds. The screen values are not
    // moved.
    Clear();
    m_pHeader = other.m_pHeader;
    m_pBits = other.m_pBits;
    m_pPalette = other.m_pPalette;
    m_nWidth = other.m_nWidth;
    m_nHeight = other.m_nHeight;
    m_nBitsPerPixel = other.m_nBitsPerPixel;
    m_nColorCount = other.m_nColorCount;
    m_nRowBytes = other.m_nRowBytes;
    m_bAligned = other.m_bAligned;
    m_bHalftone = other.m_bHalftone;
    other.m_pHeader = nullptr;
    other.m_pBits = nullptr;
    other.m_pPalette = nullptr;
    other.Clear();
}

BOOL CFOBitmap::IsSameImage(const CFOBitmap& other) const
{
    if (HasBits() != other.HasBits())
        return FALSE;
    // Two empty images are equal.
    if (!HasBits())
        return TRUE;
    // Unaligned rows count as different, because the comparison below runs over padded rows of
    // equal stride.
    if (m_nWidth != other.m_nWidth || m_nHeight != other.m_nHeight || m_nBitsPerPixel != other.m_nBitsPerPixel ||
        m_nColorCount != other.m_nColorCount || !m_bAligned || !other.m_bAligned)
        return FALSE;
    // Only the colour table and the pixels are compared, so two pictures that differ merely in
    // header details such as resolution are the same.
    const size_t nTable = 4u * m_nColorCount;
    return memcmp(m_pHeader + sizeof(BITMAPINFOHEADER), other.m_pHeader + sizeof(BITMAPINFOHEADER), nTable) == 0 &&
           memcmp(m_pBits, other.m_pBits, GetImageBytes()) == 0;
}

DWORD CFOBitmap::GetImageBytes() const
{
    // Counts padded rows: 3 pixels at 24 bits take 9 bytes and a stride of 12, so 10 such rows
    // make 120. It is the true size of the pixel block only once the rows are aligned.
    return FODibStride(m_nWidth, static_cast<WORD>(m_nBitsPerPixel)) * static_cast<DWORD>(m_nHeight);
}

BOOL CFOBitmap::AdoptHeader(const BYTE* pArea, DWORD nArea, BOOL& bTopDown, LPCWSTR pszMethod)
{
    // Everything that can be refused is checked, and both new blocks are allocated, before Clear.
    // A failure here therefore leaves the present picture untouched.
    FODibLayout layout;
    LPCWSTR pszReason = nullptr;
    if (!FOGetDibLayout(pArea, nArea, FALSE, layout, &pszReason))
    {
        FOLogFailure(kClass, pszMethod, pszReason);
        return FALSE;
    }
    const BOOL bPlain = layout.nCompression == BI_RGB ||
                        (layout.nCompression == BI_BITFIELDS && HasPlainMasks(pArea, layout.nBitCount));
    if (!bPlain)
    {
        FOLogFailure(kClass, pszMethod, L"compressed or bit-field pictures are not read here");
        return FALSE;
    }

    const WORD nColors = ColorsForDepth(layout.nBitCount);
    if (nColors && layout.nColorCount > nColors)
    {
        FOLogFailure(kClass, pszMethod, L"the colour table is larger than the depth allows");
        return FALSE;
    }
    // Room for the full table of the depth, even if the picture brings fewer colours. With 20
    // colours at 8 bits, 256 entries are allocated and the last 236 stay black.
    BYTE* pHeader = Allocate(sizeof(BITMAPINFOHEADER) + 4u * nColors);
    BYTE* pBits = pHeader ? Allocate(layout.nImageBytes) : nullptr;
    if (!pBits)
    {
        Free(pHeader);
        FOLogFailure(kClass, pszMethod, L"out of memory for the picture");
        return FALSE;
    }
    BITMAPINFOHEADER bih;
    // Longer header versions begin with the same 40 bytes; setting biSize to 40 drops the rest.
    memcpy(&bih, pArea, sizeof(bih));
    bih.biSize = sizeof(BITMAPINFOHEADER);
    // The height is stored positive, meaning bottom-up. The original row order survives only in
    // bTopDown, which the caller must act on after filling the pixels.
    bih.biHeight = layout.nHeight;
    bih.biCompression = BI_RGB;
    bih.biSizeImage = layout.nImageBytes;
    // Only a palette picture's colour table is kept; it never exceeds the
    // entries of its depth.
    if (nColors == 0)
        bih.biClrUsed = 0;
    memcpy(pHeader, &bih, sizeof(bih));
    const DWORD nTable = (nColors ? layout.nColorCount : 0) * 4;
    // In the source the table comes after the header and any separate masks; in the plain form it
    // directly follows the 40 bytes.
    memcpy(pHeader + sizeof(bih), pArea + layout.nHeaderSize + layout.nMaskBytes, nTable);

    Clear();
    m_pHeader = pHeader;
    m_pBits = pBits;
    m_nWidth = layout.nWidth;
    m_nHeight = layout.nHeight;
    m_nBitsPerPixel = layout.nBitCount;
    m_nColorCount = nColors;
    // The pixel block is sized for padded rows, so it counts as aligned although the caller still
    // has to fill it.
    m_bAligned = TRUE;
    bTopDown = layout.bTopDown;
    return TRUE;
}

void CFOBitmap::FlipRows()
{
    const DWORD nStride = FODibStride(m_nWidth, static_cast<WORD>(m_nBitsPerPixel));
    std::vector<BYTE> row(nStride);
    // Swaps rows from the outside inwards. With five rows, 0 and 4 then 1 and 3 change places, and
    // row 2 stays.
    for (int top = 0, bottom = m_nHeight - 1; top < bottom; ++top, --bottom)
    {
        BYTE* a = m_pBits + static_cast<SIZE_T>(top) * nStride;
        BYTE* b = m_pBits + static_cast<SIZE_T>(bottom) * nStride;
        memcpy(row.data(), a, nStride);
        memcpy(a, b, nStride);
        memcpy(b, row.data(), nStride);
    }
}

BOOL CFOBitmap::ReadBmp(CFile* pFile)
{
    // A file that fails to read, or memory that runs out, is a failure
    // like any damaged picture: the image is left empty.
    const BOOL bRead = Guarded(kClass, L"ReadBmp", FALSE, [&]() -> BOOL {
        if (!pFile)
            return FALSE;
        // The offsets below count from the start of the file, so the file must be positioned there
        // on entry.
        const ULONGLONG nLength = pFile->GetLength();
        BYTE head[kFileHeaderBytes];
        if (pFile->Read(head, kFileHeaderBytes) != kFileHeaderBytes)
        {
            FOLogFailure(kClass, L"ReadBmp", L"the file is too short for a picture");
            return FALSE;
        }
        const FileHeader file = UnpackFileHeader(head);
        if (file.type != kBmpType)
        {
            FOLogFailure(kClass, L"ReadBmp", L"the file is not a BMP file");
            return FALSE;
        }
        // The smallest accepted offset is 14 + 40 = 54, which leaves room for the header itself.
        if (file.offset < kFileHeaderBytes + sizeof(BITMAPINFOHEADER) || file.offset > nLength)
        {
            FOLogFailure(kClass, L"ReadBmp", L"the offset of the pixels lies outside the file");
            return FALSE;
        }
        // The header area is everything before the pixels; a longer one than
        // any header needs is still read, but only its start is looked at.
        const DWORD nArea = file.offset - kFileHeaderBytes;
        std::vector<BYTE> area(nArea);
        if (pFile->Read(area.data(), nArea) != nArea)
            return FALSE;
        BOOL bTopDown = FALSE;
        if (!AdoptHeader(area.data(), nArea, bTopDown, L"ReadBmp"))
            return FALSE;
        const DWORD nImage = GetImageBytes();
        // The subtraction cannot wrap, since an offset beyond the file's length was refused above.
        if (nLength - file.offset < nImage)
        {
            FOLogFailure(kClass, L"ReadBmp", L"the file ends inside the pixels");
            Clear();
            return FALSE;
        }
        if (pFile->Read(m_pBits, nImage) != nImage)
        {
            Clear();
            return FALSE;
        }
        if (bTopDown)
            FlipRows();
        return TRUE;
    });
    // Also covers an exception that Guarded turned into FALSE after AdoptHeader had already
    // installed blocks. On success the palette is still missing; LoadBmpFile calls Prepare for
    // that.
    if (!bRead)
        Clear();
    return bRead;
}

BOOL CFOBitmap::LoadBmpFile(LPCTSTR lpszPathName)
{
    CFile file;
    CFileException error;
    if (!file.Open(lpszPathName, CFile::modeRead | CFile::shareDenyWrite, &error))
    {
        FOLogFailure(kClass, L"LoadBmpFile", L"the file cannot be opened");
        return FALSE;
    }
    // ReadBmp empties the image when it fails, so the old picture waits here and is put back if
    // loading does not succeed. A file that cannot be opened returns earlier, with the picture
    // never moved.
    CFOBitmap previous;
    if (HasBits())
        previous.TakeFrom(*this);
    Clear();
    const BOOL bLoaded = Guarded(kClass, L"LoadBmpFile", FALSE, [&]() -> BOOL { return ReadBmp(&file) && Prepare(); });
    file.Abort();
    if (!bLoaded)
    {
        // Drops a picture that was read but could not be prepared.
        Clear();
        if (previous.HasBits())
            TakeFrom(previous);
    }
    return bLoaded;
}

void CFOBitmap::AlignRows()
{
    if (m_bAligned || !m_pBits)
        return;
    // A packed row is rounded up to whole bytes only. Ten pixels at 1 bit take 2 bytes packed
    // against a stride of 4; 32 pixels take 4 either way, and then only the flag changes.
    const SIZE_T nPacked = (static_cast<SIZE_T>(m_nWidth) * m_nBitsPerPixel + 7) / 8;
    const SIZE_T nStride = FODibStride(m_nWidth, static_cast<WORD>(m_nBitsPerPixel));
    if (nPacked != nStride)
    {
        // If memory runs out the rows stay packed and the flag stays FALSE, so a later call tries
        // again.
        BYTE* pAligned = Allocate(nStride * m_nHeight);
        if (!pAligned)
            return;
        for (int y = m_nHeight - 1; y >= 0; --y)
            memcpy(pAligned + y * nStride, m_pBits + y * nPacked, nPacked);
        Free(m_pBits);
        m_pBits = pAligned;
    }
    m_bAligned = TRUE;
}

BOOL CFOBitmap::CreatePalette()
{
    delete m_pPalette;
    m_pPalette = nullptr;
    const BITMAPINFOHEADER* pHeader = GetHeader();
    // Needing no palette is a success; FALSE is kept for a palette that the system could not
    // create.
    if (m_nBitsPerPixel > 8 || !pHeader)
        return TRUE;
    // The colour table holds exactly the depth's entries; the header's
    // colour-use field, checked on reading, never names more.
    const int nEntries = m_nColorCount;
    if (nEntries <= 0)
        return TRUE;
    std::vector<BYTE> storage(sizeof(LOGPALETTE) + nEntries * sizeof(PALETTEENTRY));
    LOGPALETTE* pLog = reinterpret_cast<LOGPALETTE*>(storage.data());
    pLog->palVersion = 0x300;
    pLog->palNumEntries = static_cast<WORD>(nEntries);
    const RGBQUAD* pTable = reinterpret_cast<const RGBQUAD*>(m_pHeader + sizeof(BITMAPINFOHEADER));
    for (int i = 0; i < nEntries; ++i)
    {
        // The colour table stores blue first and the palette red first, so the members are copied
        // one by one.
        pLog->palPalEntry[i].peRed = pTable[i].rgbRed;
        pLog->palPalEntry[i].peGreen = pTable[i].rgbGreen;
        pLog->palPalEntry[i].peBlue = pTable[i].rgbBlue;
        pLog->palPalEntry[i].peFlags = 0;
    }
    m_pPalette = new CPalette;
    if (!m_pPalette->CreatePalette(pLog))
    {
        delete m_pPalette;
        m_pPalette = nullptr;
        return FALSE;
    }
    return TRUE;
}

BOOL CFOBitmap::Prepare()
{
    if (!CreatePalette())
        return FALSE;
    // The width rounded up to a multiple of 4, whatever the depth: 5 gives 8. The stride of the
    // pixel rows comes from FODibStride instead.
    m_nRowBytes = (static_cast<DWORD>(m_nWidth) + 3) & ~3u;
    AlignRows();
    // Needed only on a palette screen whose depth differs from the picture's: a 24-bit picture on
    // an 8-bit screen sets it, an 8-bit one there does not. On deeper screens the screen depth is
    // held as 0, so it stays FALSE.
    m_bHalftone = m_nScreenBitsPerPixel != 0 && m_nScreenBitsPerPixel <= 8 && m_nScreenBitsPerPixel != m_nBitsPerPixel;
    if (!m_pHeader)
    {
        m_pHeader = Allocate(sizeof(BITMAPINFOHEADER) + 4u * m_nColorCount);
        if (!m_pHeader)
            return FALSE;
        BITMAPINFOHEADER* pHeader = GetHeader();
        pHeader->biSize = sizeof(BITMAPINFOHEADER);
        pHeader->biWidth = m_nWidth;
        pHeader->biHeight = m_nHeight;
        pHeader->biPlanes = static_cast<WORD>(m_nScreenPlanes);
        pHeader->biBitCount = static_cast<WORD>(m_nBitsPerPixel);
        pHeader->biCompression = BI_RGB;
        pHeader->biSizeImage = GetImageBytes();
    }
    return TRUE;
}

int CFOBitmap::Draw(CDC* pDC, int x, int y, int cx, int cy, int sx, int sy, int scx, int scy, DWORD dwRop)
{
    // The result is what StretchDIBits returns, the number of lines copied; 0 also stands for an
    // empty image or a missing device context.
    if (!pDC || !pDC->m_hDC || !HasBits())
        return 0;
    const BITMAPINFO* pInfo = GetInfo();
    if (!m_bHalftone)
        return ::StretchDIBits(pDC->m_hDC, x, y, cx, cy, sx, sy, scx, scy, m_pBits, pInfo, DIB_RGB_COLORS, dwRop);

    // A palette screen of another depth: draw through the halftone palette.
    CPalette halftone;
    if (!halftone.CreateHalftonePalette(pDC))
        return 0;
    CPalette* pOld = pDC->SelectPalette(&halftone, TRUE);
    if (!pOld)
        return 0;
    pDC->RealizePalette();
    int nOldMode = 0;
    if (pDC->m_hAttribDC)
        nOldMode = ::SetStretchBltMode(pDC->m_hAttribDC, HALFTONE);
    const int nLines = ::StretchDIBits(pDC->m_hDC, x, y, cx, cy, sx, sy, scx, scy, m_pBits, pInfo, DIB_RGB_COLORS, dwRop);
    // A zero old mode means that setting the mode failed, so there is nothing to restore.
    if (pDC->m_hAttribDC && nOldMode)
        ::SetStretchBltMode(pDC->m_hAttribDC, nOldMode);
    // The old palette goes back before halftone is destroyed at the end of the function, as a
    // palette must not be deleted while selected.
    pDC->SelectPalette(pOld, TRUE);
    return nLines;
}

BOOL CFOBitmap::CreateFromBitmap(CDC* pDC, CBitmap* pBitmap)
{
    BITMAP bm = {};
    if (!pBitmap || !pBitmap->GetSafeHandle() || !pBitmap->GetBitmap(&bm))
        return FALSE;
    if (bm.bmWidth <= 0 || bm.bmHeight <= 0 || bm.bmWidth > FO_MAX_DIB_SIDE || bm.bmHeight > FO_MAX_DIB_SIDE)
    {
        FOLogFailure(kClass, L"CreateFromBitmap", L"the bitmap has no size or is too large");
        return FALSE;
    }
    // Multiplying by the planes gives the true depth. 16 and 32 bits become 24, 2 bits become 8,
    // and 1, 4 and 8 stay.
    int nBits = bm.bmBitsPixel * bm.bmPlanes;
    if (nBits > 8)
        nBits = 24;
    else if (nBits != 1 && nBits != 4)
        nBits = 8; // the system converts only to 1, 4 or 8 bits below 16
    const WORD nColors = ColorsForDepth(nBits);
    // Computed in 64 bits, so that the limit is tested on the real size before it is narrowed for
    // the allocation and the header.
    const ULONGLONG nImage = static_cast<ULONGLONG>(FODibStride(bm.bmWidth, static_cast<WORD>(nBits))) * bm.bmHeight;
    if (nImage > FO_MAX_DIB_IMAGE_BYTES)
    {
        FOLogFailure(kClass, L"CreateFromBitmap", L"the bitmap is too large");
        return FALSE;
    }
    BYTE* pBits = Allocate(static_cast<SIZE_T>(nImage));
    BYTE* pHeader = pBits ? Allocate(sizeof(BITMAPINFOHEADER) + 4u * nColors) : nullptr;
    if (!pHeader)
    {
        Free(pBits);
        return FALSE;
    }
    BITMAPINFOHEADER* pInfo = reinterpret_cast<BITMAPINFOHEADER*>(pHeader);
    pInfo->biSize = sizeof(BITMAPINFOHEADER);
    pInfo->biWidth = bm.bmWidth;
    // A positive height makes GetDIBits deliver the rows bottom-up, as the image keeps them.
    pInfo->biHeight = bm.bmHeight;
    pInfo->biPlanes = 1;
    pInfo->biBitCount = static_cast<WORD>(nBits);
    pInfo->biCompression = BI_RGB;
    pInfo->biSizeImage = static_cast<DWORD>(nImage);

    // Without a usable device context from the caller the screen's is borrowed, and hScreen being
    // set marks that it has to be released. The bitmap must not be selected into a device context
    // during GetDIBits.
    HDC hScreen = pDC && pDC->m_hDC ? nullptr : ::GetDC(nullptr);
    HDC hDC = hScreen ? hScreen : pDC->m_hDC;
    const int nLines = ::GetDIBits(hDC, static_cast<HBITMAP>(pBitmap->GetSafeHandle()), 0, bm.bmHeight, pBits,
                                   reinterpret_cast<BITMAPINFO*>(pHeader), DIB_RGB_COLORS);
    if (hScreen)
        ::ReleaseDC(nullptr, hScreen);
    // Fewer lines than asked for count as failure. The present picture is still in place, because
    // TakeRows replaces it only at the end.
    if (nLines != bm.bmHeight)
    {
        Free(pBits);
        Free(pHeader);
        FOLogFailure(kClass, L"CreateFromBitmap", L"the system could not read the bitmap");
        return FALSE;
    }
    // The system may fill in fields of its own; the plain form keeps these.
    pInfo->biSize = sizeof(BITMAPINFOHEADER);
    pInfo->biCompression = BI_RGB;
    pInfo->biSizeImage = static_cast<DWORD>(nImage);
    // Zero stands for the full colour table of the depth, which is what was allocated.
    pInfo->biClrUsed = 0;
    pInfo->biClrImportant = 0;
    pInfo->biXPelsPerMeter = 0;
    pInfo->biYPelsPerMeter = 0;

    TakeRows(pHeader, pBits, bm.bmWidth, bm.bmHeight, nBits, nColors);
    return TRUE;
}

void CFOBitmap::TakeRows(BYTE* pHeader, BYTE* pBits, int cx, int cy, int nBits, WORD nColors)
{
    // Takes ownership of both blocks, which must come from Allocate because Clear frees them with
    // GlobalFree. The header must hold nColors table entries, and the rows must already be padded
    // and bottom-up, since they are marked as aligned without a check.
    Clear();
    m_pHeader = pHeader;
    m_pBits = pBits;
    m_nWidth = cx;
    m_nHeight = cy;
    m_nBitsPerPixel = nBits;
    m_nColorCount = nColors;
    m_nRowBytes = (static_cast<DWORD>(m_nWidth) + 3) & ~3u;
    CreatePalette();
    m_bAligned = TRUE;
}

BOOL CFOBitmap::CreateFromPixels(const BYTE* pBgra, int cx, int cy, BOOL bBlend, COLORREF crBackground)
{
    if (!pBgra || cx <= 0 || cy <= 0 || cx > FO_MAX_DIB_SIDE || cy > FO_MAX_DIB_SIDE)
    {
        FOLogFailure(kClass, L"CreateFromPixels", L"the picture has no size or is too large");
        return FALSE;
    }
    const DWORD nStride = FODibStride(cx, 24);
    const ULONGLONG nImage = static_cast<ULONGLONG>(nStride) * cy;
    if (nImage > FO_MAX_DIB_IMAGE_BYTES)
    {
        FOLogFailure(kClass, L"CreateFromPixels", L"the picture is too large");
        return FALSE;
    }
    BYTE* pBits = Allocate(static_cast<SIZE_T>(nImage));
    BYTE* pHeader = pBits ? Allocate(sizeof(BITMAPINFOHEADER)) : nullptr;
    if (!pHeader)
    {
        Free(pBits);
        FOLogFailure(kClass, L"CreateFromPixels", L"out of memory");
        return FALSE;
    }
    BITMAPINFOHEADER* pInfo = reinterpret_cast<BITMAPINFOHEADER*>(pHeader);
    pInfo->biSize = sizeof(BITMAPINFOHEADER);
    pInfo->biWidth = cx;
    pInfo->biHeight = cy;
    pInfo->biPlanes = 1;
    pInfo->biBitCount = 24;
    pInfo->biCompression = BI_RGB;
    pInfo->biSizeImage = static_cast<DWORD>(nImage);
    // One pass from the decoded rows into the bottom-up rows, with no
    // bitmap of the screen's between.
    const int bg[3] = {GetBValue(crBackground), GetGValue(crBackground), GetRValue(crBackground)};
    for (int y = 0; y < cy; ++y)
    {
        // Source rows are packed top-down at 4 bytes a pixel, target rows padded and bottom-up.
        // With three rows, source row 0 goes to target row 2.
        const BYTE* s = pBgra + static_cast<size_t>(y) * cx * 4;
        BYTE* d = pBits + static_cast<size_t>(cy - 1 - y) * nStride;
        for (int x = 0; x < cx; ++x, s += 4, d += 3)
        {
            // Without blending the alpha byte is ignored and the colour taken as it is.
            if (!bBlend || s[3] == 255)
            {
                d[0] = s[0], d[1] = s[1], d[2] = s[2];
                continue;
            }
            // Mixes colour and background by alpha, adding 127 to round to the nearest value.
            // Colour 200 at alpha 128 over 255 gives (25600 + 32385 + 127) / 255 = 227; alpha 0
            // leaves the background. The source colours must not be multiplied by alpha
            // beforehand.
            const int a = s[3];
            for (int c = 0; c < 3; ++c)
                d[c] = static_cast<BYTE>((s[c] * a + bg[c] * (255 - a) + 127) / 255);
        }
    }
    TakeRows(pHeader, pBits, cx, cy, 24, 0);
    return TRUE;
}

BOOL CFOBitmap::CreateFromIcon(HICON hIcon, COLORREF crBackground)
{
    ICONINFO info = {};
    // GetIconInfo creates new bitmaps for the colour and mask parts, which is why both are deleted
    // below on success and failure alike.
    if (!hIcon || !::GetIconInfo(hIcon, &info))
        return FALSE;
    BOOL bMade = FALSE;
    BITMAP bm = {};
    // A cursor or a monochrome icon has no colour bitmap to take.
    if (info.hbmColor && ::GetObjectW(info.hbmColor, sizeof(bm), &bm) && bm.bmWidth > 0 && bm.bmHeight > 0)
    {
        CDC memDC;
        CBitmap canvas;
        HDC hScreen = ::GetDC(nullptr);
        CDC* pScreen = CDC::FromHandle(hScreen);
        if (memDC.CreateCompatibleDC(pScreen) && canvas.CreateCompatibleBitmap(pScreen, bm.bmWidth, bm.bmHeight))
        {
            CBitmap* pOld = memDC.SelectObject(&canvas);
            // Transparent parts of the icon leave the canvas as it is, so the background has to be
            // painted first.
            memDC.FillSolidRect(0, 0, bm.bmWidth, bm.bmHeight, crBackground);
            ::DrawIconEx(memDC.m_hDC, 0, 0, hIcon, bm.bmWidth, bm.bmHeight, 0, nullptr, DI_NORMAL);
            // The canvas is deselected before CreateFromBitmap, because GetDIBits needs a bitmap
            // that no device context holds.
            memDC.SelectObject(pOld);
            bMade = CreateFromBitmap(nullptr, &canvas);
        }
        ::ReleaseDC(nullptr, hScreen);
    }
    if (info.hbmColor)
        ::DeleteObject(info.hbmColor);
    if (info.hbmMask)
        ::DeleteObject(info.hbmMask);
    return bMade;
}

BOOL CFOBitmap::AdoptPackedDib(const BYTE* pDib, DWORD nSize, LPCWSTR pszMethod)
{
    // AdoptHeader works out its own layout; this one is needed as well, to find where the pixels
    // start in the same block.
    FODibLayout layout;
    LPCWSTR pszReason = nullptr;
    if (!FOGetDibLayout(pDib, nSize, TRUE, layout, &pszReason))
    {
        FOLogFailure(kClass, pszMethod, pszReason);
        return FALSE;
    }
    BOOL bTopDown = FALSE;
    if (!AdoptHeader(pDib, nSize, bTopDown, pszMethod))
        return FALSE;
    // AdoptHeader allocated the pixel block with the same nImageBytes. From here on the earlier
    // picture is gone, even if Prepare then fails.
    memcpy(m_pBits, pDib + layout.nBitsOffset, layout.nImageBytes);
    if (bTopDown)
        FlipRows();
    return Prepare();
}

CBitmap* CFOBitmap::CreateDDB(CDC* pDC)
{
    if (!HasBits())
        return nullptr;
    CDC memDC;
    if (!memDC.CreateCompatibleDC(pDC))
        return nullptr;
    // The caller owns the returned bitmap and must delete it.
    CBitmap* pBitmap = new CBitmap;
    CDC* pRef = pDC;
    CDC screen;
    if (!pRef)
    {
        // A new memory device context holds a monochrome bitmap, and a bitmap made compatible with
        // it would be monochrome too, so the screen serves as reference instead.
        screen.Attach(::GetDC(nullptr));
        pRef = &screen;
    }
    const BOOL bMade = pBitmap->CreateCompatibleBitmap(pRef, m_nWidth, m_nHeight);
    // Detached first, because a device context from GetDC has to be released, whereas the CDC
    // destructor would delete it.
    if (!pDC)
        ::ReleaseDC(nullptr, screen.Detach());
    if (!bMade)
    {
        delete pBitmap;
        return nullptr;
    }
    CBitmap* pOld = memDC.SelectObject(pBitmap);
    Draw(&memDC, 0, 0, m_nWidth, m_nHeight, 0, 0, m_nWidth, m_nHeight, SRCCOPY);
    // Deselected so that the caller can select the bitmap elsewhere or delete it.
    memDC.SelectObject(pOld);
    return pBitmap;
}

template<class Sink> static void WriteForm(Sink&& write, const CFOBitmap& image)
{
    BYTE head[kFileHeaderBytes];
    if (!image.HasBits())
    {
        // An empty image is written as 14 zero bytes. ReadBmpRecord finds no BMP type in them and
        // answers FALSE.
        memset(head, 0, sizeof(head));
        write(head, kFileHeaderBytes);
        return;
    }
    const DWORD nHeader = sizeof(BITMAPINFOHEADER) + 4u * image.GetColorCount();
    const DWORD nImage = image.GetImageBytes();
    FileHeader file;
    file.type = kBmpType;
    // Pixels follow the header and table at once: a 24-bit picture has offset 14 + 40 = 54, an
    // 8-bit one 14 + 40 + 1024 = 1078. A 2 x 2 picture at 24 bits has 16 pixel bytes and a file
    // size of 70.
    file.offset = kFileHeaderBytes + nHeader;
    file.size = file.offset + nImage;
    PackFileHeader(file, head);
    write(head, kFileHeaderBytes);
    write(image.GetHeader(), nHeader);
    write(image.GetBits(), nImage);
}

void CFOBitmap::WriteBmpForm(CFile* pFile)
{
    // Must come first, because WriteForm takes the byte count from the padded stride.
    AlignRows();
    WriteForm([&](const void* p, DWORD n) { pFile->Write(p, n); }, *this);
}

void CFOBitmap::WriteBmpForm(CArchive& ar)
{
    // As for files, the rows are padded before their size is counted.
    AlignRows();
    WriteForm([&](const void* p, DWORD n) { ar.Write(p, n); }, *this);
}

BOOL CFOBitmap::SaveToBmpFile(LPCTSTR lpszPathName)
{
    if (!HasBits())
    {
        FOLogFailure(kClass, L"SaveToBmpFile", L"there is no picture to save");
        return FALSE;
    }
    CMirrorFile file;
    CFileException error;
    if (!file.Open(lpszPathName, CFile::modeCreate | CFile::modeWrite | CFile::shareExclusive, &error))
    {
        FOLogFailure(kClass, L"SaveToBmpFile", L"the file cannot be created");
        return FALSE;
    }
    const BOOL bWritten = Guarded(kClass, L"SaveToBmpFile", FALSE, [&]() -> BOOL {
        WriteBmpForm(&file);
        // Closing is part of the guarded work, so an error raised while closing makes the save
        // fail too.
        file.Close();
        return TRUE;
    });
    if (!bWritten)
        file.Abort();
    return bWritten;
}

void CFOBitmap::Serialize(CArchive& ar)
{
    if (ar.IsStoring())
    {
        WriteBmpForm(ar);
        return;
    }
    // The answer is not needed here: for an empty record the image keeps what it held, and a
    // damaged one throws.
    ReadBmpRecord(ar);
}

BOOL CFOBitmap::ReadBmpRecord(CArchive& ar, LONG nMaxSide)
{
    BYTE head[kFileHeaderBytes];
    ar.EnsureRead(head, kFileHeaderBytes);
    const FileHeader file = UnpackFileHeader(head);
    // The 14 bytes are used up by now, exactly the length of an empty image's record, so the
    // archive stands at the next item.
    if (file.type != kBmpType)
        return FALSE;
    // The area is allocated before it is read, and this caps it at 124 + 12 + 1024 = 1160 bytes.
    if (file.offset < kFileHeaderBytes + sizeof(BITMAPINFOHEADER) || file.offset - kFileHeaderBytes > kMaxHeaderArea)
    {
        FOLogFailure(kClass, L"Serialize", L"the stored picture's header has an impossible size");
        AfxThrowArchiveException(CArchiveException::genericException);
    }
    const DWORD nArea = file.offset - kFileHeaderBytes;
    std::vector<BYTE> area(nArea);
    ar.EnsureRead(area.data(), nArea);
    FODibLayout layout;
    // Checks the size before any pixel memory is allocated. A header that has no valid layout
    // passes by here and is refused by AdoptHeader below, which logs the reason.
    if (FOGetDibLayout(area.data(), nArea, FALSE, layout) && (layout.nWidth > nMaxSide || layout.nHeight > nMaxSide))
    {
        FOLogFailure(kClass, L"Serialize", L"the stored picture is larger than its holder draws");
        AfxThrowArchiveException(CArchiveException::genericException);
    }

    // Reads into a separate image, so an exception in the middle of the pixels leaves this one as
    // it was.
    CFOBitmap loaded;
    BOOL bTopDown = FALSE;
    if (!loaded.AdoptHeader(area.data(), nArea, bTopDown, L"Serialize"))
        AfxThrowArchiveException(CArchiveException::genericException);
    ar.EnsureRead(loaded.m_pBits, loaded.GetImageBytes());
    if (bTopDown)
        loaded.FlipRows();
    TakeFrom(loaded);
    Prepare();
    return TRUE;
}
