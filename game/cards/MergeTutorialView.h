#pragma once

#include <functional>
#include <utility>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/Text.h"
#include "game/services/ButtonView.h"

enum class MergeTutorialTextKind : int {
    Title = 0,
    Explanation = 1,
};

// The one-time merge explanation over the merge list: a picture of two equal cards becoming the next level, a
// short text and an OK button.
class MergeTutorialView : public Engine::Component {
public:
    // Entries of the game's text table.
    static constexpr const char* kTitleEntry = "MergeTutorial_Title";
    static constexpr const char* kExplanationEntry = "MergeTutorial_Explanation";

    MergeTutorialView() = default;
    MergeTutorialView(const MergeTutorialView& other)
        : Component(other), _okButton(other._okButton), _texts(other._texts) {}

    // Scene data; the labels are indexed by MergeTutorialTextKind.
    void SetOkButton(ButtonView* button) { _okButton = button; }
    void SetTexts(std::vector<Engine::Ref<Engine::Text>> texts) { _texts = std::move(texts); }
    ButtonView* OkButton() const { return _okButton.Get(); }

    void Show(std::function<void()> onOk);
    void Hide();

    void Start() override;

private:
    Engine::Ref<ButtonView> _okButton;
    std::vector<Engine::Ref<Engine::Text>> _texts;
    std::function<void()> _onOk;
};
