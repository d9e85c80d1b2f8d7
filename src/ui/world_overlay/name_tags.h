// The text that floats over the world, drawn once per world frame after the
// 3-D passes: the tag of every nearby unit (guild, alliance, title, name or
// chat balloon, guild, rank and zone marks), the health and mana bars of the
// units that matter to the player, the labels of items on the ground and,
// in the two raid zones, the bars of the raid's fixed units. It also fills
// the frame's status-box list (world/name_tag_rules.h).
//
// The pass first collects what it will draw, in draw order, into a list of
// boxes, texts and pictures, then draws the list: the list is what the
// tests read. Main thread only.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

class BCImage;
class BCVoUnit;

// Where the boxes, texts and pictures go, and their alphas.
inline constexpr float NAME_TAG_BOX_ALPHA = 0.35f;
inline constexpr float NAME_TAG_LABEL_BOX_ALPHA = 0.6f;
inline constexpr int NAME_TAG_FONT = 5;
inline constexpr int NAME_TAG_LINE_STEP = 15;
// Squared ground distances: tags within 800 units of the reference point
// and item labels within 800 units of a controlled unit.
inline constexpr int64_t NAME_TAG_RANGE_SQ = 640000;
inline constexpr uint32_t NAME_TAG_BALLOON_TICKS = 300;
inline constexpr uint32_t NAME_TAG_ALLIANCE_COLOR = 0xFFF8E85Fu;
inline constexpr uint32_t NAME_TAG_YELLOW = 0xFFFFFF80u;
inline constexpr uint32_t NAME_TAG_SHOP_COLOR = 0xFFFF80FFu;

enum class NameTagDrawKind : uint8_t {
  kSolidBox,  // the solid quad in colour, at alpha
  kBlackBox,  // the black colour picture stretched, at alpha
  kText,      // the tag font, plain, in colour
  kPicture,   // a picture at its size
  kBarFill,   // a picture cut to width w (fraction u of its texture)
};

struct NameTagDraw {
  NameTagDrawKind kind = NameTagDrawKind::kText;
  int x = 0, y = 0, w = 0, h = 0;
  uint32_t color = 0;
  float alpha = 1.0f;
  float u = 1.0f;
  BCImage* picture = nullptr;
  std::string text;
};
using NameTagDrawList = std::vector<NameTagDraw>;

// 1 when option byte 56 hides the unit from the player: another player's
// character or creature, or a unit another player rides; never in zone 26
// nor without a player unit.
int IsHiddenOtherCharacter(BCVoUnit* unit);

// Collects the frame's tags into out (emptied first) and rebuilds the
// related units; appends to the status-box list. Nothing without the
// player's unit or the tag font.
void CollectNameTags(NameTagDrawList* out);
// Draws a collected list in its order.
void DrawNameTagList(const NameTagDrawList& list);
// The world frame's pass: collect, then draw.
void DrawNameTags();
