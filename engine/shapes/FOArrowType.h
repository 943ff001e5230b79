// Line-end kinds: 0 no line end, 1-39 one line-end figure each (the figures
// come with the line shapes). A shape keeps them in its attribute record
// with their sizes.
#pragma once

typedef int FOArrowType;

enum
{
    FO_ARROW_NONE = 0,
    FO_ARROW_SOLID = 3, // the solid arrow the drawing tools put at line ends
    FO_ARROW_LAST = 39,
};
