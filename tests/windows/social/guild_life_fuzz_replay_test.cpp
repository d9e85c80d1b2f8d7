// The guild's life windows as the dispatcher's fuzz target drives them,
// over records of random bytes: names without their zero, any code, any row
// count. Every answer is taken by the open window, and nothing reads past a
// record (the sanitizer builds check the reads).
#include <gtest/gtest.h>

#include <cstring>
#include <random>

#include "fuzz/fuzz_guild_windows.h"
#include "support/ui_manager_fixture.h"
#include "uimgr/ui.h"
#include "windows/social/guild_records.h"

namespace {

class GuildLifeFuzzReplayTest : public UIManagerTest {};

TEST_F(GuildLifeFuzzReplayTest, RandomRecordsAreTakenAndBounded) {
  std::mt19937 random(1234);
  auto fill = [&](void* record, size_t size) {
    auto* bytes = static_cast<uint8_t*>(record);
    for (size_t i = 0; i < size; ++i) bytes[i] = uint8_t(random());
  };
  fuzz::DrawGuildLifeWindows(0);  // makes and opens the windows
  for (int round = 0; round < 300; ++round) {
    SCOPED_TRACE(round);
    BSGuildResult result;
    fill(&result, sizeof result);
    if (result.chCode == GUILD_RESULT_NONE) result.chCode = 0;
    const int kind = round % 3;
    if (kind == 0) StoreGuildResult(result);
    if (kind == 1) StoreGuildBreakInfo(result);
    BSAllianceInfo alliance;
    fill(&alliance, sizeof alliance);
    alliance.iCode = round % 4 == 0 ? 0 : int32_t(random() % 3);
    if (kind == 2) g_allianceInfo.Write(alliance);
    const uint8_t view = uint8_t(random());
    fuzz::DrawGuildLifeWindows(view);
    // The creation window is always open before a poll: the mailbox is
    // taken by it (or by the pending window) whatever the code.
    if (kind == 0) {
      EXPECT_EQ(CopyGuildResult().chCode, GUILD_RESULT_NONE);
    }
    if (kind == 2) {
      EXPECT_EQ(g_allianceInfo.IsReady(), 0);
    }
  }
  ClearGuildRecords();
}

}  // namespace
