// The fixed tolerances of the geometry tests. Each comparison uses the float
// nearest to the stated value, exactly as written here.
#pragma once

inline constexpr float GEOM_PARALLEL_EPS = 0.0001f;    // parallel, collinear and range margins
inline constexpr float GEOM_TRIANGLE_MARGIN = 0.001f;  // point-in-triangle margin, move and edge lengthening
inline constexpr float GEOM_ZERO_EPS = 1.1920929e-7f;  // 2^-23: "zero" for ray-plane and triangle distances
