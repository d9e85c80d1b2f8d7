/*
 * Holds the chat channel code, which starts at 0.
 */
#include "Share/chat_channel.h"

int g_iChatChannel = 0;
