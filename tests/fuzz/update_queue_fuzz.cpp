// The world-update queue under volume: a script of pushes (up to thousands
// at a time, past the queue's bounds), pops, hand-offs and releases, checked
// after every step against a count of what was queued. The bounds on blocks
// and bytes must hold, and nothing queued may be lost or counted twice.
// Input: framed parts; each part's first byte is the step, the rest its
// argument (a repeat count and a body, or a body). A hot-slot block that a
// process step applies opens the quick-slot bar on each of its four pages
// and draws it on the null device.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "Share/unit/vo_unit.h"
#include "core/state/main_window_state.h"
#include "fuzz/fuzz_null_device.h"
#include "fuzz/fuzz_support.h"
#include "net/world_update_queue.h"
#include "objects/my_unit_holder.h"
#include "rules/tables/inv_bag.h"
#include "rules/tables/unit_pd.h"
#include "support/wire_builder.h"
#include "uimgr/ui.h"
#include "windows/inventory/hot_slot_panel.h"
#include "windows/quest/shared_small_functions.h"

namespace {

enum Step : uint8_t { PUSH_MANY, POP, PROCESS, SKILLS, STATES, HOT_SLOTS, CLEAR, RELEASE, STEP_COUNT };

std::string StepPart(Step step, const std::string& arg) { return fuzz::Framed(std::string(1, char(step)) + arg); }

std::vector<std::string> Seeds() {
  // An update block: tick, then a unit count of 0; and one with a unit.
  const std::string empty = WireBuilder().U32(1000).U16(0).Body();
  const std::string skills = WireBuilder().U32(7).U16(2).U32(1).U16(2).U32(3).U16(4).Body();
  const std::string states = WireBuilder().U32(7).U16(1).Body() + std::string(40, '\x11');
  std::vector<std::string> s;
  // 17 x 255 pushes go past the 4096 blocks; then pops, more pushes into
  // the room they made, and a release.
  std::string full;
  for (int i = 0; i < 17; ++i) full += StepPart(PUSH_MANY, std::string(1, char(255)) + empty);
  s.push_back(full + StepPart(POP, std::string(1, 9)) + StepPart(PUSH_MANY, std::string(1, char(20)) + empty) +
              StepPart(PROCESS, std::string(1, 3)) + StepPart(RELEASE, ""));
  s.push_back(StepPart(SKILLS, skills) + StepPart(STATES, states) + StepPart(HOT_SLOTS, std::string(220, 'h')) +
              StepPart(PUSH_MANY, std::string(1, 1) + empty) + StepPart(PROCESS, std::string(1, 2)) +
              StepPart(CLEAR, WireBuilder().U32(7).Body()));
  // Large bodies reach the byte bound first (600 of 60000 bytes).
  std::string large;
  for (int i = 0; i < 3; ++i)
    large +=
        StepPart(PUSH_MANY, std::string(1, char(200)) + WireBuilder().U32(5).U16(0).Body() + std::string(60000, '\0'));
  s.push_back(large);
  return s;
}

// The bar of a player with both bags, made once; every block it is given
// is shown on each page, with the mouse over each slot for the tooltips.
void ShowHotSlotBlock(const uint8_t* block) {
  static BCHotSlotPanel* s_bar = nullptr;
  static BCVoUnit* s_me = nullptr;
  if (!s_bar) {
    s_me = new BCVoUnit;
    s_me->InitFromDef(nullptr);
    if (!s_me->m_unitPD) s_me->m_unitPD = new BSUnitPD;
    s_me->m_unitPD->m_mainBag.Init(INV_BAG_COLUMNS, INV_BAG_ROWS_MAIN);
    s_me->m_unitPD->m_bag2.Init(INV_BAG_COLUMNS, INV_BAG_ROWS_SECOND);
    g_bcMyUnit.Set(s_me);
    s_bar = new BCHotSlotPanel;
    s_bar->Init(nullptr, 0);
    g_bcUI.SetPanel(HOT_SLOT_PANEL_INDEX, s_bar);
  }
  s_bar->Open();
  SetPlayerHotSlotBlock(block);
  for (int page = 0; page < HOT_SLOT_PAGE_COUNT; ++page) {
    HotSlotPageNext(0, 0, nullptr);
    s_bar->Draw();
    for (int slot = 0; slot < HOT_SLOT_SLOTS_PER_PAGE; ++slot) {
      int dx = 0, dy = 0;
      GetHotSlotOffset(slot, &dx, &dy);
      g_wMouseX = uint16_t(s_bar->m_iLeft + dx + 1);
      g_wMouseY = uint16_t(s_bar->m_iTop + dy + 1);
      s_bar->DrawTooltip();
    }
  }
  s_bar->Close();
}

struct Model {
  int count = 0;
  int64_t bytes = 0;
  std::vector<int> lengths;  // oldest first
};

void Check(const Model& m) {
  const int count = g_bcWorldUpdateQueue.GetCount();
  const int64_t bytes = g_bcWorldUpdateQueue.GetQueuedBytes();
  if (count != m.count || bytes != m.bytes) std::abort();
  if (count > UPD_QUEUE_MAX_BLOCKS || bytes > UPD_QUEUE_MAX_BYTES) std::abort();
}

void PopOne(Model& m) {
  if (m.count == 0) return;
  --m.count;
  m.bytes -= m.lengths.front();
  m.lengths.erase(m.lengths.begin());
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzz::EnterWorkDir();
  fuzz::WriteSeedsIfAsked(Seeds);
  fuzz::StartNullDevice(1024, 768);
  g_bcWorldUpdateQueue.Init();
  g_worldUpdateApplyHooks.pfnApplyHotSlots = ShowHotSlotBlock;
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  g_bcWorldUpdateQueue.Release();
  Model m;
  Check(m);
  fuzz::Parts in(data, size);
  for (int steps = 0; in.More() && steps < 32; ++steps) {
    const std::string part = in.Part();
    if (part.empty()) continue;
    const Step step = Step(uint8_t(part[0]) % STEP_COUNT);
    const uint8_t* arg = reinterpret_cast<const uint8_t*>(part.data()) + 1;
    const int argLen = int(part.size()) - 1;
    const int repeat = argLen > 0 ? arg[0] : 0;
    switch (step) {
      case PUSH_MANY: {
        // Up to 255 a step: seventeen steps reach past the block bound.
        const uint8_t* body = arg + (argLen > 0 ? 1 : 0);
        const int length = argLen > 0 ? argLen - 1 : 0;
        for (int i = 0; i < repeat; ++i) {
          const int r = g_bcWorldUpdateQueue.PushUpdate(body, length);
          if (r == UPD_PUSH_QUEUED) {
            ++m.count;
            m.bytes += length;
            m.lengths.push_back(length);
          } else if (r == UPD_PUSH_REFUSED) {
            break;  // the same body is refused each time
          }
        }
        break;
      }
      case POP:
        for (int i = 0; i < repeat; ++i) {
          BSWorldUpdateBlock block;
          const int got = g_bcWorldUpdateQueue.PopUpdate(&block);
          if (got != (m.count > 0 ? 1 : 0)) std::abort();
          PopOne(m);
        }
        break;
      case PROCESS:
        for (int i = 0; i < repeat; ++i) {
          const int got = g_bcWorldUpdateQueue.ProcessNext();
          if (got != (m.count > 0 ? 1 : 0)) std::abort();
          PopOne(m);
        }
        break;
      case SKILLS: g_bcWorldUpdateQueue.SetUnitSkills(arg, argLen); break;
      case STATES: g_bcWorldUpdateQueue.SetUnitStates(arg, argLen); break;
      case HOT_SLOTS: g_bcWorldUpdateQueue.SetHotSlots(arg, argLen); break;
      case CLEAR: {
        const int32_t id = argLen >= 4 ? int32_t(arg[0] | arg[1] << 8 | arg[2] << 16 | uint32_t(arg[3]) << 24) : 0;
        g_bcWorldUpdateQueue.ClearUnitStates(id);
        g_bcWorldUpdateQueue.ClearUnitSkills(id);
        break;
      }
      case RELEASE:
        g_bcWorldUpdateQueue.Release();
        m = Model{};
        break;
      default: break;
    }
    Check(m);
  }
  // What the run left queued goes now: an input that ends holding more than
  // it found makes libFuzzer scan the whole heap for leaks after it.
  g_bcWorldUpdateQueue.Release();
  return 0;
}
