/*
 * Builds, combines and inverts 4 x 4 matrices for row vectors, so in a product the left factor
 * acts first. The builders start from MatrixIdentity, overwrite only the cells that differ and
 * return out, so calls can be nested.
 */
#include "engine/Matrix4.h"

#include <cmath>

#include "engine/MathFunctions.h"

namespace Tenvik {

Matrix4 operator*(const Matrix4& a, const Matrix4& b) {
  Matrix4 r{};
  for (int i = 0; i < 4; ++i)
    for (int j = 0; j < 4; ++j) {
      float sum = 0;
      for (int k = 0; k < 4; ++k) sum += a.m[i][k] * b.m[k][j];
      r.m[i][j] = sum;
    }
  return r;
}

Matrix4* MatrixIdentity(Matrix4* out) {
  *out = Matrix4{};
  for (int i = 0; i < 4; ++i) out->m[i][i] = 1;
  return out;
}

Matrix4* MatrixScaling(Matrix4* out, float sx, float sy) {
  MatrixIdentity(out);
  out->m[0][0] = sx;
  out->m[1][1] = sy;
  return out;
}

// A positive angle turns +x towards +y: 90 degrees takes (1, 0) to (0, 1).
Matrix4* MatrixRotationZ(Matrix4* out, float degrees) {
  float radians = DegreesToRadians(degrees);
  float c = std::cos(radians), s = std::sin(radians);
  MatrixIdentity(out);
  out->m[0][0] = c;
  out->m[0][1] = s;
  out->m[1][0] = -s;
  out->m[1][1] = c;
  return out;
}

Matrix4* MatrixTranslation(Matrix4* out, float x, float y) {
  MatrixIdentity(out);
  out->m[3][0] = x;
  out->m[3][1] = y;
  out->m[3][2] = 1;
  return out;
}

namespace {

// Leaves z at 0, unlike MatrixTranslation, whose z of 1 would add up over the several translations
// MatrixTransform2D multiplies.
Matrix4 Translation2D(float x, float y) {
  Matrix4 t;
  MatrixIdentity(&t);
  t.m[3][0] = x;
  t.m[3][1] = y;
  return t;
}

}  // namespace

Matrix4* MatrixTransform2D(Matrix4* out, const Vec2& pivot, float sx, float sy, float degrees,
                           float tx, float ty) {
  Matrix4 toPivot = Translation2D(-pivot.x, -pivot.y);
  Matrix4 fromPivot = Translation2D(pivot.x, pivot.y);
  Matrix4 rotate, unrotate, scale;
  MatrixRotationZ(&rotate, degrees);
  MatrixRotationZ(&unrotate, -degrees);
  MatrixScaling(&scale, sx, sy);
  // With pivot (0, 0), sx 2, sy 1 and 90 degrees, (0, 1) is turned back to (1, 0), stretched to
  // (2, 0) and turned to (0, 2); the rotation below then gives (-2, 0).
  Matrix4 scaling = toPivot * unrotate * scale * rotate * fromPivot;
  Matrix4 rotation = toPivot * rotate * fromPivot;
  *out = scaling * rotation * Translation2D(tx, ty);
  return out;
}

Matrix4* MatrixOrthographic(Matrix4* out, float width, float height, float zNear, float zFar) {
  MatrixIdentity(out);
  out->m[0][0] = 2.0f / width;
  out->m[1][1] = 2.0f / height;
  // Together with the cell below this maps z to (z - zNear) / (zFar - zNear), so zNear becomes 0
  // and zFar 1. The two must differ.
  out->m[2][2] = 1.0f / (zFar - zNear);
  out->m[3][2] = zNear / (zNear - zFar);
  return out;
}

bool MatrixInverse(Matrix4* out, const Matrix4& in) {
  // Gauss-Jordan elimination with partial pivoting, in double precision.
  double a[4][8];
  // The left half starts as the input and the right half as the identity; the steps that reduce
  // the left to the identity turn the right into the inverse.
  for (int i = 0; i < 4; ++i)
    for (int j = 0; j < 4; ++j) {
      a[i][j] = in.m[i][j];
      a[i][j + 4] = i == j ? 1.0 : 0.0;
    }
  for (int column = 0; column < 4; ++column) {
    // Dividing by the largest candidate keeps rounding errors small and avoids a zero on the
    // diagonal when a lower row can serve.
    int pivot = column;
    for (int row = column + 1; row < 4; ++row)
      if (std::fabs(a[row][column]) > std::fabs(a[pivot][column])) pivot = row;
    if (std::fabs(a[pivot][column]) < 1e-12) return false;
    if (pivot != column)
      for (int j = 0; j < 8; ++j) std::swap(a[pivot][j], a[column][j]);
    double divisor = a[column][column];
    for (int j = 0; j < 8; ++j) a[column][j] /= divisor;
    for (int row = 0; row < 4; ++row) {
      if (row == column) continue;
      // Saved first, because the loop below overwrites this cell when j reaches column.
      double factor = a[row][column];
      for (int j = 0; j < 8; ++j) a[row][j] -= factor * a[column][j];
    }
  }
  for (int i = 0; i < 4; ++i)
    for (int j = 0; j < 4; ++j) out->m[i][j] = static_cast<float>(a[i][j + 4]);
  return true;
}

// in and out must be different arrays, since out[0] is written before in[0] is read for the next
// column.
void TransformRow(const float in[4], const Matrix4& m, float out[4]) {
  for (int j = 0; j < 4; ++j)
    out[j] = in[0] * m.m[0][j] + in[1] * m.m[1][j] + in[2] * m.m[2][j] + in[3] * m.m[3][j];
}

Vec2 TransformPoint(const Vec2& v, const Matrix4& m) {
  const float in[4] = {v.x, v.y, 0, 1};
  float out[4];
  TransformRow(in, m, out);
  return {out[0], out[1]};
}

}  // namespace Tenvik
