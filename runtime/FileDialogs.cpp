/*
 * Builds filter labels and Qt's own widget file dialogs, each set up the same way apart from the
 * accept mode.
 */
#include "runtime/FileDialogs.h"

QString fileFilter(const QString& shown, const QString& patterns)
{
    // For example, fileFilter("Text", "*.txt") gives "Text (*.txt)".
    return shown + QStringLiteral(" (") + patterns + QLatin1Char(')');
}

QFileDialog* makeFileDialog(QWidget* parent, const char* name, QFileDialog::AcceptMode mode)
{
    auto* dialog = new QFileDialog(parent);
    dialog->setObjectName(QLatin1String(name));
    dialog->setOption(QFileDialog::DontUseNativeDialog);
    dialog->setOption(QFileDialog::HideNameFilterDetails);
    dialog->setAcceptMode(mode);
    // AnyFile lets the dialog accept a name that does not exist yet.
    dialog->setFileMode(QFileDialog::AnyFile);
    if (mode == QFileDialog::AcceptSave)
        dialog->setOption(QFileDialog::DontConfirmOverwrite);
    return dialog;
}
