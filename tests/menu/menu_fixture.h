#pragma once
// A program folder of the test's own, holding only the files a test asks for.
#include <QDir>
#include <QFile>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

namespace testing {

class ProgramFolder {
public:
    // Empty files are enough wherever the program only tests that a file exists.
    explicit ProgramFolder(const QStringList& files = {})
    {
        for (const QString& f : files)
            add(f);
    }
    QString path() const { return dir_.path(); }
    void add(const QString& relative) const
    {
        const QString full = dir_.path() + QLatin1Char('/') + relative;
        QDir().mkpath(full.section(QLatin1Char('/'), 0, -2));
        QFile file(full);
        file.open(QIODevice::WriteOnly);
    }

private:
    QTemporaryDir dir_;
};

} // namespace testing
