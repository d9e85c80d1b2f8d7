// The Jup merge window (90): two items of one mergeable Jup id fill the two
// input slots, and the action button sends message 510 with the number of
// merges. Opened with a non-zero mode the button first opens the window's
// own four-digit count box, whose OK sends and whose cancel closes the
// whole window. The bag copy is the window's own: creature icons and every
// stack's count. The material slot is laid out and drawn but no drop fills
// it, so the request's material word stays 0. The server's 511 becomes a
// chat line of the UI manager; the window reads no answer.
#pragma once

#include <cstdint>

#include "ui/money_input_box.h"
#include "uimgr/requests/ui_requests.h"
#include "windows/itemproc/merge_count_box_panel.h"

class BCButton;

inline constexpr int MERGE_JUP_PANEL_ID = 90;
inline constexpr uint16_t MSG_REQ_MERGE_JUP = 510;
inline constexpr int MERGE_JUP_BODY_SIZE = 36;
inline constexpr int MERGE_JUP_COUNT_BOX_KIND = 101;
inline constexpr uint32_t MERGE_JUP_RESEND_GUARD_MS = 100;
// The count box holds four digits.
inline constexpr int64_t MERGE_JUP_MAX_COUNT = 9999;

extern const ItemProcSpec g_mergeJupSpec;
// The time of the last request sent; process-wide like the window.
extern RequestThrottle g_mergeJupSendTime;

// The fee of count merges in 64 bits: one merge 1,000,000, more count x
// 1,500,000.
int64_t JupMergeFee(int64_t count);

class BCMergeJupPanel : public MergeCountBoxPanel {
 public:
  BCMergeJupPanel();

  int Init(const PanelDef* def, int ignored) override;
  // The window reads no answer.
  void Poll() override {}

  int IsSameMaterial() override;
  // Input 1's id, cell and source in words 0, 2 and 4, input 0's in 1, 3
  // and 5; words 6 and 7 are 0.
  void FillRequest(CraftSlotsRecord* request) override;
  // 1 in single mode; in count mode the typed number while the box is
  // open, else 0.
  int64_t GetMergeCount();
  int OpenJupBox() override;
  int CloseJupBox() override;

  int TakeOnLeftRelease(int x, int y, BCVoUnit* player) override;

  // The family's tooltips, the main bag's read by the window itself.
  void DrawTooltip() override;
};

// Close, cancel and the count box's cancel: the whole window closes.
int32_t OnCloseMergeJupPanel(intptr_t, intptr_t, BCButton*);
// The action button in count mode.
int32_t OnOpenJupCountBox(intptr_t, intptr_t, BCButton*);
// The action button in single mode and the count box's OK: checks pair,
// count, fee and stock and sends 510. 1 when it reached the send (the
// resend guard may have held it back), else 0.
int32_t OnRequestMergeJup(intptr_t, intptr_t, BCButton*);
