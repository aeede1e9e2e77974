// The installer: one window whose 1 ms timer runs install.ini from the current directory.
#include "script/TForm1.h"
#include "ui/qt/QtWindow.h"

#include <QApplication>

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    installer::QtWindow window;
    // The program ends when its window closes, even while a message box of its own is open.
    QObject::connect(&window.widget(), &installer::FormWidget::closed, &app, &QApplication::quit,
                     Qt::QueuedConnection);

    installer::TForm1 form(window);
    window.attach(form);
    form.FormCreate();
    window.show();
    const int status = app.exec();
    form.FormDestroy();
    return status;
}
