/*
 * Checks two kinds of asset reference: one that turns a template path into a component on that
 * template, and one that finds sprites by position or by name. The component tests work on the
 * engine's current asset system, where the fixture registers two templates, and they drive each
 * request by starting its task and running frames until it completes. Loaded and instantiated
 * handles count as references to the template, so the releases in the first test belong to the
 * counts checked after them. The sprite tests run without the fixture: they call OnEnable by hand,
 * because that call prepares the name lookup, and read warnings through a log capture.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/assets/AssetSystem.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"
#include "game/services/ComponentReference.h"
#include "game/services/SpriteReference.h"
#include "support/EngineFixture.h"

namespace {

class Marker : public Engine::Component {};
class Other : public Engine::Component {};

class ComponentReferenceTest : public Testing::EngineFixture {
protected:
    // The EngineFixture base is constructed before this initializer runs, so Current() is asked
    // only after the base constructor has finished. Both templates differ in one point, the
    // Marker, which is what the validation tests tell apart.
    ComponentReferenceTest() : assets(Engine::AssetSystem::Current()) {
        assets.Catalog().AddTemplate("Templates/Marked", [] {
            Engine::GameObject* go = Engine::GameObject::CreateTemplate("Marked");
            go->AddComponent<Marker>();
            return go;
        });
        assets.Catalog().AddTemplate("Templates/Plain", [] { return Engine::GameObject::CreateTemplate("Plain"); });
    }
    // Takes the task by reference, so the caller keeps it in a named variable until the result is
    // out. The task makes progress only while the host runs frames, hence the loop with a limit
    // instead of a plain wait.
    template <class T>
    T Finish(Engine::Task<T>& task) {
        task.Start();
        host->RunUntil([&] { return task.IsCompleted(); }, 10);
        return task.GetResult();
    }
    Engine::AssetSystem& assets;
};

TEST_F(ComponentReferenceTest, InstantiatesAndLoadsYieldingTheComponent) {
    Engine::GameObject* parent = Engine::GameObject::Create("Parent");
    ComponentReference<Marker> reference("Templates/Marked");
    auto under = reference.InstantiateUnderParentAsync(parent->GetTransform(), false);
    ComponentHandle<Marker> instance = Finish(under);
    ASSERT_NE(instance.component, nullptr);
    EXPECT_FALSE(instance.component->GetGameObject()->IsTemplate());
    EXPECT_EQ(instance.component->GetGameObject()->GetTransform()->Parent(), parent->GetTransform());

    auto at = reference.InstantiateAtAsync({1, 2, 3}, Engine::Quaternion::Euler({0, 0, 90}), parent->GetTransform());
    ComponentHandle<Marker> placed = Finish(at);
    ASSERT_NE(placed.component, nullptr);
    Engine::Transform* t = placed.component->GetGameObject()->GetTransform();
    EXPECT_FLOAT_EQ(t->Position().y, 2.0f);
    // A quarter turn about z would give w = cos 45° = 0.7071, so 1.0 means the instance kept the
    // identity rotation although one was passed.
    EXPECT_FLOAT_EQ(t->Rotation().w, 1.0f) << "the rotation is not applied";

    auto load = reference.LoadComponentAsync();
    ComponentHandle<Marker> loaded = Finish(load);
    ASSERT_NE(loaded.component, nullptr);
    // Loading hands out the template's own component, unlike the two instantiate calls, whose
    // result belongs to a scene copy.
    EXPECT_TRUE(loaded.component->GetGameObject()->IsTemplate());
    EXPECT_TRUE(ComponentReference<Marker>::ValidateAsset(loaded.component->GetGameObject()));
    EXPECT_FALSE(ComponentReference<Other>::ValidateAsset(loaded.component->GetGameObject()));

    // Taken before the release and used below only as an address in the failure message; it must
    // not be dereferenced after the frame has run.
    Engine::GameObject* copy = instance.component->GetGameObject();
    ComponentReference<Marker>::ReleaseInstance(instance);
    // The child count is read after a frame, which gives the released object time to leave its
    // parent.
    Frames(1);
    // Two copies were put under the parent, so one child, the placed copy, remains.
    EXPECT_EQ(parent->GetTransform()->ChildCount(), 1) << "the released instance is gone: " << copy;
    ComponentReference<Marker>::ReleaseInstance(loaded);
    // Three handles were obtained (instance, placed, loaded) and two released: 3 - 2 = 1.
    EXPECT_EQ(assets.ReferenceCount("Templates/Marked"), 1) << "only the placed instance holds the template";
}

TEST_F(ComponentReferenceTest, ValidateAssetNeedsATemplateCarryingTheComponent) {
    auto plain = ComponentReference<Marker>("Templates/Plain").LoadComponentAsync();
    ComponentHandle<Marker> none = Finish(plain);
    // A template that lacks the component still completes its load; the missing component shows as
    // null in the handle, not as a failed task.
    EXPECT_EQ(none.component, nullptr);
    // Loaded as a plain GameObject because the handle above has no component from which the
    // template could be reached.
    Engine::GameObject* plainTemplate =
        assets.LoadAssetAsync<Engine::GameObject>("Templates/Plain").WaitForCompletion().get();
    EXPECT_FALSE(ComponentReference<Marker>::ValidateAsset(plainTemplate)) << "a template without the component";
    Engine::GameObject* live = Engine::GameObject::Create("Live");
    // The object does carry the Marker, so being a scene object is the one reason left for the
    // refusal.
    live->AddComponent<Marker>();
    EXPECT_FALSE(ComponentReference<Marker>::ValidateAsset(live)) << "a scene object, not an asset";
    auto sprite = Engine::Sprite::Create(Engine::Texture::FromPixels(1, 1, {0, 0, 0, 255}));
    EXPECT_FALSE(ComponentReference<Marker>::ValidateAsset(sprite.get()));
    // The cast gives the null a type, so the call is made with an object pointer and not with a
    // bare nullptr.
    EXPECT_FALSE(ComponentReference<Marker>::ValidateAsset(static_cast<const Engine::Object*>(nullptr)));
    // The text names a template that would pass, which shows that a path is not resolved here: the
    // asset itself has to be given.
    EXPECT_FALSE(ComponentReference<Marker>::ValidateAsset(std::string("Templates/Marked")));
}

std::shared_ptr<Engine::Sprite> NamedSprite(const std::string& name) {
    auto sprite = Engine::Sprite::Create(Engine::Texture::FromPixels(1, 1, {255, 255, 255, 255}));
    sprite->SetName(name);
    return sprite;
}

// Positions run from 1 to count - 1 on the zero-based list. With {a, b, b2}, 1 gives b and 2 gives
// b2, while 0 is refused, so a is reached by name alone.
TEST(SpriteReferenceTest, LooksUpByPositionFromOneAndByTheFirstOfEqualNames) {
    auto a = NamedSprite("a");
    auto b = NamedSprite("b");
    auto b2 = NamedSprite("b");
    SpriteReference ref;
    ref.SetSprites({a, b, b2});
    ref.OnEnable();
    Engine::LogCapture log;
    EXPECT_EQ(ref.GetSpriteAt(1), b);
    EXPECT_EQ(ref.GetSpriteAt(2), b2) << "count - 1 is the last";
    EXPECT_EQ(log.Count(Engine::LogLevel::Warning), 0);
    // One value below the range, a negative one and the count itself. Each miss must name its
    // index in a warning, and the log is cleared per round so that an earlier warning can't
    // satisfy a later check.
    for (int index : {0, -1, 3}) {
        log.Clear();
        EXPECT_EQ(ref.GetSpriteAt(index), nullptr) << index;
        EXPECT_TRUE(log.Contains(Engine::LogLevel::Warning, std::to_string(index))) << index;
    }
    EXPECT_EQ(ref.GetSprite("b"), b) << "the earlier of two equal names";
    EXPECT_EQ(ref.GetSprite("a"), a);
    log.Clear();
    EXPECT_EQ(ref.GetSprite(""), nullptr);
    EXPECT_EQ(ref.GetSprite("zzz"), nullptr);
    // One warning for each of the two misses above, the empty name and the unknown one.
    EXPECT_EQ(log.Count(Engine::LogLevel::Warning), 2);
    EXPECT_TRUE(log.Contains(Engine::LogLevel::Warning, "zzz"));
}

TEST(SpriteReferenceTest, TheNameLookupIsBuiltOnceAndOnlyWhilePlaying) {
    SpriteReference ref;
    ref.SetSprites({NamedSprite("a")});
    ref.OnEnable(false);
    Engine::LogCapture log;
    EXPECT_EQ(ref.GetSprite("a"), nullptr) << "not built outside play";
    ref.OnEnable();
    auto first = ref.GetSprite("a");
    ASSERT_NE(first, nullptr);
    // Replacing the sprites does not refresh the lookup, nor does the second enable: "a" is still
    // found and "c" is not.
    ref.SetSprites({NamedSprite("c")});
    ref.OnEnable();
    EXPECT_EQ(ref.GetSprite("a"), first) << "kept from the first enable";
    EXPECT_EQ(ref.GetSprite("c"), nullptr);
}

}  // namespace
