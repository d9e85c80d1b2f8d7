// The chat's keyboard services for the play screen's key rows: the chat
// line's history (Up and Down) and the two paste targets of Ctrl+V outside
// the chat line.
//
// The two recalls are the chat input's whisper history. The paste targets
// are PLACEHOLDERs until the instant-message and guild windows land: each
// reports its call (core/util/placeholder_hooks.h) and answers 0 (not open).
#pragma once

// Up and Down: the previous and the next whisper partner of the history.
void ChatHistoryPrev();
void ChatHistoryNext();
// "PasteIntoInstantMsgInputs": 1 when the instant-message writer was open.
int PasteIntoInstantMsgInputs();
// "PasteIntoGuildNotice": 1 when the guild window's notice editor showed.
int PasteIntoGuildNotice();
