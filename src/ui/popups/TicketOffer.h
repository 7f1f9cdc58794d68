#pragma once

#include "core/state/ItemRepresentation.h"
#include "engine/runtime/Routine.h"
#include "ui/window/WindowResult.h"

struct Sprite;

// The store's offer of a content's tickets for gems, which the general and the global popup both make.
struct TicketOffer
{
    // Without such an offer it tells the player so, and gives none.
    static std::optional<TicketOffer> Find(int ticket, int descIndex);
    static std::shared_ptr<Sprite> GemIcon();
    // Waits for the answer. A player who lacks the gems is pointed to the store instead.
    static Routine CoBuyIfAccepted(TicketOffer offer, WindowResult<bool> answer);

    std::string PriceText() const;

    int StoreID = 0;
    int Price = 0;
    ItemRepresentation Tickets;
    std::string Message;
};
