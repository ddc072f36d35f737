// The main window as the drill tests drive it: shown and active, its modal dialogs answered in
// the order they come, a folder of the test's own for its lists, and a list chosen in the open
// dialog as a user chooses it. A test class holds one, opens it in init and closes it in cleanup.
#pragma once

#include "ModalAnswerer.h"
#include "QuizProbe.h"
#include "TestFiles.h"
#include "app/Mein.h"
#include "app/PictureButton.h"

#include <QFileDialog>
#include <QFileInfo>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QtTest>
#include <memory>

// The dialog shown at the list's folder, the list's name typed and taken with Enter. A whole
// path typed key by key races the dialog's background folder listing, which rewrites the name
// box when it catches up; and typing replaces the name offered from the last time only in a box
// that has the focus, which it can hold only once the dialog is the active window.
inline ModalAnswerer::Action listChosen(const QString& path)
{
    return [path](QWidget* w) {
        auto* dialog = qobject_cast<QFileDialog*>(w);
        if (!dialog || !QTest::qWaitForWindowActive(dialog))
            return ModalAnswerer::reject(w);
        const QFileInfo file(path);
        dialog->setDirectory(file.absolutePath());
        auto* edit = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
        edit->setFocus();
        edit->selectAll();
        typeInto(edit, file.fileName());
        QTest::keyClick(edit, Qt::Key_Return);
    };
}

class DrillWindow
{
protected:
    void openWindow()
    {
        dir = std::make_unique<QTemporaryDir>();
        QVERIFY(dir->isValid());
        modals = std::make_unique<ModalAnswerer>();
        form = std::make_unique<TFormStart>();
        probe = std::make_unique<QuizProbe>(*form);
        form->show();
        QVERIFY(QTest::qWaitForWindowActive(form.get()));
    }

    // Every dialog the test brought up was closed on the way.
    void closeWindow()
    {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w != form.get())
                QVERIFY2(!w->isVisible(), w->metaObject()->className());
        probe.reset();
        form.reset();
        modals.reset();
        dir.reset();
    }

    QString writeList(const QString& name, const QByteArray& bytes)
    {
        const QString path = dir->filePath(name);
        testfiles::writeAll(path, bytes);
        return path;
    }

    // The dialogs that follow the open dialog are answered by `after`, in order.
    void startDrill(PictureButton* button, const QString& path,
                    const QList<ModalAnswerer::Action>& after = {})
    {
        modals->then(listChosen(path));
        for (const ModalAnswerer::Action& action : after)
            modals->then(action);
        QTest::mouseClick(button, Qt::LeftButton);
    }

    std::unique_ptr<QTemporaryDir> dir;
    std::unique_ptr<ModalAnswerer> modals;
    std::unique_ptr<TFormStart> form;
    std::unique_ptr<QuizProbe> probe;
};
