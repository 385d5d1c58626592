/*
 * Turns the screen's shape into one match value and writes it to every canvas scaler found, or to
 * none.
 */
#include "frame/ScreenResolutionHandler.h"

#include "platform/engine.h"
#include "platform/ui/canvas.h"

namespace rs {

float WideScreenMatch(float aspect) {
    // Both bounds are strict: 1920 by 1080 is about 1.78 and gives 0.8, and exactly 2.0 gives 0.8
    // too.
    if (aspect > 2.0f)
        return 1;
    if (aspect > 1.7f)
        return 0.8f;
    return -1;
}

void SetMultiResolutionScreens() {
    const Engine& engine = Engine::Current();
    if (engine.screenHeight() <= 0)
        return;
    const float match = WideScreenMatch(static_cast<float>(engine.screenWidth()) /
                                        static_cast<float>(engine.screenHeight()));
    if (match < 0)
        return;
    for (CanvasScaler* scaler : FindObjectsOfType<CanvasScaler>(true))
        scaler->setMatchWidthOrHeight(match);
}

}  // namespace rs
