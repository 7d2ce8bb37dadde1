/*
 * Holds a reference to the title's text component. SetNameText has to come before SetTitle,
 * because a title given without a text is not kept.
 */
#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/Text.h"

// The stage title in the HUD bar.
class BattleTitleView : public Engine::Component {
public:
    BattleTitleView() = default;
    BattleTitleView(const BattleTitleView& other) = default;

    void SetNameText(Engine::Text* text) { _nameText = text; }
    void SetTitle(const std::string& title);

private:
    Engine::Ref<Engine::Text> _nameText;
};
