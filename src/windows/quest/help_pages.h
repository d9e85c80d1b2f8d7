// The help pages the help book and the beginner help window show: each
// topic a tall picture cut into slices of 457 rows, loaded the first time
// they are needed and kept until the program ends. One table per edition
// group; the slices are found under ".\img\inter\help\" (or in the help
// pack in packed mode). Main thread only.
#pragma once

#include <cstdint>

class BCImage;

inline constexpr int HELP_SLICE_ROWS = 457;
inline constexpr int HELP_TOPIC_SLICES = 7;
inline constexpr int HELP_SLICE_TEXTURE_WIDTH = 301;  // the width a slice's texture rows are read over

// One topic: its page height (a multiple of 457), its slices' file names
// (null past the last) and the slices once loaded.
struct HelpTopic {
  int iHeight;
  const char* apszFiles[HELP_TOPIC_SLICES];
  BCImage* apStrips[HELP_TOPIC_SLICES];
};

inline constexpr int HELP_TOPIC_COUNT = 20;          // editions 0, 2 and 3
inline constexpr int HELP_TOPIC_COUNT_NATION1 = 15;  // edition 1
inline constexpr int HELP_TOPIC_COUNT_GLOBAL = 27;   // edition 4

extern HelpTopic g_helpTopics[HELP_TOPIC_COUNT];
extern HelpTopic g_helpTopicsNation1[HELP_TOPIC_COUNT_NATION1];
extern HelpTopic g_helpTopicsGlobal[HELP_TOPIC_COUNT_GLOBAL];

// The slice of a topic, loading it on first need: null for an index past
// the topic's slices or its height. A slice that fails stays an empty
// picture (its loader logs).
BCImage* GetHelpSlice(HelpTopic& topic, int index);
// The slice when already loaded, else null (nothing is loaded).
BCImage* FindHelpSlice(const HelpTopic& topic, int index);
// Rows [first, first + rows) of a slice, stretched to width x rows at
// (x, y), the texture read over the slice's first 301 columns.
void DrawHelpSliceRows(BCImage* slice, int x, int y, int width, int first, int rows);
// Frees every loaded slice of every table.
void ReleaseHelpSlices();
