// Where the network hand-offs' drains put their lines: the chat window's
// line, item-link and system outputs (window 8: windows/social/chat_panel.h),
// the private shop's chat lines (window 30: OnShopMessage) and the side
// lines (the whisper window of their talk: windows/social/one2one_talk_list.h)
// go straight to their windows, which keep them. The UI requests and their
// sounds go to the request boxes (uimgr/boxes/request_boxes.h) and the sound
// manager, not through here. Main thread only.
#pragma once

// Puts the line outputs into g_netDrainHooks.
void InstallNetDrainLines();
