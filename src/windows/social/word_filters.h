// The word filters a typed name is checked against: the invalid-nickname
// filter, the chat filter and the third filter of the Cinder Vale edition.
// Each answers the first filter word found in the (lower-cased) text, or
// null when none is.
//
// PLACEHOLDER until the social windows' filters land: the lists are empty,
// so nothing matches; SetWordFilterWord puts one word into a list (tests).
#pragma once

enum WordFilterKind { WORD_FILTER_NICKNAME = 0, WORD_FILTER_CHAT = 1, WORD_FILTER_THIRD = 2 };

const char* FindWordFilterMatch(int kind, const char* text);
// One word for a list (null or empty clears it).
void SetWordFilterWord(int kind, const char* word);
