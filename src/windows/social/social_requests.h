// The social requests the zone entry sends: the chat-ban list and the
// instant messages waiting for the player.
#pragma once

inline constexpr int SOCIAL_NAME_FIELD_SIZE = 17;  // 16 characters and the zero

// Set once the chat-ban list was requested in this zone; the zone load
// clears it through ResetChatBanState.
extern int g_bChatBanListRequested;
// -1 until the server's list arrives.
extern int g_iChatBanCount;

// Marks the list as not loaded and not requested.
void ResetChatBanState();
// Sends message 545 with the name in a 17-byte field; 1.
int RequestChatBanList(const char* name);
// Sends message 490 with the player unit's 17-byte name field and answers
// 1; 0 and nothing sent without a player unit.
int RequestInstantMessages();
