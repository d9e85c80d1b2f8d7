// The unit's speech balloon: its name and last chat line (or shop title),
// wrapped into the three lines the name tag draws.
#include <cstring>

#include "Share/unit/vo_unit.h"
#include "core/state/app_globals.h"
#include "core/util/safe_copy_dbcs.h"
#include "engine/text/ui_fonts.h"
#include "platform/text/code_page.h"

namespace {

// The working line: the name, ": " and the text, cut here.
constexpr int kBalloonMaxBytes = 243;
// A line is full once it is this wide in the balloon font.
constexpr int kBalloonMaxWidth = 256;
// The font the name tags draw the balloon in.
constexpr int kBalloonFont = 5;

int LineWidth(const char* line) {
  BCTextureFont* font = g_pTextureFonts[kBalloonFont];
  PlatTextSize size{};
  return font && font->GetTextExtent(line, &size) ? size.cx : 0;
}

}  // namespace

void BCVoUnit::SetBalloonText(const char* text) {
  m_bBalloonChanged = 1;
  char work[kBalloonMaxBytes + 1] = {};
  if (text) {
    m_dwBalloonTime = g_iClientTick;
    char joined[UNIT_NICK_NAME_SIZE + 2 + kBalloonMaxBytes + 1] = {};
    SafeCopyDbcs(joined, m_szNickName, UNIT_NICK_NAME_SIZE - 1);
    std::strcat(joined, ": ");
    const size_t head = std::strlen(joined);
    SafeCopyDbcs(joined + head, text, int(sizeof joined - 1 - head));
    SafeCopyDbcs(work, joined, kBalloonMaxBytes);
  } else {
    m_dwBalloonTime = 0;
    SafeCopyDbcs(work, m_szNickName, UNIT_NICK_NAME_SIZE - 1);
  }

  for (auto& line : m_aszBalloonLines) line[0] = 0;
  int slot = 0;
  char line[BALLOON_LINE_SIZE] = {};
  int length = 0;
  const auto* p = reinterpret_cast<const unsigned char*>(work);
  while (*p && slot < BALLOON_LINES) {
    int size = 1;
    if (PlatIsLeadByte(*p)) {
      // A lead byte without its trail byte is half a character: dropped.
      if (p[1] == 0) break;
      size = 2;
    }
    if (size == 1 && (*p < 32 || *p == 127)) {
      ++p;
      continue;
    }
    bool full = length + size > BALLOON_LINE_SIZE - 1;
    if (!full) {
      std::memcpy(line + length, p, size_t(size));
      line[length + size] = 0;
      full = LineWidth(line) >= kBalloonMaxWidth;
      if (full) line[length] = 0;
    }
    if (full) {
      // An empty line cannot take even this character: it stands alone.
      if (length == 0) {
        std::memcpy(line, p, size_t(size));
        line[size] = 0;
        p += size;
        length = size;
      }
      std::memcpy(m_aszBalloonLines[slot++], line, size_t(length) + 1);
      length = 0;
      line[0] = 0;
      continue;
    }
    length += size;
    p += size;
  }
  if (slot < BALLOON_LINES && length > 0) std::memcpy(m_aszBalloonLines[slot], line, size_t(length) + 1);
}

const char* BCVoUnit::GetBalloonLine(int line) const {
  return line >= 0 && line < BALLOON_LINES ? m_aszBalloonLines[line] : "";
}
