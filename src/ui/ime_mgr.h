// The input-method state of the game window.
//
// PLACEHOLDER until the UI toolkit's input-method manager is built: it
// keeps only whether a composition and a candidate list are open and how
// often the layout state was read, which is what the window procedure
// drives. Reading layouts, candidates and the private notifications of
// particular input methods belong to the real manager.
#pragma once

#include <cstdint>

class BCImeMgr {
 public:
  void Init();
  void Disable();
  void UpdateState();
  void LoadReadingFunctions();
  void HideReadingWindow();
  void StartComposition();
  void EndComposition();
  void UpdateCandidates();
  void CloseCandidates();
  // 1 when the private notification is to be swallowed; no input method
  // needs that yet.
  int TrapPrivateNotify(intptr_t lParam);

  int m_bComposing = 0;
  int m_bCandidatesOpen = 0;
  int m_iStateUpdates = 0;
  int m_iReadingLoads = 0;
  int m_iReadingHides = 0;
};

extern BCImeMgr g_bcImeMgr;
