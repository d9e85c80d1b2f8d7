// BCTerrain: everything that belongs to one map - the scene header, the
// height grid, the tile cells, the terrain textures, the sky, the NPC
// placements and the per-map arrays the navigation, bounds and water steps
// fill. g_bcTerrain holds the zone being played (and the login scene);
// g_pLoginTerrain the character-select scene while the front end runs.
//
// Contract: Load and LoadForInterface answer 1 with the map loaded, or 0
// with one error line naming the loader and the file and an empty terrain
// (every array null, sizes 0) whose queries answer nothing. A missing,
// short or damaged file refuses the map. Both free a map loaded before.
// FreeMap may run any number of times. Main thread only.
#pragma once

#include <cstdint>
#include <memory>

#include "engine/scene/sky_dome.h"
#include "objects/doodad_col_box.h"
#include "platform/gfx/gfx_device.h"
#include "platform/gfx/gfx_effect.h"
#include "world/ground_pick_index.h"
#include "world/map_format.h"
#include "world/nav_block_grid.h"
#include "world/nav_mesh.h"
#include "world/npc_placement_list.h"
#include "world/prop_draw_lists.h"
#include "world/prop_shape.h"
#include "world/quad_tree.h"
#include "world/solid_prop_index.h"
#include "world/terrain_height_grid.h"
#include "world/terrain_lod.h"
#include "world/terrain_prop_slots.h"
#include "world/tile_texture_record.h"

struct MapObjectFile;

// The map save's record of the cells its props touched: at most 10,000
// cells are listed (one more is reported once and not listed), and the
// range of every touched cell.
inline constexpr int TERRAIN_SAVE_TOUCHED_MAX = 10000;
inline constexpr int TERRAIN_SAVE_TOUCHED_ERROR = 552351;
struct TerrainSaveState {
  int iTouchedCount = 0;
  int aTouched[TERRAIN_SAVE_TOUCHED_MAX][2] = {};
  int iMinX = 1 << 30, iMinZ = 1 << 30, iMaxX = -1, iMaxZ = -1;
  int bOverflowLogged = 0;
};
class BCVoObject;
class BCVoDoodad;
class BCTexAtlas;
class BCTerrainTexSet;

inline constexpr int TERRAIN_NAME_SIZE = 80;
inline constexpr int WATER_TILE_PHASES = 44;
inline constexpr int NAV_BLOCK_TILES = 16;  // tiles per navigation block edge
inline constexpr int SPECIAL_MARKER_COUNT = 6;
inline constexpr int SPECIAL_MARKER_ZONE = 35;
inline constexpr int SPECIAL_MARKER_DEF = 19032;
inline constexpr int SHORE_NEIGHBOURS = 8;

// A cell that the water level crosses. The row counts like the height rows,
// from the far edge; the neighbours go (0,-1), (1,-1), (1,0), (1,1), (0,1),
// (-1,1), (-1,0), (-1,-1) as (column, row) offsets, 1 when submerged.
struct ShoreCell {
  int iColumn;
  int iRow;
  uint8_t bySubmergedCount;
  uint8_t abySubmerged[SHORE_NEIGHBOURS];
};

class BCTerrain {
 public:
  BCTerrain();
  ~BCTerrain();
  BCTerrain(const BCTerrain&) = delete;
  BCTerrain& operator=(const BCTerrain&) = delete;

  // Sets every pointer and count to null or 0 without freeing.
  void ResetMembers();
  // A zone map, and a front-end scene (fewer parts; no NPC or monster
  // records, no map rules).
  int Load(const char* mapName);
  int LoadForInterface(const char* mapName);
  int FreeMap();
  const MapSceneHeader* GetSceneHeader() const { return &m_sceneHeader; }

  // Tile textures, alpha layers and the base texture.
  int LoadTileTextures(const char* mapName);
  void CreateAlphaLayer(int layer, int width, int height, const uint8_t* alphas);
  void CreateBaseTexture(const uint8_t* pixels, int width, int height);
  void FreeTileTextures();
  // The map editor's operations: paint a rectangle of 8-bit alphas or of
  // colours into a layer or the base texture (texels outside are skipped),
  // save them as ".BSE" and ".ALP" files of the given size, the average
  // colour of a tile texture.
  void PaintAlphaLayer(int layer, int x, int y, int width, int height, const uint8_t* alphas);
  void PaintBaseTexture(int x, int y, int width, int height, const uint32_t* colours);
  int SaveBaseTexture(const char* path, int width, int height);
  int SaveAlphaLayers(const char* path, int width, int height, int count, const uint8_t* flags);
  int GetTileAverageColour(int id, float* rgb);

  // The sky of the map, held by the sky dome; ReleaseSkyModels is the
  // map release's name for FreeSkyDome.
  int LoadSkyDome(const char* mapName);
  void FreeSkyDome();
  void ReleaseSkyModels() { FreeSkyDome(); }
  BCSkyDome& GetSkyDome() { return m_skyDome; }

  // The layer histogram and the largest layer count of the tile cells;
  // 0, logged, at the first cell of more than 9 layers.
  int CountTileLayers();

  // Water maps.
  void MarkWaterCells();
  void BuildShoreCells();
  // Zone 35: the first six monster records of definition 19032 become the
  // special markers.
  void ProcessMonsterRecords();

  // Queries; all answer nothing on an empty terrain.
  int GetExtentX() const { return m_iWorldSizeX; }
  int GetExtentZ() const { return m_iWorldSizeZ; }
  // Cell (column, row), rows from z = 0; null outside the map.
  const MapTileCell* GetTileCell(int column, int row) const;
  // Sample (i, j) at x = 128 i, z = 128 j; 0 outside the map.
  int GetHeightSample(int i, int j, float* out) const;
  GfxTexture* GetAlphaLayer(int layer) const;
  GfxTexture* GetBaseTexture() const { return m_pBaseTexture; }
  const TileTextureRecord* GetTileTexture(int id) const;

  // The navigation mesh (terrain_nav.cpp). LoadNavMesh reads the map's
  // ".NAM" after the map files: 1 with the mesh, or with the two-triangle
  // fallback over the whole map when the file is missing; 0, logged, for a
  // damaged file, which leaves an empty mesh whose queries answer nothing.
  // A map narrower than 16 tiles has no block, so nothing is on its mesh.
  // Point queries answer -1 and leave their outputs alone outside the
  // block grid.
  int LoadNavMesh(const char* mapName);
  void FreeNavMesh();
  int GetNavIndex(float x, float z) const;
  // Depth-first walk over neighbours from start, at most 30 deep.
  int FindNavIndexFrom(float x, float z, int start);
  // The triangle holding the point (out = the point), else the one of the
  // first block with triangles (the point's own, then its eight
  // neighbours) whose centroid is nearest (out = that centroid).
  int GetNearNavigationIndex(float x, float z, float* outX, float* outZ) const;
  // Writes the centre and up to count points on the mesh on growing rings
  // around it (out holds count + 1 points); 0 when count is 0.
  int GetNavPointsAround(const Vec3* centre, int unused, Vec3* out, int count) const;
  int GetNavIndexOrRandom(float x, float z, float* outX, float* outZ) const;
  void GetFirstNavCentre(float* outX, float* outZ) const;
  int GetNavPointsOnCircles(const Vec3* centre, Vec3* outPoints, int* outTris, int count, int useCentre) const;
  // 0, 1, 2, or -1 (also outside the mesh or without a pair table).
  int GetNavPairValue(int a, int b) const;
  // The siege doors: cut a door's block out of the mesh, or put it back as
  // the file gave it. Close answers the block's slot, or the block count
  // when no block has that door id.
  int CloseDoorNavBlock(int doorId);
  void OpenDoorNavBlock(int doorId);
  int IsInDoorBlock(int block, int tri) const;
  int IsInAnyDoorBlock(int tri) const;
  int IsNavTriangleAt(int tri, int unused1, int unused2, int x, int z) const;

  // The height grid (terrain_height_grid.cpp). Points are world x and z;
  // outside the map they are clamped to its border. Tiles (column, row)
  // count rows from the far edge, as the height file does.
  int GetGridHeight(int x, int z) const;         // truncated toward zero
  float GetGridHeightF(float x, float z) const;  // x and z truncated first
  // Sample (i, j) at x = 128 i, z = 128 j; 0 outside the grid.
  float GetVertexHeight(int i, int j) const;
  // 0: the water level lies below the tile's four corners, 1: above all
  // four, 2: between.
  int ClassifyTileWater(int column, int row) const;
  // The whole map as a node.
  TerrainNode GetRootNode() const;
  // The pick bounds of every inner node and g_fTerrainMinHeight and
  // g_fTerrainMaxHeight. 1.
  int InitWorldBounds();
  int BuildPickBounds(const TerrainNode& node, float* outMin, float* outMax);
  // The water flags of the inner nodes under node; the count of wet leaves.
  int BuildWaterFlags(const TerrainNode& node);
  // The ray against the tiles under node whose boxes it crosses inside the
  // view frustum: the number of tiles hit; *nearest becomes the hit nearest
  // the origin when it is nearer than *nearest was.
  int PickTerrainNode(const TerrainNode& node, const Vec3& origin, const Vec3& dir, Vec3* nearest) const;
  // A model triangle against g_vPickRayOrigin/g_vPickRayDir (a model
  // triangle callback; context unused): a hit is stored in g_vPickHitPoint,
  // and when it lies in the view frustum g_bPickHit is set and 1 answered.
  static int PickTriangleCallback(const Vec3& a, const Vec3& b, const Vec3& c, void* context);
  // The map editor's height operations and the second height layer.
  int GetTileMeanHeight(int column, int row) const;
  float GetVertexHeightClamped(int i, int j) const;
  float GetVertexHeightClamped2(int i, int j) const;
  void ScaleHeights(float scale);
  void AddVertexHeight(int i, int j, float delta);
  void SetVertexHeight(int i, int j, float height);
  void SetVertexHeight2(int i, int j, float height);
  float GetVertexHeight2(int i, int j) const;
  float GetGridHeight2(int x, int z) const;

  // Ground heights and ground picks (ground_heights.cpp, ground_picks.cpp).
  // The height over the navigation mesh: off it the grid's, in whole units;
  // on it the grid's, raised to a flagged triangle's plane and to a solid
  // prop's top. GetNavTriHeight answers 0 for a triangle not in the mesh.
  float GetHeight(float x, float z);
  float GetNavTriHeight(float x, float z, int triangle);
  int GetDoodadTopHeight(float x, float z, int triangle, float* outHeight);
  // The ground under the cursor: the flagged triangle of lowest index that
  // the ray meets (not the nearest), else the height grid's hit and the
  // triangle under it. 1 with both, 0 on the sky or off the mesh.
  int PickGround(Vec3* outPoint, int* outTriangle);
  // Keys 17/31 move the screen-centre point 20 pixels up/down, 30/32
  // left/right.
  int PickGroundAtKeyPoint(Vec3* outPoint, int* outTriangle, int keyY, int keyX);
  // The height-grid picks: *outPoint comes in as the nearest point so far
  // (preset it far away) and is the hit when 1 is answered.
  int PickHeightGridFromCursor(Vec3* outPoint);
  int PickHeightGridFromPoint(int screenX, int screenY, Vec3* outPoint);
  int PickHeightGridFromRay(Vec3* outPoint, int screenX, int screenY);
  int PickHeightGridOrBorder(Vec3* outPoint, int screenX, int screenY);
  // The flagged triangles of the mesh by cell, made when the mesh loads.
  void BuildGroundPickIndex();

  // The map's props (terrain_props.cpp): placed from the object file by
  // the loaders, released by FreeMap. The special lists point into the
  // prop table, except the water list, which owns its props. Answers the
  // number of records whose id names no prop definition (left out).
  int PlaceProps(const MapObjectFile& objects, int forInterface);
  void FreeProps();
  // Empties the special lists without freeing anything.
  void ClearPropLists();
  // The height query's answer by walking every solid prop in list order and
  // posing its model, as the cell index replaces; kept for comparison.
  int GetDoodadTopHeightByListWalk(float x, float z, float* outHeight);
  // The portal prop (definition kind 2) nearest (x, z) in the x-z plane; on
  // equal distances the later prop in the table; null when there is none.
  BCVoDoodad* FindNearestPortalDoodad(int x, int z);
  // The area tests and water surfaces (terrain_area_tests.cpp): a point on
  // a box's border is inside; the first prop of a list in map order
  // answers. Fishing reads the kind-4 water in nation 3, the kind-3 water
  // in nations 0, 1, 2 and 4, and nothing elsewhere.
  int IsInSafeArea(float x, float z) const;
  int IsInRestrictArea(float x, float z) const;
  int IsInShopArea(float x, float z) const;
  int GetWaterHeight(float x, float z, float* outHeight) const;
  int GetFishingWaterHeight(float x, float z, float* outHeight) const;
  int PickWaterSurface(Vec3* outPoint) const;
  int PickWaterSurface2(Vec3* outPoint) const;
  // The prop picks under the cursor (terrain_prop_picks.cpp): the first
  // prop in slot order whose posed level-0 model the ray meets inside the
  // view frustum answers, not the nearest. IsNearPortal: a portal prop
  // within 512 units (bounds included).
  int IsNearPortal(float x, float z) const;
  int PickPortal(Vec3* outPoint, int* outPortalIndex, int* outLink);
  int PickKind5Doodad(Vec3* outPoint);
  int PickPickableDoodad(Vec3* outPoint);

  // The map editor's save (terrain_save.cpp): the passability grid from
  // the cells under every prop's model, a pass that blocks free cells shut
  // in by blocked ones and a pass that blocks the free cells of the props'
  // range the grid search cannot lead out of it, a collision box per solid
  // prop, then ".\MAP\<name>.PTH". The name must be a plain map name. 1
  // when the file is written. The rasterisers are model triangle callbacks
  // (context: the terrain) over g_pathGrid; the height raiser lifts the
  // height samples under a triangle to it.
  int Save(const char* mapName);
  static int BlockCellsUnderTriangle(const Vec3& a, const Vec3& b, const Vec3& c, void* context);
  static int BlockCellsUnderTriangle2(const Vec3& a, const Vec3& b, const Vec3& c, void* context);
  static int BlockCellsUnderTriangle3(const Vec3& a, const Vec3& b, const Vec3& c, void* context);
  static int RaiseHeightsUnderTriangle(const Vec3& a, const Vec3& b, const Vec3& c, void* context);
  int BlockEnclosedCells();
  int BlockUnreachableCells();
  // A debug aid: a 32-unit collision box on every blocked cell; the count.
  int DebugBlockedCellsToCollisionBoxes();
  TerrainSaveState m_saveState;

  // The three quadtrees (terrain_quad_trees.cpp).
  int InitQuadTrees();
  void AddDoodadsToQuadTrees();
  void FreeQuadTrees();

  // The per-frame prop lists (terrain_prop_lists.cpp): appends refused
  // past their capacity; the batch slots a posed prop model is gathered into.
  int PushEffectOwner(BCVoDoodad* prop);
  int PushAlphaPart(BCVoDoodad* prop, int alpha);
  BCPropDrawLists& GetPropDrawLists() { return *m_pPropLists; }
  BTFBatchEntry* GetBatchSlots() { return m_pPropLists->m_aBatchSlots; }
  void ClearBatchSlots() { m_pPropLists->ClearBatchSlots(); }
  // The map's collision boxes (terrain_collision_boxes.cpp): the next box
  // takes the corners and goes into the unit tree; past 16,384 the box is
  // ignored with a debug-console line. Also empties the per-frame lists.
  // The map's unit tree must be made first; a map reset starts over.
  void AddCollisionBox(const Vec3& boxMin, const Vec3& boxMax);
  int GetCollisionBoxCount() const { return m_colBoxes.iCount; }
  BCVoDoodadColBox* GetCollisionBoxAt(int index);

  // The terrain passes (terrain_draw.cpp), main thread, inside the scene.
  // The fixed-function draw: the base texture over the visible ground, one
  // pass per tile texture in use through its alpha layer, and with force or
  // the shadow option the projected shadow texture over the near ground.
  void DrawFixedFunction(int force);
  // The same layers through the draw-by-shadow-map effect under the
  // cascade shadow map, or the single shadow map (nothing without the
  // effect).
  void DrawByCascadeShadowMap();
  void DrawByShadowMap();
  // The shader path (terrain_shader.cpp): the whole visible terrain as one
  // base batch and one batch per alpha layer, at most 51 draws.
  void DrawBatchByCascadeShadowMap(int unused);
  // The prop passes (prop_passes.cpp), main thread, inside the scene: the
  // visible props nearest first, the structures and the grass of one
  // definition merged into a few draws, the transparent parts and the
  // attached effects left in the per-frame lists for the alpha passes.
  // (x, y, z) is the focus position (the focused unit's while a zone is
  // loaded); a scene flag of 1 or 2 is the character scene, which neither
  // culls props by distance nor fades them. 1; the shadow-map passes answer
  // 0 and draw nothing without their effect or a technique.
  int DrawDoodads(float x, float y, float z, int sceneFlag);
  int DrawDoodadsByCascadeShadowMap(float x, float y, float z, int sceneFlag);
  int DrawDoodadsByShadowMap(float x, float y, float z, int sceneFlag);
  // The alpha list farthest first, then the attached effects.
  int DrawDoodadAlphaPass();
  int DrawDoodadAlphaPassBatched();
  // The flowing props: 50193 right after the prop pass, the others late.
  int DrawFlowingDoodadsEarly();
  int DrawFlowingDoodads();
  // The props' shadow casters (prop_shadow_casters.cpp), inside the shadow
  // renderer's scene: the casters within the distance band through the
  // caller's technique, then the alpha parts they queued.
  int DrawDoodadsToShadowMap(float x, float y, float z, int sceneFlag, GfxEffect* effect, GfxTechnique unusedA,
                             GfxTechnique technique, GfxTechnique unusedB, int minDistance, int maxDistance);
  int DrawDoodadAlphaPartsToShadowMap(float x, float y, float z, int sceneFlag, GfxEffect* effect);
  // With bit 0 of the render-path word: the tile atlas and the texture set
  // with each tile texture's atlas rectangle; 1, else 0.
  int PrepareShaderTerrain();
  void BuildTileAtlas();
  void CreateTexSet();
  // Releases the atlas and the texture set (the map release runs it).
  void FreeShaderTerrain();
  BCTexAtlas* GetTileAtlas() const { return m_pTileAtlas; }
  BCTerrainTexSet* GetTexSet() const { return m_pTexSet; }

  // The level-of-detail tables of the loaded map.
  void InitLevelOfDetail();

  char m_szMapName[TERRAIN_NAME_SIZE];
  float* m_pHeightMap;  // W*H samples in file order
  float* m_pHeightMin;  // W*H, the height bounds hierarchy
  float* m_pHeightMax;
  uint8_t* m_pWaterMask;       // W*H, water maps only
  uint8_t* m_pWaterTilePhase;  // TX*TZ, tile index mod 44, water maps only
  int m_iShoreCellCount;
  ShoreCell* m_pShoreCells;
  MapSceneHeader m_sceneHeader;
  int m_iWorldSizeZ;
  int m_iWorldSizeX;
  int m_iNavBlockCountX;
  int m_iNavBlockCountZ;
  uint16_t* m_pNavBlockTriCount;
  uint16_t* m_pNavBlockStart;
  BCNavMesh* m_pNavMesh;
  int m_iMeshListCountInBlock;
  uint16_t* m_pNavBlockList;
  uint8_t* m_pNavPairTable;  // the fallback mesh only
  NavDoorBlocks m_navDoors;
  int m_iMonsterRecordCount;  // -1 while no map is loaded
  MapMonsterRecord* m_pMonsterRecords;
  int m_bKnightLand;
  int m_bSafeAreasAllowed;
  NpcPlacementList m_npcPlacements;
  float m_vSpecialMarkers[SPECIAL_MARKER_COUNT][3];
  int m_iMaxTileLayers;
  int m_aiTileLayerHistogram[TILE_MAX_LAYERS + 1];
  TileTextureRecord m_tileTex[TILE_TEXTURE_COUNT];
  GfxTexture* m_pAlphaLayer[ALPHA_LAYER_COUNT];
  GfxTexture* m_pBaseTexture;
  MapTileCell* m_pTiles;  // TX*TZ
  float* m_pHeightMap2;   // the second height layer; no loader fills it
  // The map's props (the prop loader fills them) and the trees of units
  // and other moving objects, of props and of grass.
  BCVoObject** m_pDoodads;
  int m_iDoodadCount;
  BCQuadTree m_unitTree;
  BCQuadTree m_doodadTree;
  BCQuadTree m_grassTree;
  BCGroundPickIndex m_groundPickIndex;
  // The finer cells over the navigation block index (built with the mesh).
  BCNavBlockGrid m_navBlockGrid;
  // The special prop lists (see terrain_prop_slots.h), the posed
  // triangles of each solid prop (parallel to m_pHeightDoodads) and the
  // index of the solid props by cell.
  DoodadSlots<WATER_DOODAD_MAX> m_pWaterDoodads;
  DoodadSlots<HEIGHT_DOODAD_MAX> m_pHeightDoodads;
  DoodadSlots<PORTAL_DOODAD_MAX> m_pPortalDoodads;
  DoodadSlots<KIND5_DOODAD_MAX> m_pKind5Doodads;
  DoodadSlots<SAFE_AREA_DOODAD_MAX> m_pSafeAreaDoodads;
  DoodadSlots<SHOP_AREA_DOODAD_MAX> m_pShopAreaDoodads;
  DoodadSlots<WATER_KIND_DOODAD_MAX> m_pWater3Doodads;
  DoodadSlots<WATER_KIND_DOODAD_MAX> m_pWater4Doodads;
  DoodadSlots<RESTRICT_AREA_DOODAD_MAX> m_pRestrictAreaDoodads;
  // No loader fills it; its pick answers 0.
  DoodadSlots<PICKABLE_DOODAD_MAX> m_pPickableDoodads;
  PropShape m_aSolidShapes[HEIGHT_DOODAD_MAX];
  BCSolidPropIndex m_solidPropIndex;
  // The per-frame prop lists (made with the terrain) and the collision
  // boxes (made on first use).
  std::unique_ptr<BCPropDrawLists> m_pPropLists = std::make_unique<BCPropDrawLists>();
  BCDoodadColBoxList m_colBoxes;
  // The level of detail and the frame's tile-texture record chains.
  BCTerrainLod m_lod;
  TerrainTileLists m_tileLists;
  // The shader path's tile atlas and texture set (null until prepared).
  BCTexAtlas* m_pTileAtlas = nullptr;
  BCTerrainTexSet* m_pTexSet = nullptr;

 private:
  // The steps both loaders share.
  int ReadScene(const char* loader, const char* mapName);
  int AllocateMapArrays();
  int ReadHeights(const char* loader);
  void AllocateWaterArrays();
  int ReadTiles(const char* loader);
  int ReadBaseTexture(const char* loader);
  int ReadAlphaLayers(const char* loader);
  int ReadObjects(const char* loader, int propsOnly, MapObjectFile* objects);
  // Logs the refused file, frees everything and answers 0.
  int Refuse(const char* loader, const char* extension);
  // Logs a file that is used all the same: what was odd and its value.
  void Note(const char* loader, const char* extension, const char* what, int value) const;
  void ClearSceneState();
  void BuildFallbackNavMesh();
  void PublishZoneNavCount() const;
  void BuildNavBlockGrid();
  // The first triangle of the block's list that holds the point, or -1.
  int FindInBlock(int cell, float x, float z) const;
  // The block cell of a point, or -1 outside the grid.
  int NavBlockCell(float x, float z) const;
  int FindNavIndexFromStep(float x, float z, int cameFrom, int tri, int depth, uint8_t* visited) const;
  // The first edge of live triangle tri matching the stored edge, or -1.
  int FindMatchingEdge(int tri, const NavMesh& stored, int edge) const;
  void RecordTouchedCell(int cx, int cz);
  int WritePathGridFile(const char* mapName);

  BCSkyDome m_skyDome;
};

extern BCTerrain g_bcTerrain;
extern BCTerrain* g_pLoginTerrain;
