#include "dialogs/FileDialogs.h"

#include "dialogs/FileDialogFit.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QCompleter>
#include <QDir>
#include <QEvent>
#include <QLineEdit>

namespace {

// Qt's save dialog swaps the extension of the name in the name box for the first pattern's of a
// filter the user picks ("list.txt" becomes "list.TXT", on Linux another file). A name is used
// exactly as it was typed or offered, so whatever the name box held when the user began to pick
// a filter is put back once the filter is in force.
class NameKeptOnFilterChoice : public QObject
{
public:
    NameKeptOnFilterChoice(QFileDialog* dialog, QLineEdit* name, QComboBox* types)
        : QObject(dialog), name(name)
    {
        // A pick always starts with one of these: the list of filters opens (also to pick the
        // current filter again), or the arrow keys or the wheel move to another filter. Qt
        // changes the name only afterwards.
        types->view()->installEventFilter(this);
        connect(types, &QComboBox::currentIndexChanged, this, &NameKeptOnFilterChoice::remember);
        connect(dialog, &QFileDialog::filterSelected, this, &NameKeptOnFilterChoice::restore);
    }

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::Show)
            remember();
        return false;
    }

private:
    void remember() { nameBeforeChoice = name->text(); }

    void restore()
    {
        if (name->text() != nameBeforeChoice)
            name->setText(nameBeforeChoice);
    }

    QLineEdit* name;
    QString nameBeforeChoice;
};

} // namespace

QString fileFilter(const QString& shown, const QString& patterns)
{
    return shown + QStringLiteral(" (") + patterns + QLatin1Char(')');
}

QStringList wordListFilters(const QString& allFilesCaption, bool withDecks)
{
    if (!withDecks)
        return {fileFilter(QStringLiteral("単語リスト(*.txt *.tsv *.csv *.kvtml)"),
                           QStringLiteral("*.txt *.tsv *.csv *.kvtml")),
                fileFilter(QStringLiteral("テキストファイル(*.txt)"), QStringLiteral("*.txt")),
                fileFilter(QStringLiteral("タブ区切り(*.tsv)"), QStringLiteral("*.tsv")),
                fileFilter(QStringLiteral("CSV(*.csv)"), QStringLiteral("*.csv")),
                fileFilter(QStringLiteral("kvtml 単語帳(*.kvtml)"), QStringLiteral("*.kvtml")),
                fileFilter(allFilesCaption, QStringLiteral("*"))};
    return {fileFilter(QStringLiteral("単語リスト(*.txt *.tsv *.csv *.kvtml *.apkg *.colpkg)"),
                       QStringLiteral("*.txt *.tsv *.csv *.kvtml *.apkg *.colpkg")),
            fileFilter(QStringLiteral("テキストファイル(*.txt)"), QStringLiteral("*.txt")),
            fileFilter(QStringLiteral("タブ区切り(*.tsv)"), QStringLiteral("*.tsv")),
            fileFilter(QStringLiteral("CSV(*.csv)"), QStringLiteral("*.csv")),
            fileFilter(QStringLiteral("kvtml 単語帳(*.kvtml)"), QStringLiteral("*.kvtml")),
            fileFilter(QStringLiteral("Anki のデッキ(*.apkg *.colpkg)"),
                       QStringLiteral("*.apkg *.colpkg")),
            fileFilter(allFilesCaption, QStringLiteral("*"))};
}

QFileDialog* makeFileDialog(QWidget* parent, const char* name, QFileDialog::AcceptMode mode,
                            const QString& folder)
{
    auto* dialog = new QFileDialog(parent, QString(), folder);
    dialog->setObjectName(QLatin1String(name));
    dialog->setOption(QFileDialog::DontUseNativeDialog);
    dialog->setOption(QFileDialog::HideNameFilterDetails);
    dialog->setAcceptMode(mode);
    dialog->setFileMode(QFileDialog::AnyFile);
    fitToContents(dialog);
    // A name typed and confirmed with Enter can leave the name box's suggestion list open after
    // the dialog has closed; it would swallow the next key meant for the window below.
    QObject::connect(dialog, &QDialog::finished, dialog, [dialog] {
        for (QCompleter* completer : dialog->findChildren<QCompleter*>())
            completer->popup()->hide();
    });
    if (mode == QFileDialog::AcceptSave) {
        // Qt asks before an existing file is replaced, naming it, in the dialog's language.
        new NameKeptOnFilterChoice(dialog,
                                   dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit")),
                                   dialog->findChild<QComboBox*>(QStringLiteral("fileTypeCombo")));
    }
    return dialog;
}

std::function<QFileDialog*()> fileDialogOnFirstUse(QWidget* parent, const char* name,
                                                   QFileDialog::AcceptMode mode,
                                                   const QStringList& filters)
{
    return [=, folder = QDir::currentPath()] {
        QFileDialog* dialog = makeFileDialog(parent, name, mode, folder);
        if (!filters.isEmpty())
            dialog->setNameFilters(filters);
        return dialog;
    };
}
