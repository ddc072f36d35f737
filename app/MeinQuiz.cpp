// The quiz operations of the main window.
#include "app/Mein.h"

void TFormStart::Start() {}

void TFormStart::TryAgain() {}

bool TFormStart::WordEditKeyPress(QObject*, char&)
{
    return false;
}
