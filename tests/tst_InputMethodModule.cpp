/*
 * Checks sessionInputMethodModule, which chooses the name of a Qt input-method module from the
 * session's environment. Each row gives the variables, the plugin files present and the name
 * expected, where an empty name means none is chosen. The test passes two lambdas, one reading the
 * row's variables and one looking up the row's plugin list, so the real environment and plugin
 * folders are never read. The rows fix which variable wins, that a QT_IM_MODULE or QT_IM_MODULES
 * set by the user stands even when it is empty, and that a name whose plugin is missing is passed
 * over.
 */
#include "desktop/InputMethodModule.h"

#include <QMap>
#include <QTest>

using Environment = QMap<QByteArray, QByteArray>;
// This lets the map be a column of the test data table.
Q_DECLARE_METATYPE(Environment)

namespace {
// These are the file names the isInstalled lambda is asked about; each row lists which of them are
// present.
const QByteArray fcitx5Module = "libfcitx5platforminputcontextplugin.so";
const QByteArray ibusModule = "libibusplatforminputcontextplugin.so";
} // namespace

class TestInputMethodModule : public QObject
{
    Q_OBJECT
private slots:
    void moduleOfTheSessionsInputMethod_data();
    void moduleOfTheSessionsInputMethod();
};

void TestInputMethodModule::moduleOfTheSessionsInputMethod_data()
{
    QTest::addColumn<Environment>("environment");
    QTest::addColumn<QByteArray>("module");
    // Both modules are installed unless a row says otherwise.
    QTest::addColumn<QByteArrayList>("installed");
    const QByteArrayList both{fcitx5Module, ibusModule};
    QTest::newRow("nothing named") << Environment{} << QByteArray() << both;
    QTest::newRow("GTK names fcitx")
        << Environment{{"GTK_IM_MODULE", "fcitx"}} << QByteArray("fcitx") << both;
    // The fcitx5 in XMODIFIERS still maps to the module "fcitx"; row 258 shows that only the part
    // after "@im=" and before the next '@' is read.
    QTest::newRow("X modifiers name fcitx5")
        << Environment{{"XMODIFIERS", "@im=fcitx5"}} << QByteArray("fcitx") << both;
    QTest::newRow("X modifiers with more after the name")
        << Environment{{"XMODIFIERS", "@im=ibus@foo=bar"}} << QByteArray("ibus") << both;
    QTest::newRow("INPUT_METHOD names IBus")
        << Environment{{"INPUT_METHOD", "IBus"}} << QByteArray("ibus") << both;
    QTest::newRow("GTK's name comes first")
        << Environment{{"GTK_IM_MODULE", "ibus"}, {"XMODIFIERS", "@im=fcitx"}} << QByteArray("ibus")
        << both;
    QTest::newRow("a name Qt has no module for is passed over")
        << Environment{{"GTK_IM_MODULE", "xim"}, {"XMODIFIERS", "@im=fcitx"}} << QByteArray("fcitx")
        << both;
    QTest::newRow("the user's QT_IM_MODULE stands")
        << Environment{{"QT_IM_MODULE", "compose"}, {"GTK_IM_MODULE", "fcitx"}} << QByteArray()
        << both;
    QTest::newRow("an empty QT_IM_MODULE is a choice too")
        << Environment{{"QT_IM_MODULE", ""}, {"GTK_IM_MODULE", "fcitx"}} << QByteArray() << both;
    QTest::newRow("the user's QT_IM_MODULES stands")
        << Environment{{"QT_IM_MODULES", "wayland;ibus"}, {"GTK_IM_MODULE", "fcitx"}}
        << QByteArray() << both;
    // Named but missing, a module would leave Qt with no input method: the next name is taken.
    QTest::newRow("a module not installed is passed over")
        << Environment{{"GTK_IM_MODULE", "ibus"}, {"XMODIFIERS", "@im=fcitx"}}
        << QByteArray("fcitx") << QByteArrayList{fcitx5Module};
    QTest::newRow("nothing installed")
        << Environment{{"GTK_IM_MODULE", "ibus"}} << QByteArray() << QByteArrayList{};
}

void TestInputMethodModule::moduleOfTheSessionsInputMethod()
{
    QFETCH(Environment, environment);
    QFETCH(QByteArray, module);
    QFETCH(QByteArrayList, installed);
    const auto lookUp = [&](const char* name) {
        // Null for a variable that is not set, empty for one set to nothing.
        return environment.contains(name) ? environment.value(name) : QByteArray();
    };
    const auto isInstalled = [&](const QByteArray& file) { return installed.contains(file); };
    // The function reads the environment only through lookUp and the plugins only through
    // isInstalled.
    QCOMPARE(sessionInputMethodModule(lookUp, isInstalled), module);
}

QTEST_MAIN(TestInputMethodModule)
#include "tst_InputMethodModule.moc"
