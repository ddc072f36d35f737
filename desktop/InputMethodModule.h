// Which of Qt's input method modules the program's text boxes type through.
#pragma once

#include <QByteArray>
#include <functional>

// The Qt module of the input method the session names (GTK_IM_MODULE, then XMODIFIERS' @im=,
// then INPUT_METHOD), when the user named none for Qt (QT_IM_MODULE, QT_IM_MODULES: even an
// empty one is the user's choice) and the module is installed; else empty. A Wayland session
// that runs fcitx5 or IBus reaches them only through their own Qt module: Qt's Wayland text
// input does not speak what every compositor speaks.
QByteArray sessionInputMethodModule(const std::function<QByteArray(const char*)>& environment,
                                    const std::function<bool(const QByteArray&)>& installed);

// Sets QT_IM_MODULE to the module above, if any; called before the application object is made.
void chooseInputMethodModule();
