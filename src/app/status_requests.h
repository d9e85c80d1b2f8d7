// The small requests that tell the game server about the client's state:
// its option bytes, leaving a zone, keep-alive, play time and the
// character's name. Each is built in a packet buffer on the stack and sent
// on the game connection.
#pragma once

inline constexpr int STATUS_NAME_FIELD_SIZE = 17;  // 16 characters and the zero

// Message 351: the account field, then the option bytes. 1.
int SendOptionBytes();
// Message 352: the account field, the character's name field and the zone
// being left. 1.
int SendZoneLeaveNotice();
// Message 353, no body. 1.
int SendKeepAlive();
// Message 408, no body, only while the play-time mode and limit are both
// on. 1 either way.
int SendPlayTimeTick();
// Message 423: the player unit's name field. 0 and nothing sent without a
// player unit.
int SendCharacterName();
