// The store's bin for empty delivery boxes: it glows while looked at,
// swallows an empty box thrown at it and has it forgotten by the store saver,
// refuses a box that still holds units, and lets boxes be while the player
// looks elsewhere.

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "forecourt/Trash.h"
#include "frame/MessageSystem.h"
#include "platform/graphics/camera.h"
#include "platform/physics/collider.h"
#include "platform/physics/collision.h"
#include "platform/physics/rigidbody.h"
#include "platform/ui/text.h"
#include "store/Box.h"
#include "store/GameStateSaver.h"
#include "store/InputManager.h"
#include "support/engine_test.h"

namespace rs::testing {
namespace {

bool Holds(const GameStateSaver& saver, const Ref<Box>& box) {
    return std::find(saver.Boxes.begin(), saver.Boxes.end(), box) != saver.Boxes.end();
}

// A camera at the bin's height looking along +z at the bin, 2.5 m ahead; the
// store's input hub (its fields only) holds the camera.
class StoreBinTest : public EngineTest {
  protected:
    static constexpr Vec3 kBinAt{0, 0.5f, 2.5f};

    StoreBinTest() {
        Engine::BuildScope build;
        GameObject& eye = make("Eye");
        eye.transform().setPosition({0, 0.5f, 0});
        camera = &eye.AddComponent<Camera>();
        GameObject& hub = make("InputManager");
        hub.SetActive(false);
        InputManager& input = hub.AddComponent<InputManager>();
        input.sceneCamera = camera;
        InputManager::instance = &input;

        GameObject& log = make("MessageLog");
        GameObject& messagesAt = make("MessageSystem");
        auto& messages = messagesAt.AddComponent<MessageSystem>();
        messages.c_MessageLog = &log;
        messages.t_MessageLog = message = &log.AddComponent<Text>();
        MessageSystem::instance = &messages;

        GameObject& binAt = make("StoreBin");
        binAt.transform().setPosition(kBinAt);
        binAt.AddComponent<BoxCollider>();
        bin = &binAt.AddComponent<Trash>();
        // The store saver's list only: it restores no store here.
        GameObject& saverAt = make("GameStateSaver");
        saverAt.SetActive(false);
        saver = &saverAt.AddComponent<GameStateSaver>();
        GameStateSaver::instance = saver;
    }

    // A delivery box falling onto the bin's lid from above, already saved.
    Box& DropBox(int units) {
        Engine::BuildScope build;
        GameObject& thrown = make("DeliveryBox");
        thrown.transform().setPosition(kBinAt + Vec3(0, 1.5f, 0));
        thrown.transform().setLocalScale(Vec3(0.4f));
        thrown.AddComponent<BoxCollider>();
        thrown.AddComponent<Rigidbody>();
        Box& box = thrown.AddComponent<Box>();
        box.itemsAvailable = units;
        saver->Boxes.emplace_back(&box);
        return box;
    }

    template <class Pred>
    bool RunUntil(Pred done, double limit) {
        for (double waited = 0; !done(); waited += 1.0 / 60) {
            if (waited > limit)
                return false;
            runFrames(1);
        }
        return true;
    }

    void LookAway() { camera->transform().setRotation(QuatFromEuler({0, 90, 0})); }

    Camera* camera = nullptr;
    Text* message = nullptr;
    Trash* bin = nullptr;
    GameStateSaver* saver = nullptr;
};

TEST_F(StoreBinTest, should_glow_only_while_the_player_looks_at_it) {
    runFrames(2);
    Outline* glow = bin->GetComponent<Outline>();
    ASSERT_NE(glow, nullptr);
    EXPECT_TRUE(bin->pointerOver());
    EXPECT_FLOAT_EQ(glow->width, 10);
    LookAway();
    runFrames(2);
    EXPECT_FALSE(bin->pointerOver());
    EXPECT_FLOAT_EQ(glow->width, 0);
}

TEST_F(StoreBinTest, should_swallow_an_empty_box_and_have_it_forgotten_a_second_after_it_is_gone) {
    Ref<Box> box = &DropBox(0);
    // The box falls onto the lid; from then on it shrinks.
    ASSERT_TRUE(RunUntil([&] { return box && box->transform().localScale().x < 0.4f; }, 2));
    const float startDistance = glm::distance(box->transform().position(), kBinAt);
    runFor(0.3);
    ASSERT_TRUE(box);
    EXPECT_LT(box->transform().localScale().x, 0.4f * 0.5f);
    EXPECT_LT(glm::distance(box->transform().position(), kBinAt), startDistance * 0.5f)
        << "the box moves into the bin";
    runFor(2.6);
    EXPECT_TRUE(box) << "removed 3 s after it hit the bin, not sooner";
    runFor(0.2);
    EXPECT_FALSE(box);
    runFor(0.8);
    EXPECT_TRUE(Holds(*saver, box)) << "still saved until a second after it is gone";
    runFor(0.2);
    EXPECT_FALSE(Holds(*saver, box));
    EXPECT_EQ(message->text(), "");
}

TEST_F(StoreBinTest, should_refuse_a_box_with_units_and_leave_it_be) {
    Ref<Box> box = &DropBox(3);
    runFor(5);
    EXPECT_EQ(message->text(), "there are products in that box");
    ASSERT_TRUE(box);
    EXPECT_FLOAT_EQ(box->transform().localScale().x, 0.4f);
    EXPECT_TRUE(Holds(*saver, box));
}

TEST_F(StoreBinTest, should_let_a_box_be_while_the_player_looks_elsewhere) {
    LookAway();
    Ref<Box> box = &DropBox(0);
    runFor(5);
    ASSERT_TRUE(box);
    EXPECT_FLOAT_EQ(box->transform().localScale().x, 0.4f);
    EXPECT_TRUE(Holds(*saver, box));
}

TEST_F(StoreBinTest, should_swallow_a_box_that_hits_it_again_only_once) {
    runFrames(2);
    Box& box = DropBox(0);
    Collision hit;
    hit.collider = box.GetComponent<BoxCollider>();
    bin->OnCollisionEnter(hit);
    bin->OnCollisionEnter(hit);
    Ref<Box> thrown = &box;
    runFor(4.5);
    EXPECT_FALSE(thrown);
    EXPECT_FALSE(Holds(*saver, thrown));
}

TEST_F(StoreBinTest, should_still_swallow_a_box_where_the_store_keeps_no_saved_boxes) {
    Ref<Box> box = &DropBox(0);
    Destroy(saver->gameObject());
    runFor(5);
    EXPECT_FALSE(box);
}

}  // namespace
}  // namespace rs::testing
