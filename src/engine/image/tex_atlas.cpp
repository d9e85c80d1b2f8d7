/*
 * Packs pictures into page textures by cutting free rectangles in two until one matches exactly,
 * and answers texture coordinates through each page's maps from id or name to tree node. The atlas
 * offers a picture to its pages newest first and adds a page when they refuse; a page checks its
 * keys, then the sizes known to fail, then searches its tree. The page's m_nodes owns the nodes,
 * while tree links and maps only point at them, so all are emptied together. A single picture is
 * never taken out again.
 */
#include "engine/image/tex_atlas.h"

#include "engine/device/render_state_cache.h"
#include "engine/image/image.h"
#include "platform/gfx/gfx_resources.h"

// ---- nodes

int BCTexAtlasNode::Fit(int width, int height) const {
  // Edges are inclusive, hence the + 1: a node from 0 to 255 is 256 texels wide.
  const int w = m_iRight - m_iLeft + 1, h = m_iBottom - m_iTop + 1;
  if (w == width && h == height) return 0;
  if (w < width || h < height) return -1;
  return 1;
}

// ---- pages

int BCTexAtlasPage::Create(int width, int height, int levels, int format, int pageNumber, uint32_t usage) {
  m_iPageNumber = pageNumber;
  m_iWidth = width;
  m_iHeight = height;
  GfxSafeRelease(m_pTexture);
  // Insert answers null for a null root, which is how a page without a texture refuses pictures.
  m_pRoot = nullptr;
  m_noRoomSizes.clear();
  // Starts as a failure so that a size without area ends like a refused texture, without asking
  // the device.
  GfxResult made = GFX_E_FAIL;
  if (width > 0 && height > 0) {
    // The page's memory is made when it is first read, written or drawn
    // by a device that must upload it: the pictures copied into it before
    // are copied then, from where their pixels lie (a picture still read
    // from its file is read there).
    GfxUnmadeLevelsScope unmade;
    made = GfxCreateTexture(uint32_t(width), uint32_t(height), uint32_t(levels), usage, GfxFormat(format),
                            GFX_POOL_DEFAULT, &m_pTexture);
  }
  if (GfxFailed(made)) {
    m_pTexture = nullptr;
    return 0;
  }
  m_nameIndex.clear();
  m_idIndex.clear();
  m_nodes.clear();
  m_noRoomSizes.clear();
  m_pRoot = NewNode(0, 0, width - 1, height - 1);
  return 1;
}

// Once 64 x 32 has failed, 64 x 40 is refused here, but 100 x 16 is still searched for because it
// is lower.
bool BCTexAtlasPage::KnownNotToFit(int width, int height) const {
  for (const auto& [w, h] : m_noRoomSizes)
    if (width >= w && height >= h) return true;
  return false;
}

void BCTexAtlasPage::NoteNoRoom(int width, int height) {
  // Sizes the new one covers say nothing more; a few sizes are enough.
  constexpr size_t kNoRoomSizesKept = 8;
  std::erase_if(m_noRoomSizes, [&](const std::pair<int, int>& s) { return s.first >= width && s.second >= height; });
  // A size dropped because the list is full costs a repeated tree search later, never a wrong
  // answer.
  if (m_noRoomSizes.size() < kNoRoomSizesKept) m_noRoomSizes.emplace_back(width, height);
}

// The vector holds pointers to the nodes, so its growth leaves the addresses kept in the tree and
// the maps valid.
BCTexAtlasNode* BCTexAtlasPage::NewNode(int left, int top, int right, int bottom) {
  m_nodes.push_back(std::make_unique<BCTexAtlasNode>());
  BCTexAtlasNode* n = m_nodes.back().get();
  n->m_iLeft = left;
  n->m_iTop = top;
  n->m_iRight = right;
  n->m_iBottom = bottom;
  return n;
}

// Searches depth first, the first half before the second, and takes the first free leaf that is
// big enough. A leaf is cut only once it is known to hold the picture, so a failed search leaves
// the tree as it was.
BCTexAtlasNode* BCTexAtlasPage::Insert(BCTexAtlasNode* node, GfxTexture* source, int width, int height,
                                       const char* name, int id) {
  if (!node) return nullptr;
  if (!node->IsLeaf()) {
    if (BCTexAtlasNode* n = Insert(node->m_pFirst, source, width, height, name, id)) return n;
    return Insert(node->m_pSecond, source, width, height, name, id);
  }
  if (node->IsOccupied()) return nullptr;
  const int fit = node->Fit(width, height);
  if (fit < 0) return nullptr;
  if (fit > 0) {
    const int dw = (node->m_iRight - node->m_iLeft + 1) - width;
    const int dh = (node->m_iBottom - node->m_iTop + 1) - height;
    // The cut leaves the larger remainder in one piece. For 100 x 50 in a free 256 x 256, dw is
    // 156 and dh 206, so a 256 x 50 strip is cut off the top; in it dh is 0, and the second cut
    // gives the exact 100 x 50. A direction with nothing left over is not cut, so neither half is
    // empty.
    if (dw > dh) {
      node->m_pFirst = NewNode(node->m_iLeft, node->m_iTop, node->m_iLeft + width - 1, node->m_iBottom);
      node->m_pSecond = NewNode(node->m_iLeft + width, node->m_iTop, node->m_iRight, node->m_iBottom);
    } else {
      node->m_pFirst = NewNode(node->m_iLeft, node->m_iTop, node->m_iRight, node->m_iTop + height - 1);
      node->m_pSecond = NewNode(node->m_iLeft, node->m_iTop + height, node->m_iRight, node->m_iBottom);
    }
    if (BCTexAtlasNode* n = Insert(node->m_pFirst, source, width, height, name, id)) return n;
    return Insert(node->m_pSecond, source, width, height, name, id);
  }
  // The key is what marks the leaf as occupied. A named leaf keeps id -1, whatever id was passed.
  if (name)
    node->m_strName = name;
  else
    node->m_iId = id;
  // The copy's result is not looked at: the rectangle counts as taken.
  GfxSurface* src = nullptr;
  GfxSurface* dst = nullptr;
  if (source && m_pTexture && source->GetSurfaceLevel(0, &src) == GFX_OK &&
      m_pTexture->GetSurfaceLevel(0, &dst) == GFX_OK) {
    const GfxRect rect{0, 0, width, height};
    const GfxPoint at{node->m_iLeft, node->m_iTop};
    GfxUpdateSurface(src, &rect, dst, &at);
  }
  GfxSafeRelease(src);
  GfxSafeRelease(dst);
  return node;
}

int BCTexAtlasPage::AddImage(GfxTexture* source, int width, int height, const char* name, int id) {
  // Tested before the size, so a key already here answers 2 and the atlas stops looking for room.
  if (name ? m_nameIndex.count(name) != 0 : m_idIndex.count(id) != 0) return 2;
  // Pictures without area would split nodes into empty rectangles.
  if (width <= 0 || height <= 0 || KnownNotToFit(width, height)) return 0;
  BCTexAtlasNode* node = Insert(m_pRoot, source, width, height, name, id);
  if (!node) {
    NoteNoRoom(width, height);
    return 0;
  }
  // Indexed only after placement, so a refused picture leaves no key behind and can be offered to
  // another page.
  if (name)
    m_nameIndex[name] = node;
  else
    m_idIndex[id] = node;
  return 1;
}

namespace {

// The source texel a gutter texel at offset d (from the picture's first
// texel) repeats, in a source level n texels long.
int GutterSource(int d, int n, AtlasGutterFill fill) {
  // The second modulo brings negative offsets into range: with n = 64, d = -1 gives 63 and d = 64
  // gives 0. Clamping gives 0 and 63 for the same two.
  if (fill == ATLAS_GUTTER_WRAP) return ((d % n) + n) % n;
  return d < 0 ? 0 : (d >= n ? n - 1 : d);
}

}  // namespace

int BCTexAtlasPage::AddImageWithGutter(GfxTexture* source, int width, int height, int id, int gutter,
                                       AtlasGutterFill fill) {
  if (m_idIndex.count(id) != 0) return 2;
  if (width <= 0 || height <= 0 || gutter < 0 || !source || !m_pTexture) return 0;
  // The node is taken without a copy; the picture and its gutter are
  // copied below.
  if (KnownNotToFit(width + 2 * gutter, height + 2 * gutter)) return 0;
  // The gutter is part of the packed rectangle: 30 x 20 with a gutter of 2 takes 34 x 24.
  BCTexAtlasNode* node = Insert(m_pRoot, nullptr, width + 2 * gutter, height + 2 * gutter, nullptr, id);
  if (!node) {
    NoteNoRoom(width + 2 * gutter, height + 2 * gutter);
    return 0;
  }
  // Lookup takes this off every side, so callers never see the gutter.
  node->m_iGutter = gutter;
  m_idIndex[id] = node;
  // Gutter texels are the ones the address mode reads around the region in
  // the whole source level, which may be larger than the region.
  GfxSurfaceDesc desc;
  // Should the level not describe itself, the region's size stands in and the gutter wraps or
  // clamps at the region's own edges.
  int sw = width, sh = height;
  if (source->GetLevelDesc(0, &desc) == GFX_OK) {
    sw = int(desc.Width);
    sh = int(desc.Height);
  }
  GfxSurface* src = nullptr;
  GfxSurface* dst = nullptr;
  if (width <= sw && height <= sh && source->GetSurfaceLevel(0, &src) == GFX_OK &&
      m_pTexture->GetSurfaceLevel(0, &dst) == GFX_OK) {
    const int x = node->m_iLeft + gutter, y = node->m_iTop + gutter;
    auto copy = [&](int sx, int sy, int w, int h, int px, int py) {
      const GfxRect rect{sx, sy, sx + w, sy + h};
      const GfxPoint at{px, py};
      GfxUpdateSurface(src, &rect, dst, &at);
    };
    copy(0, 0, width, height, x, y);
    // Each gutter column and row has its own source texel. For a region 30 wide in a level 64
    // wide, the first column on the right is source column 30, the real neighbour; if the region
    // fills the level, it is column 63 clamped or 0 wrapped.
    for (int k = 1; k <= gutter; ++k) {
      copy(GutterSource(-k, sw, fill), 0, 1, height, x - k, y);
      copy(GutterSource(width - 1 + k, sw, fill), 0, 1, height, x + width - 1 + k, y);
      copy(0, GutterSource(-k, sh, fill), width, 1, x, y - k);
      copy(0, GutterSource(height - 1 + k, sh, fill), width, 1, x, y + height - 1 + k);
    }
    // The strips above span only the picture's sides, so the corners are filled texel by texel,
    // each axis choosing its source separately. Under wrap the texel diagonally outside the top
    // left comes from the level's bottom right.
    for (int i = 1; i <= gutter; ++i)
      for (int j = 1; j <= gutter; ++j) {
        const int l = GutterSource(-i, sw, fill), r = GutterSource(width - 1 + i, sw, fill);
        const int t = GutterSource(-j, sh, fill), b = GutterSource(height - 1 + j, sh, fill);
        copy(l, t, 1, 1, x - i, y - j);
        copy(r, t, 1, 1, x + width - 1 + i, y - j);
        copy(l, b, 1, 1, x - i, y + height - 1 + j);
        copy(r, b, 1, 1, x + width - 1 + i, y + height - 1 + j);
      }
  }
  GfxSafeRelease(src);
  GfxSafeRelease(dst);
  return 1;
}

int BCTexAtlasPage::Lookup(const BCTexAtlasNode* n, float* u0, float* v0, float* u1, float* v1, int* width, int* height,
                           int* page) const {
  // On a page 256 wide, a node from 0 to 33 with a gutter of 2 gives u0 = 2/256, u1 = 32/256 and a
  // width of 30; u1 lies one past the last texel.
  const int g = n->m_iGutter;
  *u0 = float(n->m_iLeft + g) / float(m_iWidth);
  *v0 = float(n->m_iTop + g) / float(m_iHeight);
  *u1 = float(n->m_iRight + 1 - g) / float(m_iWidth);
  *v1 = float(n->m_iBottom + 1 - g) / float(m_iHeight);
  *width = n->m_iRight - n->m_iLeft + 1 - 2 * g;
  *height = n->m_iBottom - n->m_iTop + 1 - 2 * g;
  *page = m_iPageNumber;
  return 1;
}

int BCTexAtlasPage::GetUVById(float* u0, float* v0, float* u1, float* v1, int* width, int* height, int* page,
                              int id) const {
  auto it = m_idIndex.find(id);
  if (it == m_idIndex.end()) return 0;
  return Lookup(it->second, u0, v0, u1, v1, width, height, page);
}

int BCTexAtlasPage::GetUVByName(float* u0, float* v0, float* u1, float* v1, int* width, int* height, int* page,
                                const char* name) const {
  // The map's key is a std::string, which must not be built from a null pointer.
  if (!name) return 0;
  auto it = m_nameIndex.find(name);
  if (it == m_nameIndex.end()) return 0;
  return Lookup(it->second, u0, v0, u1, v1, width, height, page);
}

void BCTexAtlasPage::Release() {
  m_noRoomSizes.clear();
  m_nodes.clear();
  m_nameIndex.clear();
  m_idIndex.clear();
  m_pRoot = nullptr;
  GfxSafeRelease(m_pTexture);
}

// ---- atlas

int BCTexAtlas::Init(int width, int height, int levels, int format) {
  m_iPageWidth = width;
  m_iPageHeight = height;
  m_iLevels = levels;
  m_iFormat = format;
  AddPage(width, height, levels, format);
  return 1;
}

BCTexAtlasPage* BCTexAtlas::AddPage(int width, int height, int levels, int format) {
  auto page = std::make_unique<BCTexAtlasPage>();
  // Clear does not reset the counter, so a page number kept from before it finds no page instead
  // of a different one.
  const int number = m_iPageCounter++;
  // The page is listed even if its texture could not be made; a null m_pTexture tells.
  page->Create(width, height, levels, format, number, m_dwPageUsage);
  m_pages.push_back(std::move(page));
  return m_pages.back().get();
}

void BCTexAtlas::AddImage(GfxTexture* source, int width, int height, const char* name, int id) {
  for (auto it = m_pages.rbegin(); it != m_pages.rend(); ++it)
    if ((*it)->AddImage(source, width, height, name, id) != 0) return;
  AddPage(m_iPageWidth, m_iPageHeight, m_iLevels, m_iFormat)->AddImage(source, width, height, name, id);
}

int BCTexAtlas::AddImageWithGutter(GfxTexture* source, int width, int height, int id, int gutter,
                                   AtlasGutterFill fill) {
  for (auto it = m_pages.rbegin(); it != m_pages.rend(); ++it) {
    const int r = (*it)->AddImageWithGutter(source, width, height, id, gutter, fill);
    if (r == 1) return 1;
    // The id is already stored, so nothing was placed by this call and no further page is tried.
    if (r == 2) return 0;
  }
  // Checked before adding a page, since a picture larger than an empty page would leave that page
  // unused.
  if (width + 2 * gutter > m_iPageWidth || height + 2 * gutter > m_iPageHeight) return 0;
  BCTexAtlasPage* page = AddPage(m_iPageWidth, m_iPageHeight, m_iLevels, m_iFormat);
  if (!page->m_pTexture) {
    // A page the device refused would take nothing: do not keep adding them.
    m_pages.pop_back();
    return 0;
  }
  return page->AddImageWithGutter(source, width, height, id, gutter, fill) == 1;
}

int BCTexAtlas::GetUVById(float* u0, float* v0, float* u1, float* v1, int* width, int* height, int* page,
                          int id) const {
  // Oldest page first: if two pages hold the same id, the older one answers.
  for (const auto& p : m_pages)
    if (p->GetUVById(u0, v0, u1, v1, width, height, page, id)) return 1;
  return 0;
}

int BCTexAtlas::GetUVByName(float* u0, float* v0, float* u1, float* v1, int* width, int* height, int* page,
                            const char* name) const {
  for (const auto& p : m_pages)
    if (p->GetUVByName(u0, v0, u1, v1, width, height, page, name)) return 1;
  return 0;
}

// The pointer is borrowed from the page and no reference is added, so it must not be used after
// Clear or Release.
GfxTexture* BCTexAtlas::GetFirstTexture() const { return m_pages.empty() ? nullptr : m_pages.front()->m_pTexture; }

// Matched by number, not position: a refused page uses up its number, so pages 0 and 2 may sit
// side by side.
GfxTexture* BCTexAtlas::FindPageTexture(int pageNumber) const {
  for (const auto& p : m_pages)
    if (p->m_iPageNumber == pageNumber) return p->m_pTexture;
  return nullptr;
}

int BCTexAtlas::DrawFirstPage() {
  if (GfxTexture* t = GetFirstTexture()) DrawTextureQuad(t, 0.0f, 0.0f, 1.0f, 1.0f, 0);
  return 1;
}

int BCTexAtlas::DrawPage(int pageNumber) {
  if (GfxTexture* t = FindPageTexture(pageNumber)) DrawTextureQuad(t, 0.0f, 0.0f, 1.0f, 1.0f, 0);
  return 1;
}

// The page parameters stay, so a later AddImage starts a fresh page without another Init.
void BCTexAtlas::Clear() { m_pages.clear(); }

void BCTexAtlas::Release() {
  Clear();
  m_pages.shrink_to_fit();
}
