// The question asked before an item of the bags is used, and the Ctrl-key
// test that picks its form.
#pragma once

class BCVoObjectDef;

// Texts: the play-time notice; the item-value question (Ctrl held); the
// plain use question.
inline constexpr int ITEM_USE_TEXT_PLAY_TIME = 1707;
inline constexpr int ITEM_USE_TEXT_ITEM_VALUE = 1751;
inline constexpr int ITEM_USE_TEXT_QUESTION = 1753;
inline constexpr int ITEM_USE_TEXT_REFUSED_ZONE = 730;

// 1 while either Ctrl key is held.
int IsCtrlDown();

// Opens message box 0 as a yes/no question for the item: in zones 37 and 38
// it is refused (line 730, 0). With lookUp the item is found in the main
// bag, else in the second bag (which then answers), and its definition is
// looked up; not found: 0. While the play-time mode is on the question is
// text 1707 with the use answer; with Ctrl held "[name]" and text 1751 with
// the item-value answer; otherwise "[name]" and 1753 with the use answer.
// The yes gets (itemId, cell); the no only closes. 1 when opened.
int ConfirmItemUse(int itemId, BCVoObjectDef* def, int cell, int fromSecondBag, int lookUp);
