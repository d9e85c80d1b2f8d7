// The UI requests that the server-message dispatcher posts for the UI
// manager, drained on the main thread after every simulation tick.
//
// PLACEHOLDER until the UI request list lands: Drain only reports its calls
// (core/util/placeholder_hooks.h).
#pragma once

class BCNetUIEventList {
 public:
  int Init() { return 1; }
  // Runs every queued request; answers 0.
  int Drain();
};

extern BCNetUIEventList g_bcNetUIEventList;
