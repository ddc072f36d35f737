// The common file dialogs: Qt's own dialog, set up to behave like the original platform's.
#pragma once

#include <QFileDialog>

// A filter entry as the user sees it, followed by the patterns it stands for. The patterns
// are Qt's to match and stay out of sight: "*.*" meant every file on the original platform,
// names without a dot included, which Qt writes "*". Matching ignores case.
QString fileFilter(const QString& shown, const QString& patterns);

// Open accepts the typed name of a missing file (opening it then fails); save asks before it
// replaces an existing file and uses a name exactly as typed, whatever filter is picked.
QFileDialog* makeFileDialog(QWidget* parent, const char* name, QFileDialog::AcceptMode mode);
