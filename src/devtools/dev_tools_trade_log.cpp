/*
 * Turns each tab-separated line of the trade log into one readable line on standard output. The
 * reading loop hands a line to the formatter, which splits it by position for the names, item and
 * count, then searches the same raw line by tag for upgrade and summon values. Item and creature
 * names come from the global definition manager, so that has to be filled before a run. A line
 * that cannot be formatted costs one error line and the loop goes on.
 */
#include "devtools/dev_tools_trade_log.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "core/files/log_file.h"
#include "devtools/dev_tools_output.h"
#include "devtools/log_tag_value.h"
#include "objects/vo_def_mgr.h"
#include "objects/vo_object_def.h"
#include "platform/text/code_page.h"

namespace {
// Upgrade values first, then options, by item class.
const char* const ARMOUR_TAGS[] = {"Au", "Ca", "Lu", "St", "Ws", "Co", "In", "De", "Sp", "Av", "Hp", "Mp"};
const char* const WEAPON_TAGS[] = {"Hu", "Ch", "Lu", "Cr", "Ar", "Bg", "Sm", "Sa", "Ms", "Ig", "Ma", "Un", "Jr", "Lk"};
const char* const SUMMON_ID_TAG = "SI";
const char* const SUMMON_LEVEL_TAG = "SL";

// Empty fields are kept, because the caller addresses fields by position: a, tab, tab, b gives
// three fields with an empty one in the middle. An empty line still gives one empty field.
std::vector<std::string> SplitTabs(const char* line) {
  std::vector<std::string> fields;
  const char* start = line;
  for (const char* p = line;; ++p) {
    if (*p == '\t' || *p == 0) {
      fields.emplace_back(start, size_t(p - start));
      if (*p == 0) break;
      start = p + 1;
    }
  }
  return fields;
}

// At most TRADE_LOG_NAME_SIZE - 1 bytes, never half a double-byte character.
std::string CutName(const std::string& name) {
  // With 15 single bytes kept, a double-byte character would reach 17, over the limit of 16, so
  // the cut falls at 15.
  size_t kept = 0;
  while (kept < name.size()) {
    size_t step = PlatIsLeadByte(uint8_t(name[kept])) && kept + 1 < name.size() ? 2 : 1;
    if (kept + step > size_t(TRADE_LOG_NAME_SIZE - 1)) break;
    kept += step;
  }
  return name.substr(0, kept);
}

// A whole field holding a decimal number.
bool ParseNumber(const std::string& field, long long* out) {
  // strtoll on an empty string also stops at the terminator and would pass as 0.
  if (field.empty()) return false;
  char* end = nullptr;
  long long v = std::strtoll(field.c_str(), &end, 10);
  if (*end != 0) return false;
  *out = v;
  return true;
}

template <size_t N>
std::string TagValues(const char* line, const char* const (&tags)[N]) {
  std::string shown;
  for (const char* tag : tags) {
    int64_t v = ParseLogTagValue(line, tag);
    // A missing tag and a stored 0 both read as 0, so ,Au[3],Lu[0] shows only Au[3].
    if (v == 0) continue;
    if (!shown.empty()) shown += ' ';
    shown += tag;
    shown += '[' + std::to_string(v) + ']';
  }
  return shown;
}

std::string DefName(int64_t id) {
  // The range is checked before the cast, as 4294967297 would otherwise wrap to id 1.
  BCVoObjectDef* def = id > 0 && id <= INT32_MAX ? g_bcVoDefMgr.GetDef(uint32_t(id)) : nullptr;
  const char* name = def ? def->GetName() : nullptr;
  return name ? name : std::to_string(id);
}
}  // namespace

int FormatTradeLogLine(const char* line, char* out) {
  out[0] = 0;
  std::vector<std::string> fields = SplitTabs(line);
  if (fields.size() < 3) return 0;
  long long itemId = 0;
  if (!ParseNumber(fields[2], &itemId) || itemId <= 0 || itemId > INT32_MAX) return 0;
  BCVoObjectDef* item = g_bcVoDefMgr.GetDef(uint32_t(itemId));
  if (item == nullptr || item->GetName() == nullptr) return 0;
  long long count = 0;
  if (fields.size() > 3 && !fields[3].empty() && !ParseNumber(fields[3], &count)) return 0;
  if (count <= 0) count = 1;

  // Converted once, on the first call, with the code page active at that moment.
  static const std::string receivedLabel = DevToolLabel("받은 캐릭터");
  static const std::string givenLabel = DevToolLabel("준 캐릭터");
  static const std::string countWord = DevToolLabel("개");
  static const std::string summonLabel = DevToolLabel("소환수");
  static const std::string levelLabel = DevToolLabel("레벨");

  std::string receiver = receivedLabel + "[" + CutName(fields[0]) + "]";
  std::string giver = givenLabel + "[" + CutName(fields[1]) + "]";
  std::string itemText = std::string(item->GetName()) + " " + std::to_string(count) + countWord;
  std::string values;
  if (item->GetItemClass() == TRADE_ITEM_CLASS_ARMOUR) values = TagValues(line, ARMOUR_TAGS);
  if (item->GetItemClass() == TRADE_ITEM_CLASS_WEAPON) values = TagValues(line, WEAPON_TAGS);
  std::string summon;
  if (int64_t summonId = ParseLogTagValue(line, SUMMON_ID_TAG)) {
    summon = summonLabel + "[" + DefName(summonId) + "] " + levelLabel + "[" +
             std::to_string(ParseLogTagValue(line, SUMMON_LEVEL_TAG)) + "]";
  }
  int n = std::snprintf(out, TRADE_LOG_LINE_SIZE, "%s %s %s %s %s %s", receiver.c_str(), giver.c_str(),
                        itemText.c_str(), values.c_str(), summon.c_str(), fields.back().c_str());
  // snprintf answers the length it needed, so 2048 or more means the text was cut, and a cut line
  // is refused whole.
  if (n < 0 || n >= TRADE_LOG_LINE_SIZE) {
    out[0] = 0;
    return 0;
  }
  return 1;
}

int MakeTradeLogUserFriendly() {
  BCLogFile tradeLogFile;
  if (tradeLogFile.FileReadHandle(TRADE_LOG_FILE, nullptr) == INVALID_HANDLE_VALUE) {
    DevToolPrint("tradeLogFile Error\n");
    return 0;
  }
  char line[TRADE_LOG_LINE_SIZE];
  char readable[TRADE_LOG_LINE_SIZE];
  int lines = 0;
  for (;;) {
    int length = 0;
    int status = tradeLogFile.ReadLine(line, sizeof line, &length);
    if (status != 0 && status != 6) {
      DevToolPrint("ReadLine Error[%d]\n", status);
      break;
    }
    // The last line may end without a line feed.
    if (status == 0 || line[0] != 0) {
      size_t n = std::strlen(line);
      // A line ending in CR LF would otherwise carry the CR into its last field.
      if (n > 0 && line[n - 1] == '\r') line[n - 1] = 0;
      ++lines;
      if (FormatTradeLogLine(line, readable))
        DevToolPrint("%s\n", readable);
      else
        DevToolPrint("MakeTradeLogUserFriendly Err\n");
    }
    if (status == 6) {
      DevToolPrint("End Of File\n");
      break;
    }
  }
  tradeLogFile.Close();
  DevToolPrint("tradeLogFile Success[%d]\n", lines);
  return 1;
}
