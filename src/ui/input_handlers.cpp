/*
 * Keeps one replaceable function pointer per kind of keyboard message; installing a handler drops
 * the previous one, and null leaves none.
 */
#include "ui/input_handlers.h"

KeyDownInputFn g_pfnKeyDownInput = nullptr;
CharInputFn g_pfnCharInput = nullptr;
ImeCompositionInputFn g_pfnImeCompositionInput = nullptr;

void SetKeyDownInputHandler(KeyDownInputFn handler) { g_pfnKeyDownInput = handler; }
void SetCharInputHandler(CharInputFn handler) { g_pfnCharInput = handler; }
void SetImeCompositionInputHandler(ImeCompositionInputFn handler) { g_pfnImeCompositionInput = handler; }
