// The chat's keyboard services for the play screen's key rows: the chat
// line's history (Up and Down) and the instant-message paste target of
// Ctrl+V outside the chat line (the guild board's is PasteToGuildMsg of
// windows/social/guild_info_panel.h).
//
// PLACEHOLDER until the chat history and the instant-message windows land:
// each reports its call (core/util/placeholder_hooks.h) and changes
// nothing; the paste target answers 0 (not open).
#pragma once

// "ChatHistoryPrev" / "ChatHistoryNext".
void ChatHistoryPrev();
void ChatHistoryNext();
// "PasteIntoInstantMsgInputs": 1 when the instant-message writer was open.
int PasteIntoInstantMsgInputs();
