// Feeds random answer records and UI events into every registered
// item-processing window (the base's Poll, its slot records, mouse, draw
// and tooltip passes, and the window's request), under ASan and UBSan, with
// random item ids that mostly have no definition. After a poll of a shown
// window its mailbox holds nothing; no record is read outside its source.
// Each input is a run of steps, a step's first byte choosing it:
//   0: answer: window byte, 9-byte mailbox record (code, value, before,
//      after)
//   1: poll every window
//   2: slot: window byte, slot byte (255 the held item, 254 creature slot
//      B), 13-byte record
//   3: mouse: kind byte (left up, right up, left down, move), x and y (u16)
//   4: open: window byte, argument byte (255 opens with 1000, the item-use
//      mode); 5: close: window byte
//   6: the pointer (u16, u16); after the last step every shown window is
//      drawn with its tooltip there, once per input
//   7: a window's request: window byte (255: every window's in turn), a
//      count (i32)
//   8: the card trade answer as UI event 65: code byte, value (i32)
//   9: the card merge answer as UI event 54: code byte, value and count
//      (i32, i32); or, with the code byte 127, UI event 62 with sub-code 127
//  10: the magic-stone notice as UI event 69: stone id, first and second
//      count (i32, i32, i32), mostly ids off the ladder
//  11: a grade window's answer: window byte (even 46, odd 47), a length
//      byte (0..9) and a 9-byte record, once straight with that length and
//      once as UI event 60 or 63
//  12: a merge answer: kind byte (even 151's UI event 52, odd 511's 53),
//      code byte, item id and value (i32, i32)
//  13: a creature item: cell byte, item byte (even: the creature item,
//      odd: the level-copy material), the cell's 22-byte creature record
// Later windows add a row to kWindows. The card windows answer through UI
// events, not a mailbox.
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "Share/unit/vo_unit.h"
#include "core/state/app_globals.h"
#include "core/state/main_window_state.h"
#include "core/text/text_list.h"
#include "engine/image/image.h"
#include "fuzz/fuzz_null_device.h"
#include "fuzz/fuzz_support.h"
#include "net/chat_msg_queue.h"
#include "objects/equipment_def.h"
#include "objects/my_unit_holder.h"
#include "objects/vo_def_mgr.h"
#include "objects/vo_unit_def.h"
#include "rules/tables/inv_bag.h"
#include "rules/tables/item_value_set.h"
#include "rules/tables/unit_pd.h"
#include "ui/button.h"
#include "ui/input_box_pictures.h"
#include "ui/message_menu.h"
#include "ui/text_input_mgr.h"
#include "uimgr/boxes/ui_box_actions.h"
#include "uimgr/callbacks/ui_button_callbacks.h"
#include "uimgr/input/ui_locks.h"
#include "uimgr/panel_results.h"
#include "uimgr/ui.h"
#include "uimgr/ui_event.h"
#include "windows/itemproc/card_trade_panel.h"
#include "windows/itemproc/conversion_panels.h"
#include "windows/itemproc/copy_item_panels.h"
#include "windows/itemproc/copy_sohwansu_level_panel.h"
#include "windows/itemproc/crystal_panel.h"
#include "windows/itemproc/exchange_card_panel.h"
#include "windows/itemproc/exchange_hoe_quest_panel.h"
#include "windows/itemproc/exchange_pumpkin_mask2_scroll_panel.h"
#include "windows/itemproc/exchange_rainbow_dal_panel.h"
#include "windows/itemproc/exchange_world_cup_flag_panel.h"
#include "windows/itemproc/grade_panel.h"
#include "windows/itemproc/item_exchange_panels.h"
#include "windows/itemproc/jewel2item_panel.h"
#include "windows/itemproc/joker_marble_panel.h"
#include "windows/itemproc/make_400_item_panel.h"
#include "windows/itemproc/make_500_item_panels.h"
#include "windows/itemproc/make_hero_tears_panel.h"
#include "windows/itemproc/make_rainbow_panel.h"
#include "windows/itemproc/merge_2jewel_panel.h"
#include "windows/itemproc/merge_card_panel.h"
#include "windows/itemproc/merge_item_panel.h"
#include "windows/itemproc/merge_jup_panel.h"
#include "windows/itemproc/merge_magic_stone_panel.h"
#include "windows/itemproc/merge_rainbow_panel.h"
#include "windows/itemproc/repair_item_panel.h"
#include "windows/itemproc/seasonal_exchange_panels.h"
#include "windows/itemproc/sohwansu_buhwal_panel.h"
#include "windows/itemproc/sohwansu_jinhwa_panels.h"
#include "windows/itemproc/split_card_panel.h"
#include "windows/itemproc/split_item_panels.h"
#include "windows/itemproc/split_yongbi_panels.h"

namespace {

struct WindowRow {
  ItemProcPanel* (*make)();
  // The window's request (its action button's road) with a count.
  void (*request)(int count);
};

const WindowRow kWindows[] = {
    {[]() -> ItemProcPanel* { return new BCSplitCardPanel; }, [](int count) { RequestSplitCard(count, 0, nullptr); }},
    {[]() -> ItemProcPanel* { return new BCCardTradePanel; }, [](int) { g_bcUI.RequestCardTrade(); }},
    {[]() -> ItemProcPanel* { return new BCMergeCardPanel; },
     [](int count) {
       // The count mode's box holds the count as text.
       if (auto* w = dynamic_cast<BCMergeCardPanel*>(g_bcUI.GetPanel(MERGE_CARD_PANEL_ID))) {
         w->OpenCountBox(0);
         if (w->m_countBox.m_pInput1) w->m_countBox.m_pInput1->SetText(std::to_string(count).c_str());
       }
       g_bcUI.RequestMergeCard(count & 1);
     }},
    {[]() -> ItemProcPanel* { return new BCRepairItemPanel; }, [](int) { g_bcUI.RequestRepairItem(); }},
    {[]() -> ItemProcPanel* { return new BCExchangeRareOptionPanel; }, [](int) { g_bcUI.RequestExchangeRareOption(); }},
    {[]() -> ItemProcPanel* { return new BCExchangeGradeItemPanel; }, [](int) { g_bcUI.RequestExchangeGradeItem(); }},
    {[]() -> ItemProcPanel* { return new BCSplitYongbiPanel; }, [](int) { OnSplitYongbiButton(0, 0, nullptr); }},
    {[]() -> ItemProcPanel* { return new BCSplitYongbiToChoboYongbiPanel; },
     [](int) { OnSplitYongbiToChoboYongbiButton(0, 0, nullptr); }},
    // The copy windows: the button, then (for an odd count) the yes of a
    // question it asked.
    {[]() -> ItemProcPanel* { return new BCCopyJewelPanel; },
     [](int count) {
       OnCopyJewelButton(0, 0, nullptr);
       if (count & 1) OnCopyJewelRemoteConfirm(0, 0, nullptr);
     }},
    {[]() -> ItemProcPanel* { return new BCCopyRarePanel; }, [](int count) { g_bcUI.RequestCopyRare(!(count & 1)); }},
    {[]() -> ItemProcPanel* { return new BCCopyItemGradePanel; },
     [](int count) { g_bcUI.RequestCopyItemGrade(!(count & 1)); }},
    {[]() -> ItemProcPanel* { return new BCMergeItemPanel; }, [](int) { OnMergeItemButton(0, 0, nullptr); }},
    // The magic-stone merge: the button (the number box in count mode),
    // then the box's OK with the count as typed.
    {[]() -> ItemProcPanel* { return new BCMergeMagicStonePanel; },
     [](int count) {
       OnMergeMagicStoneClick(0, 0, nullptr);
       RequestMergeMagicStone(count, 0, nullptr);
     }},
    // The jewel merge: mode 0's action, then the count box's OK.
    {[]() -> ItemProcPanel* { return new BCMerge2JewelPanel; },
     [](int count) {
       OnMerge2JewelAction(0, 0, nullptr);
       if (auto* w = dynamic_cast<BCMerge2JewelPanel*>(g_bcUI.GetPanel(MERGE_2JEWEL_PANEL_ID))) {
         w->ShowCountBox();
         if (w->m_countBox.m_pInput1) w->m_countBox.m_pInput1->SetText(std::to_string(count).c_str());
       }
       OnMerge2JewelCountOk(0, 0, nullptr);
     }},
    {[]() -> ItemProcPanel* { return new BCMake400ItemPanel; }, [](int) { OnMake400ItemButton(0, 0, nullptr); }},
    {[]() -> ItemProcPanel* { return new BCMake500ToHeroTearsPanel; },
     [](int) { OnMake500ToHeroTearsButton(0, 0, nullptr); }},
    // The three exchanges of message 57 share g_eventExchangeResult; the
    // swim window also gets its Enter key.
    {[]() -> ItemProcPanel* { return new BCExchangeCardPanel; }, [](int) { g_bcUI.RequestExchangeCard(); }},
    {[]() -> ItemProcPanel* { return new BCExchangeSanta2XMasMarblePanel; },
     [](int) { g_bcUI.RequestExchangeSanta2XMasMarble(); }},
    {[]() -> ItemProcPanel* { return new BCExchangeSwim2BigWaterMelonPanel; },
     [](int count) {
       if (BCPanel* w = g_bcUI.GetPanel(EXCHANGE_SWIM_PANEL_ID)) w->OnKeyDown(count & 1 ? 13 : count & 0xFF);
       g_bcUI.RequestExchangeSwim2BigWaterMelon();
     }},
    {[]() -> ItemProcPanel* { return new BCRareJewel2ItemPanel; }, [](int) { OnRequestRareJewel2Item(0, 0, nullptr); }},
    {[]() -> ItemProcPanel* { return new BCMakeRareJewel2ItemPanel; },
     [](int) { OnRequestMakeRareJewel2Item(0, 0, nullptr); }},
    {[]() -> ItemProcPanel* { return new BCJewel2ItemPanel; }, [](int) { OnJewel2ItemButton(0, 0, nullptr); }},
    {[]() -> ItemProcPanel* { return new BCJokerLuckyMarbleItemPanel; },
     [](int) { OnJokerLuckyMarbleAction(0, 0, nullptr); }},
    {[]() -> ItemProcPanel* { return new BCMakeRainbowItemPanel; },
     [](int) { OnMakeRainbowItemButton(0, 0, nullptr); }},
    {[]() -> ItemProcPanel* { return new BCCrystal2ItemPanel; }, [](int) { OnRequestCrystal2Item(0, 0, nullptr); }},
    // The exchanges that name what the player receives: the rainbow-Dal
    // count box's OK with the count typed; the pumpkin-mask and world-cup
    // flag change buttons.
    {[]() -> ItemProcPanel* { return new BCExchangeRainbowDalPanel; },
     [](int count) {
       g_bcUI.OpenInputBox3();
       if (TextInputMgr* input = g_bcUI.m_inputBox[3].m_pInput1) input->SetText(std::to_string(count).c_str());
       ConfirmRainbowDalCount(0, 0, nullptr);
     }},
    {[]() -> ItemProcPanel* { return new BCExchangePumpkinMask2ScrollPanel; },
     [](int) { OnRequestExchangePumpkinMask2Scroll(0, 0, nullptr); }},
    {[]() -> ItemProcPanel* { return new BCExchangeWorldCupFlagPanel; },
     [](int) { OnRequestExchangeWorldCupFlag(0, 0, nullptr); }},
    // The hoe hand-in: the question, then its yes (quest 0 has no
    // definition here, so nothing is sent).
    {[]() -> ItemProcPanel* { return new BCExchangeHoeQuestPanel; },
     [](int) {
       OnExchangeHoeQuestButton(0, 0, nullptr);
       OnExchangeHoeQuestConfirm(0, 0, nullptr);
     }},
    // The grade window: the question, then its OK.
    {[]() -> ItemProcPanel* { return new BCGrade2ItemPanel; },
     [](int) {
       OnGrade2ItemButton(0, 0, nullptr);
       OnRequestGrade2Item(0, 0, nullptr);
     }},
    // The count merges: the action button (the count box in count mode),
    // then the box's OK with the count as typed.
    {[]() -> ItemProcPanel* { return new BCMergeRainbowPanel; },
     [](int count) {
       auto* w = dynamic_cast<BCMergeRainbowPanel*>(g_bcUI.GetPanel(MERGE_RAINBOW_PANEL_ID));
       if (w == nullptr) return;
       if (w->m_apButtons[1]) w->m_apButtons[1]->m_pfnLCallback(0, 0, w->m_apButtons[1]);
       if (w->m_countBox.m_pInput1) w->m_countBox.m_pInput1->SetText(std::to_string(count).c_str());
       OnMergeRainbowCountOk(0, 0, nullptr);
     }},
    {[]() -> ItemProcPanel* { return new BCMergeJupPanel; },
     [](int count) {
       auto* w = dynamic_cast<BCMergeJupPanel*>(g_bcUI.GetPanel(MERGE_JUP_PANEL_ID));
       if (w == nullptr) return;
       if (w->m_apButtons[1]) w->m_apButtons[1]->m_pfnLCallback(0, 0, w->m_apButtons[1]);
       if (w->m_countBox.m_pInput1) w->m_countBox.m_pInput1->SetText(std::to_string(count).c_str());
       OnRequestMergeJup(0, 0, nullptr);
     }},
    // The splits: the UI manager's request with the count its box holds.
    {[]() -> ItemProcPanel* { return new BCSplitDalPanel; }, [](int) { g_bcUI.RequestSplitDal(); }},
    {[]() -> ItemProcPanel* { return new BCSplitMagicStonePanel; }, [](int) { g_bcUI.RequestSplitMagicStone(); }},
    // The summoned-creature windows: both evolutions, the revival (its
    // button, which remembers the waiting box) and the level copy (odd
    // counts from the item's route).
    {[]() -> ItemProcPanel* { return new BCSohwansuJinhwaPanel; }, [](int) { g_bcUI.RequestSohwansuJinhwa(); }},
    {[]() -> ItemProcPanel* { return new BCSohwansuRJinhwaPanel; }, [](int) { g_bcUI.RequestSohwansuRJinhwa(); }},
    {[]() -> ItemProcPanel* { return new BCSohwansuBuhwalPanel; },
     [](int) {
       if (auto* w = dynamic_cast<BCSohwansuBuhwalPanel*>(g_bcUI.GetPanel(SOHWANSU_BUHWAL_PANEL_ID))) w->Revive();
     }},
    {[]() -> ItemProcPanel* { return new BCCopySohwansuLevelPanel; },
     [](int count) {
       if (count & 1)
         if (auto* copy = dynamic_cast<BCCopySohwansuLevelPanel*>(g_bcUI.GetPanel(COPY_SOHWANSU_LEVEL_PANEL_ID)))
           if (!copy->m_bVisible) copy->OpenFromItem();
       OnCopySohwansuLevelButton(0, 0, nullptr);
     }},
    // (Keep the two grade windows last: the seeds name them by position.)
    // The grade windows: the change button with the count as its grade,
    // then the fast button and the chooser's OK with the count chosen.
    {[]() -> ItemProcPanel* { return new BCMake500ItemPanel; },
     [](int count) {
       SendMake500Request(count, 0, nullptr);
       OnMake500FastButton(0, 0, nullptr);
       if (auto* w = dynamic_cast<BCGradeChangePanel*>(g_bcUI.GetPanel(MAKE_500_ITEM_PANEL_ID)))
         w->m_gradeBox.SelectListValue(count, 0);
       OnMake500GradeOk(0, 0, nullptr);
     }},
    {[]() -> ItemProcPanel* { return new BCMake500To400ItemPanel; },
     [](int count) {
       SendMake500To400Request(count, 0, nullptr);
       OnMake500To400FastButton(0, 0, nullptr);
       OnMake500To400GradeOk(0, 0, nullptr);
       OnMake500To400GradeCancel(0, 0, nullptr);
     }},
};
constexpr int kWindowCount = int(sizeof kWindows / sizeof kWindows[0]);

std::vector<std::unique_ptr<ItemProcPanel>> g_windows;
BCVoUnit* g_pMe = nullptr;
// Pictures loaded once and held for the run (see LLVMFuzzerInitialize);
// never destroyed, so the leak check at exit still sees them held.
std::vector<BCImage*>& g_keptPictures = *new std::vector<BCImage*>;

int32_t I32(const uint8_t* p) {
  int32_t v;
  std::memcpy(&v, p, 4);
  return v;
}
uint16_t U16(const uint8_t* p) { return uint16_t(p[0] | p[1] << 8); }

// A 2 x 2 32-bit TGA: the card trade window and the count box need a
// picture that loads.
std::string TinyTga() {
  std::string t(18, '\0');
  t[2] = 2;
  t[12] = 2;
  t[14] = 2;
  t[16] = 32;
  t[17] = 0x28;
  return t + std::string(16, char(0x80));
}

void ResetMailbox(ItemProcPanel* w) {
  if (PanelResult* result = w->Spec().mailbox.pResult) *result = PanelResult{};
}

std::vector<std::string> Seeds() {
  std::string s;
  s += std::string{char(4), char(0), char(0)};
  s += std::string{char(0), char(0), char(2)} + std::string("\x01\0\0\0\x05\0\x06\0", 8);
  s += std::string(1, char(1));
  s += std::string{char(2), char(0), char(0)} + std::string("\x90\xbb\0\0\0\0\0\0\x15\0\0\0\0", 13);
  s += std::string{char(2), char(0), char(0)} + std::string("\x90\xbb\0\0\0\0\0\0\xff\x7f\0\0\x03", 13);
  s += std::string{char(7), char(255)} + std::string("\x01\0\0\0", 4);
  s += std::string{char(6), char(100), char(0), char(100), char(0)};
  s += std::string{char(0), char(0), char(7)} + std::string("\xe7\x03\0\0\0\0\0\0", 8);
  s += std::string(1, char(1));
  // The card windows: open both, an answer of each, a request of each.
  s += std::string{char(4), char(1), char(1), char(4), char(2), char(1)};
  s += std::string{char(8), char(0)} + std::string("\x8f\xbb\0\0", 4);
  s += std::string{char(9), char(4)} + std::string("\x90\xbb\0\0\x03\0\0\0", 8);
  s += std::string{char(9), char(127)} + std::string(8, '\0');
  s += std::string{char(7), char(255)} + std::string("\x02\0\0\0", 4);
  // The copy windows (rows 8 to 10): the item-use opening, slots from both
  // bags and a page, a request of each, an answer of 52.
  s += std::string{char(4), char(8), char(255), char(4), char(9), char(0), char(4), char(10), char(0)};
  s += std::string{char(2), char(8), char(0)} + std::string("\x6b\xbf\0\0\0\0\0\0\x05\0\0\0\x03", 13);
  s += std::string{char(2), char(9), char(1)} + std::string("\x41\x9c\0\0\0\0\0\0\x07\0\0\0\x01", 13);
  s += std::string{char(3), char(1)} + std::string("\x80\0\x40\0", 4);
  s += std::string{char(7), char(255)} + std::string("\x01\0\0\0", 4);
  s += std::string{char(0), char(9), char(0)} + std::string("\x01\0\0\0\0\0\0\0", 8);
  s += std::string(1, char(1));
  s += std::string{char(6), char(90), char(1), char(60), char(1)};
  // The merge windows (rows 12 and 13): count mode, a stone and a jewel,
  // a request, and the notice of the top stone and of a stray id.
  s += std::string{char(4), char(12), char(1), char(4), char(13), char(1)};
  s += std::string{char(2), char(12), char(0)} + std::string("\xb2\xc1\0\0\0\0\0\0\x15\0\0\0\0", 13);
  s += std::string{char(2), char(13), char(1)} + std::string("\x84\xbb\0\0\0\0\0\0\x15\0\0\0\0", 13);
  s += std::string{char(7), char(255)} + std::string("\x02\0\0\0", 4);
  s += std::string{char(10)} + std::string("\xb6\xc1\0\0\x04\0\0\0\x02\0\0\0", 12);
  s += std::string{char(10)} + std::string("\xff\xff\xff\x7f\x04\0\0\0\x02\0\0\0", 12);
  // The creature windows (the four rows before the grade windows): open, a
  // creature record with a level, its pick and drop, a request, an answer;
  // then the revival's request and its answer.
  for (int row : {kWindowCount - 6, kWindowCount - 5, kWindowCount - 4, kWindowCount - 3})
    s += std::string{char(4), char(row), char(0)};
  s +=
      std::string{char(13), char(3), char(0)} + std::string("\x56\x37\0\0\x05\0\0\0\0\0\0\0\x64\0\0\0\0\0\0\0\0\0", 22);
  s += std::string{char(3), char(0)} + std::string("\x80\0\x40\0", 4);
  s += std::string{char(7), char(255)} + std::string("\x01\0\0\0", 4);
  s += std::string{char(0), char(kWindowCount - 3), char(3)} + std::string("\x01\0\0\0\0\0\0\0", 8);
  s += std::string(1, char(1));
  s += std::string{char(2), char(kWindowCount - 4), char(254)} + std::string("\xde\x37\0\0\0\0\0\0\x03\0\0\0\0", 13);
  s += std::string{char(7), char(255)} + std::string("\x01\0\0\0", 4);
  s += std::string{char(0), char(kWindowCount - 4), char(2)} + std::string("\0\0\0\0\0\0\0\0", 8);
  s += std::string(1, char(1));
  // The grade windows: open both, a grade item in each, both requests and
  // a short and a full answer of each.
  const char up = char(kWindowCount - 2), down = char(kWindowCount - 1);
  s += std::string{char(4), up, char(0), char(4), down, char(0)};
  s += std::string{char(2), up, char(0)} + std::string("\x01\x9c\0\0\0\0\0\0\x09\0\0\0\0", 13);
  s += std::string{char(7), char(255)} + std::string("\xdc\x05\0\0", 4);
  s += std::string{char(11), char(0), char(3)} + std::string("\0\x01\0\0\0\0\0\0\0", 9);
  s += std::string{char(11), char(1), char(9)} + std::string("\x05\0\0\0\0\0\0\0\0", 9);
  return {s};
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzz::WriteSeedsIfAsked(Seeds);
  fuzz::EnterWorkDir();
  fuzz::QuietErrorLog();
  fuzz::StartNullDevice(1024, 768);
  CreateUILocks();
  g_bcTextList.Init(2000);
  g_bcUI.m_pMsgMenu[0] = new BCMessageMenu;
  fuzz::WriteFile("img/inter/card/rare_change.tga", TinyTga());
  fuzz::WriteFile("img/inter/common/money_input.tga", TinyTga());
  // The message box's picture and the frames of the buttons its boxes
  // show, written and loaded once, the loads kept for the whole run: an
  // input opens dozens of boxes, and a box's pictures go when it closes,
  // so each opening looked for missing files on disk again (a fifth of the
  // target's time) or, with the files there, decoded them again. Held here,
  // every opening takes the shared texture.
  fuzz::WriteFile("img/inter/msg_menu/msg_menu.tga", TinyTga());
  g_keptPictures.push_back(new BCImage);
  g_keptPictures.back()->Load(".\\img\\inter\\msg_menu\\msg_menu.tga", GFX_POOL_MANAGED);
  for (const char* button : {"yes", "no", "cancel", "menu_x", "change", "jump", "cut", "ok"}) {
    for (int frame = 0; frame < 3; ++frame)
      fuzz::WriteFile(std::string("img/inter/common/") + button + std::to_string(frame) + ".tga", TinyTga());
    g_keptPictures.push_back(new BCImage);
    g_keptPictures.back()->LoadFrames((std::string(".\\img\\inter\\common\\") + button).c_str(), 0, 0, 3);
  }
  g_pMoneyInputImage = new BCImage;
  g_pMoneyInputImage->Load(".\\img\\inter\\common\\money_input.tga", GFX_POOL_MANAGED);
  // One card, one plain item and a mercenary item have definitions; other
  // ids have none.
  for (int id : {48016, 40001, 47708, 49003, 49110, 49586, 49587, 49590, 48004, 49057, 49500, 49102, 48015, 48030,
                 44200, 49149, 49134}) {
    auto* def = new BCEquipmentDef(&g_bcVoDefMgr, id);
    def->m_iDefId = id;
    def->m_byCellWidth = 1;
    def->m_byCellHeight = 2;
    def->m_iStackable = id == 48016;
    def->m_iMaxDurability = id == 40001 ? 300 : 0;
    def->m_iRepairCost = 1000;
    def->m_iRequiredLevel = 350;
    def->m_iKindCode = 1;
    def->m_byProcessFlag = id == 40001;  // the copy windows' donor and recipient
    // Named stones for the notice line of UI event 69.
    if (id >= 49586 && id <= 49590) def->m_pszName = "stone";
    g_bcVoDefMgr.AddDef(def, uint32_t(id));
  }
  // A rainbow item, a pumpkin mask and a world-cup flag, named: their
  // windows pick them and an answer naming them has its text.
  for (int id : {49101, 49331, 48441}) {
    auto* def = new BCEquipmentDef(&g_bcVoDefMgr, id);
    def->m_iDefId = id;
    def->m_byCellWidth = 1;
    def->m_byCellHeight = 1;
    def->m_iStackable = id == 49101;
    def->m_pszName = "prize";
    g_bcVoDefMgr.AddDef(def, uint32_t(id));
  }
  // Two creatures with unit definitions (stage 1 and stage 2); the record
  // of a cell names any id.
  for (auto [id, stage] : {std::pair{14102, 1}, std::pair{14190, 2}}) {
    auto* def = new BCVoUnitDef(&g_bcVoDefMgr, id);
    def->m_iDefId = id;
    def->m_wValue2 = uint16_t(stage);
    g_bcVoDefMgr.AddDef(def, uint32_t(id));
  }
  g_pMe = new BCVoUnit;
  g_pMe->m_iDefId = 12000;
  g_pMe->m_unitPD = new BSUnitPD;
  g_pMe->m_unitPD->m_mainBag.Init(INV_BAG_COLUMNS, INV_BAG_ROWS_MAIN);
  g_pMe->m_unitPD->m_bag2.Init(INV_BAG_COLUMNS, INV_BAG_ROWS_SECOND);
  g_pMe->m_i64Money = 1000000;
  g_bcMyUnit.Set(g_pMe);
  g_bZoneActive = 1;
  for (const WindowRow& row : kWindows) {
    g_windows.emplace_back(row.make());
    ItemProcPanel* w = g_windows.back().get();
    w->m_iLeft = 100;
    w->m_iTop = 20;
    w->m_imageOffset[1] = {230, 0};
    w->m_imageOffset[2] = {230, 300};
    w->Init(nullptr, 0);
    g_bcUI.SetPanel(w->Spec().iPanelId, w);
  }
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  BCInvBag& bag = g_pMe->m_unitPD->m_mainBag;
  bag.Init(INV_BAG_COLUMNS, INV_BAG_ROWS_MAIN);
  bag.PutDefAt(g_bcVoDefMgr.GetDef(48016), 21);
  bag.PutDefAt(g_bcVoDefMgr.GetDef(47708), 40);
  bag.PutDefAt(g_bcVoDefMgr.GetDef(49101), 60);
  bag.PutDefAt(g_bcVoDefMgr.GetDef(49331), 61);
  bag.PutDefAt(g_bcVoDefMgr.GetDef(49331), 62);
  bag.PutDefAt(g_bcVoDefMgr.GetDef(48441), 63);
  for (auto& w : g_windows) {
    w->Close();
    ResetMailbox(w.get());
  }
  size_t at = 0;
  bool draw = false;
  while (at < size) {
    const int op = data[at++] % 14;
    if (op == 0) {
      if (size - at < 10) break;
      ItemProcPanel* w = g_windows[data[at] % kWindowCount].get();
      const ItemProcMailbox& box = w->Spec().mailbox;
      if (box.pResult == nullptr) {
        at += 10;
        continue;
      }
      std::lock_guard<std::recursive_mutex> guard(**box.ppLock);
      *box.pResult = PanelResult{data[at + 1], I32(data + at + 2), U16(data + at + 6), U16(data + at + 8)};
      // The count that message 149 writes beside its answer; an answer to
      // the revival is counted, as 50 is.
      if (box.pResult == &g_dalExchangeResult) g_iDalExchangeValue = I32(data + at + 6);
      if (w->Spec().iPanelId == SOHWANSU_BUHWAL_PANEL_ID) ++g_uSohwansuRevivalAnswers;
      at += 10;
    } else if (op == 1) {
      for (auto& w : g_windows) {
        w->Poll();
        if (!w->m_bVisible || w->Spec().mailbox.pResult == nullptr) continue;
        std::lock_guard<std::recursive_mutex> guard(**w->Spec().mailbox.ppLock);
        if (w->Spec().mailbox.pResult->iValue != PANEL_RESULT_NONE) std::abort();
      }
      g_bcUI.CloseMsgBox();
    } else if (op == 2) {
      if (size - at < 2 + 13) break;
      ItemProcPanel* w = g_windows[data[at] % kWindowCount].get();
      const int slot = data[at + 1];
      ItemSlotRecord r{I32(data + at + 2), I32(data + at + 6), I32(data + at + 10), data[at + 14]};
      if (slot == 255)
        w->m_heldSlot = r;
      else if (slot == 254) {
        if (auto* b = static_cast<ItemSlotRecord*>(w->GetCreatureSlotB())) *b = r;
      } else if (auto* input = static_cast<ItemSlotRecord*>(w->GetInputSlot(slot)))
        *input = r;
      at += 15;
    } else if (op == 3) {
      if (size - at < 5) break;
      const int x = U16(data + at + 1), y = U16(data + at + 3);
      for (auto& w : g_windows) {
        switch (data[at] % 4) {
          case 0: w->OnLButtonUp(x, y); break;
          case 1: w->OnRButtonUp(x, y); break;
          case 2: w->OnLButtonDown(x, y); break;
          default: w->OnMouseMove(x, y); break;
        }
      }
      at += 5;
    } else if (op == 4) {
      if (size - at < 2) break;
      g_windows[data[at] % kWindowCount]->OpenWith(data[at + 1] == 255 ? 1000 : data[at + 1] % 2);
      at += 2;
    } else if (op == 5) {
      if (size - at < 1) break;
      g_windows[data[at] % kWindowCount]->Close();
      at += 1;
    } else if (op == 6) {
      if (size - at < 4) break;
      g_wMouseX = U16(data + at);
      g_wMouseY = U16(data + at + 2);
      at += 4;
      draw = true;
    } else if (op == 8) {
      if (size - at < 5) break;
      UIEvent event = MakeUIEvent(UIE_CARD_TRADE_RESULT);
      std::memcpy(event.data(), data + at, 5);
      at += 5;
      g_bcUI.PostUIEvent(&event);
      g_bcUI.Update();
      g_bcUI.CloseMsgBox();
    } else if (op == 9) {
      if (size - at < 9) break;
      UIEvent event = MakeUIEvent(data[at] == 127 ? UIE_RESULT126 : UIE_RESULT153);
      event.a = data[at];
      event.c = I32(data + at + 1);
      event.e = I32(data + at + 5);
      at += 9;
      g_bcUI.PostUIEvent(&event);
      g_bcUI.Update();
      g_bcUI.CloseMsgBox();
    } else if (op == 10) {
      if (size - at < 12) break;
      UIEvent event = MakeUIEvent(UIE_ITEM_TRANSFER_NOTICE);
      event.a = I32(data + at);
      event.c = I32(data + at + 4);
      event.e = I32(data + at + 8);
      at += 12;
      g_bcUI.PostUIEvent(&event);
      g_bcUI.Update();
    } else if (op == 11) {
      if (size - at < 2 + GRADE_ANSWER_SIZE) break;
      const bool raises = data[at] % 2 == 0;
      const size_t length = data[at + 1] % (GRADE_ANSWER_SIZE + 1);
      const uint8_t* record = data + at + 2;
      at += 2 + GRADE_ANSWER_SIZE;
      BCPanel* w = g_bcUI.GetPanel(raises ? MAKE_500_ITEM_PANEL_ID : MAKE_500_TO_400_ITEM_PANEL_ID);
      if (raises)
        ShowMake500Result(w, record, length);
      else
        ShowMake500To400Result(w, record, length);
      UIEvent event = MakeUIEvent(raises ? UIE_MAKE500_RESULT : UIE_MAKE500TO400_RESULT);
      std::memcpy(event.data(), record, GRADE_ANSWER_SIZE);
      g_bcUI.PostUIEvent(&event);
      g_bcUI.Update();
      g_bcUI.CloseMsgBox();
    } else if (op == 12) {
      if (size - at < 10) break;
      UIEvent event = MakeUIEvent(data[at] & 1 ? UIE_RESULT1654 : UIE_RESULT501);
      event.a = data[at + 1];
      event.c = I32(data + at + 2);
      event.e = I32(data + at + 6);
      at += 10;
      g_bcUI.PostUIEvent(&event);
      g_bcUI.Update();
      g_bcUI.CloseMsgBox();
    } else if (op == 13) {
      if (size - at < 2 + sizeof(CreatureRecord)) break;
      const int cell = data[at] % (INV_BAG_COLUMNS * INV_BAG_ROWS_MAIN);
      const int id = data[at + 1] & 1 ? 49149 : 44200;
      CreatureRecord creature;
      std::memcpy(&creature, data + at + 2, sizeof creature);
      at += 2 + sizeof(CreatureRecord);
      uint8_t options[ITEM_OPTION_COUNT] = {};
      bag.SetCellRecord(id, cell, uint16_t(cell), 1, &creature, 0, 0, 0, options, 0, 0, 0, 0);
      bag.PutDefAt(g_bcVoDefMgr.GetDef(uint32_t(id)), cell);
    } else {
      if (size - at < 5) break;
      const int window = data[at];
      const int count = I32(data + at + 1);
      at += 5;
      if (window == 255)
        for (const WindowRow& row : kWindows) row.request(count);
      else
        kWindows[window % kWindowCount].request(count);
      g_bcUI.CloseMsgBox();
      g_bcUI.CloseNumberInputBox();
    }
  }
  // The draw and tooltip pass once per input, over what the run left at
  // the last pointer (a pass per step held the target to a few dozen
  // inputs a second).
  if (draw)
    for (auto& w : g_windows) {
      w->Draw();
      w->DrawTooltip();
    }
  // The notice lines the answers showed are dropped (nothing drains the
  // chat here), and the boxes they opened closed: an input frees what it
  // allocated, so libFuzzer's leak check, a scan of the whole heap after
  // any input that allocates more than it frees, stays rare.
  g_bcUI.CloseMsgBox();
  g_bcUI.CloseNumberInputBox();
  ReleaseChatQueues();
  return 0;
}
