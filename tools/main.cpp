// kelvo-assets: makes every picture and sound that Kelvo ships.
// Usage: kelvo-assets <resources-folder> [planet|about|help|icons|sounds ...]
#include "asset_output.h"
#include "planet.h"
#include "sounds.h"
#include "wav_writer.h"

#include <QGuiApplication>
#include <QStringList>
#include <QTextStream>

#include <functional>
#include <map>

int main(int argc, char *argv[])
{
    // Fonts need a GUI application even though nothing is shown.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);

    QStringList args = app.arguments().mid(1);
    if (args.isEmpty() || args.first().startsWith(QLatin1String("--"))) {
        QTextStream(stderr) << "usage: kelvo-assets <resources-folder> [planet|about|help|icons|sounds ...]\n";
        return 2;
    }
    AssetOutput out(args.takeFirst());

    const std::map<QString, std::function<void()>> makers = {
        {QStringLiteral("planet"), [&] { out.png(QStringLiteral("images/Kelvo.png"), renderPlanet(760)); }},
        {QStringLiteral("sounds"), [&] {
             out.bytes(QStringLiteral("sounds/till.wav"), wavFile(tillSound()));
             out.bytes(QStringLiteral("sounds/lock.wav"), wavFile(lockSound()));
             out.bytes(QStringLiteral("sounds/ting.wav"), wavFile(tingSound()));
         }},
    };

    if (args.isEmpty())
        for (const auto &m : makers)
            args << m.first;
    for (const QString &what : args) {
        const auto it = makers.find(what);
        if (it == makers.end()) {
            QTextStream(stderr) << "unknown asset group: " << what << "\n";
            return 2;
        }
        it->second();
    }
    return out.ok() ? 0 : 1;
}
