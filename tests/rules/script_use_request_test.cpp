/*
 * Checks when a script use request is sent and when the place forbids it, with the game services
 * replaced by hooks that answer from, and record into, one global record. The hooks must be
 * installed before the first request, and the record is reset for each case so that boxes, chat
 * lines and commands are counted afresh.
 */
#include "rules/script_use_request.h"

#include <gtest/gtest.h>

#include <vector>

#include "core/state/app_globals.h"
#include "core/state/current_zone.h"
#include "objects/vo_object.h"

namespace {
struct Seen {
  std::vector<int> boxes, chat;
  std::vector<std::vector<int>> sent;
  int safe = 0, portal = 0, water = 0, sendAnswer = 1;
};
// The hooks capture nothing, so this global is their only way to reach the test.
Seen g_seen;

ScriptUseHooks Services() {
  ScriptUseHooks s;
  s.pfnIsInSafeArea = [](float, float) { return g_seen.safe; };
  s.pfnIsNearPortal = [](float, float) { return g_seen.portal; };
  s.pfnIsInWater = [](float, float) { return g_seen.water; };
  s.pfnShowMsgBox = [](int text) { g_seen.boxes.push_back(text); };
  s.pfnAddSystemChatMsg = [](int text) { g_seen.chat.push_back(text); };
  s.pfnSendUnitCmd = [](uint32_t tick, uint32_t code, int actor, int a, int b) {
    g_seen.sent.push_back({int(tick), int(code), actor, a, b});
    return g_seen.sendAnswer;
  };
  return s;
}
}  // namespace

TEST(ScriptUseRequest, RefusesProtectedPlacesAndSendsOtherwise) {
  struct Case {
    const char* what;
    // The safe area row sets every condition at once and expects just the message box, so that
    // check comes before portal, water and zone.
    int safe, portal, water, zone;
    bool answer;
    std::vector<int> boxes, chat;
  } const cases[] = {
      {"open ground", 0, 0, 0, 3, true, {}, {}},  {"safe area", 1, 1, 1, 26, false, {371}, {}},
      {"portal", 0, 1, 0, 3, false, {}, {371}},   {"water", 0, 0, 1, 3, false, {}, {371}},
      {"zone 26", 0, 0, 0, 26, false, {}, {730}},
  };
  BCVoObject unit;
  unit.m_iServerId = 4242;
  g_iServerTick = 900;
  SetScriptUseHooks(Services());
  for (const Case& c : cases) {
    g_seen = Seen{};
    g_seen.safe = c.safe;
    g_seen.portal = c.portal;
    g_seen.water = c.water;
    g_iCurrentZone = c.zone;
    EXPECT_EQ(SendScriptUseRequest(&unit, 7, 8), c.answer) << c.what;
    EXPECT_EQ(g_seen.boxes, c.boxes) << c.what;
    EXPECT_EQ(g_seen.chat, c.chat) << c.what;
    EXPECT_EQ(g_seen.sent.size(), c.answer ? 1u : 0u) << c.what;
  }
  g_seen = Seen{};
  g_iCurrentZone = 0;
  // ASSERT, because the next line reads the first recorded command, which exists only after a
  // send.
  ASSERT_TRUE(SendScriptUseRequest(&unit, 7, 8));
  EXPECT_EQ(g_seen.sent[0], (std::vector<int>{900, 8005, 4242, 7, 8}));

  // A send that fails is reported as not sent; without services nothing is sent.
  g_seen.sendAnswer = 0;
  EXPECT_FALSE(SendScriptUseRequest(&unit, 1, 2));
  // Empty hooks also leave nothing behind that writes into the record after this test.
  SetScriptUseHooks(ScriptUseHooks{});
  EXPECT_FALSE(SendScriptUseRequest(&unit, 1, 2));
  EXPECT_FALSE(SendScriptUseRequest(nullptr, 1, 2));
}
