/*
 * Boots the application on the logo scene and follows which scenes are loaded until the start-up
 * scene arrives or proves unreachable. The tests write the project settings, and in some cases the
 * stored agreement, before Boot, so that the boot finds them in place. After that they step frames
 * through the host and look at the loaded scenes, the opened links, the stored preferences and the
 * log. The logo scene stays loaded until there is a scene to replace it.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/ui/Text.h"
#include "framework/services/BootPresentationAssets.h"
#include "framework/services/UserAgreementController.h"
#include "tests/framework/services/BootPresentationFixture.h"

using namespace BrelFramework::Fw;
using namespace Engine;

namespace {

constexpr const char* Logo = BootPresentationAssets::LogoScene;
constexpr const char* Agreement = BootPresentationAssets::UserAgreementScene;

class BootPresentationTest : public Testing::BootPresentationFixture {
protected:
    // The screen point of the link in the agreement's link line.
    Vector3 LinkPoint() {
        GameObject* go = GameObject::Find("PolicyLink");
        const Text* text = go ? go->GetComponent<Text>() : nullptr;
        // A missing object or text gives the zero point, so a broken scene fails at the later URL
        // check and not on a null pointer.
        if (!text) return {};
        for (const TextRun& run : text->Layout().runs)
            if (run.link >= 0) {
                const Rect box = run.Box();
                // The run's box is in the text's local space, so its centre has to go through the
                // transform before it can be tapped.
                return go->GetTransform()->TransformPoint({box.x + box.width * 0.5f, box.y + box.height * 0.5f, 0});
            }
        return {};
    }
};

TEST_F(BootPresentationTest, FirstStartShowsTheLogoThenTheAgreementOnceThenTheStartupScene) {
    WriteProjectSettings(Managers(), Logo, Startup);
    ASSERT_NE(Boot(), nullptr) << Context::BootError();
    ASSERT_TRUE(host->RunUntil([] { return Loaded(Logo); }, 10));

    // The logo plays its 3 s; the agreement comes over its cover, and the start-up scene waits for it.
    EXPECT_TRUE(host->RunUntil([] { return Loaded(Agreement); }, 240));
    EXPECT_GE(Time::TimeAsDouble(), 3.02);
    // Half a second at 1/60 s a frame gives a start-up scene that does not wait the chance to show
    // itself.
    Frames(30);
    EXPECT_FALSE(Loaded(Startup));
    EXPECT_TRUE(Loaded(Logo));
    EXPECT_FALSE(UserAgreementController::IsAgreed());

    TapAt(LinkPoint());
    const auto& urls = Application::OpenedUrls();
    EXPECT_NE(std::find(urls.begin(), urls.end(), PolicyUrl), urls.end());
    EXPECT_TRUE(Loaded(Agreement)) << "reading the policy does not agree to it";

    Tap("AgreeButton");
    EXPECT_TRUE(OnDisk()->GetBool(PrefsKeys::PrivacyPolicyAgreed)) << "in the file at once, not at some later save";
    EXPECT_TRUE(host->RunUntil([] { return Loaded(Startup); }, 30));
    EXPECT_FALSE(Loaded(Agreement));
    EXPECT_FALSE(Loaded(Logo));
    EXPECT_EQ(log.Count(LogLevel::Error), 0);
}

TEST_F(BootPresentationTest, AnAgreedPolicyIsNeverAskedAgain) {
    StoredAgreement();
    WriteProjectSettings(Managers(), Logo, Startup);
    ASSERT_NE(Boot(), nullptr) << Context::BootError();
    // Noted at each poll, because looking only at the end would miss an agreement that came and
    // went.
    bool asked = false;
    EXPECT_TRUE(host->RunUntil(
        [&] {
            asked = asked || Loaded(Agreement);
            return Loaded(Startup);
        },
        400));
    EXPECT_FALSE(asked);
    EXPECT_FALSE(Loaded(Logo));
}

// LoadScene removes every scene before it adds the new one: without a scene to go to, the logo must stay.
TEST_F(BootPresentationTest, WithoutAStartupSceneTheLogoStaysAndTheReasonIsLogged) {
    StoredAgreement();
    WriteProjectSettings(Managers(), Logo, "");
    ASSERT_NE(Boot(), nullptr) << Context::BootError();
    // Five seconds at 1/60 s a frame, well past the logo's end at about 3 s.
    Frames(300);
    EXPECT_TRUE(Loaded(Logo));
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "No start-up scene is set"));
    EXPECT_EQ(log.Count(LogLevel::Error), 0);
}

TEST_F(BootPresentationTest, AnUnknownStartupSceneLeavesTheLogoUp) {
    StoredAgreement();
    WriteProjectSettings(Managers(), Logo, "Nowhere");
    ASSERT_NE(Boot(), nullptr) << Context::BootError();
    Frames(300);
    EXPECT_TRUE(Loaded(Logo));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "'Nowhere' is not in the asset catalogue"));
}

}  // namespace
