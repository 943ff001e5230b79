/*
 * Takes a picture's kind from its file name, loads it as that kind, and turns gallery-relative
 * paths into full ones.
 */
#include "whiteboard/app/PictureFiles.h"

#include "foundation/FFileVantor.h"

CString PictureExtension(const CString& path)
{
    const int dot = path.ReverseFind(L'.');
    const int slash = path.ReverseFind(L'\\') > path.ReverseFind(L'/') ? path.ReverseFind(L'\\')
                                                                         : path.ReverseFind(L'/');
    // A dot before the last separator belongs to a folder: in "C:\v1.2\photo" the dot is at 5 and
    // the separator at 7, so the extension is empty.
    if (dot < 0 || dot < slash)
        return CString();
    return path.Mid(dot + 1);
}

DWORD PictureTypeOf(const CString& path)
{
    return CxImage::GetTypeIdFromName(PictureExtension(path));
}

bool LoadImageFile(LPCWSTR path, CxImage& image)
{
    return image.Load(path, PictureTypeOf(path));
}

bool IsExistingFile(const CString& path)
{
    if (path.IsEmpty())
        return false;
    const DWORD attributes = ::GetFileAttributesW(path);
    return attributes != INVALID_FILE_ATTRIBUTES && !(attributes & FILE_ATTRIBUTE_DIRECTORY);
}

CString ResolveGalleryPath(const CString& path, const CString& galleryFolder)
{
    CFFileVantor files;
    if (!files.SplitPath(path, CFFileVantor::PathDrive).IsEmpty())
        return path;
    // "pics\a.png" with the folder "D:\Gallery" gives "D:\Gallery\pics\a.png".
    CString full;
    full.Format(L"%s\\%s", (LPCWSTR)galleryFolder, (LPCWSTR)path);
    return full;
}
