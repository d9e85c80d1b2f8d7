/*
 * Turns the effect bits of a unit into a list of icon places, then draws that list or tests the
 * mouse against it. CollectStatusIcons walks one row table per status word through IconWalk, which
 * fills the caller's array; DrawStatusIcons and ShowStatusEffectTooltip both start from it.
 * CollectCarriedEffects does the same for the items in the holder's two bags and the bonus icon.
 * Two things outlive a call: the blink phase in BCUI, flipped by AdvanceStatusBlink, and the item
 * ids written into the word-2 table during a walk.
 */
#include "uimgr/hud/hud_status_icons.h"

#include <cstdio>

#include "Share/unit/vo_unit.h"
#include "Share/unit_server_blocks/hud_value_block.h"
#include "core/state/client_options.h"
#include "core/state/main_window_state.h"
#include "engine/image/image.h"
#include "engine/text/dx_font.h"
#include "engine/text/texture_font.h"
#include "engine/text/ui_fonts.h"
#include "objects/icon_def_mgr.h"
#include "objects/my_unit_holder.h"
#include "objects/vo_def_mgr.h"
#include "objects/vo_object_def.h"
#include "platform/font/font_face.h"
#include "rules/tables/inv_bag.h"
#include "rules/tables/unit_pd.h"
#include "ui/ui_object.h"
#include "uimgr/hud/hud_pictures.h"
#include "uimgr/hud/hud_status_box.h"
#include "uimgr/hud/short_tooltips.h"
#include "uimgr/ui.h"

int32_t g_iHudBonusPercent = 0;

namespace {

// The order of the rows is the order of the icons on screen. A bit without a row, such as 0x4
// here, shows nothing. The last row must keep bit 0, since the walk has no other end mark.
constexpr StatusIconRow kWord1[] = {
    {0x1, 42225, 0},       {0x2, 42230, 0},       {0x8, 42203, 0},        {0x10, 42202, 0},       {0x20, 42204, 0},
    {0x40, 42212, 0},      {0x80, 42214, 0},      {0x100, 42221, 0},      {0x200, 42222, 0},      {0x400, 42223, 0},
    {0x800, 42224, 0},     {0x1000, 42226, 0},    {0x2000, 42229, 0},     {0x4000, 42234, 0},     {0x8000, 42236, 0},
    {0x10000, 42242, 0},   {0x20000, 42243, 0},   {0x40000, 42244, 0},    {0x80000, 42246, 0},    {0x100000, 42249, 0},
    {0x200000, 42247, 0},  {0x400000, 42201, 0},  {0x800000, 42901, 0},   {0x1000000, 42902, 0},  {0x2000000, 42141, 0},
    {0x4000000, 42601, 0}, {0x8000000, 42906, 0}, {0x10000000, 42263, 0}, {0x20000000, 42264, 0}, {0, 0, 0}};
// Not const: the rows of bits 0x40000 to 0x4000000 take the definition of
// the item that started the effect and keep it until the next replacement.
StatusIconRow s_word2[] = {{0x1, 42918, 0},    {0x2, 42919, 0},        {0x4, 42920, 0},        {0x8, 42921, 0},
                           {0x10, 42922, 0},   {0x20, 42923, 0},       {0x40, 42924, 0},       {0x80, 42925, 0},
                           {0x100, 42926, 0},  {0x200, 42928, 0},      {0x800, 42914, 0},      {0x1000, 42915, 0},
                           {0x2000, 42916, 0}, {0x4000, 42917, 0},     {0x8000, 42929, 0},     {0x10000, 42930, 0},
                           {0x40000, 0, 0},    {0x80000, 0, 0},        {0x100000, 0, 0},       {0x200000, 0, 0},
                           {0x400000, 0, 0},   {0x800000, 0, 0},       {0x1000000, 0, 0},      {0x2000000, 0, 0},
                           {0x4000000, 0, 0},  {0x8000000, 42946, 0},  {0x10000000, 42959, 0}, {0x20000000, 42960, 0},
                           {0x400, 42964, 0},  {0x40000000, 42965, 0}, {0x80000000, 42966, 0}, {0, 0, 0}};
// From word 3 on, iKind is handed with the id to GetIconImageById and GetIconNameById, so the same
// id under another kind is another picture. Words 1 and 2 look their id up as an object definition
// instead and leave iKind unused.
constexpr StatusIconRow kWord3[] = {{0x1, 42967, 0},        {0x2, 42968, 0},        {0x4, 47944, 1},
                                    {0x8000, 42969, 0},     {0x10000, 42624, 1},    {0x20000, 42625, 1},
                                    {0x40000, 42970, 0},    {0x80000, 42971, 0},    {0x100000, 42972, 0},
                                    {0x200000, 42973, 0},   {0x400000, 42974, 0},   {0x800000, 42975, 0},
                                    {0x1000000, 42976, 0},  {0x2000000, 42977, 0},  {0x4000000, 42978, 0},
                                    {0x8000000, 42979, 0},  {0x10000000, 42980, 0}, {0x20000000, 42981, 0},
                                    {0x40000000, 42982, 0}, {0x80000000, 42983, 0}, {0, 0, 0}};
// Kind 10 is ICON_KIND_ICON_DEF, so the small ids (13, 12, 5, 6, 7) are icon definitions and not
// object definitions.
constexpr StatusIconRow kWord4[] = {{0x1, 49676, 1},     {0x2, 49414, 1},      {0x8, 13, 10},
                                    {0x10, 42989, 0},    {0x20, 42990, 0},     {0x40, 42991, 0},
                                    {0x80, 42992, 0},    {0x100, 42993, 0},    {0x200, 42994, 0},
                                    {0x400, 42995, 0},   {0x800, 12, 10},      {0x1000, 42997, 0},
                                    {0x2000, 42998, 0},  {0x4000, 49722, 1},   {0x8000, 48355, 1},
                                    {0x10000, 48356, 1}, {0x100000, 49737, 1}, {0x200000, 5, 10},
                                    {0x800000, 6, 10},   {0x1000000, 7, 10},   {0, 0, 0}};
constexpr StatusIconRow kWord5[] = {{0x2, 14, 10},  {0x4, 15, 10},  {0x8, 16, 10},   {0x10, 17, 10},
                                    {0x20, 18, 10}, {0x40, 19, 10}, {0x400, 20, 10}, {0, 0, 0}};
// These bits are tested against g_hudValueBlock.dwMask and not against a word of the unit.
constexpr StatusIconRow kWorldBuffs[] = {{0x1, 8, 10}, {0x2, 9, 10}, {0x4, 10, 10}, {0, 0, 0}};

// Nine neighbouring bits. GetActiveEffectItemId turns the position within this run into an index,
// so the run must stay without gaps and start at 0x40000.
constexpr uint32_t kWord2ItemBits =
    0x40000 | 0x80000 | 0x100000 | 0x200000 | 0x400000 | 0x800000 | 0x1000000 | 0x2000000 | 0x4000000;
// Left out when an owner's word 3 is listed in a creature's box; the same bits in a unit's own
// word are shown.
constexpr uint32_t kOwnersWord3Skipped = 0x10000 | 0x20000;
// Word 1's bit 0x200000 names this icon. In a unit's own list the definitions 10000 and 10010 get
// the second id in its place.
constexpr int32_t kSharedEffectIcon = 42247;
constexpr int32_t kSharedEffectIconOfCharacters = 42605;
// The two word-4 effects that carry a number on their icon. GetStatusStackCount reads each from a
// different field.
constexpr uint32_t kWord4StackA = 0x80;
constexpr uint32_t kWord4StackB = 0x100;

// The default branch serves STATUS_WORLD_BUFFS and does not touch the unit. GetStatusIconRows and
// StatusTime fall back to the same group, and the three must agree, or bits would be matched with
// another group's rows or times.
uint32_t StatusWord(BCVoUnit* unit, int word) {
  switch (word) {
    case STATUS_WORD_1: return unit->m_dwStatus1;
    case STATUS_WORD_2: return unit->m_dwStatus2;
    case STATUS_WORD_3: return unit->m_dwStatus3;
    case STATUS_WORD_4: return unit->m_dwStatus4;
    case STATUS_WORD_5: return unit->m_dwStatus5;
    default: return g_hudValueBlock.dwMask;
  }
}

uint32_t StatusTime(BCVoUnit* unit, int word, uint32_t bit) {
  switch (word) {
    case STATUS_WORD_1: return unit->GetStatusTime1(bit);
    case STATUS_WORD_2: return unit->GetStatusTime2(bit);
    case STATUS_WORD_3: return unit->GetStatusTime3(bit);
    case STATUS_WORD_4: return unit->GetStatusTime4(bit);
    case STATUS_WORD_5: return unit->GetStatusTime5(bit);
    default: return GetHudValue(bit);
  }
}

// Walks one group's rows whose bit is set, adding places after n.
struct IconWalk {
  // The box's top-left corner on the screen; the layout offsets are added to it.
  int x, y;
  // Owned by the caller, with room for UI_LAYOUT_STATUS_ICONS places.
  StatusIconPlace* out;
  // The count goes on from group to group, so a later group's icons follow directly after the
  // earlier ones.
  int n = 0;

  bool Full() const { return n >= UI_LAYOUT_STATUS_ICONS; }
  void Group(BCVoUnit* unit, int word, bool owners, int defId) {
    const uint32_t bits = StatusWord(unit, word);
    // Full is asked before each row, so once the last place is taken, this and later groups write
    // nothing.
    for (const StatusIconRow* row = GetStatusIconRows(word); row->dwBit != 0 && !Full(); ++row) {
      if ((bits & row->dwBit) == 0) continue;
      if (owners && word == STATUS_WORD_3 && (row->dwBit & kOwnersWord3Skipped)) continue;
      StatusIconPlace p{};
      p.iWord = word;
      p.dwBit = row->dwBit;
      p.iKind = row->iKind;
      p.bOwnersWord = owners ? 1 : 0;
      if (word == STATUS_WORD_1 || word == STATUS_WORD_2) {
        // The id is stored in the row before it is read below. The cast is legal only because
        // s_word2 is not const; the other tables are constexpr, and writing to them would be
        // undefined behaviour. That is why the word is tested together with the bit.
        if (word == STATUS_WORD_2 && (row->dwBit & kWord2ItemBits))
          const_cast<StatusIconRow*>(row)->iId = GetActiveEffectItemId(row->dwBit);
        p.iId = row->iId;
        // Changes the place and leaves the table row alone, so the next unit walked still starts
        // from 42247.
        if (!owners && word == STATUS_WORD_1 && p.iId == kSharedEffectIcon && (defId == 10000 || defId == 10010))
          p.iId = kSharedEffectIconOfCharacters;
        p.pDef = g_bcVoDefMgr.FindDef(uint32_t(p.iId));
        // An unknown definition takes no place and the next icon moves up. A definition whose
        // picture is null does take one, which then stays blank.
        if (p.pDef == nullptr) continue;
        p.pPicture = p.pDef->GetIconTexture(0, 0);
      } else {
        p.iId = row->iId;
        // A null picture is kept here too: the place stays taken, and the hover test for these
        // words goes by the name and not by the picture.
        p.pPicture = GetIconImageById(p.iId, p.iKind);
      }
      p.dwTime = StatusTime(unit, word, row->dwBit);
      // The offset is that of place n, so it must be read before n is raised. With two icons
      // already listed, the third uses aptStatusIcons[2].
      p.iX = x + g_uiLayout.aptStatusIcons[n].x;
      p.iY = y + g_uiLayout.aptStatusIcons[n].y;
      out[n++] = p;
    }
  }
};

int StackCount(BCVoUnit* unit, uint32_t bit) { return GetStatusStackCount(unit, STATUS_WORD_4, bit); }

// Centres the number in the 32-pixel icon, moved down by dy (up when negative). A text 10 wide on
// an icon at x 100 starts at (32 - 10) / 2 + 100 = 111.
void DrawStackCount(const StatusIconPlace& p, int count, BCDxFont* font, int style, int dy) {
  if (font == nullptr) return;
  char text[16];
  std::snprintf(text, sizeof(text), "%d", count);
  PlatTextSize size;
  font->GetTextExtent(text, &size);
  font->DrawText((STATUS_ICON_SIZE - size.cx) / 2 + p.iX, (STATUS_ICON_SIZE - size.cy) / 2 + p.iY + dy, 0xFFFFFFFFu,
                 text, style);
}

// The place must have a picture; DrawStatusIcons checks this before the call. The owner is needed
// only for a place with bOwnersWord, which CollectStatusIcons makes only when there is an owner.
void DrawIcon(const StatusIconPlace& p, BCVoUnit* unit, BCVoUnit* owner) {
  // Added with OR so that flags already set on the picture stay.
  p.pPicture->m_dwDrawFlags |= IMAGE_DRAW_ALPHA_BLEND;
  p.pPicture->Draw(float(p.iX), float(p.iY), 0, 1.0f, 1.0f);
  const bool stack = p.iWord == STATUS_WORD_4 && (p.dwBit == kWord4StackA || p.dwBit == kWord4StackB);
  // The time stands right-aligned in the lower part of the icon. For a text 20 wide on an icon at
  // x 100 it starts at 112 and ends at 132, the icon's right edge.
  if (p.dwTime != BCVoUnit::STATUS_NO_TIME) {
    char text[16];
    std::snprintf(text, sizeof(text), "%d", int(p.dwTime));
    if (BCTextureFont* font = g_pTextureFonts[STATUS_LABEL_FONT]) {
      PlatTextSize size;
      font->GetTextExtent(text, &size);
      // The half-transparent backing goes down before the text, one pixel further left and up, or
      // it would darken the digits. The quad is a shared global, so its flags are set for this one
      // rectangle and then cleared.
      if (g_pSolidQuad) {
        g_pSolidQuad->m_dwDrawFlags = IMAGE_DRAW_CONSTANT_ALPHA;
        g_pSolidQuad->DrawSolidRect(float(p.iX - size.cx + 31), float(p.iY + 19), float(size.cx), float(size.cy),
                                    0xFF000000u, 0.5f);
        g_pSolidQuad->m_dwDrawFlags = 0;
      }
      font->DrawText(float(p.iX - size.cx + 32), float(p.iY + 20), STATUS_LABEL_COLOR, text);
    }
    // Inside the timer branch: a stack of the unit's own shows its number only together with a
    // time. The owner's stacks below are drawn with or without one, in another font and style.
    if (stack && !p.bOwnersWord) {
      const int count = StackCount(unit, p.dwBit);
      // A negative count means there is no number to show; 0 is printed as "0".
      if (count >= 0) DrawStackCount(p, count, g_pDxFonts[10], 2, -1);
    }
  }
  if (stack && p.bOwnersWord) {
    const int count = StackCount(owner, p.dwBit);
    if (count >= 0) DrawStackCount(p, count, g_pDxFonts[3], 0, 0);
  }
}

// The right and bottom edges are excluded: with left 100 and size 32, x 100 to 131 hits and 132
// does not, so two icons side by side never both answer.
int MouseIn(int left, int top, int size) {
  return g_wMouseX >= left && g_wMouseX < left + size && g_wMouseY >= top && g_wMouseY < top + size;
}

}  // namespace

// The word-2 rows can change between calls: the walk stores the current item ids in them. Do not
// keep an iId read from there.
const StatusIconRow* GetStatusIconRows(int word) {
  switch (word) {
    case STATUS_WORD_1: return kWord1;
    case STATUS_WORD_2: return s_word2;
    case STATUS_WORD_3: return kWord3;
    case STATUS_WORD_4: return kWord4;
    case STATUS_WORD_5: return kWord5;
    default: return kWorldBuffs;
  }
}

// Takes no unit: the id comes from the local player's persistent record, whatever box is being
// listed.
int GetActiveEffectItemId(uint32_t bit) {
  // A value with more than one bit is refused as well. The search below looks for an exact match
  // and would shift past the top bit without finding one.
  if ((bit & kWord2ItemBits) == 0 || (bit & (bit - 1)) != 0) return 0;
  BCVoUnit* player = g_bcMyUnit.GetUnit();
  if (player == nullptr || player->m_unitPD == nullptr) return 0;
  // Counts the steps from 0x40000: bit 0x100000 gives index 2, and 0x4000000 gives 8.
  int index = 0;
  while ((0x40000u << index) != bit) ++index;
  return player->m_unitPD->m_aiStatus2Params[index][0];
}

// The order decides what is lost when the places run out: the unit's own words come first, then
// the world buffs, and the owner's effects last.
int CollectStatusIcons(int x, int y, BCVoUnit* unit, BCVoUnit* owner, StatusIconPlace* out) {
  if (unit == nullptr) return 0;
  IconWalk walk{x, y, out};
  // Skips the five walks when no bit is set in any word. It changes no result, as a word of 0
  // lists nothing.
  if (unit->m_dwStatus1 | unit->m_dwStatus2 | unit->m_dwStatus3 | unit->m_dwStatus4 | unit->m_dwStatus5)
    for (int word = STATUS_WORD_1; word <= STATUS_WORD_5; ++word) walk.Group(unit, word, false, unit->m_iDefId);
  // The world buffs are the same for every unit, so each box lists them.
  if (g_hudValueBlock.dwMask != 0) walk.Group(unit, STATUS_WORLD_BUFFS, false, unit->m_iDefId);
  // The owner's word 1 is not listed; his words 2 to 5 follow the creature's own icons and are
  // marked with bOwnersWord.
  if (owner && IsSummonedCreature(unit))
    for (int word = STATUS_WORD_2; word <= STATUS_WORD_5; ++word) walk.Group(owner, word, true, owner->m_iDefId);
  return walk.n;
}

void AdvanceStatusBlink(BCUI* ui, uint32_t now) {
  // Unsigned subtraction keeps this right when the clock wraps: with a last flip at 0xFFFFFF00 and
  // now at 100, the difference is 356.
  if (now - ui->m_uStatusBlinkTime < STATUS_BLINK_MS) return;
  BCUI::m_iStatusBlink = BCUI::m_iStatusBlink ? 0 : 1;
  // Set to now and not moved on by 500, so a long pause causes one flip and not a series of them.
  ui->m_uStatusBlinkTime = now;
}

// The limit itself is included: a time of 10 blinks, 11 does not. Only phase 1 hides an icon, and
// a hidden icon keeps its place, so the others do not move.
int IsStatusIconHidden(const StatusIconPlace& place, int blink) {
  return place.dwTime <= STATUS_BLINK_TIME_LIMIT && blink == 1 ? 1 : 0;
}

void DrawStatusIcons(int x, int y, BCVoUnit* unit, BCVoUnit* owner, int index) {
  // With m_iOneStatusBox set to 1, only the box with index 0 shows icons.
  if (g_clientOptions.m_iNoStatusIcons == 1 || (g_clientOptions.m_iOneStatusBox == 1 && index > 0)) return;
  StatusIconPlace places[UI_LAYOUT_STATUS_ICONS];
  const int n = CollectStatusIcons(x, y, unit, owner, places);
  for (int i = 0; i < n; ++i)
    if (places[i].pPicture && !IsStatusIconHidden(places[i], BCUI::m_iStatusBlink)) DrawIcon(places[i], unit, owner);
}

// The array needs room for CARRIED_ROW_PLACES. The index d runs on across both bags, so the second
// bag's items follow the first's without a gap.
int CollectCarriedEffects(BCVoUnit* holder, CarriedEffectPlace* out) {
  if (holder == nullptr || holder->m_unitPD == nullptr) return 0;
  int d = 0;
  BCInvBag* bags[2] = {&holder->m_unitPD->m_mainBag, &holder->m_unitPD->m_bag2};
  for (int b = 0; b < 2; ++b) {
    // Cleared for each bag, so that nothing from the first bag is left for the second. Each effect
    // uses two neighbouring values, the item id and then its time, so CARRIED_EFFECT_OUTS must be
    // at least twice CARRIED_EFFECT_PAIRS.
    int32_t pairs[CARRIED_EFFECT_OUTS] = {};
    int32_t* outs[CARRIED_EFFECT_OUTS];
    for (int i = 0; i < CARRIED_EFFECT_OUTS; ++i) outs[i] = &pairs[i];
    CarriedEffectRecord record;
    bags[b]->GetCarriedEffectItems(outs, &record);
    for (int i = 0; i < CARRIED_EFFECT_PAIRS && d < CARRIED_ROW_PLACES; ++i) {
      const int32_t id = pairs[2 * i];
      // An id of 0 is an empty pair. It is skipped and does not end the loop, so later pairs still
      // count.
      if (id == 0) continue;
      BCVoObjectDef* def = g_bcVoDefMgr.FindDef(uint32_t(id));
      if (def == nullptr) continue;
      out[d] = CarriedEffectPlace{
          def, pairs[2 * i + 1], b, def->GetIconTexture(0, 0), g_ptStatusIcons[d].x, g_ptStatusIcons[d].y};
      ++d;
    }
  }
  // The bonus icon comes last and is dropped when the items fill the row. Its null pDef is what
  // the drawing and the tooltip know it by.
  if (g_iHudBonusPercent != 0 && d < CARRIED_ROW_PLACES) {
    BCIconDef* icon = g_bcIconDefMgr.Find(BONUS_ICON_ID);
    out[d] = CarriedEffectPlace{
        nullptr, 0, 0, icon ? icon->GetImage(0) : nullptr, g_ptStatusIcons[d].x, g_ptStatusIcons[d].y};
    ++d;
  }
  return d;
}

void DrawCarriedEffectRow(BCVoUnit* unit, BCVoUnit* owner) {
  if (g_clientOptions.m_iNoStatusBoxExtra == 1) return;
  // A creature's box shows the items of its owner. A null holder is allowed, as collecting then
  // answers 0.
  BCVoUnit* holder = IsSummonedCreature(unit) ? owner : unit;
  CarriedEffectPlace places[CARRIED_ROW_PLACES];
  const int n = CollectCarriedEffects(holder, places);
  for (int i = 0; i < n; ++i) {
    BCImage* picture = places[i].pPicture;
    if (picture == nullptr) continue;
    // Items of the main bag are drawn with alpha blending, those of the second bag and the bonus
    // icon with alpha testing. The flags are cleared after the draw so they do not stay on the
    // picture.
    picture->m_dwDrawFlags =
        places[i].pDef == nullptr || places[i].bSecondBag ? IMAGE_DRAW_ALPHA_TEST : IMAGE_DRAW_ALPHA_BLEND;
    picture->Draw(float(places[i].iX), float(places[i].iY), 0, 1.0f, 1.0f);
    picture->m_dwDrawFlags = 0;
  }
}

// Obeys the same option as the row's drawing, so a hidden row gives no tooltip. The hit square is
// 25 pixels, and the first match ends the search.
void BCUI::ShowCarriedEffectTooltip(BCVoUnit* player) {
  if (g_clientOptions.m_iNoStatusBoxExtra == 1) return;
  CarriedEffectPlace places[CARRIED_ROW_PLACES];
  const int n = CollectCarriedEffects(player, places);
  for (int i = 0; i < n; ++i) {
    const CarriedEffectPlace& p = places[i];
    if (!IsPointInRect(p.iX, p.iY, p.iX + CARRIED_HIT_SIZE, p.iY + CARRIED_HIT_SIZE, g_wMouseX, g_wMouseY)) continue;
    if (p.pDef)
      ShowTimedItemTooltip(g_wMouseX, g_wMouseY, p.pDef, p.iTime);
    else
      ShowIconPercentTooltip(g_wMouseX, g_wMouseY, g_bcIconDefMgr.Find(BONUS_ICON_ID), g_iHudBonusPercent);
    return;
  }
}

void BCUI::ShowStatusEffectTooltip(BCVoUnit* unit, BCVoUnit* owner, int index) {
  // Checked before the index reaches m_ptStatusBoxTopLeft.
  if (index < 0 || index >= UI_STATUS_BOX_COUNT) return;
  StatusIconPlace places[UI_LAYOUT_STATUS_ICONS];
  const int n = CollectStatusIcons(m_ptStatusBoxTopLeft[index].x, m_ptStatusBoxTopLeft[index].y, unit, owner, places);
  for (int i = 0; i < n; ++i) {
    const StatusIconPlace& p = places[i];
    const bool byDef = p.iWord == STATUS_WORD_1 || p.iWord == STATUS_WORD_2;
    const char* name = byDef ? nullptr : GetIconNameById(p.iId, p.iKind);
    // What makes a place hoverable depends on the word: words 1 and 2 need a picture, the others
    // need a name. The mouse is tested after that.
    if ((byDef ? p.pPicture == nullptr : name == nullptr) || !MouseIn(p.iX, p.iY, STATUS_ICON_SIZE)) continue;
    if (byDef)
      ShowNameTooltip(g_wMouseX, g_wMouseY, p.pDef, int(p.dwTime));
    else
      ShowTextValueTooltip(g_wMouseX, g_wMouseY, name, int(p.dwTime));
    return;
  }
}

// The player stands as owner, so for a creature in box 0 the player's effects are found too.
void BCUI::ShowStatusIconTooltip(BCVoUnit* unit) { ShowStatusEffectTooltip(unit, g_bcMyUnit.GetUnit(), 0); }

// A missing unit or record gives 0 for the two stack bits, which is still drawn. Only -1 says that
// the icon has no number.
int GetStatusStackCount(BCVoUnit* unit, int word, uint32_t bit) {
  if (word != STATUS_WORD_4) return -1;
  if (bit == kWord4StackA) return unit && unit->m_unitPD ? unit->m_unitPD->m_iStatus4Value : 0;
  // The high half of the effect's value, which the status block keeps in
  // the unit.
  if (bit == kWord4StackB) return unit ? unit->m_iEffectValue7 : 0;
  return -1;
}
