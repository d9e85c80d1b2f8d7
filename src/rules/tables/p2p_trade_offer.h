// BSP2PTradeOffer: the record of everything a player carries - the main
// and second bags, the worn equipment and body parts of the character and
// its companion, the 8 x 4 offer grid with its money, and the one item in
// the middle of a move. The trade window holds two copies, the network side
// decodes the server's trade reports into the two process-wide ones, and
// every player unit points to one.
//
// The two process-wide records are written by the message dispatcher on the
// network thread and copied by the trade window on the main thread: both
// are guarded by g_csP2POffers. The dispatcher decodes under it; CopyTo
// takes it when its source is one of them.
#pragma once

#include <cstdint>
#include <mutex>

#include "rules/tables/inv_bag.h"
#include "rules/tables/item_value_set.h"

inline constexpr int P2P_EQUIP_SLOTS = 23;
inline constexpr int P2P_BODY_SLOTS = 11;
inline constexpr int P2P_GRID_COLUMNS = 8;
inline constexpr int P2P_GRID_ROWS = 4;
inline constexpr int P2P_GRID_SLOTS = P2P_GRID_COLUMNS * P2P_GRID_ROWS;
inline constexpr int P2P_RESERVED_BLOCK = 80;
inline constexpr uint16_t P2P_NO_COUNT16 = 0xFFFF;

// Where a pending item goes.
enum PendingDestination : uint8_t {
  PENDING_TO_MAIN_BAG = 0,
  PENDING_TO_BODY = 1,
  PENDING_TO_EQUIP = 2,
  PENDING_TO_COMPANION_BODY = 3,
  PENDING_TO_COMPANION_EQUIP = 4,
  PENDING_TO_SECOND_BAG = 5,
};

struct OfferGridEntry {
  uint16_t defId = 0;
  uint16_t target = 0;
  uint16_t anchor = 0;
  uint8_t byte = 0;
  uint8_t destination = 0;
};

struct PendingItem {
  uint16_t defId = 0;  // 0: no pending item
  uint16_t target = 0;
  uint16_t anchor = 0;
  uint8_t byte = 0;
  uint8_t destination = 0;
  int32_t count = -1;
  uint16_t attackPlus = 0;
  uint16_t defencePlus = 0;
  uint8_t levelReduction = 0;
  uint8_t grade = 0;
  uint16_t attackLevel = 0;
  uint16_t defenceLevel = 0;
  uint8_t options[ITEM_OPTION_COUNT] = {};
  CreatureRecord creature = {};
  uint16_t wear = 0;
};

// The worn slots of one set (the character's or the companion's).
template <int N>
struct WornSlotValues {
  uint16_t attackPlus[N];
  uint16_t defencePlus[N];
  uint8_t levelReduction[N];
  uint8_t grade[N];
  uint16_t attackLevel[N];
  uint16_t defenceLevel[N];
  uint8_t options[N][ITEM_OPTION_COUNT];
  uint16_t wear[N];
};

struct BSP2PTradeOffer {
  uint8_t m_byFlag;  // non-zero while an offer is open
  BCInvBag m_mainBag;
  BCInvBag m_bag2;
  uint16_t m_awEquipIds[P2P_EQUIP_SLOTS];
  uint16_t m_awBodyIds[P2P_BODY_SLOTS];
  uint16_t m_awEquipCounts[P2P_EQUIP_SLOTS];
  WornSlotValues<P2P_EQUIP_SLOTS> m_equip;
  WornSlotValues<P2P_BODY_SLOTS> m_body;
  CreatureRecord m_aEquipCreatures[P2P_EQUIP_SLOTS];
  uint8_t m_byAfterCreatures;
  uint16_t m_awCompanionEquipIds[P2P_EQUIP_SLOTS];
  uint16_t m_awCompanionBodyIds[P2P_BODY_SLOTS];
  uint16_t m_awCompanionEquipCounts[P2P_EQUIP_SLOTS];
  WornSlotValues<P2P_EQUIP_SLOTS> m_companionEquip;
  WornSlotValues<P2P_BODY_SLOTS> m_companionBody;
  OfferGridEntry m_aGrid[P2P_GRID_SLOTS];
  uint8_t m_abyGridOccupied[P2P_GRID_SLOTS];  // derived: rebuilt on demand
  int32_t m_aiGridCounts[P2P_GRID_SLOTS];
  WornSlotValues<P2P_GRID_SLOTS> m_gridValues;
  CreatureRecord m_aGridCreatures[P2P_GRID_SLOTS];
  uint8_t m_abyReserved[P2P_RESERVED_BLOCK];
  int64_t m_i64Money;
  uint8_t m_byConfirm;
  PendingItem m_pending;
  uint32_t m_dwCallerValue;

  BSP2PTradeOffer();
  ~BSP2PTradeOffer() { Destroy(); }
  BSP2PTradeOffer(const BSP2PTradeOffer&) = delete;
  BSP2PTradeOffer& operator=(const BSP2PTradeOffer&) = delete;

  // Sets the bags up as an 8 x 18 and an 8 x 3 record-view grid.
  void InitBags();
  void FreeBags();
  void Destroy() { FreeBags(); }
  // Copies the bags (BCInvBag::CopyTo with the mode) and every slot, grid,
  // money and pending value; not the grid occupancy. Under g_csP2POffers
  // when this record is one of the process-wide ones.
  void CopyTo(BSP2PTradeOffer* target, int mode);

  int GetSlotItem(int column, int row, int* outSlot, int* outDefId = nullptr, int* outCount = nullptr,
                  CreatureRecord* outCreature = nullptr, int* outAttackPlus = nullptr, int* outDefencePlus = nullptr,
                  int* outLevelReduction = nullptr, uint8_t* outOptions = nullptr, int* outWear = nullptr,
                  int* outGrade = nullptr, int* outAttackLevel = nullptr, int* outDefenceLevel = nullptr);
  int FitsEquipGrid(int defId, int column, int row);
  int GetFitSize(int defId, int column, int row, int* outWidth, int* outHeight);
  static int IsGridSlot(int slot) { return slot >= 0 && slot < P2P_GRID_SLOTS; }
  int GetGridDefId(int slot) const { return IsGridSlot(slot) ? m_aGrid[slot].defId : 0; }
  int GetSlotValue(int defId) const;
  int FindGridSlot(int defId, int* outSlot) const;
  void RebuildGridOccupancy();
  int CanPlaceInGrid(int slot, int width, int height, int rebuild);
  int FindFreeGridSlot(int width, int height, int* outSlot);

  // --- Kept for the server's execution of a trade (no caller in the
  // client); each refused step answers 0 and changes nothing.
  // Places the pending item at its destination and clears it.
  int PlacePending();
  // Moves the grid item covering the slot (count units of a stack) into the
  // pending item.
  int TakeGridItem(int slot, int count);
  // Drops the pending item into the grid at the slot, merging with a stack
  // of its definition or exchanging with the one item it overlaps.
  int PutPendingInGrid(int slot);
  void ClearPending();
  void ClearGridSlot(int slot);
  void StorePendingInSlot(int slot);
  // 1 when the item was added to the record view of one of the two bags.
  int AddItemRecordToBags(const InvItemCount& item);
  // 1 when every grid item of this offer was added to the target's bags.
  int AllSlotsAccepted(BSP2PTradeOffer* target);

 private:
  void CopyUnlocked(BSP2PTradeOffer* target, int mode);
  // The grid slot's item as a pending item.
  PendingItem SlotAsPending(int slot) const;
};

// The player's own record and the partner's, as the server reports a
// trade; their one lock.
extern BSP2PTradeOffer g_p2pMyOffer;
extern BSP2PTradeOffer g_p2pPartnerOffer;
extern std::recursive_mutex g_csP2POffers;

// The dispatcher's decode of a reported record's bags: the main bag in the
// long message form, then the second bag in the short form, under
// g_csP2POffers. Bags without arrays are set up first, so the second bag's
// bytes are never read from the wrong place. 1 when both were read.
int DecodeTradeOfferBags(BSP2PTradeOffer* offer, CCoder& coder);
