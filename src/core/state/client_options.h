// The player's client preferences: 66 little-endian 32-bit integers, stored
// raw (264 bytes, no header) in the option file. The live record is read all
// over the client; the edited copy is what the option window changes until
// the player confirms.
#pragma once

#include <cstddef>
#include <cstdint>

inline constexpr const char* OPTION_FILE_NAME = ".\\img\\inter\\option\\orun.opt";
inline constexpr int OPTION_LEVEL_OFF = 6;
inline constexpr int OPTION_RESERVED_INTS = 14;

struct ClientOptions {
  int32_t m_iShadowMode;                      // +0   0 none, 1 own unit, 2 all units
  int32_t m_iShadowRange;                     // +4   index into the shadow range table
  int32_t m_iNoSkyLayer;                      // +8   1: the second sky model is not drawn
  int32_t m_iViewDistance;                    // +12
  int32_t m_iGlowEffect;                      // +16
  int32_t m_iPropDetail;                      // +20
  int32_t m_iHardwareCursor;                  // +24
  int32_t m_iNoWeather;                       // +28
  int32_t m_iMusicLevel;                      // +32  0 loudest .. 5 quietest, 6 off
  int32_t m_iEffectLevel;                     // +36
  int32_t m_iWindowed;                        // +40
  int32_t m_iChatHideBits;                    // +44
  int32_t m_iChatType;                        // +48
  int32_t m_iForceAttackLock;                 // +52
  int32_t m_iHideOtherPlayers;                // +56
  int32_t m_iNoFloatingNumbers;               // +60
  int32_t m_iNoSecondPropPass;                // +64
  int32_t m_iCameraTurnSpeed;                 // +68
  int32_t m_iKeyboardMove;                    // +72
  int32_t m_iRefuseInvites;                   // +76
  int32_t m_iHideAreaChat;                    // +80
  int32_t m_iScreenWidth;                     // +84  0: not chosen yet
  int32_t m_iScreenHeight;                    // +88
  int32_t m_iChatOption2;                     // +92
  int32_t m_iChatOption3;                     // +96
  int32_t m_iAlwaysShowNames;                 // +100
  int32_t m_iNoSkillEffects;                  // +104
  int32_t m_iNoGradeGlow;                     // +108
  int32_t m_iNoStatusIcons;                   // +112
  int32_t m_iRefuseRequests;                  // +116
  int32_t m_iChatOption4;                     // +120
  int32_t m_iMuteOtherUnitSounds;             // +124
  int32_t m_iNoZoneSound;                     // +128
  int32_t m_iAttrPanelSelf;                   // +132
  int32_t m_iRedLevelTags;                    // +136
  int32_t m_iNoItemPickClick;                 // +140
  int32_t m_iRightClickAttack;                // +144
  int32_t m_iNoAttackFrameEffects;            // +148
  int32_t m_iHideCategory6Units;              // +152
  int32_t m_iChatOption5;                     // +156
  int32_t m_iHideGroundItems;                 // +160
  int32_t m_iMuteCategory6Updates;            // +164
  int32_t m_iHideScreenTexts;                 // +168
  int32_t m_iOneStatusBox;                    // +172
  int32_t m_iStatusBoxKind14000;              // +176
  int32_t m_iMuteEventSound;                  // +180
  int32_t m_iNoGraveKeyNames;                 // +184
  int32_t m_iNoStatusBoxExtra;                // +188
  int32_t m_iDayLight;                        // +192
  int32_t m_iHideOtherGuild16228;             // +196
  int32_t m_iMuteRequestSound14;              // +200
  int32_t m_iMuteRequestSound9;               // +204
  int32_t m_iReserved[OPTION_RESERVED_INTS];  // +208, carried through unchanged

  void SetDefaults();
  // Puts every choice and check-box field whose value lies outside its
  // range back to its default; the bit set (+44), the display size (+84,
  // +88, which start-up settles) and the reserved integers are kept as they
  // are. Answers the number of fields reset.
  int ResetOutOfRangeFields();
};
static_assert(sizeof(ClientOptions) == 264, "the option file holds the record raw");
static_assert(offsetof(ClientOptions, m_iMusicLevel) == 32 && offsetof(ClientOptions, m_iWindowed) == 40 &&
                  offsetof(ClientOptions, m_iCameraTurnSpeed) == 68 && offsetof(ClientOptions, m_iScreenWidth) == 84 &&
                  offsetof(ClientOptions, m_iRefuseRequests) == 116 && offsetof(ClientOptions, m_iNoZoneSound) == 128 &&
                  offsetof(ClientOptions, m_iMuteRequestSound9) == 204 && offsetof(ClientOptions, m_iReserved) == 208,
              "field offsets of the option record");

extern ClientOptions g_clientOptions;
extern ClientOptions g_editedOptions;

// The network worker reads some words of the live record (the chat filter
// +120, own lines +80, hide banned +156) while the main thread changes
// them: the worker loads a word whole, and the main thread replaces the
// record word by word, each word stored whole.
int32_t LoadOptionWord(const int32_t& word);
void PublishClientOptions(const ClientOptions& from);

// The bytes of message 500 and of the tail of message 351: the low bytes of
// +80, +76 and +116, in that order.
void GetOptionBytes(const ClientOptions& o, uint8_t out[3]);
