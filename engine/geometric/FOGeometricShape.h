// The family of ready-made outline shapes (type codes 51-71): shapes with
// one centre port whose only own work is to lay out their outline once, in
// the rectangle they are created in. Everything after that (moving,
// scaling, rotating, filling, shadow, undo) acts on the points through the
// shape's matrix, and a stored shape keeps the points it was saved with:
// loading never lays the outline out again. The members store exactly the
// record of a shape with ports.
//
// The shared bodies here draw, shadow and hit-test the points as one
// polygon; the cube, bevel, corner and can replace them with their faces.
#pragma once

#include "engine/shapes/FODrawPortsShape.h"

class CFOGeometricShape : public CFODrawPortsShape
{
    DECLARE_DYNAMIC(CFOGeometricShape)
public:
    ~CFOGeometricShape() override;

    // Saving and loading the shape alone show the wait cursor.
    BOOL SaveToFile(LPCTSTR lpszPathName) override;
    BOOL LoadFromFile(LPCTSTR lpszPathName) override;
    // Lays the outline out in rcPos as given (not normalised), sets the
    // caption, commits the points and adds the centre port. Outlines that
    // reach beyond the rectangle (the callouts) widen the position.
    void Create(const RECT& rcPos, CString strCaption) override;
    // One closed polygon through the points; the position follows it.
    void UpdateArea(CFOArea* pArea) override;
    // Both are the filled polygon of the points.
    void DrawFlat(CDC* pDC) override;
    void DrawBody(CDC* pDC) override;

    // The type code whose outline rule this class lays out.
    virtual int GetOutlineType() const = 0;

protected:
    // Type code, white fill and the rotatable flag; with bDefaultStyle the
    // program's default shape style is copied over them.
    CFOGeometricShape(int nType, bool bDefaultStyle);
    CFOGeometricShape(const CFOGeometricShape& source);

    // The points' bounding box as a closed four-corner polygon: the hit
    // area of the shapes drawn in faces.
    void BuildBoundingBoxArea(CFOArea* pArea);
};

// One simple member: its outline drawn as one polygon.
#define FO_DECLARE_OUTLINE_SHAPE(class_name)                                                                      \
    class class_name : public CFOGeometricShape                                                                   \
    {                                                                                                             \
        DECLARE_SERIAL(class_name)                                                                                \
    public:                                                                                                       \
        class_name();                                                                                             \
        class_name(const class_name& source);                                                                     \
        ~class_name() override;                                                                                   \
        CFODrawShape* Copy() const override;                                                                      \
        int GetOutlineType() const override;                                                                      \
    };

// The members' constructors, copy and type code.
#define FO_IMPLEMENT_OUTLINE_SHAPE(class_name, type_code, default_style)                                          \
    IMPLEMENT_SERIAL(class_name, CFOGeometricShape, VERSIONABLE_SCHEMA | 3)                                       \
    class_name::class_name() : CFOGeometricShape(type_code, default_style)                                        \
    {                                                                                                             \
    }                                                                                                             \
    class_name::class_name(const class_name& source) : CFOGeometricShape(source)                                  \
    {                                                                                                             \
    }                                                                                                             \
    class_name::~class_name()                                                                                     \
    {                                                                                                             \
    }                                                                                                             \
    CFODrawShape* class_name::Copy() const                                                                        \
    {                                                                                                             \
        return new class_name(*this);                                                                             \
    }                                                                                                             \
    int class_name::GetOutlineType() const                                                                        \
    {                                                                                                             \
        return type_code;                                                                                         \
    }
