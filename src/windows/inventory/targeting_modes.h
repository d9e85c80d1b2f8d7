// The targeting modes that the inventory and skill windows set when an
// item or a skill needs a target: the play control reads them to choose
// the cursor and what a world click means, and the inventory's next item
// click applies the chosen item. Item 49007 sets g_bRepairMode, item 49018
// g_bCreatureRepairMode, a service tool g_bItemTargetMode with its id,
// item 49328 g_bItemTargetMode2, an item of class 29 g_bItemKindTargetMode
// with its id, item 47709 g_bPickPlayerMode. Main thread only.
#pragma once

#include <cstdint>

extern int32_t g_bRepairMode;
extern int32_t g_bCreatureRepairMode;
extern int32_t g_bCreatureRepairMode2;
extern int32_t g_bSkillTargetMode;
extern int32_t g_bItemTargetMode;
extern int32_t g_iItemTargetId;  // the item of g_bItemTargetMode
extern int32_t g_bItemKindTargetMode;
extern int32_t g_iItemKindTargetId;  // the class-29 item of g_bItemKindTargetMode
extern int32_t g_bItemTargetMode2;
// The next world click on a player picks the target of the chosen item.
extern int32_t g_bPickPlayerMode;
