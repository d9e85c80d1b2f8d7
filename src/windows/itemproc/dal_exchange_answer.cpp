/*
 * Carries an exchange answer from a shared mailbox to the player: taken out under a lock, turned
 * into text, then shown in chat and in a box. The answer's iValue is both the received item's id
 * and the pending mark, so taking it means copying first and resetting that field afterwards.
 */
#include "windows/itemproc/dal_exchange_answer.h"

#include <cstdio>
#include <mutex>

#include "core/text/text_list.h"
#include "net/chat_msg_queue.h"
#include "objects/vo_def_mgr.h"
#include "objects/vo_object_def.h"
#include "uimgr/input/ui_locks.h"
#include "uimgr/panel_results.h"
#include "uimgr/requests/ui_requests.h"

namespace {
constexpr int kTextPieces = 263;
constexpr int kTextReceived = 494;
constexpr int kAnswerTextSize = 256;

}  // namespace

// Answer and count are read under one lock so that they belong together. On false neither output
// is written.
bool TakeDalExchangeAnswer(PanelResult* answer, int32_t* count) {
  std::unique_lock<std::recursive_mutex> guard;
  if (g_csPanelResult) guard = std::unique_lock<std::recursive_mutex>(*g_csPanelResult);
  if (g_dalExchangeResult.iValue == PANEL_RESULT_NONE) return false;
  *answer = g_dalExchangeResult;
  *count = g_iDalExchangeValue;
  g_dalExchangeResult.iValue = PANEL_RESULT_NONE;
  return true;
}

void DropDalExchangeAnswer() {
  std::unique_lock<std::recursive_mutex> guard;
  if (g_csPanelResult) guard = std::unique_lock<std::recursive_mutex>(*g_csPanelResult);
  g_dalExchangeResult.iValue = PANEL_RESULT_NONE;
}

// False leaves the buffer untouched, so callers must not show it. Codes without a text of their
// own, such as 1 or 4, fall to 55; longer text is cut to the given size.
bool FormatDalExchangeAnswer(int code, int32_t itemId, int32_t count, char* out, int size) {
  if (out == nullptr || size <= 0) return false;
  if (code == 0) {
    BCVoObjectDef* def = itemId ? g_bcVoDefMgr.GetDef(uint32_t(itemId)) : nullptr;
    const char* name = def ? def->GetName() : nullptr;
    if (name == nullptr) return false;
    std::snprintf(out, size_t(size), "'%s %d%s'%s", name, int(count), TextOf(kTextPieces), TextOf(kTextReceived));
    return true;
  }
  const int textId = code == 2 ? 54 : code == 3 ? 393 : 55;
  std::snprintf(out, size_t(size), "%s", TextOf(textId));
  return true;
}

void ShowDalExchangeAnswer(int code, int32_t itemId, int32_t count) {
  char text[kAnswerTextSize];
  if (!FormatDalExchangeAnswer(code, itemId, count, text, int(sizeof text))) return;
  AddSystemChatMsg(text);
  ReportBoxText(text);
}
