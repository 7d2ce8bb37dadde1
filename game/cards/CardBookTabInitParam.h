#pragma once

#include <string>

#include "engine/core/Ref.h"
#include "engine/core/Transform.h"

// What a card book tab is made from. The index is the category the tab shows.
struct CardBookTabInitParam {
    int Index = 0;
    Engine::Ref<Engine::Transform> Parent;
    // The asset key of the tab's icon.
    std::string IconLabel;
};
