/*
 * Drives the battle scene the way a finger would. Update runs once a frame and lets pointer input
 * play out, then counts down a settle wait, and only then calls Decide. Decide makes sure the
 * scene's views have been looked up, then asks the handlers in a fixed order; the first to return
 * true takes the turn, even if it only set a wait. Handlers tap through TapButton or TapTransform,
 * which refuse a point that something covers, and the flags for each opening record what was
 * already tried. Choices draw on one seeded generator, so adding, dropping or reordering a draw
 * changes the run a seed gives.
 */
#include "tools/autoplay/AutoplayBot.h"

#include <algorithm>
#include <cstdio>
#include <typeindex>
#include <typeinfo>
#include <unordered_map>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/di/LifetimeScope.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/battle/AutoRevivePopupView.h"
#include "game/battle/MainCanvas.h"
#include "game/battle_menus/BattleSpeedModel.h"
#include "game/battle_menus/BattleSpeedPopupView.h"
#include "game/battle_menus/BattleSpeedView.h"
#include "game/battle_menus/CardPickupView.h"
#include "game/battle_menus/CarryOverView.h"
#include "game/battle_menus/LevelUpMenuButtonView.h"
#include "game/battle_menus/LevelUpMenuBuyView.h"
#include "game/battle_menus/LevelUpMenuItemView.h"
#include "game/battle_menus/LevelUpMenuView.h"
#include "game/battle_shared/BattlePhaseModel.h"
#include "game/boss_challenge/BossChallengeMenuView.h"
#include "game/cards/CardBookView.h"
#include "game/cards/CardDetailView.h"
#include "game/cards/ConfigView.h"
#include "game/cards/MergeCardListView.h"
#include "game/cards/MergeTutorialView.h"
#include "game/cards/ReadCardListView.h"
#include "game/cards/SelectCardView.h"
#include "game/services/ButtonView.h"

namespace Autoplay {

namespace {

constexpr const char* kScopeName = "BattleLifetimeScope";
// How often a run looks into the card book or the settings: once in so many waves, on average.
constexpr int kBrowsePercent = 20;
// Frames a look into a HUD window lasts.
constexpr int kBrowseMinFrames = 30;
// Both bounds can be drawn, since uniform_int_distribution includes its ends.
constexpr int kBrowseMaxFrames = 120;
// A stand-in ad plays 5 s with nothing on the screen: taps meanwhile would reach the game, which a player's could
// not, through the ad.
constexpr int kAdWatchFrames = 6 * 60;
// Counts ad taps that went through in one opening of the revive popup, not looks at it.
constexpr int kAdTries = 2;
// What the list needs before its first drag: the window's pop-in and, once a save, the tutorial over it.
constexpr int kMergeSettleFrames = 45;

// The first component of each exact type that a search from the scene's roots meets (each object before its
// children): one walk finds all the views, where a search a view would walk a large scene once for each. A view
// not there by its exact type (a subclass) is searched for as any component is.
class SceneIndex {
public:
    // A null scene leaves the index empty, and Find then returns null for any type.
    explicit SceneIndex(Engine::Scene* scene) : _scene(scene) {
        if (scene)
            for (Engine::GameObject* root : scene->GetRootGameObjects()) Walk(*root);
    }
    template <class T>
    T* Find() const {
        // The key is the component's exact dynamic type, so an entry found under T really is a T
        // and the static_cast holds.
        if (const auto it = _first.find(std::type_index(typeid(T))); it != _first.end())
            return static_cast<T*>(it->second);
        // Reached when no component has exactly type T: a subclass is filed under its own type, so
        // only this slower search can find it.
        if (_scene)
            for (Engine::GameObject* root : _scene->GetRootGameObjects())
                if (T* found = root->GetComponentInChildren<T>(true)) return found;
        return nullptr;
    }

private:
    void Walk(const Engine::GameObject& go) {
        // Components already waiting to be destroyed are left out, so a view on its way out cannot
        // take the place of a live one. try_emplace keeps the earlier entry when a type turns up
        // again, which is what makes the result the first in walk order.
        for (int i = 0; i < go.ComponentCount(); ++i)
            if (Engine::Component* c = go.GetComponentAt(i); c && !c->IsDestroyPending())
                _first.try_emplace(std::type_index(typeid(*c)), c);
        for (const Engine::Transform* child : go.GetTransform()->Children()) Walk(*child->GetGameObject());
    }

    Engine::Scene* _scene;
    // Raw pointers, valid only while the scene stays as it was walked. FindViews uses the index as
    // a local and copies what it finds into Refs.
    std::unordered_map<std::type_index, Engine::Component*> _first;
};

// A null button, or one without a mask, counts as not masked. Callers therefore still need a null
// check, either their own or the one in TapButton.
bool Masked(const ButtonView* button) {
    const Engine::Image* mask = button ? button->DisableMask() : nullptr;
    return mask && mask->GetGameObject()->ActiveInHierarchy();
}

// "chosen / to keep" of the carry-over window.
bool ReadKeepCount(const CarryOverView& view, int& chosen, int& max) {
    // Both numbers must parse: "1 / 3" gives chosen 1 and max 3. Text with only one number returns
    // false though chosen was already written, so the outputs count only when the result is true.
    const Engine::Text* text = view.TextOf(CarryOverTextKind::KeepCount);
    return text && std::sscanf(text->GetText().c_str(), "%d / %d", &chosen, &max) == 2;
}

}  // namespace

// What FindViews looked up for one battle scope. The scope stands for the whole set: while it
// tests true nothing is looked up again, so a view that was not found then stays null, and the
// handlers check each one before use.
struct AutoplayBot::Views {
    Engine::Ref<Engine::LifetimeScope> scope;
    std::shared_ptr<BattlePhaseModel> phase;
    std::shared_ptr<BattleSpeedModel> speed;
    Engine::Ref<MainCanvas> canvas;
    Engine::Ref<LevelUpMenuView> levelUp;
    Engine::Ref<LevelUpMenuBuyView> buy;
    Engine::Ref<CardPickupView> pickup;
    Engine::Ref<CarryOverView> carryOver;
    Engine::Ref<AutoRevivePopupView> revive;
    Engine::Ref<MergeCardListView> merge;
    Engine::Ref<MergeTutorialView> tutorial;
    Engine::Ref<CardBookView> cardBook;
    Engine::Ref<ConfigView> config;
    Engine::Ref<CardDetailView> detail;
    Engine::Ref<BossChallengeMenuView> bossMenu;
    Engine::Ref<BattleSpeedPopupView> speedPopup;
    Engine::Ref<BattleSpeedView> speedButton;
    Engine::Ref<ReadCardListView> deckList;
};

AutoplayBot::AutoplayBot(uint32_t seed) : _rng(seed), _views(std::make_unique<Views>()) {}

// Defined here, where Views is a complete type, because the unique_ptr to it cannot be destroyed
// from the header's forward declaration.
AutoplayBot::~AutoplayBot() = default;

// Draws 0 to 99 and compares: 20 percent passes on 0 to 19, 0 never passes and 100 always does.
// Each call uses up a draw whatever the outcome.
bool AutoplayBot::Chance(int percent) {
    return std::uniform_int_distribution<int>(0, 99)(_rng) < percent;
}

// Returns an index from 0 to count - 1. With one choice or none it returns 0 without drawing, so
// callers must rule out an empty list before indexing with it.
int AutoplayBot::Pick(int count) {
    return count <= 1 ? 0 : std::uniform_int_distribution<int>(0, count - 1)(_rng);
}

void AutoplayBot::Update() {
    if (_pointer.Play()) return;
    // The wait starts to run only once the pointer has nothing left to play, so settle frames are
    // counted from the end of a tap or drag. A wait of 5 skips five frames and decides on the
    // sixth.
    if (_waitFrames > 0) {
        --_waitFrames;
        return;
    }
    Decide();
}

void AutoplayBot::FindViews() {
    if (_views->scope) return;
    Engine::GameObject* scopeObject = Engine::GameObject::Find(kScopeName);
    Engine::LifetimeScope* scope = scopeObject ? scopeObject->GetComponent<Engine::LifetimeScope>() : nullptr;
    // Nothing is cached until the scope is built, so Decide keeps coming back here on later looks.
    if (!scope || !scope->IsBuilt()) return;
    Views& v = *_views;
    // Empties the whole set first, so nothing from an earlier scope stays beside the new one.
    v = Views{};
    v.scope = scope;
    v.phase = scope->Resolver()->Resolve<BattlePhaseModel>();
    v.speed = scope->Resolver()->Resolve<BattleSpeedModel>();
    const SceneIndex scene(scopeObject->GetScene());
    v.canvas = scene.Find<MainCanvas>();
    v.levelUp = scene.Find<LevelUpMenuView>();
    v.buy = scene.Find<LevelUpMenuBuyView>();
    v.pickup = scene.Find<CardPickupView>();
    v.carryOver = scene.Find<CarryOverView>();
    v.revive = scene.Find<AutoRevivePopupView>();
    v.merge = scene.Find<MergeCardListView>();
    v.tutorial = scene.Find<MergeTutorialView>();
    v.cardBook = scene.Find<CardBookView>();
    v.config = scene.Find<ConfigView>();
    v.detail = scene.Find<CardDetailView>();
    v.bossMenu = scene.Find<BossChallengeMenuView>();
    v.speedPopup = scene.Find<BattleSpeedPopupView>();
    v.speedButton = scene.Find<BattleSpeedView>();
    v.deckList = scene.Find<ReadCardListView>();
    // The new scene's windows have not been seen yet; a flag left true would skip the settle wait
    // and the per-opening resets on their first showing.
    _pickupOpen = _carryOverOpen = _mergeOpen = _buyOpen = false;
    _speedChosen = false;
    // The wave key in PlayDuringBattle is built from area, stage and wave numbers; -1 differs from
    // any key made of non-negative ones, so the first wave counts as new.
    _wavesSeen = -1;
}

bool AutoplayBot::Shown(const Engine::Transform* t) const {
    return t && t->GetGameObject()->ActiveInHierarchy();
}

// Returns true only if a tap was queued, and only then sets the wait. On false _waitFrames is
// untouched, so the caller has to set a pause or let Decide set one.
bool AutoplayBot::TapTransform(const Engine::Transform* target, const char* what, int settleFrames) {
    if (!Shown(target)) return false;
    const Engine::Vector2 at = PointerScript::ScreenPoint(target);
    // Asks the raycast before tapping, so a tap does not land on whatever lies over the target,
    // such as a popup still animating. The refusal is kept in _lastAction, where a stuck run can
    // show what it was held up by.
    if (!PointerScript::Reaches(target, at)) {
        _lastAction = std::string("waiting for ") + what;
        return false;
    }
    _pointer.Tap(at);
    _lastAction = what;
    ++_counts.taps;
    _waitFrames = settleFrames;
    return true;
}

// The view's own object must be shown, but the tap goes to the Button it holds, which may sit on
// another object; TapTransform checks that one as well.
bool AutoplayBot::TapButton(const ButtonView* button, const char* what, int settleFrames) {
    if (!button || !button->GetButton() || !Shown(button->GetTransform())) return false;
    return TapTransform(button->GetButton()->GetTransform(), what, settleFrames);
}

void AutoplayBot::Decide() {
    FindViews();
    if (!_views->scope) {
        AnswerAgreement();
        return;
    }
    // The order is a priority: || stops at the first true, so later handlers do not run that turn.
    // Their open flags are then not refreshed either, and change only when they are next reached.
    if (AnswerMerge() || AnswerStrayWindows() || AnswerRevive() || AnswerCarryOver() || AnswerPickup() ||
        AnswerLevelUp() || AnswerHudWindows() || PlayDuringBattle())
        return;
    // Nothing asks for a finger: look again in a few frames.
    _waitFrames = 5;
}

// Looks the button up by name because no views exist before the battle scope. Decide ignores the
// result; the wait set here or by the tap is what paces the next look.
bool AutoplayBot::AnswerAgreement() {
    Engine::GameObject* agree = Engine::GameObject::Find("AgreeButton");
    if (agree && agree->GetComponent<Engine::Button>() && TapTransform(agree->GetTransform(), "agree", 30)) return true;
    _waitFrames = 10;
    return false;
}

bool AutoplayBot::AnswerMerge() {
    const Views& v = *_views;
    // The form used throughout the handlers: if the tap fails, the comma expression sets a 5-frame
    // wait and yields true. Either way the window keeps the turn, and handlers further down cannot
    // tap behind it.
    if (MergeTutorialView* tutorial = v.tutorial.Get(); tutorial && Shown(tutorial->GetTransform()))
        return TapButton(tutorial->OkButton(), "merge tutorial OK", 20) || (_waitFrames = 5, true);
    MergeCardListView* list = v.merge.Get();
    const bool open =
        list && Shown(list->GetTransform()) && list->WindowObject() && list->WindowObject()->ActiveInHierarchy();
    if (!open) {
        _mergeOpen = false;
        return false;
    }
    // First look at this opening: the merge planner is cleared of the previous list, and nothing
    // is dragged until the window has settled.
    if (!_mergeOpen) {
        _mergeOpen = true;
        _merge.Reset();
        _waitFrames = kMergeSettleFrames;
        return true;
    }
    // Three outcomes: no move yet, so ask again shortly; a close move, which is a tap using only
    // its from point; or a drag from one card to another.
    const std::optional<MergeStep::Move> move = _merge.Next(*list);
    if (!move) {
        _waitFrames = 5;
        return true;
    }
    if (move->close) {
        _pointer.Tap(move->from);
        ++_counts.taps;
        _lastAction = "close the merge list";
        _waitFrames = 30;
        return true;
    }
    _pointer.Drag(move->from, move->to);
    ++_counts.mergeDrags;
    _lastAction = "merge";
    // The merged card's face is made and the marks refresh.
    _waitFrames = 30;
    return true;
}

bool AutoplayBot::AnswerStrayWindows() {
    // Windows a stray tap may open: closed at once.
    const Views& v = *_views;
    if (CardDetailView* detail = v.detail.Get(); detail && Shown(detail->GetTransform()))
        return TapButton(detail->CloseButton(), "close the card detail") || (_waitFrames = 5, true);
    if (BossChallengeMenuView* menu = v.bossMenu.Get(); menu && Shown(menu->GetTransform())) {
        // Without a Close button the menu does not hold the turn, and the checks below still run.
        if (ButtonView* close = menu->ButtonOf(BossChallengeMenuButtonKind::Close))
            return TapButton(close, "close the boss challenge menu") || (_waitFrames = 5, true);
    }
    if (BattleSpeedPopupView* popup = v.speedPopup.Get(); popup && Shown(popup->GetTransform()))
        return TapButton(popup->CloseButton(), "close the speed-up offer") || (_waitFrames = 5, true);
    if (ReadCardListView* list = v.deckList.Get(); list && Shown(list->GetTransform()))
        return TapButton(list->CloseButton(), "close the deck list") || (_waitFrames = 5, true);
    return false;
}

bool AutoplayBot::AnswerRevive() {
    AutoRevivePopupView* revive = _views->revive.Get();
    if (!revive || !Shown(revive->GetTransform())) {
        _reviveOpen = false;
        return false;
    }
    // The count starts over with each opening. Tries 0 and 1 tap the ad; at 2, which equals
    // kAdTries, the popup is declined instead.
    if (!_reviveOpen) {
        _reviveOpen = true;
        _reviveTries = 0;
    }
    // An ad that is not ready does nothing: after a second try, no thanks.
    if (_reviveTries >= kAdTries) return TapButton(revive->CloseButton(), "no thanks", 30) || (_waitFrames = 5, true);
    if (TapButton(revive->AdButton(), "watch the revive ad", kAdWatchFrames)) {
        // Only a tap that went through counts, so looks while the button is covered do not use up
        // a try.
        ++_reviveTries;
        ++_counts.adsWatched;
        return true;
    }
    _waitFrames = 5;
    return true;
}

bool AutoplayBot::AnswerCarryOver() {
    CarryOverView* view = _views->carryOver.Get();
    if (!view || !Shown(view->GetTransform())) {
        _carryOverOpen = false;
        return false;
    }
    if (!_carryOverOpen) {
        _carryOverOpen = true;
        _carryOverAdTried = false;
        _keptCards.clear();
        _waitFrames = 30;
        return true;
    }
    if (!_carryOverAdTried && view->KeepAdButton() && Shown(view->KeepAdButton()->GetTransform())) {
        // Set before the tap, so the ad gets one attempt per opening even if the button turns out
        // to be covered.
        _carryOverAdTried = true;
        if (TapButton(view->KeepAdButton(), "watch the keep-one-more ad", kAdWatchFrames)) {
            ++_counts.adsWatched;
            return true;
        }
    }
    int chosen = 0;
    int max = 0;
    // The count is read afresh on every look, so a limit that changes while the window is open is
    // followed. Text that does not parse yet just means another look.
    if (!ReadKeepCount(*view, chosen, max)) {
        _waitFrames = 5;
        return true;
    }
    if (chosen < max) {
        std::vector<SelectCardView*> open;
        // Cards already tapped in this opening are filtered out by object, so the bot does not tap
        // the same card twice while the count catches up.
        if (Engine::Transform* root = view->CardRoot())
            for (SelectCardView* card : root->GetGameObject()->GetComponentsInChildren<SelectCardView>(false))
                if (card->GetButton() &&
                    std::find(_keptCards.begin(), _keptCards.end(), card->GetGameObject()) == _keptCards.end())
                    open.push_back(card);
        if (!open.empty()) {
            SelectCardView* card = open[static_cast<size_t>(Pick(static_cast<int>(open.size())))];
            // A card is recorded only once its tap goes through. If it is covered, the next look
            // draws again and may choose another.
            if (TapTransform(card->GetButton()->GetTransform(), "keep a card", 12)) {
                _keptCards.push_back(card->GetGameObject());
                ++_counts.cardsKept;
                return true;
            }
        }
        _waitFrames = 5;
        return true;
    }
    // Reached once chosen is at least max; "0 / 0" comes straight here without picking a card.
    return TapButton(view->RestartButton(), "restart", 60) || (_waitFrames = 5, true);
}

bool AutoplayBot::AnswerPickup() {
    CardPickupView* view = _views->pickup.Get();
    const bool open =
        view && Shown(view->GetTransform()) && view->WindowObject() && view->WindowObject()->ActiveInHierarchy();
    if (!open) {
        _pickupOpen = false;
        return false;
    }
    if (!_pickupOpen) {
        _pickupOpen = true;
        _pickupAdTried = false;
        _waitFrames = 20;
        return true;
    }
    if (!_pickupAdTried && view->RewardedAdsButton() && Shown(view->RewardedAdsButton()->GetTransform())) {
        _pickupAdTried = true;
        if (TapButton(view->RewardedAdsButton(), "watch the better-cards ad", kAdWatchFrames)) {
            ++_counts.adsWatched;
            return true;
        }
    }
    // An unmasked OK comes before choosing, so a card is tapped only while OK is masked or absent.
    // After a choice lifts the mask, the next look confirms it rather than picking again.
    if (view->OkButton() && !Masked(view->OkButton())) {
        if (TapButton(view->OkButton(), "take the card", 30)) {
            ++_counts.cardsPicked;
            return true;
        }
        _waitFrames = 5;
        return true;
    }
    std::vector<SelectCardView*> cards;
    if (Engine::Transform* root = view->CardRoot())
        for (SelectCardView* card : root->GetGameObject()->GetComponentsInChildren<SelectCardView>(false)) {
            // Cards whose unlock object is showing are left out of the draw.
            const bool locked = card->UnlockObject() && card->UnlockObject()->ActiveInHierarchy();
            if (!locked && card->GetButton()) cards.push_back(card);
        }
    if (!cards.empty() &&
        TapTransform(cards[static_cast<size_t>(Pick(static_cast<int>(cards.size())))]->GetButton()->GetTransform(),
                     "choose a card", 12))
        return true;
    _waitFrames = 5;
    return true;
}

bool AutoplayBot::AnswerLevelUp() {
    const Views& v = *_views;
    // The buy popup is handled before the menu that opens it, so the menu's rows are not tapped
    // while it is up.
    if (LevelUpMenuBuyView* buy = v.buy.Get(); buy && Shown(buy->GetTransform())) {
        if (!_buyOpen) {
            _buyOpen = true;
            _coinAdTried = false;
            _waitFrames = 15;
            return true;
        }
        // Buys again on each look while the button is unmasked. Once masked, it tries the coin ad
        // once, which may make another purchase possible, and after that closes the popup.
        if (!Masked(buy->BuyButton())) {
            if (TapButton(buy->BuyButton(), "buy a level", 20)) {
                ++_counts.levelUpsBought;
                return true;
            }
        } else if (!_coinAdTried && buy->CoinAdsButton() && Shown(buy->CoinAdsButton()->GetTransform())) {
            _coinAdTried = true;
            if (TapButton(buy->CoinAdsButton(), "watch the coin ad", kAdWatchFrames)) {
                ++_counts.adsWatched;
                return true;
            }
        } else if (TapButton(buy->CloseButton(), "close the buy popup", 15)) {
            return true;
        }
        _waitFrames = 5;
        return true;
    }
    // Clearing this while the popup is hidden gives the next opening its settle wait and its own
    // coin ad try.
    _buyOpen = false;
    LevelUpMenuView* menu = v.levelUp.Get();
    if (!menu || !Shown(menu->GetTransform())) {
        _levelUpFromHud = false;
        return false;
    }
    // A row qualifies only with its notice icon visible and its button unmasked. When none is
    // left, the code below leaves the menu by Start if that is shown, otherwise by Close.
    std::vector<LevelUpMenuItemView*> affordable;
    if (menu->WindowRoot() && menu->WindowRoot()->ActiveInHierarchy() && menu->ItemRoot())
        for (LevelUpMenuItemView* row :
             menu->ItemRoot()->GetGameObject()->GetComponentsInChildren<LevelUpMenuItemView>())
            if (row->IsNoticeIconVisible() && row->Button() && !Masked(row->Button())) affordable.push_back(row);
    if (!affordable.empty() &&
        TapButton(affordable[static_cast<size_t>(Pick(static_cast<int>(affordable.size())))]->Button(),
                  "open a level-up", 20))
        return true;
    if (menu->StartButton() && Shown(menu->StartButton()->GetTransform()))
        return TapButton(menu->StartButton(), "start", 30) || (_waitFrames = 5, true);
    return TapButton(menu->CloseButton(), "close the level-up menu", 20) || (_waitFrames = 5, true);
}

bool AutoplayBot::AnswerHudWindows() {
    const Views& v = *_views;
    const ButtonView* close = nullptr;
    if (CardBookView* book = v.cardBook.Get(); book && Shown(book->GetTransform())) close = book->CloseButtonView();
    // The settings are considered only if the card book gave no button to close, so one window is
    // closed at a time.
    if (ConfigView* config = v.config.Get(); !close && config && Shown(config->GetTransform()))
        close = config->CloseButton();
    if (!close) {
        _hudWindowFrames = 0;
        return false;
    }
    // A look around before closing.
    if (++_hudWindowFrames * 5 < _hudDwellFrames) {
        // _hudWindowFrames counts looks, each taken as 5 frames. With a dwell of 30, looks one to
        // five wait (5 to 25 are below 30) and the sixth closes. A dwell still at its initial 0
        // closes on the first look.
        _waitFrames = 5;
        return true;
    }
    return TapButton(close, "close the window", 20) || (_waitFrames = 5, true);
}

bool AutoplayBot::PlayDuringBattle() {
    const Views& v = *_views;
    if (!v.phase || !v.phase->IsBattling()) return false;
    MainCanvas* canvas = v.canvas.Get();
    if (!canvas) return false;
    // Packs the three numbers into one key: area 2, stage 5, wave 7 gives (2000 + 5) * 100 + 7 =
    // 200507. Keys stay distinct while stages are below 1000 and waves below 100.
    const int wave = (v.phase->AreaId() * 1000 + v.phase->StageId()) * 100 + v.phase->WaveNo();
    if (wave != _wavesSeen) {
        _wavesSeen = wave;
        _browsedThisWave = false;
    }
    // The faster of the two speeds, once a scene: the player's own choice, kept in the save.
    if (!_speedChosen && v.speed) {
        // Set before looking at the speed, so this is a single attempt per scene: a covered
        // button, or a speed already above index 0, is not revisited.
        _speedChosen = true;
        if (v.speed->SpeedIndex() == 0 && v.speedButton)
            if (Engine::Button* button = v.speedButton->GetButton();
                button && TapTransform(button->GetTransform(), "faster battle", 10))
                return true;
    }
    // The cast gives null if the canvas's button is of another type, and the step is then skipped.
    if (auto* levelUp = dynamic_cast<LevelUpMenuButtonView*>(canvas->LevelUpMenuButtonView());
        levelUp && levelUp->IsNoticeVisible() && TapButton(levelUp, "open the level-up menu", 20)) {
        _levelUpFromHud = true;
        return true;
    }
    if (!_browsedThisWave) {
        // Marked before the draw, so the chance is rolled once per wave and not on every look,
        // which would make browsing far more frequent than kBrowsePercent. A tap that fails below
        // is not retried until the next wave.
        _browsedThisWave = true;
        if (Chance(kBrowsePercent)) {
            const bool book =
                canvas->CardBookButtonView() && Shown(canvas->CardBookButtonView()->GetTransform()) && Chance(50);
            // Drawn before either tap is tried, so the dwell is ready when AnswerHudWindows first
            // sees the window. The 50 percent draw above happens only if the card book button is
            // shown; otherwise the choice falls to the settings.
            _hudDwellFrames = std::uniform_int_distribution<int>(kBrowseMinFrames, kBrowseMaxFrames)(_rng);
            if (book && TapButton(canvas->CardBookButtonView(), "open the card book", 20)) {
                ++_counts.cardBookOpened;
                return true;
            }
            if (!book && TapButton(canvas->ConfigButtonView(), "open the settings", 20)) {
                ++_counts.settingsOpened;
                return true;
            }
        }
    }
    // Returning false leaves the pause to Decide, which looks again after its own short wait.
    return false;
}

}  // namespace Autoplay
