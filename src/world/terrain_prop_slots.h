// The terrain's short lists of special props: fixed capacities, filled in
// map order by the map loader. A list full refuses further props; the
// objects belong to the terrain's prop table (or, for water, to the water
// list itself).
#pragma once

class BCVoDoodad;

inline constexpr int WATER_DOODAD_MAX = 400;
inline constexpr int HEIGHT_DOODAD_MAX = 600;
inline constexpr int PORTAL_DOODAD_MAX = 10;
inline constexpr int KIND5_DOODAD_MAX = 10;
inline constexpr int SAFE_AREA_DOODAD_MAX = 20;
inline constexpr int SHOP_AREA_DOODAD_MAX = 10;
inline constexpr int WATER_KIND_DOODAD_MAX = 10;
inline constexpr int RESTRICT_AREA_DOODAD_MAX = 5;
inline constexpr int PICKABLE_DOODAD_MAX = 1000;

// Prop definition kinds and ids with a meaning for the loader.
inline constexpr int DOODAD_KIND_GRASS = 0;
inline constexpr int DOODAD_KIND_PORTAL = 2;
inline constexpr int DOODAD_KIND_WATER3 = 3;
inline constexpr int DOODAD_KIND_WATER4 = 4;
inline constexpr int DOODAD_KIND_CLICKABLE = 5;
inline constexpr int DOODAD_KIND_MARKER = 6;
inline constexpr int DOODAD_SAFE_AREA_BOX = 54000;
inline constexpr int DOODAD_SHOP_AREA_BOX = 54002;
inline constexpr int DOODAD_RESTRICT_AREA_BOX = 54003;
// Two props with models that a zone does not stand on.
inline constexpr int DOODAD_NOT_SOLID_A = 50348;
inline constexpr int DOODAD_NOT_SOLID_B = 50352;
// A portal within this squared distance (512 units) is near.
inline constexpr float PORTAL_NEAR_DIST_SQ = 262144.0f;

template <int N>
struct DoodadSlots {
  // 1 listed, 0 when the list is full.
  int Add(BCVoDoodad* prop) {
    if (iCount >= N) return 0;
    ap[iCount++] = prop;
    return 1;
  }
  void Clear() {
    for (BCVoDoodad*& p : ap) p = nullptr;
    iCount = 0;
  }
  int Full() const { return iCount >= N; }

  BCVoDoodad* ap[N] = {};
  int iCount = 0;
};
