#pragma once
// The date service: once, when it starts, it asks a small web service for the
// current date and time and keeps the answer for the rest of the run. It
// survives scene changes and exists once; a copy in a later scene destroys
// itself before it asks anything.
//
// The service answers with a plain-text body "date/time", the date being three
// "-"-separated fields, e.g. "2026-12-23/08:15:00". Its address is the
// "dateServiceUrl" text of data/settings.json (unless the scene set `_url`).
// The game ships with an empty address, which switches the request off: no
// public service answers in this format, and nothing in the game needs the
// date yet. A failed request says so in the log and the game goes on.
//
// The game's own answers where the service gave none:
// - getCurrentDateNow() is 0 while the date is unknown, has fewer than three
//   fields, or its fields do not join into a decimal number that fits an int;
// - getCurrentTimeNow() is empty text until an answer with a "/" came.

#include <string>

#include "platform/game_object.h"
#include "platform/routine.h"

namespace rs {

class TimeManager_Gas : public Behaviour {
  public:
    static inline Ref<TimeManager_Gas> sharedInstance;

    std::string _url;
    std::string _timeData;
    std::string _currentTime;
    std::string _currentDate;

    void Awake() override;
    void Start() override;

    Routine getTime();
    int getCurrentDateNow() const;
    std::string getCurrentTimeNow() const;

  private:
    void TakeAnswer(std::string body);
};

// The date service's address from data/settings.json; empty, with an error
// naming the file and what is wrong with it, when there is none to read.
std::string DateServiceUrlSetting();

}  // namespace rs
