// The two senders every request leaves through. Each closes a finished
// packet (header already set, in a buffer of PACKET_BUFFER_SIZE bytes) with
// the client trailer: the sequence number and the checksum over the header,
// the body and the sequence.
#pragma once

#include <cstdint>

#include "net/unit_cmd.h"

// Who sends a request, for the unit command's automatic-movement rules.
enum SendOrigin { SEND_ORIGIN_OTHER = 0, SEND_ORIGIN_HOLD_TO_MOVE = 1, SEND_ORIGIN_WALK_TO_TARGET = 2 };

// The running sequence number of the game connection: one rising series over
// the whole run, never reset; the first packet carries 1.
extern uint32_t g_iSendSeq;
// Time of the last unit-command or status send, and the milliseconds between
// the last two unit-command sends.
extern uint32_t g_iLastCmdSendTime;
extern uint32_t g_iCmdSendInterval;

// The play control's rules for a unit command about to leave (its
// automatic-movement states and the zone-30 attack refusal): answers 0 to
// refuse the command. The play control installs it; with none, every command
// leaves.
typedef int (*UnitCmdSendRuleFn)(const BSUnitCmd& cmd, int iOrigin);
void SetUnitCmdSendRule(UnitCmdSendRuleFn pfnRule);

// Appends the trailer and sends on g_bcMsgThread: the result of
// BCTcpSocket::Send, or 0 when a unit command is refused or the packet would
// not fit the length field with its trailer.
int SendGameMsg(uint8_t* pPacket, int iOrigin);
// The same on g_bcStatusMsgThread with sequence 1, not advancing the series.
int SendStatusMsg(uint8_t* pPacket);
