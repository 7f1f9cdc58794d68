#pragma once

#include "engine/gfx/Sprite.h"
#include "engine/ui/Graphic.h"

/// Sprites that fly from random points of the rectangle and fade, in real time. Each range is "least most".
class UiParticles : public Graphic
{
public:
    static void Describe(Members<UiParticles>& m);

    /// Sends out the burst, and goes on at the rate.
    void Play();
    /// Those in flight live out their time.
    void Stop() { mIsPlaying = false; }
    void Clear();
    void Emit(int count);
    int Count() const { return static_cast<int>(mParticles.size()); }

protected:
    void OnEnable() override;
    void OnDisable() override { Clear(); }
    void OnUpdate() override;
    void BuildMesh(UiMesh& mesh, const Rect& area) override;

private:
    struct Particle
    {
        /// In fractions of the rectangle.
        Vec2 Origin;
        Vec2 Velocity;
        float Size, Turn, Spin, Life;
        float Age = 0;
    };

    std::shared_ptr<Sprite> mSprite;
    bool mPlaysOnEnable = true;
    int mBurst = 0;
    /// Particles a second.
    float mRate = 0;
    Vec2 mLife{0.5f, 0.9f};
    Vec2 mSpeed{60, 160};
    /// Degrees, counter-clockwise from the right.
    Vec2 mDirection{0, 360};
    Vec2 mSpin{0};
    Vec2 mSize{12, 24};
    float mEndScale = 0.3f;
    /// The part of its life over which a particle appears.
    float mFadeIn = 0;
    Vec2 mGravity{0};
    std::optional<Color> mEndColor;

    bool mIsPlaying = false;
    float mOwed = 0;
    std::vector<Particle> mParticles;
};
