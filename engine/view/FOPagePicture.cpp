#include "engine/view/FOPagePicture.h"

#include "engine/base/FODibSection.h"
#include "engine/geometric/FOEllipseShape.h"
#include "engine/lines/FOFreeLineShape.h"
#include "engine/lines/FOPaintLineShape.h"
#include "engine/model/FODataModel.h"
#include "engine/shapes/FOCompProperties.h"
#include "engine/shapes/FODrawShape.h"
#include "engine/shapes/FORectShape.h"
#include "engine/view/FOStrokeSpans.h"
#include "framework/DC.h"

#include <algorithm>
#include <atomic>
#include <climits>
#include <condition_variable>
#include <exception>
#include <mutex>
#include <system_error>
#include <thread>

namespace {
// Below this many pixels the reader waits for the whole page: a second
// thread would cost more than it saves.
const long long kLeastOverlappedPixels = 640LL * 480;
// Rows of room beyond a shape's rectangle and margins, for every pixel of
// its pen's width: a wide dashed pen's mitred joins reach out up to five
// widths; anti-aliased edges a pixel or two.
const int kPenReach = 6;
const int kSlack = 4;
// The reader is told of newly final rows no more often than this many at a
// time.
const int kLeastRowsTold = 16;

// The rows from the top that are final, told from the drawing thread to the
// reader.
class RowsDone
{
public:
    void Tell(int rows)
    {
        {
            std::lock_guard<std::mutex> guard(m_lock);
            m_rows.store(rows, std::memory_order_release);
        }
        m_changed.notify_all();
    }

    // The drawing stopped half-way: the rows not yet told never come.
    void Fail()
    {
        {
            std::lock_guard<std::mutex> guard(m_lock);
            m_bFailed = true;
        }
        m_changed.notify_all();
    }

    bool Wait(int rows)
    {
        if (m_rows.load(std::memory_order_acquire) >= rows)
            return true;
        std::unique_lock<std::mutex> guard(m_lock);
        m_changed.wait(guard, [&] { return m_bFailed || m_rows.load(std::memory_order_acquire) >= rows; });
        return m_rows.load(std::memory_order_acquire) >= rows;
    }

    int Told() const { return m_rows.load(std::memory_order_relaxed); }

private:
    std::atomic<int> m_rows{0};
    bool m_bFailed = false;
    std::mutex m_lock;
    std::condition_variable m_changed;
};

// Whether the device context draws at 1:1 into its bitmap with nothing in
// the way: no mapping, moved origin or world transform, no clipping region,
// and the pen's colour put down as it is.
bool DrawsPlainly(HDC hdc)
{
    POINT viewport = {}, window = {};
    if (::GetMapMode(hdc) != MM_TEXT || ::GetROP2(hdc) != R2_COPYPEN || !::GetViewportOrgEx(hdc, &viewport) ||
        !::GetWindowOrgEx(hdc, &window) || viewport.x || viewport.y || window.x || window.y)
        return false;
    if (::GetGraphicsMode(hdc) == GM_ADVANCED) {
        XFORM xf = {};
        if (!::GetWorldTransform(hdc, &xf) || xf.eM11 != 1 || xf.eM12 != 0 || xf.eM21 != 0 || xf.eM22 != 1 ||
            xf.eDx != 0 || xf.eDy != 0)
            return false;
    }
    HRGN hClip = ::CreateRectRgn(0, 0, 0, 0);
    const int nClip = hClip ? ::GetClipRgn(hdc, hClip) : -1;
    if (hClip)
        ::DeleteObject(hClip);
    return nClip == 0;
}

// The page's plain pen strokes drawn as runs of pixels straight into the
// picture, every other shape left to its own drawing, in the page's order.
// GDI may hold back drawing until flushed, so it is flushed before pixels
// are written here after it drew.
class PlainStrokes
{
public:
    PlainStrokes(HDC hdc, BYTE* pPixels, const CSize& size)
        : m_hdc(hdc), m_spans(reinterpret_cast<DWORD*>(pPixels), size.cx, size.cy)
    {
    }

    // True when the shape was drawn here.
    bool operator()(CFODrawShape* pShape)
    {
        if (CFOPagePicture::IsPlainPenStroke(pShape) && PlainDC()) {
            if (m_bGdiDrew)
                ::GdiFlush();
            m_bGdiDrew = false;
            const CFOCompProperties* pRecord = pShape->ReadDefaultProperty();
            if (m_spans.Draw(pShape->GetPointData(), pShape->GetPointCount(), pRecord->GetPenWidth(),
                             pRecord->GetPenColor()))
                return true;
        }
        // Its own drawing may leave the device context otherwise.
        m_bGdiDrew = true;
        m_bKnown = false;
        return false;
    }

private:
    bool PlainDC()
    {
        if (!m_bKnown)
            m_bPlain = DrawsPlainly(m_hdc);
        m_bKnown = true;
        return m_bPlain;
    }

    HDC m_hdc;
    CFOStrokeSpans m_spans;
    bool m_bGdiDrew = true; // the background
    bool m_bKnown = false;
    bool m_bPlain = false;
};
} // namespace

CFOPagePicture::~CFOPagePicture()
{
    Free();
}

void CFOPagePicture::Free()
{
    if (m_hPicture)
        ::DeleteObject(m_hPicture);
    m_hPicture = nullptr;
    m_pPixels = nullptr;
    m_size = CSize(0, 0);
}

BOOL CFOPagePicture::MakePicture(const CSize& size)
{
    if (m_hPicture && m_size == size) {
        // As black as a fresh picture: what the form does not cover must
        // not keep the last drawing.
        std::fill(m_pPixels, m_pPixels + size_t(size.cx) * size.cy * 4, BYTE(0));
        return TRUE;
    }
    Free();
    if (size.cx <= 0 || size.cy <= 0)
        return FALSE;
    void* pBits = nullptr;
    m_hPicture = FOCreateDibSection32(nullptr, size.cx, size.cy, TRUE, &pBits);
    if (!m_hPicture || !pBits) {
        Free();
        return FALSE;
    }
    m_pPixels = static_cast<BYTE*>(pBits);
    m_size = size;
    return TRUE;
}

bool CFOPagePicture::Overlaps(const CSize& size) const
{
    if (m_overlap != OverlapAuto)
        return m_overlap == OverlapAlways;
    return std::thread::hardware_concurrency() >= 2 && (long long)size.cx * size.cy >= kLeastOverlappedPixels;
}

LONG CFOPagePicture::TopRowReached(CFODrawShape* pShape)
{
    // The kinds whose drawing was checked to stay within the rectangle:
    // strokes without line ends, plain rectangles and ellipses, none with a
    // shadow or text.
    const CRuntimeClass* pClass = pShape ? pShape->GetRuntimeClass() : nullptr;
    const bool bLine = pClass == RUNTIME_CLASS(CFOFreeLineShape) || pClass == RUNTIME_CLASS(CFOPaintLineShape);
    const bool bFigure = pClass == RUNTIME_CLASS(CFORectShape) || pClass == RUNTIME_CLASS(CFOEllipseShape);
    if (!bLine && !bFigure)
        return LONG_MIN;
    const CFOCompProperties* pRecord = pShape->ReadDefaultProperty();
    if (!pRecord)
        return LONG_MAX; // draws nothing
    if (pShape->GetTextFlag() || pRecord->IsShadow())
        return LONG_MIN;
    if (bLine) {
        const CFOLineEndsShape* pLine = static_cast<const CFOLineEndsShape*>(pShape);
        if (pLine->GetStartArrow() || pLine->GetEndArrow())
            return LONG_MIN;
    }
    CRect rc = pShape->GetRect();
    rc.NormalizeRect();
    const LONG reach = LONG(pShape->GetExtraMargin()) + LONG(kPenReach) * std::max(pRecord->GetPenWidth(), 1) + kSlack;
    return rc.top - std::min(reach, LONG(1) << 24);
}

BOOL CFOPagePicture::IsPlainPenStroke(CFODrawShape* pShape)
{
    if (!pShape || pShape->GetRuntimeClass() != RUNTIME_CLASS(CFOFreeLineShape) || !pShape->GetLineFlag() ||
        pShape->GetTextFlag())
        return FALSE;
    const CFOCompProperties* pRecord = pShape->ReadDefaultProperty();
    if (!pRecord || !pRecord->IsVisible() || pRecord->IsShadow() || pRecord->IsNoPen() ||
        pRecord->GetPenStyle() != PS_SOLID || pRecord->GetPenWidth() < CFOStrokeSpans::kLeastWidth)
        return FALSE;
    const CFOLineEndsShape* pLine = static_cast<const CFOLineEndsShape*>(pShape);
    return !pLine->GetStartArrow() && !pLine->GetEndArrow();
}

std::vector<int> CFOPagePicture::FinalRows(const std::vector<LONG>& tops, int nHeight)
{
    // Once k shapes are drawn, the rows above the highest row any of the
    // rest may reach are final.
    std::vector<int> rows(tops.size() + 1, nHeight);
    LONG highest = nHeight;
    for (size_t k = tops.size(); k-- > 0;) {
        highest = std::min(highest, tops[k]);
        rows[k] = static_cast<int>(std::clamp<LONG>(highest, 0, nHeight));
    }
    return rows;
}

BOOL CFOPagePicture::Draw(CFODataModel* pModel, const CSize& size, const Background& background, const Reader& read)
{
    m_bLastOverlapped = FALSE;
    if (!pModel || !read || !MakePicture(size))
        return FALSE;
    CDC mem;
    CClientDC screen(nullptr);
    if (!mem.CreateCompatibleDC(&screen))
        return FALSE;
    const HGDIOBJ hOld = ::SelectObject(mem.m_hDC, m_hPicture);

    if (!Overlaps(size)) {
        if (background)
            background(&mem);
        pModel->DrawAllShapesReporting(&mem, nullptr, PlainStrokes(mem.m_hDC, m_pPixels, m_size));
        ::SelectObject(mem.m_hDC, hOld);
        // Whoever reads the pixels in place must see every drawing done.
        ::GdiFlush();
        return read(m_pPixels, m_size, RowsReady());
    }

    std::vector<LONG> tops;
    const CFOShapeList& shapes = pModel->GetShapes();
    tops.reserve(shapes.GetCount());
    for (POSITION pos = shapes.GetHeadPosition(); pos;)
        tops.push_back(TopRowReached(shapes.GetNext(pos)));
    const std::vector<int> finalRows = FinalRows(tops, m_size.cy);

    RowsDone done;
    BOOL bRead = FALSE;
    std::exception_ptr failure;
    std::thread reader;
    try {
        reader = std::thread([&] {
            try {
                bRead = read(m_pPixels, m_size, [&done](int rows) { return done.Wait(rows); });
            } catch (...) {
                failure = std::current_exception();
            }
        });
        m_bLastOverlapped = TRUE;
    } catch (const std::system_error&) {
        // No second thread to be had: the reader starts once all is drawn.
    }
    // Told after each step whatever else happens, so that the reader never
    // waits for rows that will not come.
    auto tell = [&](int rows) {
        if (rows >= m_size.cy || rows - done.Told() >= kLeastRowsTold) {
            ::GdiFlush();
            done.Tell(rows);
        }
    };
    try {
        if (background)
            background(&mem);
        tell(finalRows[0]);
        pModel->DrawAllShapesReporting(
            &mem,
            [&](int nDrawn) {
                if (size_t(nDrawn) < finalRows.size())
                    tell(finalRows[size_t(nDrawn)]);
            },
            PlainStrokes(mem.m_hDC, m_pPixels, m_size));
    } catch (...) {
        ::SelectObject(mem.m_hDC, hOld);
        done.Fail();
        if (reader.joinable())
            reader.join();
        throw;
    }
    ::SelectObject(mem.m_hDC, hOld);
    ::GdiFlush();
    done.Tell(m_size.cy);
    if (!reader.joinable())
        return read(m_pPixels, m_size, RowsReady());
    reader.join();
    if (failure)
        std::rethrow_exception(failure);
    return bRead;
}
