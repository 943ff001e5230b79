#include "whiteboard/app/GalleryThumbnails.h"

#include "imaging/DecodeBudget.h"
#include "whiteboard/app/PictureFiles.h"

#include <algorithm>
#include <condition_variable>
#include <deque>
#include <thread>
#include <vector>

namespace {

// What any picture may take in the gallery, and what each byte of its file
// adds: a picture file under 1 MB is read within 64 MB in all.
const uint64_t kBasePixels = 6u << 20;
const uint64_t kPixelsPerFileByte = 6;
const size_t kBaseBytes = size_t(16) << 20;
const size_t kBytesPerFileByte = 16;

uint64_t FileSize(LPCWSTR path)
{
    WIN32_FILE_ATTRIBUTE_DATA data = {};
    if (!::GetFileAttributesExW(path, GetFileExInfoStandard, &data))
        return 0;
    return (uint64_t(data.nFileSizeHigh) << 32) | data.nFileSizeLow;
}

// The picture averaged down (or taken by nearest pixel where it is smaller)
// to side x side BGRA pixels, top row first.
std::vector<BYTE> Shrunk(const CxImage& image, int side)
{
    const uint64_t w = image.GetWidth(), h = image.GetHeight();
    const BYTE* bits = image.GetBits();
    std::vector<BYTE> out(size_t(side) * side * 4);
    for (int dy = 0; dy < side; ++dy) {
        const uint64_t y0 = dy * h / side, y1 = std::max(y0 + 1, (dy + 1) * h / side);
        for (int dx = 0; dx < side; ++dx) {
            const uint64_t x0 = dx * w / side, x1 = std::max(x0 + 1, (dx + 1) * w / side);
            uint64_t sum[4] = {0, 0, 0, 0};
            for (uint64_t y = y0; y < y1; ++y) {
                const BYTE* p = bits + (y * w + x0) * 4;
                for (uint64_t x = x0; x < x1; ++x, p += 4)
                    for (int c = 0; c < 4; ++c)
                        sum[c] += p[c];
            }
            const uint64_t n = (y1 - y0) * (x1 - x0);
            BYTE* q = &out[(size_t(dy) * side + dx) * 4];
            for (int c = 0; c < 4; ++c)
                q[c] = BYTE(sum[c] / n);
        }
    }
    return out;
}

} // namespace

// One thread makes every thumbnail, newest request first: the pictures the
// user scrolled to last are the ones on screen. It lives as long as the
// program (its queue is never freed, so no request outlives it).
class CGalleryThumbnailQueue
{
public:
    static CGalleryThumbnailQueue& Get()
    {
        static CGalleryThumbnailQueue* s_pQueue = new CGalleryThumbnailQueue;
        return *s_pQueue;
    }

    void Add(const std::shared_ptr<CGalleryThumbnail>& thumbnail)
    {
        std::lock_guard<std::mutex> hold(m_lock);
        if (!m_bStarted) {
            std::thread(&CGalleryThumbnailQueue::Run, this).detach();
            m_bStarted = true;
        }
        m_jobs.push_front(thumbnail);
        m_wake.notify_one();
    }

private:
    void Run()
    {
        for (;;) {
            std::weak_ptr<CGalleryThumbnail> job;
            {
                std::unique_lock<std::mutex> hold(m_lock);
                m_wake.wait(hold, [this] { return !m_jobs.empty(); });
                job = m_jobs.front();
                m_jobs.pop_front();
            }
            // A thumbnail nobody holds any more (its page was closed) is
            // not made.
            std::shared_ptr<CGalleryThumbnail> thumbnail = job.lock();
            if (!thumbnail)
                continue;
            CxImage image;
            const bool made = CGalleryThumbnail::Make(thumbnail->m_path.c_str(), image);
            HWND hWnd = nullptr;
            {
                std::lock_guard<std::mutex> hold(thumbnail->m_lock);
                thumbnail->m_image = std::move(image);
                thumbnail->m_state = made ? CGalleryThumbnail::Ready : CGalleryThumbnail::Failed;
                hWnd = thumbnail->m_hWndNotify;
            }
            if (hWnd && ::IsWindow(hWnd))
                ::InvalidateRect(hWnd, nullptr, FALSE);
        }
    }

    std::mutex m_lock;
    std::condition_variable m_wake;
    std::deque<std::weak_ptr<CGalleryThumbnail>> m_jobs;
    bool m_bStarted = false;
};

std::shared_ptr<CGalleryThumbnail> CGalleryThumbnail::Request(const std::wstring& path, HWND hWndNotify)
{
    std::shared_ptr<CGalleryThumbnail> thumbnail = std::make_shared<CGalleryThumbnail>();
    thumbnail->m_path = path;
    thumbnail->m_hWndNotify = hWndNotify;
    CGalleryThumbnailQueue::Get().Add(thumbnail);
    return thumbnail;
}

uint64_t CGalleryThumbnail::MaxPixelsFor(uint64_t fileSize)
{
    return std::max(kBasePixels, fileSize * kPixelsPerFileByte);
}

size_t CGalleryThumbnail::MaxBytesFor(uint64_t fileSize)
{
    return kBaseBytes + size_t(std::min<uint64_t>(fileSize, SIZE_MAX / 32) * kBytesPerFileByte);
}

bool CGalleryThumbnail::Make(LPCWSTR path, CxImage& thumbnail)
{
    const uint64_t size = FileSize(path);
    CxImage image;
    {
        qvimg::DecodeCeiling ceiling(MaxPixelsFor(size), MaxBytesFor(size));
        if (!LoadImageFile(path, image))
            return false;
    }
    const std::vector<BYTE> pixels = Shrunk(image, kGalleryThumbnailSide);
    return thumbnail.CreateFromBGRA(pixels.data(), kGalleryThumbnailSide, kGalleryThumbnailSide,
                                    image.HasTransparency());
}

CGalleryThumbnail::State CGalleryThumbnail::GetState() const
{
    std::lock_guard<std::mutex> hold(m_lock);
    return m_state;
}

bool CGalleryThumbnail::Draw(HDC hdc, const RECT& rc) const
{
    std::lock_guard<std::mutex> hold(m_lock);
    return m_state == Ready && m_image.Draw(hdc, rc, nullptr, true);
}
