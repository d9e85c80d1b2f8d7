// Scripted SDL editing and text events through the real message queue and
// the window procedure into a text field on the input-handler slots, as the
// system's input method sends them.
#include <SDL.h>
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "app/main_window.h"
#include "core/state/app_globals.h"
#include "core/state/main_window_state.h"
#include "engine/device/screen_size.h"
#include "platform/text/code_page.h"
#include "platform/window/ime.h"
#include "platform/window/message_queue.h"
#include "platform/window/window.h"
#include "support/sdl_event_push.h"
#include "support/temp_dir.h"
#include "ui/ime_mgr.h"
#include "ui/input_handlers.h"
#include "ui/text_input_mgr.h"

namespace {

TextInputMgr* g_pField = nullptr;
void FieldChar(WPARAM ch) { g_pField->OnChar(int(ch)); }
void FieldComposition(HWND window, WPARAM wParam, LPARAM lParam) { g_pField->OnImeComposition(window, wParam, lParam); }

// UTF-8 of the jamo and syllables an input method shows for g k s r m f.
const char* const kHieut = "\xE3\x85\x8E";   // ㅎ
const char* const kHa = "\xED\x95\x98";      // 하
const char* const kHan = "\xED\x95\x9C";     // 한
const char* const kGiyeok = "\xE3\x84\xB1";  // ㄱ
const char* const kGeu = "\xEA\xB7\xB8";     // 그
const char* const kGeul = "\xEA\xB8\x80";    // 글
// 中 and 文.
const char* const kZhong = "\xE4\xB8\xAD";
const char* const kWen = "\xE6\x96\x87";

class TextInputStreamTest : public TempDirTest {
 protected:
  void SetUp() override {
    TempDirTest::SetUp();
    UseDummyVideoDriver();
    int cw = 0, ch = 0;
    ASSERT_EQ(
        CreateMSWindow(640, 480, 1, MainWndProc, nullptr, nullptr, nullptr, nullptr, nullptr, "Orun", "Orun", &cw, &ch),
        1);
    DrainMessages();
    g_bAppActive = 1;
    SetCharInputHandler(FieldChar);
    SetImeCompositionInputHandler(FieldComposition);
  }
  void TearDown() override {
    SetCharInputHandler(nullptr);
    SetImeCompositionInputHandler(nullptr);
    g_pField = nullptr;
    PlatSetActiveCodePage(CODE_PAGE_KOREAN);
    g_iNationCode = 0;
    TempDirTest::TearDown();
  }
  void UseEdition(int nation, int codePage) {
    g_iNationCode = nation;
    PlatSetActiveCodePage(codePage);
    g_bcImeMgr.Init();
    g_bcImeMgr.Enable();
  }
  static void Pump() {
    for (int i = 0; i < 1000; ++i) {
      PlatMsg peek;
      if (!PlatPeekMessage(&peek, PM_NOREMOVE)) break;
      PumpOneMessage();
    }
  }
  static std::string Text(const TextInputMgr& f) { return f.GetText(); }
};

TEST_F(TextInputStreamTest, HangulTypedInMidTextLandsAtTheCaret) {
  UseEdition(0, CODE_PAGE_KOREAN);
  TextInputMgr field(20, 0, 0, nullptr, nullptr, nullptr);
  field.m_bActive = 1;
  g_pField = &field;
  field.SetText("ab");
  field.m_iCaret = 1;

  for (const char* s : {kHieut, kHa, kHan}) PushEditing(s, 1);
  Pump();
  EXPECT_EQ(g_bcImeMgr.m_bComposing, 1);
  EXPECT_EQ(Text(field),
            "a\xC7\xD1"
            "b");
  EXPECT_EQ(field.m_iCaret, 1) << "the caret stays before the composing syllable";
  // The next jamo commits the first syllable and starts the second.
  PushText(kHan);
  for (const char* s : {kGiyeok, kGeu, kGeul}) PushEditing(s, 1);
  Pump();
  EXPECT_EQ(Text(field),
            "a\xC7\xD1\xB1\xDB"
            "b");
  EXPECT_EQ(field.m_iCaret, 3);
  PushEditing("", 0);
  PushText(kGeul);
  Pump();
  EXPECT_EQ(g_bcImeMgr.m_bComposing, 0);
  EXPECT_EQ(Text(field),
            "a\xC7\xD1\xB1\xDB"
            "b");
  EXPECT_EQ(field.m_iCaret, 5);
  EXPECT_EQ(field.m_iLength, 6);
}

TEST_F(TextInputStreamTest, AnEmptiedSyllableLeavesTheCommittedText) {
  UseEdition(0, CODE_PAGE_KOREAN);
  TextInputMgr field(20, 0, 0, nullptr, nullptr, nullptr);
  field.m_bActive = 1;
  g_pField = &field;
  field.SetText("ab");
  field.m_iCaret = 1;
  PushEditing(kHieut, 1);
  PushEditing("", 0);                     // Backspace over the only jamo
  PushKey(SDL_SCANCODE_A, SDLK_a, true);  // a key after it ends the composition
  Pump();
  EXPECT_EQ(Text(field), "ab");
  EXPECT_EQ(field.m_iLength, 2);
  EXPECT_EQ(field.m_iCaret, 1);
}

TEST_F(TextInputStreamTest, AChineseResultInMidTextKeepsTheLengthEqualToTheBytes) {
  UseEdition(1, CODE_PAGE_SIMPLIFIED_CHINESE);
  TextInputMgr field(20, 0, 0, nullptr, nullptr, nullptr);
  field.m_bActive = 1;
  g_pField = &field;
  field.SetText("abc");
  field.m_iCaret = 1;
  PushEditing("zhongwen", 8);
  PushEditing((std::string(kZhong) + kWen).c_str(), 0, 1);
  Pump();
  // The composition stays in the manager's box, not in the text.
  EXPECT_EQ(Text(field), "abc");
  EXPECT_EQ(std::string(g_bcImeMgr.m_szComposition), "\xD6\xD0\xCE\xC4");
  EXPECT_EQ(std::string(g_bcImeMgr.m_abCompositionAttributes, 4), std::string("\1\1\0\0", 4));
  PushText((std::string(kZhong) + kWen).c_str());
  Pump();
  EXPECT_EQ(Text(field),
            "a\xD6\xD0\xCE\xC4"
            "bc");
  EXPECT_EQ(field.m_iLength, int(std::strlen(field.GetText())));
  EXPECT_EQ(field.m_iCaret, 5);
  EXPECT_EQ(g_bcImeMgr.m_szComposition[0], 0) << "a result clears the composition";
  // More text after it stays inside the buffer.
  field.InsertText("0123456789012345");
  EXPECT_EQ(field.m_iLength, 20);
  EXPECT_EQ(int(std::strlen(field.GetText())), 20);
}

TEST_F(TextInputStreamTest, ACompositionThatOnlyPartlyFits) {
  struct {
    int nation;
    const char* shown;
  } cases[] = {
      {1, "\xD6\xD0\xCE\xC4"},  // the whole string is shown
      {2, "\xD6\xD0"},          // Cinder Vale shows what fits
  };
  for (const auto& c : cases) {
    UseEdition(c.nation, CODE_PAGE_SIMPLIFIED_CHINESE);
    TextInputMgr field(5, 0, 0, nullptr, nullptr, nullptr);
    field.m_bActive = 1;
    g_pField = &field;
    field.SetText("abc");
    PushEditing((std::string(kZhong) + kWen).c_str(), 2);
    Pump();
    EXPECT_EQ(std::string(g_bcImeMgr.m_szComposition), c.shown) << c.nation;
    EXPECT_EQ(g_bcImeMgr.m_iCompositionCursor, 4);
    PushText((std::string(kZhong) + kWen).c_str());
    Pump();
    EXPECT_EQ(Text(field), "abc\xD6\xD0") << "the result stops at the character that does not fit";
    EXPECT_EQ(field.m_iLength, 5);
  }
  // A Korean syllable without room is not placed.
  UseEdition(0, CODE_PAGE_KOREAN);
  TextInputMgr field(3, 0, 0, nullptr, nullptr, nullptr);
  field.m_bActive = 1;
  g_pField = &field;
  field.SetText("ab");
  PushEditing(kHan, 1);
  PushEditing("", 0);
  PushText(kHan);
  Pump();
  EXPECT_EQ(Text(field), "ab");
  EXPECT_EQ(field.m_iLength, 2);
}

TEST_F(TextInputStreamTest, EnableStartsTheTextInputAndDisableStopsIt) {
  UseEdition(0, CODE_PAGE_KOREAN);
  EXPECT_EQ(PlatImeIsTextInputActive(), 1);
  EXPECT_EQ(g_bcImeMgr.IsImeOn(), 1);
  g_bcImeMgr.Disable();
  EXPECT_EQ(PlatImeIsTextInputActive(), 0);
  EXPECT_EQ(g_bcImeMgr.m_bEnabled, 0);
  // Now keys type Latin characters into the field.
  TextInputMgr field(10, 0, 0, nullptr, nullptr, nullptr);
  field.m_bActive = 1;
  g_pField = &field;
  PushKey(SDL_SCANCODE_G, SDLK_g, true, KMOD_LSHIFT);
  PushKey(SDL_SCANCODE_K, SDLK_k, true);
  Pump();
  EXPECT_EQ(Text(field), "Gk");
}

}  // namespace
