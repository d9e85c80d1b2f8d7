#include "windows/social/social_start_up.h"

void InitChatWordFilters() {}
int LoadChatWordFile(const char*) { return 1; }
int LoadEmoticonImages() { return 1; }
