/*
 * Writes a tree of plain records as a model file image and builds small sample models to feed it.
 * Write emits the header and then two frame trees, each through the recursive WriteFrame, which
 * calls down to containers, meshes, subsets and bones. All of them append to the one string inside
 * Out, so the order of the calls is the file layout. The Make functions only fill in a File;
 * nothing is serialised until it is passed to Write.
 */
#include "support/model_writer.h"

#include <cstring>
#include <stdexcept>

#include "support/le_bytes.h"

namespace model_writer {
namespace {

class Out {
 public:
  void U8(uint32_t v) { PutLe8(m_s, v); }
  void U16(uint32_t v) { PutLe16(m_s, v); }
  void U32(uint32_t v) { PutLe32(m_s, v); }
  void F32(float f) { PutLeF32(m_s, f); }
  void M(const Matrix& m) {
    for (float f : m) F32(f);
  }
  // Length (with the NUL) in lenBytes bytes, then the text and the NUL.
  void Str(const std::string& s, int lenBytes) {
    // An empty string is just a zero length with no terminator after it. "Box" with a one-byte
    // length becomes 04, the three letters, 00. The NUL counts, so 254 characters is the most a u8
    // length can carry.
    uint32_t len = s.empty() ? 0 : uint32_t(s.size() + 1);
    if (lenBytes == 1) {
      if (len > 255) throw std::length_error("name too long for a u8 length");
      U8(len);
    } else {
      U16(len);
    }
    if (len) {
      m_s += s;
      U8(0);
    }
  }
  std::string m_s;
};

// The leading byte tells whether a mesh follows. All three counts come before the first array, and
// an empty array adds only its zero count.
void WriteMesh(Out& o, const Container& c) {
  if (!c.hasMesh) {
    o.U8(0);
    return;
  }
  const Mesh& m = c.mesh;
  o.U8(1);
  o.U32(uint32_t(m.vertices.size()));
  o.U32(uint32_t(m.aux.size()));
  o.U32(uint32_t(m.faces.size()));
  o.U16(m.maxWeightsPerVertex);
  o.U16(m.maxWeightsPerFace);
  for (const Vertex& v : m.vertices)
    for (float f : {v.x, v.y, v.z, v.nx, v.ny, v.nz, v.u, v.v}) o.F32(f);
  for (const auto& a : m.aux)
    for (uint8_t b : a) o.U8(b);
  for (const Face& f : m.faces) {
    for (uint32_t v : f.v) o.U32(v);
    for (uint32_t v : f.extra) o.U32(v);
  }
}

void WriteSubset(Out& o, const Subset& s) {
  if (!s.present) {
    o.U8(0);
    return;
  }
  o.U8(1);
  for (float f : s.material) o.F32(f);
  o.U32(uint32_t(s.faces.size()));
  for (uint32_t f : s.faces) o.U32(f);
  // One count serves both lists, so groupStart and groupCount must be equally long or everything
  // after them shifts.
  o.U16(uint32_t(s.groupStart.size()));
  for (uint32_t v : s.groupStart) o.U32(v);
  for (uint32_t v : s.groupCount) o.U32(v);
  o.U32(s.blendStart);
  o.U32(s.blendCount);
  // All four counts are written, zeros included. For the skinned strip they are 3, 1, 1, 1. An
  // influence with no bones or more than four is counted nowhere and is also left out below.
  for (size_t n = 1; n <= 4; ++n) {
    uint32_t count = 0;
    for (const Influence& i : s.influences) count += i.bones.size() == n;
    o.U32(count);
  }
  // Lists in order of bone count; each record: vertex, weights (none for one
  // bone), bones.
  for (size_t n = 1; n <= 4; ++n) {
    for (const Influence& i : s.influences) {
      if (i.bones.size() != n) continue;
      o.U32(i.vertex);
      // Missing weights are padded with 0, so a record's size depends only on its bone count: 4 +
      // 4n + n bytes for n of 2 to 4, and 5 bytes for one bone.
      if (n > 1)
        for (size_t k = 0; k < n; ++k) o.F32(k < i.weights.size() ? i.weights[k] : 0.0f);
      for (uint8_t b : i.bones) o.U8(b);
    }
  }
  o.Str(s.texture, 1);
}

// The vertex count also stands for the weights, so the two lists must match in length.
void WriteBone(Out& o, const Bone& b) {
  o.Str(b.name, 2);
  o.U32(uint32_t(b.vertices.size()));
  for (uint32_t v : b.vertices) o.U32(v);
  for (float w : b.weights) o.F32(w);
  o.M(b.offset);
}

// Depth-first and recursive. A null frame is a single 0, which doubles as the end mark of a list;
// a present one starts with 1. The nextAni chain is written inside its predecessor, before the
// children, so the chain must not loop back on itself.
void WriteFrame(Out& o, const Frame* f) {
  if (f == nullptr) {
    o.U8(0);
    return;
  }
  o.U8(1);
  for (const Container& c : f->containers) {
    o.U8(1);
    WriteMesh(o, c);
    o.U32(uint32_t(c.subsets.size()));
    for (const Subset& s : c.subsets) WriteSubset(o, s);
    o.U16(uint32_t(c.bones.size()));
    for (const Bone& b : c.bones) WriteBone(o, b);
    o.Str(c.name, 2);
  }
  o.U8(0);  // end of the container list
  o.M(f->local);
  o.M(f->adjust);
  o.M(f->rest);
  o.M(f->combined);
  o.U16(uint32_t(f->keys.size()));
  for (const Matrix& k : f->keys) o.M(k);
  o.Str(f->name, 1);
  o.U8(f->kind);
  o.U8(f->linkPresent);
  o.Str(f->link, 1);
  WriteFrame(o, f->nextAni.get());
  // First child, its further siblings, then the 0 that ends them; a frame
  // without children writes only the 0 of the missing first child.
  for (const Frame& c : f->children) WriteFrame(o, &c);
  o.U8(0);
}

// The normal is left at the Vertex default, pointing up on y.
Vertex V(float x, float y, float z, float u, float v) {
  Vertex r;
  r.x = x, r.y = y, r.z = z, r.u = u, r.v = v;
  return r;
}

Face F(uint32_t a, uint32_t b, uint32_t c) {
  Face f;
  f.v[0] = a, f.v[1] = b, f.v[2] = c;
  return f;
}

}  // namespace

Matrix Identity() { return {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1}; }

Matrix Translation(float x, float y, float z) {
  Matrix m = Identity();
  m[12] = x, m[13] = y, m[14] = z;
  return m;
}

// Both trees leave a mark even when unset: an animation without a model tree has a 0 byte between
// the five header bytes and its first animated frame.
std::string Write(const File& file) {
  Out o;
  o.U16(file.frameCount);
  o.U16(file.frame);
  o.U8(file.flag);
  WriteFrame(o, file.tree.get());
  WriteFrame(o, file.animated.get());
  return o.m_s;
}

File MakeBox() {
  Container c;
  c.name = "BoxMesh";
  // The bits of the index are the coordinates: vertex 5 (binary 101) lies at x = 1, y = 0, z = 1.
  for (int i = 0; i < 8; ++i)
    c.mesh.vertices.push_back(
        V(float(i & 1), float((i >> 1) & 1), float((i >> 2) & 1), float(i & 1), float((i >> 1) & 1)));
  // Corners are listed around each side, so cutting from the first to the third gives two
  // triangles: 0, 1, 3, 2 becomes (0, 1, 3) and (0, 3, 2).
  const uint32_t quads[6][4] = {{0, 1, 3, 2}, {4, 6, 7, 5}, {0, 4, 5, 1}, {2, 3, 7, 6}, {0, 2, 6, 4}, {1, 5, 7, 3}};
  for (const auto& q : quads) {
    c.mesh.faces.push_back(F(q[0], q[1], q[2]));
    c.mesh.faces.push_back(F(q[0], q[2], q[3]));
  }
  Subset s;
  for (uint32_t i = 0; i < 12; ++i) s.faces.push_back(i);
  s.texture = "tex\\Box.tga";
  c.subsets.push_back(s);

  Frame box;
  box.name = "Box";
  // The root keeps identity matrices, so the box's combined transform equals its local one.
  box.local = box.rest = box.combined = Translation(1, 0, 0);
  box.containers.push_back(c);
  auto root = std::make_shared<Frame>();
  root->name = "Scene_Root";
  root->children.push_back(box);
  File f;
  f.tree = root;
  return f;
}

File MakeSkinnedStrip() {
  Container c;
  c.name = "StripMesh";
  // Two vertices per row, with integer division picking the row: vertex 5 lies at (1, 2, 0) with
  // texture coordinates (1, 1).
  for (int i = 0; i < 6; ++i)
    c.mesh.vertices.push_back(V(float(i & 1), float(i / 2), 0, float(i & 1), float(i / 2) / 2));
  c.mesh.faces = {F(0, 1, 3), F(0, 3, 2), F(2, 3, 5), F(2, 5, 4)};
  c.mesh.maxWeightsPerVertex = 4;
  c.mesh.maxWeightsPerFace = 4;
  Subset s;
  s.faces = {0, 1, 2, 3};
  // Group ranges and the blended range together cover the face list without gaps: 2 + 1 + 1 = 4
  // faces.
  s.groupStart = {0, 2};
  s.groupCount = {2, 1};
  s.blendStart = 3;
  s.blendCount = 1;
  // Weights of each blended vertex add up to 1; a bone may appear twice in one record, as for
  // vertices 3 and 4.
  s.influences = {{0, {}, {0}},
                  {1, {}, {0}},
                  {2, {0.25f, 0.75f}, {0, 1}},
                  {3, {0.5f, 0.25f, 0.25f}, {0, 1, 0}},
                  {4, {0.25f, 0.25f, 0.25f, 0.25f}, {1, 1, 0, 0}},
                  {5, {}, {1}}};
  s.texture = "Skin.dds";
  c.subsets.push_back(s);
  // The second bone's offset undoes the spine frame's rest position, (0, -1, 0) against (0, 1, 0).
  Bone b0{"Bip01", {0, 1, 2, 3}, {1, 1, 0.25f, 0.5f}, Identity()};
  Bone b1{"Bip01 Spine", {2, 4, 5}, {0.75f, 0.5f, 1}, Translation(0, -1, 0)};
  c.bones = {b0, b1};

  Frame spine;
  spine.name = "Bip01 Spine";
  spine.local = spine.rest = Translation(0, 1, 0);
  Frame bip;
  bip.name = "Bip01";
  // Children are held by value, so a frame must be complete before it is pushed; later changes to
  // spine would not reach bip.
  bip.children.push_back(spine);
  Frame strip;
  strip.name = "Strip";
  strip.containers.push_back(c);
  auto root = std::make_shared<Frame>();
  root->name = "Scene_Root";
  root->children = {bip, strip};
  File f;
  f.tree = root;
  return f;
}

// The two counts are independent and not compared, so a file may hold fewer or more keys than its
// header has frames. The second frame hangs on nextAni, not among the children, and tree stays
// unset.
File MakeAnimation(uint16_t frameCount, uint16_t keyCount) {
  auto first = std::make_shared<Frame>();
  first->name = "Bip01";
  first->link = "Bip01";
  first->linkPresent = 1;
  auto second = std::make_shared<Frame>();
  second->name = "Bip01 Spine";
  second->link = "Bip01 Spine";
  second->linkPresent = 1;
  for (uint16_t k = 0; k < keyCount; ++k) {
    first->keys.push_back(Translation(float(k), 0, 0));
    second->keys.push_back(Translation(0, 1, float(k)));
  }
  first->nextAni = second;
  File f;
  f.frameCount = frameCount;
  f.animated = first;
  return f;
}

File MakeGrid(uint32_t columns, uint32_t rows) {
  Container c;
  c.name = "Grid";
  for (uint32_t z = 0; z < rows; ++z)
    for (uint32_t x = 0; x < columns; ++x)
      c.mesh.vertices.push_back(V(float(x), 0, float(z), float(x) / float(columns), float(z) / float(rows)));
  Subset s;
  // Testing z + 1 < rows avoids the unsigned wrap of rows - 1 at zero. Fewer than two rows or
  // columns give no faces.
  for (uint32_t z = 0; z + 1 < rows; ++z)
    for (uint32_t x = 0; x + 1 < columns; ++x) {
      // With 3 columns, cell (1, 0) has i = 1 and yields (1, 4, 2) and (2, 4, 5). Each face number
      // is taken before its push, while the size still equals the index to come.
      uint32_t i = z * columns + x;
      s.faces.push_back(uint32_t(c.mesh.faces.size()));
      c.mesh.faces.push_back(F(i, i + columns, i + 1));
      s.faces.push_back(uint32_t(c.mesh.faces.size()));
      c.mesh.faces.push_back(F(i + 1, i + columns, i + columns + 1));
    }
  s.texture = "grid.tga";
  c.subsets.push_back(s);
  auto root = std::make_shared<Frame>();
  root->name = "Grid";
  root->containers.push_back(c);
  File f;
  f.tree = root;
  return f;
}

// The array's length is not passed, so places must hold at least as many rows as there are names.
File MakeMarkerFrames(const std::vector<std::string>& names, const float (*places)[3]) {
  auto root = std::make_shared<Frame>();
  root->name = "Scene_Root";
  for (size_t i = 0; i < names.size(); ++i) {
    Frame frame;
    frame.name = names[i];
    frame.local = frame.rest = frame.combined = Translation(places[i][0], places[i][1], places[i][2]);
    root->children.push_back(frame);
  }
  File file;
  file.frameCount = 1;
  file.tree = root;
  return file;
}

}  // namespace model_writer
