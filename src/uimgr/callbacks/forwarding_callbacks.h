// The button callbacks that take no decision: each forwards the press to
// one operation of one window, input box or message box of the UI manager
// and answers 1, also when that window or box does not exist. The stat
// buttons alone refuse (line 1571, 0) in zones 37 and 38.
#pragma once

#include <cstdint>

class BCButton;

// Close buttons: BCPanel::Close on the window when it exists.
int32_t OnTradePanelClose(intptr_t, intptr_t, BCButton*);               // 2
int32_t OnSkillTradePanelClose(intptr_t, intptr_t, BCButton*);          // 3
int32_t OnSkillPanelClose(intptr_t, intptr_t, BCButton*);               // 4
int32_t OnAnimalTradePanelClose(intptr_t, intptr_t, BCButton*);         // 7
int32_t OnAlggagiPanelClose(intptr_t, intptr_t, BCButton*);             // 13
int32_t OnChangoPanelClose(intptr_t, intptr_t, BCButton*);              // 15
int32_t OnJewel2ItemPanelClose(intptr_t, intptr_t, BCButton*);          // 16
int32_t OnSohwansuBuhwalPanelClose(intptr_t, intptr_t, BCButton*);      // 18
int32_t OnCardTradePanelClose(intptr_t, intptr_t, BCButton*);           // 20
int32_t OnMakeGuildPanelClose(intptr_t, intptr_t, BCButton*);           // 23
int32_t OnRegisterGuildMarkPanelClose(intptr_t, intptr_t, BCButton*);   // 26
int32_t OnSohwansuTransferPanelClose(intptr_t, intptr_t, BCButton*);    // 33
int32_t OnMake400ItemPanelClose(intptr_t, intptr_t, BCButton*);         // 38
int32_t OnMakeRainbowItemPanelClose(intptr_t, intptr_t, BCButton*);     // 39
int32_t OnExchangeGradeItemPanelClose(intptr_t, intptr_t, BCButton*);   // 40
int32_t OnExchangeRareOptionPanelClose(intptr_t, intptr_t, BCButton*);  // 41
int32_t OnExchangeRainbowDalPanelClose(intptr_t, intptr_t, BCButton*);  // 43
int32_t OnMergeRainbowPanelClose(intptr_t, intptr_t, BCButton*);        // 44
int32_t OnSplitDalPanelClose(intptr_t, intptr_t, BCButton*);            // 49
int32_t OnMake500ToHeroTearsPanelClose(intptr_t, intptr_t, BCButton*);  // 57
int32_t OnRareJewel2ItemPanelClose(intptr_t, intptr_t, BCButton*);      // 65
int32_t OnMakeRareJewel2ItemPanelClose(intptr_t, intptr_t, BCButton*);  // 66
int32_t OnSplitMagicStonePanelClose(intptr_t, intptr_t, BCButton*);     // 92

// The input buttons of windows 43, 49 and 92 open input boxes 3, 4 and 5;
// the cancel buttons of the boxes close them.
int32_t OnOpenInputBox3(intptr_t, intptr_t, BCButton*);
int32_t OnOpenInputBox4(intptr_t, intptr_t, BCButton*);
int32_t OnOpenInputBox5(intptr_t, intptr_t, BCButton*);
int32_t OnCloseInputBox0(intptr_t, intptr_t, BCButton*);
int32_t OnCloseInputBox1(intptr_t, intptr_t, BCButton*);
int32_t OnCloseInputBox3(intptr_t, intptr_t, BCButton*);
int32_t OnCloseInputBox4(intptr_t, intptr_t, BCButton*);
int32_t OnCloseInputBox5(intptr_t, intptr_t, BCButton*);
int32_t OnCloseInputBox7(intptr_t, intptr_t, BCButton*);
int32_t OnCloseInputBox8(intptr_t, intptr_t, BCButton*);
int32_t OnCloseInputBox14(intptr_t, intptr_t, BCButton*);
int32_t OnCloseInputBox15(intptr_t, intptr_t, BCButton*);
// The button of a notice on message box 3.
int32_t OnCloseMsgBox3(intptr_t, intptr_t, BCButton*);

// The riding-animal shop's (7) and the skill window's (4) lists; the skill
// window's tab (first argument) and confirm buttons.
int32_t OnAnimalTradeListDown(intptr_t, intptr_t, BCButton*);
int32_t OnAnimalTradeListUp(intptr_t, intptr_t, BCButton*);
int32_t OnSkillListDown(intptr_t, intptr_t, BCButton*);
int32_t OnSkillListUp(intptr_t, intptr_t, BCButton*);
int32_t OnSkillTab(intptr_t tab, intptr_t, BCButton*);
int32_t OnSkillConfirm(intptr_t, intptr_t, BCButton*);
// The four point buttons of a skill row (row in the first argument).
int32_t OnSkillPointAdd(intptr_t row, intptr_t, BCButton*);
int32_t OnSkillPointRemove(intptr_t row, intptr_t, BCButton*);
int32_t OnSkillPointAdd10(intptr_t row, intptr_t, BCButton*);
int32_t OnSkillPointRemove10(intptr_t row, intptr_t, BCButton*);
// The ten stat buttons of the character window (1), with the first
// argument; line 1571 and 0 in zones 37 and 38.
int32_t OnStatPointAdd1(intptr_t value, intptr_t, BCButton*);
int32_t OnStatPointAdd2(intptr_t value, intptr_t, BCButton*);
int32_t OnStatPointAdd3(intptr_t value, intptr_t, BCButton*);
int32_t OnStatPointAdd4(intptr_t value, intptr_t, BCButton*);
int32_t OnStatPointAdd5(intptr_t value, intptr_t, BCButton*);
int32_t OnStatPointRemove1(intptr_t value, intptr_t, BCButton*);
int32_t OnStatPointRemove2(intptr_t value, intptr_t, BCButton*);
int32_t OnStatPointRemove3(intptr_t value, intptr_t, BCButton*);
int32_t OnStatPointRemove4(intptr_t value, intptr_t, BCButton*);
int32_t OnStatPointRemove5(intptr_t value, intptr_t, BCButton*);
// The skill shop's (3) list arrows.
int32_t OnSkillTradeListUp(intptr_t, intptr_t, BCButton*);
int32_t OnSkillTradeListDown(intptr_t, intptr_t, BCButton*);

// The warehouse (15): its notice (first argument), its money boxes and
// their cancels; the cancels of the trade's money box (11) and the shop's
// count box (2).
int32_t OnChangoNotice(intptr_t value, intptr_t, BCButton*);
int32_t OnChangoDeposit(intptr_t, intptr_t, BCButton*);
int32_t OnChangoWithdraw(intptr_t, intptr_t, BCButton*);
int32_t OnChangoDepositBoxClose(intptr_t, intptr_t, BCButton*);
int32_t OnChangoStorageBoxClose(intptr_t, intptr_t, BCButton*);
int32_t OnP2PTradeMoneyBoxClose(intptr_t, intptr_t, BCButton*);
int32_t OnTradeInputBox1Close(intptr_t, intptr_t, BCButton*);

// The chat window (8): its arrows, its option button (window 60 toggled and
// raised when it shows) and its channel tabs (channel in the first
// argument). Picking the whisper tab from another channel also empties the
// chat line, restarts its input method and types the last whisper partner.
int32_t OnChatScrollUp(intptr_t, intptr_t, BCButton*);
int32_t OnChatScrollDown(intptr_t, intptr_t, BCButton*);
int32_t OnChatScrollChatUp(intptr_t, intptr_t, BCButton*);
int32_t OnChatScrollChatDown(intptr_t, intptr_t, BCButton*);
int32_t OnChatOptionButton(intptr_t, intptr_t, BCButton*);
int32_t OnChatTab(intptr_t channel, intptr_t, BCButton*);

// The help buttons of the item windows: help page (first argument) of
// window 28, raised even when it was open.
int32_t OnHelpPageButton(intptr_t page, intptr_t, BCButton*);

// The buttons of the gift popups: that popup (first argument) closed under
// the gift lock.
int32_t OnGiftPanelChoice(intptr_t index, intptr_t, BCButton*);
// The cancel of the move-destination box: the portal dialog's input closed.
int32_t OnPortalDialogInputClose(intptr_t, intptr_t, BCButton*);
