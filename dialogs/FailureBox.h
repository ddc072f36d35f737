// The application's default failure box: what the user sees when a handler fails.
#pragma once

#include <QString>

class QWidget;

// A "." is added when the text is not empty and its last character sorts after ".".
QString failureBoxText(const QString& failureText);

void showFailureBox(const QString& failureText);
