// The inventory window of a player whose clicks are read at a loopback peer
// byte for byte: worn items and bag cells made from small definitions, the
// texts "text <id>", the system chat and message box 0.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "Share/unit/vo_unit.h"
#include "objects/body_compo.h"
#include "objects/body_compo_def.h"
#include "objects/equipment.h"
#include "objects/equipment_def.h"
#include "support/game_conn_capture.h"
#include "support/test_server_process.h"
#include "support/ui_manager_fixture.h"
#include "windows/inventory/inv_panel.h"

class InvInputTest : public UIManagerTest {
 protected:
  static constexpr uint32_t kTick = 0x0A0B0C0D;
  static constexpr uint32_t kActor = 0x01020304;

  void SetUp() override;
  void TearDown() override;
  // The connection goes to the scripted test server instead of the peer.
  virtual bool UseTestServer() const { return false; }
  // Closes the connection and answers the packets the test server logged,
  // each as (id, lower-case hex body).
  std::vector<std::pair<std::string, std::string>> ServerPackets(size_t count);

  // An item definition of that class, registered; the fields the clicks
  // read are set afterwards by the test.
  BCEquipmentDef* ItemDef(int id, int itemClass);
  BCBodyCompoDef* BodyDef(int id, int itemClass);
  // Worn items of the unit, registered; expiryKind is the time-limit kind.
  BCEquipment* WearItem(BCVoUnit* unit, int slot, int id, int itemClass, int expiryKind = 0);
  BCBodyCompo* WearBody(BCVoUnit* unit, int slot, int id, int itemClass, int expiryKind = 0);
  // A carrier of that kind, registered and ridden.
  BCVoUnit* Ride(int carrierDefId);
  // A record-view item of the main (or second) bag anchored at the cell.
  void PutInBag(int cell, int id, int itemClass, bool secondBag = false);
  // The player (named "me") leads a party of two with "other".
  void LeadAPartyOfTwo();

  // The screen point of a page-relative point, and the carrier page's.
  int PageX(int dx) const { return m_inv->X2() + dx; }
  int PageY(int dy) const { return m_inv->Y2() + dy; }
  int CarrierPageY(int dy) const { return m_inv->CarrierY() + dy; }
  // The screen point of a main-bag cell's centre.
  int CellX(int column) const;
  int CellY(int row) const;

  // The body message 201 must carry for the player's command.
  static std::string Cmd(uint32_t code, uint32_t p1 = 0, uint32_t p2 = 0, uint32_t p3 = 0);
  // The 36-byte body of messages 244 and 49.
  static std::string Service(int tool, int target, int slot, int source);
  // Every packet that left since the last call, in order.
  std::vector<SentPacket> Sent();
  // The system chat's lines since the last call.
  static std::vector<std::string> Chat();
  // The text of message box 0 while it is open, else "".
  static std::string BoxText();

  BCInvPanel* m_inv = nullptr;
  BCVoUnit m_me;
  GameConnCapture m_conn;
  TestServerProcess m_server;
  std::vector<BCVoObjectDef*> m_defs;
};
