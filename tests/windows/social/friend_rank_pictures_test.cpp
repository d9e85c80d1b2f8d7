// The friend window's rank pictures of the global edition on the null
// device: loaded there only, one per rank 0 to 7, and none for a rank the
// server sends outside them.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Share/unit/vo_unit.h"
#include "core/state/app_globals.h"
#include "objects/my_unit_holder.h"
#include "platform/file/file_system.h"
#include "support/image_file_writer.h"
#include "support/ui_manager_fixture.h"
#include "windows/social/friend_panel.h"

namespace {

class FriendRankPicturesTest : public UIManagerTest {
 protected:
  void SetUp() override {
    UIManagerTest::SetUp();
    for (int rank = 0; rank < FRIEND_RANK_COUNT; ++rank)
      WriteFile("img/inter/guild/friend_rank" + std::to_string(rank) + ".tga",
                WriteTga(16, 16, std::vector<uint32_t>(256, 0xFF102030u + uint32_t(rank))));
    PlatFlushPathCache();
  }
  void TearDown() override {
    g_iNationCode = 0;
    UIManagerTest::TearDown();
  }
};

TEST_F(FriendRankPicturesTest, TheGlobalEditionHasOnePicturePerRank) {
  g_iNationCode = 4;
  BCShowChinguInfoPanel window;
  ASSERT_EQ(window.Init(nullptr, 0), 1);
  for (int rank = 0; rank < FRIEND_RANK_COUNT; ++rank) {
    ASSERT_NE(window.RankPicture(rank), nullptr) << rank;
    for (int other = 0; other < rank; ++other) EXPECT_NE(window.RankPicture(rank), window.RankPicture(other));
  }
  for (int rank : {-1, 8, 9, 255}) EXPECT_EQ(window.RankPicture(rank), nullptr) << rank;
  // Rows with a rank inside and outside the eight draw on the null device.
  BCVoUnit me;
  me.InitFromDef(nullptr);
  g_bcMyUnit.Set(&me);
  window.m_bVisible = 1;
  window.m_list.byCount = 2;
  window.m_list.abyValue3[0] = 3;
  window.m_list.abyValue3[1] = 200;
  window.m_iCount = 2;
  window.m_iFirst = 0;
  window.m_iLast = 1;
  window.Draw();
  g_bcMyUnit.ClearUnit();
}

TEST_F(FriendRankPicturesTest, OtherEditionsShowTheRankAsTextAndLoadNoPicture) {
  for (int nation : {0, 1, 2, 3}) {
    g_iNationCode = nation;
    BCShowChinguInfoPanel window;
    ASSERT_EQ(window.Init(nullptr, 0), 1);
    for (int rank = 0; rank < FRIEND_RANK_COUNT; ++rank) EXPECT_EQ(window.RankPicture(rank), nullptr) << nation;
  }
}

}  // namespace
