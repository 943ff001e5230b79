// The gallery as the whiteboard view's picture tool sees it: where a gallery
// picture named in the options lies, which picture the tool places next,
// what shape a picture file becomes, and the pointer showing the picture.
#pragma once

#include "framework/String.h"

#include <functional>

class CViewGallery
{
public:
    // A name with a drive is whole; others lie in the gallery folder.
    static CString PicturePath(const CString& name, const CString& galleryFolder);
    static BOOL FileExists(const CString& path);
    // The picture to place: name itself when it exists, else the first that
    // exists of those next() lists after it, going round the list once. An
    // empty answer from next() ends the list. FALSE when none exists.
    static BOOL NextExisting(const CString& name, const std::function<BOOL(const CString&)>& exists,
                             const std::function<CString(const CString&)>& next, CString& found);
    // The shape type of a picture file placed with the picture tool of the
    // given type: metafiles become metafile shapes.
    static int ShapeType(const CString& path, int toolType);
    // A pointer showing the picture (a copy the caller destroys), made once
    // a run for each picture; null when the picture cannot be read.
    static HCURSOR PictureCursor(const CString& fullPath);
};
