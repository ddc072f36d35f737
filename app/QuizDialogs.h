// The message dialogs of the drill.
#pragma once

class QWidget;

// Asks whether to drill the missed words again. True only for Yes: No, Esc and the close box
// all decline.
bool askRetry(QWidget* parent);

// Tells the user that a word list longer than the drill can hold was cut to its first pairs.
void tellListWasCut(QWidget* parent);
