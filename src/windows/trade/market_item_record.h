// The market's item record: 106 bytes, little-endian and packed, received
// whole from the server and kept whole by the list windows. The fields the
// client does not read keep their bytes so that a record is held unchanged.
#pragma once

#include <cstddef>
#include <cstdint>

#include "rules/tables/item_request_predicates.h"

inline constexpr int MARKET_ITEM_RECORD_SIZE = 106;
inline constexpr int MARKET_NAME_SIZE = 17;
inline constexpr int MARKET_OPTION_BYTES = 20;
// The item's option block: three bytes the record does not carry, then its
// twenty option bytes.
inline constexpr int MARKET_OPTION_BLOCK_SIZE = ITEM_OPTION_COUNT;
inline constexpr int MARKET_ATTACK_BONUS_SPLIT = 300;
inline constexpr int MARKET_DEFENCE_BONUS_SPLIT = 200;

#pragma pack(push, 1)
struct MarketTimeStamp {
  int16_t year;
  uint16_t month;  // 1..12
  uint16_t day;
  uint16_t hour;
  uint16_t minute;
  uint16_t second;
};

struct MarketItemRecord {
  int64_t listingId;  // the server's key: withdrawal, purchase, paging cursor
  int32_t itemId;     // item definition id; 0 or less: an empty entry
  int32_t reserved12;
  int32_t creatureId;  // the carried creature's definition id; 0 none
  int32_t creatureHp;
  int32_t creatureMp;
  uint16_t creatureLevel;
  uint8_t grade;
  int64_t creatureExp;  // or a counted item's 64-bit value
  uint16_t attackBonus;
  uint16_t defenceBonus;
  uint8_t levelReduction;
  uint8_t options[MARKET_OPTION_BYTES];  // bytes 3..22 of the option block
  uint16_t durabilityUsed;
  uint8_t reserved66;
  int32_t expiryTime;  // seconds since 1970 for time-limited items
  int32_t reserved71;
  int64_t unitPrice;
  int32_t listedCount;
  MarketTimeStamp registeredAt;
  uint8_t reserved99[4];
  int16_t soldCount;
  uint8_t reserved105;

  void Clear();
  // Writes the option bytes into bytes 3..22 of a 23-byte block; bytes 0..2
  // are the caller's.
  void CopyOptions(uint8_t* block) const;
  int GetAttackBonusBase() const;
  int GetAttackBonusExtra() const;
  int GetDefenceBonusBase() const;
  int GetDefenceBonusExtra() const;
  // The defence bonus above 200 when there is one, else the attack bonus
  // above 300, else 0.
  int GetBonusExtra() const;
  // listedCount - soldCount.
  int GetAvailableCount() const;
  uint8_t* Bytes() { return reinterpret_cast<uint8_t*>(this); }
  const uint8_t* Bytes() const { return reinterpret_cast<const uint8_t*>(this); }
};
#pragma pack(pop)

static_assert(sizeof(MarketTimeStamp) == 12, "the registration stamp is six 16-bit fields");
static_assert(sizeof(MarketItemRecord) == MARKET_ITEM_RECORD_SIZE, "the market record is 106 bytes");
static_assert(offsetof(MarketItemRecord, itemId) == 8);
static_assert(offsetof(MarketItemRecord, creatureId) == 16);
static_assert(offsetof(MarketItemRecord, creatureHp) == 20);
static_assert(offsetof(MarketItemRecord, creatureMp) == 24);
static_assert(offsetof(MarketItemRecord, creatureLevel) == 28);
static_assert(offsetof(MarketItemRecord, grade) == 30);
static_assert(offsetof(MarketItemRecord, creatureExp) == 31);
static_assert(offsetof(MarketItemRecord, attackBonus) == 39);
static_assert(offsetof(MarketItemRecord, defenceBonus) == 41);
static_assert(offsetof(MarketItemRecord, levelReduction) == 43);
static_assert(offsetof(MarketItemRecord, options) == 44);
static_assert(offsetof(MarketItemRecord, durabilityUsed) == 64);
static_assert(offsetof(MarketItemRecord, expiryTime) == 67);
static_assert(offsetof(MarketItemRecord, unitPrice) == 75);
static_assert(offsetof(MarketItemRecord, listedCount) == 83);
static_assert(offsetof(MarketItemRecord, registeredAt) == 87);
static_assert(offsetof(MarketItemRecord, reserved99) == 99);
static_assert(offsetof(MarketItemRecord, soldCount) == 103);
static_assert(offsetof(MarketItemRecord, reserved105) == 105);

// The option block's sum and the items without an attack range are the
// item rules' (SumOptionBytes, IsNoAttackRangeItem).
