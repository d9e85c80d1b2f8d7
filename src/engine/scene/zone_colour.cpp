/*
 * Keeps the fixed colour table by zone id and a separate current colour, which starts as row 0.
 */
#include "engine/scene/zone_colour.h"

const ZoneColour g_zoneFogLightTable[ZONE_COUNT] = {
    {130, 155, 198}, {52, 23, 15},    {135, 170, 202}, {64, 26, 30}, {175, 130, 104}, {37, 60, 56},    {37, 60, 56},
    {77, 45, 40},    {31, 45, 27},    {37, 60, 56},    {37, 60, 56}, {77, 45, 40},    {31, 45, 27},    {204, 204, 204},
    {204, 204, 204}, {219, 184, 133}, {219, 184, 133}, {56, 96, 85}, {125, 125, 75},  {204, 204, 204}, {204, 204, 204},
    {219, 184, 133}, {219, 184, 133}, {56, 96, 85},    {56, 96, 85}, {56, 96, 85},    {56, 96, 85},    {25, 28, 53},
    {130, 155, 198}, {177, 123, 85},  {152, 176, 76},  {50, 57, 89}, {25, 28, 53},    {177, 123, 85},  {162, 106, 229},
    {100, 50, 78},   {162, 106, 229}, {56, 96, 85},    {56, 96, 85}, {162, 106, 229}, {162, 106, 229}, {56, 96, 85},
    {56, 96, 85},    {177, 123, 85},  {56, 96, 85},
};

ZoneColour g_zoneColor = g_zoneFogLightTable[0];

// Copies the row, so later blending of g_zoneColor leaves the table unchanged.
void SetZoneColour(int zone) { g_zoneColor = g_zoneFogLightTable[zone >= 0 && zone < ZONE_COUNT ? zone : 0]; }

// Clamps each component before shifting so none spills into its neighbour: row 0, {130, 155, 198},
// gives 0xFF829BC6.
uint32_t ZoneColourArgb(const ZoneColour& colour) {
  auto channel = [](int32_t v) { return uint32_t(v < 0 ? 0 : v > 255 ? 255 : v); };
  return 0xFF000000u | channel(colour.r) << 16 | channel(colour.g) << 8 | channel(colour.b);
}
