// Writer of B3 model files (.B3D, .B3A, .B3R, .B3B) for tests: a plain
// description of the records, written byte by byte in the container's own
// layout, independently of the client's reader. Empty strings are written as
// length 0 (no string).
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace model_writer {

using Matrix = std::array<float, 16>;  // row-major, translation in 12..14
Matrix Identity();
Matrix Translation(float x, float y, float z);

struct Vertex {
  float x = 0, y = 0, z = 0, nx = 0, ny = 1, nz = 0, u = 0, v = 0;
};

struct Face {
  uint32_t v[3] = {};
  uint32_t extra[3] = {};
};

struct Mesh {
  std::vector<Vertex> vertices;
  std::vector<std::array<uint8_t, 16>> aux;
  std::vector<Face> faces;
  uint16_t maxWeightsPerVertex = 0;
  uint16_t maxWeightsPerFace = 0;
};

// One influence record; the number of bones (1 to 4) picks its list.
struct Influence {
  uint32_t vertex = 0;
  std::vector<float> weights;  // empty for one bone
  std::vector<uint8_t> bones;
};

struct Subset {
  bool present = true;
  float material[8] = {1, 1, 1, 1, 0, 0, 0, 0};
  std::vector<uint32_t> faces;
  std::vector<uint32_t> groupStart, groupCount;
  uint32_t blendStart = 0, blendCount = 0;
  std::vector<Influence> influences;
  std::string texture;
};

struct Bone {
  std::string name;
  std::vector<uint32_t> vertices;
  std::vector<float> weights;
  Matrix offset = Identity();
};

struct Container {
  bool hasMesh = true;
  Mesh mesh;
  std::vector<Subset> subsets;
  std::vector<Bone> bones;
  std::string name;
};

struct Frame {
  std::vector<Container> containers;
  Matrix local = Identity(), adjust = Identity(), rest = Identity(), combined = Identity();
  std::vector<Matrix> keys;
  std::string name;
  uint8_t kind = 0;
  uint8_t linkPresent = 0;
  std::string link;
  std::shared_ptr<Frame> nextAni;
  std::vector<Frame> children;
};

struct File {
  uint16_t frameCount = 0;
  uint16_t frame = 0;
  uint8_t flag = 0;
  std::shared_ptr<Frame> tree;
  std::shared_ptr<Frame> animated;  // first frame; the list continues through nextAni
};

// The whole file image.
std::string Write(const File& file);

// A unit box: root "Scene_Root" holding frame "Box" (moved by 1 on x) with
// one static container "BoxMesh": 8 vertices, 12 faces, one subset textured
// "tex\Box.tga".
File MakeBox();

// A strip of 6 vertices and 4 faces skinned to two bones: tree "Scene_Root"
// -> "Bip01" -> "Bip01 Spine" (1 up on y), and "Strip" holding the mesh.
// Faces 0-1 form rigid group 0 (bone 0), face 2 group 1 (bone 1), face 3
// is blended; one-, two-, three- and four-bone influences.
File MakeSkinnedStrip();

// An animation of frameCount frames with keyCount keys per animated frame,
// driving "Bip01" (key k translates by k on x) and "Bip01 Spine" (k on z).
File MakeAnimation(uint16_t frameCount, uint16_t keyCount);

// A flat grid of columns x rows vertices in the X-Z plane, one subset.
File MakeGrid(uint32_t columns, uint32_t rows);

// Root "Scene_Root" holding one empty frame per name, frame i moved to
// places[i] (x, y, z); one frame of animation.
File MakeMarkerFrames(const std::vector<std::string>& names, const float (*places)[3]);

}  // namespace model_writer
