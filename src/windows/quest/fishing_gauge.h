// The fishing gauge: while the player's unit fishes, two markers slide
// along a gauge at the top of the screen and a bar shows the fish's
// remaining pull. The right button (or the play screen's Space action)
// reports to the server whether the markers overlap (unit action 8014 with
// 100 or 0); while the server's flag byte is set the gauge reports 200 once
// a second. The server decides the catch. One object of the UI manager,
// stepped and drawn once per frame; main thread only.
#pragma once

#include <cstdint>

#include "ui/ui_object.h"

class BCImage;

inline constexpr uint32_t FISHING_RESULT_ACTION = 8014;
inline constexpr int FISHING_HIT = 100;
inline constexpr int FISHING_MISS = 0;
inline constexpr int FISHING_FLAG_REPORT = 200;
inline constexpr uint32_t FISHING_STEP_MS = 32;      // a step when more has passed
inline constexpr uint32_t FISHING_SECOND_MS = 1000;  // the flag byte's report
inline constexpr int FISHING_MARKER_A_WIDTH = 8;
inline constexpr int FISHING_MARKER_B_WIDTH = 14;
inline constexpr int FISHING_MARKER_MIN_X = 9;
inline constexpr int FISHING_MARKER_A_MAX_X = 238;
inline constexpr int FISHING_MARKER_B_MAX_X = 229;

// Two numbers of a fish's definition: the markers' step value and the full
// pull. Answers 0 when the definition does not exist.
struct FishDefValues {
  int32_t step = 0;
  int32_t fullPull = 0;
};
using FishDefReader = int (*)(int32_t defId, FishDefValues* out);
// The reader the gauge uses; null restores the built-in one.
void SetFishDefReader(FishDefReader reader);

// 100 when the spans [a0, a1] and [b0, b1] share a pixel, else 0.
int GetGaugeHitValue(int a0, int a1, int b0, int b1);
// True while the player's unit runs the fishing command with a fish on
// the line (phase byte 1).
bool IsPlayerFishing();

struct FishingPoint {
  int32_t x = 0, y = 0;
};

class BCFishingManagerPanel : public BCUIObject {
 public:
  BCFishingManagerPanel() = default;
  ~BCFishingManagerPanel() override;
  BCFishingManagerPanel(const BCFishingManagerPanel&) = delete;
  BCFishingManagerPanel& operator=(const BCFishingManagerPanel&) = delete;

  // Loads the five pictures: 1 when all loaded; at the first failure its
  // line is logged and 0 answered (the gauge still measures and reports).
  int Init();
  // The wait for a bite begins: random directions and starts.
  void Start();
  void Stop() { m_bActive = 0; }
  void Update();
  void Draw();
  // 1 when the report left: 200 with flag set, else the hit value.
  int SendResult(int flag);

  int OnLButtonUp(int, int) override { return 0; }
  int OnLButtonDown(int, int) override { return 0; }
  int OnRButtonUp(int, int) override { return 0; }
  int OnRButtonDown(int, int) override { return m_bActive ? SendResult(0) : 0; }
  int OnMouseMove(int, int) override { return 0; }
  // Frees the five pictures (the UI manager's release).
  void Release();

  uint8_t m_bActive = 0;
  BCImage* m_pBodyImage = nullptr;
  BCImage* m_pFightingBarImage = nullptr;
  BCImage* m_pWaitingBarImage = nullptr;
  BCImage* m_pMarkerAImage = nullptr;
  BCImage* m_pMarkerBImage = nullptr;
  uint32_t m_dwLastStep = 0;
  uint32_t m_dwLastSecond = 0;
  int32_t m_iX = 0, m_iY = 0;
  FishingPoint m_ptMarkerA{FISHING_MARKER_MIN_X, 12};
  FishingPoint m_ptMarkerB{FISHING_MARKER_MIN_X, 14};
  FishingPoint m_ptMarkerAMin{FISHING_MARKER_MIN_X, 12}, m_ptMarkerAMax{FISHING_MARKER_A_MAX_X, 12};
  FishingPoint m_ptMarkerBMin{FISHING_MARKER_MIN_X, 15}, m_ptMarkerBMax{FISHING_MARKER_B_MAX_X, 15};
  int32_t m_iDirA = 1, m_iDirB = 1;

 private:
  void StepMarkers(int32_t step);
};
