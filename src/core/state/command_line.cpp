/*
 * Turns the process arguments into the global connection settings. In edition 4 ParseCommandLine
 * first hands argv[1] to ParseTicketArgument; it then walks the remaining arguments, matches each
 * against the known prefixes and passes the text behind the prefix to a number or text helper.
 * g_iNationCode must be set before the call, since it decides whether a login argument is
 * required, whether -tc counts and whether test.ini is read.
 */
#include "core/state/command_line.h"

#include <cstdlib>
#include <cstring>
#include <string>

#include "core/files/error_log.h"
#include "core/state/app_globals.h"
#include "platform/system/ini_file.h"

char g_szLoginAddress[LOGIN_ADDRESS_LEN] = {};
uint16_t g_iLoginPort = 0;
char g_szServerMoveAddress[SERVER_MOVE_ADDRESS_LEN] = {};
uint16_t g_iServerMovePort = DEFAULT_SERVER_MOVE_PORT;
int32_t g_iTestConnection = 0;
int32_t g_bTestServer = 0;
int g_iTicketUserNo = 0;
char g_szTicketField2[TICKET_FIELD2_LEN] = {};
char g_szLoginTicket[LOGIN_TICKET_LEN] = {};
char g_szTicketAddress[TICKET_ADDRESS_LEN] = {};
int g_iTicketPort = 0;
char g_szTicketField6[TICKET_FIELD6_LEN] = {};

namespace {
// strtol stops at the first character that is not part of the number, so "80x" gives 80 and text
// without a leading number gives 0.
int ToInt(const char* text) { return int(std::strtol(text, nullptr, 10)); }

// Copies a value into its field when it fits with its terminator.
bool FitsField(size_t length, size_t fieldSize) { return length < fieldSize; }

// The caller has checked that the value fits the field.
void StoreText(char* field, const std::string& value) {
  std::memcpy(field, value.data(), value.size());
  field[value.size()] = 0;
}

bool StartsWith(const char* text, const char* prefix) { return std::strncmp(text, prefix, std::strlen(prefix)) == 0; }

// Applies a text switch; false when it has no value or the value is too long.
bool SetTextSwitch(const char* sw, const char* value, char* field, size_t fieldSize) {
  size_t length = std::strlen(value);
  // The terminator needs a byte as well: the 20-byte login address takes at most 19 characters.
  if (length == 0 || !FitsField(length, fieldSize)) {
    WriteErrorLog("ParseCommandLine Error: %s value refused (%zu bytes, at most %zu)", sw, length, fieldSize - 1);
    return false;
  }
  StoreText(field, value);
  return true;
}

bool GetNumberSwitch(const char* sw, const char* value, int* out) {
  if (value[0] == 0) {
    WriteErrorLog("ParseCommandLine Error: %s without a value", sw);
    return false;
  }
  *out = ToInt(value);
  return true;
}
}  // namespace

int ParseTicketArgument(const char* text) {
  if (!text) return 0;
  std::string fields[6];
  const char* p = text;
  for (int i = 0; i < 6; ++i) {
    const char* comma = std::strchr(p, ',');
    // Each of the first five fields must end in a comma. The sixth runs to the end of the text or
    // to a further comma, and whatever follows that comma is ignored.
    if (i < 5 && !comma) return 0;
    const char* end = comma ? comma : p + std::strlen(p);
    fields[i].assign(p, size_t(end - p));
    if (!comma) break;
    p = comma + 1;
  }
  // Field 4 is also the login address, so it must fit both fields.
  if (!FitsField(fields[1].size(), TICKET_FIELD2_LEN) || !FitsField(fields[2].size(), LOGIN_TICKET_LEN) ||
      !FitsField(fields[3].size(), TICKET_ADDRESS_LEN) || !FitsField(fields[3].size(), LOGIN_ADDRESS_LEN) ||
      !FitsField(fields[5].size(), TICKET_FIELD6_LEN)) {
    WriteErrorLog("ParseTicketArgument Error: a field does not fit");
    return 0;
  }
  // All checks that can refuse the argument lie above this point, which is why a refusal leaves
  // the globals as they were.
  g_iTicketUserNo = ToInt(fields[0].c_str());
  StoreText(g_szTicketField2, fields[1]);
  StoreText(g_szLoginTicket, fields[2]);
  StoreText(g_szTicketAddress, fields[3]);
  StoreText(g_szLoginAddress, fields[3]);
  g_iTicketPort = ToInt(fields[4].c_str());
  g_iLoginPort = uint16_t(g_iTicketPort);
  StoreText(g_szTicketField6, fields[5]);
  return 1;
}

int ParseCommandLine(int argc, const char* const* argv) {
  int first = 1;
  if (g_iNationCode == 4) {
    if (argc < 2 || !ParseTicketArgument(argv[1])) return 0;
    // The switches are read after the login argument, so in edition 4 a later -ip or -lp replaces
    // the login address or port it stored.
    first = 2;
  }
  for (int i = first; i < argc; ++i) {
    const char* arg = argv[i];
    // Arguments without a leading dash are skipped silently, as are switches that match no prefix
    // below.
    if (!arg || arg[0] != '-') continue;
    int number = 0;
    // No prefix in this chain begins another, so the order of the tests is free: "-iip" already
    // differs from "-ip" at its third character. A new switch must keep this or be tested before
    // the shorter one.
    if (StartsWith(arg, "-lp")) {
      if (GetNumberSwitch("-lp", arg + 3, &number)) g_iLoginPort = uint16_t(number);
    } else if (StartsWith(arg, "-ip")) {
      SetTextSwitch("-ip", arg + 3, g_szLoginAddress, LOGIN_ADDRESS_LEN);
    } else if (StartsWith(arg, "-iip")) {
      SetTextSwitch("-iip", arg + 4, g_szServerMoveAddress, SERVER_MOVE_ADDRESS_LEN);
    } else if (StartsWith(arg, "-ilp")) {
      if (GetNumberSwitch("-ilp", arg + 4, &number)) g_iServerMovePort = uint16_t(number);
    } else if (g_iNationCode == 1 && StartsWith(arg, "-tc")) {
      if (GetNumberSwitch("-tc", arg + 3, &number)) g_iTestConnection = number;
    }
  }
  if (g_iNationCode == 3) g_bTestServer = PlatGetPrivateProfileInt("SETTING", "TEST", 0, ".\\test.ini");
  return 1;
}
