// The friend-campaign name and level waiting for the player's confirmation
// in message box 0.
#pragma once

inline constexpr int CAMPAIGN_NAME_SIZE = 17;

extern char g_szCampaignName[CAMPAIGN_NAME_SIZE];
extern int g_iCampaignValue;
