/*
 * Draws the play-time picture and, right-aligned, a line made of a label, the minutes played and a
 * unit, when the nation code is 0 and the notice mode is 1.
 */
#include "app/play_time_notice.h"

#include <cstdio>

#include "app/loading_screen.h"
#include "core/state/app_globals.h"
#include "core/text/text_list.h"
#include "engine/device/screen_size.h"
#include "engine/image/image.h"
#include "engine/text/dx_font.h"
#include "engine/text/ui_fonts.h"
#include "platform/font/font_face.h"
#include "uimgr/messages/event_tables.h"

void DrawPlayTimeNotice() {
  if (g_iNationCode != 0 || g_bTimedNoticeMode.load(std::memory_order_relaxed) != 1) return;
  if (g_pPlayTimeImage)
    g_pPlayTimeImage->Draw(float(g_iScreenWidth - PLAY_TIME_PICTURE_RIGHT), float(PLAY_TIME_PICTURE_Y), 0, 1.0f, 1.0f);
  BCDxFont* font = g_pDxFonts[PLAY_TIME_FONT];
  // The picture does not depend on the font, so it is already drawn when the font is missing.
  if (font == nullptr) return;
  const char* label = g_bcTextList.GetText(TEXT_PLAY_TIME);
  const char* unit = g_bcTextList.GetText(TEXT_PLAY_TIME_UNIT);
  char line[256];
  std::snprintf(line, sizeof(line), "%s : %d%s", label ? label : "",
                int(g_iPlayMinutes.load(std::memory_order_relaxed)), unit ? unit : "");
  PlatTextSize size;
  font->GetTextExtent(line, &size);
  // The measured width is subtracted so that the line's right end stays put as the minutes grow:
  // on a 1024 wide screen a 100 wide line starts at 780 and ends at 880.
  font->DrawText(g_iScreenWidth - PLAY_TIME_TEXT_RIGHT - size.cx, PLAY_TIME_TEXT_Y, 0xFFFFFFFFu, line, 0);
}
