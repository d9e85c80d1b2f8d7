/*
 * Sorts the items of one pass into batches by key and draws them group by group. AddItem looks for
 * a batch with the same key, takes a fresh one from the pool when there is none, and hangs a
 * pooled item on it. DrawAll then walks the batches in list order, and Clear hands batches and
 * items back for the next pass. The m_all lists own the objects; the working list and the pools
 * only point at them.
 */
#include "engine/batch/render_batch_mgr.h"

#include "engine/model/btf_subset.h"

BCRenderBatchMgr* g_pRenderBatchMgr = nullptr;

void CreateRenderBatchMgr() {
  if (!g_pRenderBatchMgr) g_pRenderBatchMgr = new BCRenderBatchMgr;
}

BCRenderBatchMgr::~BCRenderBatchMgr() {
  // Deletes through the owning lists, where each object stands once whether it is in use or
  // waiting in a pool.
  for (BCRenderBatch* b : m_allBatches) delete b;
  for (BCRenderBatchItem* i : m_allItems) delete i;
}

BCRenderBatch* BCRenderBatchMgr::FindByName(uint32_t hash, const char* name, uint32_t flags, uint32_t value,
                                            const GfxEffect* effect) {
  for (BCRenderBatch* b : m_batches)
    if (b->MatchesName(hash, name, flags, value, effect)) return b;
  return nullptr;
}

BCRenderBatch* BCRenderBatchMgr::FindBatchByName(const char* name, uint32_t flags, uint32_t value,
                                                 const GfxEffect* effect) {
  return FindByName(RenderBatchNameHash(name), name, flags, value, effect);
}

// Compares the picture by address, so two pictures with equal contents give two batches.
BCRenderBatch* BCRenderBatchMgr::FindBatchByImage(const BCImage* image, uint32_t flags, uint32_t value,
                                                  const GfxEffect* effect) {
  for (BCRenderBatch* b : m_batches)
    if (b->m_pImage == image && b->m_uFlags == flags && b->m_uValue == value && b->m_pEffect == effect) return b;
  return nullptr;
}

BCRenderBatch* BCRenderBatchMgr::NewBatch() {
  BCRenderBatch* b;
  if (!m_batchPool.empty()) {
    b = m_batchPool.back();
    m_batchPool.pop_back();
  } else {
    b = new BCRenderBatch;
    m_allBatches.push_back(b);
    // Counts objects created, not batches in use: a pass that takes 5 batches from a pool of 8
    // leaves it unchanged.
    ++m_iBatchCount;
  }
  // A pooled batch still carries the key of its last use, so it is reset on the way out.
  b->Reset();
  return b;
}

BCRenderBatchItem* BCRenderBatchMgr::NewItem() {
  BCRenderBatchItem* item;
  if (!m_itemPool.empty()) {
    item = m_itemPool.back();
    m_itemPool.pop_back();
  } else {
    item = new BCRenderBatchItem;
    m_allItems.push_back(item);
  }
  *item = BCRenderBatchItem{};
  return item;
}

// Does not empty the batch: its items must be recycled first, as Clear does, or they would not get
// back to the item pool.
void BCRenderBatchMgr::FreeBatch(BCRenderBatch* batch) { m_batchPool.push_back(batch); }
void BCRenderBatchMgr::FreeItem(BCRenderBatchItem* item) { m_itemPool.push_back(item); }

int BCRenderBatchMgr::AddItem(void* owner, CBTF* model, BCSfxBSI* sfx, uint32_t flags, uint32_t value,
                              const BTFSubset* subset, GfxEffect* effect, int textureGroup) {
  const bool byImage = subset->m_iTexType == -1;
  const uint32_t hash = byImage ? 0 : RenderBatchNameHash(subset->m_szTexture);
  // The previous item's batch, found the same way, is tried first: it was
  // the first match of its key, and batches made later come after it.
  BCRenderBatch* batch = m_bLastByImage == byImage ? m_pLastFound : nullptr;
  const bool lastMatches = batch && (byImage ? batch->m_pImage == subset->m_pTexture && batch->m_uFlags == flags &&
                                                   batch->m_uValue == value && batch->m_pEffect == effect
                                             : batch->MatchesName(hash, subset->m_szTexture, flags, value, effect));
  if (!lastMatches)
    batch = byImage ? FindBatchByImage(subset->m_pTexture, flags, value, effect)
                    : FindByName(hash, subset->m_szTexture, flags, value, effect);
  if (!batch) {
    batch = NewBatch();
    batch->m_uFlags = flags;
    batch->m_uValue = value;
    batch->m_pEffect = effect;
    batch->SetName(subset->m_szTexture);
    batch->m_iTexBucket = subset->m_iTexBucket;
    batch->m_iTexType = subset->m_iTexType;
    batch->m_bTexByName = subset->m_bTexByName;
    batch->m_iTexGroup = textureGroup != -1 ? textureGroup : subset->m_iTexGroup;
    // Stays null for a named batch, so a search for an actual picture cannot match it.
    batch->m_pImage = byImage ? subset->m_pTexture : nullptr;
    m_batches.push_back(batch);
  }
  m_pLastFound = batch;
  m_bLastByImage = byImage;
  BCRenderBatchItem* item = NewItem();
  item->m_pOwner = owner;
  item->m_pModel = model;
  item->m_pSfx = sfx;
  batch->AddItem(item);
  return 1;
}

void BCRenderBatchMgr::DrawAll(int* outVertices, int* outTriangles) {
  int64_t vertices = 0, triangles = 0;
  for (BCRenderBatch* b : m_batches) {
    int v = 0, t = 0;
    b->Draw(&v, &t);
    vertices += v, triangles += t;
  }
  if (outVertices) {
    *outVertices = int(vertices);
    if (outTriangles) *outTriangles = int(triangles);
  }
}

void BCRenderBatchMgr::Clear() {
  for (BCRenderBatch* b : m_batches) {
    b->RecycleItems(this);
    FreeBatch(b);
  }
  m_batches.clear();
  // The remembered batch is now in the pool. If it were kept, the next AddItem could match its old
  // key and hang an item on a batch that is not in m_batches, and DrawAll would not draw it.
  m_pLastFound = nullptr;
}
