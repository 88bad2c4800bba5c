// kelvo-assets: makes every picture and sound that Kelvo ships.
// Usage: kelvo-assets <resources-folder> [planet|about|help|icons|sounds ...]
#include "about_card.h"
#include "asset_output.h"
#include "help_card.h"
#include "planet.h"
#include "sounds.h"
#include "tab_icons.h"
#include "wav_writer.h"

#include <QGuiApplication>
#include <QStringList>
#include <QTextStream>

#include <functional>
#include <map>

int main(int argc, char* argv[])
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

    // The planet is slow to render and appears in more than one picture: make it once.
    // At the largest zoom (1.2) the program shows it 684 pixels wide, so it is only ever
    // scaled down.
    constexpr int kPlanetPixels = 760;
    QImage planetImage;
    auto planet = [&planetImage]() -> const QImage& {
        if (planetImage.isNull())
            planetImage = renderPlanet(kPlanetPixels);
        return planetImage;
    };

    const std::map<QString, std::function<void()>> makers = {
        {QStringLiteral("planet"), [&] { out.png(QStringLiteral("images/Kelvo.png"), planet()); }},
        {QStringLiteral("about"), [&] { out.png(QStringLiteral("images/about.png"), renderAboutCard(planet())); }},
        {QStringLiteral("help"), [&] { out.png(QStringLiteral("images/help.png"), renderHelpCard(planet())); }},
        {QStringLiteral("icons"),
         [&] {
             for (const TabIconFile& icon : tabIconFiles())
                 out.jpeg(QStringLiteral("images/") + icon.fileName, renderTabIcon(icon));
         }},
        {QStringLiteral("sounds"),
         [&] {
             out.bytes(QStringLiteral("sounds/till.wav"), wavFile(tillSound()));
             out.bytes(QStringLiteral("sounds/lock.wav"), wavFile(lockSound()));
             out.bytes(QStringLiteral("sounds/ting.wav"), wavFile(tingSound()));
         }},
    };

    if (args.isEmpty())
        for (const auto& m : makers)
            args << m.first;
    for (const QString& what : args) {
        const auto it = makers.find(what);
        if (it == makers.end()) {
            QTextStream(stderr) << "unknown asset group: " << what << "\n";
            return 2;
        }
        it->second();
    }
    return out.ok() ? 0 : 1;
}
