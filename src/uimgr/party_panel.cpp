#include "uimgr/party_panel.h"

int g_bReopenPartyPanel = 0;

void OpenPartyPanel() {}
void ResetPartyAndBagGlobals() {}
