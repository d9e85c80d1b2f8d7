// The request to carry out a script for a unit, refused where the unit
// stands in a protected place.
//
// The terrain's area tests, the message box, the system chat line and the
// game connection are reached through the services below, installed by the
// subsystems that own them; until one is installed its test answers "not
// there", its notice is dropped and nothing is sent.
#pragma once

#include <cstdint>

class BCVoObject;

// The unit command code of a script request.
inline constexpr uint32_t SCRIPT_USE_CMD_CODE = 8005;
// Texts: not in a protected place; not in zone 26.
inline constexpr int SCRIPT_USE_TEXT_PROTECTED = 371;
inline constexpr int SCRIPT_USE_TEXT_ZONE = 730;
inline constexpr int SCRIPT_USE_REFUSED_ZONE = 26;

struct ScriptUseHooks {
  int (*pfnIsInSafeArea)(float x, float z) = nullptr;
  int (*pfnIsNearPortal)(float x, float z) = nullptr;
  // 1 when the point lies inside a water area.
  int (*pfnIsInWater)(float x, float z) = nullptr;
  // A one-button message box with a text of the main table.
  void (*pfnShowMsgBox)(int textId) = nullptr;
  // A system line in the chat with a text of the main table.
  void (*pfnAddSystemChatMsg)(int textId) = nullptr;
  // Builds the unit command (message 201) and sends it: 1 when sent.
  int (*pfnSendUnitCmd)(uint32_t serverTick, uint32_t cmdCode, int actorServerId, int param1, int param2) = nullptr;
};

void SetScriptUseHooks(const ScriptUseHooks& services);

// true when the request for (a, b) was sent for the unit; false when the
// unit stands in a safe area (message box), near a portal or in water
// (chat line), in zone 26 (chat line), or nothing could be sent.
bool SendScriptUseRequest(const BCVoObject* unit, int a, int b);
