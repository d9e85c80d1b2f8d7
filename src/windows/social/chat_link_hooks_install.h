// Hands the chat request builders the chat input's item links (start-up).
#pragma once

void InstallChatLinkHooks();
