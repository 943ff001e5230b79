// The table shape (type 42): a rectangle divided into rows and columns of
// cells, each cell a text shape of its own that the user edits in place.
// The top row and the left column can be drawn raised as headers, and grid
// lines can be drawn over the table. The grid's rectangle and its four
// corner points always follow the cells.
#pragma once

#include "engine/base/FOShapeKinds.h"
#include "engine/shapes/FODrawPortsShape.h"

#include <vector>

class CFOGridShape : public CFODrawPortsShape, public IFOGridCells
{
    DECLARE_SERIAL(CFOGridShape)
public:
    CFOGridShape();
    // New cells (each cell copied), not shared ones.
    CFOGridShape(const CFOGridShape& source);
    CFOGridShape& operator=(const CFOGridShape& source);
    // Drops the grid's reference on every cell.
    ~CFOGridShape() override;

    // The ports-shape record, the four flags, the counts and every cell as
    // an archived object. A record whose counts disagree is refused before
    // anything is read of its cells.
    void Serialize(CArchive& ar) override;
    BOOL SaveToFile(LPCTSTR lpszPathName) override;
    BOOL LoadFromFile(LPCTSTR lpszPathName) override;
    // A 4 x 4 grid.
    void Create(const RECT& rcPos, CString strCaption) override;
    // The cells' areas, one after the other; the position and points span
    // the cells.
    void UpdateArea(CFOArea* pArea) override;
    void UpdateComp() override;
    CFODrawShape* Copy() const override;
    void Scale(double sx, double sy, double cx, double cy) override;
    void TrackScale(double sx, double sy, double cx, double cy) override;
    void Rotate(int nAngle, double cx, double cy) override;
    void TrackRotate(int nAngle, double cx, double cy) override;
    BOOL MovePoint(int nIndex, int dx, int dy) override;
    using CFODrawPortsShape::Offset;
    void Offset(POINT ptOffset) override;
    // The Table Setting dialog.
    void DoCustomProperty() override;
    void DrawFlat(CDC* pDC) override;
    void DrawBody(CDC* pDC) override;
    void DrawFocusOutline(CDC* pDC) override;
    void UpdateRectFromPoints() override;
    BOOL TrackMovePoint(int nIndex, int dx, int dy) override;
    using CFODrawPortsShape::TrackOffset;
    void TrackOffset(POINT ptOffset) override;
    void ResetTrackPoints() override;
    CRect GetTrackBoundRect() const override;
    CRect GetPointsBoundRect() const override;

    // rows x columns cells over rcPos, each captioned "Label". Counts
    // below 1 make an empty grid.
    virtual void CreateGrid(const RECT& rcPos, int nRows, int nColumns, CString strCaption);
    // The first text cell (in index order) whose area holds the point
    // within 8 units, while cell hit testing is on; else null.
    virtual CFODrawShape* HitCell(int x, int y);
    // The column whose right border lies at x, for a point in the top row
    // band; else -1.
    virtual int ColumnBorderAt(int x, int y);
    virtual void ReleaseCells();
    // Both -1 for an index outside the cells.
    virtual void GetCellRowCol(int nIndex, int& nRow, int& nColumn) const;
    // -1 when the row or the column is outside the grid.
    virtual int GetCellIndex(int nRow, int nColumn) const;
    // Each column's width and each row's height from its cells.
    virtual void RebuildSizes();
    // Null outside the grid.
    virtual CFODrawShape* GetCell(int nRow, int nColumn) const;
    virtual CFODrawShape* GetCellAt(int nIndex) const;
    virtual void DrawCornerCell(CDC* pDC);
    virtual void DrawHeaderRow(CDC* pDC);
    virtual void DrawHeaderColumn(CDC* pDC);
    virtual void DrawBodyCells(CDC* pDC);
    virtual void DrawGridLines(CDC* pDC);
    virtual int GetRowCount() const { return m_nRows; }
    virtual int GetColumnCount() const { return m_nColumns; }
    int GetCellCount() const override { return m_nCells; }
    // Every cell (containers to their own deep setter), then the grid; the
    // grid's result.
    virtual BOOL SetPropValueAll(const int& nPropId, const FO_VALUE& value);
    virtual BOOL GetOwnPropValue(FO_VALUE& value, const int& nPropId) const;
    virtual BOOL GetCellPropValue(int nIndex, FO_VALUE& value, const int& nPropId) const;
    virtual BOOL SetCellPropValue(int nIndex, const int& nPropId, const FO_VALUE& value);
    virtual BOOL SetRowPropValue(int nRow, const int& nPropId, const FO_VALUE& value);
    virtual BOOL SetColumnPropValue(int nColumn, const int& nPropId, const FO_VALUE& value);

    // The page model's view of the cells.
    CFODrawShape* GetCell(int nIndex) const override { return GetCellAt(nIndex); }

    int GetRowHeight(int nRow) const;
    int GetColumnWidth(int nColumn) const;

    BOOL m_bGridLines;
    BOOL m_bHeaderRow;
    BOOL m_bHeaderColumn;
    BOOL m_bHitCells;

private:
    void CopyGrid(const CFOGridShape& source);
    // The four corners of rc as the grid's points.
    void SetCornersFrom(const RECT& rc);
    CRect SpanCells() const;
    // OnDraw of the cell at (row, column), with an edge of the given kind
    // drawn first over rcEdge when nEdge is not 0.
    void DrawCellWithEdge(CDC* pDC, CFODrawShape* pCell, const RECT& rcEdge, UINT nEdge);

    int m_nRows;
    int m_nColumns;
    int m_nCells;
    // Row-major; each entry holds one reference.
    std::vector<CFODrawShape*> m_cells;
    std::vector<int> m_rowHeights;
    std::vector<int> m_columnWidths;
};
