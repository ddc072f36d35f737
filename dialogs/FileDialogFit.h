// A file dialog wide enough for what it lists. Qt's dialog opens at one size whatever it shows,
// so Japanese file names and places (単語リスト例) are cut short with "…".
#pragma once

class QFileDialog;

// Each time the dialog has listed a folder, its columns take the width of their longest entry and
// the dialog grows to hold them, within the screen; when it is shown, the sidebar widens to its
// longest place. The dialog never shrinks: a size the user gave it stays.
void fitToContents(QFileDialog* dialog);
