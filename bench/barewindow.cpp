// The baseline for the start-up benchmark: a top-level window of the
// program's fixed size holding a four-page tab control, made with the same
// toolkit and started the same way, so that it pays for the style's set-up
// and the tab pages' drawing as the program does.
#include <QApplication>
#include <QTabWidget>
#include <QWidget>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QTabWidget window;
    window.setWindowTitle(QStringLiteral("Bare window"));
    for (int i = 1; i <= 4; ++i)
        window.addTab(new QWidget, QStringLiteral("Strona %1").arg(i));
    window.setFixedSize(560, 467);
    window.show();
    return QApplication::exec();
}
