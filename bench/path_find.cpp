// The walk-to-target's path search on a large mesh: BCNavAStar::FindPath
// on a generated mesh of 65,000 triangles or more (under the 65,535 the
// graph takes) with walls and pillars, over random start and goal pairs,
// against two baselines measured in the same run:
//   - a plain reference copy of the search as the game describes it (flat
//     arrays in place of the hashes), which must give the same waypoints;
//   - an uninformed search (h = 0, the same costs) over the same graph.
// Each reports time per query and nodes generated per query; the goal is
// under 1 ms per query and far fewer nodes than the uninformed search.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <random>
#include <string>
#include <vector>

#include "support/nav_mesh_writer.h"
#include "world/nav_a_star.h"
#include "world/nav_mesh.h"
#include "world/nav_mesh_map.h"

namespace {
constexpr int kCellsX = 200;
constexpr float kCell = 64.0f;
constexpr int kPairs = 256;
constexpr int kMaxWaypoints = 2048;

// Triangle indices into the mesh, with the centroid of each as the exact start (sx, sz) and goal
// (gx, gz).
struct Query {
  int from, to;
  float sx, sz, gx, gz;
};

struct World {
  BCNavMesh mesh;
  BCNavAStar astar;
  std::vector<Query> queries;
  int cellsZ = 0;
};

// Walls every 20 columns with two gaps, and square pillars placed by a
// hash of the cell.
bool Kept(int c, int r) {
  // A wall column is open in rows 60 to 64 of every 70 and in row 20 of every 150, unless the
  // pillar test below closes the cell. In column 10, row 62 passes this line and row 65 is
  // blocked.
  if (c % 20 == 10 && (r % 70 < 60 || r % 70 > 64) && r % 150 != 20) return false;
  // Dividing by 3 gives all cells of a 3 by 3 block the same hash, so a pillar is a whole block.
  // Columns divisible by 20 are exempt and stay open along their full length.
  const uint32_t h = uint32_t(c / 3) * 2654435761u ^ uint32_t(r / 3) * 40503u;
  return (h >> 7) % 23 != 0 || c % 20 == 0;
}

int CountKept(int cellsZ) {
  int n = 0;
  for (int r = 0; r < cellsZ; ++r)
    for (int c = 0; c < kCellsX; ++c) n += Kept(c, r);
  return 2 * n;
}

World* MakeWorld() {
  World* w = new World;
  // 100 rows of 200 cells give at most 40,000 triangles, so the loop always has to grow the mesh.
  // One more row adds at most 400, so the count stops below 65,400.
  int cellsZ = 100;
  while (CountKept(cellsZ) < 65000) ++cellsZ;
  w->cellsZ = cellsZ;
  nav_writer::NavFile f = nav_writer::GridMesh(kCellsX, cellsZ, kCell, 0, 0, Kept);
  nav_writer::LinkNeighbours(f);
  const std::string bytes = nav_writer::NavBytes(f);
  NavMeshFile file{&w->mesh, 0, nullptr, nullptr, nullptr, nullptr};
  if (!ParseNavMesh(reinterpret_cast<const uint8_t*>(bytes.data()), uint32_t(bytes.size()), 0, 0, 0, &file))
    std::abort();
  // The parse leaves a list in file.pList that the caller has to free.
  delete[] file.pList;
  // CountKept only predicts the size, so the parsed count is checked against both limits before
  // the graph is built from it.
  if (w->mesh.m_iNavMeshCount < 65000 || w->mesh.m_iNavMeshCount >= NAV_GRAPH_MAX) std::abort();
  if (!w->astar.GetGraph().Init(&w->mesh) || !w->astar.Init(w->mesh.m_iNavMeshCount)) std::abort();
  // The fixed seed repeats the same pairs on each run with the same standard library. Start and
  // goal are drawn independently, so a pair may be the same triangle or have no route.
  std::mt19937 rng(12345);
  std::uniform_int_distribution<int> pick(0, w->mesh.m_iNavMeshCount - 1);
  for (int i = 0; i < kPairs; ++i) {
    Query q;
    q.from = pick(rng);
    q.to = pick(rng);
    w->mesh.GetCentroid(q.from, &q.sx, &q.sz);
    w->mesh.GetCentroid(q.to, &q.gx, &q.gz);
    w->queries.push_back(q);
  }
  return w;
}

World& GetWorld() {
  // Built on the first call, which each benchmark makes before its timed loop, then shared by all
  // of them and never freed.
  static World* w = MakeWorld();
  return *w;
}

// The search as the game describes it, written plainly: a node per
// triangle found, a binary heap on f with the same tie rules, costs the
// squared centroid steps; heuristic on (h = 1) or off (h = 0).
class ReferenceSearch {
 public:
  explicit ReferenceSearch(const BCNavMeshMap& graph) : m_graph(graph) {
    m_node.assign(size_t(graph.m_iNodeCount), -1);
    m_flags.assign(size_t(graph.m_iNodeCount), 0);
  }

  // Returns 1 with the waypoints in out, or 0 with out empty when the goal can't be reached. The
  // reset visits only the triangles the previous search touched, so it must run before m_nodes is
  // cleared.
  int FindPath(const BCNavMesh& mesh, const Query& q, int informed, std::vector<NavWaypoint>* out, int max) {
    for (const Node& n : m_nodes) {
      m_node[size_t(n.tri)] = -1;
      m_flags[size_t(n.tri)] = 0;
    }
    m_nodes.clear();
    // Slot 0 is a filler, so the children of slot s are 2s and 2s + 1 and its parent is s / 2. A
    // size of 1 therefore means an empty heap.
    m_heap.assign(1, -1);
    m_path.clear();
    out->clear();
    if (q.from == q.to) {
      m_path.push_back(q.from);
    } else {
      const int count = m_graph.m_iNodeCount;
      if (q.from < 0 || q.to < 0 || q.from >= count || q.to >= count) return 0;
      // The goal position and m_informed have to be set before the first NewNode, which computes h
      // from them.
      m_goalX = m_graph.m_pNodes[q.to].iX;
      m_goalZ = m_graph.m_pNodes[q.to].iZ;
      m_informed = informed;
      Push(NewNode(q.from, -1, 0));
      int found = -1;
      while (m_heap.size() > 1) {
        const int cur = PopMin();
        ++m_expanded;
        const int tri = m_nodes[size_t(cur)].tri;
        m_flags[size_t(tri)] &= uint8_t(~ASTAR_OPEN);
        // The search ends when the goal is popped, not when it is first found, so a cheaper way to
        // it can still replace its parent while it waits in the heap.
        if (tri == q.to) {
          found = cur;
          break;
        }
        const NavMeshMapNode& here = m_graph.m_pNodes[tri];
        for (int k = 0; k < 3; ++k) {
          const int nb = NavNeighbourIndex(here.tri.asNeighbour[k], count);
          if (nb < 0) continue;
          const NavMeshMapNode& there = m_graph.m_pNodes[nb];
          // Widened before subtracting, because squares outgrow 32 bits quickly: a difference of
          // 50,000 squares to 2.5 billion.
          const int64_t dx = int64_t(there.iX) - here.iX, dz = int64_t(there.iZ) - here.iZ;
          const int64_t g = m_nodes[size_t(cur)].g + dx * dx + dz * dz;
          const int id = m_node[size_t(nb)];
          if (m_flags[size_t(nb)] & ASTAR_OPEN) {
            Node& n = m_nodes[size_t(id)];
            // h is fixed per triangle, so this asks whether the new g beats the old one. On a tie
            // the first parent stays, which affects the waypoints.
            if (n.h + g < n.f) {
              n.parent = cur, n.g = g, n.f = g + n.h;
              SiftUp(n.slot);
            }
          } else if (m_flags[size_t(nb)] & ASTAR_CLOSED) {
            // Closed triangles can be reopened because squared distances overestimate: two steps
            // of 10 in a line cost 100 + 100 = 200, while h from the start is 20 * 20 = 400. The
            // node is reused, so Generated does not grow.
            Node& n = m_nodes[size_t(id)];
            if (n.h + g < n.f) {
              m_flags[size_t(nb)] &= uint8_t(~ASTAR_CLOSED);
              n.parent = cur, n.g = g, n.f = g + n.h;
              Push(id);
            }
          } else {
            Push(NewNode(nb, cur, g));
          }
        }
        m_flags[size_t(tri)] |= ASTAR_CLOSED;
      }
      if (found < 0) return 0;
      // Parents lead back from the goal, so m_path[0] is the goal triangle and the last entry is
      // the start.
      for (int n = found; n >= 0; n = m_nodes[size_t(n)].parent) m_path.push_back(m_nodes[size_t(n)].tri);
    }
    Waypoints(mesh, q, out, max);
    return 1;
  }
  int64_t Generated() const { return int64_t(m_nodes.size()); }
  // Adds up over every query this object runs, while Generated covers only the latest one. A
  // reopened triangle counts again each time it is popped.
  int64_t m_expanded = 0;

 private:
  struct Node {
    // slot is the node's place in the heap, kept current by Put so that a cheaper g can sift the
    // node up without a search. It means nothing once the node has been popped.
    int tri, parent, slot;
    int64_t g, h, f;
  };

  int NewNode(int tri, int parent, int64_t g) {
    const NavMeshMapNode& n = m_graph.m_pNodes[tri];
    const int64_t dx = int64_t(n.iX) - m_goalX, dz = int64_t(n.iZ) - m_goalZ;
    const int64_t h = m_informed ? dx * dx + dz * dz : 0;
    m_nodes.push_back(Node{tri, parent, 0, g, h, g + h});
    m_node[size_t(tri)] = int(m_nodes.size()) - 1;
    return int(m_nodes.size()) - 1;
  }
  int64_t F(int slot) const { return m_nodes[size_t(m_heap[size_t(slot)])].f; }
  void Put(int slot, int id) {
    m_heap[size_t(slot)] = id;
    m_nodes[size_t(id)].slot = slot;
  }
  void Push(int id) {
    m_heap.push_back(id);
    m_flags[size_t(m_nodes[size_t(id)].tri)] |= ASTAR_OPEN;
    SiftUp(int(m_heap.size()) - 1);
  }
  void SiftUp(int slot) {
    const int id = m_heap[size_t(slot)];
    // Strict comparison: a node does not pass a parent of equal f. The tie rules here and in
    // PopMin decide which of several equal nodes is expanded first, and so can change the path.
    while (slot > 1 && m_nodes[size_t(id)].f < F(slot / 2)) {
      Put(slot, m_heap[size_t(slot / 2)]);
      slot /= 2;
    }
    Put(slot, id);
  }
  int PopMin() {
    const int top = m_heap[1];
    const int last = m_heap.back();
    m_heap.pop_back();
    const int size = int(m_heap.size()) - 1;
    if (size > 0) {
      int slot = 1;
      for (;;) {
        int child = 2 * slot;
        if (child > size) break;
        // The left child wins a tie, and on the next line the moved node sinks below a child of
        // equal f.
        if (child + 1 <= size && F(child + 1) < F(child)) ++child;
        if (m_nodes[size_t(last)].f < F(child)) break;
        Put(slot, m_heap[size_t(child)]);
        slot = child;
      }
      Put(slot, last);
    }
    return top;
  }
  void Waypoints(const BCNavMesh& mesh, const Query& q, std::vector<NavWaypoint>* out, int max) {
    const int n = int(m_path.size());
    const int* p = m_path.data();
    // Returns true once out holds max entries, which tells the caller to stop.
    auto put = [&](float x, float z, int tri) {
      if (int(out->size()) < max) out->push_back(NavWaypoint{x, z, tri});
      return int(out->size()) >= max;
    };
    if (n <= 2) {
      if (!put(q.sx, q.sz, p[n - 1])) put(q.gx, q.gz, p[0]);
      return;
    }
    if (put(q.sx, q.sz, p[n - 1])) return;
    // a is the index of the last fixed point and c the candidate being tried; both fall towards 0,
    // the goal.
    int a = n - 1, c = n - 2;
    float ax = q.sx, az = q.sz;
    for (;;) {
      float cx = q.gx, cz = q.gz;
      if (c != 0) mesh.GetCentroid(p[c], &cx, &cz);
      // The next triangle on the path is accepted without a line test, so each new anchor is
      // closer to the goal and the loop ends. With five triangles, if p[2] is visible from p[4]
      // but p[1] is not, the centroid of p[2] becomes a waypoint and the walk goes on from there.
      if (c == a - 1 || mesh.IsLineWalkable(p[a], ax, az, p[c], cx, cz, 500)) {
        if (c == 0) {
          put(q.gx, q.gz, p[0]);
          return;
        }
        --c;
        continue;
      }
      mesh.GetCentroid(p[c + 1], &ax, &az);
      if (put(ax, az, p[c + 1])) return;
      a = c + 1;
    }
  }

  const BCNavMeshMap& m_graph;
  std::vector<int> m_node;
  std::vector<uint8_t> m_flags;
  std::vector<Node> m_nodes;
  std::vector<int> m_heap;
  std::vector<int> m_path;
  int64_t m_goalX = 0, m_goalZ = 0;
  int m_informed = 1;
};

// The client's search and the reference give the same waypoints for every
// pair; a mismatch stops the benchmark.
bool SameWaypoints(World& w, std::string* why) {
  ReferenceSearch ref(w.astar.GetGraph());
  std::vector<NavWaypoint> expected, got(kMaxWaypoints);
  for (const Query& q : w.queries) {
    int count = 0;
    const int a = w.astar.FindPath(q.from, q.to, q.sx, q.sz, q.gx, q.gz, &w.mesh, &count, got.data(), kMaxWaypoints);
    const int b = ref.FindPath(w.mesh, q, 1, &expected, kMaxWaypoints);
    // Counts are compared first, so the loop below never reads past the end of expected.
    // Coordinates must match exactly, with no tolerance.
    bool same = a == b && count == int(expected.size());
    for (int i = 0; same && i < count; ++i)
      same = got[size_t(i)].fX == expected[size_t(i)].fX && got[size_t(i)].fZ == expected[size_t(i)].fZ &&
             got[size_t(i)].iTri == expected[size_t(i)].iTri;
    if (!same) {
      *why = "waypoints differ from the reference for " + std::to_string(q.from) + " -> " + std::to_string(q.to);
      return false;
    }
  }
  return true;
}

void BM_NavAStarFindPath(benchmark::State& state) {
  World& w = GetWorld();
  std::string why;
  // Runs outside the timed loop, so the comparison adds nothing to the reported time.
  if (!SameWaypoints(w, &why)) {
    state.SkipWithError(why.c_str());
    return;
  }
  std::vector<NavWaypoint> out(kMaxWaypoints);
  size_t i = 0;
  int64_t nodes = 0, found = 0;
  for (auto _ : state) {
    const Query& q = w.queries[i++ % w.queries.size()];
    int count = 0;
    // Adds 1 for a query that found a path, so the averaged counter is the share of queries with a
    // route.
    found += w.astar.FindPath(q.from, q.to, q.sx, q.sz, q.gx, q.gz, &w.mesh, &count, out.data(), kMaxWaypoints) == 1;
    nodes += w.astar.GetPoolUsed();
    benchmark::DoNotOptimize(count);
  }
  state.counters["triangles"] = double(w.mesh.m_iNavMeshCount);
  state.counters["nodes_per_query"] = benchmark::Counter(double(nodes), benchmark::Counter::kAvgIterations);
  state.counters["found"] = benchmark::Counter(double(found), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_NavAStarFindPath)->Unit(benchmark::kMicrosecond);

void RunReference(benchmark::State& state, int informed) {
  World& w = GetWorld();
  // The per-triangle arrays are allocated here, outside the timing; the reset between queries is
  // inside it.
  ReferenceSearch ref(w.astar.GetGraph());
  std::vector<NavWaypoint> out;
  size_t i = 0;
  int64_t nodes = 0;
  for (auto _ : state) {
    const Query& q = w.queries[i++ % w.queries.size()];
    benchmark::DoNotOptimize(ref.FindPath(w.mesh, q, informed, &out, kMaxWaypoints));
    nodes += ref.Generated();
  }
  state.counters["nodes_per_query"] = benchmark::Counter(double(nodes), benchmark::Counter::kAvgIterations);
  state.counters["expanded_per_query"] = benchmark::Counter(double(ref.m_expanded), benchmark::Counter::kAvgIterations);
}

void BM_ReferenceFindPath(benchmark::State& state) { RunReference(state, 1); }
BENCHMARK(BM_ReferenceFindPath)->Unit(benchmark::kMicrosecond);

// With h = 0, f equals g and the heap yields triangles in order of cost from the start, so no
// closed triangle is ever reopened.
void BM_UninformedSearch(benchmark::State& state) { RunReference(state, 0); }
BENCHMARK(BM_UninformedSearch)->Unit(benchmark::kMicrosecond);
}  // namespace

BENCHMARK_MAIN();
