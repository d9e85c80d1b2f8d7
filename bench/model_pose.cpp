// Posing and skinning as a player feels it in a crowded zone: 50 skinned
// characters of 5,000 vertices each (30 percent of them blended over two to
// four bones) posed for a frame and skinned into the shared model buffer,
// reported as CPU time per frame. Baseline: the same meshes written as
// static meshes (one matrix per mesh), measured in the same run; the
// "x_static" counter is the ratio against it.
#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "engine/model/btf.h"
#include "engine/model/model_buffer_target.h"
#include "support/model_writer.h"

namespace mw = model_writer;

namespace {

constexpr int CHARACTERS = 50;
constexpr int VERTICES = 5000;
constexpr int BONES = 24;
constexpr int FRAMES = 30;

// A chain of BONES frames, each 1 above its parent, keyed over FRAMES
// frames; one skinned mesh of VERTICES vertices in a strip of triangles.
std::string CharacterImage() {
  std::mt19937 rng(7);
  std::uniform_real_distribution<float> unit(0.0f, 1.0f);

  mw::Container c;
  c.name = "Body";
  for (int i = 0; i < VERTICES; ++i) {
    mw::Vertex v;
    v.x = unit(rng), v.y = float(i) * BONES / VERTICES, v.z = unit(rng), v.u = unit(rng), v.v = unit(rng);
    c.mesh.vertices.push_back(v);
  }
  mw::Subset s;
  for (uint32_t i = 0; i + 2 < uint32_t(VERTICES); ++i) {
    mw::Face f;
    f.v[0] = i, f.v[1] = i + 1, f.v[2] = i + 2;
    s.faces.push_back(uint32_t(c.mesh.faces.size()));
    c.mesh.faces.push_back(f);
  }
  for (uint32_t i = 0; i < uint32_t(VERTICES); ++i) {
    uint8_t bone = uint8_t(i * BONES / VERTICES);
    mw::Influence inf;
    inf.vertex = i;
    int kind = int(i % 10);  // 7 of 10 rigid, the rest over 2, 3 and 4 bones
    int n = kind < 7 ? 1 : kind - 5;
    for (int k = 0; k < n; ++k) inf.bones.push_back(uint8_t((bone + k) % BONES));
    if (n > 1)
      for (int k = 0; k < n; ++k) inf.weights.push_back(1.0f / float(n));
    s.influences.push_back(inf);
  }
  s.texture = "body.dds";
  c.subsets.push_back(s);

  std::shared_ptr<mw::Frame> firstAni, lastAni;
  mw::Frame chain;
  mw::Frame* tip = &chain;
  for (int b = 0; b < BONES; ++b) {
    std::string name = "Bone" + std::to_string(b);
    c.bones.push_back({name, {}, {}, mw::Translation(0, -float(b), 0)});
    tip->name = name;
    tip->local = tip->rest = mw::Translation(0, b ? 1.0f : 0.0f, 0);
    auto ani = std::make_shared<mw::Frame>();
    ani->name = ani->link = name;
    ani->linkPresent = 1;
    for (int k = 0; k < FRAMES; ++k) {
      float a = 0.02f * float(k) * float(b % 3 + 1);
      mw::Matrix m = mw::Translation(0, b ? 1.0f : 0.0f, 0);
      m[0] = std::cos(a), m[1] = std::sin(a), m[4] = -std::sin(a), m[5] = std::cos(a);
      ani->keys.push_back(m);
    }
    if (lastAni)
      lastAni->nextAni = ani;
    else
      firstAni = ani;
    lastAni = ani;
    if (b + 1 < BONES) {
      tip->children.emplace_back();
      tip = &tip->children.back();
    }
  }
  mw::Frame body;
  body.name = "Body";
  body.containers.push_back(c);
  mw::File f;
  f.frameCount = FRAMES;
  f.tree = std::make_shared<mw::Frame>();
  f.tree->name = "Scene_Root";
  f.tree->children = {chain, body};
  f.animated = firstAni;
  return mw::Write(f);
}

struct Crowd {
  CBTF source;
  std::vector<std::unique_ptr<CBTF>> characters;
  ModelArrayBufferTarget target{50000, 150000};
  Crowd() {
    std::string image = CharacterImage();
    source.LoadB3DFromMemory(image.data(), uint32_t(image.size()));
    for (int i = 0; i < CHARACTERS; ++i) {
      characters.push_back(std::make_unique<CBTF>());
      source.CloneTo(characters.back().get(), BTF_CLONE_BIND_BONES | BTF_CLONE_ANIMATED_FRAMES);
      characters.back()->m_matWorld.m[3][0] = float(i) * 10;
    }
    SetModelBufferTarget(&target);
  }
  // One drawn frame: every character posed for its frame and written.
  int Frame(int tick) {
    int written = 0;
    for (int i = 0; i < CHARACTERS; ++i) {
      CBTF& c = *characters[size_t(i)];
      c.m_wAniFrame = uint16_t((tick + i) % FRAMES);
      c.UpdatePose();
      int vertices = 0, faces = 0;
      c.WriteToSharedBuffers(nullptr, 0, 0, &vertices, &faces);
      written += vertices;
    }
    return written;
  }
};

Crowd& TheCrowd() {
  static Crowd crowd;
  return crowd;
}

double g_fStaticNsPerFrame = 0;

double NsSince(std::chrono::steady_clock::time_point t0) {
  return double(std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::steady_clock::now() - t0).count());
}

}  // namespace

// Baseline: the same meshes with their bones unbound, so they are written as
// static meshes through their frame's matrix.
static void BM_StaticCrowdFrame(benchmark::State& state) {
  Crowd& crowd = TheCrowd();
  std::vector<std::unique_ptr<CBTF>> rigid;
  for (int i = 0; i < CHARACTERS; ++i) {
    rigid.push_back(std::make_unique<CBTF>());
    crowd.source.CloneTo(rigid.back().get(), BTF_CLONE_ANIMATED_FRAMES);
  }
  int tick = 0;
  double ns = 0;
  for (auto _ : state) {
    auto t0 = std::chrono::steady_clock::now();
    int written = 0;
    for (auto& c : rigid) {
      c->m_wAniFrame = uint16_t(tick % FRAMES);
      c->UpdatePose();
      int vertices = 0, faces = 0;
      c->WriteToSharedBuffers(nullptr, 0, 0, &vertices, &faces);
      written += vertices;
    }
    benchmark::DoNotOptimize(written);
    ns += NsSince(t0);
    ++tick;
    if (written != CHARACTERS * VERTICES) state.SkipWithError("static meshes not written");
  }
  g_fStaticNsPerFrame = ns / double(state.iterations());
  state.SetItemsProcessed(int64_t(state.iterations()) * CHARACTERS * VERTICES);
}
BENCHMARK(BM_StaticCrowdFrame)->Unit(benchmark::kMillisecond);

static void BM_PoseOnlyCrowdFrame(benchmark::State& state) {
  Crowd& crowd = TheCrowd();
  int tick = 0;
  for (auto _ : state) {
    for (int i = 0; i < CHARACTERS; ++i) {
      CBTF& c = *crowd.characters[size_t(i)];
      c.m_wAniFrame = uint16_t((tick + i) % FRAMES);
      c.UpdatePose();
    }
    benchmark::ClobberMemory();
    ++tick;
  }
}
BENCHMARK(BM_PoseOnlyCrowdFrame)->Unit(benchmark::kMillisecond);

static void BM_SkinnedCrowdFrame(benchmark::State& state) {
  Crowd& crowd = TheCrowd();
  int tick = 0;
  double ns = 0;
  for (auto _ : state) {
    auto t0 = std::chrono::steady_clock::now();
    int written = crowd.Frame(tick++);
    benchmark::DoNotOptimize(written);
    ns += NsSince(t0);
    if (written != CHARACTERS * VERTICES) state.SkipWithError("skinned meshes not written");
  }
  state.SetItemsProcessed(int64_t(state.iterations()) * CHARACTERS * VERTICES);
  if (g_fStaticNsPerFrame > 0) state.counters["x_static"] = ns / double(state.iterations()) / g_fStaticNsPerFrame;
}
BENCHMARK(BM_SkinnedCrowdFrame)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
