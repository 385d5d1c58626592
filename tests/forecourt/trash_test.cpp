// Litter on the forecourt: where new and restored pieces land, the count that
// stops at ten, a piece on every second car in the bay, the stored litter laid
// out again at start, and the HUD's clean gauge on the real station.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "forecourt/TrashSpawnHandler_Gas.h"
#include "forecourt_fixture.h"
#include "frame/UIHANDLER_Gas.h"
#include "frame/pref_keys.h"
#include "platform/physics/collider.h"
#include "platform/physics/layers.h"
#include "platform/physics/physics.h"
#include "platform/prefs.h"
#include "platform/random.h"
#include "scenes/station/litter.h"
#include "support/engine_test.h"
#include "support/log_capture.h"
#include "support/station_test.h"

namespace rs::testing {
namespace {

using Occasion = TrashSpawnHandler_Gas::Occasion;

// The forecourt's litter areas, as the station's layout promises them.
struct Area {
    // Bounds on the ground plane; height plays no part, so callers check y themselves.
    float minX, maxX, minZ, maxZ;

    bool Holds(const Vec3& at) const {
        // A small tolerance on every side, so a position rounded in float at a bound is not taken
        // for outside.
        constexpr float kEdge = 1e-4f;
        return at.x >= minX - kEdge && at.x <= maxX + kEdge && at.z >= minZ - kEdge &&
               at.z <= maxZ + kEdge;
    }
};

// The order matters: SpotCase::spot indexes this table and the one below, so both must list the
// same place at the same index. No two areas of a table overlap, so a position alone tells which
// one a piece fell in.
constexpr Area kNewPieceAreas[] = {
    {81, 96, 80, 122.5f}, {51, 54.5f, 92, 105}, {61, 64.5f, 92, 105},
    {40, 80, 111, 123},   {40, 80, 80, 85},
};
// Differs from the table above in the fourth row alone, where z starts at 112 rather than 111.
constexpr Area kRestoredAreas[] = {
    {81, 96, 80, 122.5f}, {51, 54.5f, 92, 105}, {61, 64.5f, 92, 105},
    {40, 80, 112, 123},   {40, 80, 80, 85},
};

// Returns the first of five rows with no length attached, so callers that walk the table must know
// the five.
const Area* AreasFor(Occasion occasion) {
    return occasion == Occasion::Restore ? kRestoredAreas : kNewPieceAreas;
}

// Marks the six earlier steps done and leaves the last to the caller: 1 finishes the chain, 0
// leaves it one step short, where no litter is restored.
void SetChainDone(int allTask) {
    for (const char* key : {Keys::FirstAnimation, Keys::BasketOrder, Keys::FirstTask,
                            Keys::BarCodeOrder, Keys::SecondTask, Keys::ThirdTask}) {
        Prefs::SetInt(key, 1);
    }
    Prefs::SetInt(Keys::AllTask, allTask);
}

// A spawner whose one litter model is a bare marker; every piece it lays is kept.
class LitterTest : public EngineTest {
  protected:
    TrashSpawnHandler_Gas& MakeSpawner() {
        Engine::BuildScope build;
        auto& spawner = make("TrashSpawnHandler").AddComponent<TrashSpawnHandler_Gas>();
        // A factory, not an object: it runs for each piece the spawner lays and adds that piece to
        // laid. Several spawners made in one test share that list.
        spawner.trash.emplace_back([this]() -> GameObject& {
            GameObject& piece = make("Piece");
            piece.setTag("Trash");
            laid.emplace_back(&piece);
            return piece;
        });
        return spawner;
    }

    // Lays `count` pieces, each from fresh draws, on the given occasion.
    std::vector<Vec3> LayMany(Occasion occasion, int count) {
        // The fixed seed repeats the same draws in each run, so the checks on spread do not fail
        // now and then by chance.
        Random::Seed(7);
        if (occasion == Occasion::NewPiece) {
            TrashSpawnHandler_Gas& spawner = MakeSpawner();
            runFrames(1);
            for (int i = 0; i < count; ++i) {
                // Put back to 0 before each call, since a spawner at ten lays nothing more:
                // without this, 600 calls would leave only ten pieces.
                Prefs::SetInt(Keys::Trash, 0);
                spawner.trashSpawn();
            }
        } else {
            // Each spawner lays out the stored ten when it starts.
            SetChainDone(1);
            Prefs::SetInt(Keys::Trash, 10);
            // Restoring stops at ten pieces, so 600 need 60 spawners, each started by its own
            // frame. The stored count stays at 10 throughout, as restoring does not change it. A
            // count that is no multiple of ten is rounded down.
            for (int i = 0; i < count / 10; ++i) {
                MakeSpawner();
                runFrames(1);
            }
        }
        std::vector<Vec3> at;
        for (const Ref<GameObject>& piece : laid)
            at.push_back(piece->transform().position());
        return at;
    }

    std::vector<Ref<GameObject>> laid;
};

// ---- Where pieces land --------------------------------------------------

struct SpotCase {
    // spot is the row in the occasion's area table, from 0 to 4.
    const char* name;
    Occasion occasion;
    int spot;
};

// The test framework finds this by argument type and prints the case name in messages instead of
// raw bytes.
void PrintTo(const SpotCase& c, std::ostream* out) {
    *out << c.name;
}

class LitterSpot : public LitterTest, public ::testing::WithParamInterface<SpotCase> {};

// Many draws from one seed must come close to every edge of the spot's area:
// a wrong bound shows as a gap or as pieces outside it.
TEST_P(LitterSpot, should_spread_pieces_over_the_whole_area) {
    // At one spot in five, 600 draws put about 120 pieces in each area. With even draws, the
    // chance that all 120 miss a given 5 % strip along an edge is 0.95 to the power 120, roughly
    // 0.2 %, so a gap there points to a wrong bound.
    constexpr int kDraws = 600;
    const SpotCase& c = GetParam();
    const Area area = AreasFor(c.occasion)[c.spot];
    std::vector<Vec3> inside;
    for (const Vec3& at : LayMany(c.occasion, kDraws)) {
        if (area.Holds(at))
            inside.push_back(at);
    }
    // One spot in five is picked.
    ASSERT_GT(inside.size(), kDraws / 5 / 2u);
    // Dereferencing these iterators needs a non-empty list, which the fatal check above ensures.
    // The four extremes may come from four different pieces.
    auto [minX, maxX] = std::minmax_element(inside.begin(), inside.end(),
                                            [](const Vec3& a, const Vec3& b) { return a.x < b.x; });
    auto [minZ, maxZ] = std::minmax_element(inside.begin(), inside.end(),
                                            [](const Vec3& a, const Vec3& b) { return a.z < b.z; });
    // For x from 81 to 96 the slack is 0.75, so the lowest x must be below 81.75 and the highest
    // above 95.25. Scaling with the area keeps narrow ones strict: a width of 3.5 gives 0.175.
    const float slackX = 0.05f * (area.maxX - area.minX);
    const float slackZ = 0.05f * (area.maxZ - area.minZ);
    EXPECT_LT(minX->x, area.minX + slackX);
    EXPECT_GT(maxX->x, area.maxX - slackX);
    EXPECT_LT(minZ->z, area.minZ + slackZ);
    EXPECT_GT(maxZ->z, area.maxZ - slackZ);
}

// The last argument builds each test's name, which must be unique and hold only letters, digits
// and underscores.
INSTANTIATE_TEST_SUITE_P(
    Spots, LitterSpot,
    ::testing::Values(SpotCase{"new_east_of_the_pump", Occasion::NewPiece, 0},
                      SpotCase{"new_west_of_the_shop", Occasion::NewPiece, 1},
                      SpotCase{"new_east_of_the_shop", Occasion::NewPiece, 2},
                      SpotCase{"new_north_apron_from_111", Occasion::NewPiece, 3},
                      SpotCase{"new_south_apron", Occasion::NewPiece, 4},
                      SpotCase{"restored_east_of_the_pump", Occasion::Restore, 0},
                      SpotCase{"restored_west_of_the_shop", Occasion::Restore, 1},
                      SpotCase{"restored_east_of_the_shop", Occasion::Restore, 2},
                      SpotCase{"restored_north_apron_from_112", Occasion::Restore, 3},
                      SpotCase{"restored_south_apron", Occasion::Restore, 4}),
    [](const auto& info) { return std::string(info.param.name); });

struct OccasionCase {
    const char* name;
    Occasion occasion;
};

void PrintTo(const OccasionCase& c, std::ostream* out) {
    *out << c.name;
}

class LitterOccasion : public LitterTest, public ::testing::WithParamInterface<OccasionCase> {};

// Complements LitterSpot, which skips pieces outside its one area: here a piece outside all five
// fails.
TEST_P(LitterOccasion, should_land_every_piece_in_one_of_the_five_areas_half_a_metre_up) {
    const Area* areas = AreasFor(GetParam().occasion);
    for (const Vec3& at : LayMany(GetParam().occasion, 600)) {
        EXPECT_FLOAT_EQ(at.y, 0.5f);
        EXPECT_TRUE(std::any_of(areas, areas + 5, [&](const Area& area) { return area.Holds(at); }))
            << "a piece at (" << at.x << ", " << at.z << ") is outside every area";
    }
}

INSTANTIATE_TEST_SUITE_P(Occasions, LitterOccasion,
                         ::testing::Values(OccasionCase{"new", Occasion::NewPiece},
                                           OccasionCase{"restored", Occasion::Restore}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(LitterTest, should_reach_the_strip_of_the_north_apron_only_restored_litter_keeps_clear_of) {
    // One metre of the twelve in the fourth area, at one spot in five, should catch about 600 / 5
    // / 12 = 10 pieces.
    const Area strip{40, 80, 111, 112};
    const std::vector<Vec3> fresh = LayMany(Occasion::NewPiece, 600);
    // The limit just under 112 leaves out pieces on the line itself, which Holds would accept and
    // where restored litter may lie too.
    EXPECT_TRUE(std::any_of(fresh.begin(), fresh.end(), [&](const Vec3& at) {
        return strip.Holds(at) && at.z < 111.999f;
    })) << "new litter never fell between z 111 and 112";
}

// Uses a real litter model turned by 40 degrees, so a spawner that lost the model's rotation would
// be caught. No frame runs here, so trashSpawn is called without waiting for one.
TEST_F(LitterTest, should_lay_the_model_with_its_own_turn_named_after_it_with_a_number) {
    Engine::BuildScope build;
    auto& spawner = make("TrashSpawnHandler").AddComponent<TrashSpawnHandler_Gas>();
    spawner.trash.emplace_back([]() -> GameObject& {
        return station::MakeLitter(station::LitterKind::Can, "TrashCan", nullptr, {0, 0.5f, 0}, 40);
    });
    spawner.trashSpawn();
    spawner.trashSpawn();
    GameObject* second = GameObject::Find("TrashCan2");
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(second->tag(), "Trash");
    const Quat turned = QuatFromEuler({0, 40, 0});
    // A quaternion and its negative are the same turn, so the sign of the dot product is dropped;
    // 1 means equal rotations.
    EXPECT_NEAR(std::abs(glm::dot(second->transform().rotation(), turned)), 1, 1e-5);
    EXPECT_NE(GameObject::Find("TrashCan1"), nullptr);
}

// ---- The count ----------------------------------------------------------

struct CountCase {
    // before and after are the stored count around a single trashSpawn call.
    const char* name;
    int before;
    int after;
    int piecesLaid;
};

void PrintTo(const CountCase& c, std::ostream* out) {
    *out << c.name;
}

class LitterCount : public LitterTest, public ::testing::WithParamInterface<CountCase> {};

TEST_P(LitterCount, should_lay_a_new_piece_only_while_fewer_than_ten_lie_about) {
    const CountCase& c = GetParam();
    TrashSpawnHandler_Gas& spawner = MakeSpawner();
    runFrames(1);
    // Stored only after the first frame, so the spawner's start cannot act on it and a piece in
    // laid comes from the one call below.
    Prefs::SetInt(Keys::Trash, c.before);
    spawner.trashSpawn();
    EXPECT_EQ(Prefs::GetInt(Keys::Trash), c.after);
    EXPECT_EQ(static_cast<int>(laid.size()), c.piecesLaid);
}

// The rows sit on both sides of the limit, and 12 shows that a count above it is left as it is
// rather than cut to ten.
INSTANTIATE_TEST_SUITE_P(Counts, LitterCount,
                         ::testing::Values(CountCase{"clean", 0, 1, 1},
                                           CountCase{"nine_becomes_ten", 9, 10, 1},
                                           CountCase{"ten_stays_ten", 10, 10, 0},
                                           CountCase{"more_than_ten_stays", 12, 12, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(LitterTest, should_stop_at_ten_however_many_cars_come) {
    TrashSpawnHandler_Gas& spawner = MakeSpawner();
    runFrames(1);
    Prefs::SetInt(Keys::Trash, 7);
    // Starting from 7, three of the six calls lay a piece and reach 10; the other three change
    // nothing.
    for (int i = 0; i < 6; ++i)
        spawner.trashSpawn();
    EXPECT_EQ(Prefs::GetInt(Keys::Trash), 10);
    EXPECT_EQ(laid.size(), 3u);
}

// The model list stays empty here. The count must not move, or it would stand for pieces that do
// not exist.
TEST_F(LitterTest, should_neither_lay_nor_count_litter_without_models_and_say_so) {
    LogCapture log;
    Engine::BuildScope build;
    auto& spawner = make("TrashSpawnHandler").AddComponent<TrashSpawnHandler_Gas>();
    Prefs::SetInt(Keys::Trash, 3);
    spawner.trashSpawn();
    EXPECT_EQ(Prefs::GetInt(Keys::Trash), 3);
    EXPECT_EQ(log.Count(LogLevel::Warning, {"TrashSpawnHandler_Gas", "'trash'"}), 1);
}

// ---- Restoring at start ---------------------------------------------------

struct RestoreCase {
    // piecesLaid differs from stored when the chain is open or the stored number is above ten.
    const char* name;
    int allTask;
    int stored;
    int piecesLaid;
};

void PrintTo(const RestoreCase& c, std::ostream* out) {
    *out << c.name;
}

class LitterRestore : public LitterTest, public ::testing::WithParamInterface<RestoreCase> {};

TEST_P(LitterRestore, should_lay_out_the_stored_count_once_the_task_chain_is_done) {
    const RestoreCase& c = GetParam();
    LogCapture log;
    SetChainDone(c.allTask);
    Prefs::SetInt(Keys::Trash, c.stored);
    // Made after both values are stored, since the spawner reads them when it starts.
    MakeSpawner();
    EXPECT_TRUE(laid.empty()) << "nothing is laid before the scene's first frame";
    // One frame is enough for a restore; the other two would show one that repeats.
    runFrames(3);
    EXPECT_EQ(static_cast<int>(laid.size()), c.piecesLaid);
    EXPECT_EQ(Prefs::GetInt(Keys::Trash), c.stored) << "restoring leaves the count alone";
}

INSTANTIATE_TEST_SUITE_P(
    Starts, LitterRestore,
    ::testing::Values(RestoreCase{"four_after_the_chain", 1, 4, 4},
                      RestoreCase{"ten_after_the_chain", 1, 10, 10},
                      RestoreCase{"none_stored", 1, 0, 0}, RestoreCase{"chain_not_done", 0, 4, 0},
                      RestoreCase{"a_broken_count_lays_ten_at_most", 1, 1000000, 10}),
    [](const auto& info) { return std::string(info.param.name); });

// With pieces stored but no model to lay, retrying until the count is met would never end.
TEST_F(LitterTest, should_give_up_restoring_without_models_rather_than_loop) {
    LogCapture log;
    SetChainDone(1);
    Prefs::SetInt(Keys::Trash, 4);
    {
        // The inner block closes the build scope before the frame runs, as MakeSpawner does by
        // returning.
        Engine::BuildScope build;
        make("TrashSpawnHandler").AddComponent<TrashSpawnHandler_Gas>();
    }
    runFrames(1);
    EXPECT_EQ(log.Count(LogLevel::Warning, {"'trash'"}), 1);
    EXPECT_EQ(Prefs::GetInt(Keys::Trash), 4);
}

// ---- Cars in the bay ------------------------------------------------------

class LitterFromCarsTest : public ForecourtTest {
  protected:
    LitterFromCarsTest() {
        // Gives the fixture's spawner a model before any car comes; with an empty list no piece
        // could be laid.
        trash->trash.emplace_back([this]() -> GameObject& {
            GameObject& piece = make("Piece");
            laid.emplace_back(&piece);
            return piece;
        });
    }

    // One car drives through the bay, halts, waits out its patience and is gone.
    void CarVisit() {
        CarManager_Gas& car = DriveCar({{0, 0, kBayZ}, {0, 0, 45}});
        Ref<CarManager_Gas> alive = &car;
        // A fatal check here leaves only this method, not the calling test, and needs it to return
        // void.
        ASSERT_GE(RunUntil([&] { return car.Gasstationstop; }), 0);
        runFrames(1);
        // The car is removed one frame after it has halted, so the next visit starts without it.
        // The frame that follows lets the destruction take effect before alive is read.
        Destroy(car.gameObject());
        runFrames(1);
        ASSERT_FALSE(alive);
    }

    std::vector<Ref<GameObject>> laid;
};

// Starting from 2, the count after each of four visits is 2, 3, 3 and 4, so the tally of cars has
// to outlive any single car.
TEST_F(LitterFromCarsTest, should_drop_a_piece_on_every_second_car_in_the_bay) {
    Prefs::SetInt(Keys::Trash, 2);
    CarVisit();
    EXPECT_TRUE(laid.empty()) << "the first car drops nothing";
    EXPECT_EQ(Prefs::GetInt(Keys::Trash), 2);
    CarVisit();
    EXPECT_EQ(laid.size(), 1u);
    EXPECT_EQ(Prefs::GetInt(Keys::Trash), 3);
    CarVisit();
    CarVisit();
    EXPECT_EQ(laid.size(), 2u);
    EXPECT_EQ(Prefs::GetInt(Keys::Trash), 4);
}

// ---- On the real station --------------------------------------------------

class StationLitterTest : public StationTest {
  protected:
    // The values are stored before start(), so the station finds them when it starts. Handle at 0
    // keeps customer cars away, so none of them can add litter during a test.
    void open(int trash) {
        SetChainDone(1);
        Prefs::SetInt(Keys::Handle, 0);
        Prefs::SetInt(Keys::Trash, trash);
        start();
    }
    // The pieces lying on the forecourt (the first task's litter is hidden).
    static std::vector<GameObject*> Litter() { return GameObject::FindGameObjectsWithTag("Trash"); }
    static float CleanGauge() { return UIHANDLER_Gas::instance->trashImg->fillAmount(); }
};

TEST_F(StationLitterTest, should_lay_the_stored_litter_out_again_in_the_areas) {
    open(4);
    // No frame is run here after open, so the pieces must already lie there when start() returns.
    const std::vector<GameObject*> pieces = Litter();
    ASSERT_EQ(pieces.size(), 4u);
    for (GameObject* piece : pieces) {
        const Vec3 at = piece->transform().position();
        EXPECT_FLOAT_EQ(at.y, 0.5f);
        EXPECT_TRUE(std::any_of(std::begin(kRestoredAreas), std::end(kRestoredAreas),
                                [&](const Area& area) { return area.Holds(at); }))
            << piece->name() << " lies outside every area";
        EXPECT_EQ(piece->layer(), LayerMask::NameToLayer("Interactable"));
        EXPECT_NE(piece->GetComponent<BoxCollider>(), nullptr) << "the look ray must find it";
    }
    EXPECT_EQ(Prefs::GetInt(Keys::Trash), 4);
}

TEST_F(StationLitterTest, should_lower_the_clean_gauge_as_litter_is_laid) {
    open(0);
    // Lets the gauge settle at full before anything is laid; otherwise one still moving could pass
    // for one that reacts to litter.
    runFor(6);
    EXPECT_NEAR(CleanGauge(), 1, 0.01);
    ASSERT_TRUE(TrashSpawnHandler_Gas::instance);
    for (int i = 0; i < 4; ++i)
        TrashSpawnHandler_Gas::instance->trashSpawn();
    EXPECT_EQ(Litter().size(), 4u);
    runFor(0.5);
    // Read in mid-glide: the value must lie strictly between its start, 1, and its end, 0.6, which
    // is four tenths lower for four pieces out of at most ten.
    const float easing = CleanGauge();
    EXPECT_LT(easing, 1);
    EXPECT_GT(easing, 0.6f) << "the gauge glides down rather than jumps";
    runFor(6);
    EXPECT_NEAR(CleanGauge(), 0.6f, 0.01);
}

// Litter must lie on open forecourt the player can walk to, never inside a
// building or under a prop.
TEST_F(StationLitterTest, should_find_every_litter_area_open_ground) {
    // No litter is stored, since laid pieces have colliders of their own and would be found as
    // obstacles.
    open(0);
    runFrames(1);
    const int ground = LayerMask::GetMask({"Ground"});
    // The new-piece table is enough, because its areas contain the restored ones.
    for (const Area& area : kNewPieceAreas) {
        // The box spans y from 0.05 to 0.65: it clears the ground surface and takes in the 0.5 at
        // which litter is laid. The first area gives centre x = 88.5 and half width 7.5.
        const Vec3 centre{(area.minX + area.maxX) / 2, 0.35f, (area.minZ + area.maxZ) / 2};
        const Vec3 half{(area.maxX - area.minX) / 2, 0.3f, (area.maxZ - area.minZ) / 2};
        // The inverted mask leaves out the Ground layer, and triggers are ignored because they do
        // not block the way.
        for (Collider* solid : Physics::OverlapBox(centre, half, Quat(1, 0, 0, 0), ~ground,
                                                   QueryTriggerInteraction::Ignore)) {
            // Not fatal, so one run can name several obstacles.
            ADD_FAILURE() << solid->gameObject().name() << " stands in the litter area from ("
                          << area.minX << ", " << area.minZ << ")";
        }
        for (const Vec3 corner : {Vec3(area.minX, 5, area.minZ), Vec3(area.maxX, 5, area.maxZ),
                                  Vec3(area.minX, 5, area.maxZ), Vec3(area.maxX, 5, area.minZ)}) {
            RaycastHit hit;
            // From y = 5 a ray of length 10 reaches y = -5, so sunken ground is still hit and then
            // fails the height check. A miss is fatal, because hit would hold no point to read.
            ASSERT_TRUE(Physics::Raycast(corner, {0, -1, 0}, 10, hit, ground))
                << "no ground under (" << corner.x << ", " << corner.z << ")";
            EXPECT_NEAR(hit.point.y, 0, 0.05) << "at (" << corner.x << ", " << corner.z << ")";
        }
    }
}

}  // namespace
}  // namespace rs::testing
