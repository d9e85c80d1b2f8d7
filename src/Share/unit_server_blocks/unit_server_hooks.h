// The server's hooks in the unit rules the game server shares with the
// client. The shared rules name a few dozen of them for work only the
// server does; none has a caller in the client, and each comes in one of
// three forms: a check that passes, a check that refuses, or a step that
// does nothing. The table holds one entry per form (the hook's number and
// one value as arguments) with those answers as its defaults; a server
// build installs its own. The three that client decisions ask (the quest
// step's extra condition and the two extra conditions of the unit state
// tests) are the unit's own slots and always pass. Main thread only.
#pragma once

class BCVoUnit;

struct UnitServerHooks {
  int (*pfnPass)(BCVoUnit* unit, int hook, int value);
  int (*pfnRefuse)(BCVoUnit* unit, int hook, int value);
  void (*pfnStep)(BCVoUnit* unit, int hook, int value);
};

extern UnitServerHooks g_unitServerHooks;

// The client's defaults: 1, 0 and nothing.
UnitServerHooks DefaultUnitServerHooks();
