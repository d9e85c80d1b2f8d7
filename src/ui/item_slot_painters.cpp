/*
 * Draws items in bag grids and worn slots, and finds the item id behind a cell for chat links. The
 * bag entry points pair a GridSpec with the player's own bag and run DrawGrid twice, pictures
 * first and stack counts second, so that no icon covers a number. The immediate form draws through
 * DrawFlagged, the batched form queues quads in the shared text sprite between its begin and end
 * calls. Worn slots come from a caller's table and go through WornItem, which checks the slot
 * index. The expiry and wear marks are drawn over the icon, so they must follow it.
 */
#include "ui/item_slot_painters.h"

#include <cstdio>

#include "Share/unit/vo_unit.h"
#include "core/state/app_globals.h"
#include "core/util/id_predicates.h"
#include "engine/image/image.h"
#include "engine/text/text_sprite.h"
#include "engine/text/ui_fonts.h"
#include "objects/my_unit_holder.h"
#include "objects/vo_def_mgr.h"
#include "objects/vo_object.h"
#include "objects/vo_object_def.h"
#include "rules/tables/inv_bag.h"
#include "rules/tables/item_value_set.h"
#include "rules/tables/unit_pd.h"
#include "ui/ime_mgr.h"
#include "ui/item_marks.h"
#include "ui/panel.h"
#include "ui/picture_draw.h"
#include "ui/ui_text_draw.h"
#include "uimgr/ui_layout.h"
#include "windows/social/chat_input.h"

namespace {
constexpr int kMainBagCells = INV_GRID_COLUMNS * INV_GRID_ROWS;
constexpr int kSecondBagCells = BAG_GRID_COLUMNS * BAG_GRID_ROWS;
constexpr int kStackFont = 8;
constexpr int kBatchedStackFont = 20;
constexpr int kNoWearMarkerKind = 24;
// The top byte 0x99 is 153, and 153 / 255 = 0.6, the same opacity as kPatchAlpha gives the
// immediate form.
constexpr uint32_t kBatchedPatch = 0x99000000;
constexpr float kPatchAlpha = 0.6f;

// The batched form: the picture queued in the shared text sprite.
void QueueInSprite(BCImage* picture, int x, int y) {
  // DrawGrid hands over the results of UnitIcon and ExpiryMark untested, so a null picture is
  // normal here and must be skipped.
  if (picture == nullptr || g_pTextSprite == nullptr) return;
  GfxTexture* texture = picture->GetFrameTexture(0);
  if (texture == nullptr) return;
  g_pTextSprite->DrawQuad(texture, float(x), float(y), float(x + picture->m_iWidth), float(y + picture->m_iHeight),
                          0.0f, 0.0f, picture->m_fUScale, picture->m_fVScale, 0xFFFFFFFFu);
}

using PictureDraw = void (*)(BCImage*, int, int);

// The kind doubles as the index into the mark array. Index 0 is the worn-out mark, so kind 0 has
// to give null rather than be looked up.
BCImage* ExpiryMark(int expiryKind) {
  return expiryKind == 1 || expiryKind == 2 ? g_pItemMarkImage[expiryKind] : nullptr;
}

// Items of this group use the icon of body type 0 whatever the unit's body type is. Only the bag
// grids apply this; the worn-slot painters use the body type they are given.
int IconBodyType(int itemId, int bodyType) { return IsItemId42624Group(itemId) ? 0 : bodyType; }

BCImage* UnitIcon(uint32_t unitDefId) {
  BCVoObjectDef* def = g_bcVoDefMgr.FindDef(unitDefId);
  return def ? def->GetIconTexture(0, 0) : nullptr;
}

// The cell must lie within both the grid's limit and the bag's own cell count, because either can
// be the smaller.
bool ValidCell(const BCInvBag* bag, int cell, int limit) {
  return bag != nullptr && cell >= 0 && cell < limit && cell < bag->GetCellCount();
}

// One cell's values as the painters read them.
struct CellView {
  int defId = 0;
  int count = 0;
  int wear = 0;
  int expiryKind = 0;
  CreatureRecord creature = {};
};

// False for an empty cell (definition id 0) as well as for a failed read, so callers need no test
// of their own.
bool ReadCell(BCInvBag* bag, int cell, CellView* out) {
  if (bag->GetCellDataByIndex(cell, &out->defId, &out->count, &out->creature, nullptr, nullptr, nullptr, nullptr,
                              &out->wear, nullptr, nullptr, nullptr, &out->expiryKind) == 0)
    return false;
  return out->defId != 0;
}

// Stackable items of the dated and timed categories show no number. With testKind set, the dated
// and timed kinds are left out too.
bool ShowsCount(BCVoObjectDef* def, bool testKind) {
  if (def->IsStackable() == 0) return false;
  const int category = GetDefCategory(def);
  if (category == ITEM_CATEGORY_DATED || category == ITEM_CATEGORY_TIMED) return false;
  if (!testKind) return true;
  const int kind = GetDefKind(def);
  return kind != ITEM_KIND_DATED && kind != ITEM_KIND_TIMED;
}

struct GridSpec {
  const int32_t* columns;
  const int32_t* rows;
  int cells;
  bool creatures;  // the main bag shows a carried creature's icon
  bool testKind;   // the main bag also tests the kind for the count
};

// Exactly one of the two fonts is looked up, and a missing one draws nothing, not even the patch.
// The patch is measured from the text and starts one pixel up and left of it, so it must be drawn
// before the number. The 16-byte buffer holds the longest int, 11 characters and the terminator.
void DrawCount(int count, int px, int py, bool batched) {
  char text[16];
  std::snprintf(text, sizeof(text), "%d", count);
  const int font = batched ? kBatchedStackFont : kStackFont;
  BCDxFont* dx = batched ? g_pDxFonts[font] : nullptr;
  BCTextureFont* tex = batched ? nullptr : g_pTextureFonts[font];
  if (dx == nullptr && tex == nullptr) return;
  int height = 0;
  const int width = UiTextWidth(dx, tex, text, &height);
  if (batched)
    DrawColorRect(float(px - 1), float(py - 1), float(width), float(height), kBatchedPatch, 1.0f);
  else
    DrawColorRect(float(px - 1), float(py - 1), float(width), float(height), 0xFF000000, kPatchAlpha);
  UiDrawText(dx, tex, px, py, GetStackCountColor(count), text);
}

// Null without a player unit or its record. A bag from here therefore implies that the unit
// exists, which DrawGrid relies on when it asks for the body type.
BCInvBag* PlayerBag(bool second) {
  BCVoUnit* unit = g_bcMyUnit.GetUnit();
  if (unit == nullptr || unit->m_unitPD == nullptr) return nullptr;
  return second ? &unit->m_unitPD->m_bag2 : &unit->m_unitPD->m_mainBag;
}

// The pictures of one grid, then (counts) its stack counts.
void DrawGrid(const GridSpec& grid, BCInvBag* bag, int x, int y, PictureDraw draw, bool counts, bool batched) {
  BCVoUnit* unit = g_bcMyUnit.GetUnit();
  for (int cell = 0; cell < grid.cells; ++cell) {
    CellView v;
    if (!ValidCell(bag, cell, grid.cells) || !ReadCell(bag, cell, &v)) continue;
    // Both grids split the index by 8 columns: cell 19 is column 19 % 8 = 3, row 19 / 8 = 2. The
    // tables hold pixel offsets from the given point.
    const int px = x + grid.columns[cell % INV_GRID_COLUMNS];
    const int py = y + grid.rows[cell / INV_GRID_COLUMNS];
    const bool carried = grid.creatures && v.creature.creatureDefId != 0;
    // The count pass never calls draw. A cell showing a creature gets no number, since the icon
    // there is not the item's.
    if (counts) {
      if (carried) continue;
      BCVoObjectDef* def = g_bcVoDefMgr.GetDef(uint32_t(v.defId));
      // Each stack shows its own count, not the first stack's of its id.
      if (def && ShowsCount(def, grid.testKind)) DrawCount(v.count, px, py, batched);
      continue;
    }
    // A carried creature replaces the item's icon and keeps the expiry mark, but gets no wear
    // mark.
    if (carried) {
      draw(UnitIcon(v.creature.creatureDefId), px, py);
      draw(ExpiryMark(v.expiryKind), px, py);
      continue;
    }
    BCVoObjectDef* def = g_bcVoDefMgr.GetDef(uint32_t(v.defId));
    if (def == nullptr) continue;
    draw(def->GetIconTexture(IconBodyType(v.defId, unit->GetBodyType()), 0), px, py);
    draw(ExpiryMark(v.expiryKind), px, py);
    if (IsAlmostWornOutValues(v.wear, def->GetMaxDurability())) draw(g_pItemMarkImage[ITEM_MARK_WORN_OUT], px, py);
  }
}

// The cell edges come from the layout block, so every edition's bags line
// up with their frames.
const GridSpec kMainGrid{g_uiLayout.grid13.aiColumns, g_uiLayout.grid13.aiRows, kMainBagCells, true, true};
const GridSpec kSecondGrid{g_uiLayout.grid14.aiColumns, g_uiLayout.grid14.aiRows, kSecondBagCells, false, false};

void DrawImmediate(const GridSpec& grid, bool second, int x, int y) {
  BCInvBag* bag = PlayerBag(second);
  if (bag == nullptr) return;
  DrawGrid(grid, bag, x, y, DrawFlagged, false, false);
  DrawGrid(grid, bag, x, y, DrawFlagged, true, false);
}

void DrawBatched(const GridSpec& grid, bool second, int x, int y) {
  BCInvBag* bag = PlayerBag(second);
  if (bag == nullptr || g_pTextSprite == nullptr) return;
  // The picture batch is closed before the text batch begins. The two are tested separately, so
  // counts are still tried when the picture batch fails to begin.
  if (g_pTextSprite->Begin(TEXT_SPRITE_ALPHABLEND) == GFX_OK) {
    DrawGrid(grid, bag, x, y, QueueInSprite, false, true);
    g_pTextSprite->End();
  }
  if (BeginTextSprite() == GFX_OK) {
    DrawGrid(grid, bag, x, y, QueueInSprite, true, true);
    EndTextSprite();
  }
}

BCVoObject* WornItem(BCVoUnit* unit, bool equipment, int slot) {
  if (unit == nullptr) return nullptr;
  if (equipment) return slot >= 0 && slot < UNIT_EQUIP_SLOTS ? unit->m_hEquip[slot].Get() : nullptr;
  return slot >= 0 && slot < UNIT_BODY_SLOTS ? unit->m_hBodyCompo[slot].Get() : nullptr;
}

// Worn items of kNoWearMarkerKind never count as almost worn out, whatever their wear. Both
// arguments must be non-null.
bool ItemAlmostWornOut(BCVoObject* item, BCVoObjectDef* def) {
  return IsAlmostWornOutValues(GetItemWear(item), def->GetMaxDurability()) && GetDefKind(def) != kNoWearMarkerKind;
}
}  // namespace

uint32_t GetStackCountColor(int count) {
  return count < STACK_COUNT_GREEN_BELOW ? STACK_COUNT_GREEN : STACK_COUNT_WHITE;
}

bool IsAlmostWornOutValues(int wear, int maxDurability) {
  if (maxDurability <= 0) return false;
  // The division truncates, so the mark starts at a full 95 percent: with a maximum of 200, wear
  // 189 gives 94 and no mark, wear 190 gives 95 and the mark. The 64-bit product keeps a large
  // wear from overflowing.
  return int64_t(wear) * 100 / maxDurability > 94;
}

// A two-cell item in a slot 100 wide at x 10 starts at 10 + (100 - 50) / 2 = 35. An item larger
// than the slot gets a negative offset and overhangs on both sides.
void ItemCellsOrigin(int x, int y, int w, int h, int cellsWide, int cellsHigh, int* outX, int* outY) {
  *outX = x + (w - cellsWide * ITEM_CELL_PIXELS) / 2;
  *outY = y + (h - cellsHigh * ITEM_CELL_PIXELS) / 2;
}

// The result tells whether an icon was there to draw. The non-natural form places the icon's top
// left corner by the item's cell size, so an icon of another pixel size is not itself centred.
int DrawItemIcon(BCVoObjectDef* def, int x, int y, int w, int h, int bodyType, int natural) {
  if (def == nullptr) return 0;
  BCImage* icon = def->GetIconTexture(bodyType, natural);
  if (icon == nullptr) return 0;
  int px = 0, py = 0;
  if (natural) {
    px = x + (w - icon->m_iWidth) / 2;
    py = y + (h - icon->m_iHeight) / 2;
  } else {
    ItemCellsOrigin(x, y, w, h, def->GetCellWidth(), def->GetCellHeight(), &px, &py);
  }
  DrawFlagged(icon, px, py);
  return 1;
}

void DrawIconInCells(BCImage* picture, int x, int y, int w, int h, int cellsWide, int cellsHigh) {
  int px = 0, py = 0;
  ItemCellsOrigin(x, y, w, h, cellsWide, cellsHigh, &px, &py);
  DrawFlagged(picture, px, py);
}

// Returns 1 when the slot is occupied, even if the item has no definition or icon and nothing is
// drawn; 0 means an empty slot or a bad row.
int DrawEquipSlotItem(const EquipSlotRect table[], int rowCount, BCVoUnit* unit, int index, int bodyType) {
  if (table == nullptr || index < 0 || index >= rowCount) return 0;
  const EquipSlotRect& r = table[index];
  const bool equipment = r.bySource == 1;
  BCVoObject* item = WornItem(unit, equipment, r.iSlot);
  if (item == nullptr) return 0;
  BCVoObjectDef* def = g_bcVoDefMgr.GetDef(uint32_t(item->m_iDefId));
  if (def == nullptr || def->GetIconTexture(bodyType, 0) == nullptr) return 1;
  CreatureRecord creature = {};
  GetItemCreature(item, &creature);
  if (creature.creatureDefId != 0)
    DrawFlagged(UnitIcon(creature.creatureDefId), r.iLeft, r.iTop);
  else
    DrawItemIcon(def, r.iLeft, r.iTop, r.iRight - r.iLeft + 1, r.iBottom - r.iTop + 1, bodyType, 0);
  DrawFlagged(ExpiryMark(GetItemExpiryKind(item)), r.iLeft, r.iTop);
  const bool worn = ItemAlmostWornOut(item, def);
  if (worn) DrawFlagged(g_pItemMarkImage[ITEM_MARK_WORN_OUT], r.iLeft, r.iTop);
  // A two-handed item is repeated in the next table row while the paired-slot flag is 0, so the
  // table must list the two hand slots one after the other. The repeat carries the wear mark but
  // not the expiry mark.
  if (equipment && item->IsTwoHanded() && unit->GetPairedSlotFlag() == 0 && index + 1 < rowCount) {
    const EquipSlotRect& n = table[index + 1];
    DrawItemIcon(def, n.iLeft, n.iTop, n.iRight - n.iLeft + 1, n.iBottom - n.iTop + 1, bodyType, 0);
    if (worn) DrawFlagged(g_pItemMarkImage[ITEM_MARK_WORN_OUT], n.iLeft, n.iTop);
  }
  return 1;
}

// Draws the expiry mark alone, under the same conditions as DrawEquipSlotItem, for a slot whose
// icon is not to be drawn again.
void DrawEquipSlotMarker(const EquipSlotRect table[], int rowCount, BCVoUnit* unit, int index, int bodyType) {
  if (table == nullptr || index < 0 || index >= rowCount) return;
  const EquipSlotRect& r = table[index];
  BCVoObject* item = WornItem(unit, r.bySource == 1, r.iSlot);
  if (item == nullptr) return;
  BCVoObjectDef* def = g_bcVoDefMgr.GetDef(uint32_t(item->m_iDefId));
  if (def == nullptr || def->GetIconTexture(bodyType, 0) == nullptr) return;
  DrawFlagged(ExpiryMark(GetItemExpiryKind(item)), r.iLeft, r.iTop);
}

void DrawInvBagItems(BCPanel*, int x, int y) { DrawImmediate(kMainGrid, false, x, y); }
void DrawInvBagItemsBatched(BCPanel*, int x, int y) { DrawBatched(kMainGrid, false, x, y); }
void DrawCompanionBagItems(BCPanel*, int x, int y) { DrawImmediate(kSecondGrid, true, x, y); }
void DrawCompanionBagItemsBatched(BCPanel*, int x, int y) { DrawBatched(kSecondGrid, true, x, y); }

int GetItemIdAt(BCVoUnit* unit, int index, int source) {
  if (unit == nullptr) return 0;
  BSUnitPD* record = unit->m_unitPD;
  // May be null; WornItem then finds nothing and the companion sources answer 0.
  BCVoUnit* companion = unit->GetCompanionUnit();
  BCVoObject* item = nullptr;
  switch (source) {
    case ITEM_SOURCE_MAIN_BAG:
      return record && ValidCell(&record->m_mainBag, index, kMainBagCells) ? record->m_mainBag.GetItemIdAt(index) : 0;
    case ITEM_SOURCE_SECOND_BAG:
      return record && ValidCell(&record->m_bag2, index, kSecondBagCells) ? record->m_bag2.GetItemIdAt(index) : 0;
    case ITEM_SOURCE_EQUIP: item = WornItem(unit, true, index); break;
    case ITEM_SOURCE_BODY_PART: item = WornItem(unit, false, index); break;
    case ITEM_SOURCE_COMPANION_EQUIP: item = WornItem(companion, true, index); break;
    case ITEM_SOURCE_COMPANION_BODY_PART: item = WornItem(companion, false, index); break;
    default: return 0;
  }
  return item ? item->m_iDefId : 0;
}

int InsertItemLinkToChat(BCVoUnit* unit, int index, int source) {
  if (g_iNationCode == 0 || g_pChatInput == nullptr) return 0;
  // The id is looked up before the chat line is touched, so an empty cell does not open it.
  const int id = GetItemIdAt(unit, index, source);
  if (id == 0) return 0;
  // A closed chat line is opened first, and on the whisper channel the target goes in ahead of the
  // link. A line already open keeps its state and just receives the link.
  if (!g_pChatInput->m_bActive) {
    g_bcImeMgr.Enable();
    g_pChatInput->m_bActive = 1;
    if (g_iChatChannel == CHAT_CHANNEL_WHISPER) InsertWhisperTarget();
  }
  g_pChatInput->InsertItemLink(id, source, index);
  return 1;
}
