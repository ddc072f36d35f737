// A folder in a file dialog's sidebar under a name of its own.
#pragma once

class QFileDialog;
class QString;

// Shows `folder` in the dialog's sidebar as `name` whenever the dialog is shown and the folder is
// there. Qt keeps the sidebar in settings it shares with every Qt program of the user and saves
// it when the dialog goes: the place is in it only while the dialog is shown, so no other
// program's dialog ever lists it.
void showInSidebar(QFileDialog* dialog, const QString& folder, const QString& name);
