// Prop models for the map tests and the sample world, on the model writer:
// a block whose top face comes first in face order (a prop's height is the
// first of its triangles that a downward ray meets, so a roof listed first
// is what units stand on), and a flat slab of one quad.
#pragma once

#include <string>

#include "support/model_writer.h"

namespace prop_model_writer {
// The block from (x0, y0, z0) to (x1, y1, z1): top, four sides, bottom.
model_writer::File Block(float x0, float y0, float z0, float x1, float y1, float z1, const std::string& texture);
// The rectangle (x0, z0) .. (x1, z1) at height y, two triangles.
model_writer::File Slab(float x0, float z0, float x1, float z1, float y, const std::string& texture);
}  // namespace prop_model_writer
