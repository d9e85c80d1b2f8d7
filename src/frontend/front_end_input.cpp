#include "frontend/front_end_input.h"

#include "core/util/placeholder_hooks.h"

int g_bFrontEndDispatching = 0;

void FrontEndOnMouseMove() { NotePlaceholderCall("FrontEndOnMouseMove"); }
void FrontEndOnLButtonDown() { NotePlaceholderCall("FrontEndOnLButtonDown"); }
void FrontEndOnLButtonUp() { NotePlaceholderCall("FrontEndOnLButtonUp"); }
void FrontEndOnRButtonDown() { NotePlaceholderCall("FrontEndOnRButtonDown"); }
void FrontEndOnRButtonUp() { NotePlaceholderCall("FrontEndOnRButtonUp"); }
void OnFrontEndEnterKey() { NotePlaceholderCall("OnFrontEndEnterKey"); }
