// The program's picture files: loading with the kind taken from the file's
// extension, and the paths of pictures relative to the gallery folder.
#pragma once

#include "framework/String.h"
#include "imaging/Image.h"

// The file read as the kind its extension names; false (the image empty)
// when it cannot be read.
bool LoadImageFile(LPCWSTR path, CxImage& image);
// The text after the last "." of the file name; empty without one.
CString PictureExtension(const CString& path);
// The kind of picture the path's extension names.
DWORD PictureTypeOf(const CString& path);
// Whether the path names an existing file that is not a folder.
bool IsExistingFile(const CString& path);
// The path itself when it holds a drive, else the gallery folder and the
// path joined with a backslash.
CString ResolveGalleryPath(const CString& path, const CString& galleryFolder);
