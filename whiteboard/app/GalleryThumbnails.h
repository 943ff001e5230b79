// Gallery pictures shown small. A gallery folder may hold hundreds of
// pictures, damaged ones among them, and a picture's file says nothing
// true about what reading it costs: so each picture is read once, on a
// thread of its own and never the window's, within a ceiling of pixels and
// memory tied to the file's size, and only its thumbnail is kept. The
// window that shows it is repainted when the thumbnail is ready.
#pragma once

#include "imaging/Image.h"

#include <windows.h>

#include <memory>
#include <mutex>
#include <string>

// The side of a gallery thumbnail: the size the gallery draws its pictures.
constexpr int kGalleryThumbnailSide = 32;

class CGalleryThumbnail
{
public:
    enum State
    {
        Waiting,
        Ready,
        Failed,
    };

    // The thumbnail of the picture at path, made on the gallery's thread;
    // hWndNotify is repainted when it is ready or the picture was refused.
    static std::shared_ptr<CGalleryThumbnail> Request(const std::wstring& path, HWND hWndNotify);

    // Reads the picture file within the gallery's ceiling and shrinks it to
    // the thumbnail's side; false (thumbnail empty) when it cannot be read.
    static bool Make(LPCWSTR path, CxImage& thumbnail);

    // The most pixels and bytes of working memory reading a picture file of
    // fileSize bytes may take in the gallery: small files cannot claim huge
    // pictures, large ones (photos) get what their size can hold.
    static uint64_t MaxPixelsFor(uint64_t fileSize);
    static size_t MaxBytesFor(uint64_t fileSize);

    State GetState() const;
    // Draws the thumbnail stretched into rc; false while there is none.
    bool Draw(HDC hdc, const RECT& rc) const;

private:
    friend class CGalleryThumbnailQueue;

    mutable std::mutex m_lock;
    State m_state = Waiting;
    CxImage m_image;
    std::wstring m_path;
    HWND m_hWndNotify = nullptr;
};
