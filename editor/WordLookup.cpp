/*
 * Adds a dictionary menu whose command looks up a word of the editor's text and lists its
 * translations in a dock panel, and writes the one the user picks into the text. lookUp makes the
 * panel on first use, takes the word from wordToLookUp and fills the list through showEntries.
 * Activating a translation runs choose, which passes it to writeTranslation, hides the panel and
 * gives the text the focus back. panel and senseList stay null until that first look-up, which
 * eventFilter allows for before touching the list.
 */
#include "editor/WordLookup.h"

#include "dictionary/Dictionary.h"

#include <QAction>
#include <QDockWidget>
#include <QKeyEvent>
#include <QListWidget>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QTextBlock>

namespace {

// The bare translation, kept apart from the shown text, which adds the part of speech and gloss;
// choose reads it back.
constexpr int translationRole = Qt::UserRole;

// The English part of a list line: before its tab, or before its comma.
QString englishSide(const QString& line)
{
    // Tab is looked for first: "take off\t離陸する" gives "take off", "apple,りんご" gives "apple", and a
    // line without either is taken whole.
    qsizetype end = line.indexOf(QLatin1Char('\t'));
    if (end < 0)
        end = line.indexOf(QLatin1Char(','));
    return (end < 0 ? line : line.left(end)).trimmed();
}

// Any character above 0x7F, such as Japanese, rules the text out; spaces pass, so phrases count.
bool isEnglish(const QString& text)
{
    if (text.isEmpty())
        return false;
    for (const QChar c : text)
        if (c.unicode() > 0x7F)
            return false;
    return true;
}

} // namespace

WordLookup::WordLookup(QMainWindow& window, QMenuBar& bar, QAction* before, QPlainTextEdit& text)
    : QObject(&window), window(window), text(text),
      dictionaryMenu(new QMenu(QStringLiteral("辞書(&D)"), &bar)),
      lookUpCommand(new QAction(QStringLiteral("英単語を引く"), dictionaryMenu)), panel(nullptr),
      senseList(nullptr)
{
    dictionaryMenu->setObjectName(QStringLiteral("DictionaryMenu"));
    lookUpCommand->setObjectName(QStringLiteral("LookUpMenu"));
    lookUpCommand->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_D));
    dictionaryMenu->addAction(lookUpCommand);
    bar.insertMenu(before, dictionaryMenu);
    // Only the files' presence is asked here: the dictionary itself is read at the first look-up.
    const bool installed = dictionary::Dictionary::englishJapanese().isInstalled();
    // Without the dictionary the menu is hidden and the command disabled, and then eventFilter
    // leaves Ctrl+D to the text.
    dictionaryMenu->menuAction()->setVisible(installed);
    lookUpCommand->setEnabled(installed);
    connect(lookUpCommand, &QAction::triggered, this, &WordLookup::lookUp);

    // Lets eventFilter see the text's ShortcutOverride before the text area handles Ctrl+D.
    text.installEventFilter(this);
}

QString WordLookup::wordToLookUp() const
{
    QTextCursor cursor = text.textCursor();
    if (cursor.hasSelection())
        return cursor.selectedText().replace(QChar::ParagraphSeparator, u' ').trimmed();
    const QString line = englishSide(cursor.block().text());
    // The whole English side of the line wins only when the dictionary holds it, so a line "look
    // up" finds the phrase rather than just the word under the cursor.
    if (isEnglish(line) && !dictionary::Dictionary::englishJapanese().lookUp(line).isEmpty())
        return line;
    cursor.select(QTextCursor::WordUnderCursor);
    QString word = cursor.selectedText().trimmed();
    // At the end of a word the cursor stands after it, where Qt finds no word.
    if (word.isEmpty()) {
        cursor = text.textCursor();
        cursor.movePosition(QTextCursor::PreviousWord);
        cursor.select(QTextCursor::WordUnderCursor);
        word = cursor.selectedText().trimmed();
    }
    return word;
}

void WordLookup::makePanel()
{
    // Made at the first look-up: the editor is built at start-up, and most starts look up nothing.
    panel = new QDockWidget(QStringLiteral("辞書"), &window);
    senseList = new QListWidget(panel);
    panel->setObjectName(QStringLiteral("DictionaryPanel"));
    // Closable only: the panel cannot float or be moved out of the right area.
    panel->setFeatures(QDockWidget::DockWidgetClosable);
    senseList->setObjectName(QStringLiteral("SenseList"));
    senseList->setAccessibleName(QStringLiteral("辞書の訳語"));
    panel->setWidget(senseList);
    window.addDockWidget(Qt::RightDockWidgetArea, panel);
    connect(senseList, &QListWidget::itemActivated, this, &WordLookup::choose);
    // Lets eventFilter catch Escape in the list.
    senseList->installEventFilter(this);
}

void WordLookup::lookUp()
{
    if (!panel)
        makePanel();
    const QString word = wordToLookUp();
    // An empty word skips the dictionary; showEntries then says there is no word at the cursor.
    showEntries(word, word.isEmpty() ? QList<dictionary::Entry>()
                                     : dictionary::Dictionary::englishJapanese().lookUp(word));
}

void WordLookup::showEntries(const QString& word, const QList<dictionary::Entry>& entries)
{
    senseList->clear();
    if (entries.isEmpty()) {
        auto* none = new QListWidgetItem(word.isEmpty()
                                             ? QStringLiteral("カーソルの位置に英単語がありません")
                                             : QStringLiteral("「%1」は辞書にありません").arg(word),
                                         senseList);
        // Enabled but not selectable: choose ignores it and the first-row search below passes over
        // it, as it does headwords.
        none->setFlags(Qt::ItemIsEnabled);
    }
    for (const dictionary::Entry& entry : entries) {
        auto* head = new QListWidgetItem(
            entry.ipa.isEmpty() ? entry.headword
                                : QStringLiteral("%1  /%2/").arg(entry.headword, entry.ipa),
            senseList);
        QFont bold = head->font();
        bold.setBold(true);
        head->setFont(bold);
        head->setFlags(Qt::ItemIsEnabled);
        for (const dictionary::Sense& sense : entry.senses) {
            const QString about =
                QStringLiteral("〔%1〕").arg(dictionary::partOfSpeechName(sense.partOfSpeech)) +
                (sense.gloss.isEmpty() ? QString() : QStringLiteral(" ") + sense.gloss);
            for (const QString& translation : sense.translations) {
                auto* item = new QListWidgetItem(QStringLiteral("%1　%2").arg(translation, about),
                                                 senseList);
                // Only translation rows get this role and stay selectable.
                item->setData(translationRole, translation);
                item->setToolTip(about);
            }
        }
    }
    panel->show();
    // The first translation is ready for Enter.
    for (int row = 0; row < senseList->count(); ++row) {
        if (senseList->item(row)->flags() & Qt::ItemIsSelectable) {
            senseList->setCurrentRow(row);
            break;
        }
    }
    senseList->setFocus();
}

void WordLookup::choose(QListWidgetItem* item)
{
    if (!item || !(item->flags() & Qt::ItemIsSelectable))
        return;
    writeTranslation(item->data(translationRole).toString());
    panel->hide();
    text.setFocus();
}

void WordLookup::writeTranslation(const QString& translation)
{
    QTextCursor cursor = text.textCursor();
    cursor.clearSelection();
    const QTextBlock block = cursor.block();
    const QString line = block.text();
    const bool csv = window.windowTitle().endsWith(QLatin1String(".csv"), Qt::CaseInsensitive);
    // A line holding a tab uses tabs even in a .csv file; a .csv window without one uses commas;
    // otherwise the file is taken as two lines to a pair.
    const QChar separator = line.contains(QLatin1Char('\t')) ? QChar(u'\t')
                            : csv                            ? QChar(u',')
                                                             : QChar();
    // The edit block makes the whole write, including the move to the next line, one undo step.
    cursor.beginEditBlock();
    if (!separator.isNull()) {
        // The second field is the translation; the line's further fields stay.
        const qsizetype at = line.indexOf(separator);
        // A line "apple" in a .csv file becomes "apple,りんご".
        if (at < 0) {
            cursor.setPosition(block.position() + int(line.size()));
            cursor.insertText(separator + translation);
        } else {
            // The second field is replaced: in "apple,fruit,x" at is 5 and next 11, so positions 6
            // to 11, "fruit", give way to the translation; without a further separator it runs to
            // the line's end.
            const qsizetype next = line.indexOf(separator, at + 1);
            cursor.setPosition(block.position() + int(at) + 1);
            cursor.setPosition(block.position() + int(next < 0 ? line.size() : next),
                               QTextCursor::KeepAnchor);
            cursor.insertText(translation);
        }
    } else {
        // Two lines to a pair: the Japanese line follows the English one.
        cursor.setPosition(block.position() + int(line.size()));
        // A new line is always inserted after the English one, even when a Japanese line already
        // follows it.
        cursor.insertBlock();
        cursor.insertText(translation);
    }
    // On to the line of the next English word, made where the text ends.
    if (!cursor.movePosition(QTextCursor::NextBlock)) {
        cursor.movePosition(QTextCursor::EndOfBlock);
        cursor.insertBlock();
    }
    cursor.endEditBlock();
    text.setTextCursor(cursor);
}

bool WordLookup::eventFilter(QObject* watched, QEvent* event)
{
    // The text area takes Ctrl+D as a delete key on some desktops; the command comes first.
    if (watched == &text && event->type() == QEvent::ShortcutOverride &&
        QKeySequence(static_cast<QKeyEvent*>(event)->keyCombination()) ==
            lookUpCommand->shortcut() &&
        lookUpCommand->isEnabled())
        return true;
    // Escape leaves the list for the text, choosing nothing.
    if (senseList && watched == senseList && event->type() == QEvent::KeyPress &&
        static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape) {
        panel->hide();
        text.setFocus();
        return true;
    }
    return QObject::eventFilter(watched, event);
}
