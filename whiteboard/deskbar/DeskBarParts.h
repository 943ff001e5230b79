// The desk-bar library's parts that live for the whole run, for the
// application to wire: the desk bar, and the drawing tool bar with the
// text-format and shapes-and-gallery bars.
#pragma once

class IDeskBarLink;
class IDrawToolBarLink;

IDeskBarLink& DeskBarPart();
IDrawToolBarLink& DrawToolBarPart();
