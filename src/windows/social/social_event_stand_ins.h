// What the UI events ask of the social windows: the one-to-one talk
// windows (the chat-ban list's answers are windows/social/chat_lists.h and
// chat_ban_requests.h; the guild information window's answer is
// ShowGuildInfoResult of windows/social/guild_info_panel.h).
//
// PLACEHOLDER until the social windows land: each reports its call and its
// values (core/util/placeholder_hooks.h; a name reports its length) and
// does nothing else.
#pragma once

void OpenTalkWindowByName(const char* name);
