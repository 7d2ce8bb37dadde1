#pragma once

#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/ui/Text.h"

// A view's fixed labels, indexed by the view's own text enumeration; a missing slot or label does nothing.
class TextSlots {
public:
    template <class Kind>
    static void Set(const std::vector<Engine::Ref<Engine::Text>>& texts, Kind kind, const std::string& text) {
        if (Engine::Text* label = At(texts, static_cast<size_t>(kind))) label->SetText(text);
    }
    template <class Kind>
    static std::string Get(const std::vector<Engine::Ref<Engine::Text>>& texts, Kind kind) {
        const Engine::Text* label = At(texts, static_cast<size_t>(kind));
        return label ? label->GetText() : std::string();
    }

private:
    static Engine::Text* At(const std::vector<Engine::Ref<Engine::Text>>& texts, size_t index) {
        return index < texts.size() ? texts[index].Get() : nullptr;
    }
};
