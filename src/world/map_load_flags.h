// Process-wide facts the map loader leaves for the unit and rule code.
#pragma once

// 1 at start-up; the zone loader sets it to 0 when a map's object file
// holds NPC records, and nothing sets it back.
extern int g_bNoNpcPlacements;
// 0 on the maps where a command rule of the player's unit refuses its
// action (KNIGHT_LAND, m_land, k_hunt1, m_hunt1), 1 on every other map.
extern int g_bMapRuleFlag;
