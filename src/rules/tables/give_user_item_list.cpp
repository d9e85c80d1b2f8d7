/*
 * Defines the one shared list, zeroed, so iCount starts at 0.
 */
#include "rules/tables/give_user_item_list.h"

GiveUserItemList g_giveUserItemList = {};
