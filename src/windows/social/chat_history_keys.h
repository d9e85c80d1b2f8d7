// The chat's keyboard services for the play screen's key rows: the chat
// line's history (Up and Down), the chat input's whisper history. (The
// paste targets of Ctrl+V outside the chat line are the instant-message
// writer's PasteIntoInstantMsgInputs and the guild board's PasteToGuildMsg.)
#pragma once

// Up and Down: the previous and the next whisper partner of the history.
void ChatHistoryPrev();
void ChatHistoryNext();
