/*
 * Holds the picture pointers, null until set, and range-checks emoticon ids on lookup.
 */
#include "uimgr/hud/hud_layer_pictures.h"

BCImage* g_pRepairWarningImage = nullptr;
BCImage* g_apEmoticonImages[EMOTICON_TABLE_SIZE] = {};

BCImage* GetEmoticonImage(int id) { return id >= 1 && id < EMOTICON_TABLE_SIZE ? g_apEmoticonImages[id] : nullptr; }
