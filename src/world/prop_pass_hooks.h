// What the props install at start-up in the engine's shadow pass hooks: the
// zone terrain's caster and alpha-caster passes, and the grass buffer as the
// 20-byte batch buffer whose first vertices the unit shadow blur borrows.
#pragma once

void InstallPropPassHooks();
