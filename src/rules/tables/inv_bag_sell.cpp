// The bag's sale of an item to the shop, a rule of the shared unit code
// that only the server runs.
#include <limits>

#include "Share/unit/vo_unit.h"
#include "core/state/app_globals.h"
#include "objects/vo_object.h"
#include "rules/tables/inv_bag.h"

namespace {
int64_t MulSaturated(int64_t a, int64_t b) {
  int64_t product = 0;
  if (__builtin_mul_overflow(a, b, &product))
    return (a < 0) != (b < 0) ? std::numeric_limits<int64_t>::min() : std::numeric_limits<int64_t>::max();
  return product;
}

bool IsNoSaleItem(BCVoObject* item, int nation) {
  const bool expires = GetItemExpiryKind(item) != 0;
  if (nation == 3) return expires;
  return expires || GetItemCategoryValue(item) != 0;
}
}  // namespace

int BCInvBag::SellItemAt(int cell, int, int count, int force, int audit) {
  if (m_pOwner == nullptr) return 0;
  BCVoObject* item = ObjectAt(cell);
  if (item == nullptr) return 0;
  if (!force && IsNoSaleItem(item, g_iNationCode)) return 0;
  const bool stack = IsItemStackable(item) != 0;
  const int sold = stack ? count : 1;
  if (stack && (count <= 0 || count > GetItemCount(item))) return 0;
  // The money first: an amount the rule refuses keeps the item.
  if (!m_pOwner->PlusMoneyAmount(MulSaturated(GetItemSellPrice(item), sold), audit)) return 0;
  if (stack) AddItemCount(item, -count);
  if (!stack || GetItemCount(item) <= 0) {
    TakeItemAt(cell);
    item->LeaveWorld();
  }
  m_pbyDirty[cell + 1] = 1;
  m_bChanged = 1;
  return 1;
}
