/*
 * Keeps one shared array of frame pictures and draws a box from it in two separate calls, the dark
 * background and then the border on top. Both calls take their insets from the global border
 * sizes, so the layout code of a balloon has to use the same values. The border needs the loaded
 * pictures, while the background is a plain rectangle and works without them.
 */
#include "ui/balloon_frames.h"

#include "core/files/error_log.h"
#include "engine/image/image.h"
#include "engine/text/ui_fonts.h"
#include "ui/tooltip_box.h"

BCImage* g_pBalloonFrame = nullptr;
int32_t g_iFrameBorderX = 8;
int32_t g_iFrameBorderY = 8;

namespace {

// In the order of BalloonFramePiece.
constexpr const char* kFramePaths[BALLOON_FRAME_COUNT] = {
    ".\\img\\inter\\common\\bframe_up.tga",      ".\\img\\inter\\common\\bframe_dn.tga",
    ".\\img\\inter\\common\\bframe_up_left.tga", ".\\img\\inter\\common\\bframe_up_right.tga",
    ".\\img\\inter\\common\\bframe_dn_left.tga", ".\\img\\inter\\common\\bframe_dn_right.tga",
    ".\\img\\inter\\common\\bframe_left.tga",    ".\\img\\inter\\common\\bframe_right.tga",
};

// Needs the loaded array; DrawBalloonFrame makes the null check for both piece helpers.
void DrawPiece(int piece, int x, int y) { g_pBalloonFrame[piece].Draw(float(x), float(y), 0, 1.0f, 1.0f); }

void DrawPieceStretched(int piece, int x, int y, int width, int height) {
  BCImage& p = g_pBalloonFrame[piece];
  p.DrawStretched(float(x), float(y), float(width), float(height), 0.0f, 0.0f, p.m_fUScale, p.m_fVScale, 0, 1.0f,
                  0xFFFFFFFFu);
}

}  // namespace

int LoadBalloonFrames() {
  FreeBalloonFrames();
  g_pBalloonFrame = new BCImage[BALLOON_FRAME_COUNT];
  for (int i = 0; i < BALLOON_FRAME_COUNT; ++i) {
    // A failed piece does not stop the loop, so the other pieces keep their indexes and the result
    // is still 1.
    if (!g_pBalloonFrame[i].Load(kFramePaths[i], GFX_POOL_MANAGED)) WriteErrorLog("Cannot Load[%s]", kFramePaths[i]);
    g_pBalloonFrame[i].m_dwDrawFlags |= IMAGE_DRAW_ALPHA_BLEND;
  }
  // The font pointers are read here, so the UI fonts have to be created before this call.
  g_tooltipBox.SetFonts(g_pDxFonts[3], g_pDxFonts[13]);
  return 1;
}

int FreeBalloonFrames() {
  delete[] g_pBalloonFrame;  // each picture gives its textures back
  g_pBalloonFrame = nullptr;
  return 1;
}

void DrawBalloonBackground(int left, int top, int right, int bottom) {
  // The fill reaches under the border pieces, 3 pixels at the sides and 4 at top and bottom. With
  // borders of 8, a box of (0, 0, 100, 50) is filled from (5, 4) to (95, 46).
  const int fw = g_iFrameBorderX, fh = g_iFrameBorderY;
  DrawColorRect(float(left + fw - 3), float(top + fh - 4), float(right - left - 2 * fw + 6),
                float(bottom - top - 2 * fh + 8), BALLOON_BOX_COLOR, BALLOON_BOX_ALPHA);
}

void DrawBalloonFrame(int left, int top, int right, int bottom) {
  if (!g_pBalloonFrame) return;
  const int fw = g_iFrameBorderX, fh = g_iFrameBorderY;
  DrawPiece(BALLOON_FRAME_TOP_LEFT, left, top);
  DrawPiece(BALLOON_FRAME_TOP_RIGHT, right - fw, top);
  DrawPiece(BALLOON_FRAME_BOTTOM_LEFT, left, bottom - fh);
  DrawPiece(BALLOON_FRAME_BOTTOM_RIGHT, right - fw, bottom - fh);
  // The extra pixel makes each edge run one pixel into the far corner: with the same box the top
  // edge covers x 8 to 93, and the right corner starts at 92.
  const int edgeWidth = right - left - 2 * fw + 1, edgeHeight = bottom - top - 2 * fh + 1;
  DrawPieceStretched(BALLOON_FRAME_TOP, left + fw, top, edgeWidth, fh);
  DrawPieceStretched(BALLOON_FRAME_BOTTOM, left + fw, bottom - fh, edgeWidth, fh);
  DrawPieceStretched(BALLOON_FRAME_LEFT, left, top + fh, fw, edgeHeight);
  DrawPieceStretched(BALLOON_FRAME_RIGHT, right - fw, top + fh, fw, edgeHeight);
}
