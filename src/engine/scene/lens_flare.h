// The geometry of the lens flare: where the sun lands on the screen and
// where each of the seven pictures goes along the line from the screen
// centre through it.
#pragma once

#include "platform/math/math_types.h"

inline constexpr int LENS_FLARE_PICTURES = 7;
// How far off the screen the sun may stand and still flare.
inline constexpr float LENS_FLARE_MARGIN = 15.0f;

// One picture of the flare: which lens picture, and how far along the line
// from the centre to the sun (1 on the sun, negative past the centre).
struct LensFlareElement {
  int picture;
  float along;
};
// The pictures in drawing order.
extern const LensFlareElement g_lensFlareElements[LENS_FLARE_PICTURES];

// Projects sun through view x projection with the perspective divide into
// a screen of width by height. Answers 0 (and leaves the outputs alone)
// when the point lies outside the depth range 0 .. 1, is not a number, or
// lands more than the margin off the screen.
int ProjectLensFlareSun(const Vec3& sun, const Mat4& view, const Mat4& projection, float width, float height,
                        float* screenX, float* screenY);
// The centre of flare element i for a sun at (sunX, sunY).
void LensFlareElementCentre(int i, float sunX, float sunY, float width, float height, float* x, float* y);
