// The two expiry queries that the item descriptions and the HUD read.
#include "rules/tables/inv_bag.h"

// The column check comes first because the division below needs it. With 8 columns, cell 19 is
// asked for as column 3, row 2. A result of 0 also covers a bad cell or a failed lookup.
int32_t BCInvBag::GetExpiryTimeAt(int cell) {
  if (m_iColumns <= 0 || cell < 0 || cell >= GetCellCount()) return 0;
  int defId = 0, anchor = 0, expiryTime = 0;
  if (!GetItemDetailAt(cell % m_iColumns, cell / m_iColumns, &defId, &anchor, nullptr, nullptr, nullptr, nullptr,
                       nullptr, nullptr, nullptr, nullptr, nullptr, &expiryTime))
    return 0;
  return expiryTime;
}

uint8_t BCInvBag::GetExpiryKindAt(int cell) {
  if (m_iColumns <= 0 || cell < 0 || cell >= GetCellCount()) return 0;
  int defId = 0, anchor = 0, expiryKind = 0;
  if (!GetItemDetailAt(cell % m_iColumns, cell / m_iColumns, &defId, &anchor, nullptr, nullptr, nullptr, nullptr,
                       nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, &expiryKind))
    return 0;
  return uint8_t(expiryKind);
}

// Folds column and row back into a cell index and leaves the range check to GetExpiryTimeAt.
uint32_t BCInvBag::GetCellMark(int column, int row) {
  if (GetCellCount() <= 0) return 0;
  return uint32_t(GetExpiryTimeAt(column + row * m_iColumns));
}
