#include "app/startup.h"

#include <QApplication>

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Kelvo"));
    QApplication::setOrganizationName(QStringLiteral("Kelvo"));
    // The widget's windows come and go (reload, hidden forms): only the quit command ends the program.
    QApplication::setQuitOnLastWindowClosed(false);

    QStringList words = QApplication::arguments();
    words.removeFirst();
    const int code = Main(words);
    // Windows unloaded on the way out are destroyed before the application object goes.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    return code;
}
