// The one item description of the game: every window that shows an item
// (bags, warehouse, shops, trade, quick slots, the item-processing windows)
// calls ShowItemTooltip from its tooltip pass, and the description fills the
// shared tooltip box for that frame. The small builders it uses (option
// lines, grade text, help lines) serve other descriptions too.
//
// Contracts:
// - The description is a grid of lines 0 to 12 of up to four parts each,
//   every part at most 255 bytes, cut on a character boundary.
// - Text ids are looked up in g_bcTextList at every call; a missing text is
//   empty.
// - Calendar values use the process's local time zone; a value the
//   conversion rejects leaves its line empty.
// - Main thread only.
#pragma once

#include <cstddef>
#include <cstdint>

class BCVoObject;
class BCVoObjectDef;

inline constexpr int ITEM_DESC_LINE_COUNT = 13;
inline constexpr int ITEM_DESC_PART_COUNT = 4;
inline constexpr int ITEM_DESC_PART_SIZE = 256;
inline constexpr int ITEM_DESC_OPTION_COUNT = 23;
inline constexpr int ITEM_DESC_OPTIONS_PER_LINE = 4;
inline constexpr int ITEM_DESC_HELP_WIDTH = 300;
inline constexpr int ITEM_DESC_HELP_MAX_LINES = 20;
// A count argument that shows no count.
inline constexpr int ITEM_DESC_NO_COUNT = -1;
inline constexpr int ITEM_DESC_NO_COUNT_MAX = 0x7FFFFFFF;

// The price line of the description.
enum ItemTooltipMode : int {
  ITEM_TOOLTIP_NO_PRICE = 0,
  ITEM_TOOLTIP_PRICES = 1,
  ITEM_TOOLTIP_REPAIR = 2,
  ITEM_TOOLTIP_FIRST_PRICE = 3,
  ITEM_TOOLTIP_OPTION_PRICE = 4,
};

// Colours (ARGB).
inline constexpr uint32_t ITEM_DESC_WHITE = 0xFFFFFFFFu;
inline constexpr uint32_t ITEM_DESC_NAME = 0xFF83E2F0u;
inline constexpr uint32_t ITEM_DESC_NAME_OPTIONS = 0xFFFF9018u;
inline constexpr uint32_t ITEM_DESC_OPTIONS = 0xFFF8E85Fu;
inline constexpr uint32_t ITEM_DESC_RED = 0xFFF66C6Cu;
inline constexpr uint32_t ITEM_DESC_GRADE_HIGH = 0xFF71F85Fu;
inline constexpr uint32_t ITEM_DESC_GRADE_8_9 = 0xFFC68CD3u;
inline constexpr uint32_t ITEM_DESC_GRADE_10 = 0xFFF8E85Fu;
inline constexpr uint32_t ITEM_DESC_LEVEL = 0xFF71FFF5u;
inline constexpr uint32_t ITEM_DESC_SPLIT_PRICE = 0xFFF8E85Fu;
inline constexpr uint32_t ITEM_DESC_HELP = 0xFFFFD800u;

// Builds the description of an item and shows it in g_tooltipBox, hung
// above (x, y). itemDef null shows nothing. When item is given its grade,
// levels, expiry, wear and options replace the arguments, and its attack
// and defence enhancements and level reduction win when non-zero. options
// points at 23 bytes or is null; reserved is not read.
void ShowItemTooltip(int x, int y, BCVoObjectDef* itemDef, int mode, int count, BCVoObject* item, int attackPlus,
                     int defencePlus, int levelReduction, const uint8_t* options, int wear, int timeValue, int grade,
                     int reserved, int expiryTime, int expiryKind, int attackLevel, int defenceLevel);

// The random-option lines of a 23-byte record: option values are bytes 3
// to 22; perLine options to a line, everything past the second line on the
// third. The three outputs (256 bytes each) are cleared first.
void FormatItemOptionLines(char* line1, char* line2, char* line3, const uint8_t options[ITEM_DESC_OPTION_COUNT],
                           int perLine);
// The first option line alone, into a buffer of size bytes (the market
// register box shows every option on one line).
void FormatItemOptionLines(const uint8_t* options, int perLine, char* firstLine, size_t size);
// The grade text: the tier word of the grade and its step within the tier.
void FormatItemGradeText(int grade, char* out, size_t size = ITEM_DESC_PART_SIZE);
// Appends the item's help text below the description, wrapped at 300
// pixels into at most 20 lines; 1 when the item has a help text, else 0.
int AddItemHelpLines(int x, int y, int itemId);

// The percentage of a plus level (0 to 30; outside the table 0).
int GetPlusLevelPercent(int plusLevel);
// The definition values the description reads, named as it uses them.
int GetItemDefDefence(BCVoObjectDef* def);
// 1 with the attack range scaled by its percentage when the item has an
// attack record, else 0 with both bounds 0.
int GetItemAttackRange(BCVoObjectDef* def, int* outLow, int* outHigh);

// The fixed item-id sets of the description.
bool IsItemFixedRangeId(int id);     // attack shown as a fixed range, always the full layout
bool IsItemPriceLabelId(int id);     // the first price shown as the class line
bool IsItemSpecialExpiryId(int id);  // their own expiry label
bool IsItemHighGradeId(int id);      // graded like high-level items
