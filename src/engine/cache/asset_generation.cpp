/*
 * Holds the one shared change counter, which starts at 1.
 */
#include "engine/cache/asset_generation.h"

std::atomic<uint32_t> g_uAssetGeneration{1};
