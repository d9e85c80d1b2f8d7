/*
 * Builds the notice for obtained money or an obtained item and copies it into the caller's buffer.
 * BuildObtainNotice picks the helper by definition id, the helpers order the words by edition, and
 * the text is cut first to the UI limit and then to the buffer size.
 */
#include "objects/obtain_notice.h"

#include <cstdio>
#include <cstring>
#include <string>

#include "core/files/error_log.h"
#include "core/state/app_globals.h"
#include "core/text/format_string.h"
#include "core/text/split_br_text.h"
#include "core/text/text_list.h"
#include "core/util/safe_copy_dbcs.h"
#include "objects/vo_def_mgr.h"
#include "objects/vo_object_def.h"

namespace {
constexpr int kMoneyDefId = 48000;
constexpr int kGlobalEdition = 4;
// The words of the notice.
constexpr int kTextObtainHead = 1496;
constexpr int kTextObtainTail = 1493;
constexpr int kTextMoney = 244;
constexpr int kTextItem = 245;
constexpr int kTextCount = 263;

std::string MoneyNotice(int amount) {
  if (g_iNationCode != kGlobalEdition)
    return FormatString("%s%d%s%s", TextOf(kTextObtainHead), amount, TextOf(kTextObtainTail), TextOf(kTextMoney));
  // The global edition puts the amount inside the money text, at its break.
  char parts[SPLIT_BR_MAX_LINES][SPLIT_BR_LINE_SIZE] = {};
  // The array starts zeroed, so a part that SplitBrText does not write prints as nothing.
  SplitBrText(TextOf(kTextMoney), parts);
  return FormatString("%s%d%s", parts[0], amount, parts[1]);
}

std::string ItemNotice(const char* name, int amount) {
  if (g_iNationCode != kGlobalEdition) {
    // An amount of 3 adds a space, the 3 and the count word after the name; an amount of 1 shows
    // the name alone.
    if (amount > 1)
      return FormatString("%s%s %d%s%s%s", TextOf(kTextObtainHead), name, amount, TextOf(kTextCount),
                          TextOf(kTextObtainTail), TextOf(kTextItem));
    return FormatString("%s%s%s%s", TextOf(kTextObtainHead), name, TextOf(kTextObtainTail), TextOf(kTextItem));
  }
  if (amount > 1)
    return FormatString("%s%s %d%s%s", TextOf(kTextObtainHead), TextOf(kTextItem), amount, TextOf(kTextObtainTail),
                        name);
  return FormatString("%s %s%s%s", TextOf(kTextItem), TextOf(kTextObtainHead), name, TextOf(kTextObtainTail));
}
}  // namespace

int BuildObtainNotice(int defId, int amount, char* out, int size) {
  if (out == nullptr || size > OBTAIN_NOTICE_OUT_MAX) return 0;
  // An id that is not positive or that GetDef does not find leaves this empty, and the call still
  // answers 1.
  std::string text;
  if (defId == kMoneyDefId) {
    text = MoneyNotice(amount);
  } else if (BCVoObjectDef* def = defId > 0 ? g_bcVoDefMgr.GetDef(uint32_t(defId)) : nullptr) {
    const char* name = def->GetName();
    text = ItemNotice(name ? name : "", amount);
  }
  // The UI takes no longer text: it is cut, where it once ended the process.
  if (int(text.size()) > MAX_UI_TEX_MSG_LEN) {
    WriteErrorLog("Buffer Full -- MAX_UI_TEX_MSG_LEN 0");
    char cut[OBTAIN_NOTICE_OUT_MAX];
    SafeCopyDbcs(cut, text.c_str(), MAX_UI_TEX_MSG_LEN);
    text = cut;
  }
  // A size of 0 or less writes nothing to out.
  if (size <= 0) return 1;
  // One byte is held back for the terminator: a size of 64 passes a limit of 63.
  SafeCopyDbcs(out, text.c_str(), size - 1);
  return 1;
}
