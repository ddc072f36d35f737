// The floor the start-up benchmark measures the program against: the least a Qt Widgets window of
// the program's size and kind shows. The label holds Japanese, so the Japanese font that the
// program always loads is loaded here too.
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QVBoxLayout>

int main(int argc, char* argv[])
{
    QApplication application(argc, argv);
    QMainWindow window;
    auto* central = new QWidget(&window);
    auto* layout = new QVBoxLayout(central);
    layout->addWidget(new QLabel(QStringLiteral("英単語を入力してください"), central));
    layout->addWidget(new QLineEdit(central));
    window.setCentralWidget(central);
    window.resize(580, 350);
    window.show();
    return application.exec();
}
