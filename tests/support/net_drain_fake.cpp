/*
 * Stands in for the receivers of the network drain: it installs functions into g_netDrainHooks
 * that record each output call and answer each query from preset values. The hooks carry no
 * context argument, so they all share the single g_fake. A test calls Install first, then sets the
 * answers, runs the code under test and reads calls or Of.
 */
#include "support/net_drain_fake.h"

#include <cctype>

#include "net/chat_msg_queue.h"
#include "net/client_event_manager.h"
#include "net/net_drain_hooks.h"
#include "net/net_ui_event_list.h"

namespace {
NetDrainFake g_fake;

// Null becomes an empty string. The cast matters because tolower is undefined for negative char
// values.
std::string Lower(const char* s) {
  std::string out = s ? s : "";
  for (char& c : out) c = char(std::tolower(static_cast<unsigned char>(c)));
  return out;
}

// Appends a record tagged with the output's name; callers fill in the rest through the reference
// straight away, before another Add can grow the list.
DrainCall& Add(const char* out) {
  g_fake.calls.push_back(DrainCall{});
  g_fake.calls.back().out = out;
  return g_fake.calls.back();
}

void ChatLineOut(const char* text, const char* sender, uint32_t colour, int kind, int flag) {
  DrainCall& c = Add("chat");
  c.text = text;
  c.name = sender;
  c.colour = colour;
  c.kind = kind;
  c.flag = flag;
}
void LinkLineOut(int variant, const ChatLine* line) {
  DrainCall& c = Add("link");
  c.kind = variant;
  c.text = line->szText;
  c.name = line->szSender;
}
void SystemLineOut(const char* text, uint32_t colour) {
  DrainCall& c = Add("system");
  c.text = text;
  c.colour = colour;
}
void ShopOut(const ChatLine* line) { Add("shop").text = line->szText; }
void SideOut(const char* text, const char* sender) {
  DrainCall& c = Add("side");
  c.text = text;
  c.name = sender;
}
void TickerOut(const char* text, uint32_t colour) {
  DrainCall& c = Add("ticker");
  c.text = text;
  c.colour = colour;
}
void BalloonOut(const char* text, const char* sender) {
  DrainCall& c = Add("balloon");
  c.text = text;
  c.name = sender;
}
int HasUnit() { return g_fake.hasUnit; }
// Follows hasUnit, so the name is null exactly when HasUnit reports no unit, whatever playerName
// holds.
const char* PlayerName() { return g_fake.hasUnit ? g_fake.playerName.c_str() : nullptr; }
// The name is lowered before the lookup, so the banned and refused sets must be filled in lower
// case: an entry "Bob" would not match "Bob". Filtered compares its text unchanged.
int Banned(const char* name) { return g_fake.banned.count(Lower(name)) ? 1 : 0; }
int Refused(const char* name) { return g_fake.refused.count(Lower(name)) ? 1 : 0; }
int Filtered(const char* text) { return g_fake.filtered.count(text) ? 1 : 0; }
int ListMode() { return g_fake.listMode; }
void ImReset() { Add("im_reset"); }
// The explicit length keeps the whole row, including any zero bytes that would end a C string.
void ImRow(const uint8_t* row) { Add("im_row").text.assign(reinterpret_cast<const char*>(row), INSTANT_MSG_ROW_SIZE); }
// Stores the pointer itself in takenContents, and nothing here frees the body.
void ImContents(InstantMsgBody* body) {
  Add("im_contents");
  g_fake.takenContents.push_back(body);
}
void PanelEvent(int index, const ClientEvent* event) {
  DrainCall& c = Add("panel");
  c.kind = index;
  // The cast turns negative values into large ones: -1 is recorded as 0xFFFFFFFF.
  c.a = uint32_t(event->iValue7);
}
void Party(uint32_t a, const char* name) {
  DrainCall& c = Add("party");
  c.a = a;
  c.name = name;
}
int MayShowMatch() { return g_fake.mayShowMatch; }
void Match(uint32_t a, const char* name) {
  DrainCall& c = Add("match");
  c.a = a;
  c.name = name;
}
void Request(const NetUIRequest* r) {
  DrainCall& c = Add("request");
  c.kind = r->byType;
  c.a = r->a;
  c.name = r->szName1;
}
void Notice(const char* text) { Add("notice").text = text; }
void Sound(int which) { Add("sound").kind = which; }
}  // namespace

NetDrainFake& NetDrainFake::Get() { return g_fake; }

// Replaces both globals with fresh values before setting hooks, so nothing carries over from an
// earlier test. Answers set before this call are lost, and a hook not assigned below keeps its
// default.
NetDrainFake& NetDrainFake::Install() {
  g_fake = NetDrainFake{};
  NetDrainHooks& h = g_netDrainHooks;
  h = NetDrainHooks{};
  h.pfnChatLine = ChatLineOut;
  h.pfnChatLinkLine = LinkLineOut;
  h.pfnChatSystemLine = SystemLineOut;
  h.pfnShopMessage = ShopOut;
  h.pfnSideLine = SideOut;
  h.pfnTickerPush = TickerOut;
  h.pfnUnitBalloon = BalloonOut;
  h.pfnHasPlayerUnit = HasUnit;
  h.pfnGetPlayerName = PlayerName;
  h.pfnIsChatBanned = Banned;
  h.pfnIsRefusedName = Refused;
  h.pfnChatFilterRejects = Filtered;
  h.pfnInstantMsgListMode = ListMode;
  h.pfnInstantMsgResetSlots = ImReset;
  h.pfnInstantMsgAddRow = ImRow;
  h.pfnInstantMsgShowContents = ImContents;
  h.pfnPanelClientEvent = PanelEvent;
  h.pfnShowPartyInvitation = Party;
  h.pfnMayShowMatchRequest = MayShowMatch;
  h.pfnShowMatchRequest = Match;
  h.pfnHandleUIRequest = Request;
  h.pfnShowNoticeBox = Notice;
  h.pfnPlayRequestSound = Sound;
  return g_fake;
}

// Returns copies in call order, empty if there were none. The order between different outputs can
// only be read from calls.
std::vector<DrainCall> NetDrainFake::Of(const std::string& out) const {
  std::vector<DrainCall> v;
  for (const DrainCall& c : calls)
    if (c.out == out) v.push_back(c);
  return v;
}
