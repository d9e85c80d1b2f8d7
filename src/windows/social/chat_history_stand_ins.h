// The chat's keyboard services for the play screen's key rows: the chat
// line's history (Up and Down) and the instant-message paste target of
// Ctrl+V outside the chat line (the guild board's is PasteToGuildMsg of
// windows/social/guild_info_panel.h).
//
// The two recalls are the chat input's whisper history. The paste target
// is a PLACEHOLDER until the instant-message windows land: it reports its
// call (core/util/placeholder_hooks.h) and answers 0 (not open).
#pragma once

// Up and Down: the previous and the next whisper partner of the history.
void ChatHistoryPrev();
void ChatHistoryNext();
// "PasteIntoInstantMsgInputs": 1 when the instant-message writer was open.
int PasteIntoInstantMsgInputs();
