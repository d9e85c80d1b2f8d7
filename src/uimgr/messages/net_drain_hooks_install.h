// Plugs the game into the network hand-offs' drains (net/net_drain_hooks.h):
// the player's unit, the speech balloons, the notice ticker, the social
// lists, the windows of the window table and the state a match request
// waits for; the chat, shop and talk lines through uimgr/net_drain_lines.h.
// Once at start-up.
#pragma once

void InstallNetDrainHooks();
