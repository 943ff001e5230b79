// Making shapes by their registered class names, so the page model can make
// every kind of shape that is linked into the engine without depending on
// each class at build time.
#pragma once

class CFODrawShape;

// A new shape of the class registered under the name, holding one
// reference for the caller; null when no such shape class is linked in.
CFODrawShape* FONewShapeByName(const char* className);
// Whether the shape's class is the named class or derives from it.
bool FOIsShapeOfClass(const CFODrawShape* pShape, const char* className);
