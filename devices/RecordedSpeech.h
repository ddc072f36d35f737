// A voice that can also play recordings of words (a flash-card deck's own), through Qt
// Multimedia. A recording that does not play (a format the system cannot decode, a broken
// file) is said by the voice instead. Part of the speech plug-in.
#pragma once

#include "devices/SpeechEngine.h"

#include <memory>

namespace recordedspeech {
std::unique_ptr<SpeechOutput> withRecordings(std::unique_ptr<SpeechOutput> voice);
} // namespace recordedspeech
