// A component found by one of its types is the component a dynamic_cast finds, the first time a
// kind of component is asked about and every time after: with its part of that type placed after
// other bases, among components of many other kinds, and for types nothing derives from.

#include <gtest/gtest.h>

#include <thread>
#include <vector>

#include "platform/game_object.h"
#include "support/engine_test.h"

namespace rs {
namespace {

using testing::EngineTest;

// A part of a component placed after its first base, so it sits away from the component's start.
class Tinted {
  public:
    virtual ~Tinted() = default;
    int tint = 7;
};
class Lit : public Behaviour {};
class Lamp final : public Lit, public Tinted {};
class Sign : public Behaviour, public Tinted {};
class Board final : public Sign {};
class Plain final : public Behaviour {};
// Asked about only by the threads' test, so its answers are first kept there.
class Glowing {
  public:
    virtual ~Glowing() = default;
};
class Neon final : public Sign, public Glowing {};

template <class T>
std::vector<T*> Cast(const GameObject& object) {
    std::vector<T*> cast;
    for (const auto& component : object.components())
        cast.push_back(dynamic_cast<T*>(component.get()));
    return cast;
}

template <class T>
std::vector<T*> Found(const GameObject& object) {
    std::vector<T*> found;
    for (const auto& component : object.components())
        found.push_back(detail::ComponentAs<T>(component.get()));
    return found;
}

using ComponentCastTest = EngineTest;

TEST_F(ComponentCastTest, finds_what_a_dynamic_cast_finds_each_time_it_is_asked) {
    GameObject& first = GameObject::Create("first");
    first.AddComponent<Lamp>();
    first.AddComponent<Plain>();
    first.AddComponent<Board>();
    GameObject& second = GameObject::Create("second");
    second.AddComponent<Board>();
    second.AddComponent<Sign>();
    second.AddComponent<Lamp>();
    for (int round = 0; round < 2; ++round) {
        for (const GameObject* object : {&first, &second}) {
            SCOPED_TRACE(object->name() + ", round " + std::to_string(round));
            EXPECT_EQ(Found<Tinted>(*object), Cast<Tinted>(*object));
            EXPECT_EQ(Found<Lit>(*object), Cast<Lit>(*object));
            EXPECT_EQ(Found<Lamp>(*object), Cast<Lamp>(*object));
            EXPECT_EQ(Found<Sign>(*object), Cast<Sign>(*object));
            EXPECT_EQ(Found<Board>(*object), Cast<Board>(*object));
            EXPECT_EQ(Found<Plain>(*object), Cast<Plain>(*object));
            EXPECT_EQ(Found<Behaviour>(*object), Cast<Behaviour>(*object));
        }
    }
    ASSERT_NE(second.GetComponent<Tinted>(), nullptr);
    EXPECT_EQ(second.GetComponent<Tinted>()->tint, 7);
    EXPECT_EQ(second.GetComponents<Tinted>().size(), 3u);
}

TEST_F(ComponentCastTest, threads_asking_at_once_share_the_answers_they_keep) {
    // The navigation bake's threads look components up while the game's thread does.
    GameObject& object = GameObject::Create("object");
    object.AddComponent<Neon>();
    object.AddComponent<Board>();
    object.AddComponent<Plain>();
    const std::vector<Glowing*> expected = Cast<Glowing>(object);
    std::vector<int> wrong(4, 0);
    std::vector<std::thread> threads;
    for (size_t t = 0; t < wrong.size(); ++t) {
        threads.emplace_back([&, t] {
            for (int round = 0; round < 200; ++round)
                wrong[t] += Found<Glowing>(object) != expected;
        });
    }
    for (std::thread& thread : threads)
        thread.join();
    EXPECT_EQ(wrong, std::vector<int>(4, 0));
}

}  // namespace
}  // namespace rs
