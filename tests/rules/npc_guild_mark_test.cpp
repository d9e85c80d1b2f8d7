// The guild mark's registration line and the registration window's OK.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "net/msg_ids.h"
#include "platform/system/clock.h"
#include "rules/npc_actions.h"
#include "support/image_file_writer.h"
#include "support/le_bytes.h"
#include "support/npc_action_fixture.h"
#include "uimgr/ui.h"
#include "windows/quest/npc_dialog.h"

namespace {

class NpcGuildMarkTest : public NpcActionTest {
 protected:
  int Register() { return NpcActionRegisterGuildMark(kNpcId, kParameter, &m_line); }
  // All pixels have one colour, since the checks concern the header and the size, not the picture.
  static std::string Mark(int width = 16, int height = 16, int bits = 24) {
    return WriteBmp(width, height, std::vector<uint32_t>(size_t(width * height), 0xFF204080u), bits);
  }
};

TEST_F(NpcGuildMarkTest, TheFileDecidesWhetherTheRegistrationWindowOpens) {
  std::string mark = Mark();
  // A 54-byte header and 16 x 16 x 3 = 768 bytes of pixels make 822. The byte offsets patched
  // below rely on this header layout.
  ASSERT_EQ(mark.size(), 822u);
  std::string compressed = mark;
  // Byte 30 is the low byte of the header's compression field, where 0 means uncompressed.
  compressed[30] = 1;
  std::string notBitmap = mark;
  notBitmap[0] = 'X';
  std::string tall = mark;
  // Byte 22 is the low byte of the height. The file keeps its 822 bytes, so only the header can
  // give the wrong height away.
  tall[22] = 17;
  struct Case {
    const char* name;
    std::string bytes;   // empty: no file
    const char* notice;  // null: the window opens
  } cases[] = {
      {"822 bytes", mark, nullptr},
      {"824 bytes", mark + std::string(2, '\0'), nullptr},
      {"823 bytes", mark + std::string(1, '\0'), "text 219"},
      {"32 bits", Mark(16, 16, 32), "text 219"},
      {"32 x 32", Mark(32, 32), "text 219"},
      {"compressed", compressed, "text 219"},
      {"not a bitmap", notBitmap, "text 219"},
      {"17 high", tall, "text 219"},
      {"header cut short", mark.substr(0, 40), "text 219"},
      {"no file", "", "text 217"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    g_bcUI.CloseMsgBox();
    m_apDialogs[0]->m_bVisible = 1;
    TakeJournal();
    // Without this the file of the row before would still be there for the "no file" row.
    RemoveProgramFile("MARK.BMP");
    if (!c.bytes.empty()) WriteProgramFile("MARK.BMP", c.bytes);
    EXPECT_EQ(Register(), c.notice ? 0 : 1);
    EXPECT_EQ(OpenBoxText(), c.notice ? c.notice : "");
    EXPECT_EQ(TakeJournal(), c.notice ? std::vector<std::string>{} : std::vector<std::string>{"26 OpenWith 0"});
    EXPECT_EQ(DialogShown(), c.notice ? 1 : 0);
  }
  ExpectNothingSent();
}

TEST_F(NpcGuildMarkTest, OkUploadsTheFileWithTheGuildNameAndStartsTheWait) {
  // The two extra bytes give the accepted length of 824, and the upload must carry them too.
  const std::string mark = Mark() + std::string(2, '\0');
  WriteProgramFile("MARK.BMP", mark);
  m_me.SetGuildName("Sixteen-Letters!");
  // The rank is checked first: rank 2 fails at grade 2 with text 223, then rank 1 fails at grade 1
  // with text 316.
  m_me.m_byGuildRank = 2;
  m_me.m_byGuildGrade = 2;
  EXPECT_EQ(OnGuildMarkUploadOk(0, 0, nullptr), 0);
  EXPECT_EQ(OpenBoxText(), T(223));
  g_bcUI.CloseMsgBox();
  m_me.m_byGuildRank = 1;
  m_me.m_byGuildGrade = 1;
  EXPECT_EQ(OnGuildMarkUploadOk(0, 0, nullptr), 0);
  EXPECT_EQ(OpenBoxText(), T(316));
  g_bcUI.CloseMsgBox();
  ExpectNothingSent();
  EXPECT_TRUE(TakeJournal().empty());

  m_me.m_byGuildGrade = 2;
  // Cleared so that the comparison with the clock below proves the upload set it.
  g_dwMarkUploadTime = 0;
  EXPECT_EQ(OnGuildMarkUploadOk(0, 0, nullptr), 1);
  SentPacket p = m_conn.Next();
  EXPECT_EQ(p.iMsgId, MSG_REQ_UPLOAD_GUILD_MARK);
  // The 16-letter name and its zero take 17 bytes, followed by the file length as 32 bits and the
  // file's bytes.
  std::string body = "Sixteen-Letters!";
  body.push_back('\0');
  PutLe32(body, uint32_t(mark.size()));
  EXPECT_EQ(p.body, body + mark);
  EXPECT_EQ(TakeJournal(), (std::vector<std::string>{"26 Close", "24 OpenWith 0", "24 SetBreakResult 4"}));
  EXPECT_EQ(g_dwMarkUploadTime, timeGetTime());
  ExpectNothingSent();
}

TEST_F(NpcGuildMarkTest, OkWithTheFileGoneSendsNothingButStillWaits) {
  m_me.SetGuildName("Guild");
  m_me.m_byGuildRank = 1;
  m_me.m_byGuildGrade = 5;
  // The return value and the window changes match a real upload; only the packet is absent.
  EXPECT_EQ(OnGuildMarkUploadOk(0, 0, nullptr), 1);
  EXPECT_EQ(TakeJournal(), (std::vector<std::string>{"26 Close", "24 OpenWith 0", "24 SetBreakResult 4"}));
  ExpectNothingSent();
}

}  // namespace
