/*
 * Declares a tab's component, which holds references to its scene parts and one tap callback. The
 * scene setters fill the references, Setup then places the tab and stores the callback, and
 * SetFocus and SetNoticeIconVisible change its look later. Missing image, button or notice
 * references are skipped when used.
 */
#pragma once

#include <functional>
#include <string>

#include "engine/async/Task.h"
#include "engine/core/Color.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/RectTransform.h"
#include "engine/core/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"

// One tab of the card book's tab bar: a category icon on a tab tinted while it is the selected one.
class CardBookTabView : public Engine::Component {
public:
    static constexpr Engine::Color kUnselectedColor{1.0f, 1.0f, 1.0f, 1.0f};
    static constexpr Engine::Color kSelectedColor{1.0f, 0.9365705f, 0.4009434f, 1.0f};

    CardBookTabView() = default;
    // Copies the scene references only. The callback stays empty, so a copy never reports its taps
    // to the source's owner and needs a Setup of its own.
    CardBookTabView(const CardBookTabView& other)
        : Component(other),
          _tabImage(other._tabImage),
          _iconImage(other._iconImage),
          _button(other._button),
          _noticeIcon(other._noticeIcon) {}

    // Scene data.
    void SetTabImage(Engine::Image* image) { _tabImage = image; }
    void SetIconImage(Engine::Image* image) { _iconImage = image; }
    void SetButton(Engine::Button* button) { _button = button; }
    void SetNoticeIcon(Engine::GameObject* notice) { _noticeIcon = notice; }
    Engine::Image* TabImage() const { return _tabImage.Get(); }
    Engine::Image* IconImage() const { return _iconImage.Get(); }
    Engine::Button* GetButton() const { return _button.Get(); }
    Engine::GameObject* NoticeIcon() const { return _noticeIcon.Get(); }

    // Under `parent`; the icon loads by itself.
    void Setup(Engine::Transform* parent, const std::string& iconLabel, std::function<void()> onClick);
    void SetFocus(bool selected);
    void SetNoticeIconVisible(bool visible);

    void Awake() override;
    void Start() override;

private:
    // Static, with both arguments by value, so the waiting coroutine keeps its own key and a
    // checked reference instead of a bare `this`.
    static Engine::Task<void> LoadIconAsync(Engine::Ref<CardBookTabView> self, std::string key);

    Engine::Ref<Engine::Image> _tabImage;
    Engine::Ref<Engine::Image> _iconImage;
    Engine::Ref<Engine::Button> _button;
    Engine::Ref<Engine::GameObject> _noticeIcon;
    Engine::Ref<Engine::RectTransform> _rectTransform;
    // Empty until Setup; a tap before that plays the sound and goes no further.
    std::function<void()> _onClick;
};
