// The trade window's frame and its item descriptions: everything is drawn
// from the two working records (the bags, the worn items and the offers as
// the server reported them), the player's unit and the window's rectangles.
#include <strings.h>

#include <cstdio>
#include <cstring>

#include "Share/unit/vo_unit.h"
#include "core/state/app_globals.h"
#include "core/state/main_window_state.h"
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
#include "ui/button.h"
#include "ui/item_marks.h"
#include "ui/item_slot_painters.h"
#include "ui/picture_draw.h"
#include "ui/toggle_button.h"
#include "ui/ui_text_draw.h"
#include "uimgr/hud/money_text.h"
#include "uimgr/panel_skin_images.h"
#include "uimgr/screen_layout.h"
#include "uimgr/ui_layout.h"
#include "windows/inventory/equip_slot_tables.h"
#include "windows/trade/companion_frame.h"
#include "windows/trade/equip_page_tables.h"
#include "windows/trade/grid_tooltips.h"
#include "windows/trade/p2p_trade_msg.h"
#include "windows/trade/p2p_trade_panel.h"

namespace {
constexpr int kKelEdition = 3;
constexpr float kTintAlpha = 0.4f;
constexpr float kPatchAlpha = 0.6f;
constexpr int kStackFont = 8;
constexpr int kMoneyFont = 8;
constexpr int kMoneyDxFont = 6;
constexpr int kNameDxFont = 3;
constexpr int kKelNameFont = 6;
constexpr uint32_t kNameColour = 0xFFFFBE04u;
constexpr uint32_t kKelNameColour = 0xFFFFFFFFu;
constexpr int kUncountedTradeValue = 3;
constexpr int kTimeTradeValue = 4;
constexpr int kCountExcludedClass = 32;
constexpr int kTimedClass = 8;
constexpr int kTooltipMode = 1;
constexpr int kMainBagCells = INV_BAG_COLUMNS * INV_BAG_ROWS_MAIN;
constexpr int kSecondBagCells = INV_BAG_COLUMNS * INV_BAG_ROWS_SECOND;

bool IsKel() { return g_iNationCode == kKelEdition; }

void DrawTint(BCImage* tint, int left, int top) {
  DrawTintRect(tint, left, top, ITEM_CELL_PIXELS, ITEM_CELL_PIXELS, kTintAlpha);
}

int IconVariant(int defId, int bodyType) { return IsItemId42624Group(defId) ? 0 : bodyType; }

BCImage* CreatureIcon(uint32_t creatureDefId) {
  BCVoObjectDef* def = g_bcVoDefMgr.FindDef(creatureDefId);
  return def ? def->GetIconTexture(0, 0) : nullptr;
}

// These are the same three tests as in ClickMainBag, so a main bag item that shows a number is
// also one that asks for a count when clicked.
bool ShowsCount(BCVoObjectDef* def) {
  return def->IsStackable() != 0 && def->GetTradeKind() != kUncountedTradeValue &&
         def->GetItemClass() != kCountExcludedClass;
}

// "%d" in texture font 8 over its dark patch, in the stack-count colour.
void DrawCount(int count, int x, int y) {
  BCTextureFont* font = g_pTextureFonts[kStackFont];
  if (font == nullptr) return;
  char text[16];
  std::snprintf(text, sizeof text, "%d", count);
  int height = 0;
  const int width = UiTextWidth(nullptr, font, text, &height);
  // The patch must be drawn before the text or it would cover it. It starts one pixel up and left
  // of the number and has the measured size of the text.
  DrawColorRect(float(x - 1), float(y - 1), float(width), float(height), 0xFF000000u, kPatchAlpha);
  UiDrawText(nullptr, font, x, y, GetStackCountColor(count), text);
}

// The icons of a grid go into the shared text sprite in one batch when it
// starts (a full trade window holds over two hundred of them); the counts
// follow over them in a second pass.
struct IconBatch {
  // True only while a sprite batch started here is open. It stays false without a shared sprite or
  // when Begin fails, and Put then draws each picture on its own.
  bool bSprite = false;
  void Begin() { bSprite = g_pTextSprite != nullptr && g_pTextSprite->Begin(TEXT_SPRITE_ALPHABLEND) == GFX_OK; }
  // Ends only what Begin really started. The painters call End after both passes but Begin only
  // for the first, so the flag keeps the second call away from a sprite that is not open.
  void End() {
    if (bSprite) g_pTextSprite->End();
    bSprite = false;
  }
  // Null pictures are skipped. A picture without a texture in frame 0 is drawn directly, even
  // inside a batch. The quad keeps the picture's own size, and its texture coordinates end at the
  // picture's two scales, which need not be 1.
  void Put(BCImage* picture, int x, int y) const {
    if (picture == nullptr) return;
    GfxTexture* texture = bSprite ? picture->GetFrameTexture(0) : nullptr;
    if (texture == nullptr) {
      DrawFlagged(picture, x, y);
      return;
    }
    g_pTextSprite->DrawQuad(texture, float(x), float(y), float(x + picture->m_iWidth), float(y + picture->m_iHeight),
                            0.0f, 0.0f, picture->m_fUScale, picture->m_fVScale, 0xFFFFFFFFu);
  }
};

// One item at its cell: a carried creature's icon alone, else the item's
// icon; with counts set, only the count of a counted item (the count is
// asked only then).
template <typename CountOf>
void DrawCellItem(const IconBatch& batch, bool counts, int defId, const CreatureRecord& creature, CountOf countOf,
                  int x, int y, int bodyType) {
  // A creature hides the item that carries it: its icon is drawn in place of the item's, and the
  // count pass draws nothing.
  if (creature.creatureDefId != 0) {
    if (!counts) batch.Put(CreatureIcon(creature.creatureDefId), x, y);
    return;
  }
  BCVoObjectDef* def = g_bcVoDefMgr.GetDef(uint32_t(defId));
  if (def == nullptr) return;
  if (!counts)
    batch.Put(def->GetIconTexture(IconVariant(defId, bodyType), 0), x, y);
  else if (ShowsCount(def))
    DrawCount(countOf(), x, y);
}

// The page table beside a character page, and whether a companion kind
// belongs to it.
EquipTableKind CompanionTableOf(EquipTableKind page) {
  switch (page) {
    case EQUIP_TABLE_12000: return EQUIP_TABLE_HORSE_TIGER;
    case EQUIP_TABLE_14000: return EQUIP_TABLE_KEMU;
    case EQUIP_TABLE_10000: return EQUIP_TABLE_MECA;
    default: return EQUIP_TABLE_KIND_COUNT;
  }
}

int PlayerKindOfPage(EquipTableKind page) {
  switch (page) {
    case EQUIP_TABLE_12000: return 12000;
    case EQUIP_TABLE_14000: return 14000;
    case EQUIP_TABLE_10000: return 10000;
    default: return 0;
  }
}

BCVoUnit* CompanionOf(BCVoUnit* player) {
  BCVoObject* companion = player->GetCompanion();
  return companion ? companion->AsUnit() : nullptr;
}

// The worn set a page row reads in the own working record.
struct WornView {
  const uint16_t* equipIds;
  const uint16_t* bodyIds;
  const WornSlotValues<P2P_EQUIP_SLOTS>* equip;
  const WornSlotValues<P2P_BODY_SLOTS>* body;
  const uint16_t* equipCounts;
  const CreatureRecord* creatures;  // the character's equipment only
};

// Returns 0, the id of an empty slot, for a slot outside its set, so such a table row draws no
// item and reads nothing beyond the arrays. Any source other than the equipment one is read from
// the body set.
int RowId(const WornView& v, const EquipSlotRect& row) {
  if (row.bySource == EQUIP_PAGE_ROW_EQUIP)
    return row.iSlot >= 0 && row.iSlot < P2P_EQUIP_SLOTS ? v.equipIds[row.iSlot] : 0;
  return row.iSlot >= 0 && row.iSlot < P2P_BODY_SLOTS ? v.bodyIds[row.iSlot] : 0;
}
}  // namespace

// Two sources must agree: the live unit has a companion, and m_byAfterCreatures is set in the
// working record. Drawing and descriptions both ask here, so they follow the same condition.
int BCP2PTradePanel::CompanionPageShown(BCVoUnit* player) const {
  return player->HasCompanion() && m_myOffer.m_byAfterCreatures != 0 ? 1 : 0;
}

// Draws the icons in the first pass and the counts in the second, so that no icon covers a
// neighbour's number. The point x, y is the bag's origin, and columns and rows hold each cell's
// offset from it.
void BCP2PTradePanel::DrawBagItems(BCInvBag* bag, int x, int y, const int32_t* columns, const int32_t* rows, int cells,
                                   int bodyType) {
  if (bag == nullptr) return;
  IconBatch batch;
  for (int pass = 0; pass < 2; ++pass) {
    if (pass == 0) batch.Begin();
    // Stops at the smaller of the drawn grid and the bag's own size, so a bag with fewer cells
    // than the grid is not read past its end.
    for (int cell = 0; cell < cells && cell < bag->GetCellCount(); ++cell) {
      int defId = 0, count = 0;
      CreatureRecord creature = {};
      if (bag->GetCellDataByIndex(cell, &defId, &count, &creature) == 0 || defId == 0) continue;
      // Each stack shows its own count, not the first stack's of its id.
      DrawCellItem(
          batch, pass == 1, defId, creature, [&] { return count; }, x + columns[cell % INV_BAG_COLUMNS],
          y + rows[cell / INV_BAG_COLUMNS], bodyType);
    }
    batch.End();
  }
}

// The two passes work as in DrawBagItems. Each filled entry is drawn at its own slot: 19 is column
// 3, row 2, in Kel 85 pixels right of and 85 below the half's corner.
void BCP2PTradePanel::DrawGridItems(BSP2PTradeOffer& offer, const int32_t (&half)[4], int bodyType) {
  IconBatch batch;
  for (int pass = 0; pass < 2; ++pass) {
    if (pass == 0) batch.Begin();
    for (int s = 0; s < P2P_GRID_SLOTS; ++s) {
      const int defId = offer.m_aGrid[s].defId;
      if (defId == 0) continue;
      DrawCellItem(
          batch, pass == 1, defId, offer.m_aGridCreatures[s], [&] { return offer.m_aiGridCounts[s]; },
          GridCellX(half, s), GridCellY(half, s), bodyType);
    }
    batch.End();
  }
}

// Draws the item held in the hand at the pointer. Over the own grid it first tints the cells the
// item would cover, taking the cell under the pointer as its top left one: blue for a free cell,
// red for a taken one.
void BCP2PTradePanel::DrawHandItem(BCVoUnit*, int bodyType) {
  const PendingItem& hand = m_myOffer.m_pending;
  if (hand.defId == 0) return;
  BCVoObjectDef* def = g_bcVoDefMgr.GetDef(hand.defId);
  if (def == nullptr) return;
  const int mx = g_wMouseX, my = g_wMouseY;
  int column = -1, row = -1;
  if (IsInMyGrid(mx, my) && GetMyGridCellAt(mx, my, &column, &row)) {
    const int w = def->GetCellWidth(), h = def->GetCellHeight();
    // An item two cells wide at column 7 reaches 9, beyond the 8 columns, so it does not fit; at
    // column 6 it ends at 8 and does.
    const bool fits = column + w <= P2P_GRID_COLUMNS && row + h <= P2P_GRID_ROWS;
    // Only the cells inside the grid are previewed: an item that runs past
    // its edge shows its part inside, all red.
    for (int c = column; c < column + w && c < P2P_GRID_COLUMNS; ++c)
      for (int r = row; r < row + h && r < P2P_GRID_ROWS; ++r) {
        int slot = -1;
        // Asked cell by cell, so an item that fits the grid but overlaps another shows red only
        // where the two overlap.
        const bool taken = m_myOffer.GetSlotItem(c, r, &slot) != 0;
        const int s = r * P2P_GRID_COLUMNS + c;
        DrawTint(fits && !taken ? g_pBlueTex : g_pRedTex, GridCellX(m_rcMyGrid, s), GridCellY(m_rcMyGrid, s));
      }
  }
  if (hand.creature.creatureDefId != 0)
    DrawFlagged(CreatureIcon(hand.creature.creatureDefId), mx, my);
  else
    DrawFlagged(def->GetIconTexture(IconVariant(hand.defId, bodyType), 0), mx, my);
  if (hand.creature.creatureDefId == 0 && ShowsCount(def)) {
    char text[16];
    std::snprintf(text, sizeof text, "%d", hand.count);
    UiDrawText(nullptr, g_pTextureFonts[kStackFont], mx - 10, my - 10, GetStackCountColor(hand.count), text);
  }
}

// Draws the player's worn items, then the companion's page where the kind has one and
// CompanionPageShown agrees. Both go through the same lambda with a different WornView. The items
// come from the trade record, while the slot markers are given the live wearer.
void BCP2PTradePanel::DrawEquipPage(BCVoUnit* player, int pageKind) {
  const EquipTableKind page = EquipTableKind(pageKind);
  const int x = EquipPageOriginX(this), y = EquipPageOriginY(this);
  const int bodyType = player->GetBodyType();
  const WornView mine{m_myOffer.m_awEquipIds, m_myOffer.m_awBodyIds,     &m_myOffer.m_equip,
                      &m_myOffer.m_body,      m_myOffer.m_awEquipCounts, m_myOffer.m_aEquipCreatures};
  auto drawRows = [&](const EquipSlotRect* rows, int n, const WornView& v, BCVoUnit* wearer, bool creatures) {
    for (int i = 0; i < n; ++i) {
      const EquipSlotRect& r = rows[i];
      const int id = RowId(v, r);
      BCVoObjectDef* def = id ? g_bcVoDefMgr.GetDef(uint32_t(id)) : nullptr;
      // An empty row skips the icon but still gets its marker below.
      if (def != nullptr) {
        const bool equip = r.bySource == EQUIP_PAGE_ROW_EQUIP;
        // The index needs no check of its own: RowId gives 0 for a slot outside the equipment set,
        // so def is non-null only when r.iSlot lies inside it.
        if (creatures && equip && v.creatures && v.creatures[r.iSlot].creatureDefId != 0) {
          DrawFlagged(CreatureIcon(v.creatures[r.iSlot].creatureDefId), r.iLeft, r.iTop);
        } else {
          // Right and bottom belong to the row's rectangle, hence the + 1: from 10 to 41 is 32
          // pixels.
          DrawItemIcon(def, r.iLeft, r.iTop, r.iRight - r.iLeft + 1, r.iBottom - r.iTop + 1, IconVariant(id, bodyType),
                       0);
          // A two-handed item is drawn a second time in the table's second row, so the order of
          // the table's rows matters here. The test n > 1 keeps a one-row table from being read
          // past its end.
          if (equip && def->IsTwoHanded() && n > 1) {
            const EquipSlotRect& second = rows[1];
            DrawItemIcon(def, second.iLeft, second.iTop, second.iRight - second.iLeft + 1,
                         second.iBottom - second.iTop + 1, IconVariant(id, bodyType), 0);
          }
        }
      }
      DrawEquipSlotMarker(rows, n, wearer, i, bodyType);
    }
  };
  EquipSlotRect rows[EQUIP_PAGE_MAX_ROWS];
  int n = BuildEquipPageTable(page, x, y, EQUIP_PAGE_FOR_DRAW, rows);
  drawRows(rows, n, mine, player, page == EQUIP_TABLE_14000);
  const EquipTableKind companionPage = CompanionTableOf(page);
  if (companionPage == EQUIP_TABLE_KIND_COUNT || !CompanionPageShown(player)) return;
  BCVoUnit* companion = CompanionOf(player);
  if (companion == nullptr) return;
  const int companionY = CompanionPageOriginY(this);
  // The frame is loaded by the first draw that needs it and kept until Close releases it. Without
  // a path or a loaded picture the companion's items are left out too. Draw calls the frame's own
  // Draw before this routine, so that call finds a frame loaded here only the next time.
  if (m_companionFrame.m_pCompanionFrame == nullptr) {
    const char* path = CompanionFramePath(PlayerKindOfPage(page), companion->m_iDefId);
    if (path == nullptr || !m_companionFrame.LoadOnce(path, x, companionY)) return;
  }
  const WornView theirs{m_myOffer.m_awCompanionEquipIds,    m_myOffer.m_awCompanionBodyIds,
                        &m_myOffer.m_companionEquip,        &m_myOffer.m_companionBody,
                        m_myOffer.m_awCompanionEquipCounts, nullptr};
  n = BuildEquipPageTable(companionPage, x, companionY, EQUIP_PAGE_FOR_DRAW, rows);
  drawRows(rows, n, theirs, companion, false);
}

void BCP2PTradePanel::ShowEquipPageTooltip(BCVoUnit* player, int pageKind) {
  const EquipTableKind page = EquipTableKind(pageKind);
  const int mx = g_wMouseX, my = g_wMouseY;
  auto describe = [&](const EquipSlotRect* rows, int n, const uint16_t* equipIds, const uint16_t* bodyIds,
                      const WornSlotValues<P2P_EQUIP_SLOTS>& equip, const WornSlotValues<P2P_BODY_SLOTS>& body,
                      const uint16_t* counts) {
    for (int i = 0; i < n; ++i) {
      const EquipSlotRect& r = rows[i];
      if (mx < r.iLeft || mx > r.iRight || my < r.iTop || my > r.iBottom) continue;
      const bool isEquip = r.bySource == EQUIP_PAGE_ROW_EQUIP;
      const int s = r.iSlot;
      // The slot is checked before any array is indexed, because the ids, the counts and all the
      // value arrays are read at the same s.
      if (s < 0 || s >= (isEquip ? P2P_EQUIP_SLOTS : P2P_BODY_SLOTS)) continue;
      const int id = isEquip ? equipIds[s] : bodyIds[s];
      BCVoObjectDef* def = id ? g_bcVoDefMgr.GetDef(uint32_t(id)) : nullptr;
      if (def == nullptr || g_gridTooltipSinks.pfnShowItem == nullptr) continue;
      // The 16-bit count is read as signed, so a stored 65535 becomes -1, the value that body
      // rows, which have no count, pass.
      const int count = isEquip ? int(int16_t(counts[s])) : -1;
      if (isEquip)
        g_gridTooltipSinks.pfnShowItem(EquipPageRowCentreX(r), EquipPageRowCentreY(r), def, kTooltipMode, count,
                                       nullptr, equip.attackPlus[s], equip.defencePlus[s], equip.levelReduction[s],
                                       equip.options[s], equip.wear[s], 0, equip.grade[s], 0, 0, 0,
                                       equip.attackLevel[s], equip.defenceLevel[s]);
      else
        g_gridTooltipSinks.pfnShowItem(EquipPageRowCentreX(r), EquipPageRowCentreY(r), def, kTooltipMode, count,
                                       nullptr, body.attackPlus[s], body.defencePlus[s], body.levelReduction[s],
                                       body.options[s], body.wear[s], 0, body.grade[s], 0, 0, 0, body.attackLevel[s],
                                       body.defenceLevel[s]);
    }
  };
  const int x = EquipPageOriginX(this), y = EquipPageOriginY(this);
  EquipSlotRect rows[EQUIP_PAGE_MAX_ROWS];
  int n = BuildEquipPageTable(page, x, y, EQUIP_PAGE_FOR_HOVER, rows);
  describe(rows, n, m_myOffer.m_awEquipIds, m_myOffer.m_awBodyIds, m_myOffer.m_equip, m_myOffer.m_body,
           m_myOffer.m_awEquipCounts);
  const EquipTableKind companionPage = CompanionTableOf(page);
  if (companionPage == EQUIP_TABLE_KIND_COUNT || !CompanionPageShown(player)) return;
  n = BuildEquipPageTable(companionPage, x, CompanionPageOriginY(this), EQUIP_PAGE_FOR_HOVER, rows);
  describe(rows, n, m_myOffer.m_awCompanionEquipIds, m_myOffer.m_awCompanionBodyIds, m_myOffer.m_companionEquip,
           m_myOffer.m_companionBody, m_myOffer.m_awCompanionEquipCounts);
}

// Outside Kel the name is centred in 118 pixels that start 64 from the half's left edge: a name 40
// wide begins at 64 + 39 = 103. A name wider than 118 runs out equally on both sides.
void BCP2PTradePanel::DrawPartnerName() {
  const int left = m_rcPartnerGrid[0], top = m_rcPartnerGrid[1];
  if (!IsKel()) {
    BCDxFont* font = g_pDxFonts[kNameDxFont];
    if (font == nullptr) return;
    const int width = UiTextWidth(font, nullptr, g_szP2PName2);
    UiDrawText(font, nullptr, left + 64 + (118 - width) / 2, top + 15, kNameColour, g_szP2PName2);
    return;
  }
  BCVoUnit* me = g_bcMyUnit.GetUnit();
  const char* own = me ? me->GetNickName() : "";
  // The player's own name may be in either buffer. When the first one matches it, ignoring case,
  // the second is shown, otherwise the first.
  const char* name = strcasecmp(g_szP2PName1, own) == 0 ? g_szP2PName2 : g_szP2PName1;
  UiDrawText(nullptr, g_pTextureFonts[kKelNameFont], left + 33, top + 7, kKelNameColour, name);
}

// Paints from back to front: pictures, worn items, bags with their markers, money, the hand item
// and the offers, then the controls, the name and last an open input box over everything. Without
// the player's unit nothing is drawn.
void BCP2PTradePanel::Draw() {
  if (!m_bVisible) return;
  BCVoObject* holder = g_bcMyUnit.GetUnit();
  BCVoUnit* player = holder ? holder->AsUnit() : nullptr;
  if (player == nullptr) return;
  DrawPicturesBlended();
  DrawBlended(g_pBagGridImage, g_rcBagGrid.left, g_rcBagGrid.top);
  DrawBlended(m_pMyHalfImage, m_rcMyGrid[0], m_rcMyGrid[1]);
  DrawBlended(m_pPartnerHalfImage, m_rcPartnerGrid[0], m_rcPartnerGrid[1]);
  m_companionFrame.Draw();
  const int table = EquipTableOfPlayerKind(player->m_iDefId);
  if (table >= 0) DrawEquipPage(player, table);
  const int bodyType = player->GetBodyType();
  DrawBagItems(&m_myOffer.m_mainBag, X1(), Y1(), g_uiLayout.grid13.aiColumns, g_uiLayout.grid13.aiRows, kMainBagCells,
               bodyType);
  DrawBagItems(&m_myOffer.m_bag2, g_rcBagGrid.left, g_rcBagGrid.top, g_uiLayout.grid14.aiColumns,
               g_uiLayout.grid14.aiRows, kSecondBagCells, bodyType);
  // The state markers are the player's own bag's, not the working copy's.
  if (player->m_unitPD != nullptr) {
    BCInvBag& real = player->m_unitPD->m_mainBag;
    for (int cell = 0; cell < kMainBagCells && cell < real.GetCellCount(); ++cell) {
      int defId = 0, expiryKind = 0;
      if (!real.GetCellDataByIndex(cell, &defId, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,
                                   nullptr, nullptr, &expiryKind) ||
          defId == 0)
        continue;
      // Only kinds 1 and 2 get a marker. The kind is used directly as the index, so the test also
      // keeps other values away from the array.
      if (expiryKind == 1 || expiryKind == 2)
        DrawFlagged(g_pItemMarkImage[expiryKind], X1() + g_uiLayout.grid13.aiColumns[cell % INV_BAG_COLUMNS],
                    Y1() + g_uiLayout.grid13.aiRows[cell / INV_BAG_COLUMNS]);
    }
  }
  BCTextureFont* moneyFont = g_pTextureFonts[kMoneyFont];
  BCDxFont* moneyDx = IsKel() ? nullptr : g_pDxFonts[kMoneyDxFont];
  DrawMoneyTextAligned(moneyFont, float(X2() + (IsKel() ? 208 : 214)), float(Y2() + (IsKel() ? 238 : 263)),
                       player->GetMoney(), moneyDx);
  // Comes before the grids, so that the preview tint lies under the icons of the offered items.
  DrawHandItem(player, bodyType);
  DrawGridItems(m_myOffer, m_rcMyGrid, bodyType);
  DrawGridItems(m_partnerOffer, m_rcPartnerGrid, bodyType);
  if (IsKel()) {
    DrawMoneyText(moneyFont, float(m_rcMyGrid[0] + 27), float(m_rcMyGrid[1] + 186), m_myOffer.m_i64Money, 0, nullptr);
    DrawMoneyText(moneyFont, float(m_rcPartnerGrid[0] + 27), float(m_rcPartnerGrid[1] + 186), m_partnerOffer.m_i64Money,
                  0, nullptr);
  } else {
    DrawMoneyTextAligned(moneyFont, float(m_rcMyGrid[0] + 154), float(m_rcMyGrid[1] + 185), m_myOffer.m_i64Money,
                         moneyDx);
    DrawMoneyTextAligned(moneyFont, float(m_rcPartnerGrid[0] + 154), float(m_rcPartnerGrid[1] + 185),
                         m_partnerOffer.m_i64Money, moneyDx);
  }
  for (int i = 0; i < P2P_TRADE_CONTROLS; ++i)
    if (m_apButtons[i]) m_apButtons[i]->Draw();
  if (m_pMyMark) m_pMyMark->Draw();
  if (m_pPartnerMark) m_pPartnerMark->Draw();
  DrawPartnerName();
  if (m_moneyBox.m_bOpen) m_moneyBox.Draw();
  if (m_countBox.m_bOpen) m_countBox.Draw();
}

// ---- descriptions ----

namespace {
// The values of one described item.
struct Described {
  int defId = 0, count = -1, attackPlus = 0, defencePlus = 0, levelReduction = 0, wear = 0, timeValue = 0, grade = 0;
  int expiryTime = 0, attackLevel = 0, defenceLevel = 0;
  uint8_t options[ITEM_OPTION_COUNT] = {};
  CreatureRecord creature = {};
};

// Sends one item to the tooltip routines and may change d on the way. Nothing happens when the id
// has no definition or no item routine is set.
void Describe(int x, int y, Described& d) {
  BCVoObjectDef* def = g_bcVoDefMgr.GetDef(uint32_t(d.defId));
  if (def == nullptr || g_gridTooltipSinks.pfnShowItem == nullptr) return;
  const int itemClass = def->GetItemClass(), value = def->GetTradeKind();
  // For these classes and kinds the first four option bytes hold a time, not options: 10 0E 00 00
  // in hex gives 3600. They are copied out with memcpy, since the byte array need not be aligned
  // for an int, and then zeroed so that the tooltip is not given them as options too.
  if (itemClass == kTimedClass || itemClass == kCountExcludedClass || value == kUncountedTradeValue ||
      value == kTimeTradeValue) {
    int32_t time = 0;
    std::memcpy(&time, d.options, sizeof time);
    d.timeValue = time;
    std::memset(d.options, 0, sizeof d.options);
  }
  g_gridTooltipSinks.pfnShowItem(x, y, def, kTooltipMode, d.count, nullptr, d.attackPlus, d.defencePlus,
                                 d.levelReduction, d.options, d.wear, d.timeValue, d.grade, 0, d.expiryTime, 0,
                                 d.attackLevel, d.defenceLevel);
  // The creature's description is a second call after the item's. A creature without a unit
  // definition is still reported, with null in place of the definition.
  if (d.creature.creatureDefId != 0 && g_gridTooltipSinks.pfnShowCreature != nullptr) {
    BCVoObjectDef* creature = g_bcVoDefMgr.FindDef(d.creature.creatureDefId);
    g_gridTooltipSinks.pfnShowCreature(x, y, creature ? creature->AsUnitDef() : nullptr, int(d.creature.hp),
                                       int(d.creature.mp), d.creature.level, d.creature.experience, 0, 0, 0);
  }
}

// A bag item covering (column, row): 1 when found.
int BagItem(BCInvBag& bag, int column, int row, Described& d) {
  int anchor = -1;
  if (!bag.GetItemDetailAt(column, row, &d.defId, &anchor, &d.count, &d.creature, &d.attackPlus, &d.defencePlus,
                           &d.levelReduction, d.options, &d.wear, &d.timeValue, &d.grade, nullptr, nullptr,
                           &d.attackLevel, &d.defenceLevel) ||
      d.defId == 0)
    return 0;
  return 1;
}

// The last test matters to the caller, which turns the slot into a screen position; a slot outside
// the 32 makes the answer 0 instead.
int GridItem(BSP2PTradeOffer& offer, int column, int row, Described& d, int* slot) {
  return offer.GetSlotItem(column, row, slot, &d.defId, &d.count, &d.creature, &d.attackPlus, &d.defencePlus,
                           &d.levelReduction, d.options, &d.wear, &d.grade, &d.attackLevel, &d.defenceLevel) &&
         d.defId != 0 && BSP2PTradeOffer::IsGridSlot(*slot);
}
}  // namespace

// Tries the main bag, the second bag, then the own and the partner's half. An empty cell in the
// area under the pointer answers 0 without looking further. Expects a non-null m_unitPD, which
// DrawTooltip has checked.
int BCP2PTradePanel::ShowGridTooltip(BCVoUnit* player) {
  const int mx = g_wMouseX, my = g_wMouseY;
  int column = -1, row = -1;
  Described d;
  if (IsInInvGrid(mx, my)) {
    if (!GetInvCellAt(mx, my, &column, &row) || !BagItem(m_myOffer.m_mainBag, column, row, d)) return 0;
    int anchor = -1, id = 0;
    m_myOffer.m_mainBag.GetItemAt(column, row, &anchor, &id);
    d.expiryTime = int(player->m_unitPD->m_mainBag.GetCellMark(column, row));
    if (anchor < 0 || anchor >= kMainBagCells) return 0;
    // Placed at the item's anchor cell, not at the pointer, so the description stays put while the
    // pointer moves over a large item.
    Describe(GridCellCentreX(X1(), anchor % INV_BAG_COLUMNS, false),
             GridCellCentreY(Y1(), anchor / INV_BAG_COLUMNS, false), d);
    return 1;
  }
  if (IsInBagGrid(mx, my)) {
    if (!GetBagCellAt(mx, my, &column, &row) || !BagItem(m_myOffer.m_bag2, column, row, d)) return 0;
    int anchor = -1, id = 0;
    m_myOffer.m_bag2.GetItemAt(column, row, &anchor, &id);
    d.expiryTime = int(m_myOffer.m_bag2.GetCellMark(column, row));
    d.attackLevel = d.defenceLevel = 0;
    if (anchor < 0 || anchor >= kSecondBagCells) return 0;
    Describe(GridCellCentreX(g_rcBagGrid.left, anchor % INV_BAG_COLUMNS, true),
             GridCellCentreY(g_rcBagGrid.top, anchor / INV_BAG_COLUMNS, true), d);
    return 1;
  }
  struct Half {
    int inside;
    BSP2PTradeOffer* offer;
    const int32_t (*rect)[4];
  } halves[] = {{IsInMyGrid(mx, my) && GetMyGridCellAt(mx, my, &column, &row), &m_myOffer, &m_rcMyGrid},
                {0, &m_partnerOffer, &m_rcPartnerGrid}};
  // Asked only when the own half found no cell, because the call writes to the same column and
  // row.
  if (!halves[0].inside && IsInPartnerGrid(mx, my)) halves[1].inside = GetPartnerGridCellAt(mx, my, &column, &row);
  for (const Half& h : halves) {
    if (!h.inside) continue;
    int slot = -1;
    if (!GridItem(*h.offer, column, row, d, &slot)) return 0;
    // The centre of the anchor cell: its edges are one pitch apart.
    const int left = GridCellX(*h.rect, slot), top = GridCellY(*h.rect, slot);
    const int right = left + ITEM_GRID_PITCH, bottom = top + ITEM_GRID_PITCH;
    Describe((left + right) / 2, (top + bottom) / 2, d);
    return 1;
  }
  return 0;
}

// An open input box suppresses all descriptions. The m_unitPD test is needed for ShowGridTooltip,
// which reads the live bag without a test of its own. A kind without a page table skips the worn
// items but still gets the grids.
void BCP2PTradePanel::DrawTooltip() {
  if (!m_bVisible || m_moneyBox.m_bOpen || m_countBox.m_bOpen) return;
  BCVoUnit* player = g_bcMyUnit.GetUnit();
  if (player == nullptr || player->m_unitPD == nullptr) return;
  const int table = EquipTableOfPlayerKind(player->m_iDefId);
  if (table >= 0) ShowEquipPageTooltip(player, table);
  ShowGridTooltip(player);
}
