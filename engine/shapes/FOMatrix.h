// Two-dimensional affine transform from a shape's base points to its current
// points. A point maps as a row vector: x' = a*x + c*y + e, y' = b*x + d*y + f.
// Every appending operation applies its step after the mapping already held.
#pragma once

#include "framework/Object.h"

class CFOMatrix : public CObject
{
    DECLARE_SERIAL(CFOMatrix)
public:
    CFOMatrix();
    CFOMatrix(const CFOMatrix& other);
    CFOMatrix& operator=(const CFOMatrix& other);

    void Reset();

    void Translate(double dx, double dy);
    void Offset(POINT p) { Translate(p.x, p.y); }
    // A zero factor would leave the matrix without an inverse, so such a scale
    // is refused: FALSE, matrix unchanged. (1, 1) changes nothing either.
    BOOL Scale(double sx, double sy);
    void RotateSinCos(double s, double co);
    // Tenths of a degree; with y pointing down a positive angle turns
    // clockwise on the screen. Quarter and half turns use exact values.
    void Rotate(double tenths);
    // Shear angles are in radians.
    void ShearX(double angle);
    void ShearY(double angle);

    // Mapped coordinates are rounded half away from zero.
    void TransformPoint(POINT& p) const;
    void TransformPoints(POINT* pts, int n) const;
    // Maps back; a matrix without inverse leaves the point as it is.
    void InverseTransformPoint(POINT& p) const;

    // The six used cells, a b c d e f, as doubles.
    void Serialize(CArchive& ar) override;

    double GetA() const { return m_m[0][0]; }
    double GetB() const { return m_m[0][1]; }
    double GetC() const { return m_m[1][0]; }
    double GetD() const { return m_m[1][1]; }
    double GetE() const { return m_m[2][0]; }
    double GetF() const { return m_m[2][1]; }
    void SetCells(double a, double b, double c, double d, double e, double f);
    BOOL IsIdentity() const;

private:
    // Rows 0-2 hold (a, b), (c, d), (e, f); the third column of the full
    // matrix is always (0, 0, 1) and is not kept (every shape has a matrix).
    double m_m[3][2];
};
