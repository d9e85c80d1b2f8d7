// The chat input line of the play screen: a text field of 80 bytes in the
// D3D font of entry 5, 308 pixels wide, scrolling. Enter opens it and sends
// the line: the first character or the current chat channel chooses the
// chat type, pacing and the repeat test keep the channels quiet, and the
// whisper partners are kept for the arrow keys' recall. Main thread only.
#pragma once

#include <cstdint>
#include <map>
#include <string>

#include "Share/chat_channel.h"
#include "platform/window/window_messages.h"
#include "ui/text_input_mgr.h"

inline constexpr int CHAT_INPUT_MAX_LENGTH = 80;
inline constexpr int CHAT_INPUT_WIDTH = 308;
inline constexpr int CHAT_INPUT_FONT = 5;
inline constexpr int WHISPER_NAME_BYTES = 17;
// A player name has at most this many bytes.
inline constexpr int WHISPER_NAME_MAX = WHISPER_NAME_BYTES - 1;
inline constexpr int WHISPER_HISTORY_SIZE = 32;
inline constexpr int WHISPER_HISTORY_ENTRY_BYTES = 20;
// Channel lines are paced: one per this many milliseconds.
inline constexpr uint32_t CHAT_PACING_MS = 1000;
// The same all or stand channel line is refused for this long.
inline constexpr uint32_t CHAT_REPEAT_MS = 40000;
// Past this many remembered lines the stale ones are forgotten.
inline constexpr size_t CHAT_RECENT_LINES_TRIM = 1024;
// Filtered lines are cut to this many bytes.
inline constexpr int CHAT_FILTERED_MAX = 255;
// The item that lets a player use the broadcast channel (6).
inline constexpr int CHAT_BROADCAST_ITEM = 49728;
inline constexpr uint32_t CHAT_SPAM_ECHO_COLOUR = 0xFF05B7FA;
inline constexpr int CHAT_INPUT_ERROR_CODE = 752134;

// Chat channel codes (g_iChatChannel) beyond the two of Share.
enum ChatChannelCode {
  CHAT_CH_ALL = 0,
  CHAT_CH_PARTY = 1,
  CHAT_CH_WHISPER = 2,
  CHAT_CH_STAND = 3,
  CHAT_CH_GUILD = 4,
  CHAT_CH_ALLIANCE = 5,
  CHAT_CH_BROADCAST = 6,
};

// System line texts of the refusals.
enum ChatInputTextId {
  CHAT_TEXT_NO_PARTY = 118,
  CHAT_TEXT_NO_GUILD = 194,
  CHAT_TEXT_NO_ALLIANCE = 948,
  CHAT_TEXT_NO_BROADCAST_ITEM = 1492,
  CHAT_TEXT_REFUSING = 1618,
  CHAT_TEXT_REPEATED = 1810,
};

// The chat input: a TextInputMgr that draws the input method's boxes at
// the edition's offsets.
class GameChatMgr : public virtual TextInputMgr {
 public:
  GameChatMgr();
  ~GameChatMgr() override = default;
  void Draw(int showComposition) override;
};

// The chat input (a GameChatMgr) while in a zone, else null.
extern TextInputMgr* g_pChatInput;
// The last whisper partner's name (empty when none).
extern char g_szLastWhisperName[WHISPER_NAME_BYTES];
// When the last paced line was accepted (timeGetTime).
extern uint32_t g_dwLastChatSendTime;
// Line text -> when it was last accepted on the all or stand channel.
extern std::map<std::string, uint32_t> g_recentChatLines;
// Each entry: a quote, the name, a blank and the zero.
extern char g_whisperHistory[WHISPER_HISTORY_SIZE][WHISPER_HISTORY_ENTRY_BYTES];
extern int g_iWhisperHistoryCount;
extern int g_iWhisperHistoryIndex;

// Makes the line at (31, screen height - 27), installs the game window's
// keyboard handlers below and forgets the recent lines.
void CreateChatInput();
// The game window's keyboard handlers: each offers the event to the UI
// manager first; Enter opens or sends the line, the arrows and Delete edit
// it, characters and compositions go to it while it is open.
void OnChatInputKeyDown(WPARAM virtualKey);
void OnChatInputChar(WPARAM character);
void OnChatInputImeComposition(HWND window, WPARAM wParam, LPARAM lParam);
void DeleteChatInput();
// Moves the line to (31, screen height - 24), in edition 3 to
// (27, screen height - 17); nothing without a line.
void PlaceChatInput();
// On the whisper channel with a known partner, types "\"name " into the
// chat line at its caret.
void InsertWhisperTarget();

// The Enter callback: sends the line as its chat type or refuses it. 0 for
// a repeated line, else 1.
int OnChatEnter(const char* text, TextInputMgr* box);
// Skips leading blanks, copies the first word into target and, after the
// blanks that follow it, the rest into message; both are cut to their sizes
// (each at least 1).
void SplitWhisperLine(const char* line, char* target, int targetSize, char* message, int messageSize);
// 1 when the text was accepted within the last 40 s; otherwise its stamp
// becomes now (added when absent and record is set) and 0.
int IsRepeatedChatLine(const char* text, int record);
// Keeps the name (1 to 16 bytes) as the last whisper partner.
void SetWhisperPartner(const char* name);

void AddWhisperHistory(const char* name);
// Puts the entry at the index into the chat input, then steps the index
// forward (or back), wrapping.
void RecallNextWhisperTarget();
void RecallPrevWhisperTarget();
void ClearWhisperHistory();
