/*
 * Builds small model trees from quads: Block and Slab list corners and quads, and FromQuads turns
 * them into one mesh with a single textured subset, in a "Prop" frame below "Scene_Root". Quad
 * order becomes face order, so reordering Block's list would change which face a reader meets
 * first.
 */
#include "support/prop_model_writer.h"

#include <memory>

namespace prop_model_writer {
namespace {
using model_writer::Container;
using model_writer::Face;
using model_writer::File;
using model_writer::Frame;
using model_writer::Subset;
using model_writer::Vertex;

File FromQuads(const std::vector<Vertex>& vertices, const std::vector<std::array<uint32_t, 4>>& quads,
               const std::string& texture) {
  Container c;
  c.name = "PropMesh";
  c.mesh.vertices = vertices;
  for (const auto& q : quads) {
    // The quad is cut along the diagonal from its first to its third corner, so corners must run
    // around the rim: {2, 6, 7, 3} gives 2-6-7 and 2-7-3.
    c.mesh.faces.push_back(Face{{q[0], q[1], q[2]}, {}});
    c.mesh.faces.push_back(Face{{q[0], q[2], q[3]}, {}});
  }
  Subset s;
  for (uint32_t i = 0; i < c.mesh.faces.size(); ++i) s.faces.push_back(i);
  s.texture = texture;
  c.subsets.push_back(s);
  Frame prop;
  prop.name = "Prop";
  prop.containers.push_back(c);
  auto root = std::make_shared<Frame>();
  root->name = "Scene_Root";
  root->children.push_back(prop);
  File f;
  f.tree = root;
  return f;
}

Vertex At(float x, float y, float z, float u, float v) {
  Vertex p;
  p.x = x;
  p.y = y;
  p.z = z;
  p.u = u;
  p.v = v;
  return p;
}
}  // namespace

File Block(float x0, float y0, float z0, float x1, float y1, float z1, const std::string& texture) {
  std::vector<Vertex> v;
  // Bits 0, 1 and 2 of the corner number pick x, y and z: corner 6 (binary 110) is (x0, y1, z1)
  // with u = 0, v = 1.
  for (int i = 0; i < 8; ++i)
    v.push_back(At(i & 1 ? x1 : x0, i & 2 ? y1 : y0, i & 4 ? z1 : z0, float(i & 1), float((i >> 1) & 1)));
  // Top (y1) first, then the sides, the bottom last.
  return FromQuads(v, {{2, 6, 7, 3}, {0, 1, 3, 2}, {4, 6, 7, 5}, {0, 2, 6, 4}, {1, 5, 7, 3}, {0, 4, 5, 1}}, texture);
}

File Slab(float x0, float z0, float x1, float z1, float y, const std::string& texture) {
  return FromQuads({At(x0, y, z0, 0, 0), At(x0, y, z1, 0, 1), At(x1, y, z1, 1, 1), At(x1, y, z0, 1, 0)}, {{0, 1, 2, 3}},
                   texture);
}
}  // namespace prop_model_writer
