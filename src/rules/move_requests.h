// The play control's move requests (message 201): the player's unit moving
// to a ground point (3006) and a controlled creature ordered to one
// (10001), built at the latest server tick with the player's unit as the
// actor and sent with the origin the sender's movement rules read.
#pragma once

#include <cstdint>

#include "net/unit_cmd.h"

// The player's unit as the actor; 0 without a player unit or when refused.
int SendPlayerUnitCmd(BSUnitCmd cmd, int origin);
// 3006: param1 = the point's navigation triangle.
int SendMoveToPoint(int triangle, float x, float y, float z, int origin);
// 10001: param1 = triangle, param2 = the creature's server id.
int SendCreatureMoveToPoint(uint32_t creatureId, int triangle, float x, float y, float z, int origin);
