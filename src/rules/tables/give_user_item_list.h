// The give-user-item list: the item and body-part definitions that the
// definition load offers as give-user items.
#pragma once

class BCVoObjectDef;

inline constexpr int GIVE_USER_ITEM_LIST_CAPACITY = 2048;

struct GiveUserItemList {
  BCVoObjectDef* apDefs[GIVE_USER_ITEM_LIST_CAPACITY];
  int iCount;
};

extern GiveUserItemList g_giveUserItemList;
