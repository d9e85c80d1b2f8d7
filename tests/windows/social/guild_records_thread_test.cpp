// The guild records and the guild result mailbox against a worker that
// dispatches their messages at full rate while this thread reads copies:
// every copy is one whole answer (its count matches its rows, its name its
// code), and ThreadSanitizer sees no race.
#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "core/state/app_globals.h"
#include "core/state/current_zone.h"
#include "net/msg_dispatcher.h"
#include "net/msg_ids.h"
#include "net/msg_thread.h"
#include "support/wire_builder.h"
#include "uimgr/input/ui_locks.h"
#include "windows/social/guild_records.h"

namespace {
WireBuilder B() { return WireBuilder(); }
std::string Counted(const std::string& s) { return B().U8(uint32_t(s.size())).Bytes(s).Body(); }

std::vector<uint8_t> Packet(uint16_t id, const std::string& body) {
  const std::string frame = WireBuilder().Bytes(body).Frame(id);
  return std::vector<uint8_t>(frame.begin(), frame.end());
}

// Answer k: k % 7 + 1 members named "M<k>", as many board rows titled
// "T<k>", a result code k % 9 + 1 with the name "G<code>".
std::vector<std::vector<uint8_t>> Answers(int k) {
  const int n = k % 7 + 1;
  std::string info = B().U8(0).Field("G", 17).Bytes(std::string(2 + 8 + 1 + 12 + 1 + 4 + 1, '\0')).Body();
  std::string board;
  for (int i = 0; i < n; ++i) {
    info += B().U8(1).U8(1).U16(uint32_t(k)).Body() + Counted("M" + std::to_string(k)) + B().U8(0).U16(0).Body();
    board +=
        B().U8(1).U32(uint32_t(k)).Body() + Counted("w") + std::string(16, '\0') + Counted("T" + std::to_string(k));
  }
  info += std::string(1, '\0') + board + std::string(1, '\0');
  const int code = k % 9 + 1;
  const std::string result =
      B().U8(uint32_t(code)).Field("G" + std::to_string(code), 17).Bytes(std::string(34, 0)).Body();
  std::string siege = std::string(16, '\0') + B().Field("A", 17).Field("D", 17).Body();
  for (int i = 0; i < n; ++i) siege += B().U8(1).Body() + Counted("S" + std::to_string(k));
  siege += std::string(1, '\0');
  return {Packet(MSG_ANS_GUILD_INFO, info), Packet(MSG_ANS_GUILD_RESULT_264, result),
          Packet(MSG_ANS_GUILD_BREAK_INFO, result), Packet(MSG_NAME_LIST_367, siege),
          Packet(MSG_NAME_PAIR_384, B().Field("W" + std::to_string(k), 17).Field("W" + std::to_string(k), 17).Body())};
}

TEST(GuildRecordsThreadTest, EveryCopyIsOneWholeAnswerWhileTheWorkerWritesAtFullRate) {
  CreateUILocks();
  g_bZoneActive = 1;
  ClearGuildRecords();
  std::vector<std::vector<std::vector<uint8_t>>> answers;
  for (int k = 0; k < 64; ++k) answers.push_back(Answers(k));
  std::atomic<bool> done{false};
  std::thread worker([&] {
    BCVoMsgThread conn;
    for (int round = 0; round < 150; ++round)
      for (auto& set : answers)
        for (auto& packet : set) DispatchServerPacket(&conn, packet.data(), int(packet.size()));
    done = true;
  });
  auto info = std::make_unique<BSGuildInfo>();
  auto board = std::make_unique<BSGuildBoard>();
  auto siege = std::make_unique<BSSiegeInfo>();
  int reads = 0;
  // Torn copies seen; counted, so the worker is always joined.
  int torn = 0;
  while (!done) {
    if (g_guildInfo.TakeChanged(info.get())) {
      const int n = info->iMemberCount;
      const std::string name = info->aMembers[0].szName;
      torn += n < 1 || n > 7 || name != "M" + std::to_string(info->aMembers[0].iValue);
      torn += n != info->aMembers[0].iValue % 7 + 1;
      for (int i = 0; i < n && i < GUILD_MEMBER_MAX; ++i) torn += name != info->aMembers[i].szName;
      ++reads;
    }
    if (g_guildBoard.TakeChanged(board.get()) && board->iCount > 0) {
      for (int i = 0; i < board->iCount && i < GUILD_BOARD_MAX; ++i)
        torn += board->aRows[i].dwId != board->aRows[0].dwId;
      torn += int(board->aRows[0].dwId % 7 + 1) != board->iCount;
    }
    if (g_siegeInfo.TakeChanged(siege.get())) {
      for (int i = 1; i < siege->iCount && i < SIEGE_NAME_MAX; ++i)
        torn += std::string(siege->aszNames[i]) != siege->aszNames[0];
    }
    for (const BSGuildResult& r : {CopyGuildResult(), CopyGuildBreakInfo()}) {
      if (r.chCode != GUILD_RESULT_NONE) torn += std::string(r.szName) != "G" + std::to_string(r.chCode);
    }
    BSWarNames war{};
    if (g_szWarNames.Read(&war)) torn += std::string(war.aszNames[0]) != war.aszNames[1];
  }
  worker.join();
  EXPECT_EQ(torn, 0);
  EXPECT_GT(reads, 0);
  // The last answer of the last round stands.
  g_guildInfo.Read(info.get());
  EXPECT_STREQ(info->aMembers[0].szName, "M63");
  EXPECT_EQ(info->iMemberCount, 63 % 7 + 1);
  g_bZoneActive = 0;
  ClearGuildRecords();
}
}  // namespace
