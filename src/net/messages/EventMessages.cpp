/*
 * Binds the event messages to the JSON keys the server uses; a page nests its steps, and a step
 * nests its reward items.
 */
#include "net/messages/EventMessages.h"

using namespace NetworkMessages;

void EventInfo::DetailInfo::Describe(Members<DetailInfo>& m)
{
    // ID, Index and ParentEvent have no key here because they aren't part of the JSON; code that
    // uses a step before they are filled in sees 0, 0 and null.
    m.Json("reward", &EventInfo::DetailInfo::Rewarded)
        .Json("event_count", &EventInfo::DetailInfo::TargetCount)
        .Json("items", &EventInfo::DetailInfo::RewardItems);
}

void EventInfo::Describe(Members<EventInfo>& m)
{
    // ProtoID is likewise left out, and is separate from ID, which does come from the page itself.
    // Several keys differ from their members, such as "tap_no" for Sort and "now_count" for Count,
    // so renaming a member must not change its key.
    m.Json("id", &EventInfo::ID)
        .Json("now_count", &EventInfo::Count)
        .Json("event_type", &EventInfo::Type)
        .Json("name_key", &EventInfo::NameKey)
        .Json("tap_no", &EventInfo::Sort)
        .Json("name_id", &EventInfo::NameID)
        .Json("count_id", &EventInfo::CountID)
        .Json("img_name", &EventInfo::ImageName)
        .Json("allow_start", &EventInfo::AllowStart)
        .Json("allow_end", &EventInfo::AllowEnd)
        .Json("game_url", &EventInfo::GameURL)
        .Json("link_url", &EventInfo::LinkURL)
        .Json("events", &EventInfo::EventProgress);
}

void GetEventInfoResponse::Describe(Members<GetEventInfoResponse>& m)
{
    m.Json("eventInfos", &GetEventInfoResponse::EventInfos);
}

void GetEventInfoRequest::Describe(Members<GetEventInfoRequest>& m)
{
    m.Json("refresh", &GetEventInfoRequest::ForceRefresh);
}

void GetEventRewardRequest::Describe(Members<GetEventRewardRequest>& m)
{
    m.Json("eventType", &GetEventRewardRequest::EventType)
        .Json("eventId", &GetEventRewardRequest::EventID)
        .Json("eventPos", &GetEventRewardRequest::EventPos);
}
