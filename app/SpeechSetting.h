// Whether the learner wants the English words said aloud: on unless switched off, kept in the
// user's configuration folder. Nothing is written there until the learner changes it.
#pragma once

namespace speechsetting {
bool isOn();
void store(bool on);
} // namespace speechsetting

// Whether the drill shows the English word's pronunciation: on unless switched off, kept beside
// the speech setting.
namespace pronunciationsetting {
bool isOn();
void store(bool on);
} // namespace pronunciationsetting
