#pragma once

class QWidget;

// Shows a window modally above the others and returns when it hides again, the way the
// original toolkit showed forms that are not dialogs. The windows below take no input meanwhile.
void showModal(QWidget* window);
