// The instant-message window as the dispatcher's fuzz target drives it:
// list and contents answers of random bytes and of well-formed entries
// while the window opens, closes and changes tabs. The rows never pass the
// cap, every shown string ends within its field, and each contents record
// is freed once (the sanitizer builds check the leaks and the frees).
#include <gtest/gtest.h>

#include <cstring>
#include <random>
#include <string>
#include <vector>

#include "core/state/app_globals.h"
#include "fuzz/fuzz_instant_msg_window.h"
#include "net/msg_dispatcher.h"
#include "net/msg_thread.h"
#include "support/wire_builder.h"

namespace {

std::string RandomBytes(std::mt19937& random, size_t n) {
  std::string out(n, '\0');
  for (char& c : out) c = char(random());
  return out;
}

// A well-formed answer of each kind with random counts and texts.
std::string Answer(std::mt19937& random, uint16_t id) {
  WireBuilder b;
  const uint8_t kind = uint8_t(random() % 3);
  if (id == 487) {
    const std::string text = RandomBytes(random, random() % 700);
    b.U8(kind).U8(1).U32(uint32_t(random() % 8));
    const std::string name = RandomBytes(random, random() % 30);
    const std::string title = RandomBytes(random, random() % 60);
    return b.Body() + std::string(1, char(name.size())) + name + std::string(16, char(random())) +
           std::string(1, char(title.size())) + title + WireBuilder().U16(uint32_t(text.size())).Body() + text +
           std::string(1, char(random() % 2));
  }
  std::string body = b.U8(uint8_t(random() % 4 == 0)).U8(kind).Body();
  const int count = int(random() % 130);
  for (int i = 0; i < count; ++i) {
    const std::string name = RandomBytes(random, random() % 20);
    const std::string title = RandomBytes(random, random() % 50);
    body += WireBuilder().U8(1).U32(uint32_t(i)).Body() + std::string(1, char(name.size())) + name +
            RandomBytes(random, 16) + std::string(1, char(title.size())) + title + std::string(1, char(random()));
  }
  return body + std::string(1, '\0');
}

// What the window holds stays within its cap and its fields.
void ExpectBounded(const BCShowInstantMsgPanel& w) {
  EXPECT_LE(w.RowCount(), 100);
  for (int i = 0; i < w.RowCount(); ++i) {
    EXPECT_LT(std::strlen(w.RowAt(i).szName), size_t(INSTANT_MSG_NAME_SIZE));
    EXPECT_LT(std::strlen(w.RowAt(i).szTitle), size_t(INSTANT_MSG_ROW_TITLE_SIZE));
  }
  if (w.m_reader.Shown() == nullptr) return;
  const InstantMsgContents& c = w.m_reader.Contents();
  EXPECT_LT(std::strlen(c.szName), size_t(INSTANT_MSG_NAME_SIZE));
  EXPECT_LT(std::strlen(c.szTitle), size_t(INSTANT_MSG_TITLE_SIZE));
  EXPECT_LT(std::strlen(c.szText), size_t(INSTANT_MSG_TEXT_SIZE));
  EXPECT_LE(w.m_reader.LineCount(), INSTANT_MSG_BODY_LINES_MAX);
  for (int i = 0; i < w.m_reader.LineCount(); ++i)
    EXPECT_LT(std::strlen(w.m_reader.Line(i)), size_t(INSTANT_MSG_LINE_BYTES));
}

TEST(InstantMsgFuzzReplayTest, RandomAnswersAreTakenAndBounded) {
  std::mt19937 random(4321);
  g_bZoneActive = 1;
  const uint16_t ids[] = {485, 487, 489};
  int rowsSeen = 0, readerSeen = 0;
  for (int round = 0; round < 400; ++round) {
    SCOPED_TRACE(round);
    const uint16_t id = ids[random() % 3];
    const std::string body = random() % 4 == 0 ? RandomBytes(random, random() % 300) : Answer(random, id);
    const std::string frame = WireBuilder().Bytes(body).Frame(id);
    std::vector<uint8_t> packet(frame.begin(), frame.end());
    BCVoMsgThread conn;
    DispatchServerPacket(&conn, packet.data(), int(packet.size()));
    fuzz::DrawInstantMsgWindow(uint8_t(random() & 0x7E));
    const BCShowInstantMsgPanel* w = fuzz::FuzzInstantMsgWindow();
    ASSERT_NE(w, nullptr);
    ExpectBounded(*w);
    rowsSeen += w->RowCount() > 0;
    readerSeen += w->m_reader.IsOpen();
  }
  // The inputs reached the window: rows were listed and messages read.
  EXPECT_GT(rowsSeen, 0);
  EXPECT_GT(readerSeen, 0);
  fuzz::DrawInstantMsgWindow(1);  // closed: the rows go
  EXPECT_EQ(fuzz::FuzzInstantMsgWindow()->RowCount(), 0);
  g_bcClientEventMgr.Reset();
  g_bZoneActive = 0;
}

}  // namespace
