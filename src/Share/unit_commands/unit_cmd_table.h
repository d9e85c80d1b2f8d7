// The command table of the units: for every code the unit knows, what its
// start routine does when SetCmd accepts it and what Tick runs for it each
// tick. The routines that belong to the command handlers live with them and
// plug into their rows at start-up (RegisterUnitCmdStart,
// RegisterUnitCmdHandler); until a row's routine is plugged in, its start
// does nothing and its tick does nothing, as for a code without handler.
#pragma once

#include <cstdint>

class BCVoUnit;
struct BCDelayedCall;

// What the start routine of a code does.
enum UnitCmdStart : uint8_t {
  UNIT_START_NONE = 0,    // no start routine
  UNIT_START_STOP,        // stop the movement
  UNIT_START_STANCE_OFF,  // end at once unless in stance
  UNIT_START_MOVE,        // walk to the command's point
  UNIT_START_FISHING,     // stop, clear the swing and parameters
  UNIT_START_FISHING_PULL,
  UNIT_START_WALK_TO_ITEM,    // the item object of param1
  UNIT_START_WALK_TO_WARP,    // the siege warp unit of param1
  UNIT_START_UNTHROTTLE,      // the tick pacer may run ahead
  UNIT_START_WALK_TO_PORTAL,  // the map's portal param1
  UNIT_START_WALK_TO_TARGET,  // the unit of param1
  UNIT_START_WALK_TO_POINT,   // the ground attack's point
  UNIT_START_PLUGGED,         // a routine of the command handlers
};

// What Tick does for a code.
enum UnitCmdTick : uint8_t {
  UNIT_TICK_NONE = 0,   // not handled: nothing, tick after tick
  UNIT_TICK_FALL_BACK,  // the code becomes 1001 in place
  UNIT_TICK_NOTHING,    // handled, and the handler does nothing
  UNIT_TICK_PLUGGED,    // a handler of the command handlers
};

typedef void (*UnitCmdStartFn)(BCVoUnit* unit);
typedef void (*UnitCmdHandlerFn)(BCVoUnit* unit, BCDelayedCall* entry);

struct UnitCmdRow {
  uint32_t code;
  UnitCmdStart start;
  UnitCmdTick tick;
  UnitCmdStartFn pfnStart;      // plugged start routine (null: none yet)
  UnitCmdHandlerFn pfnHandler;  // plugged handler (null: none yet)
};

// The row of a code, null for a code the table does not hold.
const UnitCmdRow* FindUnitCmdRow(uint32_t code);
// Plugs a routine into the row of a code whose start, respectively tick,
// belongs to the command handlers; 0 for any other code.
int RegisterUnitCmdStart(uint32_t code, UnitCmdStartFn fn);
int RegisterUnitCmdHandler(uint32_t code, UnitCmdHandlerFn fn);
// Unplugs every routine (tests).
void ClearUnitCmdPlugins();

// 1 for the codes a restricted unit still takes (1004 only while the
// current code is 5043: the caller tests that).
bool IsRestrictedUnitCmd(uint32_t code);
