/*
 * Drives the settings screen with injected touches and follows each value through the live
 * service, the preferences in memory and the preferences on disk. A dragged volume reaches the
 * first two at once, but the disk only when the slider is released or the screen closes; the
 * vibration switch is stored straight away. Open() boots, sets the live values and only then
 * creates the screen, so that it has them to show. The last tests cover the support link: how the
 * application name is put into the address and which addresses may be opened.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

#include "engine/assets/AssetSystem.h"
#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/json/Json.h"
#include "engine/sdk/LocalReviewService.h"
#include "engine/sdk/SdkRegistry.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "framework/core/PlatformService.h"
#include "framework/core/SimpleAudioManager.h"
#include "framework/services/FrameworkLinks.h"
#include "framework/services/SettingController.h"
#include "tests/framework/services/BootPresentationFixture.h"

using namespace BrelFramework::Fw;
using namespace Engine;

namespace {

constexpr const char* kLicense = "Some library\nCopyright someone. Some License.";

class SettingControllerTest : public Testing::BootPresentationFixture {
protected:
    // The raw pointer is taken before the move, since the registry owns the service afterwards.
    // The local hides the member of the same name, hence this->.
    SettingControllerTest() {
        auto review = std::make_unique<Sdk::LocalReviewService>();
        this->review = review.get();
        Sdk::SdkRegistry::Get().Install(std::move(review));
        WriteAsset("text/Licenses.txt", kLicense);
        StoredAgreement();
        Json doc;
        // The space and the ampersand are there for the support link, where they must come out as
        // %20 and %26.
        doc["applicationName"] = "Vessin & Co";
        doc["startupScene"] = Startup;
        doc["managerSettings"]["_managers"] = Managers();
        WriteAsset("settings/ProjectSettings.json", DumpJson(doc, 2));
    }

    // Booted, at the start-up scene, with the master volume and the vibration switch as the player left them.
    void Open(float volume = 0.3f, bool vibration = false) {
        ASSERT_NE(Boot(), nullptr) << Context::BootError();
        ASSERT_TRUE(host->RunUntil([] { return Loaded(Startup); }, 10));
        audio = Context::Instance()->GetAudioManager();
        // Set before the screen is instantiated, so that its controls start from these values.
        // This alone writes no volume to disk, which the first test checks.
        audio->SetMasterVolume(volume);
        PlatformService::Haptics().SetEnabled(vibration);
        screen = AssetSystem::Current().InstantiateAsync(BootPresentationAssets::SettingScreenKey).WaitForCompletion();
        ASSERT_NE(screen, nullptr);
        Frames(20);  // past the pop-in
        controller = screen->GetComponent<SettingController>();
        ASSERT_NE(controller, nullptr);
    }
    Slider* VolumeSlider() const { return controller->_slider.Get(); }
    float MixerDecibels() const {
        // A start value no test expects: if GetFloat writes nothing, the comparison fails instead
        // of passing by chance.
        float db = 12345.0f;
        audio->Mixer()->GetFloat(AudioManagerBase::MasterVolumeParameter, db);
        return db;
    }
    // Takes the object's position as a screen point unchanged and shifts it sideways by dx, so
    // negative values lie towards the slider's low end.
    Vector2 ScreenPoint(const char* name, float dx = 0) const {
        const Vector3 p = GameObject::Find(name)->GetTransform()->Position();
        return {p.x + dx, p.y};
    }

    Sdk::LocalReviewService* review = nullptr;
    SimpleAudioManager* audio = nullptr;
    GameObject* screen = nullptr;
    SettingController* controller = nullptr;
};

TEST_F(SettingControllerTest, ShowsTheLicenceTheVolumeAndTheVibrationAsStored) {
    Open(0.3f, false);
    EXPECT_EQ(controller->_licenseText->GetText(), kLicense);
    EXPECT_FLOAT_EQ(VolumeSlider()->Value(), 0.3f);
    EXPECT_FALSE(controller->_vibrationToggle->IsOn());
    EXPECT_FLOAT_EQ(GameObject::Find("Fill")->GetComponent<Image>()->FillAmount(), 0.3f);
    EXPECT_FALSE(OnDisk()->HasKey(PrefsKeys::MasterVolume)) << "showing the volume stores nothing";
}

TEST_F(SettingControllerTest, ADraggedVolumeIsSavedOnceWhenTheSliderIsLetGo) {
    Open(0.3f);
    PointerInput::Inject(PointerAction::Down, 0, ScreenPoint("VolumeSlider", 100));
    Frames(1);
    // One frame for each move, so that every step is handled as a change of its own and would
    // reveal a save made during the drag.
    for (float dx : {0.0f, -120.0f, -260.0f, -400.0f}) {
        PointerInput::Inject(PointerAction::Move, 0, ScreenPoint("VolumeSlider", dx));
        Frames(1);
    }
    EXPECT_FLOAT_EQ(audio->MasterVolume(), 0.0f);
    // The logarithm of a volume of 0 has no finite value, so silence is expected at a floor of -80
    // dB.
    EXPECT_FLOAT_EQ(MixerDecibels(), -80.0f);
    EXPECT_FLOAT_EQ(PrefsStore::GetFloat(PrefsKeys::MasterVolume), 0.0f);
    Frames(5);
    EXPECT_FALSE(OnDisk()->HasKey(PrefsKeys::MasterVolume)) << "no save while the slider is held";

    PointerInput::Inject(PointerAction::Up, 0, ScreenPoint("VolumeSlider", -400));
    Frames(2);
    auto disk = OnDisk();
    // The expected value is 0, which a missing key could also read as, so the key itself is
    // asserted first.
    ASSERT_TRUE(disk->HasKey(PrefsKeys::MasterVolume));
    EXPECT_FLOAT_EQ(disk->GetFloat(PrefsKeys::MasterVolume), 0.0f);
}

TEST_F(SettingControllerTest, AVolumeChangeStillHeldWhenTheScreenClosesIsSaved) {
    Open(0.3f);
    // This far to the right the slider is at its maximum, so the 1.0 found on disk later cannot be
    // the 0.3 the screen opened with.
    PointerInput::Inject(PointerAction::Down, 0, ScreenPoint("VolumeSlider", 240));
    Frames(1);
    EXPECT_FLOAT_EQ(audio->MasterVolume(), 1.0f);
    // A second finger closes the screen while the first still holds the slider.
    PointerInput::Inject(PointerAction::Down, 1, ScreenPoint("CloseButton"));
    PointerInput::Inject(PointerAction::Up, 1, ScreenPoint("CloseButton"));
    // Taken before the frames that handle the close, because the raw screen pointer is of no use
    // once the object is destroyed.
    Ref<GameObject> screenRef = screen;
    Frames(2);
    EXPECT_EQ(screenRef.Get(), nullptr);
    EXPECT_FLOAT_EQ(OnDisk()->GetFloat(PrefsKeys::MasterVolume), 1.0f);
}

TEST_F(SettingControllerTest, TheVibrationSwitchIsStoredAtOnce) {
    // Opened with vibration on, so that the tap turns it off. As false may also be what a missing
    // key gives, HasKey is asserted before the value is read.
    Open(0.3f, true);
    ASSERT_TRUE(controller->_vibrationToggle->IsOn());
    Tap("VibrationSwitch");
    EXPECT_FALSE(PlatformService::Haptics().Enabled());
    auto disk = OnDisk();
    ASSERT_TRUE(disk->HasKey(PrefsKeys::HapticsEnabled));
    EXPECT_FALSE(disk->GetBool(PrefsKeys::HapticsEnabled));
}

TEST_F(SettingControllerTest, RateStartsTheReviewAndSupportOpensTheConfiguredPage) {
    Open();
    Tap("RateButton");
    Frames(5);
    EXPECT_EQ(review->RequestCount(), 1);

    Tap("SupportButton");
    const auto& urls = Application::OpenedUrls();
    ASSERT_FALSE(urls.empty());
    // Only the name is encoded: its ampersand becomes %26, while the one before "from" still
    // separates two parameters.
    EXPECT_EQ(urls.back(), "https://help.test/contact?app=Vessin%20%26%20Co&from=settings");
}

TEST(FrameworkLinksTest, TheApplicationNameIsPercentEncodedIntoEveryPlaceholder) {
    struct Case {
        const char* format;
        const char* name;
        const char* url;
    };
    // The cases cover a plain name, two placeholders with characters that would otherwise change
    // the path, query or fragment, an address with no placeholder, and a two-byte UTF-8 letter
    // encoded byte by byte as %C3%A9.
    for (const Case& c : {Case{"https://s.test/?app={0}", "Vessin", "https://s.test/?app=Vessin"},
                          Case{"https://s.test/{0}/{0}", "a/b?c#d", "https://s.test/a%2Fb%3Fc%23d/a%2Fb%3Fc%23d"},
                          Case{"https://s.test/", "Vessin", "https://s.test/"},
                          Case{"https://s.test/?n={0}", "\xC3\xA9", "https://s.test/?n=%C3%A9"}})
        EXPECT_EQ(FrameworkLinks::SupportUrl(c.format, c.name), c.url) << c.format;
}

class FrameworkLinksOpenTest : public Testing::EngineFixture {};

TEST_F(FrameworkLinksOpenTest, OnlyWebAddressesReachTheOpener) {
    EXPECT_TRUE(FrameworkLinks::Open("https://s.test/x"));
    // The scheme is compared without regard to case.
    EXPECT_TRUE(FrameworkLinks::Open("HTTP://s.test/x"));
    // Two other schemes, an empty string, an address with a space in it and text shaped like a
    // command-line option. Each refusal logs one error, which makes the five counted below, and
    // adds nothing to the two opened addresses.
    for (const char* bad : {"file:///etc/passwd", "javascript:alert(1)", "", "https://s.test/a b", "--help"})
        EXPECT_FALSE(FrameworkLinks::Open(bad)) << bad;
    EXPECT_EQ(Application::OpenedUrls().size(), 2u);
    EXPECT_EQ(log.Count(LogLevel::Error), 5);
}

}  // namespace
