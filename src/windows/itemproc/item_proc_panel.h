// The one base of the item-processing windows: a copy of the player's bag,
// the equipment and companion pages, one held item and up to ten input
// slots that only point at items (nothing leaves the bag), a row of
// buttons, and the answer mailbox the window polls. Each window is an
// ItemProcSpec plus its request function; this class does the rest once.
//
// Main thread only, except the mailbox, which the network thread writes
// under the window description's lock.
#pragma once

#include <cstdint>
#include <mutex>

#include "ui/panel.h"
#include "uimgr/requests/item_slot_record.h"
#include "windows/itemproc/item_proc_layout.h"
#include "windows/trade/companion_frame.h"

class BCInvBag;
class BCVoObject;
class BCVoObjectDef;
class BCVoUnit;
struct PanelResult;

// Where a record's cell may point for its source: 0..143 the main bag,
// 0..23 the second bag, 0..22 the character's or the companion's worn slots.
bool IsItemSlotCellValid(const ItemSlotRecord& slot);

// The hand item lets a click through to the equipment page: an empty hand,
// a non-item or an item whose definition says so. One predicate for every
// window that asks.
bool HandAllowsPageClick(int handItemId);

// The icon of the slot's item for the body type at its own size, its
// top-left at (x, y), not blended; nothing for an empty slot or an unknown
// item.
void DrawSlotIconUnblended(const ItemSlotRecord& slot, int x, int y, int bodyType);

// Takes a pending answer out of its mailbox: copies it to *taken and marks
// the mailbox empty, under the lock; false when none is pending. The
// pointer form does without a lock when none is made yet.
bool TakePanelResult(PanelResult& mailbox, std::recursive_mutex& lock, PanelResult* taken);
bool TakePanelResult(PanelResult& mailbox, std::recursive_mutex* lock, PanelResult* taken);

enum ItemProcPickJudgement {
  ITEM_PROC_PICK_IGNORE = 0,
  ITEM_PROC_PICK_TAKE = 1,
  ITEM_PROC_PICK_REFUSED = 2,
};

class ItemProcPanel : public BCPanel {
 public:
  explicit ItemProcPanel(const ItemProcSpec& spec);
  // The window keeps its description by reference: a temporary would be gone.
  explicit ItemProcPanel(const ItemProcSpec&& spec) = delete;
  ~ItemProcPanel() override;
  ItemProcPanel(const ItemProcPanel&) = delete;
  ItemProcPanel& operator=(const ItemProcPanel&) = delete;

  int Init(const PanelDef* def, int ignored) override;
  void Relayout(int moveOnly, const PanelDef* table) override;
  // 0: rectangles and new buttons; 1: rectangles and moved buttons only.
  void Layout(int moveOnly) override;
  void OpenWith(int arg) override;
  void Open() override { OpenWith(0); }
  void Close() override;
  int Deactivate() override;
  int Toggle() override;
  int HitTest(int x, int y) override;

  int IsInInvGrid(int x, int y) override;
  int GetInvCellAt(int x, int y, int* column, int* row) override;
  int IsInBagGrid(int x, int y) override;
  int GetBagCellAt(int x, int y, int* column, int* row) override;
  void* GetMainSlot() override { return &m_mainSlot; }
  // Null for an index outside the window's slots.
  void* GetInputSlot(int index) override;
  int IsInInputSlot(int x, int y, int index) override;
  int IsInMainSlot(int x, int y) const;
  void ResetSlots() override;

  int OnLButtonUp(int x, int y) override;
  int OnRButtonUp(int x, int y) override;
  int OnLButtonDown(int x, int y) override;
  int OnRButtonDown(int x, int y) override;
  int OnMouseMove(int x, int y) override;

  int OnCharPageInput1(int x, int y, void* unit, int handItemId) override;
  int OnCharPageInput2(int x, int y, void* unit, int handItemId) override;
  int OnCharPageInput3(int x, int y, void* unit, int handItemId) override;
  int OnCharPageInput4(int x, int y, void* unit, int handItemId) override;
  int OnCompanionPageInput1(int x, int y, int kind, void* companion, int handItemId) override;
  int OnCompanionPageInput2(int x, int y, int kind, void* companion, int handItemId) override;

  void Draw() override;
  void DrawTooltip() override;
  // Shows a pending answer once: the record is taken and -1 written under
  // the mailbox's lock, the text shown after leaving it.
  void Poll() override;

  // The page action: a worn object the page walk resolved (its slot, 0
  // for the slot-1 rule; source 1 the character's, 2 the companion's).
  // Picks it into the held item or refuses it by its description; 0 ends the walk.
  virtual int OnPageItem(BCVoObject* item, int slot, uint8_t source);
  // The window's count box is open (windows with their own box override).
  virtual int IsOwnCountBoxOpen() { return 0; }
  // The main-bag grid's judgement of the item covering (column, row):
  // ITEM_PROC_PICK_TAKE, _IGNORE, or _REFUSED when a refusal was shown (the
  // gesture ends with 0). The base tests the description's mark text and id
  // predicate.
  virtual int JudgeGridPick(BCInvBag* bag, int column, int row, int defId);
  // The held item may move into an input slot (by a drop or a right click).
  virtual bool AcceptsHeld(const ItemSlotRecord&) { return true; }
  // The equipment and companion pages; the base draws the family's pages.
  virtual void DrawEquipPages();
  // The hand item lets a left click through to the equipment page.
  virtual bool HandLetsPageClick(int handItemId) { return HandAllowsPageClick(handItemId); }
  // The releases follow one skeleton: while the window is open and the
  // player's unit exists, a left release offers the pages the click, then
  // (the unit still there) takes and places items; a right release only
  // takes and places. A take that answers 0 (a refusal ended the gesture)
  // makes the release answer 0; else the buttons get it and it answers 1.
  // Each window gives the steps that are its own.
  //
  // The pages' step: the base offers the equipment page of the player's
  // kind the click when the hand lets it through.
  virtual void ClickPagesOnLeftRelease(int x, int y, BCVoUnit* player);
  // The base: the grid pick, then the held item (when AcceptsHeld) into
  // the first input slot under the point.
  virtual int TakeOnLeftRelease(int x, int y, BCVoUnit* player);
  // The base: the grid pick, then the held item (when AcceptsHeld) into
  // input slot 0.
  virtual int TakeOnRightRelease(int x, int y, BCVoUnit* player);

  // Where a held item may go, by its kind.
  enum HeldTarget { HELD_TO_NONE, HELD_TO_MAIN, HELD_TO_INPUT, HELD_TO_RESULT };
  // Moves the held record into the target's slot when the point lies on it
  // (the main slot, the first input slot under the point, or the result
  // place's slot) and empties the hand; elsewhere the hand keeps it.
  void DropHeldOn(int x, int y, HeldTarget target, ItemSlotRecord& resultSlot);
  const ItemProcSpec& Spec() const { return m_spec; }
  // Makes (moveOnly 0) the button of one row in control slot `slot`,
  // replacing what was there, or moves (1) the slot's button to the row's
  // place (the window's origin for a null row); a null row makes nothing.
  void PlaceButtonRow(int slot, const ItemProcButtonRow* row, int moveOnly);
  // The picture origins (0, 1, 2) on the screen.
  int OriginX(int image) const;
  int OriginY(int image) const;

  ItemProcRect m_rcInvGrid;
  int32_t m_iOpenArg = 0;
  BCCompanionFrame m_companionFrame;
  ItemSlotRecord m_heldSlot;
  ItemSlotRecord m_mainSlot;
  ItemSlotRecord m_inputSlots[ITEM_PROC_MAX_INPUTS];
  ItemProcRect m_rcMainSlot;
  ItemProcRect m_rcInputSlots[ITEM_PROC_MAX_INPUTS];
  // The code of the last answer shown by this window, -1 before any.
  int32_t m_iLastShownCode = -1;

 protected:
  // Hands a left click to the equipment page of the player's kind (the four
  // character families; any other kind has no page).
  void ClickCharPage(int x, int y, BCVoUnit* player, int handItemId);
  // The meca driver's page, then, when the companion is a meca carrier,
  // that carrier's page; 1 whatever the pages gave.
  int WalkDriverAndCarrierPages(int x, int y, void* unit, int handItemId);
  // Picture 2 of a window that loads its own at every opening: freed,
  // unless the window does not own it.
  void ReleasePicture();
  // Loads the window's own picture 2 from path, then opens the companion
  // frame for the player; false, the picture freed, when either fails.
  bool LoadPictureAndFrame(const char* path, BCVoUnit* player);
  // The base's drawing with the held item left out, for a window that
  // draws the held item itself.
  void DrawWithoutHeld();
  // The grid pick: 1 when the click was taken or missed the grid, 0 when a
  // refusal was shown (the caller ends with 0).
  int PickFromGrid(int x, int y);
  // The walk over the page table of that kind: every row under the point
  // that resolves to a worn object is handed to the page policy.
  int WalkPage(int x, int y, BCVoUnit* player, int page);

 private:
  void MoveSlotRects();
  void ClearAllSlots();
  void ResetMailbox();
  int InputCount() const;
  const ItemProcSpec& m_spec;
};
