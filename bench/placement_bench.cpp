// What setting a piece of furniture down costs in a fully furnished store on
// the real station: the navigation tiles baked again round the piece's old and
// new place, the whole frame of the place key (save and rebake included), and
// for comparison the bake of the whole station that a placement would cost
// without tiles.

#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "frame/pref_keys.h"
#include "platform/engine.h"
#include "platform/log.h"
#include "platform/navigation/nav_mesh.h"
#include "platform/navigation/nav_surface.h"
#include "platform/physics/physics.h"
#include "platform/player/first_person_controller.h"
#include "platform/prefs.h"
#include "scenes/scenes.h"
#include "store/GameStateSaver.h"
#include "store/OrderHandler.h"
#include "store/PickAble.h"
#include "store/PlacmentManager.h"
#include "store/ProductContainer.h"

namespace rs {
namespace {

constexpr float kFloorY = -11.4f;

struct FurnishedStore {
    std::unique_ptr<Engine> engine;
    std::vector<ProductContainer*> pieces;
    int placed = 0;
};

// The station with its store furnished in rows from wall to wall, every piece
// saved as the placement does it; a strip along the north wall is left free.
FurnishedStore Furnish() {
    Log::SetConsoleLevel(LogLevel::Error);
    FurnishedStore store;
    EngineOptions options;
    options.fixedFrameTime = true;
    store.engine = std::make_unique<Engine>(options);
    // Straight into the game, past the opening tour.
    Prefs::SetInt(Keys::FirstAnimation, 1);
    RegisterScenes(store.engine->scenes());
    store.engine->scenes().LoadScene("GasStation");
    store.engine->RunFrames(2);

    GameStateSaver& saver = *GameStateSaver::instance;
    const auto& furniture = OrderHandler::instance->Placeables.products;
    int kind = 0;
    for (float z = 20; z <= 44; z += 2.4f) {
        for (float x = -10; x <= 3; x += 2.6f) {
            if (glm::distance(Vec2(x, z), Vec2(-1.02f, 33)) < 2)
                continue;  // the first shelf's place
            const Product& piece = *furniture[static_cast<size_t>(kind++) % furniture.size()];
            GameObject& made = Instantiate(piece.Mesh, {x, kFloorY, z}, Quat(1, 0, 0, 0));
            auto* container = made.GetComponent<ProductContainer>();
            container->product = &piece;
            saver.SetContainer(*container);
            store.pieces.push_back(container);
        }
    }
    store.placed = static_cast<int>(saver.Containers.size());
    store.engine->System<NavigationSystem>().Bake();
    store.engine->RunFrames(2);
    return store;
}

void BM_RebakeTilesRoundAMovedPiece(benchmark::State& state) {
    FurnishedStore store = Furnish();
    NavigationSystem& navigation = store.engine->System<NavigationSystem>();
    Transform& moved = store.pieces[store.pieces.size() / 2]->transform();
    const NavObstacle& obstacle = *moved.gameObject().GetComponent<NavObstacle>();
    float step = 1.2f;
    for (auto _ : state) {
        const Bounds was = obstacle.worldBounds();
        moved.setPosition(moved.position() + Vec3(step, 0, 0));
        step = -step;
        bool rebuilt = navigation.RebuildAround({was, obstacle.worldBounds()});
        benchmark::DoNotOptimize(rebuilt);
    }
    state.counters["pieces"] = store.placed;
    state.counters["tiles"] = navigation.lastRebuiltTiles();
    state.counters["of"] = navigation.tileCount();
    Log::SetConsoleLevel(LogLevel::Info);
}
BENCHMARK(BM_RebakeTilesRoundAMovedPiece)->Unit(benchmark::kMillisecond);

// A piece picked up and carried to the free strip by the north wall; only the
// frame of the place key is timed.
void BM_FrameOfThePlaceKey(benchmark::State& state) {
    FurnishedStore store = Furnish();
    Engine& engine = *store.engine;
    GameObject& player = *GameObject::Find("Player");
    player.transform().setPosition({-8, kFloorY, 46.8f});
    Physics::SyncTransforms();
    player.GetComponent<FirstPersonController>()->LookAt({10, kFloorY + 1.6f, 46.8f});
    engine.RunFrames(2);
    PlacmentManager& placement = *PlacmentManager::instance;
    ProductContainer& piece = *store.pieces.front();
    for (auto _ : state) {
        state.PauseTiming();
        // As its PickAble does on E: handed over, and lifted off its spot.
        placement.StartRePlacement(piece.gameObject(), *piece.product);
        piece.transform().Translate({0, PickAble::kLiftHeight, 0});
        engine.RunFrames(90);
        engine.input().InjectKeyTap(KeyCode::P);
        state.ResumeTiming();
        engine.Frame();
        state.PauseTiming();
        if (placement.placementUnderWay()) {
            state.SkipWithError("the piece was not set down");
            break;
        }
        engine.Frame();
        state.ResumeTiming();
    }
    state.counters["pieces"] = store.placed;
    Log::SetConsoleLevel(LogLevel::Info);
}
BENCHMARK(BM_FrameOfThePlaceKey)->Unit(benchmark::kMillisecond);

void BM_BakeTheWholeFurnishedStation(benchmark::State& state) {
    FurnishedStore store = Furnish();
    NavigationSystem& navigation = store.engine->System<NavigationSystem>();
    for (auto _ : state) {
        bool baked = navigation.Bake();
        benchmark::DoNotOptimize(baked);
    }
    state.counters["pieces"] = store.placed;
    state.counters["tiles"] = navigation.tileCount();
    state.counters["polygons"] = navigation.polygonCount();
    Log::SetConsoleLevel(LogLevel::Info);
}
BENCHMARK(BM_BakeTheWholeFurnishedStation)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace rs

BENCHMARK_MAIN();
