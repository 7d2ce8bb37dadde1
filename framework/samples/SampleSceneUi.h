#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Vector2.h"

namespace Engine {
class GameObject;
class Sprite;
class ToggleGroup;
class Transform;
}  // namespace Engine

namespace BrelFramework::Fw {

class ItemDisplayView;
class TabViewController;

// The look the sample screens share, in the framework's palette and type: a full screen over the night
// background fitted to the safe area, a title band, a tab row and the pages of a tab view controller.
class SampleSceneUi {
public:
    static constexpr const char* TextTable = "SampleTable";
    // Where the tab row and the pages sit, in canvas units from the top of the safe area.
    static constexpr float TabsTop = 210.0f;
    static constexpr float PagesTop = 360.0f;
    // The bottom band is the banner ad's.
    static constexpr float PagesBottom = 170.0f;

    // The entry of the samples' text table; the key itself (logged) when it has none.
    static std::string Text(std::string_view key);
    // A screen-space canvas with its event system, the background and a child fitted to the safe area, which is
    // returned: the screen's content goes there.
    static Engine::Transform* Screen(std::string name);
    static void TitleBand(Engine::Transform* parent, const std::string& title);
    // A row of tab toggles in one group (one always on), centred under the title band.
    static Engine::ToggleGroup* TabRow(Engine::Transform* parent, const std::vector<std::string>& labels);
    // A tab view controller over `tabs` whose main view holds one page per caption, each with a content object
    // that stacks its rows from the top (and a toggle group on the content when `groupedContent`).
    struct Pages {
        TabViewController* controller;
        std::vector<ItemDisplayView*> pages;
    };
    static Pages TabPages(Engine::Transform* parent, Engine::ToggleGroup* tabs,
                          const std::vector<std::string>& captions, bool groupedContent);
    static void Hint(Engine::Transform* parent, const std::string& text);
    // A sprite of the samples' art by its file name, or none (error logged).
    static std::shared_ptr<Engine::Sprite> Art(std::string_view name);
    // The object template of `key`, held until `owner` is destroyed; none (error logged) when it cannot load.
    static Engine::GameObject* HeldTemplate(const std::string& key, Engine::GameObject* owner);
};

}  // namespace BrelFramework::Fw
