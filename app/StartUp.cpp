#include "app/StartUp.h"

#include "app/Mein.h"
#include "app/SilentBeepNotice.h"
#include "desktop/CreateForm.h"
#include "desktop/JapaneseFonts.h"
#include "desktop/Pictures.h"
#include "dialogs/HelpViewer.h"
#include "editor/Editer.h"
#include "editor/Size.h"

#include <QApplication>
#include <QImageReader>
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
    // The window switcher and the overview name a window by its desktop entry, and the editor's
    // caption is empty on purpose: on Wayland the entry is found by this name, so they show
    // the program's name from the entry rather than whatever the file was called.
    QGuiApplication::setDesktopFileName(QStringLiteral("lexiwren"));
    help::setApplicationHelpFile(QStringLiteral(LEXIWREN_HELP_FILE));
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

int runProgram(QApplication& application, std::future<void>& fontConfiguration)
{
    // Work for the windows that needs none of them, done on the second processor while this
    // thread builds them. The editor's menu bar asks the style for an icon, which has Qt load
    // every image format plug-in to ask which of them reads it.
    const auto imagePlugIns =
        std::async(std::launch::async, [] { QImageReader::supportedImageFormats(); });
    decodePicturesAhead(mainWindowPictures());
    prepareApplication(application);
    fontConfiguration.get();
    createWindows();
    noticeSilentBeepsIn(FormStart->StatusBar1);
    FormStart->show();
    QApplication::exec();
    destroyWindows();
    return 0;
}
