// The car wash's two managers keep the first instance that registers: a
// second copy never takes over from the one the scene wired.

#include <gtest/gtest.h>

#include "forecourt/CarWashhandler_Gas.h"
#include "forecourt/WashPipeHandler_Gas.h"
#include "support/engine_test.h"

namespace rs {
namespace {

class WashInstancesTest : public testing::EngineTest {
  protected:
    template <class T>
    void ExpectKeepsFirst(const char* name) {
        T& kept = make(std::string(name) + "1").AddComponent<T>();
        make(std::string(name) + "2").AddComponent<T>();
        runFrames(1);
        EXPECT_EQ(T::instance.get(), &kept) << name;
    }
};

TEST_F(WashInstancesTest, a_second_copy_leaves_the_first_instance) {
    ExpectKeepsFirst<CarWashhandler_Gas>("Wash");
    ExpectKeepsFirst<WashPipeHandler_Gas>("Pipe");
}

}  // namespace
}  // namespace rs
