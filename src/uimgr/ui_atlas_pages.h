// The UI atlas pages: the pictures of the UI manager's windows, buttons and
// message and input boxes copied into a few large page textures, one atlas
// per texel format, so that a window's background, buttons and frames drawn
// in one batched pass share a texture and go out in a few draws. Each
// picture keeps a gutter of copied edge texels so a filtered draw at its edge
// reads what it read in its own texture. A picture that cannot be placed
// (several mip levels, a block format, too large for a page, or marked by its
// owner as scrolled or tiled) keeps its own texture, and so does any single
// draw whose coordinates leave the picture. Pages live in the default pool:
// they are released with the device objects and built again after a reset.
// Main thread only.
#pragma once

#include <memory>
#include <utility>
#include <vector>

#include "engine/image/tex_atlas.h"
#include "platform/gfx/gfx_types.h"

class BCImage;
class BCUI;

inline constexpr int UI_ATLAS_PAGE_SIZE = 1024;
// Linear filtering without mip levels reads at most one texel past an edge.
inline constexpr int UI_ATLAS_GUTTER = 2;

class BCUIAtlasPages {
 public:
  BCUIAtlasPages() = default;
  ~BCUIAtlasPages() { Release(); }
  BCUIAtlasPages(const BCUIAtlasPages&) = delete;
  BCUIAtlasPages& operator=(const BCUIAtlasPages&) = delete;

  // Lets the earlier pages go and places every picture the manager's
  // windows, buttons and boxes hold now. Answers the frames placed.
  int Build(const BCUI& ui);
  // Places every frame of one picture that can be; answers the frames
  // placed (0: the picture keeps its own textures).
  int Place(BCImage* picture);
  // Forgets every place and releases the pages.
  void Release();
  // The release and restore halves of a device reset: the pages built
  // before the reset are built again after it.
  void OnLostDevice();
  void OnResetDevice(const BCUI& ui);

  int GetPageCount() const;
  int GetPlacedFrames() const { return m_iPlacedFrames; }
  bool IsBuilt() const { return m_bBuilt; }

 private:
  BCTexAtlas* AtlasFor(GfxFormat format);

  std::vector<std::pair<GfxFormat, std::unique_ptr<BCTexAtlas>>> m_atlases;
  int m_iNextId = 0;
  int m_iPlacedFrames = 0;
  bool m_bBuilt = false;
  bool m_bRebuildOnReset = false;
};

extern BCUIAtlasPages g_uiAtlasPages;

// The device-object hooks the program registers at start-up.
void UIAtlasPagesOnLostDevice();
void UIAtlasPagesOnResetDevice();
