#pragma once
// The speakers: an SDL2 audio device that plays the game's mixed sound.
//
// After the window is up, open it and hand it to the audio system, which
// starts it and from then on is pulled from on SDL's audio thread:
//
//   Engine::Current().System<AudioSystem>().AttachDevice(OpenSdlAudioDevice());
//
// Passing the nullptr of a machine without sound keeps the silent default, so
// the call needs no check. The audio system owns the device and stops it
// before the engine goes; the device closes SDL's audio subsystem (which it
// opened itself) when it is destroyed. Video is initialised elsewhere.

#include <memory>

#include "platform/audio/audio_device.h"

namespace rs {

// The default output at 48 kHz float stereo (SDL converts if the hardware
// wants something else, and another rate is accepted as offered). Returns
// nullptr after logging one warning when there is no sound device (a server,
// CI, Xvfb) or when SDL_AUDIODRIVER=dummy asks for silence.
std::unique_ptr<AudioDevice> OpenSdlAudioDevice();

}  // namespace rs
