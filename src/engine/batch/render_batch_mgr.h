// The render batch manager: during one pass of the world drawing it collects
// the model parts and special effects to be drawn, groups them by their key
// (draw flags, value, effect, texture) and draws each group at once. The
// caller empties it, adds its items and draws all batches each pass.
// Batches and items are pooled and reused, so a pass allocates nothing once
// the pools have grown to the scene. Main thread only.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/batch/render_batch.h"

class BCRenderBatchMgr {
 public:
  BCRenderBatchMgr() = default;
  ~BCRenderBatchMgr();
  BCRenderBatchMgr(const BCRenderBatchMgr&) = delete;
  BCRenderBatchMgr& operator=(const BCRenderBatchMgr&) = delete;

  // Finds or creates the batch of the key and appends an item. A subset of
  // load type -1 carries its picture, which then keys the batch instead of
  // the name. textureGroup -1 keeps the subset's group. Answers 1.
  int AddItem(void* owner, CBTF* model, BCSfxBSI* sfx, uint32_t flags, uint32_t value, const BTFSubset* subset,
              GfxEffect* effect, int textureGroup);
  // Draws every batch in the order their keys first appeared; the totals
  // are written when outVertices is not null.
  void DrawAll(int* outVertices, int* outTriangles);
  void Clear();

  BCRenderBatch* FindBatchByName(const char* name, uint32_t flags, uint32_t value, const GfxEffect* effect);
  BCRenderBatch* FindBatchByImage(const BCImage* image, uint32_t flags, uint32_t value, const GfxEffect* effect);
  BCRenderBatch* NewBatch();
  BCRenderBatchItem* NewItem();
  void FreeBatch(BCRenderBatch* batch);
  void FreeItem(BCRenderBatchItem* item);

  const std::vector<BCRenderBatch*>& Batches() const { return m_batches; }
  int GetBatchCount() const { return m_iBatchCount; }

 private:
  BCRenderBatch* FindByName(uint32_t hash, const char* name, uint32_t flags, uint32_t value, const GfxEffect* effect);

  std::vector<BCRenderBatch*> m_batches;
  std::vector<BCRenderBatch*> m_batchPool;
  std::vector<BCRenderBatchItem*> m_itemPool;
  std::vector<BCRenderBatch*> m_allBatches;  // every batch ever made, freed with the manager
  std::vector<BCRenderBatchItem*> m_allItems;
  int m_iBatchCount = 0;
  BCRenderBatch* m_pLastFound = nullptr;  // consecutive items usually share a key
  bool m_bLastByImage = false;
};

extern BCRenderBatchMgr* g_pRenderBatchMgr;

// Creates g_pRenderBatchMgr when it does not exist yet (start-up).
void CreateRenderBatchMgr();
