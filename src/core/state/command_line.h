// The command line: "-ip" login server address, "-lp" its port, "-iip" and
// "-ilp" the address and port used on a server move, "-tc" a number
// (edition 1); each value follows its switch with no space. The global
// edition (4) first takes one login argument of six comma-separated fields.
// Read once at start-up, before the window exists.
#pragma once

#include <cstdint>

inline constexpr int LOGIN_ADDRESS_LEN = 20;
inline constexpr int SERVER_MOVE_ADDRESS_LEN = 120;
inline constexpr int TICKET_FIELD2_LEN = 44;
inline constexpr int LOGIN_TICKET_LEN = 40;
inline constexpr int TICKET_ADDRESS_LEN = 16;
inline constexpr int TICKET_FIELD6_LEN = 128;
inline constexpr uint16_t DEFAULT_SERVER_MOVE_PORT = 9910;

extern char g_szLoginAddress[LOGIN_ADDRESS_LEN];
extern uint16_t g_iLoginPort;
extern char g_szServerMoveAddress[SERVER_MOVE_ADDRESS_LEN];
extern uint16_t g_iServerMovePort;
extern int32_t g_iTestConnection;
extern int32_t g_bTestServer;
extern int g_iTicketUserNo;
extern char g_szTicketField2[TICKET_FIELD2_LEN];
extern char g_szLoginTicket[LOGIN_TICKET_LEN];
extern char g_szTicketAddress[TICKET_ADDRESS_LEN];
extern int g_iTicketPort;
extern char g_szTicketField6[TICKET_FIELD6_LEN];

// Reads the switches from argv[1..] (in edition 4 from argv[2..], after the
// login argument). A value that does not fit its field, or a switch without
// a value, is refused with an error-log line and changes nothing. Answers
// 0 to end start-up (edition 4 without a valid login argument), else 1.
int ParseCommandLine(int argc, const char* const* argv);
// Splits the global edition's login argument into its six fields and
// stores them. Answers 0 and stores nothing when there are fewer than six
// fields or a field does not fit.
int ParseTicketArgument(const char* text);
