#include "windows/social/emoticons.h"

#include "core/files/error_log.h"
#include "core/state/app_globals.h"
#include "core/util/placeholder_hooks.h"
#include "engine/image/image.h"
#include "rules/key_bindings.h"
#include "rules/player_unit_action.h"
#include "windows/social/chat_commands.h"

namespace {
constexpr int kKelEdition = 3;

template <int G>
void Gesture(int, int, int) {
  SendGestureAction(G);
}
void Rest(int, int, int) { SendAction1010(); }
// PLACEHOLDER until the private-shop set-up window lands: the shop row's
// action opens nothing.
void ShopSetup(int, int, int) { NotePlaceholderCall("OpenPrivateShopSetup"); }

// Row 0 is empty; the row after the last ends the table.
EmoticonRow s_rows[EMOTICON_COUNT + 2] = {
    {},
    {1, Gesture<2>, 236, ".\\img\\inter\\emoticon\\clap.dds", nullptr},
    {2, Gesture<1>, 235, ".\\img\\inter\\emoticon\\dance.dds", nullptr},
    {3, Gesture<5>, 239, ".\\img\\inter\\emoticon\\reject.dds", nullptr},
    {4, Rest, 240, ".\\img\\inter\\emoticon\\rest.dds", nullptr},
    {5, Gesture<0>, 234, ".\\img\\inter\\emoticon\\smile.dds", nullptr},
    {6, Gesture<4>, 238, ".\\img\\inter\\emoticon\\thank.dds", nullptr},
    {7, Gesture<3>, 237, ".\\img\\inter\\emoticon\\victory.dds", nullptr},
    {8, ShopSetup, 288, ".\\img\\inter\\emoticon\\sangzum.dds", nullptr},
    {9, Gesture<6>, 526, ".\\img\\inter\\emoticon\\heart.dds", nullptr},
    {10, Gesture<7>, 527, ".\\img\\inter\\emoticon\\ass.dds", nullptr},
    {11, Gesture<8>, 528, ".\\img\\inter\\emoticon\\sleep.dds", nullptr},
    {12, Gesture<9>, 564, ".\\img\\inter\\emoticon\\sebae.dds", nullptr},
    {13, Gesture<11>, 606, ".\\img\\inter\\emoticon\\snips.dds", nullptr},
    {14, Gesture<10>, 607, ".\\img\\inter\\emoticon\\bunch.dds", nullptr},
    {15, Gesture<12>, 608, ".\\img\\inter\\emoticon\\diver.dds", nullptr},
    {16, Gesture<13>, 1217, ".\\img\\inter\\emoticon\\korea.dds", nullptr},
    {-1, nullptr, 0, nullptr, nullptr},
};
}  // namespace

EmoticonTable g_emoticonTable = {s_rows, EMOTICON_COUNT};

const GestureWord g_gestureWords[GESTURE_WORD_COUNT] = {
    {234, 0}, {235, 1}, {236, 2}, {237, 3},  {238, 4},  {239, 5},  {526, 6},
    {527, 7}, {528, 8}, {564, 9}, {606, 11}, {607, 10}, {608, 12}, {1217, 13},
};

EmoticonTable EditionEmoticonTable() {
  return EmoticonTable{s_rows, g_iNationCode == kKelEdition ? EMOTICON_COUNT_KEL : EMOTICON_COUNT};
}

const EmoticonRow* FindEmoticonRow(int id) {
  if (g_emoticonTable.pRows == nullptr || id < 1 || id > g_emoticonTable.iCount) return nullptr;
  const EmoticonRow* row = &g_emoticonTable.pRows[id];
  return row->iId == id ? row : nullptr;
}

int SendGestureAction(int gesture) {
  SendPlayerUnitAction(GESTURE_ACTION, uint32_t(gesture), 1);
  return 1;
}

int LoadEmoticonImages() {
  g_emoticonTable = EditionEmoticonTable();
  for (int i = 1; i <= g_emoticonTable.iCount; ++i) {
    EmoticonRow& row = g_emoticonTable.pRows[i];
    if (row.pszImagePath == nullptr || row.pImage != nullptr) continue;
    row.pImage = new BCImage;
    if (!row.pImage->LoadFileWithScale(row.pszImagePath, 1, 0)) WriteErrorLog("[%s] Load Error", row.pszImagePath);
  }
  return 1;
}

void ReleaseEmoticonImages() {
  for (int i = 1; i <= EMOTICON_COUNT; ++i) {
    delete s_rows[i].pImage;
    s_rows[i].pImage = nullptr;
  }
}
