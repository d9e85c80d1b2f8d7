/*
 * Builds balloon text in the caller's own buffer by formatting a piece, joining it to the present
 * text and copying the result back within the line's limit.
 */
#include "ui/balloon_lines.h"

#include <cstdarg>
#include <cstdio>

#include "core/text/text_list.h"
#include "core/util/item_id_family.h"
#include "core/util/safe_copy_dbcs.h"
#include "ui/balloon_msg_menu.h"

namespace {
constexpr int kLineBytes = BALLOON_LINE_SIZE - 1;
constexpr int kTextDal = 30, kTextDalBonus = 343;
}  // namespace

void AppendBalloonLine(char* line, const char* format, ...) {
  char piece[1024];
  va_list args;
  va_start(args, format);
  std::vsnprintf(piece, sizeof piece, format, args);
  va_end(args);
  char whole[2048];
  // Joined in a second buffer because the line is both a source here and the target of the copy
  // below.
  std::snprintf(whole, sizeof whole, "%s%s", line, piece);
  SafeCopyDbcs(line, whole, kLineBytes);
}

void WriteDalEffectLine(char* line, int id, int bonus) {
  static const struct {
    bool (*is)(int);
    int stat;
    const char* range;
  } kKinds[] = {{IsDalKind1, 23, "+3"},      {IsDalKind2, 23, "+3 - +9"}, {IsDalKind3, 25, "+3"},
                {IsDalKind4, 25, "+3 - +9"}, {IsDalKind5, 22, "-1"},      {IsDalKind6, 22, "-1 - -3"}};
  // The first matching kind wins. A kind 1 id with bonus 2 gives text 30, a colon, text 23 and
  // "+3", then text 343 and ": +2".
  for (const auto& k : kKinds) {
    if (!k.is(id)) continue;
    line[0] = 0;
    AppendBalloonLine(line, "%s: %s %s", TextOf(kTextDal), TextOf(k.stat), k.range);
    if (bonus != 0) AppendBalloonLine(line, " %s: +%d", TextOf(kTextDalBonus), bonus);
    return;
  }
}
