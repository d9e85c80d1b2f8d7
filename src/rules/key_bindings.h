// The play screen's key rows: {modifier mask, key code, handler}. The
// keyboard fires a row when its key goes down while exactly the row's
// modifiers are held; the handlers open windows through the UI manager,
// change the sound levels and display switches, move the control
// selection and, in GM key mode, send the cycling requests.
#pragma once

#include <cstdint>

#include "engine/input/ds_keyboard.h"

struct GameKeyBinding {
  uint8_t byModifiers;
  uint8_t byKey;
  KeyCallbackFn pfnHandler;
};

inline constexpr int GAME_KEY_BINDING_COUNT = 183;
// The rows RegisterGameInputBindings hands to the keyboard.
const GameKeyBinding* GetGameKeyBindings();

// Either key of the pair held (IsCtrlDown: rules/item_use_question.h).
int IsAltDown();
int IsShiftDown();

// Unit command 1010 (the player's unit, nothing else).
void SendAction1010();

// Texts of the sound keys.
inline constexpr int KEY_TEXT_MUSIC_LOUDER = 256;
inline constexpr int KEY_TEXT_MUSIC_QUIETER = 257;
inline constexpr int KEY_TEXT_MUSIC_LOUDEST = 258;
inline constexpr int KEY_TEXT_MUSIC_SILENT = 259;
inline constexpr int KEY_TEXT_BALLOONS_OFF = 71;
inline constexpr int KEY_TEXT_BALLOONS_ON = 72;
inline constexpr int KEY_TEXT_MUSIC_OFF = 73;
inline constexpr int KEY_TEXT_MUSIC_ON = 74;
inline constexpr int KEY_TEXT_EFFECTS_OFF = 75;
inline constexpr int KEY_TEXT_EFFECTS_ON = 76;
// Texts of Ctrl+C's stance request.
inline constexpr int KEY_TEXT_NO_MANA = 66;
inline constexpr int KEY_TEXT_MECA_NO_MANA = 233;
inline constexpr int KEY_TEXT_STANCE_FISHING_ROD = 795;
inline constexpr int KEY_TEXT_NO_STANCE_SKILL = 1138;
inline constexpr int KEY_TEXT_NO_CARRIER_STANCE_SKILL = 1141;
// Alt+S without the warehouse key item: the question before the pass is used.
inline constexpr int KEY_TEXT_ASK_WAREHOUSE = 1744;

// Requests of the keys: 1010 (Y), 1022 (Insert, edition 3), 6004 the
// player's pick-up and 4007 a creature's (Space).
inline constexpr uint32_t KEY_CMD_ACTION_1010 = 1010;
inline constexpr uint32_t KEY_CMD_INSERT = 1022;
inline constexpr uint32_t KEY_CMD_PICK_UP = 6004;
inline constexpr uint32_t KEY_CMD_CREATURE_PICK_UP = 4007;
// Ctrl+C: take and leave the combat stance.
inline constexpr uint32_t KEY_CMD_STANCE_ON = 1013;
inline constexpr uint32_t KEY_CMD_STANCE_OFF = 1014;
