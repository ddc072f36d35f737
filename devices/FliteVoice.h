// flite's American English voice, synthesised here and played through the sound server. A word
// is made whole (a few milliseconds), the silence flite puts before it is cut, and the sound
// server reads the rest as it is ready for it, so a word begins as soon as the server plays.
#pragma once

#include "devices/SpeechEngine.h"

namespace flitevoice {
// Null, with the reason, where no sound output is known.
std::unique_ptr<SpeechOutput> open(QString& reason);
} // namespace flitevoice
