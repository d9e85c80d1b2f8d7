/*
 * Runs ParseCommandLine and ParseTicketArgument and checks the process-wide values they write. A
 * table of cases covers the switches under several nation codes; separate tests cover the ticket
 * fields and the test.ini switch. The nation code must be set before a parse, since it decides
 * whether a ticket is required and whether -tc or test.ini counts. The common fixture works in a
 * temporary directory, where the error log is looked for, and restores the globals afterwards.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/state/app_globals.h"
#include "core/state/command_line.h"
#include "support/saved_values.h"
#include "support/temp_dir.h"

namespace {
// One row of the table: the nation code and arguments to parse, then the state expected
// afterwards. A row lists the untouched values too, so a switch that writes to the wrong global
// shows up; 9910 is the move port when no -ilp is taken.
struct CommandLineCase {
  const char* name;
  int nation;
  std::vector<std::string> args;  // after the program name
  int result;
  std::string loginAddress;
  int loginPort;
  std::string moveAddress;
  int movePort;
  int testConnection;
  bool logged;  // a refused value leaves an error-log line
};

// GoogleTest finds this overload by argument-dependent lookup and prints the case's name on
// failure instead of a dump of the struct's bytes.
void PrintTo(const CommandLineCase& c, std::ostream* os) { *os << c.name; }

// The switches land in process-wide values: each test puts them back.
class CommandLineStateTest : public TempDirTest {
 protected:
  // The globals are recorded before anything else runs and put back last in TearDown, so whatever
  // a test body assigns, including g_iNationCode, does not reach the next test.
  void SetUp() override {
    m_saved.KeepAll(g_iNationCode, g_szLoginAddress, g_iLoginPort, g_szServerMoveAddress, g_iServerMovePort,
                    g_iTestConnection, g_bTestServer, g_iTicketUserNo, g_szTicketField2, g_szLoginTicket,
                    g_szTicketAddress, g_iTicketPort, g_szTicketField6);
    TempDirTest::SetUp();
  }
  void TearDown() override {
    TempDirTest::TearDown();
    m_saved.Restore();
  }
  SavedValues m_saved;
};

class CommandLineTest : public CommandLineStateTest, public ::testing::WithParamInterface<CommandLineCase> {};

TEST_P(CommandLineTest, SwitchesGiveTheirValues) {
  const CommandLineCase& c = GetParam();
  g_iNationCode = c.nation;
  std::vector<const char*> argv{"orun-client"};
  // These pointers borrow from the strings in the parameter, which outlives the call. The program
  // name sits at index 0, so the case's own arguments start at index 1.
  for (const std::string& a : c.args) argv.push_back(a.c_str());
  EXPECT_EQ(ParseCommandLine(int(argv.size()), argv.data()), c.result);
  EXPECT_EQ(std::string(g_szLoginAddress), c.loginAddress);
  EXPECT_EQ(g_iLoginPort, c.loginPort);
  EXPECT_EQ(std::string(g_szServerMoveAddress), c.moveAddress);
  EXPECT_EQ(g_iServerMovePort, c.movePort);
  EXPECT_EQ(g_iTestConnection, c.testConnection);
  EXPECT_EQ(Exists("ORUN_ERR000.TXT"), c.logged);
}

// Pairs on either side of a field's limit: 19 characters are accepted for the login address and 20
// refused, 119 accepted for the move address and 120 refused. The extra byte is needed for the
// terminating zero.
const std::string k19(19, 'h');
const std::string k20(20, 'h');
const std::string k119(119, 'm');
const std::string k120(120, 'm');

// A port keeps its low sixteen bits, so 70000 becomes 70000 - 65536 = 4464. A refused value leaves
// the earlier one standing and logs a line, while an unknown argument is ignored without one.
// Under nation code 4 the first argument must be a ticket of six comma-separated fields, whose
// fourth and fifth give the login address and port. Switches are read after it, so -lp99 replaces
// the ticket's port 2; a failed ticket stops the parse before a following -ilp is applied.
INSTANTIATE_TEST_SUITE_P(
    Cases, CommandLineTest,
    ::testing::Values(
        CommandLineCase{"NoArguments", 0, {}, 1, "", 0, "", 9910, 0, false},
        CommandLineCase{"EverySwitch",
                        0,
                        {"-ip10.0.0.1", "-lp5000", "-iip10.0.0.2", "-ilp9000"},
                        1,
                        "10.0.0.1",
                        5000,
                        "10.0.0.2",
                        9000,
                        0,
                        false},
        CommandLineCase{
            "SwitchesInAnyOrder", 0, {"-ilp9001", "-lp4000", "-ip1.2.3.4"}, 1, "1.2.3.4", 4000, "", 9001, 0, false},
        CommandLineCase{"ValueAfterASpaceIsNotTaken", 0, {"-ip", "1.2.3.4"}, 1, "", 0, "", 9910, 0, true},
        CommandLineCase{"MissingPortKeepsTheOldOne", 0, {"-lp7000", "-lp", "-ilp"}, 1, "", 7000, "", 9910, 0, true},
        CommandLineCase{"LaterSwitchWins", 0, {"-lp1", "-lp2"}, 1, "", 2, "", 9910, 0, false},
        CommandLineCase{"PortKeepsSixteenBits", 0, {"-lp70000"}, 1, "", 70000 & 0xFFFF, "", 9910, 0, false},
        CommandLineCase{"PortStopsAtTheFirstNonDigit", 0, {"-lp80x"}, 1, "", 80, "", 9910, 0, false},
        CommandLineCase{"OthersAreIgnored", 0, {"ip1.2.3.4", "-x", "--ip9", "/lp5"}, 1, "", 0, "", 9910, 0, false},
        CommandLineCase{"TestConnectionIgnoredOutsideEdition1", 0, {"-tc5"}, 1, "", 0, "", 9910, 0, false},
        CommandLineCase{"TestConnectionInEdition1", 1, {"-tc5", "-lp3"}, 1, "", 3, "", 9910, 5, false},
        CommandLineCase{"AddressFillingItsField", 0, {"-ip" + k19}, 1, k19, 0, "", 9910, 0, false},
        CommandLineCase{"OverlongAddressIsRefused", 0, {"-ip1.1.1.1", "-ip" + k20}, 1, "1.1.1.1", 0, "", 9910, 0, true},
        CommandLineCase{"MoveAddressFillingItsField", 0, {"-iip" + k119}, 1, "", 0, k119, 9910, 0, false},
        CommandLineCase{"OverlongMoveAddressIsRefused", 0, {"-iip" + k120}, 1, "", 0, "", 9910, 0, true},
        CommandLineCase{"GlobalEditionTicketThenSwitches",
                        4,
                        {"1234,abc,TICKET,5.6.7.8,7777,xyz", "-ilp9000"},
                        1,
                        "5.6.7.8",
                        7777,
                        "",
                        9000,
                        0,
                        false},
        CommandLineCase{"GlobalEditionWithoutMovePort", 4, {"1,b,c,d,2,f"}, 1, "d", 2, "", 9910, 0, false},
        CommandLineCase{
            "GlobalEditionSwitchesOverrideTicket", 4, {"1,b,c,d,2,f", "-lp99"}, 1, "d", 99, "", 9910, 0, false},
        CommandLineCase{"GlobalEditionFiveFieldsFails", 4, {"1,b,c,d,2", "-ilp9000"}, 0, "", 0, "", 9910, 0, false},
        CommandLineCase{"GlobalEditionWithoutTicketFails", 4, {}, 0, "", 0, "", 9910, 0, false},
        CommandLineCase{"GlobalEditionSwitchIsNoTicket", 4, {"-ip1.2.3.4"}, 0, "", 0, "", 9910, 0, false},
        CommandLineCase{
            "GlobalEditionOverlongTicketAddressFails", 4, {"1,b,c,1234567890123456,2,f"}, 0, "", 0, "", 9910, 0, true}),
    [](const ::testing::TestParamInfo<CommandLineCase>& info) { return std::string(info.param.name); });

class TicketArgumentTest : public CommandLineStateTest {};

// The address and the port are each stored twice, once as ticket values and once as the login
// values used elsewhere, so both copies are checked.
TEST_F(TicketArgumentTest, SixFieldsAreStored) {
  ASSERT_EQ(ParseTicketArgument("42,second,LOGINTICKET,9.8.7.6,1500,sixth"), 1);
  EXPECT_EQ(g_iTicketUserNo, 42);
  EXPECT_STREQ(g_szTicketField2, "second");
  EXPECT_STREQ(g_szLoginTicket, "LOGINTICKET");
  EXPECT_STREQ(g_szTicketAddress, "9.8.7.6");
  EXPECT_STREQ(g_szLoginAddress, "9.8.7.6");
  EXPECT_EQ(g_iTicketPort, 1500);
  EXPECT_EQ(g_iLoginPort, 1500);
  EXPECT_STREQ(g_szTicketField6, "sixth");
}

TEST_F(TicketArgumentTest, SixthFieldEndsAtAFurtherComma) {
  // Empty fields still count towards the six: the login ticket becomes an empty text and the port
  // 0. The text after the sixth comma is dropped, not joined to the field.
  ASSERT_EQ(ParseTicketArgument("1,,,,,six,seven"), 1);
  EXPECT_STREQ(g_szTicketField6, "six");
  EXPECT_STREQ(g_szLoginTicket, "");
  EXPECT_EQ(g_iTicketPort, 0);
}

TEST_F(TicketArgumentTest, RefusedArgumentStoresNothing) {
  // The 40-character third field is too long for the ticket. Its first two fields are valid, so
  // finding them unset below shows that nothing is stored until the whole argument has been
  // accepted.
  const std::string longTicket = "1,b," + std::string(40, 't') + ",d,2,f";
  for (const char* text : {"1,b,c,d,2", "", "no commas"}) EXPECT_EQ(ParseTicketArgument(text), 0) << text;
  EXPECT_EQ(ParseTicketArgument(longTicket.c_str()), 0);
  EXPECT_EQ(ParseTicketArgument(nullptr), 0);
  EXPECT_EQ(g_iTicketUserNo, 0);
  EXPECT_STREQ(g_szTicketField2, "");
  EXPECT_STREQ(g_szLoginTicket, "");
  EXPECT_STREQ(g_szLoginAddress, "");
  EXPECT_EQ(g_iLoginPort, 0);
  // The refusal log names the operation but never holds the ticket.
  ASSERT_TRUE(Exists("ORUN_ERR000.TXT"));
  // Four letters are enough to catch even a shortened copy of the ticket in the log.
  EXPECT_EQ(ReadFile("ORUN_ERR000.TXT").find("tttt"), std::string::npos);
}

class TestServerSwitchTest : public CommandLineStateTest {};

TEST_F(TestServerSwitchTest, Edition3ReadsTheTestSwitch) {
  const char* argv[] = {"orun-client"};
  g_iNationCode = 3;
  ASSERT_EQ(ParseCommandLine(1, argv), 1);
  EXPECT_EQ(g_bTestServer, 0) << "no test.ini";
  // The same call is repeated with the file now present, so the switch is read on each parse and
  // not remembered from the first one.
  WriteFile("test.ini", "[SETTING]\r\nTEST=1\r\n");
  ASSERT_EQ(ParseCommandLine(1, argv), 1);
  EXPECT_EQ(g_bTestServer, 1);
  g_iNationCode = 0;
  // Cleared by hand while test.ini still says 1, so a 0 after the next parse proves that the file
  // was not consulted.
  g_bTestServer = 0;
  ASSERT_EQ(ParseCommandLine(1, argv), 1);
  EXPECT_EQ(g_bTestServer, 0) << "other editions do not read it";
}
}  // namespace
