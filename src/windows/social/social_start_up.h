// PLACEHOLDER until the social windows land: the chat word filters, the
// chat word list of the edition and the emoticon pictures.
#pragma once

void InitChatWordFilters();
int LoadChatWordFile(const char* baseName);
int LoadEmoticonImages();
