// card-list [--headless] [--frames N] [--screenshot FILE.png] [--assets DIR] [--open] [--merge]
// The battle screen with the deck list that its deck button (the card pile at the right of the belt) opens, on
// twelve cards of the catalogue. --open opens the list at once. --merge opens the merge list instead, on a deck
// with pairs to merge (hold a card, drag it onto a glowing one).

#include <cstdio>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "engine/assets/AssetSystem.h"
#include "engine/core/GameObject.h"
#include "engine/core/HeadlessHost.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/core/Screen.h"
#include "engine/di/ContainerBuilder.h"
#include "engine/di/LifetimeScope.h"
#include "engine/host/WindowHost.h"
#include "engine/physics2d/BoxCollider2D.h"
#include "engine/reactive/AddTo.h"
#include "engine/render/HeadlessBackend.h"
#include "engine/render/SpriteAssets.h"
#include "engine/text/Localization.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/UiSystem.h"
#include "game/app/BossChallengeKeyModel.h"
#include "game/app/GameAppAssets.h"
#include "game/app/SaveDataService.h"
#include "game/battle/MainCanvas.h"
#include "game/battle/MainCanvasAssets.h"
#include "game/battle_shared/CardLaneModel.h"
#include "game/cards/CardBookModel.h"
#include "game/cards/CardDetailModel.h"
#include "game/cards/CardListAssets.h"
#include "game/cards/CardViewFactory.h"
#include "game/cards/CardsAssets.h"
#include "game/cards/MergeCardListAssets.h"
#include "game/cards/MergeCardListModel.h"
#include "game/cards/MergeTutorialModel.h"
#include "game/cards/ReadCardListModel.h"
#include "game/cards/ReadCardListView.h"
#include "game/cards/ToggleModel.h"
#include "game/master/CardData.h"
#include "game/master/MasterManager.h"
#include "tools/common/PreviewDisplay.h"

namespace {

// Used twice in main, to register the scene builder and to load it.
constexpr const char* kScene = "CardListPreview";

// What the battle scene's scope will hold for the list and its card faces.
class PreviewScope : public Engine::LifetimeScope {
public:
    // Declaring the copy constructor below suppresses the implicit default one, and
    // AddComponent<PreviewScope>() passes no arguments, so it has to be asked for explicitly.
    PreviewScope() = default;
    PreviewScope(const PreviewScope& other) = default;

protected:
    // Both lists and the code in main must meet in the same objects: main fills and shows a model,
    // and the view that holds the same singleton follows. Registering one of these models with a
    // shorter lifetime would cut that link.
    void Configure(Engine::ContainerBuilder& builder) override {
        using Engine::Lifetime;
        builder.Register<ReadCardListModel>(Lifetime::Singleton);
        builder.Register<ToggleModel>(Lifetime::Singleton);
        builder.Register<CardDetailModel>(Lifetime::Singleton);
        builder.Register<CardLaneModel>(Lifetime::Singleton);
        builder.Register<SaveDataService>(Lifetime::Singleton);
        // The game's root scope holds the keys; the HUD's boss challenge button reads them.
        builder.Register<BossChallengeKeyModel>(Lifetime::Singleton);
        // Registered under its interface, so that card faces can be requested through
        // ICardViewFactory without naming the concrete class.
        builder.Register<CardViewFactory>(Lifetime::Singleton).As<ICardViewFactory>();
        builder.Register<MergeCardListModel>(Lifetime::Singleton);
        builder.Register<MergeTutorialModel>(Lifetime::Singleton);
        builder.Register<CardBookModel>(Lifetime::Singleton);
    }
};

// Puts the event system and the scope in place before the screens that depend on them. Both lists
// are created whatever the options say; --open and --merge only decide which model is shown later.
// The instantiated objects are not kept here, and main finds the canvas again by its name.
void BuildScene(Engine::Scene&) {
    Engine::EventSystem::SetCurrent(Engine::GameObject::Create("EventSystem")->AddComponent<Engine::EventSystem>());
    Engine::GameObject::Create("PreviewScope")->AddComponent<PreviewScope>();
    Engine::AssetSystem& assets = Engine::AssetSystem::Current();
    assets.InstantiateAsync(MainCanvasAssets::MainCanvasKey).WaitForCompletion();
    assets.InstantiateAsync(CardListAssets::ReadCardListKey).WaitForCompletion();
    assets.InstantiateAsync(MergeCardListAssets::MergeCardListKey).WaitForCompletion();
}

// Every fourth card of the catalogue, twelve in all.
std::vector<int> SampleDeck() {
    std::vector<int> ids;
    const auto& cards = CardData::AllCards();
    // Takes the indices 0, 4, 8 and so on up to 44. A catalogue of fewer than 45 cards gives a
    // shorter deck, and an empty one gives an empty deck. main calls this only after the master
    // data has loaded, since the ids come from the catalogue.
    for (size_t i = 0; i < cards.size() && ids.size() < 12; i += 4) ids.push_back(cards[i]->Id);
    return ids;
}

// Pairs of swords, axes and bombs, two sword 2s, an ice bolt and the wildcard: every rule of the merge shows.
std::vector<int> MergeDeck() {
    // In the order of the comment above: 1 is the sword, 5 the axe, 9 the bomb, 2 the second
    // sword, 13 the ice bolt and 49 the wildcard. The ids are written out, so renumbering the card
    // master would silently change which rules this deck shows.
    return {1, 1, 5, 5, 9, 9, 2, 2, 13, 49};
}

}  // namespace

int main(int argc, char** argv) {
    bool headless = false;
    bool open = false;
    bool merge = false;
    int frames = -1;
    std::string screenshot;
    std::string assets = VESSIN_ASSETS_DIR;
    // --open and --merge are independent of each other; with both, the deck list is shown first
    // and the merge list after it. Unknown options and options that lack their value end with the
    // usage text and status 2.
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        const bool hasValue = i + 1 < argc;
        if (a == "--headless") {
            headless = true;
        } else if (a == "--open") {
            open = true;
        } else if (a == "--merge") {
            merge = true;
        } else if (a == "--frames" && hasValue) {
            frames = std::atoi(argv[++i]);
        } else if (a == "--screenshot" && hasValue) {
            screenshot = argv[++i];
        } else if (a == "--assets" && hasValue) {
            assets = argv[++i];
        } else {
            std::fputs(
                "usage: card-list [--headless] [--frames N] [--screenshot FILE.png] [--assets DIR] [--open] "
                "[--merge]\n",
                stderr);
            return 2;
        }
    }

    // The declaration order is also the reverse of the destruction order: the window has to come
    // before the runtime so that it is destroyed after it.
    std::unique_ptr<Engine::WindowHost> window;
    Engine::Runtime runtime;
    Engine::HeadlessBackend headlessBackend;
    if (!Tools::OpenPreviewDisplay(runtime, headless, !screenshot.empty(), "card-list", window, headlessBackend))
        return 1;
    // Needed this early because loading the master data below already steps frames, before there
    // is any scene.
    std::unique_ptr<Engine::HeadlessHost> host;
    if (!window) host = std::make_unique<Engine::HeadlessHost>(runtime);
    const auto step = [&](int n) {
        for (int i = 0; i < n; ++i) window ? window->RunFrame() : host->RunFrame();
    };

    Engine::AssetSystem& assetSystem = Engine::AssetSystem::Current();
    assetSystem.Catalog().SetRoot(assets);
    Engine::Localization::Current().SetAssetsRoot(assets);
    Engine::RegisterSpriteAssetType(assetSystem.Catalog());
    // Every group of keys that BuildScene or the screens it creates may ask for has to be in the
    // catalog before the scene is loaded.
    GameAppAssets::Register(assetSystem.Catalog());
    MainCanvasAssets::Register(assetSystem.Catalog());
    CardsAssets::Register(assetSystem.Catalog());
    CardListAssets::Register(assetSystem.Catalog());
    MergeCardListAssets::Register(assetSystem.Catalog());
    // Loaded before the scene is built, so the card data is there for the card faces and for
    // SampleDeck. As a local of main it also lives until the tool ends.
    MasterManager masters;
    Engine::Task<void> load = masters.LoadAllAsync({});
    load.Start();
    // Start does not wait for the end of the load, so frames are run to let it make progress. The
    // loop stops as soon as the task is complete and gives up after 600 frames, about ten seconds
    // at 60 frames a second.
    for (int i = 0; i < 600 && !load.IsCompleted(); ++i) step(1);
    // Covers two cases: the load is still running after the last frame, or it has ended in some
    // state other than success.
    if (!load.IsCompleted() || load.Status() != Engine::TaskStatus::Succeeded) {
        Engine::Log::Error("The master data did not load");
        return 1;
    }
    assetSystem.Catalog().AddScene(kScene, BuildScene);
    if (!assetSystem.LoadSceneAsync(kScene, true).WaitForCompletion()) {
        Engine::Log::Error("The preview scene could not be built");
        return 1;
    }
    // The frames have to come before the next lines: the resolver is used there without asking
    // whether the scope is built, so it must be by then.
    step(2);
    Engine::LifetimeScope* scope = Engine::GameObject::Find("PreviewScope")->GetComponent<PreviewScope>();
    std::shared_ptr<ReadCardListModel> list = scope->Resolver()->Resolve<ReadCardListModel>();
    // The ids are handed over as a shared pointer to a constant vector, so a holder can keep the
    // list but not alter it; another deck means another vector. This comes before any Show, so the
    // list has its cards when it opens.
    list->SetCardIds(std::make_shared<const std::vector<int>>(SampleDeck()));
    MainCanvas* canvas = Engine::GameObject::Find("MainCanvas")->GetComponent<MainCanvas>();
    // The first callback is the one for the deck button. It captures the model by value, so the
    // shared pointer keeps the model alive as long as the canvas holds the callback. The four null
    // arguments leave the other actions without a handler. The task is not awaited; Forget lets it
    // go on while the frames below run.
    canvas->SetupAsync([list] { list->Show(); }, nullptr, nullptr, nullptr, nullptr).Forget();
    canvas->GetBattleBgView()->ChangeBg(1);
    step(1);
    canvas->GetBattleBgView()->StartScroll();
    // The same call that the deck button makes, so the list opens here just as it does by hand.
    if (open) list->Show();
    // The merge list receives its own deck with the call and does not touch the one given to the
    // deck list.
    if (merge) scope->Resolver()->Resolve<MergeCardListModel>()->Show(MergeDeck());

    // A windowed run that is to leave a picture must stop by itself, so it gets the same 120
    // frames as a headless run by default.
    if (window && !screenshot.empty() && frames < 0) frames = 120;
    if (window) {
        window->RunUntilQuit(frames);
    } else {
        step(frames < 0 ? 120 : frames);
    }
    if (screenshot.empty()) return 0;
    Engine::RenderBackend& backend = window ? static_cast<Engine::RenderBackend&>(window->Backend())
                                            : static_cast<Engine::RenderBackend&>(headlessBackend);
    // A picture that cannot be written makes the tool fail with 1, so a script can rely on the
    // status.
    if (!backend.SaveScreenshot(screenshot)) return 1;
    Engine::Log::Info("Screenshot written to " + screenshot);
    return 0;
}
