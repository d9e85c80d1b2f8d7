// A tooltip build kept between frames. The shared box is emptied and filled
// again at every frame; a tooltip whose build wraps text or places the box
// line by line keeps what its last build left, with the key of what that
// build read and the box it started from, and sets the box from it while
// both are the same.
//
// Contracts:
// - SetIfKept adds to the caller's key what every build reads beside it:
//   the box's two fonts, the wrap font, the screen size and the frame
//   borders the box is placed with.
// - The box is set only when the key and the whole box before the build are
//   equal to the last build's; otherwise the caller builds and calls Keep.
// - Main thread only, as the box is.
#pragma once

#include "ui/kept_text.h"
#include "ui/tooltip_box.h"

class BCKeptTooltip {
 public:
  // 1 when the box was set as the last build with this key left it; 0 when
  // the caller must build it now and call Keep after.
  int SetIfKept(BCLayoutKey key);
  // Keeps what the build left in the box.
  void Keep();

 private:
  BCLayoutKey m_key;
  TooltipBox m_before;
  TooltipBox m_after;
  bool m_bValid = false;
};
