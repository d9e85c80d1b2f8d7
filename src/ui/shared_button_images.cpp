/*
 * Defines the shared picture table, with every slot starting empty.
 */
#include "ui/shared_button_images.h"

BCImage* g_pSharedButtonImages[SHARED_BUTTON_IMAGE_COUNT] = {};
UIAtlasHooks g_uiAtlasHooks;
