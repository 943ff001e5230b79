// The page picture an export draws into. It is kept between drawings while
// the page's size holds: a fresh picture of a full page costs more to bring
// into memory than to fill. Whoever reads it (a file writer) may read on a
// second core while the page is drawn on this thread, taking each row as
// soon as no shape still to be drawn can reach it. Plain pen strokes, most
// of a board page, are filled straight into the picture's rows, many times
// faster than GDI draws wide pens here and to the same pixels; every other
// shape is drawn as the page draws it on screen.
#pragma once

#include "framework/Geometry.h"
#include "framework/GdiObjects.h"
#include "framework/Types.h"

#include <functional>
#include <vector>

class CDC;
class CFODataModel;
class CFODrawShape;

class CFOPagePicture
{
public:
    // Waits until rows [0, rows) of the picture are final; false when they
    // never will be.
    using RowsReady = std::function<bool(int rows)>;
    // Reads the picture (BGRA, rows top first, no padding), asking
    // rowsReady before reading rows; rowsReady is empty when the whole
    // picture is there already. Runs on a thread of its own while the page
    // is drawn: it must touch nothing but the pixels and what it owns.
    using Reader = std::function<BOOL(const BYTE* pixels, CSize size, const RowsReady& rowsReady)>;
    // Fills the form's background into the whole picture.
    using Background = std::function<void(CDC* pDC)>;

    // When the reader reads while the page is drawn.
    enum Overlap
    {
        OverlapAuto,   // on a machine of several cores, for a large page
        OverlapNever,  // the reader starts once the page is drawn
        OverlapAlways, // whatever the machine and the page
    };

    CFOPagePicture() = default;
    ~CFOPagePicture();
    CFOPagePicture(const CFOPagePicture&) = delete;
    CFOPagePicture& operator=(const CFOPagePicture&) = delete;

    // Draws the form (the background, then every shape of the model back to
    // front, as the model's DrawAllShapes does, plain pen strokes as runs of
    // pixels) into the picture on this
    // thread and hands the picture to read. Returns what read returns;
    // FALSE when the picture cannot be made. The pixels stay valid until
    // the next call.
    BOOL Draw(CFODataModel* pModel, const CSize& size, const Background& background, const Reader& read);

    void SetOverlap(Overlap overlap) { m_overlap = overlap; }
    // Whether the last reader read while the page was drawn.
    BOOL GetLastOverlapped() const { return m_bLastOverlapped; }

    // How far down a shape may draw, as the top row of its drawing: a shape
    // of a kind whose drawing stays within its rectangle, grown by its pen
    // and margins, reaches no higher than that; any other kind may reach
    // the top.
    static LONG TopRowReached(CFODrawShape* pShape);
    // Whether the shape is a plain pen stroke, which the picture draws as
    // runs of pixels instead of with GDI: a visible solid pen at least two
    // pixels wide, without shadow, text or line ends. (How it is drawn
    // alike, see CFOStrokeSpans.)
    static BOOL IsPlainPenStroke(CFODrawShape* pShape);
    // For tops of the shapes in drawing order: how many rows from the top
    // are final once 0, 1, ... n shapes are drawn (n + 1 values, the last
    // the picture's height).
    static std::vector<int> FinalRows(const std::vector<LONG>& tops, int nHeight);

private:
    BOOL MakePicture(const CSize& size);
    void Free();
    bool Overlaps(const CSize& size) const;

    HBITMAP m_hPicture = nullptr;
    BYTE* m_pPixels = nullptr;
    CSize m_size = CSize(0, 0);
    Overlap m_overlap = OverlapAuto;
    BOOL m_bLastOverlapped = FALSE;
};
