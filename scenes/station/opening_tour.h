#pragma once
// The opening sequence's camera work: a tour of the station in shots. Each
// shot glides in from where the last one ended, then drifts slowly from its
// start view to its end view while its caption is shown. The tour starts
// over each time its object is shown and holds its last view at the end; the
// game decides when to hide it.
//
// While touring, the caption panel is shown, the minimap camera is off and the
// HUD pieces listed in `hiddenWhileTouring` are hidden; hiding the tour puts
// them back.

#include <string>
#include <vector>

#include "platform/behaviour.h"
#include "platform/graphics/camera.h"
#include "platform/math.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/text.h"

namespace rs::station {

struct TourShot {
    Vec3 from, fromLook;  // the camera and the point it looks at when the shot begins
    Vec3 to, toLook;      // …and when it ends
    float seconds = 6;    // the glide in included (not for the first shot)
    std::string caption;
};

struct TourPose {
    Vec3 position{0, 0, 0};
    Vec3 lookAt{0, 0, 1};
};

class OpeningTour : public Behaviour {
  public:
    std::vector<TourShot> shots;
    float glideSeconds = 2;
    float captionFadeSeconds = 0.6f;
    Ref<Transform> eye;
    Ref<GameObject> captionPanel;
    Ref<Text> caption;
    Ref<CanvasGroup> captionGroup;
    Ref<Camera> minimap;
    std::vector<Ref<GameObject>> hiddenWhileTouring;

    float totalSeconds() const;
    // The shot shown at `seconds` into the tour (the last one after the end).
    int ShotAt(float seconds) const;
    TourPose PoseAt(float seconds) const;
    // How visible the caption is at `seconds`: it fades in after the glide and
    // out before the next one.
    float CaptionAlphaAt(float seconds) const;
    float elapsed() const { return elapsed_; }

    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

  private:
    void ShowAt(float seconds);
    void SetTouring(bool touring);

    float elapsed_ = 0;
    int shownShot_ = -1;
};

}  // namespace rs::station
