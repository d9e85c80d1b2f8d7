// The text tools on arbitrary bytes as text-table texts: the line-break
// splitter, the wrapper (without a font only the line buffer ends lines),
// and the bounded copies of the message window, the balloon and the ticker.
#include <cstdint>
#include <string>
#include <vector>

#include "core/text/split_br_text.h"
#include "fuzz/fuzz_support.h"
#include "ui/balloon_msg_menu.h"
#include "ui/notice_ticker.h"
#include "ui/tooltip_box.h"
#include "ui/ui_msg_window.h"
#include "ui/wrap_text.h"

namespace {
std::vector<std::string> Seeds() {
  return {"You got <BR> gold<br>", std::string(300, 'a') + "<BR>\xB0\xA1\xB0", "<BR><BR><BR><BR><BR><BR><BR><BR><BR>x",
          "\xB0"};
}
void CountLine(intptr_t user, intptr_t, const char*) { ++*reinterpret_cast<int*>(user); }
}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzz::EnterWorkDir();
  fuzz::WriteSeedsIfAsked(Seeds);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);  // stops at the first zero
  char lines[SPLIT_BR_MAX_LINES][SPLIT_BR_LINE_SIZE] = {};
  SplitBrText(text.c_str(), lines);
  int count = 0;
  WrapText(text.c_str(), nullptr, 300, &CountLine, 0, reinterpret_cast<intptr_t>(&count), 0);
  static BCUIMsgWindow window;
  window.SetRowCount(10);
  window.AddLine(text.c_str(), 0xFFFFFFFFu, 0, text.c_str(), 0, nullptr, nullptr);
  BCBalloonMsgMenu balloon;
  const char* balloonLines[BALLOON_OPEN_LINES] = {text.c_str()};
  balloon.Open(100, 100, balloonLines, nullptr, nullptr);
  const char* parts[TOOLTIP_SET_COUNT] = {text.c_str(), text.c_str()};
  g_tooltipBox.Show(10, 10, parts);
  g_tooltipBox.SetColumn1(10, 10, parts);
  BCNoticeTicker ticker;
  ticker.Push(text.c_str(), 0);
  return 0;
}
