/*
 * Checks what GameObject::Instantiate copies and where the references in the copy point.
 * Components are duplicated through their copy constructors; a Ref to something inside the copied
 * tree is redirected to its counterpart in the copy, and one to the outside is left alone. A test
 * typically builds a template, whose components never wake, instantiates it and compares pointers
 * by position in the two trees. Spawner::spawnFrom is state shared by all Spawners and has to be
 * null again after use.
 */
#include <gtest/gtest.h>

#include "engine/core/BlockPool.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Scene.h"
#include "support/EngineFixture.h"

using namespace Engine;

namespace {

// The count is an ordinary member and is copied with the rest. A template's Label stays at 0, so a
// copy that woke once reads 1; a copy of a live Label would start from the count already reached.
class Label : public Component {
public:
    std::string text;
    int awakeCount = 0;
    void Awake() override { ++awakeCount; }
};

// A view with serialised references: to its own child, to a component in the tree, and to something outside.
class CardViewish : public Component {
public:
    Ref<GameObject> frame;
    Ref<Label> title;
    Ref<Label> outside;
    // References held in a vector must be redirected too, not only those that are direct members.
    std::vector<Ref<Transform>> slots;
    int value = 0;
};

// The deleted copy constructor is what makes this component uncopyable. Declaring it suppresses
// the implicit default constructor, which AddComponent needs, so that one is restated.
class NoCopy : public Component {
public:
    NoCopy() = default;
    NoCopy(const NoCopy&) = delete;
};

// Its copy makes another object from a template before it copies its reference (as an Awake that spawns, but
// while the tree around it is still being copied).
class Spawner : public Component {
public:
    // Static because a copy constructor receives nothing but its source. While it is null, copying
    // a Spawner makes no further object.
    static inline const GameObject* spawnFrom = nullptr;
    Ref<Label> label;
    Ref<GameObject> spawned;
    Spawner() = default;
    // The order of the two steps is the point: label is copied after the nested Instantiate has
    // come and gone, so the redirections of the outer copy must be in force again by then. The
    // source's spawned is deliberately not copied and stays empty when nothing is spawned.
    Spawner(const Spawner& other) : Component(other) {
        if (spawnFrom) spawned = GameObject::Instantiate(spawnFrom);
        label = other.label;
    }
};

class InstantiateTest : public Testing::EngineFixture {};

TEST_F(InstantiateTest, CopiesTreeAndRedirectsInternalReferences) {
    // Lives in the scene and not under the template, so a reference to it has no counterpart in
    // the copy.
    Label* external = GameObject::Create("External")->AddComponent<Label>();

    GameObject* prefab = GameObject::CreateTemplate("Card", /*rect=*/true);
    GameObject* frame = GameObject::CreateUI("Frame", prefab->GetTransform());
    GameObject* titleObj = GameObject::CreateUI("Title", frame->GetTransform());
    Label* title = titleObj->AddComponent<Label>();
    title->text = "Sword";
    auto* view = prefab->AddComponent<CardViewish>();
    view->frame = frame;
    view->title = title;
    view->outside = external;
    // One slot points to a child and the other to a grandchild, so redirection is tried at two
    // depths.
    view->slots = {frame->GetTransform(), titleObj->GetTransform()};
    view->value = 7;
    prefab->GetRectTransform()->SetAnchoredPosition({10, 20});
    EXPECT_EQ(title->awakeCount, 0) << "templates never wake";

    GameObject* copy = GameObject::Instantiate(prefab);
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->Name(), "Card(Clone)");
    EXPECT_FALSE(copy->IsTemplate());
    EXPECT_EQ(copy->GetScene(), runtime->ActiveScene());
    auto* v = copy->GetComponent<CardViewish>();
    ASSERT_NE(v, nullptr);
    EXPECT_EQ(v->value, 7);
    EXPECT_NE(v->frame.Get(), frame);
    // The counterpart is found by position: child 0 of the copy is the copied Frame, and child 0
    // of that the copied Title.
    EXPECT_EQ(v->frame.Get(), copy->GetTransform()->GetChild(0)->GetGameObject());
    EXPECT_EQ(v->title.Get(), v->frame->GetTransform()->GetChild(0)->GetGameObject()->GetComponent<Label>());
    EXPECT_EQ(v->title->text, "Sword");
    // No frame has run since the copy was made, so Awake came within Instantiate itself.
    EXPECT_EQ(v->title->awakeCount, 1);
    EXPECT_EQ(v->outside.Get(), external) << "references outside the tree stay";
    ASSERT_EQ(v->slots.size(), 2u);
    EXPECT_EQ(v->slots[1].Get(), v->title->GetTransform());
    EXPECT_EQ(copy->GetRectTransform()->AnchoredPosition(), (Vector2{10, 20}));
    // Waking the copy must not touch the count of its source.
    EXPECT_EQ(title->awakeCount, 0);

    // The template keeps its own references.
    EXPECT_EQ(view->title.Get(), title);
}

// A shot made, destroyed and made again takes back the memory of the one that went; what still points at the old
// one reads as gone, though the new one sits where it was, and the new one's own references point at itself.
TEST_F(InstantiateTest, ACloneMadeAgainInTheMemoryOfADestroyedOneLeavesOldRefsGone) {
    GameObject* prefab = GameObject::CreateTemplate("Shot");
    GameObject* trail = GameObject::Create("Trail", prefab->GetTransform());
    auto* view = prefab->AddComponent<CardViewish>();
    view->frame = trail;
    view->title = trail->AddComponent<Label>();

    GameObject* first = GameObject::Instantiate(prefab);
    // Kept as a bare address for comparison, since the object behind it is gone after the frames
    // below.
    const void* firstAt = first;
    Ref<GameObject> oldShot = first;
    Ref<Label> oldLabel = first->GetComponent<CardViewish>()->title;
    // Shows that the reference held something at first, so that its later emptiness is due to the
    // destroy and not to a failed copy.
    ASSERT_TRUE(oldLabel);
    Object::Destroy(first);
    Frames(2);  // gone at the end of the first frame, its memory given back at the end of the next
    ASSERT_FALSE(oldShot);

    GameObject* second = GameObject::Instantiate(prefab);
    // Only the address check depends on the pool. When blocks go to the heap the new clone may lie
    // anywhere, and all that follows must hold there too.
    if (!Engine::BlockPool::kPassThrough) {
        EXPECT_EQ(static_cast<const void*>(second), firstAt) << "the freed block is taken again";
    }
    EXPECT_FALSE(oldShot);
    EXPECT_EQ(oldShot.Get(), nullptr);
    // A comparison by address alone would call these two equal, as the new clone can sit exactly
    // where the old one was.
    EXPECT_FALSE(oldShot == second);
    EXPECT_FALSE(oldLabel);
    // Get() answers null for a destroyed target, while access through the arrow throws.
    EXPECT_THROW((void)oldLabel->text, MissingReferenceException);
    auto* v = second->GetComponent<CardViewish>();
    ASSERT_NE(v, nullptr);
    EXPECT_EQ(v->frame.Get(), second->GetTransform()->GetChild(0)->GetGameObject());
    EXPECT_EQ(v->title.Get(), v->frame->GetComponent<Label>());
    // The template has now been copied twice and its own reference must still lead to its own
    // child.
    EXPECT_EQ(view->title.Get(), trail->GetComponent<Label>()) << "the template keeps its own";
}

// An Instantiate inside another's copying has its own redirections: the outer tree's references still land in
// the outer copy, and the inner copy's in the inner one.
TEST_F(InstantiateTest, AnInstantiateWithinACopyKeepsBothTreesReferences) {
    GameObject* inner = GameObject::CreateTemplate("Spark");
    GameObject* innerChild = GameObject::Create("Glow", inner->GetTransform());
    auto* innerView = inner->AddComponent<CardViewish>();
    // The inner template needs an internal reference of its own, or nothing would show whether the
    // inner copy was redirected.
    innerView->title = innerChild->AddComponent<Label>();

    GameObject* outer = GameObject::CreateTemplate("Enemy");
    GameObject* body = GameObject::Create("Body", outer->GetTransform());
    auto* spawner = outer->AddComponent<Spawner>();
    spawner->label = body->AddComponent<Label>();
    auto* bodyView = body->AddComponent<CardViewish>();
    // A reference from a child up to the root, so redirection is tried against the direction of
    // the tree as well.
    bodyView->frame = outer;

    // Set just around the one call. The Spawner added above came from its default constructor and
    // was not affected; left set, the pointer would make any later copy of a Spawner spawn again.
    Spawner::spawnFrom = inner;
    GameObject* copy = GameObject::Instantiate(outer);
    Spawner::spawnFrom = nullptr;

    auto* s = copy->GetComponent<Spawner>();
    ASSERT_NE(s, nullptr);
    GameObject* copyBody = copy->GetTransform()->GetChild(0)->GetGameObject();
    // Fails if the nested call drops or replaces the outer redirections, because this reference
    // was copied after it returned.
    EXPECT_EQ(s->label.Get(), copyBody->GetComponent<Label>());
    EXPECT_EQ(copyBody->GetComponent<CardViewish>()->frame.Get(), copy);
    // The nested object must exist before it is examined, since the arrow on an empty Ref throws.
    ASSERT_TRUE(s->spawned);
    auto* sparkView = s->spawned->GetComponent<CardViewish>();
    ASSERT_NE(sparkView, nullptr);
    // The inner copy's reference must lead to its own Glow, neither to the template's nor into the
    // outer tree.
    EXPECT_EQ(sparkView->title.Get(), s->spawned->GetTransform()->GetChild(0)->GetGameObject()->GetComponent<Label>());
    EXPECT_EQ(s->spawned->Name(), "Spark(Clone)");
    EXPECT_EQ(copy->Name(), "Enemy(Clone)");
}

TEST_F(InstantiateTest, ComponentOverloadReturnsTheCopysComponent) {
    GameObject* prefab = GameObject::CreateTemplate("Enemy");
    prefab->AddComponent<Label>();
    auto* view = prefab->AddComponent<CardViewish>();
    Transform* parent = GameObject::Create("Root")->GetTransform();
    // Given a component, the call copies the whole object that carries it and returns the matching
    // component of the copy. A Label was added first, so returning whatever was added first would
    // not do.
    CardViewish* copy = GameObject::Instantiate(view, parent);
    ASSERT_NE(copy, nullptr);
    EXPECT_NE(copy, view);
    EXPECT_EQ(copy->GetTransform()->Parent(), parent);
}

TEST_F(InstantiateTest, ParentKeepsTemplateLocalPlacementUnlessWorldStays) {
    GameObject* prefab = GameObject::CreateTemplate("P");
    prefab->GetTransform()->SetLocalPosition({1, 2, 0});
    GameObject* parent = GameObject::Create("Parent");
    parent->GetTransform()->SetLocalPosition({100, 0, 0});

    // With false the template's local position is kept, so the parent's offset is added: 100 + 1
    // gives x = 101 in the world.
    GameObject* local = GameObject::Instantiate(prefab, parent->GetTransform(), false);
    EXPECT_EQ(local->GetTransform()->LocalPosition(), (Vector3{1, 2, 0}));
    EXPECT_EQ(local->GetTransform()->Position(), (Vector3{101, 2, 0}));

    // With true the world position is kept, and the local one is worked out from it: 1 - 100 gives
    // x = -99. The parent is neither rotated nor scaled, so plain subtraction is enough.
    GameObject* world = GameObject::Instantiate(prefab, parent->GetTransform(), true);
    EXPECT_EQ(world->GetTransform()->Position(), (Vector3{1, 2, 0}));
    EXPECT_EQ(world->GetTransform()->LocalPosition(), (Vector3{-99, 2, 0}));
}

TEST_F(InstantiateTest, InactiveTemplateCopiesStayAsleepUntilActivated) {
    GameObject* prefab = GameObject::CreateTemplate("P");
    // The inactive state is part of what is copied, so the clone starts inactive and its Label
    // does not wake.
    prefab->SetActive(false);
    prefab->AddComponent<Label>();
    GameObject* copy = GameObject::Instantiate(prefab);
    auto* label = copy->GetComponent<Label>();
    EXPECT_EQ(label->awakeCount, 0);
    // Awake runs within SetActive; no frame is needed.
    copy->SetActive(true);
    EXPECT_EQ(label->awakeCount, 1);
}

TEST_F(InstantiateTest, LiveObjectCanBeCopiedAndUncopyableComponentsAreReported) {
    GameObject* live = GameObject::Create("Live");
    live->AddComponent<Label>()->text = "x";
    live->AddComponent<NoCopy>();
    // One uncopyable component does not stop the copy: it is left out and reported in the log, and
    // the others arrive with their data.
    GameObject* copy = GameObject::Instantiate(live);
    EXPECT_EQ(copy->GetComponent<Label>()->text, "x");
    EXPECT_EQ(copy->GetComponent<NoCopy>(), nullptr);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "cannot be copied"));
}

TEST_F(InstantiateTest, ComponentLookupsAcrossTheTree) {
    // Not derived from Component, so the lookups and the Ref below must reach it across to a
    // second base of the component found.
    struct IDamageable {
        virtual ~IDamageable() = default;
        virtual int Hp() const = 0;
    };
    struct Enemy : Component, IDamageable {
        int Hp() const override { return 3; }
    };
    GameObject* root = GameObject::Create("Root");
    GameObject* mid = GameObject::Create("Mid", root->GetTransform());
    GameObject* leaf = GameObject::Create("Leaf", mid->GetTransform());
    leaf->AddComponent<Enemy>();
    GameObject* hidden = GameObject::Create("Hidden", root->GetTransform());
    hidden->AddComponent<Enemy>();
    hidden->SetActive(false);

    EXPECT_NE(root->GetComponentInChildren<IDamageable>(), nullptr);
    // The inactive object is passed over by default, leaving the Enemy on the leaf; passing true
    // counts both.
    EXPECT_EQ(root->GetComponentsInChildren<Enemy>().size(), 1u);
    EXPECT_EQ(root->GetComponentsInChildren<Enemy>(true).size(), 2u);
    // The search upwards begins with the object itself, so the leaf's own Transform is the answer.
    EXPECT_EQ(leaf->GetComponentInParent<Transform>(), leaf->GetTransform());
    // The Enemy sits below mid, and this search never looks down.
    EXPECT_EQ(mid->GetComponentInParent<Enemy>(), nullptr);
    Ref<IDamageable> d = leaf->GetComponent<IDamageable>();
    EXPECT_EQ(d->Hp(), 3);
    // Takes effect at once, so the reference reads as gone without a frame in between.
    Object::DestroyImmediate(leaf);
    EXPECT_FALSE(d);
}

}  // namespace

// Copies share their names with the template (a fight makes the same few again and again); renaming one object
// renames only it, and a renamed template's later copies take its new name.
TEST_F(InstantiateTest, CopiesNamesFollowTheTemplateAndRenameAlone) {
    GameObject* prefab = GameObject::CreateTemplate("EnemyAttack/Fireball", /*rect=*/true);
    GameObject::CreateUI("A child with a long name", prefab->GetTransform());
    GameObject* first = GameObject::Instantiate(prefab);
    GameObject* second = GameObject::Instantiate(prefab);
    EXPECT_EQ(first->Name(), "EnemyAttack/Fireball(Clone)");
    EXPECT_EQ(second->Name(), "EnemyAttack/Fireball(Clone)");
    ASSERT_EQ(first->GetTransform()->ChildCount(), 1);
    EXPECT_EQ(first->GetTransform()->GetChild(0)->GetGameObject()->Name(), "A child with a long name");

    first->SetName("Renamed");
    // An empty string is a name like any other and must read back as empty, not fall back to the
    // name shared with the template.
    first->GetTransform()->GetChild(0)->GetGameObject()->SetName("");
    EXPECT_EQ(first->Name(), "Renamed");
    EXPECT_EQ(second->Name(), "EnemyAttack/Fireball(Clone)");
    EXPECT_EQ(first->GetTransform()->GetChild(0)->GetGameObject()->Name(), "");
    EXPECT_EQ(second->GetTransform()->GetChild(0)->GetGameObject()->Name(), "A child with a long name");

    prefab->SetName("EnemyAttack/Rock");
    // The new name applies to copies made from now on; the last check shows that an earlier one
    // keeps the old.
    EXPECT_EQ(GameObject::Instantiate(prefab)->Name(), "EnemyAttack/Rock(Clone)");
    // A clone that was renamed is itself the source here, and the suffix is added to its present
    // name.
    EXPECT_EQ(GameObject::Instantiate(first)->Name(), "Renamed(Clone)");
    EXPECT_EQ(second->Name(), "EnemyAttack/Fireball(Clone)");
}
