/*
 * Hands this car's body to the shared spray brush and wash gauge as it wakes. Both hang off the
 * one WashPipeHandler_Gas instance, so the car that wakes last is the one they serve.
 */
#include "forecourt/AnimalBody.h"

#include "forecourt/WashPipeHandler_Gas.h"
#include "platform/painting/change_counter.h"
#include "platform/painting/counter_fill.h"
#include "platform/painting/paint_sphere.h"

namespace rs {

void AnimalBody::Awake() {
    WashPipeHandler_Gas* pipe = WashPipeHandler_Gas::instance.get();
    // The pipe must be registered before the car wakes; otherwise nothing is pointed at this body,
    // and no later step here tries again.
    if (!pipe || !Body)
        return;
    if (PaintSphere* brush =
            pipe->WaterParticel ? pipe->WaterParticel->GetComponent<PaintSphere>() : nullptr) {
        brush->blendMode = PaintBlend::ReplaceCustom;
        brush->color = Color::White();
        brush->texture = OrignalTexture;
        brush->channels = PaintChannels::All;
        brush->target = Body;
    }
    if (CounterFill* gauge = pipe->FillImg ? pipe->FillImg->GetComponent<CounterFill>() : nullptr) {
        gauge->SetFirstCounter(Body->GetComponent<ChangeCounter>());
        gauge->inverse = Inverse;
    }
}

}  // namespace rs
