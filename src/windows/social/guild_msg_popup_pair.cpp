/*
 * Chooses the popup that gets a guild window's input, writer first.
 */
#include "windows/social/guild_msg_popup_pair.h"

BCGuildMsgPopup* OpenGuildMsgPopup(BCInputGuildMsg& writer, BCShowGuildMsgContents& reader) {
  if (writer.m_bVisible) return &writer;
  if (reader.m_bVisible) return &reader;
  return nullptr;
}
