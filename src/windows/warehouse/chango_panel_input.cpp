// The warehouse window's clicks: the equipment page, the main bag, the
// current warehouse page and the second bag. Each click asks the server for
// one move; the rules here only refuse what the server would refuse anyway,
// with the player's text.
#include "Share/unit/vo_unit.h"
#include "Share/unit_worn/unit_equip_rules.h"
#include "core/text/text_list.h"
#include "core/util/item_id_family.h"
#include "engine/input/input_facade.h"
#include "net/chat_msg_queue.h"
#include "objects/my_unit_holder.h"
#include "objects/vo_def_mgr.h"
#include "objects/vo_object.h"
#include "objects/vo_object_def.h"
#include "rules/player_unit_action.h"
#include "rules/tables/chango_inv.h"
#include "rules/tables/chango_page_keys.h"
#include "rules/tables/inv_bag.h"
#include "rules/tables/item_def_id_lists.h"
#include "rules/tables/unit_pd.h"
#include "ui/button.h"
#include "ui/message_menu.h"
#include "ui/toggle_button.h"
#include "uimgr/callbacks/ui_callbacks.h"
#include "uimgr/ui.h"
#include "windows/inventory/equip_slot_tables.h"
#include "windows/inventory/inv_item_requests.h"
#include "windows/social/gm_switches.h"
#include "windows/warehouse/chango_panel.h"
#include "windows/warehouse/chango_stack_move.h"

namespace {
constexpr int kKeyLeftAlt = 0x38;
constexpr int kKeyRightAlt = 0xB8;
constexpr int kTextNotStorable = 881;
constexpr int kTextWrongSecondBagKind = 813;
constexpr int kTextKindBound = 553;
constexpr int kTextBaitWhileFishing = 883;
constexpr int kTextRodWhileRiding = 793;
constexpr int kTextRodInAction = 797;
constexpr int kTextHoeInAction = 1125;
constexpr int kTextRodInStance = 798;
constexpr int kTextRodTakingStance = 799;
constexpr int kTextWeaponInSkill = 1003;
constexpr int kCmdFishing = 3011;
constexpr int kCmdTakingStance = 1013;
constexpr int kClassWeapon = 2;
constexpr int kClassFishingRod = 11;
constexpr int kClassBait = 12;
constexpr int kMecaSkillSlot = 11;

// An id without text prints nothing.
void SystemLine(int id) {
  if (const char* text = g_bcTextList.GetText(id)) AddSystemChatMsg(text);
}

// A sent move of the equipment page plays the click sound.
void Send(uint32_t code, uint32_t p1, uint32_t p2 = 0, uint32_t p3 = 0) {
  if (SendPlayerUnitAction(code, p1, p2, p3)) PlayButtonClickSound();
}

// A sent move of the three item grids plays the item sound; a packet that
// could not be built or sent plays none.
void SendGridMove(uint32_t code, uint32_t p1, uint32_t p2 = 0) {
  if (SendPlayerUnitAction(code, p1, p2, 0)) PlayInvSound(SOUND_UI_ITEM);
}

bool AltDown() { return IsKeyDown(kKeyLeftAlt) || IsKeyDown(kKeyRightAlt); }

// Stackable, not dated or timed by its kind or class.
bool IsStackMovable(BCVoObjectDef* def) {
  // A null definition answers false. Items refused here are quick-moved by their anchor cell,
  // while the accepted ones go by id and count through AskStackCount.
  if (def == nullptr || !def->IsStackable()) return false;
  const int kind = def->GetTradeKind();
  const int cls = def->GetItemClass();
  return kind != 3 && kind != 4 && cls != 8 && cls != 32;
}

// An empty slot or an unknown definition gives class 0, which matches none of the class constants,
// so callers can compare the result without a null test.
int ItemClass(BCVoObject* item) {
  if (item == nullptr) return 0;
  BCVoObjectDef* def = g_bcVoDefMgr.GetDef(uint32_t(item->m_iDefId));
  return def ? def->GetItemClass() : 0;
}

bool InAction(int cmd) { return cmd >= 4001 && cmd <= 4006; }

// An attack or skill runs: the command for the fighting kinds, the unit
// and its mount for the engineers.
bool SkillRuns(BCVoUnit* unit) {
  const int kind = unit->m_iDefId;
  if (kind == 10000 || kind == 10010) return IsSkillCmdActive(unit) != 0;
  return IsSkillCmdCode(unit->GetCmdCode()) != 0;
}

// The refusals of a held item going into a character equipment slot; 0
// when it may go.
int HandRefusal(BCVoUnit* unit, int hand, int slot) {
  // An id that is no item or has no definition is not refused here; the move is sent and the
  // server decides.
  if (!IsItemDefId(hand)) return 0;
  BCVoObjectDef* def = g_bcVoDefMgr.GetDef(uint32_t(hand));
  if (def == nullptr) return 0;
  const int cls = def->GetItemClass();
  const int cmd = unit->GetCmdCode();
  const bool rod = cls == kClassFishingRod;
  // The order settles which text the player sees when several rules apply: a rod held while riding
  // and in action reports riding (793), not the action (797). Slots other than 0 skip this whole
  // group.
  if (slot == 0) {
    if (rod && unit->HasCompanion()) return kTextRodWhileRiding;
    if (rod && InAction(cmd)) return kTextRodInAction;
    if (IsHoeQuestItemId(hand) && InAction(cmd)) return kTextHoeInAction;
    if (rod && unit->m_bStance != 0) return kTextRodInStance;
    if (rod && cmd == kCmdTakingStance) return kTextRodTakingStance;
  }
  // A weapon meant for slot 1 during a skill gives 1003; the same weapon meant for slot 5 gives 0.
  if ((slot == 0 || slot == 1) && cls == kClassWeapon && SkillRuns(unit)) return kTextWeaponInSkill;
  return 0;
}

// One equipment-page table's rows hit by the point; answers 0 when a
// refusal ended the page input.
int CharacterRowsInput(const SlotHitRow rows[], int count, int x, int y, BCVoUnit* unit, int hand, bool quick,
                       int page) {
  // For these two kinds a quick move tests storability before the running skill. With an
  // unstorable weapon worn during a skill they get text 881, where other kinds get 1003.
  const bool keeperFirst = unit->m_iDefId == 13000 || unit->m_iDefId == 13001;
  // Only a refusal leaves the loop early. After a sent move the remaining rows are still tested,
  // so rows that overlap at the point would each act.
  for (int i = 0; i < count; ++i) {
    const SlotHitRow& r = rows[i];
    if (!r.HitTest(x, y)) continue;
    int s = r.iSlot;
    if (r.byKind == SLOT_HIT_EQUIP) {
      // This stands before the hand test, so while the fishing command runs worn bait can be
      // neither replaced nor taken off.
      if (ItemClass(unit->GetEquip(s)) == kClassBait && unit->GetCmdCode() == kCmdFishing) {
        SystemLine(kTextBaitWhileFishing);
        return 0;
      }
      if (hand) {
        if (const int refusal = HandRefusal(unit, hand, s)) {
          SystemLine(refusal);
          return 0;
        }
        Send(CHANGO_ACT_WEAR_HAND, uint32_t(s));
        continue;
      }
      BCVoObject* item = unit->GetEquip(s);
      // With a two-handed item in slot 0, a click on the empty slot 1 counts as a click on slot 0.
      // Changing s as well as item matters, because the skill test and the sent slot number both
      // use s.
      if (item == nullptr && s == 1) {
        BCVoObject* first = unit->GetEquip(0);
        if (first && first->IsTwoHanded()) {
          item = first;
          s = 0;
        }
      }
      if (item == nullptr) continue;
      const bool weaponInSkill = (s == 0 || s == 1) && ItemClass(item) == kClassWeapon && SkillRuns(unit);
      const bool notStorable = IsChangoStorableSpecialItemId(item->m_iDefId);
      if (quick && keeperFirst && notStorable) {
        SystemLine(kTextNotStorable);
        return 0;
      }
      if (weaponInSkill) {
        SystemLine(kTextWeaponInSkill);
        return 0;
      }
      if (!quick) {
        Send(CHANGO_ACT_TAKE_EQUIP, uint32_t(s));
        continue;
      }
      // A plain click has already been sent without this test; only a move straight to a warehouse
      // page needs a storable item.
      if (notStorable) {
        SystemLine(kTextNotStorable);
        return 0;
      }
      // A failed key check sends nothing but is no refusal: the loop goes on and the function can
      // still answer 1.
      if (BCVoUnit::CheckChangoPageKey(unit, page)) Send(CHANGO_ACT_EQUIP_TO_PAGE, uint32_t(s), uint32_t(page));
      continue;
    }
    // Body slots take the held item without HandRefusal, whose rules concern equipment slots only.
    if (hand) {
      Send(CHANGO_ACT_WEAR_HAND, uint32_t(s));
      continue;
    }
    BCVoObject* part = unit->GetBodyCompo(s);
    if (part == nullptr) continue;
    if (!quick) {
      Send(CHANGO_ACT_TAKE_BODY, uint32_t(s));
      continue;
    }
    if (IsChangoStorableSpecialItemId(part->m_iDefId)) {
      SystemLine(kTextNotStorable);
      return 0;
    }
    if (BCVoUnit::CheckChangoPageKey(unit, page)) Send(CHANGO_ACT_BODY_TO_PAGE, uint32_t(s), uint32_t(page));
  }
  // This is also the answer when no row was hit, which lets EquipPageInput go on to the
  // companion's rows.
  return 1;
}

// Follows the same pattern as CharacterRowsInput, but answers nothing because no further table
// comes after it. Skills are tested on unit, the player, while items are read from companion.
void CompanionRowsInput(const SlotHitRow rows[], int count, bool meca, int x, int y, BCVoUnit* unit,
                        BCVoUnit* companion, int hand, bool quick, int page) {
  for (int i = 0; i < count; ++i) {
    const SlotHitRow& r = rows[i];
    if (!r.HitTest(x, y)) continue;
    const int s = r.iSlot;
    // Only equipment rows count, so a body slot that is also numbered 0 or 11 is not held back by
    // a running skill.
    const bool mecaSkillSlot = meca && r.byKind == SLOT_HIT_EQUIP && (s == 0 || s == kMecaSkillSlot);
    if (hand) {
      if (mecaSkillSlot) {
        BCVoObjectDef* def = g_bcVoDefMgr.GetDef(uint32_t(hand));
        if (def && def->GetItemClass() == kClassWeapon && IsSkillCmdActive(unit)) {
          SystemLine(kTextWeaponInSkill);
          return;
        }
      }
      Send(CHANGO_ACT_COMPANION_WEAR_HAND, uint32_t(s));
      continue;
    }
    const bool equip = r.byKind == SLOT_HIT_EQUIP;
    // The row's kind chooses the array that s indexes, and must choose the matching action code
    // below, since the same number names a different part in each.
    BCVoObject* item = equip ? companion->GetEquip(s) : companion->GetBodyCompo(s);
    if (item == nullptr) continue;
    if (mecaSkillSlot && ItemClass(item) == kClassWeapon && IsSkillCmdActive(unit)) {
      SystemLine(kTextWeaponInSkill);
      return;
    }
    if (!quick) {
      Send(equip ? CHANGO_ACT_COMPANION_TAKE_EQUIP : CHANGO_ACT_COMPANION_TAKE_BODY, uint32_t(s));
      continue;
    }
    if (IsChangoStorableSpecialItemId(item->m_iDefId)) {
      SystemLine(kTextNotStorable);
      return;
    }
    if (BCVoUnit::CheckChangoPageKey(unit, page))
      Send(equip ? CHANGO_ACT_COMPANION_EQUIP_TO_PAGE : CHANGO_ACT_COMPANION_BODY_TO_PAGE, uint32_t(s), uint32_t(page));
  }
}

// The stack move's count question, or at once in power-user mode.
void AskStackCount(int id, int count, int direction, int page, uint32_t powerUserAction) {
  // The move is recorded before the box opens because the box's OK callback reads it from here.
  g_changoStackMove = {id, count, direction, page};
  // Power-user mode sends the full count at once, without box or sound; a count of 0 sends
  // nothing.
  if (g_bGmPowerUser) {
    if (count > 0) SendPlayerUnitAction(powerUserAction, uint32_t(id), uint32_t(count), uint32_t(page));
    return;
  }
  g_bcUI.ChangoOpenStorageBox();
  g_bcUI.CloseBalloonMenu();
}
}  // namespace

// Kinds without an equipment table are ignored. A refusal on the character's rows ends the page
// input, but the caller still goes on to test the grids.
void BCChangoPanel::EquipPageInput(int x, int y, BCVoUnit* player, int hand, int quick) {
  const int table = EquipTableOfPlayerKind(player->m_iDefId);
  if (table < 0) return;
  SlotHitRow rows[EQUIP_TABLE_MAX_ROWS];
  int n = BuildEquipTable(EquipTableKind(table), 0, X2(), Y2(), EQUIP_TABLE_FOR_PAGE, rows);
  if (!CharacterRowsInput(rows, n, x, y, player, hand, quick != 0, m_iPage)) return;
  BCVoUnit* companion = nullptr;
  if (!HasCompanionPage(player, &companion)) return;
  const int companionTable = CarrierTableOf(player->m_iDefId, companion->m_iDefId);
  n = BuildEquipTable(EquipTableKind(companionTable), 0, X2(), CompanionY(), EQUIP_TABLE_FOR_PAGE, rows);
  CompanionRowsInput(rows, n, companionTable == EQUIP_TABLE_MECA, x, y, player, companion, hand, quick != 0, m_iPage);
}

// Answers 0 when the window is hidden, the player's data is not there or a grid move was refused,
// and 1 when the click ran through. A refusal that returns early also keeps the click from the
// buttons and tabs.
int BCChangoPanel::OnButtonLButtonUp(int x, int y, int right) {
  if (!m_bVisible) return 0;
  // An open box takes every left click and its answer is returned; a right click passes it by and
  // reaches the grids.
  if (!right) {
    if (BCMoneyInputBox* box = OpenBox()) return box->OnLButtonUp(x, y);
  }
  BCVoUnit* player = g_bcMyUnit.GetUnit();
  if (player == nullptr || player->m_unitPD == nullptr) return 0;
  BCInvBag* mainBag = &player->m_unitPD->m_mainBag;
  BCInvBag* secondBag = &player->m_unitPD->m_bag2;
  BCChangoInv* store = &player->m_unitPD->m_chango;
  const int hand = mainBag->m_wHandDefId;
  // A right click and a left click with Alt held mean the same: move the item straight between
  // containers instead of through the hand.
  const bool quick = right != 0 || AltDown();
  const int page = m_iPage;
  // Tested once for the moves into the page, from the hand or either bag. Taking out of the page
  // does not ask for it.
  const bool unlocked = ChangoPageUnlocked(page, mainBag, secondBag) != 0;

  BCVoObjectDef* handDef = hand ? g_bcVoDefMgr.GetDef(uint32_t(hand)) : nullptr;
  // A held item with a known definition reaches the equipment slots only if its flag is 1; an
  // empty hand and an unknown item get there too.
  if (hand == 0 || handDef == nullptr || handDef->GetItemFlagT() == 1) EquipPageInput(x, y, player, hand, quick);

  int c = -1, r = -1;
  if (IsInInvGrid(x, y) && GetInvCellAt(x, y, &c, &r)) {
    if (hand) {
      // Putting down sends the clicked cell: column 3 of row 2 is 3 + 2 * INV_BAG_COLUMNS.
      SendGridMove(CHANGO_ACT_PUT_MAIN, uint32_t(c + INV_BAG_COLUMNS * r));
    } else {
      int anchor = -1, id = 0;
      if (mainBag->GetItemAt(c, r, &anchor, &id)) {
        BCVoObjectDef* def = g_bcVoDefMgr.GetDef(uint32_t(id));
        if (!quick) {
          // Picking up sends the anchor, so a click on any cell of a large item names the same
          // item.
          SendGridMove(CHANGO_ACT_PICK_MAIN, uint32_t(anchor));
        } else if (def == nullptr) {
          // An item without a definition is left where it is.
        } else if (IsStackMovable(def)) {
          if (unlocked) AskStackCount(id, mainBag->CountItem(id), CHANGO_DIR_FROM_MAIN, page, CHANGO_ACT_STACK_TO_PAGE);
        } else if (IsChangoStorableSpecialItemId(id)) {
          SystemLine(kTextNotStorable);
          return 0;
        } else if (unlocked) {
          SendGridMove(CHANGO_ACT_MAIN_TO_PAGE, uint32_t(anchor), uint32_t(page));
        }
      }
    }
  } else if (IsInChangoGrid(x, y) && GetChangoCellAt(x, y, &c, &r)) {
    if (hand) {
      // This comes before the lock test, so an unstorable item gets its text even on a locked
      // page.
      if (IsChangoStorableSpecialItemId(hand)) {
        SystemLine(kTextNotStorable);
        return 0;
      }
      if (unlocked) SendGridMove(CHANGO_ACT_PUT_PAGE, uint32_t(c + CHANGO_GRID_COLUMNS * r), uint32_t(page));
    } else {
      int anchor = -1, id = 0;
      if (store->GetItemAt(c, r, &anchor, uint32_t(page), &id)) {
        BCVoObjectDef* def = g_bcVoDefMgr.GetDef(uint32_t(id));
        // Unlike in the two bags, an item without a definition is still moved out on a quick
        // click, and it skips the kind test below.
        if (quick && def == nullptr) {
          SendGridMove(CHANGO_ACT_PAGE_TO_MAIN, uint32_t(anchor), uint32_t(page));
        } else if (!ChangoKindMayTake(id, player->m_iDefId)) {
          g_bcUI.ShowMsgBox(g_bcTextList.GetText(kTextKindBound), MESSAGE_TYPE_OK, OnMsgBoxClose, nullptr, 0, 0, 0, 0,
                            0, 0);
          return 0;
        } else if (!quick) {
          SendGridMove(CHANGO_ACT_PICK_PAGE, uint32_t(anchor), uint32_t(page));
        } else if (IsStackMovable(def)) {
          AskStackCount(id, store->CountItem(id, uint32_t(page)), CHANGO_DIR_TO_MAIN, page, CHANGO_ACT_STACK_TO_MAIN);
        } else {
          SendGridMove(CHANGO_ACT_PAGE_TO_MAIN, uint32_t(anchor), uint32_t(page));
        }
      }
    }
  } else if (IsInBagGrid(x, y) && GetBagCellAt(x, y, &c, &r)) {
    if (hand) {
      // The trade kind has to be read here, so an unknown held item stops the click; the main bag
      // sends the move without looking at the definition.
      if (handDef == nullptr) return 0;
      if (handDef->GetTradeKind() == 0) {
        SystemLine(kTextWrongSecondBagKind);
        return 0;
      }
      SendGridMove(CHANGO_ACT_PUT_SECOND, uint32_t(c + INV_BAG_COLUMNS * r));
    } else {
      int anchor = -1, id = 0;
      if (secondBag->GetItemAt(c, r, &anchor, &id)) {
        BCVoObjectDef* def = g_bcVoDefMgr.GetDef(uint32_t(id));
        if (!quick) {
          SendGridMove(CHANGO_ACT_PICK_SECOND, uint32_t(anchor));
        } else if (def == nullptr) {
          // An item without a definition is left where it is.
        } else if (IsStackMovable(def)) {
          // On a locked page the quick move sends nothing, and the click still counts as handled.
          if (unlocked)
            AskStackCount(id, secondBag->CountItem(id), CHANGO_DIR_FROM_SECOND, page, CHANGO_ACT_SECOND_STACK_TO_PAGE);
        } else if (IsChangoStorableSpecialItemId(id)) {
          SystemLine(kTextNotStorable);
          return 0;
        } else if (unlocked) {
          SendGridMove(CHANGO_ACT_SECOND_TO_PAGE, uint32_t(anchor), uint32_t(page));
        }
      }
    }
  }

  // Buttons and tabs get left clicks only. They get them even after a grid has acted, so each must
  // do its own hit test.
  if (right) return 1;
  for (BCButton* button : m_apButtons)
    if (button) button->OnLButtonUp(x, y);
  for (BCToggleButton* tab : m_pPageTab)
    if (tab) tab->OnLButtonUp(x, y);
  return 1;
}
