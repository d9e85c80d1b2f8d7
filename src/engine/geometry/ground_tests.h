// Point, rectangle and triangle tests on the ground plane XZ (y is height;
// functions ending in XZ ignore y), with the fixed tolerances of
// geometry_tolerances.h. Navigation triangles are wound so that for each edge
// Vk -> Vk+1 with e = Vk+1 - Vk the inner side is where
// (P - Vk) . (e.z, -e.x) is positive.
#pragma once

#include "platform/math/math_types.h"

// 0 when maxX2 < minX1, minX2 > maxX1, maxZ2 < minZ1 or minZ2 > maxZ1, else 1
// (touching rectangles overlap).
int RectsOverlap(float minX1, float maxX1, float minZ1, float maxZ1, float minX2, float maxX2, float minZ2,
                 float maxZ2);
// 1 when min <= point <= max in x and z (the border is inside).
int IsPointInRectXZ(const Vec3& min, const Vec3& max, const Vec3& point);
// The same with the border outside.
int IsPointInRectStrictXZ(const Vec3& min, const Vec3& max, const Vec3& point);
// 1 when the point lies at least 0.001 inside every edge (inclusive 0), or
// at most 0.001 outside every edge (inclusive 1).
int PointInTriangleXZ(float x, float z, const Vec3& v0, const Vec3& v1, const Vec3& v2, int inclusive);
// Inclusive point test of (c0, c1, c2), or else of (c0, c2, c3).
int PointInQuadXZ(float x, float z, const Vec3& c0, const Vec3& c1, const Vec3& c2, const Vec3& c3);
// Signed distance of (x, z) from the line S -> T, positive on the inner side.
float DistanceToLineXZ(float x, float z, const Vec3& s, const Vec3& t);
// Height of the triangle's plane at (x, z); the mean of the three heights
// for a vertical triangle (|b| <= 0.0001).
float GetTriangleHeightAt(float x, float z, const Vec3& v0, const Vec3& v1, const Vec3& v2);
// Centre of a navigation triangle given by three indices into the mesh's vertices.
void GetTriangleCentreXZ(const int* triangle, const Vec3* vertices, float* outX, float* outZ);
// Squared distance from the centre to the box at most r squared.
int SphereTouchesBox(const Vec3& boxMin, const Vec3& boxMax, const Vec3& centre, float radius);
// Squared XZ distance from the centre to the rectangle below r squared.
int CircleTouchesRectXZ(const Vec3& min, const Vec3& max, const Vec3& centre, float radius);
// 1 when a = c and b = d.
int IsSameIntPair(int a, int b, int c, int d);
