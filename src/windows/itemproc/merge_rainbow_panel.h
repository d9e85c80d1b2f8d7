// The rainbow merge window (44): a rainbow item and the 48015 stone fill
// the two input slots in either order, a common process material from the
// third bag goes into the material slot, and the action button sends
// message 150. Mode 0 is the fixed merge (the UI manager's request, a
// fixed fee); any other mode opens the window's own count box first, whose
// OK sends a counted merge behind its own resend guard. The window reads
// no answer: the server's 151 becomes a line of the UI manager.
#pragma once

#include <cstdint>

#include "ui/money_input_box.h"
#include "uimgr/requests/ui_requests.h"
#include "windows/itemproc/merge_count_box_panel.h"

class BCButton;

inline constexpr int MERGE_RAINBOW_PANEL_ID = 44;
inline constexpr uint16_t MSG_REQ_MERGE_RAINBOW = 150;
inline constexpr int MERGE_RAINBOW_BODY_SIZE = 36;
inline constexpr int MERGE_RAINBOW_COUNT_BOX_KIND = 100;
inline constexpr int MERGE_RAINBOW_STONE_ID = 48015;
inline constexpr uint32_t MERGE_RAINBOW_RESEND_GUARD_MS = 1000;
inline constexpr int64_t MERGE_RAINBOW_FEE_PER_COUNT = 400000;
// The count box holds four digits.
inline constexpr int64_t MERGE_RAINBOW_MAX_COUNT = 9999;

extern const ItemProcSpec g_mergeRainbowSpec;
// The count-mode send time; the fixed mode keeps its own in the UI manager.
extern RequestThrottle g_mergeRainbowCountSendTime;

class BCMergeRainbowPanel : public MergeCountBoxPanel {
 public:
  BCMergeRainbowPanel();

  int Init(const PanelDef* def, int ignored) override;
  void Poll() override {}

  // A mergeable rainbow item in one input and 48015 in the other.
  int IsSameMaterial() override;
  // The rainbow item's id, cell and source in words 0, 2 and 4 (input 0
  // when both could be), the other input's in 1, 3 and 5; words 6, 7 are 0.
  void FillRequest(CraftSlotsRecord* request) override;
  void OpenCountBox(int) override { m_countBox.Open(); }
  void CloseCountBox() override { m_countBox.Close(); }
  // The typed number while the count box is open, else 0.
  int64_t GetCountValue();

  int TakeOnLeftRelease(int x, int y, BCVoUnit* player) override;
};

int32_t OnCloseMergeRainbowPanel(intptr_t, intptr_t, BCButton*);
// The action button in fixed mode: the UI manager's request.
int32_t OnRequestMergeRainbow(intptr_t, intptr_t, BCButton*);
// The action button in count mode.
int32_t OnOpenMergeRainbowCount(intptr_t, intptr_t, BCButton*);
// The count box's OK: pair, count and fee checked, 150 sent with the
// count; 1 when it reached the send step, else 0.
int32_t OnMergeRainbowCountOk(intptr_t, intptr_t, BCButton*);
int32_t OnMergeRainbowCountCancel(intptr_t, intptr_t, BCButton*);
