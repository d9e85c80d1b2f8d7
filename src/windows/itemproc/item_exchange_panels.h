// The two one-item exchanges answered through g_itemMakeResult: the
// rare-option exchange (41, request 142 through
// BCUI::RequestExchangeRareOption) and the grade exchange (40, request 140
// through BCUI::RequestExchangeGradeItem). One bag item goes into the slot;
// the equipment pages only say that worn items cannot be taken. Poll shows
// the answer's text and empties the slot but keeps a staged item.
#pragma once

#include <cstdint>

#include "windows/itemproc/item_proc_panel.h"

inline constexpr int EXCHANGE_GRADE_ITEM_PANEL_ID = 40;
inline constexpr int EXCHANGE_RARE_OPTION_PANEL_ID = 41;
inline constexpr uint16_t MSG_REQ_ITEMOP_GRADE = 140;
inline constexpr uint16_t MSG_REQ_ITEMOP_RARE_OPTION = 142;
// The bag mark (expiry kind) that locks an item against both exchanges.
inline constexpr int ITEM_EXCHANGE_LOCKED_MARK = 2;

extern const ItemProcSpec g_exchangeRareOptionSpec;
extern const ItemProcSpec g_exchangeGradeItemSpec;

// The grade exchange's test of an item by its definition: grade below 400
// and process kind exactly 1.
bool GradeExchangeAcceptsDef(int defId);
// The rare-option exchange's test of a bag item by its id and options.
bool RareExchangeAccepts(int defId, const uint8_t* options);

class ItemExchangePanel : public ItemProcPanel {
 public:
  explicit ItemExchangePanel(const ItemProcSpec& spec) : ItemProcPanel(spec) {}
  // The base's answer, then the staged item put back: only the main and
  // input records empty.
  void Poll() override;
  // The meca companion page takes nothing here.
  int OnCompanionPageInput1(int, int, int, void*, int) override { return 1; }
  int OnCompanionPageInput2(int, int, int, void*, int) override { return 1; }
};

class BCExchangeRareOptionPanel : public ItemExchangePanel {
 public:
  BCExchangeRareOptionPanel() : ItemExchangePanel(g_exchangeRareOptionSpec) {}
  // Every layout also empties the records.
  void Layout(int moveOnly) override;
  int JudgeGridPick(BCInvBag* bag, int column, int row, int defId) override;
  int OnPageItem(BCVoObject* item, int slot, uint8_t source) override;
  // A held 49701-49704 item keeps the click off the page.
  bool HandLetsPageClick(int handItemId) override;
};

class BCExchangeGradeItemPanel : public ItemExchangePanel {
 public:
  BCExchangeGradeItemPanel() : ItemExchangePanel(g_exchangeGradeItemSpec) {}
  int JudgeGridPick(BCInvBag* bag, int column, int row, int defId) override;
  bool AcceptsHeld(const ItemSlotRecord& held) override { return GradeExchangeAcceptsDef(held.iItemId); }
  int OnPageItem(BCVoObject* item, int slot, uint8_t source) override;
};
