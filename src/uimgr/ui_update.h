// The UI manager's per-frame step and the health notice.
//
// PLACEHOLDER until the UI manager's update lands: BCUI::Update and
// BCUI::ShowHealthNotice only report their calls
// (core/util/placeholder_hooks.h).
#pragma once
