/*
 * Builds the failure message text and shows it in a modal critical box titled with the application
 * title, over the active window.
 */
#include "dialogs/FailureBox.h"

#include "desktop/AppTitle.h"

#include <QApplication>
#include <QMessageBox>

QString failureBoxText(const QString& failureText)
{
    // A text ending in "." or "!", both of which sort before ".", is left as it is; "失敗" gains a
    // period.
    if (!failureText.isEmpty() && failureText.back() > QLatin1Char('.'))
        return failureText + QLatin1Char('.');
    return failureText;
}

void showFailureBox(const QString& failureText)
{
    QMessageBox box(QMessageBox::Critical, applicationTitle(), failureBoxText(failureText),
                    QMessageBox::Ok, QApplication::activeWindow());
    box.exec();
}
