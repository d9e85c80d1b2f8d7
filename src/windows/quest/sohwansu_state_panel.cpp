/*
 * Shows a strip of twelve boxes, one for each creature item the player wears in a fixed set of
 * equipment slots, with its icon, HP and MP bars and tooltip, and sends the select action for a
 * key. Layout fixes the box and bar positions from the screen height; Draw, DrawTooltip and
 * UseCreatureAction then work by box index. All three resolve a box through BoxCreature on each
 * call, so no item or unit pointer outlives a frame. HP and MP come from the item, while the live
 * creature matters for its status bits and whether it is out.
 */
#include "windows/quest/sohwansu_state_panel.h"

#include <algorithm>

#include "Share/sohwansu_evolution.h"
#include "Share/unit/vo_unit.h"
#include "core/files/error_log.h"
#include "core/state/app_globals.h"
#include "core/state/current_zone.h"
#include "core/state/main_window_state.h"
#include "core/text/text_list.h"
#include "engine/device/screen_size.h"
#include "engine/image/image.h"
#include "net/chat_msg_queue.h"
#include "objects/equipment.h"
#include "objects/inst_mgr.h"
#include "objects/my_unit_holder.h"
#include "objects/vo_def_mgr.h"
#include "objects/vo_unit_def.h"
#include "rules/item_use_question.h"
#include "rules/item_zone_rules.h"
#include "rules/key_bindings.h"
#include "rules/player_unit_action.h"
#include "uimgr/hud/item_description.h"
#include "uimgr/hud/short_tooltips.h"
#include "windows/character/char_attr_panel.h"

namespace {
constexpr int kKelEdition = 3;
constexpr const char* kHpBarPicture = ".\\img\\inter\\sohwansu_state\\sohwansu_state_hp.tga";
constexpr const char* kMpBarPicture = ".\\img\\inter\\sohwansu_state\\sohwansu_state_mp.tga";
constexpr const char* kSelectPicture = ".\\img\\inter\\sohwansu_state\\sohwansu_state_select.tga";

// Box left edges, boxes 1 to 12, and the rows' distances from the screen's
// bottom: the Kel edition's strip sits six pixels lower.
constexpr int kBoxX[SOHWANSU_STATE_BOX_COUNT] = {352, 389, 426, 463, 500, 537, 642, 679, 716, 753, 790, 827};
constexpr int kKelBoxX[SOHWANSU_STATE_BOX_COUNT] = {356, 393, 430, 467, 504, 541, 582, 619, 656, 693, 730, 767};
constexpr int kBoxTop = 101, kBoxBottom = 70, kHpBarTop = 68, kMpBarTop = 62;
constexpr int kKelBoxTop = 95, kKelBoxBottom = 64, kKelHpBarTop = 62, kKelMpBarTop = 56;
// Boxes in a group stand 37 pixels apart, so a width of 31 leaves gaps and a point lies in at most
// one box.
constexpr int kBoxWidth = 31;
// Box 10's bars start one pixel left of the box.
constexpr int kShiftedBarBox = 9;
constexpr int kIconDx = 4, kIconDy = 5;
constexpr int kTwoSummoned = 2;
constexpr int kZoneLevelRuleGap = 50;
constexpr int kZoneLevelRule30 = 30;
constexpr int kZoneLevelRule26 = 26;
// Power: the player's worn stat counts an eighth, a creature level four, the
// master's gear 30 percent.
constexpr int kStatDivisor = 8;
constexpr int kPowerPerLevel = 4;
constexpr int kGearPercent = 30;

constexpr bool TableSlotsAreEquipSlots() {
  for (int slot : SOHWANSU_STATE_EQUIP_SLOTS)
    if (slot < 0 || slot >= UNIT_EQUIP_SLOTS) return false;
  return true;
}
// The box table is checked at compile time, so a wrong slot number stops the build instead of
// leaving a box empty.
static_assert(TableSlotsAreEquipSlots(), "every box shows one of the unit's equipment slots");

// Releases first, so that loading again does not keep the earlier picture. A failure is only
// logged: the drawing code asks IsLoaded and leaves the missing picture out.
void LoadPicture(BCImage& picture, const char* path) {
  picture.Release();
  if (!picture.LoadFile(path, 0, 0)) WriteErrorLog("%s Load Error", path);
}

int IsLoaded(const BCImage& picture) { return picture.m_iWidth > 0 && picture.m_iHeight > 0; }

// An id without a text still adds a message, an empty one.
void SystemText(int id) {
  const char* text = g_bcTextList.GetText(id);
  AddSystemChatMsg(text ? text : "");
}

// The creature of the item when it is in the world: the live unit found by
// its server id, never a pointer kept from an earlier frame.
BCVoUnit* CreatureInWorld(const BCEquipment* item) {
  const int serverId = item->GetSohwansuServerId();
  if (serverId == 0) return nullptr;
  BCVoObject* object = g_bcInstMgr.FindByServerId(serverId);
  return object ? object->AsUnit() : nullptr;
}

// Searches the player's own summoned units, while CreatureInWorld searches the whole world. Server
// id 0 means the item's creature is not out.
int IsOneOfTheSummoned(BCVoUnit* player, const BCEquipment* item) {
  const int serverId = item->GetSohwansuServerId();
  return serverId != 0 && player->FindSlaveUnitByServerId(serverId) != nullptr;
}

// The refusal text for the key, 0 when the action may be sent.
int RefusalFor(BCVoUnit* player, const BCEquipment* item, const BCVoUnitDef* def) {
  const int level = item->GetSohwansuLevel();
  const int playerLevel = player->GetLevel();
  // The first rule that fails gives the text. With two creatures out a third is refused, but
  // either of those two still passes and can be selected.
  if (player->m_iSohwanSlaveCount >= kTwoSummoned && !IsOneOfTheSummoned(player, item))
    return SOHWANSU_REFUSE_TWO_SUMMONED;
  if (item->m_iCreatureHp <= 0) return SOHWANSU_REFUSE_DEAD;
  if (!IsSohwansuStageLevelReached(def->m_wValue2, level)) return SOHWANSU_REFUSE_STAGE;
  // The limit set by the player's level holds under nation code 3 alone.
  if (g_iNationCode == kKelEdition && level > GetSohwansuMaxLevelForPlayer(playerLevel))
    return SOHWANSU_REFUSE_ABOVE_PLAYER;
  const int zone = g_iCurrentZone;
  // The gap counts from exactly 50: for a player of level 100 a creature of level 150 is refused
  // in zones 30 and 26, one of 149 is not.
  const bool farAbove = level >= playerLevel + kZoneLevelRuleGap;
  if (zone == kZoneLevelRule30 && farAbove) return SOHWANSU_REFUSE_ZONE_30;
  if (zone == kZoneLevelRule26 && farAbove) return SOHWANSU_REFUSE_ZONE_26;
  return 0;
}
}  // namespace

// Answers -1 when there is nothing to measure against, and otherwise a width cut down to whole
// pixels: 50 of 200 on a 31 pixel picture gives 7. A value above the maximum fills the bar, and
// one below zero empties it.
int SohwansuStateBarWidth(int pictureWidth, int64_t current, int64_t maximum) {
  if (maximum <= 0 || pictureWidth <= 0) return -1;
  const int64_t clamped = std::clamp<int64_t>(current, 0, maximum);
  // The product stays in 64 bits for any HP the item can carry (i32).
  return int(int64_t(pictureWidth) * clamped / maximum);
}

namespace {
void DrawBar(BCImage* picture, SohwansuStatePoint at, int64_t current, int64_t maximum) {
  if (picture == nullptr || !IsLoaded(*picture)) return;
  const int width = SohwansuStateBarWidth(picture->m_iWidth, current, maximum);
  // This also covers a rest too small for one pixel, such as 1 of 200 on 31 pixels, so a living
  // creature can show no HP bar.
  if (width <= 0) return;
  // The texture's horizontal scale shrinks by the same ratio as the drawn width, so the bar is cut
  // off at the right and not squeezed. The ratio comes from the whole-pixel width to keep both in
  // step.
  const float ratio = float(width) / float(picture->m_iWidth);
  const uint32_t flags = picture->m_dwDrawFlags;
  picture->m_dwDrawFlags |= IMAGE_DRAW_ALPHA_BLEND;
  picture->DrawStretched(float(at.x), float(at.y), float(width), float(picture->m_iHeight), 0.0f, 0.0f,
                         picture->m_fUScale * ratio, picture->m_fVScale, 0, 1.0f, 0xFFFFFFFFu);
  // The flags are put back because the picture belongs to the caller.
  picture->m_dwDrawFlags = flags;
}
}  // namespace

void DrawSohwansuStateBars(BCImage* hpBar, BCImage* mpBar, SohwansuStatePoint hpAt, SohwansuStatePoint mpAt, int64_t hp,
                           int64_t maxHp, int64_t mp, int64_t maxMp) {
  DrawBar(hpBar, hpAt, hp, maxHp);
  DrawBar(mpBar, mpAt, mp, maxMp);
}

// Ctrl wins when both keys are held, and shift outside the panel zones counts as no key at all.
int SohwansuSelectModifierFor(int ctrlDown, int shiftDown, int zone) {
  if (ctrlDown) return SOHWANSU_SELECT_CTRL;
  if (shiftDown && IsSohwansuPanelZone(zone)) return SOHWANSU_SELECT_SHIFT;
  return SOHWANSU_SELECT_PLAIN;
}

// Adds the full summands (a) to 30 percent of the gear summands (b), then raises the sum by the
// set grade's percentage. With a = 1000, b = 500 and 10 percent: 1000 + 150 = 1150, then 1265.
// Each division drops its remainder, so changing the order of the steps changes results. A null
// player gives 0, and a null creature just lacks its bonus.
int64_t ComputeSohwansuPower(BCVoUnit* player, const BCVoUnitDef* creature, int level) {
  if (player == nullptr) return 0;
  // The player's worn stat is the gear value's stat summand (stat 4, base
  // plus bonus); the definition's value 6 is the creature's own bonus.
  const int64_t stat = int64_t(uint16_t(player->GetStat4()));
  const int64_t a = int64_t(player->SumWornLevels()) + player->SumWornGradeValueSet() + player->SumWornGradeBonusSet() +
                    player->SumWornGradeExtraSet() + stat / kStatDivisor + int64_t(level) * kPowerPerLevel +
                    (creature ? creature->m_iValue6 : 0);
  int64_t b = player->SumWornGradeValue() + player->SumWornGradeBonus() + player->SumWornGradeExtra() +
              player->GetWornBaseValue(nullptr);
  // A companion's base value joins the gear sum and so counts at 30 percent too.
  if (player->HasCompanion())
    if (BCVoUnit* companion = player->GetCompanionUnit()) b += companion->GetWornBaseValue(nullptr);
  const int64_t power = a + b * kGearPercent / 100;
  // The two full-set grades do not add up; the higher one decides.
  const int grade = std::max(player->GetFullSetGrade(), player->GetFullSetGrade14000());
  return power * (100 + CharAttrSetGradePercent(grade)) / 100;
}

// The qualified call names this class's Release, the one that runs in a destructor anyway. Since
// the panel may have been released before, Release has to bear a second call.
BCSohwansuStatePanel::~BCSohwansuStatePanel() { BCSohwansuStatePanel::Release(); }

// Answers 1 even when a picture fails to load; the panel then works without it.
int BCSohwansuStatePanel::Init(const PanelDef* def, int ignored) {
  BCPanel::Init(def, ignored);
  Layout(0);
  LoadPicture(m_hpBar, kHpBarPicture);
  LoadPicture(m_mpBar, kMpBarPicture);
  LoadPicture(m_selectFrame, kSelectPicture);
  return 1;
}

void BCSohwansuStatePanel::Release() {
  m_hpBar.Release();
  m_mpBar.Release();
  m_selectFrame.Release();
  BCPanel::Release();
}

// The argument is ignored because a move and a full layout compute the same thing: fixed x
// positions, and y counted up from the screen's bottom. At height 768 the usual strip has its
// boxes from 667 to 698, HP bars at 700 and MP bars at 706.
void BCSohwansuStatePanel::Layout(int) {
  const bool kel = g_iNationCode == kKelEdition;
  const int* x = kel ? kKelBoxX : kBoxX;
  const int h = g_iScreenHeight;
  const int top = h - (kel ? kKelBoxTop : kBoxTop), bottom = h - (kel ? kKelBoxBottom : kBoxBottom);
  const int hpY = h - (kel ? kKelHpBarTop : kHpBarTop), mpY = h - (kel ? kKelMpBarTop : kMpBarTop);
  for (int i = 0; i < SOHWANSU_STATE_BOX_COUNT; ++i) {
    const int barX = i == kShiftedBarBox ? x[i] - 1 : x[i];
    m_aTopLeft[i] = {x[i], top};
    m_aBottomRight[i] = {x[i] + kBoxWidth, bottom};
    m_aHpBar[i] = {barX, hpY};
    m_aMpBar[i] = {barX, mpY};
  }
}

void BCSohwansuStatePanel::Relayout(int moveOnly, const PanelDef* table) { RelayoutWithButtons(moveOnly, table); }

// Answers the item only together with its definition, and sets *def to null first, so callers need
// to test the result alone. An empty slot, an item without a creature and a definition that is not
// a unit's all give null. Drawing and tooltip pass makeDef 0 for FindDef; the key action passes 1
// for GetDef.
BCEquipment* BCSohwansuStatePanel::BoxCreature(BCVoUnit* player, int box, BCVoUnitDef** def, int makeDef) {
  *def = nullptr;
  if (player == nullptr || box < 0 || box >= SOHWANSU_STATE_BOX_COUNT) return nullptr;
  const int slot = SOHWANSU_STATE_EQUIP_SLOTS[box];
  if (slot < 0 || slot >= UNIT_EQUIP_SLOTS) return nullptr;
  BCEquipment* item = player->GetEquipAt(slot);
  if (item == nullptr || item->GetSohwansuId() == 0) return nullptr;
  const uint32_t id = uint32_t(item->GetSohwansuId());
  BCVoObjectDef* found = makeDef ? g_bcVoDefMgr.GetDef(id) : g_bcVoDefMgr.FindDef(id);
  *def = found ? found->AsUnitDef() : nullptr;
  return *def ? item : nullptr;
}

void BCSohwansuStatePanel::DrawBox(BCVoUnit* player, int box) {
  BCVoUnitDef* def = nullptr;
  BCEquipment* item = BoxCreature(player, box, &def, 0);
  if (item == nullptr) return;
  const SohwansuStatePoint at = m_aTopLeft[box];
  if (BCImage* icon = def->GetIconTexture(0, 0)) {
    // The frame goes under the icon, so it has to be drawn first. It marks the creatures the
    // player has out.
    if (IsOneOfTheSummoned(player, item) && IsLoaded(m_selectFrame)) {
      m_selectFrame.m_dwDrawFlags = IMAGE_DRAW_ALPHA_BLEND;
      m_selectFrame.Draw(float(at.x), float(at.y), 0, 1.0f, 1.0f);
      m_selectFrame.m_dwDrawFlags = 0;
    }
    // The icon belongs to the definition, not to this panel, so its flags are restored after
    // drawing.
    const uint32_t flags = icon->m_dwDrawFlags;
    icon->m_dwDrawFlags = IMAGE_DRAW_ALPHA_TEST | IMAGE_DRAW_ALPHA_BLEND;
    icon->Draw(float(at.x + kIconDx), float(at.y + kIconDy), 0, 1.0f, 1.0f);
    icon->m_dwDrawFlags = flags;
  }
  // From here on the icon no longer matters: a creature without one still gets its bars.
  const int level = item->GetSohwansuLevel();
  const int32_t maxMp = ComputeMaxMp(def->m_iMP, level, 0);
  // Both status words stay 0 while the creature is not in the world, and the maximum HP then
  // follows from the definition and level alone. Otherwise the first comes from the creature and
  // the second from the player.
  uint32_t status = 0, status2 = 0;
  if (BCVoUnit* creature = CreatureInWorld(item)) {
    status = creature->m_dwStatus1;
    status2 = player->m_dwStatus3;
  }
  const int32_t maxHp = ComputeMaxHp(int32_t(def->m_iHP), level, 0, status, status2);
  DrawSohwansuStateBars(&m_hpBar, &m_mpBar, m_aHpBar[box], m_aMpBar[box], item->m_iCreatureHp, maxHp,
                        item->m_iCreatureMp, maxMp);
}

void BCSohwansuStatePanel::Draw() {
  if (!m_bVisible) return;
  DrawBaseBlended();
  BCVoUnit* player = g_bcMyUnit.GetUnit();
  // Without a player the empty strip is still drawn.
  if (player == nullptr) return;
  for (int box = 0; box < SOHWANSU_STATE_BOX_COUNT; ++box) DrawBox(player, box);
}

void BCSohwansuStatePanel::DrawTooltip() {
  if (!m_bVisible) return;
  BCVoUnit* player = g_bcMyUnit.GetUnit();
  if (player == nullptr) return;
  const int mx = g_wMouseX, my = g_wMouseY;
  for (int box = 0; box < SOHWANSU_STATE_BOX_COUNT; ++box) {
    const SohwansuStatePoint tl = m_aTopLeft[box], br = m_aBottomRight[box];
    // The edges belong to the box here, so box 1 takes x 352 to 383 in the usual layout.
    if (mx < tl.x || mx > br.x || my < tl.y || my > br.y) continue;
    BCVoUnitDef* def = nullptr;
    BCEquipment* item = BoxCreature(player, box, &def, 0);
    if (item == nullptr) continue;
    // The tooltips hang on the middle of the box, not on the pointer, and so stand still while the
    // mouse moves inside it.
    const int cx = (tl.x + br.x) / 2, cy = (tl.y + br.y) / 2;
    const int level = item->GetSohwansuLevel();
    const int64_t power = ComputeSohwansuPower(player, def, level);
    ShowItemTooltip(cx, cy, g_bcVoDefMgr.GetDef(uint32_t(item->m_iDefId)), 0, item->GetItemValueM(), item, 0, 0, 0,
                    nullptr, 0, 0, 0, 0, 0, 0, 0, 0);
    // 0 lets the tooltip take the definition's maximum.
    const int32_t maxHp =
        CreatureInWorld(item) ? ComputeMaxHp(int32_t(def->m_iHP), level, 0, 0, player->m_dwStatus3) : 0;
    // The power is computed in 64 bits and clamped here, because the tooltip takes an int and a
    // plain cast could wrap.
    ShowSohwansuItemTooltip(cx, cy, def, item->m_iCreatureHp, item->m_iCreatureMp, level, item->GetSohwansuExp(), 0,
                            int(std::clamp<int64_t>(power, INT32_MIN, INT32_MAX)), maxHp);
  }
}

// Keys run from 1 to 12 and boxes from 0 to 11, so key 1 sends box 0. A hidden panel, a player not
// yet placed or one whose actions are blocked ignores the key silently; a broken creature rule
// answers with a chat message instead. Nothing is sent in either case.
void BCSohwansuStatePanel::UseCreatureAction(int key) {
  if (!m_bVisible || key < 1 || key > SOHWANSU_STATE_BOX_COUNT) return;
  BCVoUnit* player = g_bcMyUnit.GetAsUnit();
  if (player == nullptr || !player->m_bPlaced || player->IsActionBlocked()) return;
  BCVoUnitDef* def = nullptr;
  BCEquipment* item = BoxCreature(player, key - 1, &def, 1);
  if (item == nullptr) return;
  if (const int text = RefusalFor(player, item, def)) {
    SystemText(text);
    return;
  }
  // The modifier keys are read at the moment of sending, not when the panel was drawn.
  const int modifier = SohwansuSelectModifierFor(IsCtrlDown(), IsShiftDown(), g_iCurrentZone);
  SendPlayerUnitAction(UNIT_ACTION_SOHWANSU_SELECT, uint32_t(key - 1), uint32_t(modifier));
}

// The mouse does nothing here: all five handlers answer 1 for any point, and selecting goes
// through UseCreatureAction.
int BCSohwansuStatePanel::OnLButtonUp(int, int) { return 1; }
int BCSohwansuStatePanel::OnLButtonDown(int, int) { return 1; }
int BCSohwansuStatePanel::OnRButtonUp(int, int) { return 1; }
int BCSohwansuStatePanel::OnRButtonDown(int, int) { return 1; }
int BCSohwansuStatePanel::OnMouseMove(int, int) { return 1; }
