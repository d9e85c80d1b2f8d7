// The play control's rule for every unit command about to leave: attacks
// end the hold-to-move and the walk-to; a move from anywhere but the walk
// ends the walk, from anywhere but the hold ends a released hold; a
// creature order not from the walk ends that creature's follow slot; and in
// zone 30 attacks are refused (text 1036) unless the server permits them,
// and dropped silently while the player's unit is held by status bit
// 0x80000. Installed at start-up; runs on the main thread.
#pragma once

#include <cstdint>

#include "net/unit_cmd.h"

inline constexpr int TEXT_ZONE30_ATTACK_REFUSED = 1036;
inline constexpr int ZONE_ATTACK_RULE = 30;
inline constexpr uint32_t STATUS3_ATTACK_HELD = 0x80000;

// 1 for the attack codes 9001, 9002, 9007, 9008, 9010, 9013 and 11003.
int IsAttackCmdCode(uint32_t code);
// 0 refuses the command.
int PlayControlSendRule(const BSUnitCmd& cmd, int origin);
void InstallUnitCmdSendRule();
