// The terrain's three quadtrees: units and other moving objects, props,
// grass. They are built per zone over the map's x size and freed when the
// zone is left.
#include <cstdio>

#include "objects/vo_def_mgr.h"
#include "objects/vo_doodad_def.h"
#include "objects/vo_object.h"
#include "world/terrain.h"

int BCTerrain::InitQuadTrees() {
  m_unitTree.Init(m_iWorldSizeX);
  m_doodadTree.Init(m_iWorldSizeX);
  m_grassTree.Init(m_iWorldSizeX);
  return 1;
}

void BCTerrain::FreeQuadTrees() {
  m_unitTree.Free();
  m_doodadTree.Free();
  m_grassTree.Free();
}

void BCTerrain::AddDoodadsToQuadTrees() {
  int grass = 0, props = 0;
  for (int i = 0; m_pDoodads && i < m_iDoodadCount; ++i) {
    BCVoObject* prop = m_pDoodads[i];
    if (prop == nullptr) continue;
    BCVoObjectDef* def = g_bcVoDefMgr.FindDoodadDef(uint32_t(prop->m_iDefId));
    BCVoDoodadDef* doodad = def ? def->AsDoodadDef() : nullptr;
    if (doodad == nullptr) continue;
    if (doodad->m_byKind != 0) {
      props += m_doodadTree.InsertStaticObject(prop);
    } else {
      grass += m_grassTree.InsertStaticObject(prop);
    }
  }
  std::printf("LOAD GRASS[%d] DOODAD[%d]\n", grass, props);
  std::fflush(stdout);
  m_pPropLists->ClearCounts();
}
