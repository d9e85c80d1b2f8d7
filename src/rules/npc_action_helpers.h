// The small steps the NPC actions share: the texts, the boxes and lines
// they show, and the throttle of their requests.
#pragma once

#include <cstdint>

#include "core/text/text_list.h"

class BCButton;
class BCVoUnit;

namespace npc_action {

// The player's unit, or null.
BCVoUnit* Player();
// Message box 0 with the text and one button that closes it.
void Box(const char* text);
void BoxText(int id);
// A system chat line.
void ChatText(int id);
// A yes/no question on message box 0: yes runs the action with arg1, no
// closes the box.
void Ask(int textId, int32_t (*yes)(intptr_t, intptr_t, BCButton*), intptr_t arg1);
// Unit command 7049 with the sub-code, then message box 0 and the NPC
// dialog closed. 1 when it left.
int SendService(uint32_t subCode, uint32_t param3 = 0);
// 1 when a request stamped at `time` (`sent` once) may go again now: more
// than `ms` milliseconds ago, or never. Stamps it when it may.
bool TakeThrottle(bool& sent, uint32_t& time, uint32_t ms);

}  // namespace npc_action
