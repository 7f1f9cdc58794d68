#pragma once

#include "core/containers/Singleton.h"
#include "engine/runtime/Shared.h"

#include <optional>
#include <vector>

struct NoticeData;

// Carries the notices from the title flow to the notice popup.
class ProtoDataManager : public Singleton<ProtoDataManager>
{
public:
    // Absent until the title flow has fetched them.
    std::optional<std::vector<Shared<NoticeData>>> listNoticeData;

private:
    friend Singleton;
    ProtoDataManager() = default;
};
