#pragma once

#include "engine/scene/Object.h"

struct BaseSoulData;

// The village behind the lobby's buttons, where the player's leader soul stands.
class LobbyStage : public Component
{
public:
    static void Describe(Members<LobbyStage>& m);

    // In what it wears now; null leaves the place empty.
    void ShowSoul(const Shared<BaseSoulData>& soul);
    // Nothing need be drawn behind a full screen.
    void SetVisible(bool visible) { mCamera->SetActive(visible); }

private:
    Ref<Object> mCamera;
    Ref<Object> mPlace;
    Ref<Object> mModel;
    // The soul's id and what it wore when the model was made.
    std::vector<uint64_t> mOutfit;
};
