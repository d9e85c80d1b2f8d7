/*
 * Turns a server notice, a code byte followed by two little-endian 32-bit values, into chat lines,
 * effects, sounds, message boxes or changes to a unit. ComposeUnitNotice and ComposeCreatureNotice
 * each decode the bytes and switch on the code, and the codes they share are worded and coloured
 * separately. The wording comes from numbered texts, and g_iNationCode picks the order in which
 * texts, names and numbers are joined. Each composed line goes through NoticeLine, which limits
 * its length before the chat gets it.
 */
#include "rules/event_notices.h"

#include <cinttypes>
#include <cstdarg>
#include <cstdio>
#include <cstring>

#include "Share/sohwansu_evolution.h"
#include "Share/unit/vo_unit.h"
#include "core/state/app_globals.h"
#include "core/text/split_br_text.h"
#include "core/text/text_list.h"
#include "core/util/safe_copy_dbcs.h"
#include "engine/sound/sound_mgr.h"
#include "net/chat_msg_queue.h"
#include "objects/inst_mgr.h"
#include "objects/my_unit_holder.h"
#include "objects/sfx.h"
#include "objects/vo_def_mgr.h"
#include "objects/vo_unit_def.h"
#include "platform/system/little_endian.h"
#include "rules/tables/item_value_set.h"
#include "ui/message_menu.h"
#include "uimgr/callbacks/ui_callbacks.h"
#include "uimgr/ui.h"
#include "windows/social/beginner_guild_panel.h"
#include "world/terrain.h"

namespace {

enum : int { NATION_KR = 0, NATION_QUARV = 1, NATION_CINDER = 2, NATION_KEL = 3, NATION_GLOBAL = 4 };

// The level at which the global edition points a new player at the
// beginners' guild.
constexpr int kBeginnerGuildLevel = 11;
constexpr int kSecondsPerDay = 86400;
constexpr int kSecondsPerHour = 3600;

// The first two <BR> parts of a text.
struct BrParts {
  // The zero fill makes a part that the split does not write read as an empty string.
  char lines[SPLIT_BR_MAX_LINES][SPLIT_BR_LINE_SIZE] = {};
  const char* A() const { return lines[0]; }
  const char* B() const { return lines[1]; }
};
void SplitText(const char* text, BrParts* out) { SplitBrText(text, out->lines); }

// A composed line, cut on a character boundary to what the chat keeps.
struct NoticeLine {
  char text[CHAT_TEXT_SIZE] = {};
  // In the format attribute the hidden this pointer counts as argument 1, so the format string is
  // 2 and the values start at 3.
  void Format(const char* format, ...) __attribute__((format(printf, 2, 3))) {
    // The line is first composed in a larger buffer, where vsnprintf may cut at any byte; the
    // character-aware cut to chat length follows in SafeCopyDbcs.
    char wide[4 * CHAT_TEXT_SIZE];
    va_list args;
    va_start(args, format);
    vsnprintf(wide, sizeof wide, format, args);
    va_end(args);
    SafeCopyDbcs(text, wide, CHAT_TEXT_SIZE - 1);
  }
};

void Chat(const NoticeLine& line) { AddSystemChatMsg(line.text); }
void ChatColour(const NoticeLine& line, uint32_t colour) { AddSystemChatMsgColor(line.text, colour); }
void ChatText(int id) { AddSystemChatMsg(TextOf(id)); }

int NoticeSoundIndex() { return FindSoundIndex(EVENT_NOTICE_SOUND_ID); }

// An effect of the definition on the ground under the unit, ticking, with
// the notice sound at the unit. The effect object, or null.
BCSfx* PlayEffectAt(BCVoUnit* unit, int defId) {
  // Effect and sound are independent: with an unknown definition the sound still plays. Null
  // therefore does not mean that nothing happened, and an effect object that is no BCSfx also
  // gives null although it has entered the world.
  if (unit == nullptr) return nullptr;
  BCSfx* sfx = nullptr;
  if (BCVoObjectDef* def = g_bcVoDefMgr.GetDef(uint32_t(defId))) {
    if (BCVoObject* effect = g_bcInstMgr.CreateFromDef(def)) {
      const float x = unit->m_vPos.x, z = unit->m_vPos.z;
      // The height comes from the navigation triangle under the unit, not from the unit's own y,
      // which keeps the effect on the ground.
      const float y = g_bcTerrain.GetNavTriHeight(x, z, unit->m_iNavTriangle);
      effect->EnterWorld(x, y, z, -1, 0, 0);
      effect->RegisterUpdate();
      sfx = effect->AsSfx();
    }
  }
  BCVoUnit* listener = g_bcMyUnit.GetUnit();
  // Without a player unit the sound is heard from its own source, at distance zero.
  if (listener == nullptr) listener = unit;
  PlaySoundAt(NoticeSoundIndex(), int(unit->m_vPos.x), int(unit->m_vPos.z), int(listener->m_vPos.x),
              int(listener->m_vPos.z));
  return sfx;
}
void LevelEffectAt(BCVoUnit* unit) { PlayEffectAt(unit, EVENT_LEVEL_EFFECT_DEF); }

// The item definition a notice names, or null.
BCVoObjectDef* ItemDef(int itemId) { return itemId > 0 ? g_bcVoDefMgr.GetDef(uint32_t(itemId)) : nullptr; }
// Never null, because the result is passed to %s; a missing definition or name becomes an empty
// string.
const char* NameOf(BCVoObjectDef* def) {
  const char* name = def ? def->GetName() : nullptr;
  return name ? name : "";
}

// The items whose notice of code 22 reads as a used-up period.
bool IsPeriodEndItem(int id, BCVoObjectDef* def) {
  // Listed ids count whatever their definition says; the others are decided by kind. 49694, for
  // example, lies between the two ranges and falls through to the last test.
  if (id == 49626 || id == 48318 || id == 49780) return true;
  if ((id >= 49690 && id <= 49693) || (id >= 49711 && id <= 49714)) return true;
  return GetDefKind(def) == ITEM_KIND_DATED;
}

// Code 30's fixed texts by item id; 0 for an id it does not list.
int ResultTextOf(int itemId) {
  static const struct {
    int itemId, textId;
  } kTexts[] = {
      {48331, 1309}, {49999, 1309}, {48365, 1586}, {48366, 1587}, {48367, 1588},
      {48368, 1589}, {48369, 1590}, {48370, 1591}, {48385, 1721}, {48398, 1795},
      {49633, 1748}, {49783, 1730}, {49784, 1731}, {49789, 1732}, {49793, 1734},
  };
  for (const auto& row : kTexts)
    if (row.itemId == itemId) return row.textId;
  return 0;
}

// Code 19 and 20: the unit the server names, a non-unit counting as absent.
void NoticeAboutUnit(BCVoUnit* unit, int serverId, int foundText, int missingText) {
  // The lookup can fail for a unit this client does not hold, and then the second text is shown
  // without a name.
  BCVoObject* object = g_bcInstMgr.FindByServerId(serverId);
  BCVoUnit* other = object ? object->AsUnit() : nullptr;
  NoticeLine line;
  if (other) {
    // The global wording puts the message before the name and adds a full stop; the others put the
    // name first.
    if (g_iNationCode == NATION_GLOBAL)
      line.Format("%s %s%s%s.", TextOf(foundText), TextOf(1494), other->GetNickName(), TextOf(1495));
    else
      line.Format("%s%s%s%s", TextOf(1494), other->GetNickName(), TextOf(1495), TextOf(foundText));
    Chat(line);
    LevelEffectAt(other);
  } else {
    ChatText(missingText);
  }
  // Runs in both cases, so a found unit and the notified one each get the effect and its sound.
  LevelEffectAt(unit);
}

}  // namespace

void ComposeUnitNotice(const uint8_t notice[EVENT_NOTICE_SIZE], BCVoUnit* unit) {
  if (notice == nullptr || unit == nullptr) return;
  const int code = notice[0];
  // Both values are read as signed, so codes that need the raw bits have to cast back.
  const int32_t v1 = int32_t(LoadU32(notice + 1));
  const int32_t v2 = int32_t(LoadU32(notice + 5));
  const int n = g_iNationCode;
  NoticeLine line;

  // The codes that name an item show nothing for an unknown one.
  BCVoObjectDef* item = nullptr;
  // This first switch guarantees a definition to the item cases below. ItemDef also gives null for
  // an id of 0 or less, so such a notice ends here. A new code that names an item has to be added
  // here too, or its name stays empty.
  switch (code) {
    case 8:
    case 9:
    case 21:
    case 22:
    case 23:
    case 26:
    case 28:
      item = ItemDef(v1);
      if (item == nullptr) return;
      break;
    default: break;
  }
  const char* name = NameOf(item);

  switch (code) {
    case 3: unit->AddBagItemNotice(v1, v2); break;
    case 4: {
      BrParts parts;
      // Two editions place the number between the parts of text 129: parts "a" and "b" with 50
      // give "a50b". The others put the number before the whole, unsplit text.
      SplitText(TextOf(129), &parts);
      if (n == NATION_QUARV)
        line.Format("%s%d%s%s", parts.A(), v1, parts.B(), TextOf(1348));
      else if (n == NATION_GLOBAL)
        line.Format("%s%d%s", parts.A(), v1, parts.B());
      else
        line.Format("%d%s", v1, TextOf(129));
      ChatColour(line, EVENT_COLOUR_GREY);
      PlayUISound(NoticeSoundIndex());
      break;
    }
    case 5:
      if (n == NATION_GLOBAL) {
        line.Format("%s %d.", TextOf(130), v1);
        Chat(line);
        // Tests for exactly this level, so a notice that names level 12 does not open the panel.
        if (v1 == kBeginnerGuildLevel) OpenBeginnerGuildPanelMode1(0, 0, 0);
      } else {
        line.Format("%d%s", v1, TextOf(130));
        Chat(line);
      }
      LevelEffectAt(unit);
      break;
    // Each half goes through uint32_t before joining; a sign-extended low word would otherwise
    // fill the upper half with ones. With v1 = -1 and v2 = 1 the amount is 0x1FFFFFFFF, or
    // 8589934591.
    case 6: {
      // The amount is 64-bit: the first value is its low word, the second
      // its high word.
      const int64_t amount = int64_t((uint64_t(uint32_t(v2)) << 32) | uint32_t(v1));
      if (n == NATION_QUARV)
        line.Format("%s%s %" PRId64 "%s", TextOf(128), TextOf(34), amount, TextOf(1348));
      else if (n == NATION_GLOBAL)
        line.Format("%s %s %" PRId64, TextOf(128), TextOf(34), amount);
      else
        line.Format("%s %" PRId64 "%s", TextOf(34), amount, TextOf(128));
      ChatColour(line, EVENT_COLOUR_GREEN);
      break;
    }
    case 8:
    case 9:
      line.Format("%s %s%s%s%s", TextOf(138), TextOf(1494), name, TextOf(1495), TextOf(code == 8 ? 140 : 139));
      Chat(line);
      break;
    case 11:
      ChatText(167);
      LevelEffectAt(unit);
      break;
    case 12: PlayEffectAt(unit, EVENT_SPECIAL_EFFECT_DEF); break;
    case 13:
      ChatText(261);
      LevelEffectAt(unit);
      break;
    case 14: ChatText(66); break;
    case 15:
      ChatText(367);
      LevelEffectAt(unit);
      break;
    case 19: NoticeAboutUnit(unit, v1, 410, 412); break;
    case 20: NoticeAboutUnit(unit, v1, 411, 413); break;
    case 21: {
      BrParts parts;
      // Only the part of the item name before its first <BR> goes into the line.
      SplitText(name, &parts);
      const int count = v2;
      // A count of 1, 0 or less is left out of the line.
      if (count <= 1)
        line.Format("%s%s%s %s", TextOf(1496), parts.A(), TextOf(1493), TextOf(415));
      else if (n == NATION_QUARV || n == NATION_KEL)
        line.Format("%s%d%s-%s%s %s", TextOf(1496), count, TextOf(263), parts.A(), TextOf(1493), TextOf(415));
      else
        line.Format("%s%s%s -- %d%s %s", TextOf(1496), parts.A(), TextOf(1493), count, TextOf(263), TextOf(415));
      Chat(line);
      // The same line is shown in the chat and in a box that waits for OK.
      g_bcUI.ShowMsgBox(line.text, MESSAGE_TYPE_OK, OnMsgBoxClose, nullptr, 0, 0, 0, 0, 0, 0);
      break;
    }
    case 22:
      line.Format("%s%s%s %s", TextOf(1496), name, TextOf(1493), TextOf(IsPeriodEndItem(v1, item) ? 443 : 423));
      Chat(line);
      break;
    case 23: {
      // The item's category gives the second value its unit. Dated items count seconds shown as
      // whole days, so 200000 becomes 2; timed ones count seconds shown as whole hours, so 5400
      // becomes 1. For other items it is a plain count.
      const int t = v2;
      const int category = GetDefCategory(item);
      if (category == ITEM_CATEGORY_DATED)
        line.Format("%s%s-%d%s%s%s", TextOf(1496), name, t / kSecondsPerDay, TextOf(419), TextOf(1493), TextOf(426));
      else if (category == ITEM_CATEGORY_TIMED)
        line.Format("%s%s-%d%s%s%s", TextOf(1496), name, t / kSecondsPerHour, TextOf(420), TextOf(1493), TextOf(426));
      else if (n == NATION_KEL)
        line.Format("%s%d%s-%s%s%s", TextOf(1496), t, TextOf(263), name, TextOf(1493), TextOf(426));
      else
        line.Format("%s%s-%d%s%s%s", TextOf(1496), name, t, TextOf(263), TextOf(1493), TextOf(426));
      Chat(line);
      break;
    }
    case 24: ChatText(247); break;
    case 25: ChatText(428); break;
    case 26:
    case 28:
      line.Format("%s%s%s%s", TextOf(1496), name, TextOf(1493), TextOf(code == 26 ? 443 : 748));
      Chat(line);
      break;
    case 27: {
      // The server's value names the companion's new form; only a unit
      // definition may become one (an item id or an unknown id changes
      // nothing).
      BCVoUnit* companion = unit->GetCompanionUnit();
      // Zero and the form the companion already has are skipped, so a repeated notice does not
      // change it again.
      if (v1 != 0 && companion && v1 != companion->m_iDefId) {
        BCVoObjectDef* def = g_bcVoDefMgr.GetDef(uint32_t(v1));
        if (def && def->AsUnitDef()) companion->ChangeDefinition(v1);
      }
      // The effect plays on the notified unit whether or not the companion changed, and the flag
      // is cleared only when an effect object came back.
      if (BCSfx* sfx = PlayEffectAt(unit, EVENT_LEVEL_EFFECT_DEF)) sfx->m_bPlainDraw = 0;
      break;
    }
    case 30:
      // An id missing from the table gives 0 and shows nothing.
      if (int textId = ResultTextOf(v1)) ChatText(textId);
      break;
    default: break;
  }
}

// The creature receives the changes, while nameUnit only lends the name of its definition as a
// prefix. Without that name the prefix is empty, but the comma in the formats stays. Unlike the
// unit notices, these play no effect or sound.
void ComposeCreatureNotice(const uint8_t notice[EVENT_NOTICE_SIZE], BCVoUnit* creature, BCVoUnit* nameUnit) {
  if (notice == nullptr || creature == nullptr) return;
  const int code = notice[0];
  const int32_t v = int32_t(LoadU32(notice + 1));
  const int32_t v2 = int32_t(LoadU32(notice + 5));
  const int n = g_iNationCode;
  BCVoUnitDef* nameDef = nameUnit ? nameUnit->GetUnitDef() : nullptr;
  const char* prefix = nameDef && nameDef->GetName() ? nameDef->GetName() : "";
  NoticeLine line;
  switch (code) {
    case 3: creature->AddBagItemNotice(v, v2); break;
    case 4: {
      BrParts parts;
      SplitText(TextOf(129), &parts);
      if (n == NATION_QUARV)
        line.Format("%s, %s%d%s%s", prefix, parts.A(), v, parts.B(), TextOf(1348));
      else if (n == NATION_GLOBAL)
        line.Format("%s%d%s", parts.A(), v, parts.B());
      else
        line.Format("%s, %d%s", prefix, v, TextOf(129));
      ChatColour(line, EVENT_COLOUR_YELLOW);
      break;
    }
    case 5: {
      if (n == NATION_GLOBAL)
        line.Format("%s, %s %d.", prefix, TextOf(130), v);
      else
        line.Format("%s, %d%s", prefix, v, TextOf(130));
      // The line is composed and sent before the form changes, so it carries the earlier name when
      // nameUnit is the creature itself.
      Chat(line);
      const int form = GetSohwansuFormForLevel(creature->GetUnitDef(), v);
      // The change needs a form for this level that differs from the present one, and a creature
      // whose id IsSohwansuEvolvableId does not accept.
      if (form != 0 && form != creature->m_iDefId && !IsSohwansuEvolvableId(creature->m_iDefId))
        creature->ChangeDefinition(form);
      break;
    }
    // The amount here is the first value alone; the second is not used.
    case 6:
      if (n == NATION_QUARV)
        line.Format("%s, %s%s %d%s", prefix, TextOf(128), TextOf(34), v, TextOf(1348));
      else if (n == NATION_GLOBAL)
        line.Format("%s, %s %s %d", prefix, TextOf(128), TextOf(34), v);
      else
        line.Format("%s, %s %d%s", prefix, TextOf(34), v, TextOf(128));
      ChatColour(line, EVENT_COLOUR_GREEN);
      break;
    default: break;
  }
}
