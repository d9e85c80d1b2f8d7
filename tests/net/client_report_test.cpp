/*
 * Checks the client's uploads from both ends. Outgoing guild marks and version reports travel
 * through g_bcMsgThread to a real test server process, whose log of lengths and MD5 sums is
 * compared with bodies built by hand. Incoming reports are laid into packets in memory and read by
 * ReceiveClientVersionInfo or the registered handler, and the resulting hour file is searched. A
 * null graphics adapter behind the report hooks and a fake local time make the contents and file
 * names predictable.
 */
#include "net/client_report.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "core/state/app_globals.h"
#include "core/util/md5_str.h"
#include "net/coder.h"
#include "net/msg_ids.h"
#include "net/msg_thread.h"
#include "net/request_send.h"
#include "net/wire_format.h"
#include "platform/gfx/gfx_null_device.h"
#include "platform/system/local_time.h"
#include "support/temp_dir.h"
#include "support/test_server_process.h"

namespace {

// The server logs the MD5 of every body (the body itself up to 256 bytes).
std::string Md5(const std::string& bytes) {
  // The extra byte holds the terminating zero that the conversion to std::string on return relies
  // on.
  char digest[MD5_STRING_LEN + 1];
  Korv::Cryption::MD5Str().GetMD5String(digest, bytes.data(), int(bytes.size()));
  return digest;
}

// Low byte first, as the wire has it: 822 is 0x336 and becomes 36 03 00 00.
std::string Le32(uint32_t v) {
  std::string s(4, '\0');
  for (int i = 0; i < 4; ++i) s[size_t(i)] = char(v >> (8 * i) & 0xFF);
  return s;
}

// The null adapter answers the report's queries (or fails them).
GfxNullApi* g_pApi = nullptr;
// The hooks are plain function pointers with no context argument, so the adapter is reached
// through g_pApi, which must be set before either one runs.
int NullIdentifier(GfxAdapterIdentifier* out) { return g_pApi->GetAdapterIdentifier(0, 0, out) == GFX_OK; }
// On failure the function returns 0 before it touches the output record, so a caller must not
// count on the record's contents then.
int NullCaps(uint8_t* out) {
  GfxCaps caps;
  if (g_pApi->GetDeviceCaps(0, GFX_DEVTYPE_HAL, &caps) != GFX_OK) return 0;
  FillGfxCapsRecord(caps, out);
  return 1;
}

// Owns the server process, the null adapter and the global connection. Tests that send call
// Connect first and Bodies last, because Bodies closes the connection.
class ClientReportTest : public TempDirTest {
 protected:
  void SetUp() override {
    TempDirTest::SetUp();
    // The send sequence is a global that would otherwise carry over from an earlier test.
    g_iSendSeq = 0;
    GfxNullAdapter adapter = GfxNullAdapter::Typical();
    adapter.caps.VertexShaderVersion = GfxVertexShaderVersion(2, 0);
    adapter.caps.MaxTextureWidth = 4096;
    g_pApi = new GfxNullApi(adapter);
    g_clientReportHooks.pfnGetAdapterIdentifier = NullIdentifier;
    g_clientReportHooks.pfnGetDeviceCapsRecord = NullCaps;
  }
  void TearDown() override {
    // The connection goes first, while the server is still there. The guard is needed because
    // Bodies may have closed it already and some tests never open it.
    if (g_bcMsgThread.IsCreated()) g_bcMsgThread.Close();
    m_server.Stop();
    // The hooks are cleared before the adapter is released, because both functions dereference
    // g_pApi.
    g_clientReportHooks = ClientReportHooks{};
    g_pApi->Release();
    g_pApi = nullptr;
    PlatSetFakeLocalTime(nullptr);
    g_bZoneActive = 0;
    TempDirTest::TearDown();
  }
  // A failed assertion returns only from this helper, not from the calling test. The wait at the
  // end makes sure the server has accepted the connection before anything is sent.
  void Connect() {
    ASSERT_NE(m_server.Start(""), 0);
    ASSERT_EQ(g_bcMsgThread.Create(NET_SEND_RING_SIZE, NET_RECV_RING_SIZE, 1), 1);
    ASSERT_EQ(g_bcMsgThread.Connect("127.0.0.1", m_server.m_iPort, NET_THREAD_MAIN), 1);
    ASSERT_EQ(m_server.WaitEvents("accepted", 1, 5000), 1);
  }
  // The bodies the server logged for the id, in order, once the connection
  // closed and the server finished its log.
  std::vector<std::string> Bodies(int id) {
    // Closing comes before the wait because the server finishes its log only once the connection
    // is gone. Nothing can be sent after this call without a new Connect.
    g_bcMsgThread.Close();
    EXPECT_EQ(m_server.WaitExit(10000), 1);
    std::vector<std::string> out;
    for (const std::string& line : m_server.Events("packet"))
      if (JsonField(line, "id") == std::to_string(id))
        out.push_back(JsonField(line, "length") + ":" + JsonField(line, "body_md5"));
    return out;
  }
  TestServerProcess m_server;
};

// A report body as a server would hand it to the client: identifier and
// caps records with the given valid bytes.
std::string ReportRecords(int identifierValid, const GfxAdapterIdentifier& id, int capsValid, const uint8_t* caps) {
  // The valid bytes are single characters in front of each record. Both records are appended even
  // when their byte is 0, so the layout and length stay the same either way.
  std::string s(1, char(identifierValid));
  s.append(reinterpret_cast<const char*>(&id), sizeof id);
  s += char(capsValid);
  s.append(reinterpret_cast<const char*>(caps), GFX_CAPS_RECORD_SIZE);
  return s;
}

// Starts at the first valid byte, without the two leading words of a full report, since
// ReceiveClientVersionInfo is called directly here. The length goes in low byte first: 1406 bytes
// of records give 0x7E and 0x05.
void Receive(const std::string& records) {
  uint8_t packet[PACKET_BUFFER_SIZE] = {};
  packet[0] = uint8_t(records.size() & 0xFF);  // the reader stays inside the header's length
  packet[1] = uint8_t(records.size() >> 8);
  std::memcpy(packet + PACKET_HEADER_SIZE, records.data(), records.size());
  CCoder reader;
  reader.AttachReader(packet);
  ReceiveClientVersionInfo(reader);
}
}  // namespace

TEST_F(ClientReportTest, OnlyAMarkOf822Or824BytesGoesUpWithTheGuildsName) {
  Connect();
  EXPECT_EQ(UploadGuildMark("Knights"), 0) << "no file";
  WriteFile("MARK.BMP", std::string(823, 'x'));
  EXPECT_EQ(UploadGuildMark("Knights"), 0) << "823 bytes";
  std::string a(822, '\0'), b(824, '\0');
  // Different multipliers give the two files different bytes, so a mix-up of the uploads would
  // change the MD5. As these bytes form no bitmap header, the first attempt with the right size is
  // still refused.
  for (size_t i = 0; i < a.size(); ++i) a[i] = char(i * 7);
  for (size_t i = 0; i < b.size(); ++i) b[i] = char(i * 13 + 1);
  WriteFile("MARK.BMP", a);
  EXPECT_EQ(UploadGuildMark("Knights"), 0) << "822 bytes that are no bitmap";
  // A 16 x 16 bitmap header of 24 bits in front of each pattern.
  auto header = [](std::string& file) {
    // 822 is exactly the 54 header bytes plus 16 x 16 pixels of 3 bytes, or 768. The explicit
    // length 4 keeps the zero bytes inside the literal, which would otherwise end it early.
    const std::string h = std::string("BM") + Le32(uint32_t(file.size())) + Le32(0) + Le32(54) + Le32(40) + Le32(16) +
                          Le32(16) + std::string("\x01\x00\x18\x00", 4) + Le32(0);
    // Overwrites the first 34 bytes and inserts none, so the files keep their sizes of 822 and
    // 824.
    file.replace(0, h.size(), h);
  };
  header(a);
  header(b);
  WriteFile("MARK.BMP", a);
  EXPECT_EQ(UploadGuildMark("SixteenCharName!"), 1);
  WriteFile("MARK.BMP", b);
  // The 24 characters are cut to the first 16, AVeryLongGuildNa. The name before it has exactly 16
  // and must arrive uncut.
  EXPECT_EQ(UploadGuildMark("AVeryLongGuildNameIndeed"), 1);
  const std::vector<std::string> sent = Bodies(MSG_REQ_UPLOAD_GUILD_MARK);
  ASSERT_EQ(sent.size(), 2u);
  auto logged = [](const std::string& body) {
    return std::to_string(body.size() + 8) + ":" + Md5(body);  // length counts the 8-byte trailer
  };
  // The name field is 17 bytes, 16 characters and a zero, hence the explicit length. With the size
  // word and the mark the body is 17 + 4 + 822 = 843 bytes, which the server logs as 851.
  EXPECT_EQ(sent[0], logged(std::string("SixteenCharName!\0", 17) + Le32(822) + a));
  EXPECT_EQ(sent[1], logged(std::string("AVeryLongGuildNa\0", 17) + Le32(824) + b));
}

TEST_F(ClientReportTest, TheReportCarriesBothRecordsOrZerosWhenTheQueriesFail) {
  // What the null adapter answers, as the report must carry it.
  GfxAdapterIdentifier id;
  ASSERT_EQ(NullIdentifier(&id), 1);
  EXPECT_STREQ(id.Driver, "null");
  uint8_t caps[GFX_CAPS_RECORD_SIZE];
  ASSERT_EQ(NullCaps(caps), 1);
  const GfxCapsMember* width = FindGfxCapsMember("MaxTextureWidth");
  ASSERT_NE(width, nullptr);
  EXPECT_EQ(GfxCapsRecordWord(caps, *width), 4096u);

  Connect();
  EXPECT_EQ(SendClientVersionInfo(0x01020304), 1);
  // The flags are switched on the live adapter between two sends, so one connection carries a
  // report with records and one without.
  g_pApi->Adapter().failIdentifier = true;
  g_pApi->Adapter().failCaps = true;
  // A failed query does not stop the report: it goes out at full length, and the value -1 travels
  // as FF FF FF FF.
  EXPECT_EQ(SendClientVersionInfo(-1), 1);
  const std::vector<std::string> sent = Bodies(MSG_CLIENT_REPORT);
  ASSERT_EQ(sent.size(), 2u);
  auto logged = [](const std::string& body) { return std::to_string(body.size() + 8) + ":" + Md5(body); };
  EXPECT_EQ(sent[0], logged(Le32(37) + Le32(0x01020304) + ReportRecords(1, id, 1, caps)));
  // Failed queries: both valid bytes 0, both records zero.
  EXPECT_EQ(sent[1], logged(Le32(37) + Le32(0xFFFFFFFFu) + std::string(CLIENT_REPORT_BODY_SIZE - 8, '\0')));
  // Pins the size on the wire. After the kind and value words, 8 bytes, 1406 bytes are left for
  // the two valid bytes and the two records.
  EXPECT_EQ(CLIENT_REPORT_BODY_SIZE, 1414);
}

TEST_F(ClientReportTest, AReceivedReportGoesIntoTheHoursFileWithItsShaderLines) {
  PlatSystemTime at;
  at.wYear = 2024;
  at.wMonth = 3;
  at.wDay = 5;
  at.wHour = 0;
  at.wMinute = 30;
  PlatSetFakeLocalTime(&at);
  GfxAdapterIdentifier id;
  std::memset(&id, 0, sizeof id);
  std::memset(id.Driver, 'D', sizeof id.Driver);  // no zero: the next field must not run on
  std::strcpy(id.Description, "Card");
  // The two halves are logged as one 64-bit number: 1 * 4294967296 + 2 = 4294967298.
  id.DriverVersionHigh = 1;
  id.DriverVersionLow = 2;
  id.VendorId = 4318;
  uint8_t caps[GFX_CAPS_RECORD_SIZE] = {};
  GfxCaps known;
  // The log prints the raw word as a signed number: 0xFFFE0201 is 4294836737, and less 4294967296
  // that is -130559.
  known.VertexShaderVersion = 0xFFFE0201u;
  known.PixelShaderVersion = 0;
  FillGfxCapsRecord(known, caps);
  Receive(ReportRecords(1, id, 1, caps));
  Receive(ReportRecords(0, id, 0, caps));

  // Month, day and hour stand in the name without leading zeros, and midnight gives a plain 0.
  const std::string log = ReadFile("Log_VInfo_2024_3_5_0.txt");
  ASSERT_FALSE(log.empty()) << "the hour's file";
  EXPECT_NE(log.find("*****[Identifier Begin]*****\nDriver[" + std::string(512, 'D') + "]\nDescription[Card]\n"),
            std::string::npos);
  EXPECT_NE(log.find("DriverVersion[4294967298]\nVendorId[4318]\n"), std::string::npos);
  EXPECT_NE(log.find("VertexShaderVersion[-130559]\nVertexShaderVersion[Over 3.0]\n"), std::string::npos);
  EXPECT_NE(log.find("PixelShaderVersion[0]\nPixelShaderVersion[Under 1.1]\n"), std::string::npos);
  EXPECT_NE(log.find("MaxVertexW[0.000000]\n"), std::string::npos) << "floats as floats";
  EXPECT_EQ(log.find("Reserved5"), std::string::npos);
  EXPECT_NE(log.find("PS20Caps.NumInstructionSlots[0]\n"), std::string::npos);
  // The second report follows the first in the same file.
  const size_t end = log.find("*****[GetCaps End]*****\n");
  ASSERT_NE(end, std::string::npos);
  // The marker line is 24 characters long with its newline, so the rest of the file is just what
  // the second report added. With both valid bytes 0 that is two fail lines and no values.
  EXPECT_EQ(log.substr(end + 24), "[Identifier Fail]\n[GetCaps Fail]\n");
}

TEST_F(ClientReportTest, TheShaderVersionLinesByValue) {
  struct Case {
    uint32_t vs, ps;
    const char* vsLine;
    const char* psLine;
  } cases[] = {
      {0xFFFE0101u, 0xFFFF0101u, "VertexShaderVersion[1.1]", "PixelShaderVersion[1.1]"},
      {0xFFFE0200u, 0xFFFF0104u, "VertexShaderVersion[2.0]", "PixelShaderVersion[1.4]"},
      {0xFFFE0300u, 0xFFFF0300u, "VertexShaderVersion[3.0]", "PixelShaderVersion[3.0]"},
      {0xFFFE0100u, 0xFFFF0100u, "VertexShaderVersion[Under 1.1]", "PixelShaderVersion[Under 1.1]"},
      {0xFFFF0000u, 0xFFFF0301u, "VertexShaderVersion[Over 3.0]", "PixelShaderVersion[Over 3.0]"},
  };
  PlatSystemTime at;
  at.wYear = 2025;
  at.wMonth = 1;
  at.wDay = 1;
  GfxAdapterIdentifier id;
  std::memset(&id, 0, sizeof id);
  int hour = 0;
  for (const Case& c : cases) {
    // Each case gets its own hour and so its own file. In a shared file, a line left by an earlier
    // case could satisfy the search of a later one.
    at.wHour = uint16_t(hour++);
    PlatSetFakeLocalTime(&at);
    GfxCaps known;
    known.VertexShaderVersion = c.vs;
    known.PixelShaderVersion = c.ps;
    uint8_t caps[GFX_CAPS_RECORD_SIZE];
    FillGfxCapsRecord(known, caps);
    Receive(ReportRecords(0, id, 1, caps));
    const std::string log = ReadFile("Log_VInfo_2025_1_1_" + std::to_string(at.wHour) + ".txt");
    // The bracket and newline in front tie the match to the line that follows the numeric one, so
    // the raw value's own line cannot match.
    EXPECT_NE(log.find(std::string("]\n") + c.vsLine + "\n"), std::string::npos) << c.vsLine;
    EXPECT_NE(log.find(std::string("]\n") + c.psLine + "\n"), std::string::npos) << c.psLine;
  }
}

TEST_F(ClientReportTest, The309HandlerReadsReportsOfKind37InAZoneOnly) {
  PlatSystemTime at;
  at.wYear = 2024;
  at.wMonth = 6;
  at.wDay = 1;
  at.wHour = 9;
  PlatSetFakeLocalTime(&at);
  MsgHandlerFn handler = GetMsgHandlerTable().Get(MSG_CLIENT_REPORT);
  ASSERT_NE(handler, nullptr);
  GfxAdapterIdentifier id;
  std::memset(&id, 0, sizeof id);
  uint8_t caps[GFX_CAPS_RECORD_SIZE] = {};
  // Builds a full body with kind, value and records, and runs the handler on it as a received
  // packet. The header length is that of the body actually passed in, so a shortened one really
  // ends early for the reader.
  auto deliver = [&](uint32_t kind, const std::string& records) {
    uint8_t packet[PACKET_BUFFER_SIZE] = {};
    const std::string body = Le32(kind) + Le32(5) + records;
    packet[0] = uint8_t(body.size() & 0xFF);
    packet[1] = uint8_t(body.size() >> 8);
    std::memcpy(packet + PACKET_HEADER_SIZE, body.data(), body.size());
    MsgContext ctx{nullptr, MSG_CLIENT_REPORT, int(body.size()), CCoder()};
    ctx.m_in.AttachReader(packet);
    handler(ctx);
  };
  const std::string records = ReportRecords(0, id, 0, caps);
  deliver(37, records);  // outside a zone
  EXPECT_FALSE(Exists("Log_VInfo_2024_6_1_9.txt"));
  g_bZoneActive = 1;
  deliver(36, records);                 // another kind
  // The header announces 108 bytes, 8 for the two words and 100 of records, so the reader runs out
  // inside the identifier. A short report must not leave even a partial file.
  deliver(37, records.substr(0, 100));  // short
  EXPECT_FALSE(Exists("Log_VInfo_2024_6_1_9.txt"));
  deliver(37, records);
  // Comparing the whole file, not searching it, also proves that the three deliveries before wrote
  // nothing.
  EXPECT_EQ(ReadFile("Log_VInfo_2024_6_1_9.txt"), "[Identifier Fail]\n[GetCaps Fail]\n");
}
