// Turns the server's trade log into lines a person can read: who received
// what from whom, with the item's upgrades and options and a carried
// summoned creature.
//
// A trade-log line is tab-separated: the receiving character, the giving
// character, the item's definition id, its count (empty or 0 means one),
// further fields, and a last field (the time of the trade) that is shown
// as it stands. The item's values are ",Tag[number]" fields anywhere in
// the line.
#pragma once

inline constexpr const char* TRADE_LOG_FILE = ".\\take.txt";
inline constexpr int TRADE_LOG_LINE_SIZE = 2048;
// Character names keep at most 16 bytes (17 with the terminator).
inline constexpr int TRADE_LOG_NAME_SIZE = 17;
// Armour and weapons: the item classes whose values are shown.
inline constexpr int TRADE_ITEM_CLASS_WEAPON = 2;
inline constexpr int TRADE_ITEM_CLASS_ARMOUR = 3;

// Formats one trade-log line into out (TRADE_LOG_LINE_SIZE bytes); 0 when
// the line lacks its fields, names an item without a named definition or
// does not fit. The definition database must be open.
int FormatTradeLogLine(const char* line, char* out);

// Reads ".\take.txt" and prints each readable line (or
// "MakeTradeLogUserFriendly Err"), then "End Of File" or
// "ReadLine Error[status]" and "tradeLogFile Success[lines]";
// "tradeLogFile Error" when the file cannot be opened. Answers 1, or 0
// when the file cannot be opened.
int MakeTradeLogUserFriendly();
