#include "engine/cache/sfx_bsi_manager.h"

BCSfxBSIManager g_bcSfxBSIMgr;
