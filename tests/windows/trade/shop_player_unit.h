// The player's own unit as the shop, cash-shop and warehouse window tests
// set it up: body 12000, a level-60 player with the test's server id, the
// main bag and a three-row second bag (and the warehouse pages where the
// test asks for them); then it is the player's unit. Call it under
// ASSERT_NO_FATAL_FAILURE so that a bag that fails to start ends the set-up.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>

#include "Share/unit/vo_unit.h"
#include "objects/my_unit_holder.h"
#include "rules/tables/inv_bag.h"
#include "rules/tables/unit_pd.h"

inline void SetUpShopPlayer(BCVoUnit& me, int32_t serverId, bool withChango) {
  me.InitFromDef(nullptr);
  me.m_iDefId = 12000;
  me.m_byUnitCategory = UNIT_CATEGORY_PLAYER;
  me.m_wLevel = 60;
  me.m_iServerId = serverId;
  if (!me.m_unitPD) me.m_unitPD = new BSUnitPD;
  ASSERT_EQ(me.m_unitPD->m_mainBag.Init(INV_BAG_COLUMNS, INV_BAG_ROWS_MAIN), 1);
  ASSERT_EQ(me.m_unitPD->m_bag2.Init(INV_BAG_COLUMNS, 3), 1);
  if (withChango) {
    ASSERT_EQ(me.m_unitPD->m_chango.Init(), 1);
  }
  g_bcMyUnit.Set(&me);
}
