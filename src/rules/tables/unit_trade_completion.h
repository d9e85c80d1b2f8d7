// The trade offer record's reset as the server-side trade rules use it.
#pragma once

struct BSP2PTradeOffer;

// Puts back the item the record holds in hand by its source kind (nothing
// when it holds none).
void ResetP2PTradeOfferRecord(BSP2PTradeOffer* offer);
