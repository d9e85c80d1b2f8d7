/*
 * Maps a unit command code to how the command starts and how it is ticked, and lets other code
 * plug functions into the rows that allow it. The rows and their kinds are fixed; only the two
 * function pointers change at run time, through the register calls and the clear call. Every
 * look-up by code goes through one binary search, so the register functions and the public finder
 * see the same live rows. The restricted list is separate and does not touch the table.
 */
#include "Share/unit_commands/unit_cmd_table.h"

#include <algorithm>
#include <iterator>

namespace {
// S and T only shorten the rows below: S names the start kind, T the tick kind. Both are undefined
// after the table so that such short names do not leak into later code.
#define S(k) UNIT_START_##k
#define T(k) UNIT_TICK_##k
// Sorted by code: the look-up is a binary search.
UnitCmdRow g_aRows[] = {
    {1001, S(STOP), T(PLUGGED), nullptr, nullptr},     // idle
    {1002, S(PLUGGED), T(PLUGGED), nullptr, nullptr},  // die
    {1004, S(NONE), T(FALL_BACK), nullptr, nullptr},
    {1008, S(NONE), T(PLUGGED), nullptr, nullptr},  // disappear
    {1009, S(STOP), T(PLUGGED), nullptr, nullptr},  // resting
    {1011, S(NONE), T(PLUGGED), nullptr, nullptr},
    {1013, S(NONE), T(PLUGGED), nullptr, nullptr},        // stance on
    {1014, S(STANCE_OFF), T(PLUGGED), nullptr, nullptr},  // stance off
    {1015, S(NONE), T(PLUGGED), nullptr, nullptr},        // class pose
    {3001, S(NONE), T(FALL_BACK), nullptr, nullptr},
    {3002, S(NONE), T(FALL_BACK), nullptr, nullptr},
    {3005, S(NONE), T(FALL_BACK), nullptr, nullptr},
    {3006, S(MOVE), T(PLUGGED), nullptr, nullptr},  // move to a point
    {3007, S(NONE), T(PLUGGED), nullptr, nullptr},
    {3008, S(NONE), T(PLUGGED), nullptr, nullptr},
    {3009, S(NONE), T(PLUGGED), nullptr, nullptr},
    {3010, S(NONE), T(PLUGGED), nullptr, nullptr},
    {3011, S(FISHING), T(PLUGGED), nullptr, nullptr},
    {3012, S(FISHING_PULL), T(PLUGGED), nullptr, nullptr},
    {3013, S(NONE), T(PLUGGED), nullptr, nullptr},
    {3019, S(NONE), T(PLUGGED), nullptr, nullptr},
    {3020, S(NONE), T(FALL_BACK), nullptr, nullptr},
    {4001, S(PLUGGED), T(PLUGGED), nullptr, nullptr},
    {4002, S(PLUGGED), T(PLUGGED), nullptr, nullptr},
    {4003, S(NONE), T(PLUGGED), nullptr, nullptr},  // mount
    {4004, S(PLUGGED), T(PLUGGED), nullptr, nullptr},
    {4005, S(PLUGGED), T(PLUGGED), nullptr, nullptr},
    {4006, S(NONE), T(PLUGGED), nullptr, nullptr},
    {4008, S(WALK_TO_ITEM), T(PLUGGED), nullptr, nullptr},
    {4009, S(WALK_TO_WARP), T(PLUGGED), nullptr, nullptr},
    {5012, S(UNTHROTTLE), T(PLUGGED), nullptr, nullptr},  // leave the zone
    {5013, S(PLUGGED), T(PLUGGED), nullptr, nullptr},
    {5014, S(NONE), T(PLUGGED), nullptr, nullptr},
    {5043, S(NONE), T(NOTHING), nullptr, nullptr},
    {5058, S(UNTHROTTLE), T(PLUGGED), nullptr, nullptr},
    {5059, S(UNTHROTTLE), T(PLUGGED), nullptr, nullptr},
    {5060, S(NONE), T(PLUGGED), nullptr, nullptr},
    {5061, S(STOP), T(PLUGGED), nullptr, nullptr},
    {5062, S(STOP), T(PLUGGED), nullptr, nullptr},
    {5063, S(NONE), T(PLUGGED), nullptr, nullptr},
    {5074, S(NONE), T(PLUGGED), nullptr, nullptr},
    {5076, S(UNTHROTTLE), T(PLUGGED), nullptr, nullptr},
    {5092, S(UNTHROTTLE), T(PLUGGED), nullptr, nullptr},
    {6001, S(WALK_TO_ITEM), T(PLUGGED), nullptr, nullptr},
    {6002, S(NONE), T(PLUGGED), nullptr, nullptr},
    {6003, S(PLUGGED), T(PLUGGED), nullptr, nullptr},
    {7025, S(NONE), T(PLUGGED), nullptr, nullptr},  // gesture
    {7036, S(WALK_TO_PORTAL), T(PLUGGED), nullptr, nullptr},
    {7041, S(NONE), T(PLUGGED), nullptr, nullptr},
    {7043, S(NONE), T(PLUGGED), nullptr, nullptr},
    {7050, S(NONE), T(PLUGGED), nullptr, nullptr},
    {7051, S(NONE), T(PLUGGED), nullptr, nullptr},
    {7053, S(NONE), T(PLUGGED), nullptr, nullptr},
    {7060, S(NONE), T(PLUGGED), nullptr, nullptr},
    {7065, S(NONE), T(PLUGGED), nullptr, nullptr},  // celebrate
    {7066, S(NONE), T(PLUGGED), nullptr, nullptr},
    {7075, S(NONE), T(PLUGGED), nullptr, nullptr},
    {8008, S(NONE), T(PLUGGED), nullptr, nullptr},  // warp
    {8010, S(NONE), T(PLUGGED), nullptr, nullptr},
    {8011, S(NONE), T(PLUGGED), nullptr, nullptr},
    {8019, S(NONE), T(PLUGGED), nullptr, nullptr},
    {8020, S(NONE), T(PLUGGED), nullptr, nullptr},
    {8021, S(NONE), T(PLUGGED), nullptr, nullptr},
    {8027, S(PLUGGED), T(PLUGGED), nullptr, nullptr},
    {8028, S(NONE), T(PLUGGED), nullptr, nullptr},
    {9002, S(WALK_TO_TARGET), T(PLUGGED), nullptr, nullptr},  // attack
    {9003, S(PLUGGED), T(PLUGGED), nullptr, nullptr},
    {9004, S(PLUGGED), T(PLUGGED), nullptr, nullptr},
    {9005, S(PLUGGED), T(PLUGGED), nullptr, nullptr},
    {9006, S(WALK_TO_POINT), T(PLUGGED), nullptr, nullptr},
    {9007, S(WALK_TO_TARGET), T(PLUGGED), nullptr, nullptr},
    {9008, S(WALK_TO_TARGET), T(PLUGGED), nullptr, nullptr},
    {9009, S(WALK_TO_TARGET), T(PLUGGED), nullptr, nullptr},
    {9011, S(PLUGGED), T(PLUGGED), nullptr, nullptr},
    {9012, S(PLUGGED), T(PLUGGED), nullptr, nullptr},
    {9014, S(PLUGGED), T(PLUGGED), nullptr, nullptr},
    {9015, S(PLUGGED), T(PLUGGED), nullptr, nullptr},
    {9016, S(PLUGGED), T(PLUGGED), nullptr, nullptr},
    {11006, S(UNTHROTTLE), T(PLUGGED), nullptr, nullptr},
    {11007, S(UNTHROTTLE), T(PLUGGED), nullptr, nullptr},
    {11008, S(UNTHROTTLE), T(PLUGGED), nullptr, nullptr},
    {11009, S(NONE), T(PLUGGED), nullptr, nullptr},
    {11010, S(UNTHROTTLE), T(PLUGGED), nullptr, nullptr},
    {11013, S(UNTHROTTLE), T(PLUGGED), nullptr, nullptr},
    {11020, S(UNTHROTTLE), T(PLUGGED), nullptr, nullptr},
    {11021, S(NONE), T(PLUGGED), nullptr, nullptr},
    {11022, S(UNTHROTTLE), T(PLUGGED), nullptr, nullptr},
    {11023, S(UNTHROTTLE), T(PLUGGED), nullptr, nullptr},
    {11025, S(UNTHROTTLE), T(PLUGGED), nullptr, nullptr},
    {12001, S(NONE), T(PLUGGED), nullptr, nullptr},
    {12002, S(NONE), T(PLUGGED), nullptr, nullptr},
    {12003, S(NONE), T(PLUGGED), nullptr, nullptr},
    {12004, S(NONE), T(PLUGGED), nullptr, nullptr},
};
#undef S
#undef T

// This list stands apart from the table: 1028 is in it but has no row. It is scanned from front to
// back, so its order does not affect the result.
constexpr uint32_t kRestricted[] = {1002, 1008, 1028, 3002, 3009, 3010, 3013, 3019, 3020,  4002, 4003,
                                    4005, 4006, 5012, 5058, 5059, 5076, 5092, 8020, 11020, 11021};

// Needs g_aRows in ascending order; a row put in the wrong place can make itself or others
// impossible to find. Returns a writable row, which is why it stays in this namespace.
UnitCmdRow* FindRow(uint32_t code) {
  auto it = std::lower_bound(std::begin(g_aRows), std::end(g_aRows), code,
                             [](const UnitCmdRow& row, uint32_t c) { return row.code < c; });
  // The search stops at the first code that is not smaller, so equality must be checked: 1003
  // lands on the row of 1004 and gives null. 12005 lands on the end, which must be tested before
  // the row is read.
  return it != std::end(g_aRows) && it->code == code ? &*it : nullptr;
}
}  // namespace

// The pointer leads into the static table, so it stays valid, and later registrations or a clear
// show through it.
const UnitCmdRow* FindUnitCmdRow(uint32_t code) { return FindRow(code); }

// Only a row whose start kind is UNIT_START_PLUGGED takes a function: 9003 accepts one, while 9002
// walks to its target and returns 0, as does an unknown code. A second registration replaces the
// first.
int RegisterUnitCmdStart(uint32_t code, UnitCmdStartFn fn) {
  UnitCmdRow* row = FindRow(code);
  if (row == nullptr || row->start != UNIT_START_PLUGGED) return 0;
  row->pfnStart = fn;
  return 1;
}

// The tick kind decides here, independently of the start kind. So 9002 takes a handler although it
// refuses a start function, while 1004 (FALL_BACK) and 5043 (NOTHING) return 0.
int RegisterUnitCmdHandler(uint32_t code, UnitCmdHandlerFn fn) {
  UnitCmdRow* row = FindRow(code);
  if (row == nullptr || row->tick != UNIT_TICK_PLUGGED) return 0;
  row->pfnHandler = fn;
  return 1;
}

// The start and tick kinds stay as they are, so the same codes can be registered again afterwards.
// Until then the plugged rows hold null pointers.
void ClearUnitCmdPlugins() {
  for (UnitCmdRow& row : g_aRows) row.pfnStart = nullptr, row.pfnHandler = nullptr;
}

// A code needs no row in the table to count as restricted, and false does not mean that the code
// has one.
bool IsRestrictedUnitCmd(uint32_t code) {
  return std::find(std::begin(kRestricted), std::end(kRestricted), code) != std::end(kRestricted);
}
