#include "engine/shapes/FOImageMetaFile.h"

#include "engine/base/FOFailureLog.h"
#include "foundation/Guarded.h"
#include "engine/shapes/FOMetaFileArchive.h"
#include "engine/shapes/FOMetaFileBits.h"
#include "framework/Archive.h"
#include "framework/Exceptions.h"
#include "framework/File.h"
#include "imaging/MetafilePlayer.h"
#include "imaging/MetafileSize.h"

#include <cstring>
#include <vector>

// Its run-time base is CObject: the recording DC it derives from is never
// used as one.
IMPLEMENT_SERIAL(CFOImageMetaFile, CObject, VERSIONABLE_SCHEMA | 1)

namespace {
const wchar_t kClass[] = L"CFOImageMetaFile";
const UINT kWinHeaderBytes = 18;

// The desktop's pixels per inch, or the screen's size in pixels.
int DesktopCaps(int nIndex)
{
    HWND hDesktop = ::GetDesktopWindow();
    HDC hDC = ::GetDC(hDesktop);
    const int n = hDC ? ::GetDeviceCaps(hDC, nIndex) : 0;
    if (hDC)
        ::ReleaseDC(hDesktop, hDC);
    return n;
}
}

CFOImageMetaFile::CFOImageMetaFile() : m_hEnhMetaFile(nullptr), m_nPixelWidth(0), m_nPixelHeight(0)
{
    memset(m_placeable, 0, sizeof(m_placeable));
}

CFOImageMetaFile::~CFOImageMetaFile()
{
    SetEnhMetaFile(nullptr);
}

void CFOImageMetaFile::SetEnhMetaFile(HENHMETAFILE hEnh)
{
    if (m_hEnhMetaFile && m_hEnhMetaFile != hEnh)
        ::DeleteEnhMetaFile(m_hEnhMetaFile);
    m_hEnhMetaFile = hEnh;
}

void CFOImageMetaFile::Draw(CDC* pDC, const RECT& rc)
{
    if (m_hEnhMetaFile && pDC && pDC->m_hDC)
        qvimg::PlayMetafileGuarded(pDC->m_hDC, m_hEnhMetaFile, rc);
}

BOOL CFOImageMetaFile::LoadFile(LPCTSTR lpszPathName)
{
    return Guarded(kClass, L"LoadFile", FALSE, [&]() -> BOOL {
        CFile file;
        CFileException error;
        if (!file.Open(lpszPathName, CFile::modeRead | CFile::shareDenyWrite, &error))
        {
            FOLogFailure(kClass, L"LoadFile", L"the file cannot be opened");
            return FALSE;
        }
        const BOOL bRead = ReadFile(&file);
        file.Close();
        return bRead;
    });
}

// 1. The first 4 bytes tell whether a placeable header comes first; its 22
//    bytes are kept in the header block and the metafile follows them.
// 2. The pixel size comes from the placeable header's bounding box and units
//    per inch at the desktop's resolution, else it is the screen's size.
// 3. The 18-byte metafile header must name a memory (1) or disk (2)
//    metafile; its size field counts 16-bit words of the whole metafile.
// 4. The whole metafile is read, checked and converted to an enhanced one.
BOOL CFOImageMetaFile::ReadFile(CFile* pFile)
{
    return Guarded(kClass, L"ReadFile", FALSE, [&]() -> BOOL {
        if (!pFile)
            return FALSE;
        BYTE start[4];
        if (pFile->Read(start, 4) != 4)
        {
            FOLogFailure(kClass, L"ReadFile", L"the file is too short for a metafile");
            return FALSE;
        }
        DWORD nKey = 0;
        memcpy(&nKey, start, 4);
        BYTE block[HeaderBlockBytes] = {};
        ULONGLONG nStart = 0;
        int nPixelWidth = 0, nPixelHeight = 0;
        if (nKey == PlaceableKey)
        {
            pFile->SeekToBegin();
            if (pFile->Read(block, PlaceableBytes) != PlaceableBytes)
            {
                FOLogFailure(kClass, L"ReadFile", L"the placeable header is cut short");
                return FALSE;
            }
            nStart = PlaceableBytes;
            SHORT box[4];
            WORD nInch = 0;
            memcpy(box, block + 6, sizeof(box));
            memcpy(&nInch, block + 14, 2);
            if (nInch == 0)
            {
                FOLogFailure(kClass, L"ReadFile", L"the placeable header gives no units per inch");
                return FALSE;
            }
            const double cx = DesktopCaps(LOGPIXELSX) * static_cast<double>(box[2] - box[0]) / nInch + 0.5;
            const double cy = DesktopCaps(LOGPIXELSY) * static_cast<double>(box[3] - box[1]) / nInch + 0.5;
            // The imaging layer's rule: an inverted or empty box has no size
            // to draw at, and one larger than any picture is refused.
            std::wstring why;
            if (!qvimg::MetafileSizeFits(static_cast<int64_t>(cx), static_cast<int64_t>(cy), why))
            {
                FOLogFailure(kClass, L"ReadFile", why.c_str());
                return FALSE;
            }
            nPixelWidth = static_cast<int>(cx);
            nPixelHeight = static_cast<int>(cy);
        }
        else
        {
            nPixelWidth = DesktopCaps(HORZRES);
            nPixelHeight = DesktopCaps(VERTRES);
        }

        pFile->Seek(static_cast<LONGLONG>(nStart), CFile::begin);
        BYTE header[kWinHeaderBytes];
        if (pFile->Read(header, kWinHeaderBytes) != kWinHeaderBytes)
        {
            FOLogFailure(kClass, L"ReadFile", L"the metafile header is cut short");
            return FALSE;
        }
        WORD nType = 0;
        DWORD nWords = 0;
        memcpy(&nType, header, 2);
        memcpy(&nWords, header + 6, 4);
        if (nType != 1 && nType != 2)
        {
            FOLogFailure(kClass, L"ReadFile", L"not a Windows metafile");
            return FALSE;
        }
        const ULONGLONG nBytes = static_cast<ULONGLONG>(nWords) * 2;
        const ULONGLONG nLength = pFile->GetLength();
        if (nBytes < kWinHeaderBytes || nBytes > FO_MAX_METAFILE_BYTES || nStart + nBytes > nLength)
        {
            FOLogFailure(kClass, L"ReadFile", L"the metafile's size does not match the file");
            return FALSE;
        }
        std::vector<BYTE> bits(static_cast<size_t>(nBytes));
        pFile->Seek(static_cast<LONGLONG>(nStart), CFile::begin);
        if (pFile->Read(bits.data(), static_cast<UINT>(bits.size())) != bits.size())
            return FALSE;
        HENHMETAFILE hEnh = FOEnhMetaFileFromWinBits(bits.data(), bits.size(), kClass, L"ReadFile");
        if (!hEnh)
            return FALSE;
        SetEnhMetaFile(hEnh);
        memcpy(m_placeable, block, sizeof(m_placeable));
        m_nPixelWidth = nPixelWidth;
        m_nPixelHeight = nPixelHeight;
        return TRUE;
    });
}

void CFOImageMetaFile::Serialize(CArchive& ar)
{
    if (ar.IsStoring())
    {
        ar.Write(m_placeable, HeaderBlockBytes);
        FOStoreEnhMetaFile(ar, m_hEnhMetaFile);
        return;
    }
    ar.EnsureRead(m_placeable, HeaderBlockBytes);
    DWORD nBytes = 0;
    ar >> nBytes;
    // Emptied before the bytes are read: a record that breaks off leaves
    // the holder empty rather than with the old picture.
    SetEnhMetaFile(nullptr);
    SetEnhMetaFile(FOLoadEnhMetaFileBits(ar, nBytes, kClass));
}
