#pragma once

#include <memory>
#include <vector>

#include "engine/reactive/Disposable.h"
#include "engine/reactive/ReactiveProperty.h"

enum class ReadCardListVisibility : int {
    Show = 0,
    Hide = 1,
};

// The read-only deck list of a scene. The deck controller shares its own id list here rather than a copy, so
// the list always opens on the deck as it stands.
class ReadCardListModel : public Engine::IDisposable {
public:
    ReadCardListModel() = default;
    ReadCardListModel(const ReadCardListModel&) = delete;
    ReadCardListModel& operator=(const ReadCardListModel&) = delete;

    Engine::ReactiveProperty<ReadCardListVisibility> Visibility{ReadCardListVisibility::Hide};

    void SetCardIds(std::shared_ptr<const std::vector<int>> cardIds) { _cardIds = std::move(cardIds); }
    // Empty until the deck controller has shared its list.
    const std::vector<int>& CardIds() const;

    void Show() { Visibility.SetValue(ReadCardListVisibility::Show); }
    void Dispose() override { Visibility.Dispose(); }

private:
    std::shared_ptr<const std::vector<int>> _cardIds;
};
