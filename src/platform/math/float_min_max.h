// The least and the greatest of two floats as the C library's fmin and fmax
// answer them (a NaN gives way to the other argument; equal arguments, as
// -0 and +0, answer the second), inlined: the terrain's bounds passes take
// them for every vertex, where the library's call costs more than the test.
#pragma once

inline float FloatMin(float x, float y) { return (x < y || y != y) ? x : y; }
inline float FloatMax(float x, float y) { return (x > y || y != y) ? x : y; }
