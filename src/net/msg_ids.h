// Message ids of the wire protocol. Client requests and server messages
// share one number space.
#pragma once

enum MsgId {
  MSG_REQ_UNIT_CMD = 201,
  MSG_REQ_HOT_SLOT = 208,
  MSG_REQ_SERVER_STATUS = 269,
  MSG_ANS_SERVER_STATUS = 270,
  MSG_HANDSHAKE_CHALLENGE = 442,
  MSG_HANDSHAKE_ANSWER = 443,
};
