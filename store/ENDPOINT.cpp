/*
 * Logs completion and shows the picture whenever a trigger-stay call brings a collider whose
 * object is tagged CAR.
 */
#include "store/ENDPOINT.h"

#include "platform/log.h"
#include "platform/physics/collider.h"

namespace rs {

void ENDPOINT::OnTriggerStay(Collider& other) {
    if (!other.gameObject().CompareTag("CAR"))
        return;
    Log::Info("levelComplete");
    if (GameObject* picture = img.get())
        picture->SetActive(true);
}

}  // namespace rs
