/*
 * Flattens the global tooltip box into strings, one for each line with text and a last one for the
 * box itself.
 */
#include "support/tooltip_box_shown.h"

#include "ui/tooltip_box.h"

std::vector<std::string> TooltipBoxShown() {
  const TooltipBox& b = g_tooltipBox;
  std::vector<std::string> out;
  for (int i = 0; i < TOOLTIP_LINE_COUNT; ++i) {
    // Only the first part decides whether a line is shown; the index in the output keeps gaps
    // visible.
    if (!b.m_aszText[i][0][0]) continue;
    std::string line = std::to_string(i) + " " + std::to_string(b.m_aiLineX[i]) + "," + std::to_string(b.m_aiLineY[i]) +
                       " " + std::to_string(b.m_adwColors[0][i]) + " " + std::to_string(b.m_abBold[i]);
    // Empty parts also add their bar, so positions stay comparable.
    for (const auto& part : b.m_aszText[i]) line += std::string(" |") + part;
    out.push_back(line);
  }
  out.push_back("box " + std::to_string(b.m_iLeft) + "," + std::to_string(b.m_iTop) + "," + std::to_string(b.m_iRight) +
                "," + std::to_string(b.m_iBottom) + " " + std::to_string(b.m_bVisible) + " " +
                std::to_string(b.m_iManyColorMode) + " " + std::to_string(b.m_iAppendedCount));
  return out;
}
