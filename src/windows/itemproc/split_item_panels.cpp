/*
 * Builds the constant specs that turn the shared item-processing base into the two split windows,
 * and hands their button clicks to the UI manager. Both specs come from one maker, so they differ
 * in panel id, name, accepted items and button table; the Dal spec is then adjusted for its second
 * edition. No request is sent here: the change button only opens a count box. Both windows share a
 * Poll that shields the held item from the base.
 */
#include "windows/itemproc/split_item_panels.h"

#include "core/util/item_id_family.h"
#include "objects/my_unit_holder.h"
#include "ui/button.h"
#include "uimgr/callbacks/forwarding_callbacks.h"
#include "uimgr/ui.h"

namespace {
constexpr int kHelpPage = 10;
// Codes 0..4 of the answer; any other code is text 55.
const int32_t kAnswerTexts[] = {464, 465, 54, 12, 393};

const ItemProcButtonRow kDalButtons[] = {
    {1, 237, 26, ".\\img\\inter\\common\\menu_x", OnCloseSplitDalPanel},
    {2, 15, 93, ".\\img\\inter\\common\\change", OnOpenSplitDalCountBox},
    {2, 15, 121, ".\\img\\inter\\common\\cancel", OnCloseSplitDalPanel},
};

// Used for the Dal window only. The rows pair .IMX paths with the sprite-file picture kind, while
// kDalButtons leaves the kind at its default. The last row passes kHelpPage as the argument of
// OnHelpPageButton.
const ItemProcButtonRow kDalKelButtons[] = {
    {1, 219, 5, ".\\img\\inter\\common\\menu_x.IMX", OnCloseSplitDalPanel, 0, BUTTON_PICTURE_SPRITE_FILE},
    {2, 96, 44, ".\\img\\inter\\common\\change.IMX", OnOpenSplitDalCountBox, 0, BUTTON_PICTURE_SPRITE_FILE},
    {2, 96, 68, ".\\img\\inter\\common\\cancel.IMX", OnCloseSplitDalPanel, 0, BUTTON_PICTURE_SPRITE_FILE},
    {1, 201, 5, ".\\img\\inter\\help\\question.IMX", OnHelpPageButton, kHelpPage, BUTTON_PICTURE_SPRITE_FILE},
};

const ItemProcButtonRow kMagicStoneButtons[] = {
    {1, 237, 26, ".\\img\\inter\\common\\menu_x", OnCloseSplitMagicStonePanel},
    {2, 15, 93, ".\\img\\inter\\common\\change", OnOpenSplitMagicStoneCountBox},
    {2, 15, 121, ".\\img\\inter\\common\\cancel", OnCloseSplitMagicStonePanel},
};

ItemProcSpec MakeSplitSpec(int panelId, const char* name, bool (*accept)(int), const ItemProcButtonRow* buttons,
                           int buttonCount) {
  ItemProcSpec spec;
  spec.iPanelId = panelId;
  spec.pszName = name;
  spec.iInputCount = 1;
  for (int edition = 0; edition < 2; ++edition) spec.rcInputs[edition][0] = {18, 13, 96, 90};
  spec.pfnAcceptGridItem = accept;
  spec.pagePolicy = ITEM_PROC_PAGE_IGNORE;
  spec.pButtons = buttons;
  spec.iButtonCount = buttonCount;
  // The third bag is drawn, but shows no tooltip and gives nothing.
  spec.uDrawFlags = ITEM_PROC_DRAW_SECOND_GRID;
  spec.bFailedFrameKeepsHidden = 1;
  // The table goes in with its length and a code is its position: code 2 gives text 54, code 3
  // gives text 12.
  spec.mailbox = ItemMakeMailbox(kAnswerTexts, CountOf(kAnswerTexts));
  return spec;
}

ItemProcSpec MakeSplitDalSpec() {
  ItemProcSpec spec =
      MakeSplitSpec(SPLIT_DAL_PANEL_ID, "BCSplitDalPanel", IsSplittableDalItemId, kDalButtons, CountOf(kDalButtons));
  // Must follow MakeSplitSpec, which writes one rectangle for both editions: entry 1 is replaced,
  // entry 0 keeps {18, 13, 96, 90}.
  spec.rcInputs[1][0] = {9, 9, 85, 84};
  spec.pKelButtons = kDalKelButtons;
  spec.iKelButtonCount = CountOf(kDalKelButtons);
  return spec;
}
}  // namespace

const ItemProcSpec g_splitDalSpec = MakeSplitDalSpec();
const ItemProcSpec g_splitMagicStoneSpec =
    MakeSplitSpec(SPLIT_MAGIC_STONE_PANEL_ID, "BCSplitMagicStonePanel", IsSplittableMagicStoneId, kMagicStoneButtons,
                  CountOf(kMagicStoneButtons));

// The right button takes nothing.
int SplitItemPanel::TakeOnRightRelease(int, int, BCVoUnit*) { return 1; }

// The copy is taken before the base call and written back after it; taken later, it would save a
// record that is already empty.
void SplitItemPanel::Poll() {
  // The base empties every record with a shown answer; the pointer keeps
  // what it carried.
  const ItemSlotRecord held = m_heldSlot;
  ItemProcPanel::Poll();
  m_heldSlot = held;
}

// The input slot is not looked at here; the click goes straight to the UI manager.
int32_t OnOpenSplitDalCountBox(intptr_t, intptr_t, BCButton*) {
  g_bcUI.OpenInputBox4();
  return 1;
}

int32_t OnCloseSplitDalPanel(intptr_t, intptr_t, BCButton*) {
  g_bcUI.CloseSplitDalPanel();
  return 1;
}

int32_t OnOpenSplitMagicStoneCountBox(intptr_t, intptr_t, BCButton*) {
  g_bcUI.OpenInputBox5();
  return 1;
}

int32_t OnCloseSplitMagicStonePanel(intptr_t, intptr_t, BCButton*) {
  g_bcUI.CloseSplitMagicStonePanel();
  return 1;
}
