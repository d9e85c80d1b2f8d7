// The click marker and the ground decals: 20 slots, each showing an
// animated marker model where the player clicked the ground, or a textured
// patch of terrain triangles cut out of the height grid under a point that
// grows and fades. The world frame draws and steps the markers every
// frame; the ground decal has no caller in the client but shares the
// slots. Main thread only.
#pragma once

#include <cstdint>

#include "platform/gfx/gfx_device.h"
#include "platform/math/math_types.h"

class CBTF;

inline constexpr int MOVE_DECAL_COUNT = 20;
inline constexpr int DECAL_MAX_TRIANGLES = 1000;
inline constexpr uint32_t DECAL_VERTEX_BUFFER_BYTES = 60000;
inline constexpr uint32_t MARKER_STEP_MS = 33;
inline constexpr uint32_t DECAL_GROW_MS = 32;
inline constexpr uint32_t MARKER_BATCH_FLAGS = 0x109;
inline constexpr uint32_t MARKER_DRAW_FLAGS = 0x108;
inline constexpr const char* CLICK_MARKER_PATH = ".\\img\\cursor\\mause_click";
inline constexpr const char* CLICK_MARKER_FOLDER = ".\\img\\cursor\\";

struct DecalVertex {
  float x, y, z, u, v;
};
static_assert(sizeof(DecalVertex) == 20, "position and one texture coordinate");

class BCMoveDecalTriList {
 public:
  // Appends a triangle; a full list logs and drops it. 1 when kept.
  int InsertTri(const DecalVertex& a, const DecalVertex& b, const DecalVertex& c);
  void Clear() { m_iCount = 0; }
  // u = -(d . uAxis) / size + 0.5, v = (d . vAxis) / size + 0.5, d the
  // vertex less the origin.
  void ComputeTexCoords(const Vec3& origin, const Vec3& uAxis, const Vec3& vAxis, float size);

  DecalVertex m_aTris[DECAL_MAX_TRIANGLES][3];
  int m_iCount = 0;
};

// Clips source by the plane (a positive value is outside) into target,
// which is emptied first.
void ClipDecalTriList(const BCMoveDecalTriList& source, BCMoveDecalTriList* target, const Plane& plane);

class BCMoveDecal {
 public:
  BCMoveDecal() = default;
  ~BCMoveDecal();
  BCMoveDecal(const BCMoveDecal&) = delete;
  BCMoveDecal& operator=(const BCMoveDecal&) = delete;

  void Show(float x, float y, float z);
  void Hide();
  // One marker frame: past the model's last frame the slot hides.
  void NextFrame(int frameCount);
  // The frame the model shows for the counter (0 for a model without frames).
  int ShownFrame(int frameCount) const;
  int AddToBatch(CBTF* marker);
  int DrawMarker(CBTF* marker);

  // The ground decal.
  int InitBuffer(int size, GfxTexture* const* textures, int textureCount);
  void Grow();
  void BuildTriangles();
  void Draw();
  void DrawRaised2();
  void Release();

  float m_fX = 0, m_fY = 0, m_fZ = 0;
  uint8_t m_bActive = 0;
  uint8_t m_byAlpha = 255;
  int32_t m_iInitialSize = 2;
  int32_t m_iSize = 2;
  int32_t m_iTexIndex = 0;
  int32_t m_iFrame = 0;
  CBTF* m_pModel = nullptr;  // the slot's own copy of the marker
  BCMoveDecalTriList m_tris;
  GfxVertexBuffer* m_pVB = nullptr;
  GfxTexture* const* m_ppTextures = nullptr;
  int m_iTextureCount = 0;
  GfxTexture* m_pOverrideTexture = nullptr;

 private:
  void DrawRaised(float lift);
};

extern BCMoveDecal g_moveDecals[MOVE_DECAL_COUNT];
extern CBTF* g_pClickMarkerModel;

// Loads the marker model once at start-up; a missing model is logged and
// markers then draw nothing. 1 when loaded.
int LoadClickMarker();
// Shows a marker in the first free slot; nothing when all are busy.
void AddClickMarker(float x, float y, float z);
// Draws the shown markers through the render batches (or directly) and
// steps their animation every 33 ms or more.
void DrawMoveDecals(int useBatches);
void ReleaseMoveDecals();
// The ground decal's operations (no caller in the client).
void ShowMoveDecal(float x, float y, float z, int texIndex);
void UpdateMoveDecals();
// Forgets the animation step times (zone tests start from a clean clock).
void ResetMoveDecalClock();
