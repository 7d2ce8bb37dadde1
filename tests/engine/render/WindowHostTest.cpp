/*
 * Drives a real WindowHost on SDL's dummy drivers by pushing events into SDL's queue and running
 * frames. Each RunFrame or RunUntilQuit picks up the events pushed before it, and the effects are
 * then read from Screen, PointerInput, Application and Time. The tests cover resizing, input,
 * focus, pausing and quitting, then a hidden window that must stand still, and last a screenshot
 * with the bars beside the game area.
 */
#include <gtest/gtest.h>

#include <SDL.h>

#include <cstdlib>
#include <filesystem>

#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/core/Screen.h"
#include "engine/core/Time.h"
#include "engine/host/FrameStats.h"
#include "engine/host/HostEvents.h"
#include "engine/host/WindowHost.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/Texture.h"
#include "engine/ui/PointerInput.h"
#include "support/EngineFixture.h"
#include "support/TempFolder.h"

using namespace Engine;

namespace {

// The real window host on SDL's display-less video and audio drivers.
class WindowHostTest : public Testing::EngineFixture {
protected:
    // The driver variables have to be set before Create, as SDL reads them when it starts up. A
    // constructor cannot use ASSERT, so a failed Create is only noted here and each test checks
    // window again before using it.
    WindowHostTest() {
        setenv("SDL_VIDEODRIVER", "dummy", 1);
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        WindowSettings settings;
        settings.software = true;
        settings.vsync = false;
        std::string error;
        window = WindowHost::Create(*runtime, settings, error);
        EXPECT_NE(window, nullptr) << error;
    }
    // The window goes while the base fixture's runtime, which it was created with, still exists.
    ~WindowHostTest() override { window.reset(); }

    // SDL copies the event into its queue, so the parameter may end with the call.
    void Push(SDL_Event e) { SDL_PushEvent(&e); }
    // Carries the id of the host's own window, so window must not be null.
    SDL_Event WindowEvent(SDL_WindowEventID id) {
        SDL_Event e{};
        e.type = SDL_WINDOWEVENT;
        e.window.event = static_cast<Uint8>(id);
        e.window.windowID = window->Backend().WindowId();
        return e;
    }

    std::unique_ptr<WindowHost> window;
};

TEST_F(WindowHostTest, RunsFramesFollowsTheWindowAndQuitsWhenClosed) {
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(Screen::Width(), 540);
    EXPECT_EQ(Screen::Height(), 960);
    // There are no figures until a first frame has run.
    EXPECT_FALSE(FrameStats::Get().Latest().has_value());
    EXPECT_EQ(window->RunUntilQuit(3), 3);
    ASSERT_TRUE(FrameStats::Get().Latest().has_value());
    EXPECT_GE(FrameStats::Get().Latest()->frameTime, FrameStats::Get().Latest()->cpuFrameTime);

    // Wider window: bars left and right, the screen stays the game area.
    SDL_SetWindowSize(SDL_GetWindowFromID(window->Backend().WindowId()), 1080, 960);
    // The resize becomes visible only once a frame has taken it in; the area then starts at (1080
    // - 540) / 2 = 270.
    window->RunFrame();
    EXPECT_EQ(Screen::Width(), 540);
    EXPECT_EQ(window->Backend().GameArea().x, 270);

    SDL_Event press{};
    press.type = SDL_MOUSEBUTTONDOWN;
    press.button.button = SDL_BUTTON_LEFT;
    // In game pixels this is (300.5 - 270, 960 - 0.5) = (30.5, 959.5), checked below.
    press.button.x = 300;
    press.button.y = 0;
    Push(press);
    // Pushed behind the press and handled in the same frame: the press moves the pointer, the lost
    // focus then cancels it, and the last position stays. The Escape after it still counts as a
    // back press.
    Push(WindowEvent(SDL_WINDOWEVENT_FOCUS_LOST));
    SDL_Event key{};
    key.type = SDL_KEYDOWN;
    key.key.keysym.sym = SDLK_ESCAPE;
    Push(key);
    int backs = 0;
    HostEvents::Get().BackPressed().Add([&] { ++backs; });
    window->RunFrame();
    EXPECT_FLOAT_EQ(PointerInput::LastPosition().x, 30.5f);
    EXPECT_FLOAT_EQ(PointerInput::LastPosition().y, 959.5f);
    EXPECT_FALSE(PointerInput::IsPressed(PointerInput::kMouse));  // cancelled with the focus
    EXPECT_FALSE(Application::IsFocused());
    EXPECT_EQ(backs, 1);

    Push(WindowEvent(SDL_WINDOWEVENT_MINIMIZED));
    window->RunFrame();
    EXPECT_TRUE(Application::IsPaused());
    Push(WindowEvent(SDL_WINDOWEVENT_RESTORED));
    Push(WindowEvent(SDL_WINDOWEVENT_FOCUS_GAINED));
    window->RunFrame();
    EXPECT_FALSE(Application::IsPaused());
    EXPECT_TRUE(Application::IsFocused());

    SDL_Event quit{};
    quit.type = SDL_QUIT;
    Push(quit);
    // The frame that takes in the quit event still runs and is counted. Afterwards the request
    // stands, so the next call runs none.
    EXPECT_EQ(window->RunUntilQuit(100), 1);
    EXPECT_TRUE(Application::IsQuitRequested());
    EXPECT_EQ(window->RunUntilQuit(100), 0);
}

// Hidden or minimised, the window runs no frame, like a phone's game sent away; any sign that it is on the screen
// again brings it back.
TEST_F(WindowHostTest, AHiddenOrMinimisedWindowRunsNoFrameUntilItShowsAgain) {
    ASSERT_NE(window, nullptr);
    // Counts its own updates, to show whether the scene really ran.
    struct Counter : Component {
        int updates = 0;
        void Update() override { ++updates; }
    };
    auto* counter = GameObject::Create("Counter")->AddComponent<Counter>();
    window->RunFrame();
    // In the last pair the focus comes back without a restore event, and that alone has to wake
    // the window.
    for (const auto& [hide, show] : {std::pair{SDL_WINDOWEVENT_HIDDEN, SDL_WINDOWEVENT_SHOWN},
                                     std::pair{SDL_WINDOWEVENT_MINIMIZED, SDL_WINDOWEVENT_RESTORED},
                                     std::pair{SDL_WINDOWEVENT_MINIMIZED, SDL_WINDOWEVENT_FOCUS_GAINED}}) {
        SCOPED_TRACE(testing::Message() << "hidden by " << hide << ", shown by " << show);
        const int before = counter->updates;
        const int frame = Time::FrameCount();
        Push(WindowEvent(hide));
        // The limit also has to end the call when no frame runs, or the test would hang here.
        window->RunUntilQuit(5);
        EXPECT_TRUE(Application::IsPaused());
        EXPECT_EQ(counter->updates, before);
        EXPECT_EQ(Time::FrameCount(), frame);
        Push(WindowEvent(show));
        window->RunFrame();
        EXPECT_FALSE(Application::IsPaused());
        // Exactly one update: the time spent hidden is not made up for.
        EXPECT_EQ(counter->updates, before + 1);
    }
}

TEST_F(WindowHostTest, AScreenshotReadsTheWindowBackWithItsBars) {
    ASSERT_NE(window, nullptr);
    SDL_SetWindowSize(SDL_GetWindowFromID(window->Backend().WindowId()), 1080, 960);
    // Has to be on before the frames are drawn, so that the last one is still there for the
    // screenshot.
    window->Backend().SetKeepLastFrame(true);
    // The active scene's background is the game area's; the bars keep the night colour beside it.
    SceneEnvironment dusk;
    dusk.backgroundColor = Color::FromHex(0x402010);
    Scene* scene = Runtime::Current().CreateScene("Dusk");
    Runtime::Current().SetActiveScene(scene);
    scene->SetEnvironment(dusk);
    // Takes over the active scene's environment, so the scene must have been made active and given
    // its colours before.
    ASSERT_TRUE(RenderSettings::Current().UpdateEnvironment());
    window->RunUntilQuit(2);
    Testing::TempFolder folder;
    const std::string path = (folder.Path() / "window.png").string();
    ASSERT_TRUE(window->Backend().SaveScreenshot(path));
    const auto picture = Texture::Load(path);
    ASSERT_NE(picture, nullptr);
    ASSERT_EQ(picture->Width(), 1080);
    ASSERT_EQ(picture->Height(), 960);
    auto pixel = [&](int x, int y) {
        // Rows count from the top, four bytes to a pixel, with alpha left out. The row length of
        // 1080 is fixed here, which is why the picture's width is asserted first.
        const size_t i = (static_cast<size_t>(y) * 1080 + static_cast<size_t>(x)) * 4;
        return std::array<int, 3>{picture->Pixels()[i], picture->Pixels()[i + 1], picture->Pixels()[i + 2]};
    };
    EXPECT_EQ(pixel(100, 480), (std::array<int, 3>{0x1B, 0x22, 0x40}));
    // The game area covers columns 270 to 809, so x 540 shows the scene's 0x402010, while x 100
    // and x 1000 lie in the left and right bars.
    EXPECT_EQ(pixel(540, 480), (std::array<int, 3>{0x40, 0x20, 0x10}));
    EXPECT_EQ(pixel(1000, 10), (std::array<int, 3>{0x1B, 0x22, 0x40}));
}

}  // namespace
