#pragma once

#include "engine/runtime/DateTime.h"
#include "ui/window/CanvasBehaviour.h"

class Image;
class Label;
struct BoosterData;
struct Sprite;

// The icons of the running boosters, each with its time left.
class BoosterIconList : public CanvasBehaviour
{
public:
    // One that the player started.
    struct UserBooster
    {
        Ref<Object> RootObject;
        Ref<Label> TimeText;

        void SetExpireTime(DateTime expiry) const { ShowFor(expiry - DateTime::UtcNow()); }
        void ShowFor(TimeSpan left) const;
        static void Describe(Members<UserBooster>& m);
    };

    // One that runs for every player, and has a size.
    struct ServerBooster : UserBooster
    {
        Ref<Image> AmountImage;

        void SetTimeLeft(float seconds) const { ShowFor(TimeSpan::FromSeconds(seconds)); }
        static void Describe(Members<ServerBooster>& m);
    };

    static void Describe(Members<BoosterIconList>& m);

    void Refresh();

private:
    void OnStart() override;
    void OnUpdate() override { Refresh(); }
    void ShowBoosters(const BoosterData& boosters) const;
    void ShowAmount(const ServerBooster& booster, int bonus) const;

    std::vector<std::shared_ptr<Sprite>> mServerBoosterImages;
    ServerBooster mServerGoldBooster;
    ServerBooster mServerExpBooster;
    ServerBooster mServerItemBooster;
    ServerBooster mServerCardBooster;
    UserBooster mUserExpBooster;
    UserBooster mUserItemBooster;
    UserBooster mUserCardBooster;
    // There was no player when the list started.
    bool mIsTestMode = false;
};
