// The money an entry item asks before its use: the siege entries 49593
// and 49599 and the event entry 49554, and how many entry tickets (49265)
// an entry takes.
#pragma once

#include <cstdint>

// By the player's level: below 400 100,000,000; below 700 300,000,000;
// below 900 500,000,000; below 1100 800,000,000; below 1200
// 1,200,000,000; else 1,500,000,000.
int64_t GetItem49593Price(int level);
// By the unit's rank byte: below 3 500,000,000; below 5 1,000,000,000;
// below 7 2,000,000,000; 7 or 8 4,000,000,000; above 8 6,000,000,000.
int64_t GetItem49599Price(int rank);
// level * 80,000.
int64_t GetItem49554Price(int level);
// The tickets the entry of a mission type needs. No record or rule the
// client reads gives the editions' counts, so the client asks the one
// ticket every entry takes; the server refuses an entry that needs more.
int GetEntryTicketCount(int entryKind);
