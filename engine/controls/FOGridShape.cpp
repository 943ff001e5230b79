/*
 * Keeps a table as a row-major list of cell shapes and derives the grid's corner points, area and
 * row and column sizes from them. CreateGrid, Serialize and CopyGrid fill the list, holding one
 * reference on each cell, and ReleaseCells gives those references back. UpdateComp refreshes the
 * cells and then has UpdateArea rebuild what depends on them. Moves, scalings and rotations go to
 * the cells as well as to the base shape, because the next update takes the geometry from the
 * cells. Drawing paints the fill, the cells and the grid lines in that order.
 */
#include "engine/controls/FOGridShape.h"

#include "engine/controls/FOGridCellObject.h"
#include "engine/controls/FOGridFlagsEdit.h"
#include "engine/controls/FOTableMinPropDlg.h"
#include "engine/shapes/FOCompProperties.h"
#include "engine/base/FOGeometry.h"
#include "engine/shapes/FOShapeMembers.h"
#include "framework/Archive.h"
#include "framework/DC.h"
#include "framework/WinApp.h"

#include <cstdlib>
#include <memory>

IMPLEMENT_SERIAL(CFOGridShape, CFODrawPortsShape, 0)

namespace {
const int kGridType = 42;
const int kDefaultSize = 4;
// Cells count as hit this close to their area.
const int kCellHitTolerance = 8;
// How close to a column's right border a point must be to be on it.
const int kBorderReach = 2;

[[noreturn]] void ThrowDamaged()
{
    AfxThrowArchiveException(CArchiveException::badIndex);
}

// Truncated toward zero, as the layout's integer arithmetic is.
int Part(int nLength, int nIndex, int nCount)
{
    // The product is formed in double, so a long side times a large index cannot overflow an int
    // before the division.
    return static_cast<int>(static_cast<double>(nIndex) * nLength / nCount);
}

CRect UnionOf(const CRect& a, const CRect& b)
{
    POINT out[2];
    FOUnionRect(out, a.left, a.top, a.right, a.bottom, b.left, b.top, b.right, b.bottom);
    return CRect(out[0].x, out[0].y, out[1].x, out[1].y);
}

void ReleaseAll(std::vector<CFODrawShape*>& cells)
{
    for (CFODrawShape* pCell : cells)
        if (pCell)
            pCell->Release();
    cells.clear();
}

// Whether a stored grid's counts can describe a table: no negative count,
// the cells exactly rows x columns, and no rows or columns without cells
// (their size lists are allocated from the counts).
bool CountsAgree(int nRows, int nColumns, int nCells)
{
    if (nRows < 0 || nColumns < 0 || nCells < 0)
        return false;
    // Multiplied in 64 bits: 65536 rows by 65536 columns would wrap to 0 in 32 bits and seem to
    // agree with a count of 0 cells.
    if (static_cast<long long>(nRows) * nColumns != nCells)
        return false;
    // A record of 0 rows, 5 columns and 0 cells passes the product test above and is turned away
    // here.
    return nCells > 0 || (nRows == 0 && nColumns == 0);
}
}

CFOGridShape::CFOGridShape()
    : m_bGridLines(TRUE), m_bHeaderRow(FALSE), m_bHeaderColumn(FALSE), m_bHitCells(TRUE), m_nRows(0), m_nColumns(0),
      m_nCells(0)
{
    if (CFOCompProperties* pRecord = GetDefaultProperty())
    {
        pRecord->SetType(kGridType);
        pRecord->SetFillColor(RGB(255, 255, 255));
        pRecord->SetPenColor(::GetSysColor(COLOR_BTNFACE));
    }
    m_bFill = TRUE;
    m_bLine = TRUE;
    m_bShadow = TRUE;
    m_bRotatable = TRUE;
}

CFOGridShape::CFOGridShape(const CFOGridShape& source)
    : CFODrawPortsShape(source), m_bGridLines(TRUE), m_bHeaderRow(FALSE), m_bHeaderColumn(FALSE), m_bHitCells(TRUE),
      m_nRows(0), m_nColumns(0), m_nCells(0)
{
    CopyGrid(source);
}

CFOGridShape& CFOGridShape::operator=(const CFOGridShape& source)
{
    // Assigning a grid to itself must stop here, since CopyGrid releases the target's cells before
    // it reads the source's.
    if (this == &source)
        return *this;
    CFODrawPortsShape::CopyFrom(source);
    CopyGrid(source);
    return *this;
}

CFOGridShape::~CFOGridShape()
{
    ReleaseCells();
}

// Makes a deep copy: each cell is duplicated through its own virtual Copy, so a cell of a derived
// class keeps its class, and the two grids share no cells.
void CFOGridShape::CopyGrid(const CFOGridShape& source)
{
    ReleaseCells();
    m_nRows = source.m_nRows;
    m_nColumns = source.m_nColumns;
    m_nCells = source.m_nCells;
    m_bGridLines = source.m_bGridLines;
    m_bHeaderRow = source.m_bHeaderRow;
    m_bHeaderColumn = source.m_bHeaderColumn;
    m_bHitCells = source.m_bHitCells;
    m_cells.reserve(source.m_cells.size());
    for (CFODrawShape* pCell : source.m_cells)
    {
        CFODrawShape* pCopy = pCell ? pCell->Copy() : nullptr;
        if (pCopy)
            pCopy->AddRef();
        // A null is pushed as well, so that every later cell keeps its index and with it its row
        // and column.
        m_cells.push_back(pCopy);
    }
    m_rowHeights = source.m_rowHeights;
    m_columnWidths = source.m_columnWidths;
    RebuildSizes();
}

void CFOGridShape::ReleaseCells()
{
    // The row, column and cell counts are left as they are, so a caller that goes on using the
    // grid sets them afterwards. GetCellAt also checks the list's own size, which covers the time
    // in between.
    ReleaseAll(m_cells);
}

void CFOGridShape::Serialize(CArchive& ar)
{
    CFODrawPortsShape::Serialize(ar);
    if (ar.IsStoring())
    {
        // The four flags, the three counts and then the cells in row-major order; the reading half
        // below has to take them in exactly this order. Row and column sizes are not stored.
        ar << m_bHitCells << m_bGridLines << m_bHeaderRow << m_bHeaderColumn;
        ar << m_nRows << m_nColumns << m_nCells;
        for (int i = 0; i < m_nCells; ++i)
            ar << static_cast<const CObject*>(GetCellAt(i));
        return;
    }

    // Read into locals first, so that the grid's flags and counts change only together with its
    // cells, once all of those have been read.
    BOOL bHitCells = TRUE, bGridLines = TRUE, bHeaderRow = FALSE, bHeaderColumn = FALSE;
    int nRows = 0, nColumns = 0, nCells = 0;
    ar >> bHitCells >> bGridLines >> bHeaderRow >> bHeaderColumn;
    ar >> nRows >> nColumns >> nCells;
    if (!CountsAgree(nRows, nColumns, nCells))
        ThrowDamaged();

    // Read into a list of their own: a record that ends early leaves the
    // grid as it was. Cells are taken one at a time, so a count larger
    // than the data runs into the end of the data, not out of memory.
    std::vector<CFODrawShape*> cells;
    try
    {
        for (int i = 0; i < nCells; ++i)
        {
            CFODrawShape* pCell = static_cast<CFODrawShape*>(ar.ReadOwnedObject(RUNTIME_CLASS(CFODrawShape)));
            if (!pCell)
                ThrowDamaged();
            // This reference is the one the grid will own; if a later cell fails to load, the
            // handler below gives it back for all cells read so far.
            pCell->AddRef();
            cells.push_back(pCell);
            pCell->UpdateComp();
        }
    }
    catch (...)
    {
        ReleaseAll(cells);
        throw;
    }

    ReleaseCells();
    m_cells.swap(cells);
    m_bHitCells = bHitCells;
    m_bGridLines = bGridLines;
    m_bHeaderRow = bHeaderRow;
    m_bHeaderColumn = bHeaderColumn;
    m_nRows = nRows;
    m_nColumns = nColumns;
    m_nCells = nCells;
    // The sizes start at zero with one entry for each row and column, and RebuildSizes fills them
    // from the rectangles of the cells just read.
    m_rowHeights.assign(static_cast<size_t>(nRows), 0);
    m_columnWidths.assign(static_cast<size_t>(nColumns), 0);
    RebuildSizes();
    UpdateComp();
}

BOOL CFOGridShape::SaveToFile(LPCTSTR lpszPathName)
{
    CWaitCursor wait;
    return CFODrawPortsShape::SaveToFile(lpszPathName);
}

BOOL CFOGridShape::LoadFromFile(LPCTSTR lpszPathName)
{
    CWaitCursor wait;
    return CFODrawPortsShape::LoadFromFile(lpszPathName);
}

void CFOGridShape::Create(const RECT& rcPos, CString strCaption)
{
    CreateGrid(rcPos, kDefaultSize, kDefaultSize, strCaption);
}

void CFOGridShape::CreateGrid(const RECT& rcPos, int nRows, int nColumns, CString strCaption)
{
    // One bad count empties the whole table, so 3 rows by 0 columns becomes 0 by 0. This keeps the
    // counts in the form CountsAgree accepts when the grid is loaded again.
    if (nRows < 1 || nColumns < 1)
        nRows = nColumns = 0;
    SetPointCount(4);
    SetCornerPoints(rcPos);
    if (CFOCompProperties* pRecord = GetDefaultProperty())
        pRecord->SetCaption(strCaption);
    m_rcPosition = rcPos;
    ReleaseCells();
    m_nRows = nRows;
    m_nColumns = nColumns;
    m_nCells = nRows * nColumns;
    BakeMatrix();

    const int w = rcPos.right - rcPos.left, h = rcPos.bottom - rcPos.top;
    // Even shares as a first value, guarded against dividing by zero rows. The cells below are cut
    // with truncated edges and may differ by a unit, and UpdateComp at the end replaces these
    // values with the cells' real sizes when the grid has an area.
    m_rowHeights.assign(static_cast<size_t>(nRows), nRows ? FORound(static_cast<double>(h) / nRows) : 0);
    m_columnWidths.assign(static_cast<size_t>(nColumns), nColumns ? FORound(static_cast<double>(w) / nColumns) : 0);
    m_cells.reserve(static_cast<size_t>(m_nCells));
    for (int i = 0; i < m_nCells; ++i)
    {
        const int r = i / nColumns, c = i % nColumns;
        // Both edges of a cell come from Part, so a cell's right edge is exactly the next cell's
        // left edge and rounding leaves no gap. A width of 10 in 4 columns gives edges at 0, 2, 5,
        // 7 and 10, that is, cells 2, 3, 2 and 3 wide.
        const CRect rcCell(rcPos.left + Part(w, c, nColumns), rcPos.top + Part(h, r, nRows),
                           rcPos.left + Part(w, c + 1, nColumns), rcPos.top + Part(h, r + 1, nRows));
        CFOGridCellObject* pCell = new CFOGridCellObject;
        pCell->Create(rcCell, L"Label");
        pCell->AddRef();
        pCell->FitToRect(rcCell);
        m_cells.push_back(pCell);
    }
    UpdateComp();
}

CRect CFOGridShape::SpanCells() const
{
    CRect rc(0, 0, 0, 0);
    for (CFODrawShape* pCell : m_cells)
        if (pCell)
            rc = UnionOf(rc, pCell->GetPositionRect());
    return rc;
}

void CFOGridShape::SetCornersFrom(const RECT& rc)
{
    const POINT corners[4] = {{rc.left, rc.top}, {rc.right, rc.top}, {rc.right, rc.bottom}, {rc.left, rc.bottom}};
    SetPoints(corners, 4);
    m_rcPosition = rc;
}

// Collects the cells' areas into the grid's and, in the same pass, the rectangle that spans them.
// The corner points are then set from that rectangle, so the outline follows the cells and not the
// other way round. A null area skips all of this, the corners and sizes included.
void CFOGridShape::UpdateArea(CFOArea* pArea)
{
    if (!pArea)
        return;
    pArea->RemoveAll();
    CRect rc(0, 0, 0, 0);
    for (CFODrawShape* pCell : m_cells)
    {
        if (!pCell)
            continue;
        CFOArea cellArea;
        pCell->UpdateArea(&cellArea);
        pArea->Append(cellArea);
        rc = UnionOf(rc, pCell->GetPositionRect());
    }
    // A grid without cells keeps the corners it has; there is nothing to derive them from.
    if (!m_cells.empty())
        SetCornersFrom(rc);
    RebuildSizes();
}

void CFOGridShape::UpdateComp()
{
    // The cells go first, because UpdateArea reads their areas and rectangles.
    for (CFODrawShape* pCell : m_cells)
        if (pCell)
            pCell->UpdateComp();
    UpdateArea(GetArea());
}

void CFOGridShape::UpdateRectFromPoints()
{
    // With cells present the usual direction is reversed: the points are computed from the cells'
    // rectangles. Only an empty grid lets the base class work from its points.
    if (m_cells.empty())
    {
        CFODrawPortsShape::UpdateRectFromPoints();
        return;
    }
    SetCornersFrom(SpanCells());
}

CRect CFOGridShape::GetPointsBoundRect() const
{
    if (m_cells.empty())
        return CFODrawPortsShape::GetPointsBoundRect();
    return SpanCells();
}

CRect CFOGridShape::GetTrackBoundRect() const
{
    if (m_cells.empty())
        return CFODrawPortsShape::GetTrackBoundRect();
    CRect rc(0, 0, 0, 0);
    for (CFODrawShape* pCell : m_cells)
        if (pCell)
            rc = UnionOf(rc, pCell->GetTrackBoundRect());
    rc.NormalizeRect();
    return rc;
}

// Each cell writes its size into its row and its column, so the last cell visited decides: a row's
// height comes from its rightmost cell and a column's width from its bottom one. Entries whose
// cells are all null keep their former value unless the count has changed.
void CFOGridShape::RebuildSizes()
{
    if (m_rowHeights.size() != static_cast<size_t>(m_nRows))
        m_rowHeights.assign(static_cast<size_t>(m_nRows), 0);
    if (m_columnWidths.size() != static_cast<size_t>(m_nColumns))
        m_columnWidths.assign(static_cast<size_t>(m_nColumns), 0);
    for (int i = 0; i < m_nCells; ++i)
    {
        CFODrawShape* pCell = GetCellAt(i);
        if (!pCell)
            continue;
        int r = 0, c = 0;
        GetCellRowCol(i, r, c);
        const CRect& rc = pCell->GetPositionRect();
        m_columnWidths[static_cast<size_t>(c)] = rc.Width();
        m_rowHeights[static_cast<size_t>(r)] = rc.Height();
    }
}

int CFOGridShape::GetRowHeight(int nRow) const
{
    return nRow >= 0 && nRow < static_cast<int>(m_rowHeights.size()) ? m_rowHeights[static_cast<size_t>(nRow)] : 0;
}

int CFOGridShape::GetColumnWidth(int nColumn) const
{
    return nColumn >= 0 && nColumn < static_cast<int>(m_columnWidths.size())
               ? m_columnWidths[static_cast<size_t>(nColumn)]
               : 0;
}

CFODrawShape* CFOGridShape::Copy() const
{
    return new CFOGridShape(*this);
}

// --- indices ---

CFODrawShape* CFOGridShape::GetCellAt(int nIndex) const
{
    // A negative index is answered with null, which lets GetCell pass on the -1 of GetCellIndex
    // without a check of its own.
    if (nIndex < 0 || nIndex >= m_nCells || nIndex >= static_cast<int>(m_cells.size()))
        return nullptr;
    return m_cells[static_cast<size_t>(nIndex)];
}

int CFOGridShape::GetCellIndex(int nRow, int nColumn) const
{
    if (nRow < 0 || nRow >= m_nRows || nColumn < 0 || nColumn >= m_nColumns)
        return -1;
    // Cells are numbered along the rows. In a table of 4 columns, row 2, column 3 is 2 * 4 + 3 =
    // 11, and GetCellRowCol turns 11 back into 11 / 4 = 2 and 11 % 4 = 3.
    return nRow * m_nColumns + nColumn;
}

CFODrawShape* CFOGridShape::GetCell(int nRow, int nColumn) const
{
    return GetCellAt(GetCellIndex(nRow, nColumn));
}

void CFOGridShape::GetCellRowCol(int nIndex, int& nRow, int& nColumn) const
{
    if (nIndex < 0 || nIndex >= m_nCells || m_nColumns <= 0)
    {
        nRow = nColumn = -1;
        return;
    }
    nRow = nIndex / m_nColumns;
    nColumn = nIndex % m_nColumns;
}

CFODrawShape* CFOGridShape::HitCell(int x, int y)
{
    if (!m_bHitCells)
        return nullptr;
    // The first match in row-major order wins. As the tolerance reaches past a cell's area, a
    // point just beyond a shared border can still be answered with the left or upper cell.
    for (CFODrawShape* pCell : m_cells)
        if (pCell && pCell->IsKindOf(RUNTIME_CLASS(CFOStaticShape)) && pCell->PtInShape(x, y, kCellHitTolerance))
            return pCell;
    return nullptr;
}

// The walk stops at the first border at or right of x; the point is on that
// border, or on the one before it, when it lies within reach.
int CFOGridShape::ColumnBorderAt(int x, int y)
{
    const CRect rc = GetRect();
    // Borders can be found only within the height of the first row, both ends included, and not
    // left of the table.
    if (m_nColumns <= 0 || y > rc.top + GetRowHeight(0) || y < rc.top || x < rc.left)
        return -1;
    int d = rc.left + GetColumnWidth(0);
    int i = 1;
    // On leaving the loop, d is the right border of column i - 1. With three columns 50 wide
    // starting at 0, x = 99 stops at d = 100 with i = 2, one unit away, and gives column 1.
    while (d < x && i < m_nColumns)
    {
        d += GetColumnWidth(i);
        ++i;
    }
    if (std::abs(d - x) < kBorderReach)
        return i - 1;
    // Catches a point just right of the border already passed: x = 51 also stops at d = 100, but
    // lies 1 unit beyond 50 and gives column 0. The walk went past that border, so the difference
    // is positive and needs no abs.
    if (i >= 2 && x - (d - GetColumnWidth(i - 1)) < kBorderReach)
        return i - 2;
    return -1;
}

// --- properties ---

BOOL CFOGridShape::SetPropValueAll(const int& nPropId, const FO_VALUE& value)
{
    // The cells take the value first, but the result reports only whether the grid itself accepted
    // it.
    for (CFODrawShape* pCell : m_cells)
        if (pCell)
            FOMembers::SetPropDeep(pCell, nPropId, value, TRUE);
    return SetPropValue(nPropId, value);
}

BOOL CFOGridShape::GetOwnPropValue(FO_VALUE& value, const int& nPropId) const
{
    return GetPropValue(value, nPropId);
}

BOOL CFOGridShape::GetCellPropValue(int nIndex, FO_VALUE& value, const int& nPropId) const
{
    CFODrawShape* pCell = GetCellAt(nIndex);
    return pCell ? pCell->GetPropValue(value, nPropId) : FALSE;
}

BOOL CFOGridShape::SetCellPropValue(int nIndex, const int& nPropId, const FO_VALUE& value)
{
    CFODrawShape* pCell = GetCellAt(nIndex);
    return pCell ? pCell->SetPropValue(nPropId, value) : FALSE;
}

BOOL CFOGridShape::SetRowPropValue(int nRow, const int& nPropId, const FO_VALUE& value)
{
    // A row outside the table yields no cells, so nothing changes and the answer is still TRUE;
    // SetColumnPropValue behaves the same way.
    for (int c = 0; c < m_nColumns; ++c)
        if (CFODrawShape* pCell = GetCell(nRow, c))
            pCell->SetPropValue(nPropId, value);
    return TRUE;
}

BOOL CFOGridShape::SetColumnPropValue(int nColumn, const int& nPropId, const FO_VALUE& value)
{
    for (int r = 0; r < m_nRows; ++r)
        if (CFODrawShape* pCell = GetCell(r, nColumn))
            pCell->SetPropValue(nPropId, value);
    return TRUE;
}

// --- geometry: the cells move with the grid ---

void CFOGridShape::Offset(POINT ptOffset)
{
    // Moving the base shape alone would not last: the next UpdateArea sets the corners from the
    // cells and would pull the outline back to them. The same holds for scaling.
    for (CFODrawShape* pCell : m_cells)
        if (pCell)
            pCell->Offset(ptOffset);
    CFODrawPortsShape::Offset(ptOffset);
}

void CFOGridShape::TrackOffset(POINT ptOffset)
{
    for (CFODrawShape* pCell : m_cells)
        if (pCell)
            pCell->TrackOffset(ptOffset);
    CFODrawPortsShape::TrackOffset(ptOffset);
}

void CFOGridShape::ResetTrackPoints()
{
    for (CFODrawShape* pCell : m_cells)
        if (pCell)
            pCell->ResetTrackPoints();
    CFODrawPortsShape::ResetTrackPoints();
}

void CFOGridShape::Scale(double sx, double sy, double cx, double cy)
{
    for (CFODrawShape* pCell : m_cells)
        if (pCell)
            pCell->Scale(sx, sy, cx, cy);
    CFODrawPortsShape::Scale(sx, sy, cx, cy);
}

void CFOGridShape::TrackScale(double sx, double sy, double cx, double cy)
{
    for (CFODrawShape* pCell : m_cells)
        if (pCell)
            pCell->TrackScale(sx, sy, cx, cy);
    CFODrawPortsShape::TrackScale(sx, sy, cx, cy);
}

BOOL CFOGridShape::MovePoint(int nIndex, int dx, int dy)
{
    CFODrawPortsShape::MovePoint(nIndex, dx, dy);
    for (CFODrawShape* pCell : m_cells)
        if (pCell)
            pCell->MovePoint(nIndex, dx, dy);
    return TRUE;
}

void CFOGridShape::Rotate(int nAngle, double cx, double cy)
{
    // Cells turn about the centre given for the whole grid, not their own, so they keep their
    // arrangement. A cell that may not be rotated is left where it is.
    for (CFODrawShape* pCell : m_cells)
        if (pCell && pCell->IsRotatable())
            pCell->Rotate(nAngle, cx, cy);
    CFODrawPortsShape::Rotate(nAngle, cx, cy);
}

void CFOGridShape::TrackRotate(int nAngle, double cx, double cy)
{
    for (CFODrawShape* pCell : m_cells)
        if (pCell && pCell->IsRotatable())
            pCell->TrackRotate(nAngle, cx, cy);
    CFODrawPortsShape::TrackRotate(nAngle, cx, cy);
}

BOOL CFOGridShape::TrackMovePoint(int nIndex, int dx, int dy)
{
    if (nIndex < 0 || nIndex >= GetTrackPointCount())
        return FALSE;
    // Starts from the committed point, not the tracked one, so dx and dy are the whole distance
    // dragged so far. For a point at x = 100, calls with dx = 5 and then dx = 8 leave the track
    // point at 108, not 113.
    const CPoint base = GetPoint(nIndex);
    SetTrackPoint(nIndex, CPoint(base.x + dx, base.y + dy));
    for (CFODrawShape* pCell : m_cells)
        if (pCell)
            pCell->TrackMovePoint(nIndex, dx, dy);
    return TRUE;
}

// --- drawing ---

void CFOGridShape::DrawFlat(CDC* pDC)
{
    DrawBody(pDC);
}

void CFOGridShape::DrawBody(CDC* pDC)
{
    if (!pDC)
        return;
    if (CFOCompProperties* pRecord = GetDefaultProperty())
        if (GetPointCount() == 4)
            FillPolygon(pDC, GetPointData(), 4, pRecord->GetFillColor(), pRecord->GetPatternColor(),
                        pRecord->GetFillType());
    // The four passes divide the table without overlap: 3 rows by 4 columns make 1 corner, 3
    // header row, 2 header column and 6 body cells, 12 in all. The lines come last so that no
    // cell's fill covers them.
    DrawCornerCell(pDC);
    DrawHeaderRow(pDC);
    DrawHeaderColumn(pDC);
    DrawBodyCells(pDC);
    DrawGridLines(pDC);
}

void CFOGridShape::DrawCellWithEdge(CDC* pDC, CFODrawShape* pCell, const RECT& rcEdge, UINT nEdge)
{
    // The edge has to come before the cell, because BF_MIDDLE fills the inside of the rectangle
    // and would wipe out the cell's text.
    if (nEdge)
    {
        RECT rc = rcEdge;
        ::DrawEdge(pDC->m_hDC, &rc, nEdge, BF_RECT | BF_MIDDLE);
    }
    pCell->OnDraw(pDC);
}

void CFOGridShape::DrawCornerCell(CDC* pDC)
{
    CFODrawShape* pCell = GetCell(0, 0);
    if (!pCell)
        return;
    CRect rc = pCell->GetPositionRect();
    // One unit wider and taller, to meet the header cells, which are shifted by one. A corner from
    // 10 to 60 is edged to 61, which is where the next header cell's edge begins.
    rc.right += 1;
    rc.bottom += 1;
    // The corner belongs to both headers, so either flag gives it an edge.
    DrawCellWithEdge(pDC, pCell, rc, (m_bHeaderRow || m_bHeaderColumn) ? EDGE_ETCHED : 0);
}

void CFOGridShape::DrawHeaderRow(CDC* pDC)
{
    for (int c = 1; c < m_nColumns; ++c)
        if (CFODrawShape* pCell = GetCell(0, c))
        {
            CRect rc = pCell->GetPositionRect();
            // The whole rectangle moves, so neighbouring header edges still touch; only the edge
            // shifts, while the cell draws itself at its own position.
            rc.OffsetRect(1, 0);
            DrawCellWithEdge(pDC, pCell, rc, m_bHeaderRow ? BDR_RAISEDINNER : 0);
        }
}

void CFOGridShape::DrawHeaderColumn(CDC* pDC)
{
    for (int r = 1; r < m_nRows; ++r)
        if (CFODrawShape* pCell = GetCell(r, 0))
        {
            CRect rc = pCell->GetPositionRect();
            rc.OffsetRect(0, 1);
            DrawCellWithEdge(pDC, pCell, rc, m_bHeaderColumn ? BDR_RAISEDINNER : 0);
        }
}

void CFOGridShape::DrawBodyCells(CDC* pDC)
{
    for (int r = 1; r < m_nRows; ++r)
        for (int c = 1; c < m_nColumns; ++c)
            if (CFODrawShape* pCell = GetCell(r, c))
                pCell->OnDraw(pDC);
}

// Evenly spaced whatever the cells' sizes; the outline draws the bottom and
// right edges.
void CFOGridShape::DrawGridLines(CDC* pDC)
{
    if (!m_bGridLines || m_nRows <= 0 || m_nColumns <= 0)
        return;
    // Uses the same division as CreateGrid, so on a freshly made table the lines fall on the cell
    // borders. A height of 100 with 4 rows gives lines at 0, 25, 50 and 75 from the top. No pen is
    // selected here; the lines use the one the context holds.
    const CRect& rc = m_rcPosition;
    const int w = rc.Width(), h = rc.Height();
    HDC hdc = pDC->m_hDC;
    for (int i = 0; i < m_nRows; ++i)
    {
        const int y = rc.top + Part(h, i, m_nRows);
        ::MoveToEx(hdc, rc.left, y, nullptr);
        ::LineTo(hdc, rc.right, y);
    }
    for (int j = 0; j < m_nColumns; ++j)
    {
        const int x = rc.left + Part(w, j, m_nColumns);
        ::MoveToEx(hdc, x, rc.top, nullptr);
        ::LineTo(hdc, x, rc.bottom);
    }
}

void CFOGridShape::DrawFocusOutline(CDC* pDC)
{
    if (!pDC || m_points.empty())
        return;
    FOMembers::DrawOutline(m_points, pDC);
}

// --- the Table Setting dialog ---

// The dialog edits its own copy of the flags; OK hands a change to the page
// as one undoable step, so that undo brings the old look back and the page
// knows it has to be saved. A grid on no page takes the flags directly.
void CFOGridShape::DoCustomProperty()
{
    CFOTableMinPropDlg dlg(GetOwnerWnd());
    const FOGridFlags before = FOGridFlags::Of(*this);
    dlg.m_bColumnHeader = before.bColumnHeader;
    dlg.m_bRowHeader = before.bRowHeader;
    dlg.m_bGridLine = before.bGridLines;
    if (dlg.DoModal() != IDOK)
        return;
    const FOGridFlags after{dlg.m_bColumnHeader, dlg.m_bRowHeader, dlg.m_bGridLine};
    // Flags are compared by truth value, so two different non-zero values count as equal. OK
    // without a real change leaves no empty step to undo.
    if (after == before)
        return;
    // The new flags must not be set here as well when there is a page: the edit's Apply reads the
    // old flags from the grid, and would then remember the new ones as old.
    if (CFOShapePage* pPage = GetOwnerPage())
        pPage->RecordShapeEdit(this, std::make_unique<CFOGridFlagsEdit>(after));
    else
        after.ApplyTo(*this);
}
