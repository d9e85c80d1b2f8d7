// The three copy windows: copy jewel (31), copy rare option (36) and copy
// item grade (42). Each holds a copy item (the material) in its main slot
// and a donor and a recipient in input slots 0 and 1; input 2 exists for
// the family's three records and is never laid out. The action buttons run
// the UI manager's requests (102, 126, 146); the server's answer arrives in
// g_itemCopyResult, which Poll shows and then empties the slots (the held
// item stays).
//
// What differs between the three is which items each grid and page gives
// and which texts refuse a marked item; the pick, drop and right-click
// placement are shared here.
#pragma once

#include <cstdint>

#include "uimgr/requests/item_request_window.h"
#include "windows/itemproc/item_proc_panel.h"

inline constexpr int COPY_JEWEL_PANEL_ID = 31;
inline constexpr int COPY_RARE_PANEL_ID = 36;
inline constexpr int COPY_ITEM_GRADE_PANEL_ID = 42;
// The open argument of the item-use mode (item 49736).
inline constexpr int COPY_JEWEL_ITEM_USE_ARG = 1000;

extern const ItemProcSpec g_copyJewelSpec;
extern const ItemProcSpec g_copyRareSpec;
extern const ItemProcSpec g_copyItemGradeSpec;

// Which bag a grid click reads.
enum CopyGridSource : uint8_t {
  COPY_GRID_MAIN = 0,
  COPY_GRID_SECOND = 3,
};

class CopyItemPanel : public ItemProcPanel {
 public:
  explicit CopyItemPanel(const ItemProcSpec& spec) : ItemProcPanel(spec) {}

  int HitTest(int x, int y) override;
  // Input 2 has no rectangle.
  int IsInInputSlot(int x, int y, int index) override;
  // Without a bag the left release ends with 0 before the pages see it.
  void ClickPagesOnLeftRelease(int x, int y, BCVoUnit* player) override;
  int TakeOnLeftRelease(int x, int y, BCVoUnit* player) override;
  int TakeOnRightRelease(int x, int y, BCVoUnit* player) override;
  // A meca companion's page takes the clicks the character page passes on.
  int OnCharPageInput4(int x, int y, void* unit, int handItemId) override;
  // The answer empties the main and input slots; the held item stays.
  void Poll() override;
  void DrawTooltip() override;

  // The index of the first input record equal to slot in all four fields,
  // else -1.
  int FindInputSlot(const ItemSlotRecord& slot) const;

  // The item kinds: what goes into the main slot, what into the inputs,
  // and what the second grid gives (always a main-slot item).
  virtual bool IsMainItem(int itemId) const = 0;
  virtual bool IsInputItem(int itemId) const = 0;
  virtual bool SecondGridTakes(int itemId) const = 0;
  // The chat texts that refuse a marked cell (0: marks are not tested).
  virtual int MainGridLeftMarkText() const = 0;
  virtual int MainGridRightMarkText() const = 0;
  virtual int SecondGridLeftMarkText() const { return 0; }
  // The main slot's item shows its description under the pointer.
  virtual bool ShowsMainSlotTooltip() const { return true; }

 protected:
  // The kind of page a worn object came from: the character's page of the
  // player's kind, or the companion's of the companion's kind.
  enum PageKind {
    PAGE_CHAR_12000,
    PAGE_CHAR_13000,
    PAGE_CHAR_14000,
    PAGE_CHAR_10000,
    PAGE_HORSE,
    PAGE_KEMU,
    PAGE_MECA
  };
  static PageKind PageOf(uint8_t source);
  static bool IsMarkedObject(BCVoObject* item);

 private:
  // The item under a grid point: 1 and the item, 0 when there is none.
  int ItemAt(BCInvBag* bag, int column, int row, int* defId, int* anchor) const;
  void PlaceHeld(int x, int y);
};

class BCCopyJewelPanel : public CopyItemPanel, public ItemRequestWindow {
 public:
  BCCopyJewelPanel() : CopyItemPanel(g_copyJewelSpec) {}

  void OpenWith(int arg) override;
  int IsRemoteMode() override { return m_bItemUseMode; }
  int OnPageItem(BCVoObject* item, int slot, uint8_t source) override;

  bool IsMainItem(int itemId) const override;
  bool IsInputItem(int itemId) const override;
  bool SecondGridTakes(int itemId) const override { return IsMainItem(itemId); }
  // The marks of the jewels are the request's rule; only a right click
  // refuses a marked cell.
  int MainGridLeftMarkText() const override { return 0; }
  int MainGridRightMarkText() const override;

  // 1 when opened by the use of item 49736 (argument 1000).
  int32_t m_bItemUseMode = 0;
};

class BCCopyRarePanel : public CopyItemPanel {
 public:
  BCCopyRarePanel() : CopyItemPanel(g_copyRareSpec) {}

  int OnPageItem(BCVoObject* item, int slot, uint8_t source) override;
  bool IsMainItem(int itemId) const override;
  bool IsInputItem(int itemId) const override;
  bool SecondGridTakes(int itemId) const override;
  int MainGridLeftMarkText() const override;
  int MainGridRightMarkText() const override { return MainGridLeftMarkText(); }
};

class BCCopyItemGradePanel : public CopyItemPanel {
 public:
  BCCopyItemGradePanel() : CopyItemPanel(g_copyItemGradeSpec) {}

  int OnPageItem(BCVoObject* item, int slot, uint8_t source) override;
  bool IsMainItem(int itemId) const override;
  bool IsInputItem(int itemId) const override;
  bool SecondGridTakes(int itemId) const override { return IsMainItem(itemId); }
  int MainGridLeftMarkText() const override;
  int MainGridRightMarkText() const override { return MainGridLeftMarkText(); }
  int SecondGridLeftMarkText() const override { return MainGridLeftMarkText(); }
  bool ShowsMainSlotTooltip() const override { return false; }
};
