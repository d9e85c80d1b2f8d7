/*
 * Answers three yes/no questions about items by trying id tests first and falling back to the
 * definition's trade kind or item class. Each function rejects ids outside the item family before
 * anything else, so the definition database is asked only about item ids. The nation code picks
 * the branch in the two id-based tests and plays no part in the test on an item object.
 */
#include "rules/tables/item_def_id_lists.h"

#include "core/state/app_globals.h"
#include "core/util/id_span_set.h"
#include "core/util/item_id_family.h"
#include "objects/vo_def_mgr.h"
#include "objects/vo_object.h"
#include "objects/vo_object_def.h"

namespace {
// Pairs are first and last id, both included: {47700, 47702} covers three ids and {47792, 47792}
// one.
ID_SPANS(kNoTradeExempt, {47700, 47702}, {47706, 47709}, {47786, 47788}, {47792, 47792}, {47796, 47796}, {47814, 47821},
         {47823, 47823}, {47834, 47838}, {47843, 47843}, {47847, 47847}, {47851, 47851}, {47855, 47855}, {48363, 48363},
         {49598, 49598}, {49728, 49728}, {49963, 49964});
ID_SPANS(kChangoSpecial, {47885, 47885}, {47887, 47887}, {48323, 48323}, {48331, 48331}, {48378, 48378}, {48385, 48385},
         {48474, 48474}, {48478, 48478}, {49673, 49673}, {49719, 49719}, {49732, 49733}, {49735, 49735}, {49783, 49784},
         {49789, 49789}, {49793, 49793}, {49849, 49850}, {49864, 49864}, {49869, 49869}, {49874, 49874}, {49970, 49970},
         {49982, 49983}, {49999, 49999});

BCVoObjectDef* ItemDef(int id) { return g_bcVoDefMgr.GetDef(uint32_t(id)); }
}  // namespace

bool IsNoTradeExemptItemId(int id) {
  if (!IsItemDefId(id)) return false;
  // Nation 3 ignores the fixed list, and a missing definition counts as exempt here, while in the
  // other nations it does not.
  if (g_iNationCode == 3) {
    BCVoObjectDef* def = ItemDef(id);
    if (def == nullptr) return true;
    int kind = def->GetTradeKind();
    return kind != 3 && kind != 4;
  }
  if (InIdSpans(kNoTradeExempt, id) || IsItemGroup47797(id)) return true;
  BCVoObjectDef* def = ItemDef(id);
  return def != nullptr && def->GetTradeKind() == 5;
}

bool IsChangoStorableSpecialItemId(int id) {
  if (!IsItemDefId(id)) return false;
  if (InIdSpans(kChangoSpecial, id) || IsItemGroup48365(id) || IsItemGroup49652(id) || IsItemGroup48336(id) ||
      IsItemGroup48377(id))
    return true;
  int nation = g_iNationCode;
  if (nation == 4 && id == 49286) return true;
  if (nation >= 0 && nation <= 3 && id == 47843) return true;
  if (nation == 1) {
    BCVoObjectDef* def = ItemDef(id);
    return def != nullptr && (def->GetTradeKind() == 4 || def->GetItemClass() == 8);
  }
  return false;
}

bool IsSpecialRecordItem(const BCVoObject* item) {
  if (item == nullptr || !IsItemDefId(item->m_iDefId)) return false;
  // Tested before the definition is fetched, so a group member answers true even when it has no
  // definition.
  if (IsItemGroup49690(item->m_iDefId)) return true;
  BCVoObjectDef* def = ItemDef(item->m_iDefId);
  if (def == nullptr) return false;
  int kind = def->GetTradeKind();
  int itemClass = def->GetItemClass();
  return kind == 3 || kind == 4 || itemClass == 8 || itemClass == 32;
}
