/*
 * Sets the tooltip box from the last kept build when the key and the starting bytes match, and
 * otherwise records both for the build that follows.
 */
#include "ui/kept_tooltip.h"

#include <cstring>
#include <type_traits>
#include <utility>

#include "engine/device/screen_size.h"
#include "ui/balloon_frames.h"

static_assert(std::is_trivially_copyable_v<TooltipBox>, "the box is kept by copy");

int BCKeptTooltip::SetIfKept(BCLayoutKey key) {
  key.AddFont(g_tooltipBox.m_pFont).AddFont(g_tooltipBox.m_pBoldFont).AddWrapFont();
  key.Add(int64_t(g_iScreenWidth)).Add(int64_t(g_iScreenHeight));
  key.Add(int64_t(g_iFrameBorderX)).Add(int64_t(g_iFrameBorderY));
  if (m_bValid && key == m_key && std::memcmp(&m_before, &g_tooltipBox, sizeof g_tooltipBox) == 0) {
    std::memcpy(static_cast<void*>(&g_tooltipBox), &m_after, sizeof g_tooltipBox);
    return 1;
  }
  // The old result does not belong to the key stored next, so nothing is reused until Keep runs.
  m_bValid = false;
  m_key = std::move(key);
  // Copied as raw bytes because memcmp also compares padding, which an assignment need not carry
  // over.
  std::memcpy(static_cast<void*>(&m_before), &g_tooltipBox, sizeof g_tooltipBox);
  return 0;
}

void BCKeptTooltip::Keep() {
  std::memcpy(static_cast<void*>(&m_after), &g_tooltipBox, sizeof g_tooltipBox);
  m_bValid = true;
}
