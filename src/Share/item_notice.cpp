/*
 * Builds a notice about an item as a std::string, cuts it to a fixed buffer and queues it as a
 * coloured system chat line. The three Add functions assert the main thread, look up the item's
 * definition and drop the notice silently when there is none. The parts are joined in the order
 * that Order derives from g_iNationCode, which is read anew for each line. The finished line is
 * cut last, so an overlong one loses its tail.
 */
#include "Share/item_notice.h"

#include <cassert>
#include <cstdio>
#include <cstring>
#include <string>

#include "core/state/app_globals.h"
#include "core/state/main_thread.h"
#include "core/text/format_string.h"
#include "core/text/text_list.h"
#include "core/util/item_id_family.h"
#include "core/util/safe_copy_dbcs.h"
#include "net/chat_msg_queue.h"
#include "objects/vo_def_mgr.h"
#include "objects/vo_object_def.h"

namespace {

// Text ids of the notices.
enum : int {
  TEXT_NOTICE_PHRASE = 128,
  TEXT_PIECE_COUNTER = 263,
  TEXT_DURABILITY = 786,
  TEXT_CLOSING_PHRASE = 1348,
  TEXT_OTHER_PLAYER_OPENING = 1494,
  TEXT_OTHER_PLAYER_LINK = 1495,
};
// The item class whose value is the used durability.
constexpr int kDurabilityItemClass = 12;

// The display texts of rare options 3 to 22.
constexpr int kOptionTexts[ITEM_NOTICE_LAST_OPTION - ITEM_NOTICE_FIRST_OPTION + 1] = {
    291, 292, 293, 294, 295, 308, 296, 297, 298, 31, 32, 300, 299, 301, 302, 303, 304, 305, 306, 307};

// The editions' word orders: the item first (0, 2, 3 and any other), the
// phrase first with a closing phrase (1), the phrase first (4).
enum NoticeOrder { ORDER_ITEM_FIRST, ORDER_CLOSED, ORDER_PHRASE_FIRST };

NoticeOrder Order() {
  switch (g_iNationCode) {
    case 1: return ORDER_CLOSED;
    case 4: return ORDER_PHRASE_FIRST;
    default: return ORDER_ITEM_FIRST;
  }
}

// Cuts text to fit size bytes with its zero, never inside a double-byte
// character.
void CopyCut(char* out, int size, const std::string& text) { SafeCopyDbcs(out, text.c_str(), size - 1); }

// " name+value" for each option present, each piece cut to its buffer.
std::string OptionPieces(const uint8_t* options) {
  // Reads options[3] to options[22], so a non-null array needs at least 23 bytes.
  std::string pieces;
  if (options == nullptr) return pieces;
  for (int k = ITEM_NOTICE_FIRST_OPTION; k <= ITEM_NOTICE_LAST_OPTION; ++k) {
    if (options[k] == 0) continue;
    char piece[ITEM_NOTICE_PIECE_SIZE];
    // Kind k takes the text at k - 3: kind 3 shows text 291 and kind 22 text 307.
    CopyCut(piece, sizeof piece,
            FormatString(" %s+%d", TextOf(kOptionTexts[k - ITEM_NOTICE_FIRST_OPTION]), options[k]));
    pieces += piece;
  }
  return pieces;
}

// A missing name becomes an empty string, since the callers pass it to %s and add it to a
// std::string, and neither accepts null.
const char* NameOf(BCVoObjectDef* def) {
  const char* name = def->GetName();
  return name ? name : "";
}

// The line of the option notice: the item, its options, the phrase, in the
// edition's order.
std::string OptionLine(const char* name, const uint8_t* options) {
  switch (Order()) {
    case ORDER_CLOSED:
      return FormatString("%s%s%s", TextOf(TEXT_NOTICE_PHRASE), name, TextOf(TEXT_CLOSING_PHRASE)) +
             OptionPieces(options);
    case ORDER_PHRASE_FIRST: return FormatString("%s %s", TextOf(TEXT_NOTICE_PHRASE), name) + OptionPieces(options);
    // The std::string in the middle makes both plus signs string joins; two bare char pointers
    // could not be added.
    default: return name + OptionPieces(options) + TextOf(TEXT_NOTICE_PHRASE);
  }
}

void Queue(const std::string& line, uint32_t colour) {
  char text[ITEM_NOTICE_LINE_SIZE];
  CopyCut(text, sizeof text, line);
  AddSystemChatMsgColor(text, colour);
}

}  // namespace

// Picks one of three line shapes by the item: stackable, durability class, or any other. out needs
// room for ITEM_NOTICE_LINE_SIZE bytes and stays untouched when the answer is 0.
int ComposeItemCountLine(int itemId, int value, int bagNotice, const uint8_t* bagOptions, char* out) {
  BCVoObjectDef* def = g_bcVoDefMgr.GetDef(uint32_t(itemId));
  if (def == nullptr) return 0;
  const char* name = NameOf(def);
  const char* phrase = TextOf(TEXT_NOTICE_PHRASE);
  const NoticeOrder order = Order();
  std::string line;
  if (def->IsStackable()) {
    // A count of 1 or less is left out of the line.
    if (value > 1) {
      if (order == ORDER_CLOSED)
        line =
            FormatString("%s %s %d%s%s", phrase, name, value, TextOf(TEXT_PIECE_COUNTER), TextOf(TEXT_CLOSING_PHRASE));
      else if (order == ORDER_PHRASE_FIRST)
        line = FormatString("%s %d %s", phrase, value, name);
      else
        line = FormatString("%s %d%s%s", name, value, TextOf(TEXT_PIECE_COUNTER), phrase);
    } else {
      if (order == ORDER_CLOSED)
        line = FormatString("%s%s%s", phrase, name, TextOf(TEXT_CLOSING_PHRASE));
      else if (order == ORDER_PHRASE_FIRST)
        line = FormatString("%s %s.", phrase, name);
      else
        line = FormatString("%s%s", name, phrase);
    }
  } else if (def->GetItemClass() == kDurabilityItemClass) {
    // With a maximum of 100, a value of 30 shows 70/100 and a value of 120 shows -20/100.
    const int max = def->GetMaxDurability();
    // The remainder of a value beyond the maximum is shown negative; the
    // difference wraps as a 32-bit number rather than overflow.
    const int left = int(uint32_t(max) - uint32_t(value));
    if (order == ORDER_CLOSED)
      line = FormatString("%s[%s: %d/%d]%s%s", name, TextOf(TEXT_DURABILITY), left, max, phrase,
                          TextOf(TEXT_CLOSING_PHRASE));
    else if (order == ORDER_PHRASE_FIRST)
      line = FormatString("%s %s[%s: %d/%d]", phrase, name, TextOf(TEXT_DURABILITY), left, max);
    else
      line = FormatString("%s[%s: %d/%d]%s", name, TextOf(TEXT_DURABILITY), left, max, phrase);
  } else {
    // With bagNotice 0 the option bytes are ignored; with it set, null bytes still give no pieces.
    const std::string pieces = bagNotice ? OptionPieces(bagOptions) : std::string();
    // In the first two orders the pieces trail the whole line; only the item-first order puts them
    // before the phrase.
    if (order == ORDER_CLOSED)
      line = FormatString("%s%s%s", phrase, name, TextOf(TEXT_CLOSING_PHRASE)) + pieces;
    else if (order == ORDER_PHRASE_FIRST)
      line = FormatString("%s %s", phrase, name) + pieces;
    else
      line = name + pieces + phrase;
  }
  CopyCut(out, ITEM_NOTICE_LINE_SIZE, line);
  return 1;
}

uint32_t GetItemNoticeColour(int itemId, uint32_t other) {
  if (IsDalItemId(itemId) || IsRainbowItemId(itemId) || IsItemGroup48325(itemId) || IsItemGroup48326(itemId))
    return ITEM_NOTICE_RARE_COLOUR;
  return other;
}

void AddItemCountNotice(int itemId, int value) {
  assert(IsMainThread() && "AddItemCountNotice");
  char line[ITEM_NOTICE_LINE_SIZE];
  // On 0 the line buffer was never filled, so it must not be queued.
  if (!ComposeItemCountLine(itemId, value, 0, nullptr, line)) return;
  AddSystemChatMsgColor(line, GetItemNoticeColour(itemId, ITEM_NOTICE_COUNT_COLOUR));
}

void AddItemOptionNotice(int itemId, const uint8_t* options) {
  assert(IsMainThread() && "AddItemOptionNotice");
  BCVoObjectDef* def = g_bcVoDefMgr.GetDef(uint32_t(itemId));
  if (def == nullptr) return;
  Queue(OptionLine(NameOf(def), options), ITEM_NOTICE_RARE_COLOUR);
}

void AddPlayerItemOptionNotice(const char* playerName, int itemId, const uint8_t* options) {
  assert(IsMainThread() && "AddPlayerItemOptionNotice");
  // This test has to come before Order, which treats edition 3 as item first.
  if (g_iNationCode == 3) return;
  BCVoObjectDef* def = g_bcVoDefMgr.GetDef(uint32_t(itemId));
  if (def == nullptr) return;
  const char* name = NameOf(def);
  // Editions 1 and 4 get the plain option line, which does not name the player.
  if (Order() != ORDER_ITEM_FIRST) {
    Queue(OptionLine(name, options), ITEM_NOTICE_RARE_COLOUR);
    return;
  }
  char player[ITEM_NOTICE_NAME_MAX + 1] = {};
  // The name may come without a zero when it fills all 16 bytes; strnlen stops there and the
  // zeroed 17th byte ends the copy. A null name stays empty.
  if (playerName) std::memcpy(player, playerName, strnlen(playerName, ITEM_NOTICE_NAME_MAX));
  Queue(FormatString("%s%s%s-%s", TextOf(TEXT_OTHER_PLAYER_OPENING), player, TextOf(TEXT_OTHER_PLAYER_LINK), name) +
            OptionPieces(options) + TextOf(TEXT_NOTICE_PHRASE),
        ITEM_NOTICE_RARE_COLOUR);
}
