// A texture atlas: small pictures packed into large page textures by a
// binary-tree rectangle packer, found again by id or by name with their
// texture coordinates inside the page. Pages live in the default pool and
// do not survive a device reset: owners delete the atlas before it and
// build a new one after.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/gfx/gfx_device.h"

// One rectangle of the packing tree; coordinates are inclusive texels.
class BCTexAtlasNode {
 public:
  // 0 exact fit, -1 too small in a direction, 1 larger and big enough.
  int Fit(int width, int height) const;
  // A leaf holds a picture when it has a name or an id other than -1.
  bool IsOccupied() const { return !m_strName.empty() || m_iId != -1; }
  bool IsLeaf() const { return !m_pFirst; }

  BCTexAtlasNode* m_pFirst = nullptr;
  BCTexAtlasNode* m_pSecond = nullptr;
  int m_iLeft = 0, m_iTop = 0, m_iRight = 0, m_iBottom = 0;
  std::string m_strName;
  int m_iId = -1;
  // Texels of copied edge around the picture inside the rectangle; look-ups
  // answer the picture's own texels only.
  int m_iGutter = 0;
};

// What a gutter holds: the picture's outermost texels repeated (the clamp
// address mode), or the texels of the opposite edge (the wrap mode), so a
// filtered draw near an edge reads in the page what it read in its own
// texture under that mode.
enum AtlasGutterFill { ATLAS_GUTTER_CLAMP = 0, ATLAS_GUTTER_WRAP = 1 };

class BCTexAtlasPage {
 public:
  BCTexAtlasPage() = default;
  ~BCTexAtlasPage() { Release(); }
  BCTexAtlasPage(const BCTexAtlasPage&) = delete;
  BCTexAtlasPage& operator=(const BCTexAtlasPage&) = delete;

  // 1, or 0 when the page texture cannot be created (the page then takes
  // nothing).
  int Create(int width, int height, int levels, int format, int pageNumber, uint32_t usage = GFX_USAGE_AUTOGENMIPMAP);
  // 0 no room, 1 placed, 2 the key is already in this page. A name, when
  // given, is the key; otherwise the id.
  int AddImage(GfxTexture* source, int width, int height, const char* name, int id);
  BCTexAtlasNode* Insert(BCTexAtlasNode* node, GfxTexture* source, int width, int height, const char* name, int id);
  // The top-left width x height texels of the source's level 0 by id, with
  // a gutter on every side holding the texels the fill's address mode
  // reads around them in the whole level (its own texels past the region,
  // where the level is larger). 1 placed, 0 no room (or a bad size), 2 the
  // id is already here.
  int AddImageWithGutter(GfxTexture* source, int width, int height, int id, int gutter, AtlasGutterFill fill);
  int GetUVById(float* u0, float* v0, float* u1, float* v1, int* width, int* height, int* page, int id) const;
  int GetUVByName(float* u0, float* v0, float* u1, float* v1, int* width, int* height, int* page,
                  const char* name) const;
  void Release();
  BCTexAtlasNode* NewNode(int left, int top, int right, int bottom);

  GfxTexture* m_pTexture = nullptr;
  std::map<std::string, BCTexAtlasNode*> m_nameIndex;
  std::map<int32_t, BCTexAtlasNode*> m_idIndex;
  std::vector<std::unique_ptr<BCTexAtlasNode>> m_nodes;
  BCTexAtlasNode* m_pRoot = nullptr;
  int m_iPageNumber = 0;
  int m_iWidth = 0;
  int m_iHeight = 0;

 private:
  int Lookup(const BCTexAtlasNode* node, float* u0, float* v0, float* u1, float* v1, int* width, int* height,
             int* page) const;
  // A page only fills up (an insert that fails changes nothing), so a size
  // that found no room finds none later, nor does any size as large both
  // ways: the sizes that failed, kept to spare a search of the whole tree.
  bool KnownNotToFit(int width, int height) const;
  void NoteNoRoom(int width, int height);
  std::vector<std::pair<int, int>> m_noRoomSizes;
};

class BCTexAtlas {
 public:
  BCTexAtlas() = default;
  ~BCTexAtlas() { Release(); }
  BCTexAtlas(const BCTexAtlas&) = delete;
  BCTexAtlas& operator=(const BCTexAtlas&) = delete;

  // Stores the page parameters and adds the first page; 1.
  int Init(int width, int height, int levels, int format);
  // Places the picture in the newest page with room (or where its key
  // already is), else in a new page. The source texture's level 0 is
  // copied (a system-memory texture).
  void AddImage(GfxTexture* source, int width, int height, const char* name, int id);
  // Like AddImage by id, with a gutter (see the page's); answers 1 when the
  // picture was placed, 0 when it fits no page (a new page is tried once).
  int AddImageWithGutter(GfxTexture* source, int width, int height, int id, int gutter, AtlasGutterFill fill);
  int GetUVById(float* u0, float* v0, float* u1, float* v1, int* width, int* height, int* page, int id) const;
  int GetUVByName(float* u0, float* v0, float* u1, float* v1, int* width, int* height, int* page,
                  const char* name) const;
  GfxTexture* GetFirstTexture() const;
  GfxTexture* FindPageTexture(int pageNumber) const;
  int DrawFirstPage();
  int DrawPage(int pageNumber);
  BCTexAtlasPage* AddPage(int width, int height, int levels, int format);
  void Clear();
  void Release();

  std::vector<std::unique_ptr<BCTexAtlasPage>> m_pages;
  int m_iPageCounter = 0;
  int m_iPageWidth = 0;
  int m_iPageHeight = 0;
  int m_iLevels = 0;
  int m_iFormat = 0;
  // The page textures' usage; set before Init. Pages without a mip chain
  // (0) sample as single-level pictures do.
  uint32_t m_dwPageUsage = GFX_USAGE_AUTOGENMIPMAP;
};
