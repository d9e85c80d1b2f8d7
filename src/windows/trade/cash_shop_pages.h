// The cash shop's own character and companion pages: icons only on the
// character page (no expiry or worn-out marker), a 14000 player's worn
// creature items show the creature's icon, the horse and tiger page
// repeats a two-handed item at its second row, and the meca pages mark an
// almost worn-out part (never one of item class 24). The slot tables are
// the trading windows' (equip_page_tables.h).
#pragma once

class BCCompanionFrame;
class BCPanel;
class BCVoUnit;

// The pages of the player's kind; nothing for a kind without a page. The
// first call that needs the companion's frame only loads it (once per
// opening): its slots are drawn from the next call on.
void DrawCashShopPages(const BCPanel* window, BCCompanionFrame* frame, BCVoUnit* player);
// The worn-out test of a meca companion part: durability counter x 100 /
// full durability above 94 (never with a full durability of 0), and not of
// item class 24.
bool IsCashPageWornOut(int counter, int fullDurability, int itemClass);
