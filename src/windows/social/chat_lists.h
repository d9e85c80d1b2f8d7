// The two name lists the chat queues and the UI
// requests consult: the chat-ban list and the refuse list (both compared
// without regard to case).
//
// The refuse list holds the names the player refused from a request box
// (any thread may ask; the list has its own lock). PLACEHOLDER until the
// social windows land: the chat-ban list is empty.
#pragma once

int IsChatBanned(const char* name);
int IsRefusedName(const char* name);
// Adds a name (at most 16 bytes, cut on a character boundary) to the
// refuse list; an empty name or one already there changes nothing.
void AddRefusedName(const char* name);
void ClearRefusedNameList();
