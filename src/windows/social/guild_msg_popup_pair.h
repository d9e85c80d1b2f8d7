// The guild message writer and reader a guild window hosts: while one of
// them is open it takes the host's mouse events.
#pragma once

#include "windows/social/guild_board_panels.h"

// The open writer, else the open reader; null while neither is open.
BCGuildMsgPopup* OpenGuildMsgPopup(BCInputGuildMsg& writer, BCShowGuildMsgContents& reader);
