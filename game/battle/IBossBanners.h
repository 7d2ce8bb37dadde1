#pragma once

// The boss banners a boss wave shows: the warning as it walks in, the celebration when it falls. Each hides itself
// when its animation ends; the boss challenge registers them.
class IBossBanners {
public:
    virtual ~IBossBanners() = default;
    virtual void ShowWarning() = 0;
    virtual void ShowDefeated() = 0;
};
