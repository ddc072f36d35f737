#include "app/StartUp.h"

#include "app/Mein.h"
#include "editor/Editer.h"
#include "editor/Size.h"
#include "runtime/CreateForm.h"
#include "runtime/FontConfigLoad.h"
#include "runtime/HelpViewer.h"
#include "runtime/JapaneseFonts.h"

#include <QApplication>
#include <QLibraryInfo>
#include <QTranslator>

#ifndef LEXIWREN_HELP_FILE
#define LEXIWREN_HELP_FILE ""
#endif

void prepareApplication(QApplication& application)
{
    // The program speaks Japanese whatever the locale, Qt's own dialogs included.
    auto* translator = new QTranslator(&application);
    if (translator->load(QStringLiteral("qtbase_ja"),
                         QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QApplication::installTranslator(translator);
    mapJapaneseFontNames();
    help::setApplicationHelpFile(QStringLiteral(LEXIWREN_HELP_FILE));
    readMainWindowPicturesAhead();
}

void createWindows()
{
    createForm(FormStart);
    createForm(FormEdit);
    createForm(OKBottomDlg);
}

void destroyWindows()
{
    delete OKBottomDlg;
    OKBottomDlg = nullptr;
    delete FormEdit;
    FormEdit = nullptr;
    help::quit();
    delete FormStart;
    FormStart = nullptr;
}

int runProgram(QApplication& application, FontConfigLoad& fontConfig)
{
    // Nothing here lays out text, so it goes on while the font configuration is read.
    prepareApplication(application);
    fontConfig.wait();
    createWindows();
    FormStart->show();
    QApplication::exec();
    destroyWindows();
    return 0;
}
