// BCImage: the picture type of the whole program. One texture, or a
// numbered sequence of frames, with the size of the source image and of the
// texture that holds it; it draws itself as a screen quad through the
// shared quad buffer, blending as its draw flags say.
#pragma once

#include <cstdint>

#include "engine/image/screen_vertex.h"
#include "platform/gfx/gfx_device.h"

class GfxSprite;

// Draw flags (m_dwDrawFlags); owners set and clear them directly.
inline constexpr uint32_t IMAGE_DRAW_ALPHA_TEST = 0x4;       // alpha test against the engine's reference
inline constexpr uint32_t IMAGE_DRAW_ALPHA_BLEND = 0x8;      // SRCALPHA, INVSRCALPHA
inline constexpr uint32_t IMAGE_DRAW_MODULATE = 0x10;        // texture x the draw's colour
inline constexpr uint32_t IMAGE_DRAW_CONSTANT_ALPHA = 0x40;  // texture alpha x the draw's alpha
inline constexpr uint32_t IMAGE_DRAW_GLOBAL_ALPHA = 0x80;    // texture factor from the engine's global alpha
inline constexpr uint32_t IMAGE_DRAW_MULTIPLY = 0x1000;      // DESTCOLOR, SRCCOLOR

// The error-log lines of the windows whose pictures fail to load.
inline constexpr const char* IMAGE_LOG_CANNOT_LOAD = "Cannot Load[%s]";
inline constexpr const char* IMAGE_LOG_LOAD_ERROR = "[%s] Load Error";

// Where one frame of a picture sits in an atlas page: the page texture, the
// page coordinates that the frame texture's (0, 0) and (1, 1) fall on, and
// how far across and down the frame texture the page holds it (the picture
// may fill only part of a larger texture).
struct ImagePagePlace {
  GfxTexture* pPage = nullptr;  // not owned
  float u0 = 0.0f, v0 = 0.0f, u1 = 0.0f, v1 = 0.0f;
  float uMax = 1.0f, vMax = 1.0f;
};

class BCImage {
 public:
  BCImage();
  ~BCImage();
  BCImage(const BCImage&) = delete;
  BCImage& operator=(const BCImage&) = delete;

  // Gives back every frame texture and the frame list (the frame count
  // keeps its value). Safe on an empty picture.
  void Release();
  // The frame's texture, or null for an empty picture or a frame past the
  // count.
  GfxTexture* GetFrameTexture(int frame) const;

  // Loaders: 1 on success, 0 on failure (the texture reader's failure line
  // is printed to standard output). A picture that held textures gives them
  // back when a load replaces them.
  // The exact size where the device allows it, one level, the given pool.
  // On failure nothing changes.
  int Load(const char* path, GfxPool pool);
  // A power-of-two texture with a full mip chain (managed); width and
  // height become the texture's level-0 size. forceDds replaces the
  // extension with ".dds".
  int LoadFile(const char* path, int ignored, int forceDds);
  // The same, keeping the file's size and the u/v scales.
  int LoadFileWithScale(const char* path, int ignored, int forceDds);
  // LoadFile and LoadFileWithScale from a file image in memory.
  int LoadFromMemory(const void* data, uint32_t size);
  int LoadFromMemoryEx(const void* data, uint32_t size);
  // Frames prefix0 .. prefix(count-1) with ".tga" (".dds" with dds), the
  // prefix's extension removed; exact sizes, managed, one level.
  int LoadNumberedFrames(const char* prefix, int count, int dds);
  int LoadFrames(const char* prefix, int ignored, int dds, int count);
  // Frames "%s%d.%s" of prefix, number and extension, in the pool.
  int LoadFramesExt(const char* prefix, const char* extension, int count, GfxPool pool);
  // One blank texture rounded up to powers of two.
  int CreateBlank(int width, int height, GfxFormat format, GfxPool pool);
  // Writes the colour into the picture's pixels of frame 0 (32-bit formats).
  int Fill(uint32_t color);
  // Every frame of a run-length sprite sheet (".IMX") as a texture.
  int LoadSpriteFile(const char* path, int ignored);

  // Drawing (screen pixels; main thread only). An empty picture, or a frame
  // outside the frame list, draws nothing.
  void Draw(float x, float y, int frame, float alpha, float scale);
  void DrawStretched(float x, float y, float width, float height, float u0, float v0, float u1, float v1, int frame,
                     float alpha, uint32_t color);
  void DrawSolidRect(float x, float y, float width, float height, uint32_t color, float alpha);
  // Screen triangles copied from the caller (at most 1000).
  void DrawTriangles(const ScreenVertex* vertices, int triangleCount, int frame, float alpha, uint32_t color);
  void DrawRotated(float x, float y, float angle, int frame);
  // Like Draw, with a texture the picture does not own.
  void DrawTexture(GfxTexture* texture, float x, float y, float alpha, float scale);
  // Frame 0 as a world-space quad turned about the up axis toward the eye.
  void DrawBillboard(float upX, float upY, float upZ, float eyeX, float eyeY, float eyeZ, float posX, float posY,
                     float posZ, float width, float height);
  void DrawWithSprite(GfxSprite* sprite, float x, float y, float z, int frame);
  void DrawWithSpriteAt(GfxSprite* sprite, float x, float y, float width, float height, uint32_t color);

  // Atlas pages. A placed frame's screen draws made while the screen batch
  // collects take the page and the frame's rectangle in it, so they merge
  // with the quads around them; a draw whose coordinates leave the frame's
  // own texels (tiled, wrapped, scrolled) keeps the frame texture, and so
  // does every draw outside a batched pass. Places go when the picture's
  // textures are released or its pixels rewritten, and with
  // ClearAllImagePagePlaces when the pages go.
  int PlaceFrame(int frame, const ImagePagePlace& place);
  const ImagePagePlace* GetPagePlace(int frame) const;
  void ClearPagePlaces();

  GfxTexture** m_ppTextures = nullptr;
  int m_iWidth = 0;
  int m_iHeight = 0;
  int m_iSurfaceWidth = 0;
  int m_iSurfaceHeight = 0;
  float m_fUScale = 1.0f;
  float m_fVScale = 1.0f;
  int m_iFrameCount = 0;
  uint32_t m_dwDrawFlags = 0;
  // Set by owners whose draws run their coordinates past the picture
  // (scrolling or tiling it): the picture is never put into a page.
  uint8_t m_bKeepOwnTexture = 0;

 private:
  // The texture a batched quad of the frame is drawn with; rewrites the
  // quad's coordinates into the page when the frame is placed and the quad
  // stays inside its texels.
  GfxTexture* BatchTexture(int frame, ScreenVertex* quad) const;
  bool HasFrame(int frame) const;
  void ComputeScales();
  void SubmitQuad(const ScreenVertex* corners, GfxTexture* texture);
  int LoadSingle(const char* name, const void* data, uint32_t size, int keepFileSize, const char* api);
  int LoadFrameList(const char* prefix, const char* extension, int count, int dds, GfxPool pool);

  ImagePagePlace* m_pPagePlaces = nullptr;  // one per frame once a frame is placed
  int m_iPagePlaceCount = 0;
};

// A tint laid over a rectangle (a grid cell's free or taken mark): frame 0
// stretched over it, blended, its alpha times the opacity. The blend and
// constant-alpha flags are cleared afterwards; a null picture draws nothing.
void DrawTintRect(BCImage* tint, int left, int top, int width, int height, float alpha);

// Forgets the page places of every picture (before the pages are released).
void ClearAllImagePagePlaces();
// How many pictures hold a page place.
int CountPlacedImages();

// The two shared pictures made at start-up: an 8 x 8 square for
// DrawColorRect and a 256 x 32 white strip for DrawColorRectWithSprite.
extern BCImage* g_pSolidQuad;
extern BCImage* g_pWhiteSpriteTex;
int CreateSolidQuadImages();

// A solid rectangle through g_pSolidQuad with the alpha; its flags are 0
// afterwards.
void DrawColorRect(float x, float y, float width, float height, uint32_t color, float alpha);
// A solid rectangle through the sprite (up to 256 x 32).
void DrawColorRectWithSprite(GfxSprite* sprite, float x, float y, float width, float height, uint32_t color);
// Draws a texture the caller owns with the given draw flags.
void DrawTextureQuad(GfxTexture* texture, float x, float y, float alpha, float scale, uint32_t flags);

// A picture that cannot be had is reported once per name, not once per
// load: the first call for a name answers true (report it), later calls for
// that name false. Thread-safe; names compare as given.
bool FirstPictureFailureOf(const char* name);
// Forgets the names reported so far (tests, a new run in one process).
void ForgetPictureFailures();

// The picture functions of model subsets: a new picture loaded with
// LoadFile (empty when the load fails), and its release.
BCImage* LoadModelSubsetPicture(const char* path, int forceDds);
void ReleaseModelSubsetPicture(BCImage* picture);
