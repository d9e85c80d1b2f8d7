/*
 * Commits the edited options: compares them with the live ones, publishes and saves them, then
 * brings the sound and the display into line. Starting and stopping sound depends on what changed,
 * while the volumes are applied on each call. The display change comes last and runs only when the
 * size or window mode differs.
 */
#include "frontend/apply_options.h"

#include "core/state/client_options.h"
#include "core/text/text_list.h"
#include "engine/device/graphics_device.h"
#include "engine/device/screen_size.h"
#include "engine/sound/bgm.h"
#include "engine/sound/sound_mgr.h"
#include "engine/sound/volume_options.h"
#include "frontend/front_end_hooks.h"
#include "frontend/option_file.h"
#include "net/chat_msg_queue.h"
#include "ui/panel.h"
#include "uimgr/ui.h"

namespace {
constexpr int kTextMusicOff = 73;
constexpr int kTextMusicOn = 74;
constexpr int kTextEffectsOff = 75;
constexpr int kTextEffectsOn = 76;

void SystemText(int id) { AddSystemChatMsg(g_bcTextList.GetText(id)); }

void ForgetZoneSound() {
  if (g_frontEndHooks.pfnForgetZoneSound) g_frontEndHooks.pfnForgetZoneSound();
}

// Only a successful mode change updates g_bWindowed and calls the hook; after a failure the
// published options still hold the wanted values.
void ChangeDisplay(const ClientOptions& o) {
  if (!GfxChangeDisplayMode(o.m_iScreenWidth, o.m_iScreenHeight, o.m_iWindowed, 1)) return;
  g_bWindowed = o.m_iWindowed;
  if (g_frontEndHooks.pfnApplyVideoMode) g_frontEndHooks.pfnApplyVideoMode();
}
}  // namespace

int ApplyOptions() {
  // These are references, not copies, so the comparisons below must be finished before
  // PublishClientOptions replaces the live values.
  const ClientOptions& live = g_clientOptions;
  const ClientOptions& edited = g_editedOptions;
  // Only crossing the off level counts: a move between two audible levels sets neither flag and
  // just changes the volume.
  const bool musicOn = live.m_iMusicLevel == OPTION_LEVEL_OFF && edited.m_iMusicLevel != OPTION_LEVEL_OFF;
  const bool musicOff = live.m_iMusicLevel != OPTION_LEVEL_OFF && edited.m_iMusicLevel == OPTION_LEVEL_OFF;
  const bool effectsOn = live.m_iEffectLevel == OPTION_LEVEL_OFF && edited.m_iEffectLevel != OPTION_LEVEL_OFF;
  const bool effectsOff = live.m_iEffectLevel != OPTION_LEVEL_OFF && edited.m_iEffectLevel == OPTION_LEVEL_OFF;
  // The option is a negative one: going from 1 to another value turns the zone sound on.
  const bool zoneSoundOn = live.m_iNoZoneSound == 1 && edited.m_iNoZoneSound != 1;
  const bool zoneSoundOff = live.m_iNoZoneSound != 1 && edited.m_iNoZoneSound == 1;
  const bool windowModeChanged = edited.m_iWindowed != live.m_iWindowed;
  const bool displayChanged = windowModeChanged || edited.m_iScreenWidth != live.m_iScreenWidth ||
                              edited.m_iScreenHeight != live.m_iScreenHeight;
  const bool bytesChanged = edited.m_iHideAreaChat != live.m_iHideAreaChat ||
                            edited.m_iRefuseInvites != live.m_iRefuseInvites ||
                            edited.m_iRefuseRequests != live.m_iRefuseRequests;

  PublishClientOptions(g_editedOptions);
  SaveClientOptions();
  if (BCPanel* window = g_bcUI.GetPanel(OPTION_WINDOW_INDEX)) window->Close();
  if (bytesChanged) SendOptionFlags();

  ApplyBgmVolumeOption();
  if (musicOn) {
    if (g_frontEndHooks.pfnStartGameMusic) g_frontEndHooks.pfnStartGameMusic();
    SystemText(kTextMusicOn);
  } else if (musicOff) {
    BgmStop();
    BgmRelease();
    SystemText(kTextMusicOff);
  }
  // Covers newly started music as well as a plain level change; it is skipped only when the music
  // was just stopped and released.
  if (!musicOff) BgmSetVolume(g_iBgmVolume);

  if (effectsOn) {
    ForgetZoneSound();
    SystemText(kTextEffectsOn);
  } else if (effectsOff) {
    StopAmbientSound();
    StopUnitLoopSound();
    ForgetZoneSound();
    SystemText(kTextEffectsOff);
  }
  if (zoneSoundOn) {
    ForgetZoneSound();
  } else if (zoneSoundOff) {
    StopAmbientSound();
    ForgetZoneSound();
  }
  ApplyEffectVolumeOption();
  SetAmbientSoundVolume();

  if (displayChanged) {
    // A copy, so both passes use the same values even if the hook called by the first one changes
    // g_clientOptions.
    const ClientOptions wanted = g_clientOptions;
    ChangeDisplay(wanted);
    // A change of the window mode runs the change a second time with the
    // same values.
    if (windowModeChanged) ChangeDisplay(wanted);
  }
  return 1;
}
