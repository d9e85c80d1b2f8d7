// The player's names as the network thread sees them. The main thread owns
// the player's unit and may free it at any time, so the handlers never read
// a name through the unit: the main thread publishes a copy of the unit's
// name whenever the holder's unit appears, goes or is renamed (empty
// without a unit), and a copy of the chosen character's name whenever the
// front end sets it. Both are read under one lock, whole.
#pragma once

inline constexpr int PUBLISHED_NAME_SIZE = 17;  // 16 bytes and the zero

// Main thread. A null name publishes the empty name.
void PublishPlayerUnitName(const char* name);
void PublishCharacterName(const char* name);

// Any thread: copies into out (PUBLISHED_NAME_SIZE bytes), always
// terminated.
void GetPublishedUnitName(char* out);
void GetPublishedCharacterName(char* out);
// 1 when name equals the published name and that name is not empty.
int IsPublishedUnitName(const char* name);
int IsPublishedCharacterName(const char* name);
