// The starter lists that come with the program: where they are, and whether the learner has ever
// chosen a list of any kind (until then the word list dialogs open among the starter lists).
#pragma once

#include <QString>

namespace starterlists {

// The folder of the starter lists: the source tree's starter/ for a program run from the build
// tree it was built in, the installed copy otherwise. Empty when that folder is not there.
QString folder();

// Whether a word list has ever been chosen in an open dialog, kept in the user's configuration
// folder; nothing is written there until the first choice.
bool listEverChosen();
void rememberListChosen();

} // namespace starterlists
