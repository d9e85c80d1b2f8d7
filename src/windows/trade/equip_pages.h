// The equipment page and the companion page that the own-listings, market
// and private-shop windows show beside their bags: one painter and one
// hover routine per player kind. A window's Draw calls the painter after
// its background pictures and its companion frame, before its bag items and
// controls; its DrawTooltip calls the hover routine. Both build their slot
// tables from the window's current place (windows/trade/equip_page_tables.h)
// and keep nothing between calls.
//
// The descriptions go through g_gridTooltipSinks (windows/trade/
// grid_tooltips.h), the same two box painters as the bag grids'.
#pragma once

class BCCompanionFrame;
class BCPanel;
class BCVoUnit;

// The player's worn items on the character page; then, while the
// companion of the page's family is out, the companion's on its page. The
// first such call only loads the frame (once per opening of the window):
// the companion's slots are drawn from the next call on, while the frame is
// loaded. A window without a frame (null) shows no companion page.
void DrawEquipPage12000(const BCPanel* window, BCCompanionFrame* frame, BCVoUnit* player);
void DrawEquipPage13000(const BCPanel* window, BCCompanionFrame* frame, BCVoUnit* player);
void DrawEquipPage14000(const BCPanel* window, BCCompanionFrame* frame, BCVoUnit* player);
void DrawEquipPage10000(const BCPanel* window, BCCompanionFrame* frame, BCVoUnit* player);
// The painter of the player's kind (12000 and 12001, 13000 and 13001,
// 14000, the meca drivers); no page for another kind or without a player.
void DrawEquipPageOfPlayer(const BCPanel* window, BCCompanionFrame* frame);

// The description of every worn item under the pointer (g_wMouseX,
// g_wMouseY) at the centre of its slot; the companion's too while it is out,
// whether or not its frame is loaded.
void ShowEquipPageTooltip12000(const BCPanel* window);
void ShowEquipPageTooltip13000(const BCPanel* window);
void ShowEquipPageTooltip14000(const BCPanel* window);
void ShowEquipPageTooltip10000(const BCPanel* window);
// The hover routine of the player's kind, chosen as the painter is.
void ShowEquipPageTooltipOfPlayer(const BCPanel* window);
