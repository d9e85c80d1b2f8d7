// Riding and dismounting from the keyboard: Ctrl+F and Ctrl+G ask their
// question on message box 0, and its yes calls the personal mount or gets
// the player off the carrier (unit actions 5060 to 5063, param1 the box's
// argument, the player's unit the actor).
#pragma once

#include <cstdint>

class BCButton;

// The player's mount-state word: the first of the three 16-bit values the
// player's world update carries with the pick-up options (bit 0x80: the
// personal mount may be called).
uint16_t GetMountStateWord();
inline constexpr uint16_t MOUNT_STATE_CALLABLE = 0x80;

// Ctrl+F: the ride question (a personal mount to call, or the carrier to
// leave), after its skill and zone checks.
void AskRideToggle();
// Ctrl+G: the dismount question of a riding player.
void AskDismount();

// The question's yes (arg1 = a: 1 from Ctrl+F, 0 from Ctrl+G). Closes the
// box first. 1.
int32_t ConfirmRideToggle(intptr_t a, intptr_t, BCButton*);
// The yes of the "leave anyway" question asked while a worn item is
// flagged: 5063 for the animal kinds and 14000, 5060 for a meca driver
// whose carrier is not in stance. 1.
int32_t ConfirmDismountAnyway(intptr_t, intptr_t, BCButton*);

inline constexpr uint32_t RIDE_CMD_DISMOUNT_KNEELING = 5060;
inline constexpr uint32_t RIDE_CMD_CALL_MOUNT = 5061;
inline constexpr uint32_t RIDE_CMD_CALL_CARRIER = 5062;
inline constexpr uint32_t RIDE_CMD_DISMOUNT = 5063;

inline constexpr int RIDE_ZONE_NO_TOGGLE = 35;
inline constexpr int RIDE_TEXT_ASK_TOGGLE = 787;
inline constexpr int RIDE_TEXT_ASK_CALL = 788;
inline constexpr int RIDE_TEXT_ASK_DISMOUNT = 518;
inline constexpr int RIDE_TEXT_ASK_ANYWAY = 1701;
inline constexpr int RIDE_TEXT_NO_SKILL = 800;
inline constexpr int RIDE_TEXT_ZONE_TOGGLE = 1479;
inline constexpr int RIDE_TEXT_ZONE_CALL = 1480;
inline constexpr int RIDE_TEXT_ZONE_DISMOUNT = 1478;
inline constexpr int RIDE_TEXT_FISHING_ROD = 794;
inline constexpr int RIDE_TEXT_MECA_STANCE = 805;
inline constexpr int RIDE_TEXT_CARRIER_STANCE = 804;
inline constexpr int RIDE_TEXT_CARRIER_BUSY = 1790;
