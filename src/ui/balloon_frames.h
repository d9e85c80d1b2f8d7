// The eight frame pieces that the tooltip box and the balloon popups draw
// around their half-transparent black box, and the box drawing they share.
// Loaded once at start-up, freed with the device's resources.
#pragma once

#include <cstdint>

class BCImage;

inline constexpr int BALLOON_FRAME_COUNT = 8;

// Indexes into g_pBalloonFrame.
enum BalloonFramePiece {
  BALLOON_FRAME_TOP = 0,
  BALLOON_FRAME_BOTTOM = 1,
  BALLOON_FRAME_TOP_LEFT = 2,
  BALLOON_FRAME_TOP_RIGHT = 3,
  BALLOON_FRAME_BOTTOM_LEFT = 4,
  BALLOON_FRAME_BOTTOM_RIGHT = 5,
  BALLOON_FRAME_LEFT = 6,
  BALLOON_FRAME_RIGHT = 7,
};

// The box behind the text: black at this opacity.
inline constexpr uint32_t BALLOON_BOX_COLOR = 0xFF000000u;
inline constexpr float BALLOON_BOX_ALPHA = 0.75f;

// The eight pieces (an array of BALLOON_FRAME_COUNT), null before
// LoadBalloonFrames and after FreeBalloonFrames.
extern BCImage* g_pBalloonFrame;
// Width and height of the corner pieces: the frame's border in pixels.
extern int32_t g_iFrameBorderX;
extern int32_t g_iFrameBorderY;

// Loads the pieces from ".\img\inter\common\bframe_*.tga" (a piece that
// fails is logged and stays empty), gives each the alpha-blend draw flag,
// and sets the tooltip fonts to UI fonts 3 and 13. 1.
int LoadBalloonFrames();
// Frees the pieces. 1.
int FreeBalloonFrames();

// The black box inside the frame, then the frame itself, for a box of
// (left, top, right, bottom).
void DrawBalloonBackground(int left, int top, int right, int bottom);
void DrawBalloonFrame(int left, int top, int right, int bottom);
