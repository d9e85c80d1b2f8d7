/*
 * Defines three shared picture pointers, null until something assigns them.
 */
#include "ui/input_box_pictures.h"

BCImage* g_pMoneyInputImage = nullptr;
BCImage* g_pChangeItemImage = nullptr;
BCImage* g_pSelectListPanelImage = nullptr;
