/*
 * Decides whether an item may be used in a zone, and maps certain item ids to their partners.
 * CanUseItemInZone sorts the item into a refusal group, each with its own list of zones, and lets
 * through an item that is in none. CanUseItemDefInZone adds a test on the item's class before
 * asking it. The pair functions scan small fixed tables and answer 0 when the id is not there.
 */
#include "rules/item_zone_rules.h"

#include <algorithm>
#include <iterator>

#include "Share/rule_random.h"
#include "core/util/id_predicates.h"
#include "core/util/item_id_family.h"
#include "objects/vo_object_def.h"
#include "rules/tables/attack_id_groups.h"
#include "world/zone_groups.h"

namespace {
constexpr int kConsumableClass = 39;

template <size_t N>
bool InList(const int (&list)[N], int id) {
  // The array is taken by reference so its length is known at compile time; the scan is linear, so
  // the lists need no order.
  return std::find(std::begin(list), std::end(list), id) != std::end(list);
}

// Refused in 0, 26, 30, 31, 35, 37, 38.
bool IsWideRefusedItem(int id) { return id == 49058 || id == 49150 || id == 49454; }
// Refused in 26, 28, 30, 31, 37, 38.
bool IsFieldRefusedItem(int id) { return id == 48333 || id == 48386 || id == 49472; }
// Refused in 35, 37, 38.
bool IsZone35RefusedItem(int id) {
  static const int kIds[] = {49009, 49010, 49265, 49291, 49292, 49554, 49591, 49715, 49719, 49795, 49970};
  return InList(kIds, id);
}
// Refused in 37, 38.
bool IsZone37RefusedItem(int id) {
  static const int kIds[] = {47709, 48048, 48315, 48316, 48332, 48357, 48375, 48397, 48473, 48477, 49470,
                             49471, 49474, 49476, 49484, 49485, 49487, 49489, 49722, 49790, 49794, 49796};
  return InList(kIds, id) || IsItemId47786Or48088(id) || IsItemGroup47787(id) || (id >= 49460 && id <= 49463);
}
}  // namespace

bool IsZoneForItem49781(int zone) {
  return zone <= 16 || (zone >= 19 && zone <= 22) || IsChaosValleyZone(zone) || IsChungaeStairZone(zone);
}

bool CanUseItemInZone(int zone, int itemId) {
  // The first group holding the item decides and later ones are not asked. Item 49591, for
  // example, is in the zone-35 group: refused in 35, allowed in 26.
  if (IsWideRefusedItem(itemId))
    return !(zone == 0 || zone == 26 || zone == 30 || zone == 31 || zone == 35 || IsZone37Or38(zone));
  if (IsFieldRefusedItem(itemId)) return !(zone == 26 || zone == 28 || zone == 30 || zone == 31 || IsZone37Or38(zone));
  if (IsZone35RefusedItem(itemId)) return !(zone == 35 || IsZone37Or38(zone));
  if (IsZone37RefusedItem(itemId)) return !IsZone37Or38(zone);
  if (itemId == 49781 || itemId == 49782) return IsZoneForItem49781(zone);
  return true;
}

bool CanUseItemDefInZone(int zone, BCVoObjectDef* def) {
  if (def == nullptr) return false;
  // The class rule comes first, so a class-39 item is refused in these zones even when its id is
  // in no group.
  if (def->GetItemClass() == kConsumableClass && IsZone37Or38(zone)) return false;
  return CanUseItemInZone(zone, def->m_iDefId);
}

bool IsSohwansuPanelZone(int zone) { return !(zone == 28 || zone == 30 || zone == 31 || IsZone37Or38(zone)); }

bool IsZone0CornerTile(int tileX, int tileZ) {
  struct Rect {
    unsigned x0, x1, z0, z1;
  };
  static const Rect kRects[] = {{0, 56, 45, 90}, {0, 59, 197, 256}, {207, 255, 0, 51}, {208, 256, 216, 256}};
  // A negative tile turns into a huge unsigned number and so falls outside each rectangle: -1
  // becomes 4294967295. Both edges of a rectangle are inside it, so at z 45 an x of 56 matches and
  // 57 does not.
  const unsigned x = unsigned(tileX), z = unsigned(tileZ);
  for (const Rect& r : kRects)
    if (x >= r.x0 && x <= r.x1 && z >= r.z0 && z <= r.z1) return true;
  return false;
}

bool IsZoneUpTo12(int zone) { return zone <= 12; }

namespace {
struct IdPair {
  int a, b;
};
// Searches in both directions: with the pair 48375 and 49460, either id returns the other. This
// relies on an id appearing in one pair only, as the first match wins.
template <size_t N>
int OtherOfPair(const IdPair (&pairs)[N], int id) {
  for (const IdPair& p : pairs) {
    if (p.a == id) return p.b;
    if (p.b == id) return p.a;
  }
  return 0;
}
}  // namespace

int GetPairedUseItemId(int itemId) {
  static const IdPair kPairs[] = {{48375, 49460}, {48393, 49983}, {48394, 49547}, {48395, 49548},
                                  {48396, 49549}, {49461, 49734}, {49462, 49720}, {49463, 49563}};
  return OtherOfPair(kPairs, itemId);
}

int GetMoneyNotePairId(int itemId) {
  static const IdPair kPairs[] = {{48473, 48477}, {49722, 49794}};
  return OtherOfPair(kPairs, itemId);
}

int GetBaitPairItemId(int itemId) {
  static const IdPair kBaits[] = {{49339, 49477}, {49373, 49478}, {49374, 49479}, {49375, 49480},
                                  {49376, 49481}, {49403, 49482}, {49777, 49483}};
  // Unlike OtherOfPair this maps one way: 49339 gives 49477, while 49477 itself gives 0.
  for (const IdPair& p : kBaits)
    if (p.a == itemId) return p.b;
  return 0;
}

// The remainder is added to the first flag id: a draw of 70 leaves 6 and gives 48447.
int PickRandomWorldCupFlagId() { return 48441 + RuleRandom() % 32; }
