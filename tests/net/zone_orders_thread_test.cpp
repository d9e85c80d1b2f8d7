// The connection's worker runs the real handlers of messages 40, 47 and 62
// while the main thread reads the zone orders as the frame does: the
// countdown flag with acquire and then its value, the two logout notices.
// Under ThreadSanitizer a plain int here is a reported race; the checks
// catch a flag seen before its value.
#include <gtest/gtest.h>

#include <atomic>
#include <string>
#include <thread>

#include "core/state/app_globals.h"
#include "core/state/zone_orders.h"
#include "net/msg_dispatcher.h"
#include "support/wire_builder.h"

namespace {

constexpr uint32_t ROUNDS = 20000;

void Dispatch(uint16_t id, const std::string& body) {
  std::string frame = WireBuilder().Bytes(body).Frame(id);
  DispatchServerPacket(nullptr, reinterpret_cast<uint8_t*>(frame.data()), int(frame.size()));
}

class ZoneOrdersThreadTest : public ::testing::Test {
 protected:
  void SetUp() override {
    g_bZoneActive = 1;
    g_bServerCountdown.store(0);
    g_iServerCountdown.store(0);
    g_bLogoutNotice1.store(0);
    g_bLogoutNotice2.store(0);
  }
  void TearDown() override { g_bZoneActive = 0; }
};

TEST_F(ZoneOrdersThreadTest, TheFrameReadsWhatTheWorkersHandlersWrite) {
  // Countdown values rise from 1; the notices are raised from half-way and
  // three quarters through, then again every round.
  std::atomic<bool> started{false}, done{false};
  std::thread worker([&] {
    started.store(true);
    for (uint32_t n = 1; n <= ROUNDS; ++n) {
      Dispatch(MSG_SERVER_COUNTDOWN, WireBuilder().U32(n).Body());
      if (n >= ROUNDS / 2) Dispatch(MSG_FORCED_LOGOUT_A, "");
      if (n >= ROUNDS / 4 * 3) Dispatch(MSG_FORCED_LOGOUT_B, "");
    }
    done.store(true);
  });
  while (!started.load()) std::this_thread::yield();

  // A failed check stops the reading but not the worker, which is joined
  // before the test reports.
  uint32_t last = 0;
  int seenCountdown = 0, seen1 = 0, seen2 = 0, reads = 0;
  std::string fault;
  for (bool finished = false; !finished && fault.empty(); ++reads) {
    finished = done.load();
    if (g_bServerCountdown.load(std::memory_order_acquire)) {
      // The value was stored before the flag: never the cleared 0, never
      // older than one already seen.
      const uint32_t value = g_iServerCountdown.load(std::memory_order_relaxed);
      if (value == 0 || value < last) fault = "countdown " + std::to_string(value) + " after " + std::to_string(last);
      last = value;
      seenCountdown = 1;
    }
    // Nothing clears a notice while the zone runs.
    const int notice1 = g_bLogoutNotice1.load(), notice2 = g_bLogoutNotice2.load();
    if (notice1 < seen1 || notice2 < seen2) fault = "a logout notice fell back";
    seen1 = notice1;
    seen2 = notice2;
  }
  worker.join();

  EXPECT_EQ(fault, "") << "read " << reads;
  EXPECT_EQ(seenCountdown, 1);
  EXPECT_EQ(last, ROUNDS);
  EXPECT_EQ(g_bServerCountdown.load(), 1);
  EXPECT_EQ(seen1, 1);
  EXPECT_EQ(seen2, 1);
}

}  // namespace
