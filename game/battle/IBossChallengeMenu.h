#pragma once

// The boss challenge menu as the battle's HUD opens it; the boss challenge registers the menu behind it.
class IBossChallengeMenu {
public:
    virtual ~IBossChallengeMenu() = default;
    virtual void Show() = 0;
    virtual bool IsShown() const = 0;
};
