/*
 * Fills the card detail popup and builds its texts. ChangeCard starts FillAsync, which looks the
 * card up, sets labels, colour, icon and rank lines in one run, then leaves the picture to
 * LoadContentImageAsync. The static Build functions turn card data and a rank into text by taking
 * a label, from the card or a master table row, and filling in the numbers. An unset reference or
 * a missing row skips that part or gives a placeholder text. The close button does nothing itself
 * but call the callback given to Setup.
 */
#include "game/cards/CardDetailView.h"

#include <fmt/format.h>

#include <algorithm>
#include <array>

#include "engine/async/DestroyToken.h"
#include "engine/core/Log.h"
#include "engine/core/Quaternion.h"
#include "engine/reactive/AddTo.h"
#include "engine/render/Sprite.h"
#include "engine/ui/UiEventStream.h"
#include "game/app/ApplicationManager.h"
#include "game/app/BattleTextTable.h"
#include "game/cards/CardCategoryIconView.h"
#include "game/cards/CardRankExplanationView.h"
#include "game/master/MasterManager.h"
#include "game/services/AddressableLoadUtil.h"
#include "game/services/UiTextTable.h"

namespace {

// A text of the tables used as a format; a format the library cannot read is shown as it is.
template <class... Args>
std::string FormatText(const std::string& format, const Args&... args) {
    try {
        return fmt::format(fmt::runtime(format), args...);
    } catch (const fmt::format_error& e) {
        Engine::Log::Error(fmt::format("CardDetailView: the text '{}' is no format ({})", format, e.what()));
        return format;
    }
}

// The text of a label of the card table; a card without that label has the empty text.
std::string LabelText(const std::string& label) {
    return label.empty() ? std::string() : BattleTextTable::GetTextByName(label);
}

// The same, in its plural form for the count it is filled with.
std::string LabelText(const std::string& label, long long count) {
    return label.empty() ? std::string() : BattleTextTable::GetCountedTextByName(label, count);
}

const MasterManager* DetailMasters() {
    const ApplicationManager* app = ApplicationManager::Instance();
    return app ? app->MasterManager() : nullptr;
}

const CardEffectTypeMasterRow* EffectTypeRow(CardEffectKind kind) {
    const MasterManager* masters = DetailMasters();
    // The conditional yields a temporary, and binding it to a const reference keeps it alive until
    // the function returns.
    const auto& table = masters ? masters->CardEffectTypeMaster() : nullptr;
    if (!table) return nullptr;
    for (const CardEffectTypeMasterRow& row : table->Rows)
        if (row.EffectType == kind) return &row;
    return nullptr;
}

const CardRankEffectTypeMasterRow* RankEffectTypeRow(CardRankEffectKind kind) {
    const MasterManager* masters = DetailMasters();
    const auto& table = masters ? masters->CardRankEffectTypeMaster() : nullptr;
    if (!table) return nullptr;
    for (const CardRankEffectTypeMasterRow& row : table->Rows)
        if (row.RankEffectType == kind) return &row;
    return nullptr;
}

// The format with as many of the two values as are present (a negative value is absent).
template <class V1, class V2>
std::string WithValues(const std::string& format, int value1, int value2, const V1& text1, const V2& text2) {
    // The second value counts only if the first is present: (-1, 5) returns the format untouched,
    // (3, -1) fills in one value, (3, 5) fills in both.
    if (value1 < 0) return format;
    if (value2 < 0) return FormatText(format, text1);
    return FormatText(format, text1, text2);
}

// The order here is the order of the bonus lines in the explanation, and a kind left out of the
// list gets no line.
constexpr std::array<CardRankEffectKind, 8> kRankEffectKinds{
    CardRankEffectKind::PowerPlus,        CardRankEffectKind::HealPlus,        CardRankEffectKind::HitPlus,
    CardRankEffectKind::ShieldPlus,       CardRankEffectKind::AttackCountPlus, CardRankEffectKind::CriticalRatePlus,
    CardRankEffectKind::AdditionalAttack, CardRankEffectKind::CoinDrop};

// Both bounds are inclusive: a count of 2 or 100 gets a line, 1 or 101 does not.
constexpr int kMinHitCountShown = 2;
constexpr int kMaxHitCountShown = 100;

}  // namespace

// Leaves out _onClose: a copy starts without a callback, and its close button has no effect until
// Setup is called on the copy.
CardDetailView::CardDetailView(const CardDetailView& other)
    : Component(other),
      _images(other._images),
      _texts(other._texts),
      _contentTransform(other._contentTransform),
      _closeButton(other._closeButton),
      _levelObject(other._levelObject),
      _levelMaxObject(other._levelMaxObject),
      _rareCardObject(other._rareCardObject),
      _categoryIcon(other._categoryIcon),
      _rankObjects(other._rankObjects),
      _rankExplanations(other._rankExplanations) {}

void CardDetailView::SetCategoryIcon(CardCategoryIconView* icon) {
    _categoryIcon = icon;
}

CardCategoryIconView* CardDetailView::CategoryIcon() const {
    return _categoryIcon.Get();
}

// A list shorter than the enum gives null for the kinds past its end, and FillAsync then leaves
// those pictures alone. TextOf works the same way for the labels.
Engine::Image* CardDetailView::ImageOf(CardDetailImageKind kind) const {
    const auto i = static_cast<size_t>(kind);
    return i < _images.size() ? _images[i].Get() : nullptr;
}

Engine::Text* CardDetailView::TextOf(CardDetailTextKind kind) const {
    const auto i = static_cast<size_t>(kind);
    return i < _texts.size() ? _texts[i].Get() : nullptr;
}

void CardDetailView::Start() {
    if (ButtonView* close = _closeButton.Get()) {
        close->SetButtonText(UiTextTable::GetText(UiTextKey::Close));
        Engine::AddTo(
            Engine::UiEventStream<Engine::Unit>(close, &ButtonView::onClick).Subscribe([this](const Engine::Unit&) {
                // The callback is read at the click, not at the subscription, so Setup may run
                // before or after Start and may replace the callback later.
                if (_onClose) _onClose();
            }),
            this);
    }
}

void CardDetailView::Show() {
    GetGameObject()->SetActive(true);
}

void CardDetailView::Hide() {
    GetGameObject()->SetActive(false);
}

void CardDetailView::SetTextAt(CardDetailTextKind kind, const std::string& text) {
    if (Engine::Text* label = TextOf(kind)) label->SetText(text);
}

void CardDetailView::ChangeCard(int cardId, int rank) {
    FillAsync(this, cardId, rank).Forget();
}

Engine::Task<void> CardDetailView::FillAsync(Engine::Ref<CardDetailView> self, int cardId, int rank) {
    // This raw pointer is used only before the first co_await. The picture load gets the Ref
    // instead, because the view can be destroyed while it waits.
    CardDetailView* view = self.Get();
    if (!view) co_return;
    CardData::Ptr card = CardData::GetById(cardId);
    if (!card) co_return;
    // The two conditions exclude each other, so one of the objects is on at a time: level 3 shows
    // the first, level 0 the second.
    if (Engine::GameObject* level = view->_levelObject.Get()) level->SetActive(card->Level > 0);
    if (Engine::GameObject* levelMax = view->_levelMaxObject.Get()) levelMax->SetActive(card->Level < 1);
    view->SetTextAt(CardDetailTextKind::LevelValue, fmt::format(kLevelFormat, card->Level));
    view->SetTextAt(CardDetailTextKind::Power, BuildPowerText(*card, rank).value_or(std::string()));
    view->SetTextAt(CardDetailTextKind::CardName, LabelText(card->NameLabel));
    view->SetTextAt(CardDetailTextKind::CardExplanation, BuildExplanationText(*card, rank));
    // The colour table starts at level 1: a level below it takes level 1's colour.
    if (Engine::Image* front = view->ImageOf(CardDetailImageKind::Front))
        front->SetColor(CardPalette::GetLevelColor(std::max(card->Level, 1)));
    // Icon keys count from 1 while the enum value is used as it is, so a category of value 0 asks
    // for Icon/Category1.
    if (CardCategoryIconView* icon = view->_categoryIcon.Get()) icon->Setup(static_cast<int>(card->Category) + 1);
    if (Engine::GameObject* rare = view->_rareCardObject.Get()) rare->SetActive(card->IsRare);
    if (Engine::RectTransform* content = view->_contentTransform.Get())
        content->SetLocalRotation(Engine::Quaternion::Euler({0.0f, 0.0f, static_cast<float>(card->ContentAngle)}));
    view->SetRank(*card, rank);
    // The card pointer is moved away here, so each step that reads the card has to come before
    // this line.
    Engine::Task<void> picture = LoadContentImageAsync(self, std::move(card));
    co_await picture;
}

Engine::Task<void> CardDetailView::LoadContentImageAsync(Engine::Ref<CardDetailView> self, CardData::Ptr card) {
    const Engine::CancellationToken ct = Engine::GetCancellationTokenOnDestroy(self.Get());
    Engine::Task<std::shared_ptr<Engine::Sprite>> load =
        AddressableLoadUtil::LoadAsync<Engine::Sprite>(card->AssetLabel, ct, false);
    std::shared_ptr<Engine::Sprite> sprite = co_await load;
    // Resolved again after the wait; a view destroyed meanwhile gives null and the sprite is
    // dropped.
    CardDetailView* view = self.Get();
    if (!view) co_return;
    if (Engine::Image* content = view->ImageOf(CardDetailImageKind::Content)) {
        content->SetSprite(std::move(sprite));
        // Comes after SetSprite so that the size follows the new picture and not the one before
        // it.
        content->SetNativeSize();
    }
}

// The index counts from 0 and the rank from 1, so rank 2 lights steps 0 and 1. The text is set for
// steps not reached too, which lets the player read what is still to come. The loop follows the
// rank objects: a step without an explanation only switches its mark, and explanations beyond the
// last object stay untouched.
void CardDetailView::SetRank(const CardData& card, int rank) {
    for (size_t i = 0; i < _rankObjects.size(); ++i) {
        const bool reached = static_cast<int>(i) < rank;
        if (Engine::GameObject* mark = _rankObjects[i].Get()) mark->SetActive(reached);
        if (i >= _rankExplanations.size()) continue;
        if (CardRankExplanationView* line = _rankExplanations[i].Get()) {
            line->SetRankEnable(reached);
            line->SetText(BuildRankEffectText(card, static_cast<int>(i)));
        }
    }
}

std::optional<std::string> CardDetailView::BuildPowerText(const CardData& card, int rank) {
    // Widened before the addition, so a large power plus its bonus cannot overflow an int.
    const long long power =
        static_cast<long long>(card.Power) + card.GetRankEffectTotal(CardRankEffectKind::PowerPlus, rank);
    // The sum is used twice: it picks the plural form of the unit label and then fills the number
    // in.
    return FormatText(LabelText(card.UnitLabel, power), power);
}

std::pair<std::string, std::string> CardDetailView::FormatEffectValues(const CardEffectData& effect) {
    const bool frozen = effect.EffectType == CardEffectKind::Frozen;
    // The master holds the freeze in milliseconds; the text shows seconds.
    std::string first = frozen ? fmt::format(kSecondsFormat, static_cast<float>(effect.Value1) / 1000.0f)
                               : fmt::format(kValueFormat, effect.Value1);
    std::string second =
        frozen ? fmt::format(kFrozenSecondValueFormat, effect.Value2) : fmt::format(kSecondValueFormat, effect.Value2);
    return {std::move(first), std::move(second)};
}

std::optional<std::string> CardDetailView::BuildRankBonusLine(const CardData& card, CardRankEffectKind kind, int rank) {
    // The power and hit count lines already hold these.
    if (kind == CardRankEffectKind::PowerPlus || kind == CardRankEffectKind::HitPlus) return std::nullopt;
    const int total = card.GetRankEffectTotal(kind, rank);
    // Bonuses of one kind are summed up to the rank first, so a kind the card lacks, or has not
    // reached yet, adds no line.
    if (total == 0) return std::nullopt;
    const CardRankEffectTypeMasterRow* row = RankEffectTypeRow(kind);
    if (!row) {
        Engine::Log::Error(fmt::format("CardDetailView: no text for rank bonus kind {}", static_cast<int>(kind)));
        return std::nullopt;
    }
    return FormatText(LabelText(row->TextLabel, total), total);
}

// Builds the lines in a fixed order: the card's own text, its effects, the hit count, the rank
// bonuses and the flavour text. Each line ends with a line break, the last one included, and a
// card with nothing to say gives an empty string.
std::string CardDetailView::BuildExplanationText(const CardData& card, int rank) {
    std::string text;
    const auto line = [&text](const std::string& content) {
        text += content;
        text += '\n';
    };
    if (!card.ExplanationLabel.empty()) line(LabelText(card.ExplanationLabel));
    for (const CardEffectData::Ptr& effect : card.Effects) {
        if (!effect) continue;
        const CardEffectTypeMasterRow* row = EffectTypeRow(effect->EffectType);
        // An effect kind without a table row is left out silently, unlike a rank bonus, which logs
        // an error.
        if (!row) continue;
        const auto [first, second] = FormatEffectValues(*effect);
        // The raw numbers decide the plural form and which values are present; the formatted texts
        // are what goes into the line.
        line(WithValues(LabelText(row->TextLabel, effect->Value1), effect->Value1, effect->Value2, first, second));
    }
    const int hitCount = card.GetHitCount(rank);
    if (hitCount >= kMinHitCountShown && hitCount <= kMaxHitCountShown)
        line(FormatText(BattleTextTable::GetCountedText(BattleTextKey::HitCount, hitCount), hitCount));
    for (const CardRankEffectKind kind : kRankEffectKinds)
        if (std::optional<std::string> bonus = BuildRankBonusLine(card, kind, rank)) line(*bonus);
    if (!card.FlavorLabel.empty()) line(std::string(kFlavorPrefix) + LabelText(card.FlavorLabel) + kFlavorSuffix);
    return text;
}

// Describes the single bonus of one step, with the index counted from 0, and not the total that
// the explanation shows. A step the card has no bonus for gives "-", and a bonus kind missing from
// the table gives "?".
std::string CardDetailView::BuildRankEffectText(const CardData& card, int index) {
    if (index < 0 || static_cast<size_t>(index) >= card.RankEffects.size() ||
        !card.RankEffects[static_cast<size_t>(index)])
        return kMissingRankBonus;
    const CardRankEffectData& bonus = *card.RankEffects[static_cast<size_t>(index)];
    const CardRankEffectTypeMasterRow* row = RankEffectTypeRow(bonus.RankEffectType);
    if (!row) return kUnknownRankBonus;
    // A power bonus takes its wording from the card itself, the other kinds from the table row.
    const std::string& label =
        bonus.RankEffectType == CardRankEffectKind::PowerPlus ? card.PowerPlusLabel : row->TextLabel;
    return WithValues(LabelText(label, bonus.Value1), bonus.Value1, bonus.Value2, bonus.Value1, bonus.Value2);
}
