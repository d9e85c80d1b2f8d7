// The chat-ban requests of the chat commands.
//
// PLACEHOLDER until the chat-ban list's requests land: both record the call
// and send nothing.
#pragma once

int RequestChatBan(const char* target);
int RequestChatUnban(const char* target);
