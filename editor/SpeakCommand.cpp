/*
 * The editor's speak command: add puts an action on the bar whose trigger passes textToSay's
 * result to speech::say.
 */
#include "editor/SpeakCommand.h"

#include "devices/Speech.h"

#include <QAction>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QTextBlock>

namespace speakcommand {

QAction* add(QMenuBar& bar, QAction* before, QPlainTextEdit& text)
{
    auto* command = new QAction(QStringLiteral("読上げ(&R)"), &bar);
    command->setObjectName(QStringLiteral("SpeakMenu"));
    bar.insertAction(before, command);
    // The text is read on each trigger, not at adding, and with the text as context Qt drops the
    // connection once the text is destroyed.
    QObject::connect(command, &QAction::triggered, &text,
                     [&text] { speech::say(textToSay(text)); });
    return command;
}

QString textToSay(const QPlainTextEdit& text)
{
    const QTextCursor cursor = text.textCursor();
    if (!cursor.hasSelection())
        return cursor.block().text();
    // A selection over several lines holds paragraph separators where the lines end.
    return cursor.selectedText().replace(QChar::ParagraphSeparator, u'\n');
}

} // namespace speakcommand
