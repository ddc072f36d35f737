// Reopening the file in an encoding the user chooses, and opening a file at a line for the drill.
#include "editor/Editer.h"

#include "dialogs/HandlerGuard.h"
#include "text/MemoText.h"
#include "text/TextCodec.h"
#include "wordlists/ChosenEncoding.h"

#include <QMenu>
#include <QPlainTextEdit>
#include <QTextBlock>
#include <utility>

namespace {

// The encodings offered, in the order of the menu, with their accelerators.
const struct
{
    TextEncoding encoding;
    const char* text;
} reopenChoices[] = {
    {TextEncoding::shiftJis, "&Shift-JIS"}, {TextEncoding::eucJp, "&EUC-JP"},
    {TextEncoding::utf8, "&UTF-8"},         {TextEncoding::utf16le, "UTF-16 &LE"},
    {TextEncoding::utf16be, "UTF-16 &BE"},
};

} // namespace

void TFormEdit::addReopenMenu()
{
    reopenMenu = new QMenu(QStringLiteral("文字コードを指定して開き直す(&R)"), File1);
    reopenMenu->setObjectName(QStringLiteral("reopenMenu"));
    reopenMenu->menuAction()->setObjectName(QStringLiteral("reopenMenu"));
    for (const auto& choice : reopenChoices) {
        QAction* item = reopenMenu->addAction(QString::fromUtf8(choice.text));
        item->setObjectName(QStringLiteral("reopen ") + textcodec::encodingName(choice.encoding));
        connect(item, &QAction::triggered, this, [this, encoding = choice.encoding] {
            runGuarded([this, encoding] { reopenIn(encoding); });
        });
    }
    File1->insertMenu(NewSave, reopenMenu);
    // Only text that stands for a file, under its name, can be read from it again.
    connect(File1, &QMenu::aboutToShow, this, [this] { reopenMenu->setEnabled(canReopen()); });
}

bool TFormEdit::canReopen() const
{
    return !savePath.isEmpty() && windowTitle() == savePath;
}

void TFormEdit::reopenIn(TextEncoding encoding)
{
    if (!canReopen())
        return;
    // Reading marks the text modified but leaves nothing to undo: only edits since are at stake.
    if (Memo1->document()->isUndoAvailable() && !ConfirmSave(OpenMenu))
        return;
    const QString path = savePath;
    // The choice stands for the drill too, even when the file then cannot be read.
    wordlists::rememberEncoding(path, encoding);
    openChosenFile(path, encoding);
}

void TFormEdit::showModalAt(const QString& path, int line)
{
    pendingPath = path;
    pendingLine = line;
    showModal();
}

void TFormEdit::openPending()
{
    const QString path = std::exchange(pendingPath, QString());
    const int line = std::exchange(pendingLine, 0);
    if (path.isEmpty())
        return;
    openChosenFile(path);
    // A line longer than the text area holds in one piece spans several blocks: the line is
    // found by counting the file's line ends, not blocks.
    QTextBlock block = Memo1->document()->begin();
    for (int n = 1; n < line && block.isValid(); block = block.next()) {
        const QString text = block.text();
        if (text.isEmpty() || !memotext::isContinuation(text.back()))
            ++n;
    }
    if (!block.isValid())
        return;
    QTextCursor cursor(block);
    Memo1->setTextCursor(cursor);
    Memo1->centerCursor();
    Memo1->setFocus();
}
