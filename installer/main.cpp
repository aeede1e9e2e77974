// The installer: one window whose 1 ms timer runs install.ini from the current directory.
#include "Interpreter.h"
#include "ui/qt/LocalFiles.h"
#include "ui/qt/QtWindow.h"

#include <QApplication>

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    installer::QtWindow window;
    // The program ends when its window closes, even while a message box of its own is open.
    QObject::connect(&window.widget(), &installer::FormWidget::closed, &app, &QApplication::quit,
                     Qt::QueuedConnection);

    installer::LocalFiles files;
    installer::Interpreter interpreter(window, files);
    window.attach(interpreter);
    interpreter.start();
    window.show();
    return app.exec();
}
