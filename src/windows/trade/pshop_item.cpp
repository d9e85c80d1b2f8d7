/*
 * Fills and empties the packed shop row. Set narrows source and valueG to one byte each, so 256
 * would be stored as 0.
 */
#include "windows/trade/pshop_item.h"

#include <cstring>

void PShopItem::Set(int itemId, int anchor, int source, int valueA, int valueB, int valueC, int valueG, int valueMO,
                    int valueE, const uint8_t* options) {
  iItemId = itemId;
  iAnchor = anchor;
  bySource = uint8_t(source);
  iValueA = valueA;
  iValueB = valueB;
  iValueC = valueC;
  byValueG = uint8_t(valueG);
  iValueMO = valueMO;
  iValueE = valueE;
  // Null options zero the bytes, so a reused row keeps none from its previous item.
  if (options)
    std::memcpy(abyOptions, options, sizeof abyOptions);
  else
    std::memset(abyOptions, 0, sizeof abyOptions);
}

void PShopItem::Clear() { std::memset(static_cast<void*>(this), 0, sizeof *this); }
