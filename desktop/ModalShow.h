#pragma once

class QWidget;

// Shows a window that is no dialog (the editor) modally above the others and returns when it
// hides again. The windows below take no input meanwhile.
void showModal(QWidget* window);
