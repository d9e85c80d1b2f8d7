// The chat filter and the two name lists the chat queues and the UI
// requests consult: the chat-ban list and the refuse list (both compared
// without regard to case).
//
// PLACEHOLDER until the social windows land: both lists are empty and the
// filter passes every line unless the word filters' chat list (itself a
// stand-in, windows/social/word_filters.h) holds a word of the text; the
// normalised form is not made yet.
#pragma once

int IsChatBanned(const char* name);
int IsRefusedName(const char* name);
// 1 when the chat filter rejects the text.
int ChatFilterRejects(const char* text);
