#include "net/client_event_manager.h"

#include <cstring>

#include "core/files/error_log.h"
#include "core/text/text_list.h"
#include "net/chat_msg_queue.h"
#include "net/msg_dispatcher.h"
#include "net/net_drain_hooks.h"

BCClientEventManager g_bcClientEventMgr;
int g_bNewInstantMsg = 0;

BCClientEventManager::~BCClientEventManager() {
  // Only the contents objects live outside the pools.
  for (ClientEvent* event : m_queue)
    if (event->iType == CLIENT_EVENT_IM_CONTENTS) delete event->pObject;
  m_queue.clear();
}

int BCClientEventManager::Init() {
  int ok = m_eventPool.Init(CLIENT_EVENT_POOL_BLOCK, CLIENT_EVENT_POOL_BLOCK, 1);
  ok &= m_payloadPool.Init(CLIENT_EVENT_PAYLOAD_POOL_BLOCK, CLIENT_EVENT_PAYLOAD_POOL_BLOCK, 1);
  m_bInit = ok;
  return ok;
}

int BCClientEventManager::AddEvent(const ClientEvent& event, const void* payload, int payloadSize) {
  // A message's contents belong to the manager from here on, so a refused
  // event frees them too and the caller never does.
  auto refuse = [&event] {
    if (event.iType == CLIENT_EVENT_IM_CONTENTS) delete event.pObject;
    return 0;
  };
  if (payload && (payloadSize < 0 || payloadSize > CLIENT_EVENT_PAYLOAD_MAX)) {
    WriteErrorLog("BCClientEventManager::AddEvent Error[%d]", event.iType);
    return refuse();
  }
  // The bound first: a server that fills the queue is faulty whatever the
  // pools still hold, and its connection ends. A pool that cannot give
  // refuses the event with its line, which a handler's scope sends through
  // the connection's capped fault log.
  if (GetQueuedCount() >= CLIENT_EVENT_QUEUE_MAX) {
    refuse();
    DropConnForFullList("BCClientEventManager::AddEvent");
    return 0;
  }
  ClientEvent* record = m_eventPool.NewInstance();
  if (record == nullptr) return refuse();
  *record = event;
  record->pPayload = nullptr;
  if (payload) {
    ClientEventPayload* copy = m_payloadPool.NewInstance();
    if (copy == nullptr) {
      m_eventPool.FreeInstance(record);
      return refuse();
    }
    std::memcpy(copy->aby, payload, size_t(payloadSize));
    record->pPayload = copy->aby;
  }
  {
    std::lock_guard<std::mutex> lock(m_csQueue);
    if (int(m_queue.size()) < CLIENT_EVENT_QUEUE_MAX) {
      m_queue.push_back(record);
      return 1;
    }
  }
  GiveBack(record);
  DropConnForFullList("BCClientEventManager::AddEvent");
  return 0;
}

void BCClientEventManager::GiveBack(ClientEvent* event) {
  if (event->iType == CLIENT_EVENT_IM_CONTENTS) delete event->pObject;
  if (event->pPayload) m_payloadPool.FreeInstance(reinterpret_cast<ClientEventPayload*>(event->pPayload));
  m_eventPool.FreeInstance(event);
}

void BCClientEventManager::Handle(ClientEvent& event) {
  const NetDrainHooks& h = g_netDrainHooks;
  int mode = h.pfnInstantMsgListMode ? h.pfnInstantMsgListMode() : -1;
  bool listShown = mode >= 0 && mode == event.iTarget;
  switch (event.iType) {
    case CLIENT_EVENT_IM_RESET:
      if (listShown && h.pfnInstantMsgResetSlots) h.pfnInstantMsgResetSlots();
      break;
    case CLIENT_EVENT_IM_ROW:
      if (listShown && event.pPayload && h.pfnInstantMsgAddRow) h.pfnInstantMsgAddRow(event.pPayload);
      break;
    case CLIENT_EVENT_IM_CONTENTS:
      if (event.iTarget == 0 && event.iValue == 0) g_bNewInstantMsg = 0;
      if (listShown && event.pObject && h.pfnInstantMsgShowContents) {
        h.pfnInstantMsgShowContents(event.pObject);
        event.pObject = nullptr;  // the window's now
      }
      break;
    case CLIENT_EVENT_PANEL:
      if (h.pfnPanelClientEvent) h.pfnPanelClientEvent(event.iTarget, &event);
      break;
    case CLIENT_EVENT_IM_ARRIVED:
      g_bNewInstantMsg = 1;
      AddSystemChatMsg(g_bcTextList.GetText(TEXT_NEW_INSTANT_MSG));
      break;
    default: break;
  }
}

int BCClientEventManager::Dispatch() {
  // The queue is taken out whole, so an event a handler adds waits for the
  // next pass instead of keeping this one going.
  std::deque<ClientEvent*> taken;
  {
    std::lock_guard<std::mutex> lock(m_csQueue);
    taken.swap(m_queue);
  }
  // The events carry what the server answered: what their windows log, the
  // server made them log.
  BCServerCauseScope cause(SERVER_CAUSE_HAND_OFF);
  for (ClientEvent* event : taken) {
    Handle(*event);
    GiveBack(event);
  }
  return 1;
}

int BCClientEventManager::Reset() {
  std::deque<ClientEvent*> taken;
  {
    std::lock_guard<std::mutex> lock(m_csQueue);
    taken.swap(m_queue);
  }
  // Each record goes back through its pool's lock, so a worker adding an
  // event meanwhile keeps its own record.
  for (ClientEvent* event : taken) GiveBack(event);
  return 1;
}

int BCClientEventManager::GetQueuedCount() {
  std::lock_guard<std::mutex> lock(m_csQueue);
  return int(m_queue.size());
}
