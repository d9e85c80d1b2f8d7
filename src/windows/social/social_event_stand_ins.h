// What the UI events ask of the social windows: the one-to-one talk
// windows, the chat-ban list and the guild information window (25).
//
// PLACEHOLDER until the social windows land: each reports its call and its
// values (core/util/placeholder_hooks.h; a name reports its length) and
// does nothing else.
#pragma once

class BCPanel;

void OpenTalkWindowByName(const char* name);
void AddChatBanName(const char* name);
void RemoveChatBanName(const char* name);
// Makes the chat-ban list the network side left the current one.
void ApplyChatBanList();
// Hands a guild information answer to window 25.
void ShowGuildInfoResult(BCPanel* panel, int result, int value);
