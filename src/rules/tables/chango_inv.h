// BCChangoInv: a player's warehouse - nine pages, each an 8 x 18 bag, and
// the money kept there. Page operations take a page number, refuse any
// page outside 0 .. 8 (a negative one taken as unsigned) without touching
// a page, and forward to the page's bag.
#pragma once

#include <cstdint>

#include "rules/tables/inv_bag.h"

class BCVoObject;
class BCVoUnit;
struct BSMyPD;

inline constexpr int CHANGO_PAGE_COUNT = 9;
inline constexpr int CHANGO_MONEY_BYTES = 8;

class BCChangoInv {
 public:
  BCChangoInv();
  BCChangoInv(const BCChangoInv&) = delete;
  BCChangoInv& operator=(const BCChangoInv&) = delete;

  void Reset();
  int Init();
  void SetOwner(BCVoUnit* owner);
  void ReleaseAll();
  void Free();
  void Destroy() { Free(); }

  // The page's bag; null for a page outside 0 .. 8.
  BCInvBag* GetPage(uint32_t page);

  int GetItemAt(int column, int row, int* outIndex, uint32_t page, int* outId);
  int GetItemDetailAt(int column, int row, int* outDefId, int* outAnchor, uint32_t page);
  BCVoObject* GetItemObjectAt(int cell, uint32_t page);
  BCVoObject* TakeItemAt(int anchor, uint32_t page);
  int GetCellFlag(int cell, uint32_t page);
  OccupancyCell* GetOccupancyCell(int cell, uint32_t page);
  int CountItem(int defId, uint32_t page);
  int FindFreeCell(BCVoObject* item, uint32_t page, int* outCell);
  int FindFreeCellBySize(int width, int height, int* outCell, uint32_t page);
  int IsAreaFree(int index, int columns, int rows, uint32_t page);
  int PutItem(BCVoObject* item, uint32_t page, int cell);
  int AddItemStacking(BCVoObject* item, int cell, uint32_t page, int flag);
  BCVoObject* CreateItemAt(int defId, int cell, uint32_t page);
  BCVoObject* CreateItemAtWithCount(int defId, int cell, int count, uint32_t page);
  int AddToStack(int defId, int count, uint32_t page, int a, int b);
  // Deposits the item in the source bag's hand at the cell / withdraws the
  // cell's item into the target bag's hand. 1 when moved.
  int PutFromHand(int cell, uint32_t page, BCInvBag* sourceBag, int flag);
  int PickToHand(int cell, uint32_t page, BCInvBag* targetBag, int flag);

  int HasItem(int defId);
  int HasItemMatching(bool (*predicate)(int defId));
  int IsAnyPageChanged();
  void SetAllCellFlags(uint8_t value);
  int WritePD(BSMyPD* pd, int a);
  int WriteStub(int a, int b);
  // Pages 0 .. 8 in turn, each from where the previous one stopped: the
  // bytes used (a page that refuses its record ends the walk).
  int ReadPages(const uint8_t* data, int length);
  int LoadPages(const uint8_t* data, int length);
  void NoOp(int a, int b);

  void SetMoney(int64_t amount) {
    m_i64Money = amount;
    m_bMoneyDirty = 1;
  }
  int WriteMoney(BSMyPD* pd);
  // Money from the first 8 bytes: 8; 0 (money kept) when fewer are given.
  int ReadMoney(const uint8_t* data, int length);

  BCInvBag m_aPages[CHANGO_PAGE_COUNT];
  BCVoUnit* m_pOwner = nullptr;
  int64_t m_i64Money = 0;
  uint8_t m_bMoneyDirty = 0;
  uint8_t m_abyReserved[8] = {};
};
