// What the UI events ask of the social windows: the one-to-one talk
// windows and the chat-ban list (the guild information window's answer is
// ShowGuildInfoResult of windows/social/guild_info_panel.h).
//
// PLACEHOLDER until the social windows land: each reports its call and its
// values (core/util/placeholder_hooks.h; a name reports its length) and
// does nothing else.
#pragma once

void AddChatBanName(const char* name);
void RemoveChatBanName(const char* name);
// Makes the chat-ban list the network side left the current one.
void ApplyChatBanList();
