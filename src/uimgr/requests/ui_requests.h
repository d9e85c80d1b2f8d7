// The one way a request callback of the UI manager checks, reports and
// sends. Every callback family uses these, so a refusal looks the same
// everywhere and each request form is laid out in exactly one place:
// - a report is a one-button box on message box 0 ("box") or a system chat
//   line ("line"); both answer 0, the refusing callback's result;
// - a unit action is message 201 of the player's unit at the latest server
//   tick; a body message is a packed record under its id; a fixed message
//   goes through the fixed-record packer;
// - a throttle keeps the time of its last send and refuses, silently, while
//   the time since then is within its window.
// Main thread only. No sender retries; a send the connection refuses is not
// reported.
#pragma once

#include <cstdint>

#include "ui/ui_requests.h"
#include "uimgr/requests/request_throttle.h"

class BCVoUnit;

// The player's unit a request is made for; a callback that gets null
// answers 0 and shows nothing.
BCVoUnit* GetRequestUnit();

// Message box 0 with the text of that id (an absent text shows empty) as a
// one-button box whose button closes it; it replaces whatever box 0
// showed. 0.
int ReportBox(int textId);
int ReportBoxText(const char* text);
// The text of that id as a system line of the chat window. 0.
int ReportLine(int textId);
int ReportLineText(const char* text);

// The unit actions and the plain bodies go through their one sender each
// (rules/player_unit_action.h, ui/ui_requests.h).
// A fixed-record message (24, 25, 34, 79, 127 or 128) through
// MakeFixedPacket. 1, or 0 for an id without a fixed record.
int SendFixedRequest(uint16_t msgId, const void* record);
