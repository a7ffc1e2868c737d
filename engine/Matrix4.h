#pragma once
#include "engine/Vec2.h"

namespace Tenvik {

// Row-major 4 x 4 matrix; points are row vectors multiplied on the left (p' = p M).
struct Matrix4 {
  float m[4][4];

  float& operator()(int row, int column) { return m[row][column]; }
  float operator()(int row, int column) const { return m[row][column]; }
};

Matrix4 operator*(const Matrix4& a, const Matrix4& b);

Matrix4* MatrixIdentity(Matrix4* out);
Matrix4* MatrixScaling(Matrix4* out, float sx, float sy);
Matrix4* MatrixRotationZ(Matrix4* out, float degrees);
// Translation by (x, y, 1): the z component is 1.
Matrix4* MatrixTranslation(Matrix4* out, float x, float y);
// Scaling about pivot with its axes turned by the angle, then rotation about pivot, then
// translation.
Matrix4* MatrixTransform2D(Matrix4* out, const Vec2& pivot, float sx, float sy, float degrees,
                           float tx, float ty);
// Left-handed orthographic projection of a width x height view centred on the origin.
Matrix4* MatrixOrthographic(Matrix4* out, float width, float height, float zNear, float zFar);
// False (and out untouched) when the matrix has no inverse.
bool MatrixInverse(Matrix4* out, const Matrix4& in);

// (v.x, v.y, 0, 1) M, first two components, no division by w.
Vec2 TransformPoint(const Vec2& v, const Matrix4& m);
// The full row vector (x, y, z, w) M.
void TransformRow(const float in[4], const Matrix4& m, float out[4]);

}  // namespace Tenvik
