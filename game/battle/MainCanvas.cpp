/*
 * Taps reach the battle through stored callbacks: Start attaches listeners that read the callback
 * fields at tap time, and SetupAsync fills those fields, so the two may run in either order. Both
 * read the button views when they run, so SetMenuButtons has to come first. The setters below
 * write straight through to the scene's views and do nothing where a reference is empty.
 */
#include "game/battle/MainCanvas.h"

#include <fmt/format.h>

#include "engine/async/Async.h"
#include "engine/core/RectTransform.h"
#include "engine/di/IObjectResolver.h"
#include "engine/reactive/AddTo.h"
#include "game/battle/BattleBgPresenter.h"
#include "game/master/CardPickupSettings.h"
#include "game/services/LocalizedText.h"
#include "game/services/SoundUtil.h"

void MainCanvas::SetMenuButtons(ButtonView* levelUp, ButtonView* cardBook, ButtonView* bossChallenge,
                                ButtonView* config) {
    _levelUpMenuButtonView = levelUp;
    _cardBookButtonView = cardBook;
    _bossChallengeButtonView = bossChallenge;
    _configButtonView = config;
}

// A kind beyond the assigned texts gives null, as does an empty slot; a negative kind becomes a
// huge index in the cast and fails the same test.
Engine::Text* MainCanvas::TextOf(MainCanvasTextKind kind) const {
    const auto index = static_cast<size_t>(kind);
    return index < _texts.size() ? _texts[index].Get() : nullptr;
}

void MainCanvas::Inject(Engine::IObjectResolver& resolver) {
    _battleBgPresenter = resolver.Resolve<BattleBgPresenter>();
}

void MainCanvas::Start() {
    if (Engine::Button* deck = _deckButton.Get())
        Engine::AddTo(deck->OnClickAsObservable().Subscribe([this](const Engine::Unit&) {
            SoundUtil::Play(SoundId::SE_ButtonPush, false, SoundKind::SE);
            Call(_onClickedDeckButton);
        }),
                      this);
    // Pointers to members rather than copies of the callbacks: the fields may still be empty here,
    // and a tap must see what SetupAsync stored later.
    const std::pair<ButtonView*, std::function<void()> MainCanvas::*> menus[] = {
        {_levelUpMenuButtonView.Get(), &MainCanvas::_onClickedLevelUpMenuButton},
        {_cardBookButtonView.Get(), &MainCanvas::_onClickedCardBookButton},
        {_bossChallengeButtonView.Get(), &MainCanvas::_onClickedBossChallengeButton},
        {_configButtonView.Get(), &MainCanvas::_onClickedConfigButton},
    };
    // The init-capture copies the member pointer into the listener, which outlives this loop and
    // its table.
    for (const auto& [view, callback] : menus)
        if (view) view->onClick().AddListener([this, callback = callback] { Call(this->*callback); });
    if (Engine::GameObject* timeRoot = _timeRoot.Get()) timeRoot->SetActive(false);
}

Engine::Task<void> MainCanvas::SetupAsync(std::function<void()> onClickedDeckButton,
                                          std::function<void()> onClickedLevelUpMenuButton,
                                          std::function<void()> onClickedCardBookButton,
                                          std::function<void()> onClickedBossChallengeButton,
                                          std::function<void()> onClickedConfigButton) {
    _onClickedDeckButton = std::move(onClickedDeckButton);
    _onClickedLevelUpMenuButton = std::move(onClickedLevelUpMenuButton);
    _onClickedCardBookButton = std::move(onClickedCardBookButton);
    _onClickedBossChallengeButton = std::move(onClickedBossChallengeButton);
    _onClickedConfigButton = std::move(onClickedConfigButton);
    // The table points at the fields, not the parameters, which have just been moved from.
    const std::pair<ButtonView*, const std::function<void()>*> menus[] = {
        {_levelUpMenuButtonView.Get(), &_onClickedLevelUpMenuButton},
        {_cardBookButtonView.Get(), &_onClickedCardBookButton},
        {_bossChallengeButtonView.Get(), &_onClickedBossChallengeButton},
        {_configButtonView.Get(), &_onClickedConfigButton},
    };
    // The deck button doesn't count here. With only the config callback given, the other three
    // buttons are hidden and the list stays active; with none, the whole list goes.
    bool anyMenu = false;
    for (const auto& [view, callback] : menus) {
        const bool given = static_cast<bool>(*callback);
        anyMenu = anyMenu || given;
        if (view && !given) view->SetActive(false);
    }
    if (Engine::GameObject* list = _menuButtonListObject.Get()) list->SetActive(anyMenu);
    return Engine::Async::CompletedTask();
}

Engine::RectTransform* MainCanvas::GetLocator(LocatorKind kind) const {
    const int index = static_cast<int>(kind);
    if (index < 0 || index >= static_cast<int>(_locators.size())) return nullptr;
    return _locators[static_cast<size_t>(index)].Get();
}

void MainCanvas::SetBattleTitle(const std::string& title) {
    if (BattleTitleView* view = _battleTitle.Get()) view->SetTitle(title);
}

// Arrows and gears take their pace from the same lane time, so change them together.
void MainCanvas::SetBeltConveyorScrollTime(float laneMoveTime) {
    BeltConveyorView* belt = _beltConveyor.Get();
    if (!belt) return;
    belt->SetArrowScrollTime(laneMoveTime);
    belt->SetGearSpeedByLaneMoveTime(laneMoveTime);
}

void MainCanvas::SetInterstitialTime(int seconds) {
    if (Engine::Text* text = TextOf(MainCanvasTextKind::InterstitialTime))
        text->SetText(fmt::format(kInterstitialTimeFormat, seconds));
}

void MainCanvas::SetWaveClearCount(int waveClearCount, int rareCardPickupWave) {
    // Without settings the interval counts as 0; as it is part of the compared values, settings
    // that appear later cause a rewrite.
    const std::shared_ptr<CardPickupSettings>& settings = CardPickupSettings::Instance();
    const std::array<int, 3> values{waveClearCount, rareCardPickupWave, settings ? settings->RareCardInterval() : 0};
    // The optional starts empty and equals no array, so the first call gets past this even with
    // all zeros.
    if (_waveClearWritten == values) return;
    Engine::Text* text = TextOf(MainCanvasTextKind::WaveClearCount);
    // Leaves before the values are remembered, so a text assigned later is still written.
    if (!text) return;
    // For 4, 10 and 5 this is "5 waves", and the text ends "Next rare card at 10 cleared · 1 every
    // 5 waves". kOneWave carries no number, so its form reads "1 every wave".
    const std::string waves = fmt::format(kWavesFormat, values[2]);
    text->SetText(
        fmt::format(kWaveClearCountFormat, values[0], values[1], LocalizedText::Plural(values[2], kOneWave, waves)));
    _waveClearWritten = values;
}
