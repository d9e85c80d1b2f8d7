// The sample world's standing figure: a head, a body, two arms and two legs,
// one skinned mesh whose parts hang rigidly on the bones of a small
// skeleton, and the animations that move those bones (an idle, a walk and
// an attack). The characters and the monsters are all built from it, each
// at its own size and in its own colour.
//
// Frames of the base model (y up, the figure faces -z):
//   Scene_Root
//     Bip01                 the hips, at kHip of the height
//       Bip01 Spine         the body
//         Bip01 Head
//         Bip01 L UpperArm  at the shoulders, +x
//         Bip01 R UpperArm  -x
//       Bip01 L Thigh       at the hips, +x
//       Bip01 R Thigh       -x
//     Figure                the skinned mesh
// Every animation keys every bone, so that no pose of one animation stays
// behind in the next.
#pragma once

#include <array>
#include <cmath>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "support/model_writer.h"

namespace sample_figure {
namespace mw = model_writer;

inline constexpr uint16_t kFrames = 8;
// Heights as parts of the figure's height, widths as parts of its half width.
inline constexpr float kHip = 0.45f, kShoulder = 0.8f, kHeadBottom = 0.82f;
inline constexpr float kBodyHalf = 0.6f, kArmInner = 0.62f, kArmOuter = 0.95f, kArmBottom = 0.42f;
inline constexpr float kLegInner = 0.08f, kLegOuter = 0.55f, kHeadHalf = 0.38f, kDepth = 0.35f;
inline constexpr float kPi = 3.14159265f;

enum Bone { BODY, HEAD, LEFT_ARM, RIGHT_ARM, LEFT_LEG, RIGHT_LEG, BONE_COUNT };
inline const char* const kBoneNames[BONE_COUNT] = {"Bip01 Spine",      "Bip01 Head",    "Bip01 L UpperArm",
                                                   "Bip01 R UpperArm", "Bip01 L Thigh", "Bip01 R Thigh"};

struct Size {
  float height;
  float halfWidth;
};

// A bone's joint in the model at rest.
inline std::array<float, 3> Joint(const Size& s, int bone) {
  const float h = s.height, w = s.halfWidth;
  switch (bone) {
    case HEAD: return {0.0f, kShoulder * h, 0.0f};
    case LEFT_ARM: return {(kArmInner + kArmOuter) / 2 * w, kShoulder * h, 0.0f};
    case RIGHT_ARM: return {-(kArmInner + kArmOuter) / 2 * w, kShoulder * h, 0.0f};
    case LEFT_LEG: return {(kLegInner + kLegOuter) / 2 * w, kHip * h, 0.0f};
    case RIGHT_LEG: return {-(kLegInner + kLegOuter) / 2 * w, kHip * h, 0.0f};
    default: return {0.0f, kHip * h, 0.0f};
  }
}

// The box of a part at rest: x0, y0, z0, x1, y1, z1.
inline std::array<float, 6> PartBox(const Size& s, int bone) {
  const float h = s.height, w = s.halfWidth, d = kDepth * w;
  switch (bone) {
    case HEAD: return {-kHeadHalf * w, kHeadBottom * h, -kHeadHalf * w, kHeadHalf * w, h, kHeadHalf * w};
    case LEFT_ARM: return {kArmInner * w, kArmBottom * h, -d / 2, kArmOuter * w, kShoulder * h, d / 2};
    case RIGHT_ARM: return {-kArmOuter * w, kArmBottom * h, -d / 2, -kArmInner * w, kShoulder * h, d / 2};
    case LEFT_LEG: return {kLegInner * w, 0.0f, -d * 0.7f, kLegOuter * w, kHip * h, d * 0.7f};
    case RIGHT_LEG: return {-kLegOuter * w, 0.0f, -d * 0.7f, -kLegInner * w, kHip * h, d * 0.7f};
    default: return {-kBodyHalf * w, kHip * h, -d, kBodyHalf * w, kShoulder * h, d};
  }
}

// A bone's local matrix: turned by angle about x (a hanging limb swings
// forward, to -z, for a positive angle) and placed at its joint relative to
// its parent's. Row-major, row vectors.
inline mw::Matrix Local(const Size& s, int bone, float angle, float lift = 0.0f) {
  std::array<float, 3> at = Joint(s, bone);
  if (bone == BODY) at = {0.0f, 0.0f, 0.0f};
  if (bone == HEAD || bone == LEFT_ARM || bone == RIGHT_ARM) at[1] -= kHip * s.height;
  if (bone == LEFT_LEG || bone == RIGHT_LEG) at[1] = 0.0f;
  mw::Matrix m = mw::Translation(at[0], at[1] + lift, at[2]);
  const float c = std::cos(angle), n = std::sin(angle);
  m[5] = c, m[6] = n, m[9] = -n, m[10] = c;
  return m;
}

// The hips' local matrix, raised by lift.
inline mw::Matrix Hips(const Size& s, float lift) { return mw::Translation(0.0f, kHip * s.height + lift, 0.0f); }

// The base model: the skeleton's frames at rest and the skinned figure
// textured with texture.
inline mw::File Model(const Size& s, const std::string& texture) {
  mw::Container c;
  c.name = "FigureMesh";
  mw::Subset subset;
  subset.texture = texture;
  const uint32_t quads[6][4] = {{0, 1, 3, 2}, {4, 6, 7, 5}, {0, 4, 5, 1}, {2, 3, 7, 6}, {0, 2, 6, 4}, {1, 5, 7, 3}};
  const float normals[6][3] = {{0, 0, -1}, {0, 0, 1}, {0, -1, 0}, {0, 1, 0}, {-1, 0, 0}, {1, 0, 0}};
  for (int bone = 0; bone < BONE_COUNT; ++bone) {
    const std::array<float, 6> b = PartBox(s, bone);
    const uint32_t first = uint32_t(c.mesh.vertices.size());
    mw::Bone record;
    record.name = kBoneNames[bone];
    const std::array<float, 3> joint = Joint(s, bone);
    record.offset = mw::Translation(-joint[0], -joint[1], -joint[2]);
    // Each face its own four corners, so that each carries its side's normal.
    subset.groupStart.push_back(uint32_t(subset.faces.size()));
    for (int q = 0; q < 6; ++q) {
      const uint32_t base = uint32_t(c.mesh.vertices.size());
      for (int k = 0; k < 4; ++k) {
        const uint32_t corner = quads[q][k];
        mw::Vertex v;
        v.x = corner & 1 ? b[3] : b[0];
        v.y = corner & 2 ? b[4] : b[1];
        v.z = corner & 4 ? b[5] : b[2];
        v.nx = normals[q][0], v.ny = normals[q][1], v.nz = normals[q][2];
        v.u = float(k == 1 || k == 2), v.v = float(k >= 2);
        c.mesh.vertices.push_back(v);
      }
      static const uint32_t kTriangles[2][3] = {{0, 1, 2}, {0, 2, 3}};
      for (const auto& tri : kTriangles) {
        mw::Face f;
        for (int k = 0; k < 3; ++k) f.v[k] = base + tri[k];
        subset.faces.push_back(uint32_t(c.mesh.faces.size()));
        c.mesh.faces.push_back(f);
      }
    }
    subset.groupCount.push_back(uint32_t(subset.faces.size()) - subset.groupStart.back());
    for (uint32_t v = first; v < uint32_t(c.mesh.vertices.size()); ++v) {
      record.vertices.push_back(v);
      record.weights.push_back(1.0f);
    }
    c.bones.push_back(record);
  }
  subset.blendStart = uint32_t(subset.faces.size());
  c.mesh.maxWeightsPerVertex = 1;
  c.mesh.maxWeightsPerFace = 1;
  c.subsets.push_back(subset);

  auto frame = [&](int bone) {
    mw::Frame f;
    f.name = kBoneNames[bone];
    f.local = f.rest = Local(s, bone, 0.0f);
    return f;
  };
  mw::Frame spine = frame(BODY);
  spine.children = {frame(HEAD), frame(LEFT_ARM), frame(RIGHT_ARM)};
  mw::Frame hips;
  hips.name = "Bip01";
  hips.local = hips.rest = Hips(s, 0.0f);
  hips.children = {spine, frame(LEFT_LEG), frame(RIGHT_LEG)};
  mw::Frame figure;
  figure.name = "Figure";
  figure.containers.push_back(c);
  auto root = std::make_shared<mw::Frame>();
  root->name = "Scene_Root";
  root->children = {hips, figure};
  mw::File file;
  file.frameCount = 1;
  file.tree = root;
  return file;
}

// One pose of the figure: the hips' lift and each bone's angle.
struct Pose {
  float lift = 0.0f;
  float angles[BONE_COUNT] = {};
};

// An animation of kFrames frames, pose(k) giving frame k.
template <typename PoseAt>
mw::File Animation(const Size& s, PoseAt pose) {
  std::shared_ptr<mw::Frame> first;
  mw::Frame* last = nullptr;
  for (int bone = -1; bone < BONE_COUNT; ++bone) {
    auto f = std::make_shared<mw::Frame>();
    f->name = bone < 0 ? "Bip01" : kBoneNames[bone];
    f->link = f->name;
    f->linkPresent = 1;
    for (int k = 0; k < kFrames; ++k) {
      const Pose p = pose(k);
      f->keys.push_back(bone < 0 ? Hips(s, p.lift) : Local(s, bone, p.angles[bone]));
    }
    if (last)
      last->nextAni = f;
    else
      first = f;
    last = f.get();
  }
  mw::File file;
  file.frameCount = kFrames;
  file.animated = first;
  return file;
}

// The walk: legs and arms swing against each other by swing radians, the
// hips bob by bob every other frame.
inline mw::File Walk(const Size& s, float swing, float bob) {
  return Animation(s, [=](int k) {
    Pose p;
    const float phase = std::sin(2.0f * kPi * float(k) / float(kFrames));
    p.lift = bob * float(k % 2);
    p.angles[LEFT_LEG] = swing * phase;
    p.angles[RIGHT_LEG] = -swing * phase;
    p.angles[LEFT_ARM] = -0.8f * swing * phase;
    p.angles[RIGHT_ARM] = 0.8f * swing * phase;
    return p;
  });
}

// The attack: the right arm rises forward over the head by frame 3, strikes
// down at frame strike and falls back; the body leans into the blow.
inline mw::File Attack(const Size& s, int strike) {
  return Animation(s, [=](int k) {
    static const float kArm[kFrames] = {0.3f, 1.2f, 2.2f, 2.7f, 1.0f, 0.6f, 0.3f, 0.1f};
    Pose p;
    p.angles[RIGHT_ARM] = kArm[k];
    p.angles[BODY] = k >= strike && k < strike + 2 ? 0.25f : 0.0f;
    p.angles[LEFT_LEG] = -0.25f;
    p.angles[RIGHT_LEG] = 0.3f;
    return p;
  });
}

// Standing: the hips rise rise over the loop, a step a frame (no two frames
// at one height), and the arms sway a little with the breath.
inline mw::File Idle(const Size& s, float rise) {
  return Animation(s, [=](int k) {
    Pose p;
    p.lift = rise * float(k) / float(kFrames);
    p.angles[LEFT_ARM] = -0.02f * float(k);
    p.angles[RIGHT_ARM] = 0.02f * float(k);
    return p;
  });
}
}  // namespace sample_figure
