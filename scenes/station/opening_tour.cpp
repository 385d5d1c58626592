/*
 * Plays a list of camera shots with captions, working out pose and caption opacity afresh from the
 * elapsed time. Enabling the object restarts the clock, hides the listed HUD pieces and shows the
 * first frame; each update advances the clock and passes it to ShowAt, and disabling brings the
 * pieces back. The clock stops at the total length, so the last pose holds until the object is
 * disabled.
 */
#include "scenes/station/opening_tour.h"

#include <algorithm>

#include "platform/game_object.h"
#include "platform/scene.h"
#include "platform/time.h"

namespace rs::station {
namespace {

float Smooth(float t) {
    t = std::clamp(t, 0.0f, 1.0f);
    return t * t * (3 - 2 * t);
}

}  // namespace

float OpeningTour::totalSeconds() const {
    float total = 0;
    for (const TourShot& shot : shots)
        total += shot.seconds;
    return total;
}

// A time on a boundary belongs to the later shot, and times past the end to the last one. With no
// shots this gives -1, so callers check for that first.
int OpeningTour::ShotAt(float seconds) const {
    float start = 0;
    for (size_t i = 0; i < shots.size(); ++i) {
        start += shots[i].seconds;
        if (seconds < start)
            return static_cast<int>(i);
    }
    return static_cast<int>(shots.size()) - 1;
}

TourPose OpeningTour::PoseAt(float seconds) const {
    if (shots.empty())
        return {};
    const int index = ShotAt(seconds);
    float start = 0;
    for (int i = 0; i < index; ++i)
        start += shots[static_cast<size_t>(i)].seconds;
    const TourShot& shot = shots[static_cast<size_t>(index)];
    float local = std::clamp(seconds - start, 0.0f, shot.seconds);

    // The glide from the previous shot's end is taken out of this shot's own seconds. With 6 s
    // shots and a 1.5 s glide, 7 s is 1 s into the second shot: Smooth(0.67) puts the camera about
    // 74% of the way across.
    const float glide = index > 0 ? std::min(glideSeconds, shot.seconds) : 0;
    if (local < glide) {
        const TourShot& previous = shots[static_cast<size_t>(index - 1)];
        float t = Smooth(local / glide);
        return {glm::mix(previous.to, shot.from, t), glm::mix(previous.toLook, shot.fromLook, t)};
    }
    const float drift = shot.seconds - glide;
    // A shot no longer than its glide has no drift, so it goes straight to its end instead of
    // dividing by zero.
    float t = drift > 0 ? Smooth((local - glide) / drift) : 1;
    return {glm::mix(shot.from, shot.to, t), glm::mix(shot.fromLook, shot.toLook, t)};
}

float OpeningTour::CaptionAlphaAt(float seconds) const {
    if (shots.empty())
        return 0;
    const int index = ShotAt(seconds);
    float start = 0;
    for (int i = 0; i < index; ++i)
        start += shots[static_cast<size_t>(i)].seconds;
    const TourShot& shot = shots[static_cast<size_t>(index)];
    const float local = seconds - start;
    const float shown = index > 0 ? glideSeconds : 0;
    const float fade = std::max(captionFadeSeconds, 1e-3f);
    float alpha = std::clamp((local - shown) / fade, 0.0f, 1.0f);
    // The last caption never fades out, as the tour rests on that shot.
    const bool last = index + 1 == static_cast<int>(shots.size());
    if (!last)
        alpha = std::min(alpha, std::clamp((shot.seconds - local) / fade, 0.0f, 1.0f));
    return alpha;
}

void OpeningTour::OnEnable() {
    elapsed_ = 0;
    // Matches no shot, so a replay sets the first caption again.
    shownShot_ = -1;
    SetTouring(true);
    ShowAt(0);
}

void OpeningTour::OnDisable() {
    // A scene being unloaded takes the HUD with it; nothing to put back.
    if (gameObject().scene().isLoaded())
        SetTouring(false);
}

void OpeningTour::Update() {
    elapsed_ = std::min(elapsed_ + Time::deltaTime(), totalSeconds());
    ShowAt(elapsed_);
}

void OpeningTour::ShowAt(float seconds) {
    if (shots.empty())
        return;
    if (Transform* camera = eye.get()) {
        TourPose pose = PoseAt(seconds);
        camera->setPosition(pose.position);
        // Two points this close give no usable direction, so the camera keeps its rotation.
        if (glm::length(pose.lookAt - pose.position) > 1e-3f)
            camera->setRotation(LookRotation(pose.lookAt - pose.position));
    }
    const int shot = ShotAt(seconds);
    if (shot != shownShot_ && caption) {
        caption->setText(shots[static_cast<size_t>(shot)].caption);
        shownShot_ = shot;
    }
    if (captionGroup)
        captionGroup->setAlpha(CaptionAlphaAt(seconds));
}

void OpeningTour::SetTouring(bool touring) {
    if (captionPanel)
        captionPanel->SetActive(touring);
    if (minimap)
        minimap->enabled = !touring;
    for (const Ref<GameObject>& piece : hiddenWhileTouring) {
        if (piece)
            piece->SetActive(!touring);
    }
}

}  // namespace rs::station
