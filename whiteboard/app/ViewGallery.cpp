/*
 * Resolves gallery names to files, picks the next picture that exists and turns a picture file
 * into a mouse pointer. The methods are static, and the state they share between calls is one map
 * of finished cursors, filled by PictureCursor. The searching itself knows no folder or list: the
 * caller hands in the existence test and the step to the next name.
 */
#include "whiteboard/app/ViewGallery.h"

#include "whiteboard/app/PictureFiles.h"
#include "whiteboard/app/ToolCursors.h"

#include <map>

namespace {

// Cursors made from gallery pictures, by full path, for the whole run.
std::map<CString, HCURSOR>& PictureCursors()
{
    static std::map<CString, HCURSOR> s_cursors;
    return s_cursors;
}

} // namespace

CString CViewGallery::PicturePath(const CString& name, const CString& galleryFolder)
{
    if (name.GetLength() >= 2 && name[1] == L':')
        return name;
    CString full;
    full.Format(L"%s\\%s", (LPCWSTR)galleryFolder, (LPCWSTR)name);
    return full;
}

BOOL CViewGallery::FileExists(const CString& path)
{
    const DWORD attributes = ::GetFileAttributesW(path);
    return attributes != INVALID_FILE_ATTRIBUTES && !(attributes & FILE_ATTRIBUTE_DIRECTORY);
}

BOOL CViewGallery::NextExisting(const CString& name, const std::function<BOOL(const CString&)>& exists,
                                const std::function<CString(const CString&)>& next, CString& found)
{
    CString candidate = name;
    CString first;
    for (;;)
    {
        if (!candidate.IsEmpty() && exists(candidate))
        {
            found = candidate;
            return TRUE;
        }
        if (!next)
            return FALSE;
        candidate = next(candidate);
        if (candidate.IsEmpty() || candidate == first)
            return FALSE;
        // Remembers the first answer of next(), not the starting name, which may be missing from
        // the list. From b in the list a, b, c the search tries b, c, a, b and stops when c comes
        // again, so next() must return to its first answer or end with an empty one.
        if (first.IsEmpty())
            first = candidate;
    }
}

int CViewGallery::ShapeType(const CString& path, int toolType)
{
    CString ext = path.Mid(path.ReverseFind(L'.') + 1);
    ext.MakeLower();
    return ext == L"wmf" ? 33 : ext == L"emf" ? 35 : toolType;
}

HCURSOR CViewGallery::PictureCursor(const CString& fullPath)
{
    // Tested before the cache, so a picture deleted during the run gives null even if its cursor
    // was made earlier.
    if (!FileExists(fullPath))
        return nullptr;
    std::map<CString, HCURSOR>& cache = PictureCursors();
    auto found = cache.find(fullPath);
    HCURSOR hCursor = nullptr;
    if (found == cache.end())
    {
        // Any picture the gallery lists. A PNG's see-through pixels come out
        // black; other pictures show through where they are white.
        CxImage picture;
        if (!LoadImageFile(fullPath, picture))
            return nullptr;
        HBITMAP hBitmap = picture.MakeBitmap();
        if (!hBitmap)
            return nullptr;
        ClearAlpha(hBitmap);
        const COLORREF transparent = picture.GetType() == CXIMAGE_FORMAT_PNG ? RGB(0, 0, 0) : RGB(255, 255, 255);
        hCursor = CursorFromBitmap(hBitmap, transparent, 0, 0);
        ::DeleteObject(hBitmap);
        if (!hCursor)
            return nullptr;
        cache[fullPath] = hCursor;
    }
    else
        hCursor = found->second;
    // The map keeps its own handle for later calls; the caller may destroy only this copy.
    return static_cast<HCURSOR>(::CopyImage(hCursor, IMAGE_CURSOR, 0, 0, 0));
}
