#include <gtest/gtest.h>

#include "platform/graphics/graphics_world.h"
#include "platform/graphics/mesh_renderer.h"
#include "support/engine_test.h"

namespace rs {
namespace {

using testing::EngineTest;

// Headless runs never draw, so nothing walks the renderer's lists: a long
// game making and destroying units and cars must not keep every one it made.
TEST_F(EngineTest, the_draw_list_stays_as_short_as_what_lives_when_nothing_draws) {
    make("kept").AddComponent<MeshRenderer>();
    for (int made = 0; made < 5000; ++made) {
        Destroy(make("passing").AddComponent<MeshRenderer>().gameObject());
        runFrames(1);
    }
    EXPECT_LT(GraphicsWorld::Current().meshRenderers.size(), 200u);
    EXPECT_EQ(GraphicsWorld::Current().meshRenderers.Live().size(), 1u);
}

}  // namespace
}  // namespace rs
