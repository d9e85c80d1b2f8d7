// The help window's button callbacks (window 28): each takes the window
// from the UI manager's table and calls one of its operations; each answers
// 1, also before the window exists. The topic buttons carry their topic
// index as their first argument.
#pragma once

#include <cstdint>

class BCButton;

inline constexpr int HELP_WINDOW_PANEL_ID = 28;

int32_t OnHelpWindowCloseButton(intptr_t, intptr_t, BCButton*);
int32_t OnHelpTopicListScrollUp(intptr_t, intptr_t, BCButton*);
int32_t OnHelpTopicListScrollDown(intptr_t, intptr_t, BCButton*);
int32_t OnHelpPictureScrollUp(intptr_t, intptr_t, BCButton*);
int32_t OnHelpPictureScrollDown(intptr_t, intptr_t, BCButton*);
int32_t OnHelpTopicButton(intptr_t topic, intptr_t, BCButton*);
