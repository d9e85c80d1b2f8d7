// The casino box (UI manager box 17) and the lottery box (box 19): the
// result of using a chance item, with an animated picture, the result text
// and two of four buttons that send the player's choice or use the next
// chance item of the bag. The UI manager opens them from the casino and
// lottery UI events and draws them in its draw pass. Main thread only.
#pragma once

#include <cstdint>

#include "ui/button_def.h"

class BCMoneyInputBox;

inline constexpr int CASINO_CHANCE_ITEM = 49971;
inline constexpr int LOTTO_CHANCE_ITEM = 48314;
inline constexpr int CASINO_BOX = 17;
inline constexpr int LOTTO_BOX = 19;
inline constexpr int CASINO_BOX_KIND = 22;
inline constexpr int CASINO_BUTTON_COUNT = 4;

int SetupCasinoBox(BCMoneyInputBox* box);
int SetupLottoBox(BCMoneyInputBox* box);
// Nothing while the box is open (the first result stays).
void OpenCasinoResult(int resultType, int itemDefId, int count);
void OpenLottoResult(int resultType, int itemDefId, int count);
// The draw pass's draws of boxes 17 and 19 (in place of the box's Draw).
void DrawCasinoBox(BCMoneyInputBox* box);
void DrawLottoBox(BCMoneyInputBox* box);

int32_t SendCasinoChoice1(intptr_t a, intptr_t b, BCButton* button);
int32_t SendCasinoChoice2(intptr_t a, intptr_t b, BCButton* button);
int32_t CloseCasinoResult(intptr_t a, intptr_t b, BCButton* button);
int32_t UseNextCasinoItem(intptr_t a, intptr_t b, BCButton* button);
int32_t SendLottoChoice1(intptr_t a, intptr_t b, BCButton* button);
int32_t SendLottoChoice2(intptr_t a, intptr_t b, BCButton* button);
int32_t CloseLottoResult(intptr_t a, intptr_t b, BCButton* button);
int32_t UseNextLottoItem(intptr_t a, intptr_t b, BCButton* button);
