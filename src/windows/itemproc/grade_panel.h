// The grade-to-item window (85): one item below grade 400 that may be
// converted, and up to three materials 48358 or 48359. Its OK (after the
// question 1502) sends unit command 8026 with the item's bag reference and
// the materials' ids packed into the command's parameter bytes. Nothing is
// taken from the equipment pages (481, 462 on the 13000 page's equipment).
#pragma once

#include <cstdint>

#include "uimgr/requests/ui_requests.h"
#include "windows/itemproc/conversion_panels.h"

inline constexpr int GRADE2ITEM_PANEL_ID = 85;
inline constexpr uint32_t UNIT_CMD_GRADE2ITEM = 8026;
inline constexpr int GRADE2ITEM_MATERIALS = 3;

extern const ItemProcSpec g_grade2ItemSpec;
// The last send of command 8026 (at most one a second).
extern RequestThrottle g_grade2ItemSendTime;

// The 37 bytes of command 8026 (the body of message 201) into packet:
// tick, actor, then the item's u16 id, u8 cell and u8 source and the three
// u16 material ids at bytes 13 to 22, each written by its offset.
int MakeGrade2ItemPacket(uint8_t* packet, uint32_t tick, uint32_t actor, const ItemSlotRecord& item,
                         const ItemSlotRecord (&materials)[GRADE2ITEM_MATERIALS]);

class BCGrade2ItemPanel : public ConversionPanel {
 public:
  BCGrade2ItemPanel() : ConversionPanel(g_grade2ItemSpec) {}

  void Layout(int moveOnly) override;
  void OpenWith(int arg) override;
  void ResetSlots() override;
  void* GetExtraSlot() override { return nullptr; }
  int IsInResultSlot(int, int) override { return 0; }
  int IsInMaterialSlot(int x, int y, int index);
  void ClearMaterialSlots();

  // A main-bag item in state 2 is refused with 769.
  int JudgeGridPick(BCInvBag* bag, int column, int row, int defId) override;
  // Every worn item under the point adds a refusal line; nothing is taken.
  int OnPageItem(BCVoObject* item, int slot, uint8_t source) override;
  int OnCharPageInput2(int x, int y, void* unit, int handItemId) override;
  // The meca companion's page does nothing here.
  int OnCharPageInput4(int x, int y, void* unit, int handItemId) override;
  // The pattern's right release (the conversion family's own only passes
  // it on, also without a player).
  int OnRButtonUp(int x, int y) override { return ItemProcPanel::OnRButtonUp(x, y); }
  int TakeOnRightRelease(int x, int y, BCVoUnit* player) override;

  bool MainGridTakes(int defId) const override;
  bool SecondGridTakes(int defId) const override;
  void DropHeld(int x, int y) override;
  ItemProcRect ExtraRect() const override { return {}; }
  void Draw() override;
  void Poll() override;

  // The item may be converted: grade below 400 and the to-item flag.
  static bool IsMainItem(int defId);
  static bool IsMaterial(int defId);

  ItemSlotRecord m_materials[GRADE2ITEM_MATERIALS];
  ItemProcRect m_rcMaterials[GRADE2ITEM_MATERIALS];

 private:
  // The held item into its slot by its kind, wherever the pointer is.
  void PlaceByKind();
  bool m_bPage13000 = false;
};

int32_t OnGrade2ItemButton(intptr_t, intptr_t, BCButton*);
// The question's OK: 1 when it sent or the guard held it back.
int32_t OnRequestGrade2Item(intptr_t, intptr_t, BCButton*);
int32_t OnCloseGrade2ItemPanel(intptr_t, intptr_t, BCButton*);
