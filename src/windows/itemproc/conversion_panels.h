// The conversion windows' shared page policy and the two rare-jewel
// windows. A conversion window picks from the equipment and companion
// pages (items of class 1 and rare-option items; a state-2 item is refused
// with 743, a worn fishing rod with 807), from the main bag and from the
// third bag, and drops the held item by the window's own rule. When two
// page rows lie under the point the later row that yields an item wins.
//
// The rare-jewel window (65) and the make-rare-jewel window (66) are one
// description with a small table of differences: the jewel class, the
// request, the answer texts. Their answers come from g_itemConvertResult.
#pragma once

#include <cstdint>

#include "windows/itemproc/item_proc_panel.h"

class BCButton;

inline constexpr int RARE_JEWEL2ITEM_PANEL_ID = 65;
inline constexpr int MAKE_RARE_JEWEL2ITEM_PANEL_ID = 66;
// The colour of the conversion windows' success lines.
inline constexpr uint32_t CONVERSION_SUCCESS_COLOUR = 0xFFC68CD3u;

extern const ItemProcSpec g_rareJewel2ItemSpec;
extern const ItemProcSpec g_makeRareJewel2ItemSpec;

// The answer line of a conversion: text, then "[before ---> after]" with
// both values unsigned; always terminated within size bytes.
void FormatConversionLine(char* out, size_t size, const char* text, uint16_t before, uint16_t after);

// The spec the conversion windows start from (the crystal and jewel
// windows use it as it is): one layout for every edition (the main slot
// and two input frames), three buttons, the page pick, the second grid and
// the slots' tooltips, answers from g_itemConvertResult behind a
// one-second resend guard, and an opening that goes on without the
// companion frame.
ItemProcSpec MakeConversionSpec(int panelId, const char* name, const ItemProcButtonRow* buttons);

class ConversionPanel : public ItemProcPanel {
 public:
  explicit ConversionPanel(const ItemProcSpec& spec) : ItemProcPanel(spec) {}

  void Layout(int moveOnly) override;
  void OpenWith(int arg) override;
  void ResetSlots() override;
  void* GetExtraSlot() override { return &m_extraSlot; }
  int IsInResultSlot(int x, int y) override;

  int TakeOnLeftRelease(int x, int y, BCVoUnit* player) override;
  // Only the buttons see the right button.
  int OnRButtonUp(int x, int y) override;
  // The meca driver's page forwards to the meca companion's.
  int OnCharPageInput4(int x, int y, void* unit, int handItemId) override;
  int OnPageItem(BCVoObject* item, int slot, uint8_t source) override;
  // A main-bag item in state 2 is refused with 743; else MainGridTakes.
  int JudgeGridPick(BCInvBag* bag, int column, int row, int defId) override;

  void Draw() override;

  // Which items each grid gives and where the held item may go.
  virtual bool MainGridTakes(int defId) const = 0;
  virtual bool SecondGridTakes(int defId) const = 0;
  // Moves the held item into the slot under the point that takes it.
  virtual void DropHeld(int x, int y) = 0;
  // The material slot's rectangle relative to the third picture.
  virtual ItemProcRect ExtraRect() const = 0;

  ItemSlotRecord m_extraSlot;
  ItemProcRect m_rcExtraSlot;

 protected:
  // The meca companion's page after the driver's (carriers 10001-10009).
  int WalkMecaCompanion(int x, int y, void* unit, int handItemId);
  // Moves the held record into a slot and empties it.
  void Place(ItemSlotRecord& slot);
  bool InRect(const ItemProcRect& rc, int x, int y) const;
  // Takes the conversion mailbox's answer, if one waits, and shows it after
  // the lock is left (a message box never waits on the network thread):
  // code 0 or 1 the line of successText or upgradeText with
  // "[before ---> after]" in the success colour, 2 text 54, 3 text 12, any
  // other 55; each also in the answer box, and the code kept as the last
  // shown. 1 when an answer was taken.
  int ShowConversionAnswer(int successText, int upgradeText);
  // An answer's text in the chat, the successes (codes 0 and 1) in the
  // success colour, and in the answer box.
  void ShowAnswerText(int code, int textId);
  // The refusals of a window whose pages take nothing (the crystal and
  // jewel windows): a locked item with 743 (onlyState2: only state 2 locks,
  // else any state but 0), a fishing rod on the character's own rows with
  // 807, a class-1 or jewel-input item with wornText. 0 after the refusal's
  // line, 1 when the item passes.
  int RefusePageItem(BCVoObject* item, uint8_t source, bool onlyState2, int wornText);

 private:
  void PickFromSecondGrid(int x, int y);
};

// What differs between the two rare-jewel windows.
struct RareJewelKind {
  int32_t iJewelClass;
  int32_t iSuccessText[2];  // result codes 0 and 1
};

class RareJewelPanelBase : public ConversionPanel {
 public:
  RareJewelPanelBase(const ItemProcSpec& spec, const RareJewelKind& kind) : ConversionPanel(spec), m_kind(kind) {}

  // The value of rare option n on the item in input slot 0 (0 when the
  // slot is empty or the item is gone); the request reads it.
  int PickJewelFromCell(int option) override;
  int GetInputOptionValue(int option) { return PickJewelFromCell(option); }
  int IsInJewelSlot(int x, int y) { return InRect(m_rcMainSlot, x, y); }

  bool MainGridTakes(int defId) const override;
  bool SecondGridTakes(int defId) const override;
  void DropHeld(int x, int y) override;
  ItemProcRect ExtraRect() const override;
  // The answer: codes 0 and 1 in colour, then the four slots empty (the
  // held item stays) and the mailbox is ready again.
  void Poll() override;

  const RareJewelKind& Kind() const { return m_kind; }

 private:
  const RareJewelKind& m_kind;
};

class BCRareJewel2ItemPanel : public RareJewelPanelBase {
 public:
  BCRareJewel2ItemPanel();
};

class BCMakeRareJewel2ItemPanel : public RareJewelPanelBase {
 public:
  BCMakeRareJewel2ItemPanel();
};

int32_t OnRequestRareJewel2Item(intptr_t, intptr_t, BCButton*);
int32_t OnRequestMakeRareJewel2Item(intptr_t, intptr_t, BCButton*);
int32_t OnCloseRareJewel2ItemPanel(intptr_t, intptr_t, BCButton*);
int32_t OnCloseMakeRareJewel2ItemPanel(intptr_t, intptr_t, BCButton*);
