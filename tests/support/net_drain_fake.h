// A fake behind g_netDrainHooks for the hand-off tests: it records every
// call the drains make, in order, and answers the player and social
// questions from fields a test sets.
#pragma once

#include <cstdint>
#include <set>
#include <string>
#include <vector>

struct InstantMsgBody;

struct DrainCall {
  std::string out;  // "chat", "link", "system", "shop", "side", "ticker", "balloon",
                    // "party", "match", "request", "notice", "sound",
                    // "im_reset", "im_row", "im_contents", "panel"
  std::string text;
  std::string name;
  uint32_t colour = 0;
  int kind = 0;
  int flag = 0;
  uint32_t a = 0;
};

struct NetDrainFake {
  // Installs the fake with everything below at its start values.
  static NetDrainFake& Install();
  static NetDrainFake& Get();
  // The recorded calls of one output.
  std::vector<DrainCall> Of(const std::string& out) const;

  std::vector<DrainCall> calls;
  int hasUnit = 1;
  std::string playerName = "Hero";
  std::set<std::string> banned, refused;  // lower case
  std::set<std::string> filtered;         // texts the filter rejects
  int listMode = -1;
  int mayShowMatch = 1;
  std::vector<InstantMsgBody*> takenContents;  // owned by the test
};
