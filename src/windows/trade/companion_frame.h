// The companion page's frame picture of a trading window: the window owns
// one BCCompanionFrame, which holds the picture and where it stands on the
// screen. It is loaded when the window opens (when the companion is out)
// or, failing that, by the page painter the first time the companion page
// is needed, and kept until the window releases it.
//
// A picture that cannot be loaded is tried once per opening of the window,
// not on every Draw: a missing file would otherwise be looked for sixty
// times a second. The companion page's tooltips do not need the picture.
#pragma once

#include <cstdint>

class BCImage;
class BCPanel;
class BCVoUnit;

// Left, top, right, bottom on the screen, inclusive.
struct CompanionFrameRect {
  int32_t left = 0, top = 0, right = 0, bottom = 0;
};

class BCCompanionFrame {
 public:
  BCCompanionFrame() = default;
  ~BCCompanionFrame();
  BCCompanionFrame(const BCCompanionFrame&) = delete;
  BCCompanionFrame& operator=(const BCCompanionFrame&) = delete;

  // The window opens: the previous picture is released and, when the
  // player's companion is out and has a frame beside the player's kind, its
  // frame is loaded at the window's companion page origin. 0 when that
  // picture did not load (the window stays closed), else 1.
  int OpenFor(const BCPanel* window, BCVoUnit* player);
  // The painter's load: only while there is no picture and none was tried
  // since the window opened. 1 when the picture is now loaded.
  int LoadOnce(const char* path, int left, int top);
  // The window is laid out again: the rectangle follows its new place
  // while the picture is loaded.
  void MoveTo(const BCPanel* window);
  // At the picture's top-left corner, while it is loaded.
  void Draw() const;
  // The same, alpha-blended (the item windows' way of drawing it).
  void DrawBlended() const;
  // Inside the rectangle while the picture is loaded.
  int HitTest(int x, int y) const;
  void Release();
  // The window opens or closes: the picture goes and the next load tries
  // the file again.
  void Forget();

  BCImage* m_pCompanionFrame = nullptr;
  CompanionFrameRect m_rcCompanionFrame;
  // A load was tried since the window last opened.
  uint8_t m_bTried = 0;

 private:
  int Load(const char* path, int left, int top);
};

// The frame a page painter loads for a companion beside the player's kind
// (12000 and 12001: the horse frame for a horse, else the tiger frame; 14000
// the kemu frame; the meca drivers the second meca frame for 10006-10009,
// else the first), or null for a player kind without a companion page.
const char* CompanionFramePath(int playerKind, int companionKind);
// The frame a window chooses when it opens: the same, but beside 12000 and
// 12001 only a horse or a tiger and beside the meca drivers only a meca
// carrier has one; beside 14000 every companion shows the kemu frame.
const char* CompanionFramePathAtOpen(int playerKind, int companionKind);
