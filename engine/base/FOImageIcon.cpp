/*
 * Turns bitmap resources, icon resources and icon files into the picture's own pixels. Each loader
 * calls Clear before it looks for its source, and its body runs inside Guarded, which turns an
 * exception into FALSE. The two icon loaders check the directory, locate the first image and hand
 * it to LoadIconImage. That method checks the header and sizes before the system makes an icon,
 * which is then drawn over the background colour.
 */
#include "engine/base/FOImageIcon.h"

#include "engine/base/FODibLayout.h"
#include "engine/base/FOFailureLog.h"
#include "foundation/Guarded.h"
#include "framework/Archive.h"
#include "framework/Exceptions.h"
#include "framework/File.h"
#include "framework/ResourceHandle.h"

#include <cstring>
#include <vector>

IMPLEMENT_SERIAL(CFOImageIcon, CFOBitmap, VERSIONABLE_SCHEMA | 3)

namespace {
const wchar_t kClass[] = L"CFOImageIcon";
const WORD kIconType = 1;
const DWORD kDirHeaderBytes = 6;
const DWORD kFileEntryBytes = 16;
// A file entry ends in a 4-byte offset to its image, a group entry in a 2-byte resource id, hence
// 16 bytes against 14.
const DWORD kGroupEntryBytes = 14;
// Icon files are small; a larger one is not read into memory.
const ULONGLONG kMaxIconFile = 64ull * 1024 * 1024;

WORD WordAt(const BYTE* p)
{
    WORD w;
    memcpy(&w, p, 2);
    return w;
}

// Copies the bytes because fields need not be aligned: the first file entry's size field is at 6 +
// 8 = 14, not a multiple of four.
DWORD DWordAt(const BYTE* p)
{
    DWORD d;
    memcpy(&d, p, 4);
    return d;
}

// The directory header of an icon file or icon group: reserved 0, type 1
// and at least one image, whose entries fit in nSize bytes.
BOOL CheckDirectory(const BYTE* p, SIZE_T nSize, DWORD nEntryBytes, WORD& nCount, LPCWSTR pszMethod)
{
    if (nSize < kDirHeaderBytes || WordAt(p) != 0 || WordAt(p + 2) != kIconType)
    {
        FOLogFailure(kClass, pszMethod, L"not an icon");
        return FALSE;
    }
    nCount = WordAt(p + 4);
    // Two file entries, for instance, need 6 + 2 * 16 = 38 bytes. Passing this test lets callers
    // read every entry without further bounds checks.
    if (nCount == 0 || kDirHeaderBytes + static_cast<SIZE_T>(nCount) * nEntryBytes > nSize)
    {
        FOLogFailure(kClass, pszMethod, L"the icon directory is empty or runs past the data");
        return FALSE;
    }
    return TRUE;
}
}

CFOImageIcon::CFOImageIcon() = default;

CFOImageIcon::~CFOImageIcon() = default;

BOOL CFOImageIcon::LoadBitmapResource(LPCTSTR lpszResourceName)
{
    return Guarded(kClass, L"LoadBitmapResource", FALSE, [&]() -> BOOL {
        Clear();
        HINSTANCE hInst = AfxGetResourceHandle();
        HRSRC hRes = ::FindResourceW(hInst, lpszResourceName, RT_BITMAP);
        HGLOBAL hData = hRes ? ::LoadResource(hInst, hRes) : nullptr;
        const BYTE* pData = hData ? static_cast<const BYTE*>(::LockResource(hData)) : nullptr;
        if (!pData)
            return FALSE;
        // A bitmap resource is stored without a file header, so its bytes are already a packed
        // DIB.
        return AdoptPackedDib(pData, ::SizeofResource(hInst, hRes), L"LoadBitmapResource");
    });
}

BOOL CFOImageIcon::LoadIconImage(const BYTE* pImage, DWORD nSize, COLORREF crBackground, LPCWSTR pszMethod)
{
    // The header's height counts the colour and the mask rows together.
    if (nSize < sizeof(BITMAPINFOHEADER) || DWordAt(pImage) != sizeof(BITMAPINFOHEADER))
    {
        FOLogFailure(kClass, pszMethod, L"the icon image has no bitmap header");
        return FALSE;
    }
    BITMAPINFOHEADER half;
    memcpy(&half, pImage, sizeof(half));
    // From here the header describes the colour rows alone: a 32 x 64 icon header becomes 32 x 32.
    half.biHeight /= 2;
    // Planes are folded into the depth, so 4 planes of 1 bit are checked as 1 plane of 4 bits.
    half.biBitCount = static_cast<WORD>(half.biPlanes * half.biBitCount);
    half.biPlanes = 1;
    // The stored size may count the mask as well, so it is dropped.
    half.biSizeImage = 0;
    // The changed header goes into a copy; the system call below needs the original with its
    // doubled height.
    std::vector<BYTE> probe(pImage, pImage + nSize);
    memcpy(probe.data(), &half, sizeof(half));
    FODibLayout colour;
    LPCWSTR pszReason = nullptr;
    // A stored height of 1 halves to 0 and is refused here, as are negative heights.
    if (half.biHeight <= 0 || half.biCompression != BI_RGB ||
        !FOGetDibLayout(probe.data(), nSize, TRUE, colour, &pszReason))
    {
        FOLogFailure(kClass, pszMethod, pszReason ? pszReason : L"the icon image has a damaged header");
        return FALSE;
    }
    // The mask has one bit per pixel in rows padded to four bytes: 32 x 32 takes 4 * 32 = 128
    // bytes. The product is formed in 64 bits so that it cannot wrap.
    const ULONGLONG nMask = static_cast<ULONGLONG>(FODibStride(colour.nWidth, 1)) * colour.nHeight;
    if (colour.nBitsOffset + colour.nImageBytes + nMask > nSize)
    {
        FOLogFailure(kClass, pszMethod, L"the icon's mask runs past the data");
        return FALSE;
    }

    // Asking for the image's own size keeps the system from scaling it.
    HICON hIcon = ::CreateIconFromResourceEx(const_cast<BYTE*>(pImage), nSize, TRUE, 0x30000, colour.nWidth,
                                             colour.nHeight, 0);
    // The second attempt passes zero sizes, which leaves the choice of size to the system; 16-bit
    // images do not get it.
    if (!hIcon && colour.nBitCount != 16)
        hIcon = ::CreateIconFromResourceEx(const_cast<BYTE*>(pImage), nSize, TRUE, 0x30000, 0, 0, 0);
    if (!hIcon)
    {
        FOLogFailure(kClass, pszMethod, L"the system could not make an icon of the image");
        return FALSE;
    }
    // The result is kept so that the icon is destroyed on FALSE as well as on TRUE.
    const BOOL bMade = CreateFromIcon(hIcon, crBackground);
    ::DestroyIcon(hIcon);
    if (!bMade)
        FOLogFailure(kClass, pszMethod, L"the icon has no colour bitmap");
    return bMade;
}

BOOL CFOImageIcon::LoadIconResource(UINT nIconId, COLORREF crBackground)
{
    return Guarded(kClass, L"LoadIconResource", FALSE, [&]() -> BOOL {
        Clear();
        HINSTANCE hInst = AfxGetResourceHandle();
        HRSRC hGroup = ::FindResourceW(hInst, MAKEINTRESOURCEW(nIconId), RT_GROUP_ICON);
        HGLOBAL hGroupData = hGroup ? ::LoadResource(hInst, hGroup) : nullptr;
        const BYTE* pGroup = hGroupData ? static_cast<const BYTE*>(::LockResource(hGroupData)) : nullptr;
        // Locked resource data belongs to the loaded module, so no path here frees it.
        if (!pGroup)
            return FALSE;
        WORD nCount = 0;
        if (!CheckDirectory(pGroup, ::SizeofResource(hInst, hGroup), kGroupEntryBytes, nCount, L"LoadIconResource"))
            return FALSE;
        // The first group entry names the icon resource of the first image.
        const WORD nImageId = WordAt(pGroup + kDirHeaderBytes + 12);
        HRSRC hImage = ::FindResourceW(hInst, MAKEINTRESOURCEW(nImageId), RT_ICON);
        HGLOBAL hImageData = hImage ? ::LoadResource(hInst, hImage) : nullptr;
        const BYTE* pImage = hImageData ? static_cast<const BYTE*>(::LockResource(hImageData)) : nullptr;
        if (!pImage)
            return FALSE;
        return LoadIconImage(pImage, ::SizeofResource(hInst, hImage), crBackground, L"LoadIconResource");
    });
}

BOOL CFOImageIcon::LoadIconFile(LPCTSTR lpszPathName, COLORREF crBackground)
{
    return Guarded(kClass, L"LoadIconFile", FALSE, [&]() -> BOOL {
        Clear();
        std::vector<BYTE> data;
        CFile file;
        CFileException error;
        if (!file.Open(lpszPathName, CFile::modeRead | CFile::shareDenyWrite, &error))
        {
            FOLogFailure(kClass, L"LoadIconFile", L"the file cannot be opened");
            return FALSE;
        }
        const ULONGLONG nLength = file.GetLength();
        // The limit also keeps the length within the size_t and UINT casts below.
        if (nLength > kMaxIconFile)
        {
            FOLogFailure(kClass, L"LoadIconFile", L"the file is too large for an icon");
            return FALSE;
        }
        data.resize(static_cast<size_t>(nLength));
        // An empty file skips the read and is then refused by CheckDirectory; a short read fails
        // here.
        if (!data.empty() && file.Read(data.data(), static_cast<UINT>(data.size())) != data.size())
            return FALSE;
        file.Close();

        WORD nCount = 0;
        if (!CheckDirectory(data.data(), data.size(), kFileEntryBytes, nCount, L"LoadIconFile"))
            return FALSE;
        // Every entry must lie inside the file, even though only the first
        // image is shown.
        for (WORD i = 0; i < nCount; ++i)
        {
            const BYTE* pEntry = data.data() + kDirHeaderBytes + i * kFileEntryBytes;
            // Size and offset are widened to 64 bits because their 32-bit sum could wrap:
            // 0xFFFFFFF0 + 0x20 would become 0x10 and pass.
            const ULONGLONG nBytes = DWordAt(pEntry + 8);
            const ULONGLONG nOffset = DWordAt(pEntry + 12);
            if (nBytes == 0 || nOffset + nBytes > data.size())
            {
                FOLogFailure(kClass, L"LoadIconFile", L"an icon image lies outside the file");
                return FALSE;
            }
        }
        const BYTE* pFirst = data.data() + kDirHeaderBytes;
        // CheckDirectory guarantees at least one entry and the loop has checked its range, so the
        // first image can be addressed directly.
        return LoadIconImage(data.data() + DWordAt(pFirst + 12), DWordAt(pFirst + 8), crBackground, L"LoadIconFile");
    });
}
