/*
 * Feeds hand-made SDL events to SdlInput and checks what comes out: pointer events in game pixels,
 * back presses and, in the last test, clicks on a real Button. Handle takes the events one at a
 * time, and TakePointerEvents or TakeBackPresses empties what has gathered since the last call.
 * Tests that look at positions set a mapping from window to game area first, so the expected
 * points can be worked out by hand. The last test calls Flush instead of taking the events, which
 * passes the input on to the engine's next frame.
 */
#include <gtest/gtest.h>

#include <SDL.h>

#include <vector>

#include "engine/host/HostEvents.h"
#include "engine/host/SdlInput.h"
#include "engine/render/Letterbox.h"
#include "engine/ui/Button.h"
#include "tests/engine/ui/UiFixture.h"

using namespace Engine;

namespace {

// Positions are whole window coordinates counted from the top-left corner, y down. A which of 0
// plays an ordinary mouse; SDL_TOUCH_MOUSEID marks a click that SDL made out of a touch.
SDL_Event MouseButton(bool down, int x, int y, Uint32 which = 0, Uint8 button = SDL_BUTTON_LEFT) {
    SDL_Event e{};
    e.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
    e.button.which = which;
    e.button.button = button;
    e.button.x = x;
    e.button.y = y;
    return e;
}

SDL_Event MouseMotion(int x, int y, Uint32 which = 0) {
    SDL_Event e{};
    e.type = SDL_MOUSEMOTION;
    e.motion.which = which;
    e.motion.x = x;
    e.motion.y = y;
    return e;
}

// Unlike the mouse, a touch is placed by fractions of the window, 0 to 1 from the top-left corner.
// The default touch id only has to differ from SDL_MOUSE_TOUCHID, the device SDL names when it
// turns mouse input into touches.
SDL_Event Finger(Uint32 type, SDL_FingerID finger, float x, float y, SDL_TouchID touch = 1) {
    SDL_Event e{};
    e.type = type;
    e.tfinger.touchId = touch;
    e.tfinger.fingerId = finger;
    e.tfinger.x = x;
    e.tfinger.y = y;
    return e;
}

// SDL sends further key-down events with a non-zero repeat while a key stays held.
SDL_Event Key(SDL_Keycode key, Uint8 repeat = 0) {
    SDL_Event e{};
    e.type = SDL_KEYDOWN;
    e.key.keysym.sym = key;
    e.key.repeat = repeat;
    return e;
}

// Action and id have to match exactly; the position may be off by a thousandth of a pixel for
// float rounding.
void ExpectEvent(const PointerInputEvent& e, PointerAction action, int id, Vector2 p) {
    EXPECT_EQ(e.action, action);
    EXPECT_EQ(e.pointerId, id);
    EXPECT_NEAR(e.position.x, p.x, 1e-3f);
    EXPECT_NEAR(e.position.y, p.y, 1e-3f);
}

// One window with the game area and positions expected from it. In "high density" the window is
// 540 wide but draws 1080 pixels, so mouse x 270 becomes (270 + 0.5) * 2 = 541 and mouse y 480
// becomes 1920 - 480.5 * 2 = 959.
struct MappingCase {
    const char* name;
    int windowW, windowH;  // window coordinates
    int outputW, outputH;  // drawable pixels
    int areaX, areaY, areaW, areaH;
    int mouseX, mouseY;  // a mouse pixel in window coordinates
    Vector2 mouseGame;
    float touchX, touchY;  // a touch, as fractions of the window
    Vector2 touchGame;
};

// Mouse pixels count from their centre; game points from the game area's bottom-left corner, y up.
const MappingCase kCases[] = {
    {"exact", 540, 960, 540, 960, 0, 0, 540, 960, 0, 0, {0.5f, 959.5f}, 0.5f, 0.5f, {270, 480}},
    {"wide", 1080, 960, 1080, 960, 270, 0, 540, 960, 270, 959, {0.5f, 0.5f}, 0.75f, 0.25f, {540, 720}},
    {"bar", 1080, 960, 1080, 960, 270, 0, 540, 960, 100, 480, {-169.5f, 479.5f}, 1.0f, 0.0f, {810, 960}},
    {"tall", 540, 1200, 540, 1200, 0, 120, 540, 960, 539, 120, {539.5f, 959.5f}, 0.5f, 0.9f, {270, 0}},
    {"square", 1000, 1000, 1000, 1000, 218, 0, 563, 1000, 218, 500, {0.5f, 499.5f}, 0.5f, 0.5f, {282, 500}},
    {"landscape", 800, 600, 800, 600, 231, 0, 338, 600, 400, 300, {169.5f, 299.5f}, 0.0f, 1.0f, {-231, 0}},
    {"high density", 540, 960, 1080, 1920, 0, 0, 1080, 1920, 270, 480, {541, 959}, 0.25f, 0.5f, {270, 960}},
    {"tiny", 0, 0, 0, 0, 0, 0, 1, 1, 0, 0, {0.5f, 0.5f}, 0.0f, 0.0f, {0, 1}},
};

// Touches get no half pixel: in "wide" the touch lands at 0.75 * 1080 - 270 = 540 and 960 - 0.25 *
// 960 = 720. Points in a bar are kept rather than clamped, so "bar" expects a mouse x of 100.5 -
// 270 = -169.5.
TEST(SdlInputTest, WindowPointsMapIntoTheLetterboxedGameArea) {
    for (const MappingCase& c : kCases) {
        SCOPED_TRACE(c.name);
        // The area keeps 9:16. In "square" a height of 1000 gives 562.5, rounded to 563, and the
        // left bar is half of the remaining 437, cut to 218. "tiny" has no size at all and still
        // gets an area of 1 x 1.
        const Letterbox box = Letterbox::Fit(c.outputW, c.outputH);
        EXPECT_EQ(box.x, c.areaX);
        EXPECT_EQ(box.y, c.areaY);
        EXPECT_EQ(box.width, c.areaW);
        EXPECT_EQ(box.height, c.areaH);

        SdlInput input;
        input.SetMapping(c.windowW, c.windowH, box);
        input.Handle(MouseButton(true, c.mouseX, c.mouseY));
        input.Handle(Finger(SDL_FINGERDOWN, 7, c.touchX, c.touchY));
        const std::vector<PointerInputEvent> events = input.TakePointerEvents();
        ASSERT_EQ(events.size(), 2u);
        ExpectEvent(events[0], PointerAction::Down, PointerInput::kMouse, c.mouseGame);
        // SDL's finger id 7 does not show through: the finger gets the lowest free pointer id,
        // here 0.
        ExpectEvent(events[1], PointerAction::Down, 0, c.touchGame);
    }
}

TEST(SdlInputTest, MouseAndTouchesFormOneStreamWithoutSynthesisedCopies) {
    SdlInput input;
    input.SetMapping(100, 100, Letterbox::Whole(100, 100));
    // What SDL makes up from touches, and touches made up from the mouse, are dropped.
    EXPECT_TRUE(input.Handle(MouseButton(true, 10, 10, SDL_TOUCH_MOUSEID)));
    // True means the event was recognised as input, even though it leaves nothing in the queue.
    EXPECT_TRUE(input.Handle(MouseMotion(20, 20, SDL_TOUCH_MOUSEID)));
    EXPECT_TRUE(input.Handle(Finger(SDL_FINGERDOWN, 1, 0.5f, 0.5f, SDL_MOUSE_TOUCHID)));
    // Only the left button presses.
    input.Handle(MouseButton(true, 10, 10, 0, SDL_BUTTON_RIGHT));
    EXPECT_TRUE(input.TakePointerEvents().empty());

    input.Handle(Finger(SDL_FINGERDOWN, 100, 0.1f, 0.1f));
    input.Handle(Finger(SDL_FINGERDOWN, 200, 0.2f, 0.2f));
    input.Handle(Finger(SDL_FINGERMOTION, 200, 0.3f, 0.3f));
    input.Handle(Finger(SDL_FINGERMOTION, 200, 0.4f, 0.4f));  // merged with the move before
    input.Handle(Finger(SDL_FINGERMOTION, 100, 0.5f, 0.5f));
    input.Handle(Finger(SDL_FINGERUP, 100, 0.5f, 0.5f));
    input.Handle(Finger(SDL_FINGERDOWN, 300, 0.6f, 0.6f));    // takes the freed id 0
    input.Handle(Finger(SDL_FINGERMOTION, 999, 0.6f, 0.6f));  // never went down
    input.Handle(MouseButton(true, 50, 50));
    input.Handle(MouseMotion(60, 50));
    input.Handle(MouseButton(false, 60, 50));
    const auto events = input.TakePointerEvents();
    // Eleven calls give nine events: the second move of finger 200 replaces its first, and finger
    // 999 is ignored.
    ASSERT_EQ(events.size(), 9u);
    ExpectEvent(events[0], PointerAction::Down, 0, {10, 90});
    ExpectEvent(events[1], PointerAction::Down, 1, {20, 80});
    ExpectEvent(events[2], PointerAction::Move, 1, {40, 60});
    ExpectEvent(events[3], PointerAction::Move, 0, {50, 50});
    ExpectEvent(events[4], PointerAction::Up, 0, {50, 50});
    ExpectEvent(events[5], PointerAction::Down, 0, {60, 40});
    ExpectEvent(events[6], PointerAction::Down, PointerInput::kMouse, {50.5f, 49.5f});
    ExpectEvent(events[7], PointerAction::Move, PointerInput::kMouse, {60.5f, 49.5f});
    ExpectEvent(events[8], PointerAction::Up, PointerInput::kMouse, {60.5f, 49.5f});
    // Fingers 200 and 300 are still on the glass; only finger 100 was lifted.
    EXPECT_EQ(input.FingersDown(), 2);

    // Losing focus ends what is held without a click.
    input.Handle(MouseButton(true, 5, 5));
    // Takes the mouse press out of the queue, so that what follows holds the cancels alone.
    input.TakePointerEvents();
    input.CancelAll();
    const auto cancels = input.TakePointerEvents();
    ASSERT_EQ(cancels.size(), 3u);
    ExpectEvent(cancels[0], PointerAction::Cancel, PointerInput::kMouse, {5.5f, 94.5f});
    // A cancel carries the pointer's last known place: finger 200 had moved to (0.4, 0.4), which
    // is {40, 60}. The mouse comes first, then the fingers in the order they went down, so id 1
    // precedes id 0.
    ExpectEvent(cancels[1], PointerAction::Cancel, 1, {40, 60});
    ExpectEvent(cancels[2], PointerAction::Cancel, 0, {60, 40});
    EXPECT_EQ(input.FingersDown(), 0);
    EXPECT_FALSE(input.MouseDown());
}

TEST(SdlInputTest, EscapeAndTheBackKeyAreTheBackButton) {
    SdlInput input;
    EXPECT_TRUE(input.Handle(Key(SDLK_ESCAPE)));
    EXPECT_TRUE(input.Handle(Key(SDLK_AC_BACK)));
    EXPECT_FALSE(input.Handle(Key(SDLK_ESCAPE, 1)));  // held down: one press
    EXPECT_FALSE(input.Handle(Key(SDLK_a)));
    EXPECT_EQ(input.TakeBackPresses(), 2);
    // Taking the count also clears it, so a press is reported once.
    EXPECT_EQ(input.TakeBackPresses(), 0);
}

class SdlInputDispatchTest : public Testing::UiFixture {};

TEST_F(SdlInputDispatchTest, AClickThroughTheBarsReachesTheButtonUnderIt) {
    // A 1080 x 960 window: the game area is 540 x 960 from x 270.
    Screen::SetResolution(540, 960);
    Canvas* canvas = MakeCanvas();
    Image* image = MakeBox("Button", canvas, {0, 0}, {200, 200});  // game pixels 220..320 x 430..530
    int clicks = 0;
    image->GetGameObject()->AddComponent<Button>()->OnClick().AddListener([&] { ++clicks; });
    int backs = 0;
    HostEvents::Get().BackPressed().Add([&] { ++backs; });

    SdlInput input;
    input.SetMapping(1080, 960, Letterbox::Fit(1080, 960));
    // Maps to (540.5 - 270, 960 - 480.5) = (270.5, 479.5), inside the button. The later click at x
    // 100 maps to -169.5, outside the game area, and must not count.
    input.Handle(MouseButton(true, 540, 480));
    input.Handle(MouseButton(false, 540, 480));
    input.Handle(MouseButton(true, 100, 480));  // in the left bar
    input.Handle(MouseButton(false, 100, 480));
    input.Handle(Key(SDLK_ESCAPE));
    input.Flush();
    EXPECT_EQ(backs, 0);  // heard in the next frame's input phase
    Frames(1);
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(backs, 1);
    // A second frame proves that the back press was used up and is not raised again.
    Frames(1);
    EXPECT_EQ(backs, 1);
}

}  // namespace
