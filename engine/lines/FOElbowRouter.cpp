#include "engine/lines/FOElbowRouter.h"

#include "engine/base/FOGeometry.h"

#include <algorithm>
#include <cstdlib>

namespace {
const int kMargin = 50;

// Handle kinds of the cells, by y code (rows) and x code (columns).
const int kCellHandles[5][5] = {
    {0, 0, 1, 2, 2},
    {0, 0, 1, 2, 2},
    {7, 7, 8, 3, 3},
    {6, 6, 5, 4, 4},
    {6, 6, 5, 4, 4},
};

struct Cell
{
    int x;
    int y;
};

bool SameDirection(POINT a, POINT b)
{
    return a.x == b.x && a.y == b.y;
}

int Clamp(int v)
{
    return std::min(4, std::max(0, v));
}

// Codes 1 and 3 for the smaller and larger coordinate; 2 plus the direction
// when both coordinates are equal.
void EndCodes(int first, int last, int startStep, int endStep, int& firstCode, int& lastCode)
{
    if (first < last)
    {
        firstCode = 1;
        lastCode = 3;
    }
    else if (first > last)
    {
        firstCode = 3;
        lastCode = 1;
    }
    else
    {
        firstCode = 2 + startStep;
        lastCode = 2 + endStep;
    }
}

// Cell codes taken as coordinates: whether the ray stubs from a along da and
// from b along db cross.
bool StubsCross(Cell a, POINT da, Cell b, POINT db)
{
    const int ax2 = a.x + 10 * da.x, ay2 = a.y + 10 * da.y;
    const int bx2 = b.x + 10 * db.x, by2 = b.y + 10 * db.y;
    return FOSideOfLine(b.x, b.y, bx2, by2, a.x, a.y) != FOSideOfLine(b.x, b.y, bx2, by2, ax2, ay2) &&
           FOSideOfLine(a.x, a.y, ax2, ay2, b.x, b.y) != FOSideOfLine(a.x, a.y, ax2, ay2, bx2, by2);
}

// D parallel to E: turn towards the target cell.
POINT TurnTowards(POINT d, Cell at, Cell target)
{
    if (d.x > 0)
        return at.y < target.y ? POINT{0, 1} : POINT{0, -1};
    if (d.x < 0)
        return at.y >= target.y ? POINT{0, -1} : POINT{0, 1};
    if (d.y > 0)
        return at.x < target.x ? POINT{1, 0} : POINT{-1, 0};
    return at.x >= target.x ? POINT{-1, 0} : POINT{1, 0};
}
}

POINT FOHandlePointOf(const RECT& rc, int nKind)
{
    const int cx = (rc.left + rc.right) / 2, cy = (rc.top + rc.bottom) / 2;
    switch (nKind)
    {
    case 0: return POINT{rc.left, rc.top};
    case 1: return POINT{cx, rc.top};
    case 2: return POINT{rc.right, rc.top};
    case 3: return POINT{rc.right, cy};
    case 4: return POINT{rc.right, rc.bottom};
    case 5: return POINT{cx, rc.bottom};
    case 6: return POINT{rc.left, rc.bottom};
    case 7: return POINT{rc.left, cy};
    default: return POINT{cx, cy};
    }
}

void FOElbowDirections(POINT first, POINT last, POINT& start, POINT& end)
{
    const int dx = last.x - first.x, dy = last.y - first.y;
    if (std::abs(dx) > std::abs(dy))
        start = dx > 0 ? POINT{1, 0} : POINT{-1, 0};
    else
        start = dy > 0 ? POINT{0, 1} : POINT{0, -1};
    end = POINT{-start.x, -start.y};
}

std::vector<POINT> FORouteElbow(POINT first, POINT last)
{
    POINT start, end;
    FOElbowDirections(first, last, start, end);
    return FORouteElbow(first, last, start, end);
}

std::vector<POINT> FORouteElbow(POINT first, POINT last, POINT start, POINT end)
{
    // Cells 0 and 5 are the end cells, 1 and 4 one step out from them; the
    // search writes its turns into the slots from 1 on, so a search that
    // runs long overwrites cell 4, as the plan always did. The last cell is
    // kept apart so that it always stays the end cell.
    Cell cells[6] = {};
    EndCodes(first.x, last.x, start.x, end.x, cells[0].x, cells[5].x);
    EndCodes(first.y, last.y, start.y, end.y, cells[0].y, cells[5].y);
    const Cell lastCell = cells[5];
    cells[1] = Cell{cells[0].x + start.x, cells[0].y + start.y};
    cells[4] = Cell{cells[5].x + end.x, cells[5].y + end.y};

    int i = 1;
    if (cells[1].y != cells[4].y && cells[1].x != cells[4].x)
    {
        POINT d = start;
        bool moved = true;
        while (i <= 4)
        {
            const bool cross = StubsCross(cells[i], d, cells[4], end);
            if (!(moved && (cross || SameDirection(d, end))))
            {
                const bool perpendicular = d.x * end.x + d.y * end.y == 0;
                d = perpendicular ? end : TurnTowards(d, cells[i], cells[4]);
                if (i + 1 > 5)
                    break;
                cells[i + 1] = cells[i];
                ++i;
                if (i > 4)
                    break;
            }
            const Cell before = cells[i];
            cells[i] = Cell{Clamp(cells[i].x + d.x), Clamp(cells[i].y + d.y)};
            moved = before.x != cells[i].x || before.y != cells[i].y;
            if (cells[i].y == cells[4].y || cells[i].x == cells[4].x)
                break;
        }
    }

    std::vector<Cell> list(cells, cells + std::min(i, 4) + 1);
    if (i < 4)
        list.push_back(cells[4]);
    list.push_back(lastCell);

    RECT box = {std::min(first.x, last.x), std::min(first.y, last.y), std::max(first.x, last.x),
                std::max(first.y, last.y)};
    std::vector<POINT> route;
    route.reserve(list.size());
    route.push_back(first);
    for (size_t k = 1; k + 1 < list.size(); ++k)
    {
        const Cell prev = list[k - 1], cell = list[k], next = list[k + 1];
        if (prev.x == next.x || prev.y == next.y)
            continue;
        RECT rc = box;
        if (cell.x == 0 || cell.x == 4)
        {
            rc.left -= kMargin;
            rc.right += kMargin;
        }
        if (cell.y == 0 || cell.y == 4)
        {
            rc.top -= kMargin;
            rc.bottom += kMargin;
        }
        const POINT corner = FOHandlePointOf(rc, kCellHandles[cell.y][cell.x]);
        const bool known = std::any_of(route.begin(), route.end(),
                                       [&](const POINT& p) { return p.x == corner.x && p.y == corner.y; });
        if (!known)
            route.push_back(corner);
    }
    route.push_back(last);
    return route;
}
