#pragma once
// The store's one-line message banner: shown at full opacity, it fades out
// linearly over timeTillActive seconds and hides on the following frame.

#include <string>

#include "platform/game_object.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/text.h"

namespace rs {

class MessageSystem : public Behaviour {
  public:
    enum class MessageType { Log = 0, Warning = 1, Error = 2 };

    static inline Ref<MessageSystem> instance;

    Ref<GameObject> c_MessageLog;
    Ref<GameObject> c_MessageWarning;
    Ref<GameObject> c_MessageError;
    Ref<Text> t_MessageLog;
    Ref<Text> t_MessageWarning;
    Ref<Text> t_MessageError;
    float timeTillActive = 2;
    Ref<CanvasGroup> canvas;
    Ref<GameObject> PAnelForTutorial;
    bool start = false;
    float time = 0;

    void Awake() override;
    void Update() override;
    // Every type goes to the log banner; the type is accepted for the callers' sake.
    void Message(MessageType type, const std::string& msg);
};

// Shows a log-type message on the scene's banner; nothing when the scene has none.
void ShowMessage(const std::string& msg);

}  // namespace rs
