// The window-table forwarders declared in ui_forwarders.inc.
#include "uimgr/ui.h"

// The slot lookup comes first, and a null result ends the call with 0; the value is then dropped,
// not kept for a later panel. With a panel, CharAttrAddStatPoint1(5) runs AddStatPoint1(5) and
// answers 1 whatever the panel did with the 5. Read 1 as delivered, not as accepted. The
// forwarders below that end in a plain return 1 keep this contract.
int BCUI::CharAttrAddStatPoint1(int value) {
  BCPanel* p = Existing(1);
  if (!p) return 0;
  p->AddStatPoint1(value);
  return 1;
}

int BCUI::CharAttrAddStatPoint2(int value) {
  BCPanel* p = Existing(1);
  if (!p) return 0;
  p->AddStatPoint2(value);
  return 1;
}

int BCUI::CharAttrAddStatPoint3(int value) {
  BCPanel* p = Existing(1);
  if (!p) return 0;
  p->AddStatPoint3(value);
  return 1;
}

int BCUI::CharAttrAddStatPoint4(int value) {
  BCPanel* p = Existing(1);
  if (!p) return 0;
  p->AddStatPoint4(value);
  return 1;
}

int BCUI::CharAttrAddStatPoint5(int value) {
  BCPanel* p = Existing(1);
  if (!p) return 0;
  p->AddStatPoint5(value);
  return 1;
}

// The value is not negated on the way: a caller passing 3 has 3 delivered to RemoveStatPoint1, not
// -3. The direction lies in the choice of panel method, so swapping the add and remove calls would
// reverse the effect without any compile error.
int BCUI::CharAttrRemoveStatPoint1(int value) {
  BCPanel* p = Existing(1);
  if (!p) return 0;
  p->RemoveStatPoint1(value);
  return 1;
}

int BCUI::CharAttrRemoveStatPoint2(int value) {
  BCPanel* p = Existing(1);
  if (!p) return 0;
  p->RemoveStatPoint2(value);
  return 1;
}

int BCUI::CharAttrRemoveStatPoint3(int value) {
  BCPanel* p = Existing(1);
  if (!p) return 0;
  p->RemoveStatPoint3(value);
  return 1;
}

int BCUI::CharAttrRemoveStatPoint4(int value) {
  BCPanel* p = Existing(1);
  if (!p) return 0;
  p->RemoveStatPoint4(value);
  return 1;
}

int BCUI::CharAttrRemoveStatPoint5(int value) {
  BCPanel* p = Existing(1);
  if (!p) return 0;
  p->RemoveStatPoint5(value);
  return 1;
}

int BCUI::CharAttrAddStatExtra1(int value) {
  BCPanel* p = Existing(1);
  if (!p) return 0;
  p->AddStatExtra1(value);
  return 1;
}

int BCUI::CharAttrSubStatExtra1(int value) {
  BCPanel* p = Existing(1);
  if (!p) return 0;
  p->SubStatExtra1(value);
  return 1;
}

int BCUI::CharAttrAddStatExtra2(int value) {
  BCPanel* p = Existing(1);
  if (!p) return 0;
  p->AddStatExtra2(value);
  return 1;
}

int BCUI::CharAttrSubStatExtra2(int value) {
  BCPanel* p = Existing(1);
  if (!p) return 0;
  p->SubStatExtra2(value);
  return 1;
}

// Confirming carries no values, so what gets confirmed depends on what the panel itself holds when
// the call arrives. The add and remove calls meant to be covered have to come before this one.
int BCUI::CharAttrConfirmStats() {
  BCPanel* p = Existing(1);
  if (!p) return 0;
  p->ConfirmStats();
  return 1;
}

int BCUI::CharAttrCancelStats() {
  BCPanel* p = Existing(1);
  if (!p) return 0;
  p->CancelStats();
  return 1;
}

// Looks the panel up with Shown, while TradeSelectTab asks Existing for the same slot 2. When
// Shown gives null, Close is not called and the answer is 0, even if a tab could still be selected
// at that moment.
int BCUI::CloseTradePanel() {
  BCPanel* p = Shown(2);
  if (!p) return 0;
  p->Close();
  return 1;
}

// Existing is enough here, so a tab can be chosen without the Shown lookup that the input box
// calls on this slot depend on. The tab number is handed over as given, with any range check left
// to the panel.
int BCUI::TradeSelectTab(int tab) {
  BCPanel* p = Existing(2);
  if (!p) return 0;
  p->SelectTab(tab);
  return 1;
}

int BCUI::TradeOpenInputBox1() {
  BCPanel* p = Shown(2);
  if (!p) return 0;
  p->OpenInputBox1();
  return 1;
}

int BCUI::TradeCloseInputBox1() {
  BCPanel* p = Shown(2);
  if (!p) return 0;
  p->CloseInputBox1();
  return 1;
}

// Goes through Existing(3), unlike the close for slot 2, so the two close calls must not be merged
// into one helper that uses a single kind of lookup.
int BCUI::CloseSkillTradePanel() {
  BCPanel* p = Existing(3);
  if (!p) return 0;
  p->Close();
  return 1;
}

int BCUI::SkillTradeReopen() {
  BCPanel* p = Existing(3);
  if (!p) return 0;
  p->Reopen();
  return 1;
}

int BCUI::SkillTradeTradeListUp() {
  BCPanel* p = Existing(3);
  if (!p) return 0;
  p->TradeListUp();
  return 1;
}

int BCUI::SkillTradeTradeListDown() {
  BCPanel* p = Existing(3);
  if (!p) return 0;
  p->TradeListDown();
  return 1;
}

// Passes back the panel's own answer instead of a fixed 1. A 0 therefore has two meanings, no
// panel in slot 4 or a panel whose Deactivate gave 0, and the caller can't tell them apart.
int BCUI::SkillDeactivate() {
  BCPanel* p = Existing(4);
  if (!p) return 0;
  return p->Deactivate();
}

int BCUI::CloseSkillPanel() {
  BCPanel* p = Existing(4);
  if (!p) return 0;
  p->Close();
  return 1;
}

int BCUI::SkillSetSelectedId(int id) {
  BCPanel* p = Existing(4);
  if (!p) return 0;
  p->SetSelectedId(id);
  return 1;
}

// The result of ListDown reaches the caller here, whereas AnimalTradeListDown calls the same panel
// method on slot 7 and answers 1 regardless. Code that tests whether the list moved can't treat
// the two forwarders alike.
int BCUI::SkillListDown() {
  BCPanel* p = Existing(4);
  if (!p) return 0;
  return p->ListDown();
}

int BCUI::SkillListUp() {
  BCPanel* p = Existing(4);
  if (!p) return 0;
  return p->ListUp();
}

int BCUI::SkillAddSkillPoint(int skill) {
  BCPanel* p = Existing(4);
  if (!p) return 0;
  p->AddSkillPoint(skill);
  return 1;
}

int BCUI::SkillRemoveSkillPoint(int skill) {
  BCPanel* p = Existing(4);
  if (!p) return 0;
  p->RemoveSkillPoint(skill);
  return 1;
}

// Takes the skill and no amount; the step is bound to the panel method that is called. One call
// here is one AddSkillPoints10 call, not a loop over SkillAddSkillPoint, so nothing in between is
// reported back.
int BCUI::SkillAddSkillPoints10(int skill) {
  BCPanel* p = Existing(4);
  if (!p) return 0;
  p->AddSkillPoints10(skill);
  return 1;
}

int BCUI::SkillRemoveSkillPoints10(int skill) {
  BCPanel* p = Existing(4);
  if (!p) return 0;
  p->RemoveSkillPoints10(skill);
  return 1;
}

// The other slot 4 forwarders ask Existing, but confirming asks Shown. Points can thus be added or
// removed through a panel that Shown does not return, and a confirm at that time gives 0 and
// leaves ConfirmSkillPoints uncalled.
int BCUI::SkillConfirmSkillPoints() {
  BCPanel* p = Shown(4);
  if (!p) return 0;
  p->ConfirmSkillPoints();
  return 1;
}

int BCUI::CloseHotSlotPanel() {
  BCPanel* p = Existing(5);
  if (!p) return 0;
  p->Close();
  return 1;
}

int BCUI::HotSlotSetDragSource(int kind, int index) {
  BCPanel* p = Existing(5);
  if (!p) return 0;
  p->SetDragSource(kind, index);
  return 1;
}

// Coordinates are forwarded without conversion, so x and y must already be in the space the panel
// expects. The 1 that comes back says the panel was asked, not that a slot was found at that
// point.
int BCUI::HotSlotUseHotSlotAt(int x, int y) {
  BCPanel* p = Existing(5);
  if (!p) return 0;
  p->UseHotSlotAt(x, y);
  return 1;
}

int BCUI::ButListOnButtonLButtonUp(int x, int y) {
  BCPanel* p = Shown(6);
  if (!p) return 0;
  // The panel method takes a third argument that this forwarder does not offer to its callers; it
  // is fixed at 0 here and in the button-down call below, so both halves of a click arrive with
  // the same value.
  p->OnButtonLButtonUp(x, y, 0);
  return 1;
}

int BCUI::ButListOnButtonLButtonDown(int x, int y) {
  BCPanel* p = Shown(6);
  if (!p) return 0;
  p->OnButtonLButtonDown(x, y, 0);
  return 1;
}

// Existing is used so that the enabled state can be set even when Shown(6) gives null. The two
// mouse forwarders above need Shown, so a click in that state is refused with 0 while this call
// still gets through.
int BCUI::ButListSetButtonEnabled(int enabled) {
  BCPanel* p = Existing(6);
  if (!p) return 0;
  p->SetButtonEnabled(enabled);
  return 1;
}

int BCUI::CloseAnimalTradePanel() {
  BCPanel* p = Existing(7);
  if (!p) return 0;
  p->Close();
  return 1;
}

int BCUI::AnimalTradeListDown() {
  BCPanel* p = Existing(7);
  if (!p) return 0;
  p->ListDown();
  return 1;
}

int BCUI::AnimalTradeListUp() {
  BCPanel* p = Existing(7);
  if (!p) return 0;
  p->ListUp();
  return 1;
}

// Returns what Toggle reports. Since a missing panel also gives 0, a caller that reads the result
// as the new state sees the same 0 for an absent chat panel as for a toggle that returned 0.
int BCUI::ChatToggle() {
  BCPanel* p = Existing(8);
  if (!p) return 0;
  return p->Toggle();
}

int BCUI::CloseChatPanel() {
  BCPanel* p = Existing(8);
  if (!p) return 0;
  p->Close();
  return 1;
}

// With no panel in slot 8 the line is lost: it is not queued here, and the 0 is the caller's one
// sign of it. Name and text go on as bare pointers with no null check or copy at this level, so
// they must stay valid at least until the call returns.
int BCUI::ChatAddChatLine(int kind, const char* name, const char* text, uint32_t color) {
  BCPanel* p = Existing(8);
  if (!p) return 0;
  p->AddChatLine(kind, name, text, color);
  return 1;
}

int BCUI::ChatAddSystemLine(const char* text, uint32_t color) {
  BCPanel* p = Existing(8);
  if (!p) return 0;
  p->AddSystemLine(text, color);
  return 1;
}

int BCUI::ChatScrollDown() {
  BCPanel* p = Existing(8);
  if (!p) return 0;
  p->ScrollDown();
  return 1;
}

int BCUI::ChatScrollUp() {
  BCPanel* p = Existing(8);
  if (!p) return 0;
  p->ScrollUp();
  return 1;
}

// ScrollChatDown is a different panel method from the ScrollDown used by ChatScrollDown, though
// both act on slot 8. The near-identical names make it easy to bind a control to the wrong one.
int BCUI::ChatScrollChatDown() {
  BCPanel* p = Existing(8);
  if (!p) return 0;
  p->ScrollChatDown();
  return 1;
}

int BCUI::ChatScrollChatUp() {
  BCPanel* p = Existing(8);
  if (!p) return 0;
  p->ScrollChatUp();
  return 1;
}

int BCUI::ChatSelectChatTab(int tab) {
  BCPanel* p = Existing(8);
  if (!p) return 0;
  p->SelectChatTab(tab);
  return 1;
}

int BCUI::ClosePartyPanel() {
  BCPanel* p = Existing(9);
  if (!p) return 0;
  p->Close();
  return 1;
}

// From here on, the slot numbers of neighbouring forwarders have gaps: 10 is followed by 13, then
// 16. The number is what selects the panel, since Close is called through the same BCPanel type
// each time, so a wrong number compiles and closes another window.
int BCUI::CloseUserP2PMenuPanel() {
  BCPanel* p = Existing(10);
  if (!p) return 0;
  p->Close();
  return 1;
}

int BCUI::CloseAlggagiPanel() {
  BCPanel* p = Existing(13);
  if (!p) return 0;
  p->Close();
  return 1;
}

int BCUI::CloseJewel2ItemPanel() {
  BCPanel* p = Existing(16);
  if (!p) return 0;
  p->Close();
  return 1;
}

int BCUI::CloseMergeItemPanel() {
  BCPanel* p = Existing(17);
  if (!p) return 0;
  p->Close();
  return 1;
}

// Calling this with no panel in slot 18 does nothing and gives 0, so callers may issue it without
// first checking that the window is there.
int BCUI::CloseSohwansuBuhwalPanel() {
  BCPanel* p = Existing(18);
  if (!p) return 0;
  p->Close();
  return 1;
}

int BCUI::CloseCardTradePanel() {
  BCPanel* p = Existing(20);
  if (!p) return 0;
  p->Close();
  return 1;
}

int BCUI::CloseMergeCardPanel() {
  BCPanel* p = Existing(21);
  if (!p) return 0;
  p->Close();
  return 1;
}

int BCUI::CloseExchangeCardPanel() {
  BCPanel* p = Existing(22);
  if (!p) return 0;
  p->Close();
  return 1;
}

int BCUI::CloseBreakGuildPanel() {
  BCPanel* p = Existing(24);
  if (!p) return 0;
  p->Close();
  return 1;
}

int BCUI::CloseCopyJewelPanel() {
  BCPanel* p = Existing(31);
  if (!p) return 0;
  p->Close();
  return 1;
}

int BCUI::CloseRepairItemPanel() {
  BCPanel* p = Existing(32);
  if (!p) return 0;
  p->Close();
  return 1;
}

int BCUI::CloseSohwansuTransferPanel() {
  BCPanel* p = Existing(33);
  if (!p) return 0;
  p->Close();
  return 1;
}

int BCUI::CloseChangeGuildJobMenuPanel() {
  BCPanel* p = Existing(34);
  if (!p) return 0;
  p->Close();
  return 1;
}

int BCUI::CloseCopyRarePanel() {
  BCPanel* p = Existing(36);
  if (!p) return 0;
  p->Close();
  return 1;
}

int BCUI::CloseMerge2JewelPanel() {
  BCPanel* p = Existing(37);
  if (!p) return 0;
  p->Close();
  return 1;
}

int BCUI::CloseMake400ItemPanel() {
  BCPanel* p = Existing(38);
  if (!p) return 0;
  p->Close();
  return 1;
}

int BCUI::CloseMakeRainbowItemPanel() {
  BCPanel* p = Existing(39);
  if (!p) return 0;
  p->Close();
  return 1;
}

// The 0 or 1 tells whether a panel was found, not whether it was open before. Existing decides the
// answer, and Close has no result that is passed on.
int BCUI::CloseExchangeGradeItemPanel() {
  BCPanel* p = Existing(40);
  if (!p) return 0;
  p->Close();
  return 1;
}

int BCUI::CloseExchangeRareOptionPanel() {
  BCPanel* p = Existing(41);
  if (!p) return 0;
  p->Close();
  return 1;
}

int BCUI::CloseCopyItemGradePanel() {
  BCPanel* p = Existing(42);
  if (!p) return 0;
  p->Close();
  return 1;
}

int BCUI::CloseExchangeRainbowDalPanel() {
  BCPanel* p = Existing(43);
  if (!p) return 0;
  p->Close();
  return 1;
}

int BCUI::CloseMergeRainbowPanel() {
  BCPanel* p = Existing(44);
  if (!p) return 0;
  p->Close();
  return 1;
}

int BCUI::CloseSohwansuJinhwaPanel() {
  BCPanel* p = Existing(45);
  if (!p) return 0;
  p->Close();
  return 1;
}

int BCUI::CloseMake500ItemPanel() {
  BCPanel* p = Existing(46);
  if (!p) return 0;
  p->Close();
  return 1;
}

int BCUI::CloseMake500To400ItemPanel() {
  BCPanel* p = Existing(47);
  if (!p) return 0;
  p->Close();
  return 1;
}

int BCUI::CloseSplitDalPanel() {
  BCPanel* p = Existing(49);
  if (!p) return 0;
  p->Close();
  return 1;
}

int BCUI::CloseChinguOptionMenuPanel() {
  BCPanel* p = Existing(50);
  if (!p) return 0;
  p->Close();
  return 1;
}

int BCUI::CloseSplitCardPanel() {
  BCPanel* p = Existing(51);
  if (!p) return 0;
  p->Close();
  return 1;
}

int BCUI::CloseCopySohwansuLevelPanel() {
  BCPanel* p = Existing(52);
  if (!p) return 0;
  p->Close();
  return 1;
}

int BCUI::CloseRequestGuildWarPanel() {
  BCPanel* p = Existing(53);
  if (!p) return 0;
  p->Close();
  return 1;
}

int BCUI::CloseJokerLuckyMarbleItemPanel() {
  BCPanel* p = Existing(56);
  if (!p) return 0;
  p->Close();
  return 1;
}

int BCUI::CloseMake500ToHeroTearsPanel() {
  BCPanel* p = Existing(57);
  if (!p) return 0;
  p->Close();
  return 1;
}

int BCUI::CloseExchangeSanta2XMasMarblePanel() {
  BCPanel* p = Existing(58);
  if (!p) return 0;
  p->Close();
  return 1;
}

// The jump from slot 58 to 63 matters when adding a forwarder: take the number from the window
// table, not by adding one to the forwarder above.
int BCUI::CloseExchangeSwim2BigWaterMelonPanel() {
  BCPanel* p = Existing(63);
  if (!p) return 0;
  p->Close();
  return 1;
}

int BCUI::CloseRareJewel2ItemPanel() {
  BCPanel* p = Existing(65);
  if (!p) return 0;
  p->Close();
  return 1;
}

int BCUI::CloseMakeRareJewel2ItemPanel() {
  BCPanel* p = Existing(66);
  if (!p) return 0;
  p->Close();
  return 1;
}

int BCUI::CloseExchangePumpkinMask2ScrollPanel() {
  BCPanel* p = Existing(67);
  if (!p) return 0;
  p->Close();
  return 1;
}

int BCUI::CloseMyConsignmentPanel() {
  BCPanel* p = Existing(78);
  if (!p) return 0;
  p->Close();
  return 1;
}

int BCUI::CloseTradeConsignmentPanel() {
  BCPanel* p = Existing(79);
  if (!p) return 0;
  p->Close();
  return 1;
}

int BCUI::CloseMergeMagicStonePanel() {
  BCPanel* p = Existing(88);
  if (!p) return 0;
  p->Close();
  return 1;
}

int BCUI::CloseMergeJupPanel() {
  BCPanel* p = Existing(90);
  if (!p) return 0;
  p->Close();
  return 1;
}

int BCUI::CloseExchangeWorldCupFlagPanel() {
  BCPanel* p = Existing(91);
  if (!p) return 0;
  p->Close();
  return 1;
}

int BCUI::CloseSplitMagicStonePanel() {
  BCPanel* p = Existing(92);
  if (!p) return 0;
  p->Close();
  return 1;
}

int BCUI::CloseSohwansuRJinhwaPanel() {
  BCPanel* p = Existing(97);
  if (!p) return 0;
  p->Close();
  return 1;
}

// The three money box forwarders all require Shown(11), so opening, closing and reading the amount
// stop working together when that lookup gives null.
int BCUI::P2PTradeOpenMoneyBox() {
  BCPanel* p = Shown(11);
  if (!p) return 0;
  p->OpenMoneyBox();
  return 1;
}

int BCUI::P2PTradeCloseMoneyBox() {
  BCPanel* p = Shown(11);
  if (!p) return 0;
  p->CloseMoneyBox();
  return 1;
}

// The return type is 64-bit, so an amount such as 3000000000, too large for a 32-bit int, passes
// through whole; storing it in an int at the call site would lose that. A 0 means either no panel
// from Shown or an amount of 0.
int64_t BCUI::P2PTradeGetMoneyAmount() {
  BCPanel* p = Shown(11);
  if (!p) return 0;
  return p->GetMoneyAmount();
}

int BCUI::BulletCountOpenCountBox(int value) {
  BCPanel* p = Shown(12);
  if (!p) return 0;
  p->OpenCountBox(value);
  return 1;
}

// Calls CloseCountBox, not Close: the request concerns the box within panel 12, and the panel's
// general close is not invoked. OpenCountBox is the matching opening call.
int BCUI::CloseBulletCountBox() {
  BCPanel* p = Shown(12);
  if (!p) return 0;
  p->CloseCountBox();
  return 1;
}

int64_t BCUI::BulletCountGetCount() {
  BCPanel* p = Shown(12);
  if (!p) return 0;
  return p->GetCount();
}

int BCUI::CloseChangoPanel() {
  BCPanel* p = Existing(15);
  if (!p) return 0;
  p->Close();
  return 1;
}

// Uses Existing, so the notice can be delivered when Shown(15) gives null. The storage, deposit
// and withdraw box calls that follow would return 0 in that state.
int BCUI::ChangoShowStorageNotice(int value) {
  BCPanel* p = Existing(15);
  if (!p) return 0;
  p->ShowStorageNotice(value);
  return 1;
}

int BCUI::ChangoOpenStorageBox() {
  BCPanel* p = Shown(15);
  if (!p) return 0;
  p->OpenStorageBox();
  return 1;
}

int BCUI::ChangoCloseStorageBox() {
  BCPanel* p = Shown(15);
  if (!p) return 0;
  p->CloseStorageBox();
  return 1;
}

int BCUI::ChangoOpenDepositBox() {
  BCPanel* p = Shown(15);
  if (!p) return 0;
  p->OpenDepositBox();
  return 1;
}

int BCUI::ChangoOpenWithdrawBox() {
  BCPanel* p = Shown(15);
  if (!p) return 0;
  p->OpenWithdrawBox();
  return 1;
}

int BCUI::ChangoCloseDepositBox() {
  BCPanel* p = Shown(15);
  if (!p) return 0;
  p->CloseDepositBox();
  return 1;
}

// Read the amount before anything makes Shown(15) give null; after that the result is 0, which
// looks the same as an empty amount.
int64_t BCUI::ChangoGetStorageAmount() {
  BCPanel* p = Shown(15);
  if (!p) return 0;
  return p->GetStorageAmount();
}

int BCUI::CloseMakeGuildPanel() {
  BCPanel* p = Existing(23);
  if (!p) return 0;
  p->Close();
  return 1;
}

// Null is the answer for no shown panel, so callers must test the pointer before using it as a
// string. The pointer otherwise comes straight from the panel; nothing is copied here, so copy the
// text if it is needed after the panel changes or closes.
const char* BCUI::MakeGuildGetGuildNameInput() {
  BCPanel* p = Shown(23);
  if (!p) return nullptr;
  return p->GetGuildNameInput();
}

// Here 0 can be the panel's own code or the lack of a shown panel. A caller that must know the
// difference can't get it from this result.
int BCUI::MakeGuildGetResultCode() {
  BCPanel* p = Shown(23);
  if (!p) return 0;
  return p->GetResultCode();
}

int BCUI::CloseShowGuildInfoPanel() {
  BCPanel* p = Existing(25);
  if (!p) return 0;
  p->Close();
  return 1;
}

int BCUI::ShowGuildInfoScrollDown() {
  BCPanel* p = Existing(25);
  if (!p) return 0;
  p->ScrollDown();
  return 1;
}

int BCUI::ShowGuildInfoScrollUp() {
  BCPanel* p = Existing(25);
  if (!p) return 0;
  p->ScrollUp();
  return 1;
}

// Acts through ScrollDown2, separate from the ScrollDown call above on the same slot 25. Each
// direction and each variant has its own panel method, so no argument selects between them.
int BCUI::ShowGuildInfoScrollDown2() {
  BCPanel* p = Existing(25);
  if (!p) return 0;
  p->ScrollDown2();
  return 1;
}

int BCUI::ShowGuildInfoScrollUp2() {
  BCPanel* p = Existing(25);
  if (!p) return 0;
  p->ScrollUp2();
  return 1;
}

// The row number is forwarded without a bounds check, and the return of 1 does not say that the
// row existed.
int BCUI::ShowGuildInfoConfirmGuildMemberRow(int row) {
  BCPanel* p = Existing(25);
  if (!p) return 0;
  p->ConfirmGuildMemberRow(row);
  return 1;
}

int BCUI::ShowGuildInfoGuildMsgWriterScrollUp() {
  BCPanel* p = Existing(25);
  if (!p) return 0;
  p->GuildMsgWriterScrollUp();
  return 1;
}

int BCUI::ShowGuildInfoGuildMsgWriterScrollDown() {
  BCPanel* p = Existing(25);
  if (!p) return 0;
  p->GuildMsgWriterScrollDown();
  return 1;
}

int BCUI::ShowGuildInfoGuildMsgReaderScrollUp() {
  BCPanel* p = Existing(25);
  if (!p) return 0;
  p->GuildMsgReaderScrollUp();
  return 1;
}

int BCUI::ShowGuildInfoGuildMsgReaderScrollDown() {
  BCPanel* p = Existing(25);
  if (!p) return 0;
  p->GuildMsgReaderScrollDown();
  return 1;
}

int BCUI::ShowGuildInfoOpenGuildMsgReader() {
  BCPanel* p = Existing(25);
  if (!p) return 0;
  p->OpenGuildMsgReader();
  return 1;
}

// Despite the general name, this calls CloseGuildMsgReader on slot 25 and so undoes
// ShowGuildInfoOpenGuildMsgReader. The panel's own Close belongs to CloseShowGuildInfoPanel.
int BCUI::CloseGuildBoard() {
  BCPanel* p = Existing(25);
  if (!p) return 0;
  p->CloseGuildMsgReader();
  return 1;
}

// Needs Shown(25), while closing the reader needs Existing(25). With an existing panel that Shown
// does not return, the reader can be closed and this call gives 0.
int BCUI::ShowGuildInfoCloseGuildMsgWriter() {
  BCPanel* p = Shown(25);
  if (!p) return 0;
  p->CloseGuildMsgWriter();
  return 1;
}

// The id is used when the panel is found; a null from Existing(26) gives 0 and nothing is opened.
// Callers that depend on the window appearing should check the result.
int BCUI::RegisterGuildMarkOpenWith(int id) {
  BCPanel* p = Existing(26);
  if (!p) return 0;
  p->OpenWith(id);
  return 1;
}

int BCUI::CloseRegisterGuildMarkPanel() {
  BCPanel* p = Existing(26);
  if (!p) return 0;
  p->Close();
  return 1;
}

int BCUI::CloseQuestPanel() {
  BCPanel* p = Existing(27);
  if (!p) return 0;
  p->Close();
  return 1;
}

// Shown limits this to a quest panel that the lookup returns as shown, so it refreshes rather than
// brings up a window. SkillTradeReopen calls the same method after Existing instead.
int BCUI::QuestReopen() {
  BCPanel* p = Shown(27);
  if (!p) return 0;
  p->Reopen();
  return 1;
}

int BCUI::IsShopSetupOpen() {
  BCPanel* p = Existing(30);
  if (!p) return 0;
  return p->IsShopSetupOpen();
}

// The result is the panel's answer, as in the two queries around it; a 0 can also mean that slot
// 30 has no panel.
int BCUI::ToggleShopDetail() {
  BCPanel* p = Existing(30);
  if (!p) return 0;
  return p->ToggleShopDetail();
}

int BCUI::IsShopDetailShown() {
  BCPanel* p = Existing(30);
  if (!p) return 0;
  return p->IsShopDetailShown();
}

int BCUI::FocusShopInput(int input) {
  BCPanel* p = Existing(30);
  if (!p) return 0;
  p->FocusInput(input);
  return 1;
}

// Follows the slot 2 trade panel in its lookups: closing and both input box calls use Shown, while
// tab selection uses Existing. Keep the two sets in step when changing either.
int BCUI::CloseCashTradePanel() {
  BCPanel* p = Shown(35);
  if (!p) return 0;
  p->Close();
  return 1;
}

int BCUI::CashTradeSelectTab(int tab) {
  BCPanel* p = Existing(35);
  if (!p) return 0;
  p->SelectTab(tab);
  return 1;
}

int BCUI::CashTradeOpenInputBox1() {
  BCPanel* p = Shown(35);
  if (!p) return 0;
  p->OpenInputBox1();
  return 1;
}

int BCUI::CashTradeCloseInputBox1() {
  BCPanel* p = Shown(35);
  if (!p) return 0;
  p->CloseInputBox1();
  return 1;
}

int BCUI::CloseShowChinguInfoPanel() {
  BCPanel* p = Existing(48);
  if (!p) return 0;
  p->Close();
  return 1;
}

int BCUI::ShowChinguInfoScrollDown() {
  BCPanel* p = Existing(48);
  if (!p) return 0;
  p->ScrollDown();
  return 1;
}

int BCUI::ShowChinguInfoScrollUp() {
  BCPanel* p = Existing(48);
  if (!p) return 0;
  p->ScrollUp();
  return 1;
}

int BCUI::CloseMakeGuildYonhabPanel() {
  BCPanel* p = Existing(59);
  if (!p) return 0;
  p->Close();
  return 1;
}

// Same contract as MakeGuildGetGuildNameInput: null without a shown panel, otherwise the panel's
// own pointer. Closing goes through Existing(59), so a close can succeed when this gives null.
const char* BCUI::MakeGuildYonhabGetUnionNameInput() {
  BCPanel* p = Shown(59);
  if (!p) return nullptr;
  return p->GetUnionNameInput();
}

// The digit in the name picks one of three separate panel methods, and value is passed as given.
// No clamping happens here, so any limit on the resulting percentage has to be kept by the panel.
int BCUI::AutoPotionDrinkAddPotionPercent1(int value) {
  BCPanel* p = Existing(64);
  if (!p) return 0;
  p->AddPotionPercent1(value);
  return 1;
}

int BCUI::AutoPotionDrinkAddPotionPercent2(int value) {
  BCPanel* p = Existing(64);
  if (!p) return 0;
  p->AddPotionPercent2(value);
  return 1;
}

int BCUI::AutoPotionDrinkAddPotionPercent3(int value) {
  BCPanel* p = Existing(64);
  if (!p) return 0;
  p->AddPotionPercent3(value);
  return 1;
}

int BCUI::AutoPotionDrinkSubPotionPercent1(int value) {
  BCPanel* p = Existing(64);
  if (!p) return 0;
  p->SubPotionPercent1(value);
  return 1;
}

int BCUI::AutoPotionDrinkSubPotionPercent2(int value) {
  BCPanel* p = Existing(64);
  if (!p) return 0;
  p->SubPotionPercent2(value);
  return 1;
}

int BCUI::AutoPotionDrinkSubPotionPercent3(int value) {
  BCPanel* p = Existing(64);
  if (!p) return 0;
  p->SubPotionPercent3(value);
  return 1;
}

// Stepping backwards takes no argument and returns no kind, so what follows the first entry is up
// to the panel, and callers have to learn the new choice elsewhere.
int BCUI::AutoPotionDrinkPrevPotionKind1() {
  BCPanel* p = Existing(64);
  if (!p) return 0;
  p->PrevPotionKind1();
  return 1;
}

int BCUI::AutoPotionDrinkPrevPotionKind2() {
  BCPanel* p = Existing(64);
  if (!p) return 0;
  p->PrevPotionKind2();
  return 1;
}

int BCUI::AutoPotionDrinkPrevPotionKind3() {
  BCPanel* p = Existing(64);
  if (!p) return 0;
  p->PrevPotionKind3();
  return 1;
}

int BCUI::AutoPotionDrinkNextPotionKind1() {
  BCPanel* p = Existing(64);
  if (!p) return 0;
  p->NextPotionKind1();
  return 1;
}

int BCUI::AutoPotionDrinkNextPotionKind2() {
  BCPanel* p = Existing(64);
  if (!p) return 0;
  p->NextPotionKind2();
  return 1;
}

int BCUI::AutoPotionDrinkNextPotionKind3() {
  BCPanel* p = Existing(64);
  if (!p) return 0;
  p->NextPotionKind3();
  return 1;
}

// This close asks Shown, unlike most single-window closes above. A panel in slot 68 that Shown
// does not return is left alone, and the caller gets 0.
int BCUI::CloseCrystal2ItemPanel() {
  BCPanel* p = Shown(68);
  if (!p) return 0;
  p->Close();
  return 1;
}

int BCUI::CloseCastleTaxInfoPanel() {
  BCPanel* p = Existing(69);
  if (!p) return 0;
  p->Close();
  return 1;
}

// No step size is passed, so the size and limits of a change are the panel's. The 1 returned does
// not prove that the rate moved.
int BCUI::CastleTaxInfoIncTaxRate1() {
  BCPanel* p = Existing(69);
  if (!p) return 0;
  p->IncTaxRate1();
  return 1;
}

int BCUI::CastleTaxInfoIncTaxRate2() {
  BCPanel* p = Existing(69);
  if (!p) return 0;
  p->IncTaxRate2();
  return 1;
}

int BCUI::CastleTaxInfoIncTaxRate3() {
  BCPanel* p = Existing(69);
  if (!p) return 0;
  p->IncTaxRate3();
  return 1;
}

int BCUI::CastleTaxInfoDecTaxRate1() {
  BCPanel* p = Existing(69);
  if (!p) return 0;
  p->DecTaxRate1();
  return 1;
}

int BCUI::CastleTaxInfoDecTaxRate2() {
  BCPanel* p = Existing(69);
  if (!p) return 0;
  p->DecTaxRate2();
  return 1;
}

int BCUI::CastleTaxInfoDecTaxRate3() {
  BCPanel* p = Existing(69);
  if (!p) return 0;
  p->DecTaxRate3();
  return 1;
}

int BCUI::CloseCastleTaxWithdrawPanel() {
  BCPanel* p = Existing(75);
  if (!p) return 0;
  p->Close();
  return 1;
}

int BCUI::CastleTaxWithdrawOpenTaxBox() {
  BCPanel* p = Shown(75);
  if (!p) return 0;
  p->OpenTaxBox();
  return 1;
}

int BCUI::CastleTaxWithdrawCloseTaxBox() {
  BCPanel* p = Shown(75);
  if (!p) return 0;
  p->CloseTaxBox();
  return 1;
}

// A 64-bit amount, valid while Shown(75) finds the panel. Since 0 also stands for no panel, it
// should not be taken as proof that there is no tax to withdraw.
int64_t BCUI::CastleTaxWithdrawGetTaxAmount() {
  BCPanel* p = Shown(75);
  if (!p) return 0;
  return p->GetTaxAmount();
}

int BCUI::CloseShowGuildInfoYonhabPanel() {
  BCPanel* p = Existing(76);
  if (!p) return 0;
  p->Close();
  return 1;
}

// Slot 76 receives the same ScrollDown call that slots 8, 25 and 48 receive from their own
// forwarders; the slot number alone decides which window moves.
int BCUI::ShowGuildInfoYonhabScrollDown() {
  BCPanel* p = Existing(76);
  if (!p) return 0;
  p->ScrollDown();
  return 1;
}

int BCUI::ShowGuildInfoYonhabScrollUp() {
  BCPanel* p = Existing(76);
  if (!p) return 0;
  p->ScrollUp();
  return 1;
}

int BCUI::ShowGuildInfoYonhabScrollDown2() {
  BCPanel* p = Existing(76);
  if (!p) return 0;
  p->ScrollDown2();
  return 1;
}

int BCUI::ShowGuildInfoYonhabScrollUp2() {
  BCPanel* p = Existing(76);
  if (!p) return 0;
  p->ScrollUp2();
  return 1;
}

int BCUI::ShowGuildInfoYonhabConfirmUnionMemberRow(int row) {
  BCPanel* p = Existing(76);
  if (!p) return 0;
  p->ConfirmUnionMemberRow(row);
  return 1;
}

// Shares CloseGuildMsgWriter with slot 25 and, like that forwarder, requires Shown. Closing the
// writer of one window leaves the other slot untouched.
int BCUI::ShowGuildInfoYonhabCloseGuildMsgWriter() {
  BCPanel* p = Shown(76);
  if (!p) return 0;
  p->CloseGuildMsgWriter();
  return 1;
}
