// The description lines of one listing row of the trading windows (own
// consignment listings, consignment market, private shop): the name with
// the classes that may use the item, the stat line, the grade and option
// line, the count and price line and, in the consignment windows, the last
// line. One routine draws every variant through a font interface, so the
// texture-font and the D3DX-font windows share it.
#pragma once

#include <cstdint>

#include "windows/trade/market_item_record.h"

struct PShopItem;
class BCVoObjectDef;

inline constexpr int LISTING_TEXT_SIZE = 256;
inline constexpr int LISTING_OPTION_BLOCK = 23;

inline constexpr uint32_t COLOR_LISTING_WHITE = 0xFFFFFFFFu;
inline constexpr uint32_t COLOR_OPTIONED_NAME = 0xFFFF9018u;
inline constexpr uint32_t COLOR_ITEM_OPTIONS = 0xFFF8E85Fu;
inline constexpr uint32_t COLOR_ITEM_BONUS = 0xFFF66C6Cu;
inline constexpr uint32_t COLOR_ITEM_GRADE = 0xFF71F85Fu;
inline constexpr uint32_t COLOR_ITEM_EXCESS = 0xFF71FFF5u;

enum class ListingVariant { OwnListings, Market, PrivateShop, PrivateShopTextureFont };

// What a row describes, read from whichever record the window keeps.
struct ListingRowView {
  int32_t itemId = 0;
  int32_t creatureId = 0;
  int creatureLevel = 0;
  int64_t creatureExp = 0;
  int grade = 0;
  int64_t attackBonus = 0;
  int64_t defenceBonus = 0;
  int64_t levelReduction = 0;
  int64_t excess = 0;  // the private shop's stored excess bonus
  uint8_t options[LISTING_OPTION_BLOCK] = {};
  int64_t durabilityUsed = 0;
  int64_t storedValue = 0;  // item class 8 or trade value 4
  int64_t expiryTime = 0;   // trade value 3 or item class 32
  int64_t class11Value = 0;
  int64_t unitPrice = 0;
  int64_t countOnSale = 0;
  int64_t listedCount = 0;
  MarketTimeStamp registeredAt = {};
  const char* seller = nullptr;  // market rows
};
ListingRowView ViewOfMarketRecord(const MarketItemRecord& record, const char* seller);
ListingRowView ViewOfShopItem(const PShopItem& item);

// The item definition's values the lines need (the window reads them from
// the definition).
struct RowItemFacts {
  const char* name = nullptr;  // may hold <br> tags: the first line is used
  int classMask = 0;
  int level = 0;
  int defence = 0;
  int durability = 0;
  int itemClass = 0;
  int tradeValue = 0;
  bool hasAttack = false;
  int attackMin = 0, attackMax = 0;
};

// The lines' values of an item definition: the name, class mask, level
// (the required level), defence, durability, item class, trade value and
// the scaled attack range. False for no definition.
bool ReadRowItemFacts(BCVoObjectDef* def, RowItemFacts* out);

// A row's icons. An item's icon (its picture for the body type, frame 0)
// is centred in the 77-pixel cell at (cellX, cellY), 25 pixels per
// inventory cell; a creature's icon stands at the cell's corner plus
// (26, 26). Both draw alpha-tested and blended; nothing without a picture.
void DrawListingItemIcon(BCVoObjectDef* def, int bodyType, int cellX, int cellY);
void DrawListingCreatureIcon(BCVoObjectDef* unitDef, int cellX, int cellY);
// The body type a listing row's icon is drawn for: the player's, or 0 for
// the items whose icon is the same on every body.
int ListingIconBodyType(int itemId, int playerBodyType);

// Where the lines go: one anchor per line.
struct RowAnchors {
  int nameX = 0, nameY = 0;
  int statX = 0, statY = 0;
  int optionX = 0, optionY = 0;
  int priceX = 0, priceY = 0;
  int lastX = 0, lastY = 0;
};

// The texture font or the D3DX font of a window; bold is the optioned
// item's name font.
class RowFont {
 public:
  virtual ~RowFont() = default;
  virtual void Draw(int x, int y, uint32_t color, const char* text, bool bold) = 0;
  virtual int Width(const char* text, bool bold) = 0;
};

// The class-11 percentage of a value; -1 outside the table (0..30).
int Class11Percent(int64_t value);
// The listing's end time (registration + 7 days, local calendar) as the
// edition writes it, into out (LISTING_TEXT_SIZE bytes).
void FormatListingEndTime(const MarketTimeStamp& registered, int nationCode, char* out);

// Draws a creature row (creatureName given) or an item row (item given).
// Nothing for an empty row or a missing definition.
void DrawListingRowText(ListingVariant variant, const ListingRowView& row, const RowItemFacts* item,
                        const char* creatureName, const RowAnchors& at, RowFont& font, int nationCode);

// The gift popup's item lines, relative to its origin (x, y): the whole
// name with the class texts, the stat line, the grade and option line and
// the count line (a market purchase, kind 24, adds the seller's 97 % and
// the 3 % fee of the amount). record is the 69-byte gift record.
void DrawGiftItemLines(const uint8_t* record, const RowItemFacts& item, int x, int y, RowFont& font);
// The 97 % share of a market purchase (1 when that is 0 or less) and the
// 3 % fee.
int64_t GiftSellerShare(int64_t amount);
int64_t GiftFeeShare(int64_t amount);
