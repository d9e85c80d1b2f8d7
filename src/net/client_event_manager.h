// PLACEHOLDER until the client events land: the hand-off of results from
// the network thread to the main thread. Only its start-up and dispatch
// entry points exist.
#pragma once

class BCClientEventManager {
 public:
  int Init();
  // Drops every queued event (start of each login-loop pass). 1.
  int Reset();
  void Dispatch();
  int IsInitialised() const { return m_bInit; }

 private:
  int m_bInit = 0;
};

extern BCClientEventManager g_bcClientEventMgr;
