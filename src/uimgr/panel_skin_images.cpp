/*
 * Gives the shared window pictures their single definition; the pointers start out null in static
 * initialisation, before any global constructor could read them.
 */
#include "uimgr/panel_skin_images.h"

BCImage* g_pPanelSkinFrame = nullptr;
BCImage* g_pPanelSkinClassFrames[PANEL_SKIN_CLASS_COUNT] = {};
BCImage* g_pPanelSkinCashFrames[PANEL_SKIN_CLASS_COUNT] = {};
BCImage* g_pTipImage = nullptr;
BCImage* g_pBagGridImage = nullptr;
BCImage* g_pRedTex = nullptr;
BCImage* g_pBlueTex = nullptr;
BCImage* g_pHelpTitleImages[HELP_TITLE_IMAGE_COUNT] = {};
