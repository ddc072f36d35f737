// Lets the tests read the quiz state the main window keeps to itself.
#pragma once

#include "app/Mein.h"

// Reads the quiz state of the main window.
class QuizProbe
{
public:
    explicit QuizProbe(const TFormStart& form) : f(form) {}
    int currentIndex() const { return f.CurrentIndex; }
    int wordCount() const { return f.WordCount; }
    int missCount() const { return f.MissCount; }
    int retryCount() const { return f.RetryCount; }
    int retrying() const { return f.Retrying; }
    int quizMode() const { return f.QuizMode; }
    const QString& wordFileName() const { return f.WordFileName; }
    bool dataFileOpen() const { return f.DataFile.isOpen(); }
    QByteArray deckEnglish(int i) const { return f.DeckEnglish[i]; }
    QByteArray deckJapanese(int i) const { return f.DeckJapanese[i]; }
    QByteArray missEnglish(int i) const { return f.MissEnglish[i]; }
    QByteArray missJapanese(int i) const { return f.MissJapanese[i]; }
    QByteArray expected() const
    {
        return f.QuizMode != 0 ? f.DeckEnglish[f.CurrentIndex] : f.DeckJapanese[f.CurrentIndex];
    }
    // The expected answer as the user types it.
    QString expectedText() const { return f.wordText(expected()); }
    // The word asked: shown, or in the drill by ear (mode 2) said.
    QString prompt(int i) const
    {
        return f.wordText(f.QuizMode == 1 ? f.DeckJapanese[i] : f.DeckEnglish[i]);
    }

private:
    const TFormStart& f;
};
