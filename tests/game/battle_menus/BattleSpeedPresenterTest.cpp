/*
 * Connects a BattleSpeedPresenter to a real model, the application's save service and a fake view
 * that records its calls, and follows a speed from tap to time scale. A change on the model
 * reaches the view and the base speed at once, while Engine::Time takes it on the next step.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Time.h"
#include "engine/di/LifetimeScope.h"
#include "game/app/BattleSaveData.h"
#include "game/battle_menus/BattleSpeedModel.h"
#include "game/battle_menus/BattleSpeedPresenter.h"
#include "game/services/GameTimeScale.h"
#include "support/BattleBench.h"

namespace {

class FakeSpeedView : public Engine::Component, public IBattleSpeedView {
public:
    void Setup(std::function<void()> onClick) override { click = std::move(onClick); }
    void SetSpeed(float speed) override { shown.push_back(speed); }

    std::function<void()> click;
    std::vector<float> shown;
};

class BattleSpeedPresenterTest : public Testing::BattleBench {
protected:
    void SetUp() override {
        Start();
        ASSERT_FALSE(HasFatalFailure());
        view = Engine::GameObject::Create("BattleSpeedView")->AddComponent<FakeSpeedView>();
        presenter = std::make_unique<BattleSpeedPresenter>(
            view, model, Engine::LifetimeScope::ApplicationRoot()->Resolver()->Resolve<SaveDataService>());
    }
    void TearDown() override {
        // Null if SetUp stopped at its assertion. A test may have disposed the presenter already,
        // so Dispose must bear a second call.
        if (presenter) presenter->Dispose();
    }
    int SavedIndex() { return SaveService().GetBattleSaveData()->BattleSpeedIndex(); }

    std::shared_ptr<BattleSpeedModel> model = std::make_shared<BattleSpeedModel>();
    FakeSpeedView* view = nullptr;
    std::unique_ptr<BattleSpeedPresenter> presenter;
};

TEST_F(BattleSpeedPresenterTest, TheSpeedIsShownAndAppliedAtOnceAndATapCyclesAndKeepsIt) {
    EXPECT_EQ(view->shown, std::vector<float>{1.0f});
    EXPECT_FLOAT_EQ(GameTimeScale::BaseSpeed(), 1.0f);
    model->SetSpeedIndex(1);  // the saved step, restored by the flow
    EXPECT_FLOAT_EQ(GameTimeScale::BaseSpeed(), 1.5f);
    Step();
    EXPECT_FLOAT_EQ(Engine::Time::TimeScale(), 1.5f);

    ASSERT_TRUE(view->click);
    view->click();
    // The model stood at step 1, so the first tap wraps to 0 and the second returns to 1.
    EXPECT_EQ(SavedIndex(), 0);
    EXPECT_FLOAT_EQ(GameTimeScale::BaseSpeed(), 1.0f);
    view->click();
    EXPECT_EQ(SavedIndex(), 1);
    EXPECT_EQ(view->shown, (std::vector<float>{1.0f, 1.5f, 1.0f, 1.5f}));

    // A menu's normal-speed request and a pause win over the chosen speed.
    GameTimeScale::PushNormalSpeed();
    Step();
    EXPECT_FLOAT_EQ(Engine::Time::TimeScale(), 1.0f);
    GameTimeScale::SetPaused(true);
    Step();
    EXPECT_FLOAT_EQ(Engine::Time::TimeScale(), 0.0f);
    GameTimeScale::SetPaused(false);
    GameTimeScale::PopNormalSpeed();
    Step();
    // The chosen 1.5 was kept beneath both and returns once they are released.
    EXPECT_FLOAT_EQ(Engine::Time::TimeScale(), 1.5f);
}

TEST_F(BattleSpeedPresenterTest, AGoneButtonIsNoLongerToldAndDisposeEndsTheModel) {
    Engine::Object::Destroy(view->GetGameObject());
    // The destroyed button is gone only after a frame.
    Step();
    model->SetSpeedIndex(1);
    EXPECT_FLOAT_EQ(GameTimeScale::BaseSpeed(), 1.0f) << "the subscription ended with the button";
    presenter->Dispose();
    // The presenter ends the model too, though the test still holds a pointer to it.
    EXPECT_TRUE(model->Speed.IsDisposed());
}

}  // namespace
