// The two guiding lines: one on the ground from the player to the current
// task's target, striped with arrows that step along it, and one drawn for
// the minimap only, always showing the way down to the store.

#include "guidance/MiniMapPathHandler_Gas.h"
#include "guidance/PathHandler_Gas.h"
#include "platform/texture.h"
#include "scenes/station/builder_kit.h"
#include "scenes/station/layers.h"
#include "scenes/station/station_parts.h"

namespace rs::station {
namespace {

constexpr int kPictureFrames = 4;

// Four frames side by side, each a bright chevron-like stripe on a clear
// ground, so stepping one frame moves the stripes along the line.
TexturePtr ArrowStripes() {
    auto picture = Texture::Solid("GuideStripes", kPictureFrames * 4, 4, Color(1, 1, 1, 0.15f));
    for (int frame = 0; frame < kPictureFrames; ++frame) {
        for (int y = 0; y < 4; ++y) {
            const int x = frame * 4 + (y < 2 ? y : 3 - y) + 1;
            picture->SetPixel(x, y, Color::White());
        }
    }
    picture->repeat = true;
    picture->smooth = false;
    return picture;
}

// Where a line starts, on the player, with an agent of its own that only
// finds the way: it never walks nor places the player. Each line needs its
// own, as an agent keeps the one way it was last asked for.
Transform& PathStart(const std::string& name, GameObject& player) {
    GameObject& start = Group(name, &player.transform());
    auto& agent = start.AddComponent<NavMeshAgent>();
    agent.isStopped = true;
    agent.updatePosition = false;
    return start.transform();
}

}  // namespace

void BuildGuidance(const StationParts& parts) {
    GameObject& player = *parts.player;

    GameObject& ground = Group("PathHandler", nullptr);
    auto& line = ground.AddComponent<LineRenderer>();
    line.material.texture = ArrowStripes();
    line.material.transparent = true;
    line.material.unlit = true;
    line.enabled = false;
    auto& guide = ground.AddComponent<PathHandler_Gas>();
    guide.path = &line;
    guide.StartPos = &PathStart("PathStart", player);
    guide.y = 0.08f;
    guide.columns = kPictureFrames;
    guide.rows = 1;
    guide.framesPerSecond = 8;
    guide.PathColor = {Color::FromBytes(255, 210, 40), Color::FromBytes(80, 220, 255),
                       Color::FromBytes(120, 255, 120)};

    GameObject& mapped = Group("MiniMapPath", nullptr);
    mapped.setLayer(kMinimapLayer);
    auto& mapLine = mapped.AddComponent<LineRenderer>();
    mapLine.material.color = Color::FromBytes(255, 210, 40);
    mapLine.material.unlit = true;
    auto& minimap = mapped.AddComponent<MiniMapPathHandler_Gas>();
    minimap.path = &mapLine;
    minimap.StartPos = &PathStart("MiniMapPathStart", player);
    minimap.EndPos = &Named("EnterPoint");
    minimap.y = 1;
}

}  // namespace rs::station
