// One group of the world drawing's render batches: the items that share draw
// flags, a value (alpha or colour), an effect and a texture, drawn with one
// set of states and one texture, their geometry appended into the shared
// model buffers and sent in as few indexed draws as the flush limits allow.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/model/btf_format.h"

class BCImage;
class BCRenderBatchMgr;
class BCSfxBSI;
class BTFSubset;
class CBTF;
class GfxEffect;

// Draw flags of the render batches.
enum : uint32_t {
  RB_TWO_SIDED = 0x1,
  RB_TEXTURE_COLOR_ONLY = 0x2,
  RB_ALPHA_TEST = 0x4,
  RB_ALPHA_BLEND = 0x8,
  RB_FLAT_COLOR = 0x10,
  RB_KEEP_STAGE_ONE = 0x20,
  RB_CONSTANT_ALPHA = 0x40,
  RB_GLOBAL_ALPHA = 0x80,
  RB_NO_DEPTH_WRITE = 0x100,
  RB_KEEP_STAGES = 0x200,
  RB_TINT = 0x400,
  RB_MULTIPLY_BLEND = 0x1000,
};

// A run is drawn as soon as it reaches either limit.
inline constexpr uint32_t RB_FLUSH_TRIANGLES = 2000;
inline constexpr uint32_t RB_FLUSH_VERTICES = 45000;

// What a batch member is: the model or, without one, the special effect
// whose geometry is drawn. The owner is kept for the caller; the batch does
// not read it.
struct BCRenderBatchItem {
  void* m_pOwner = nullptr;
  CBTF* m_pModel = nullptr;
  BCSfxBSI* m_pSfx = nullptr;
};

// How a special effect writes and measures its geometry for a batch. The
// effect class installs these; until then effect members draw nothing.
// Measuring is optional: without it an effect member is written at the
// current place and the writer keeps to the buffers' room itself.
struct RenderBatchSfxHooks {
  int (*pfnWrite)(BCSfxBSI* sfx, const char* texture, BCImage* image, int vertexBase, int faceBase, int* outVertices,
                  int* outFaces) = nullptr;
  void (*pfnMeasure)(BCSfxBSI* sfx, const char* texture, BCImage* image, uint32_t* outVertices,
                     uint32_t* outFaces) = nullptr;
};
extern RenderBatchSfxHooks g_renderBatchSfxHooks;

class BCRenderBatch {
 public:
  // Flags 0, name empty, no items, load parameters and image 0.
  void Reset();
  void Draw(int* outVertices, int* outTriangles);
  void ApplyStates();
  void BindTexture();
  int AddItem(BCRenderBatchItem* item);
  void RecycleItems(BCRenderBatchMgr* mgr);

  // Key: the name compares without regard to case; m_uNameHash is the hash
  // of its lower-case form so that most mismatches cost one compare.
  bool MatchesName(uint32_t nameHash, const char* name, uint32_t flags, uint32_t value, const GfxEffect* effect) const;
  void SetName(const char* name);

  std::vector<BCRenderBatchItem*> m_items;
  uint32_t m_uFlags = 0;
  uint32_t m_uValue = 0;
  GfxEffect* m_pEffect = nullptr;
  char m_szTexture[BTF_TEXTURE_NAME_LEN] = {};
  uint32_t m_uNameHash = 0;
  int32_t m_iTexBucket = 0;
  int32_t m_iTexType = 0;
  int32_t m_bTexByName = 0;
  int32_t m_iTexGroup = 0;
  BCImage* m_pImage = nullptr;

 private:
  // Draws the run collected so far and starts the next at the beginning of
  // the buffers.
  void FlushRun(uint32_t* vertices, uint32_t* triangles);
};

// Hash of a texture name as the batches compare it (lower case).
uint32_t RenderBatchNameHash(const char* name);
