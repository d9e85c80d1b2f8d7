// Picking an item from the equipment page or the companion page of the
// own-listings, market and private-shop windows: the item worn in the slot
// under a screen point is checked and its identity copied into the
// window's picked item (a PShopItem). Nothing moves and nothing is sent;
// a refusal shows its text as a system chat line (735 a time-limited item,
// 405 an item that may not be traded) and ends the pick.
//
// Each window owns one BCEquipPageInput bound to its picked item and
// forwards its six page-input operations to it. Every row under the point
// is visited, and the last accepted item decides the entry; after a
// refusal the entry keeps what it held, or what an earlier row of the same
// call wrote. The count, price and creature record are never written.
#pragma once

class BCPanel;
class BCVoUnit;
struct PShopItem;

class BCEquipPageInput {
 public:
  // window: where the pages lie (its position and second picture offset).
  // entry: the window's picked item. nation1Exempt: the own-listings window
  // also lets through, in OnCharPageInput1 only, the items that
  // IsNation1NoTradeItemId names.
  BCEquipPageInput(const BCPanel* window, PShopItem* entry, int nation1Exempt)
      : m_pWindow(window), m_pEntry(entry), m_bNation1Exempt(nation1Exempt) {}

  // The character page of the player kinds 12000 and 12001 (ten rows), then
  // the horse or tiger companion's body-part rows while it is out. 1 when
  // the scan ran to its end, 0 after a refusal or without a player.
  // handItemId is not read (OnCharPageInput4 hands it on).
  int OnCharPageInput1(int x, int y, BCVoUnit* player, int handItemId);
  // The character page of 13000 and 13001; no companion page.
  int OnCharPageInput2(int x, int y, BCVoUnit* player, int handItemId);
  // The character page of 14000, then the kemu companion's page.
  int OnCharPageInput3(int x, int y, BCVoUnit* player, int handItemId);
  // The character page of 10000 and 10010; then the meca companion's page
  // through OnCompanionPageInput2 (10006 to 10009) or OnCompanionPageInput1
  // (the other meca kinds), whose answer is not used.
  int OnCharPageInput4(int x, int y, BCVoUnit* player, int handItemId);
  // The meca companion page on the companion given: time-limited items are
  // refused (735).
  int OnCompanionPageInput1(int x, int y, BCVoUnit* player, BCVoUnit* companion, int handItemId);
  // The same page for 10006 to 10009: time-limited items are let through,
  // items that are not described are passed over.
  int OnCompanionPageInput2(int x, int y, BCVoUnit* player, BCVoUnit* companion, int handItemId);

 private:
  const BCPanel* m_pWindow;
  PShopItem* m_pEntry;
  int m_bNation1Exempt;
};
