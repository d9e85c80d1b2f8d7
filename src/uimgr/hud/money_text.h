// Money amounts as the windows show them: thousands separators, coloured by
// magnitude. Main thread.
#pragma once

#include <cstdint>

class BCTextureFont;
class BCDxFont;

// Room for the most negative amount with its separators, the caret and
// the zero.
inline constexpr int MONEY_TEXT_SIZE = 32;

// White below 1,000,000 (negative amounts included), then one colour per
// power of ten up to 10^13 and above.
uint32_t GetMoneyTextColor(int64_t amount);
// The amount with a comma between every group of three digits, a minus
// sign in front, and "_" after it when withCaret is set. Answers the
// length.
int FormatMoneyText(char out[MONEY_TEXT_SIZE], int64_t amount, int withCaret);
// Draws the text at (x, y) in its colour through dxFont when given, else
// through font.
void DrawMoneyText(BCTextureFont* font, float x, float y, int64_t amount, int withCaret, BCDxFont* dxFont);
// The text without caret, its right end at `right`. Answers the x it was
// drawn at.
float DrawMoneyTextAligned(BCTextureFont* font, float right, float y, int64_t amount, BCDxFont* dxFont);
// The player's money as the bag windows show it, its right end at right:
// through texture font 8 in the Kel edition and dx font 6 in the others.
void DrawPlayerMoney(float right, float y, int64_t amount);
// The same on an inventory page whose second frame is at (x, y), at the
// layout's money point.
void DrawInvPageMoney(int x, int y, int64_t amount);
