#include "editor/Editer.h"

void TFormEdit::Print1Click(QObject*) {}
