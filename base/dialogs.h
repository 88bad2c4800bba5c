#pragma once
// Every modal dialog goes through this seam, so tests can answer in advance and never block.
#include <QFont>
#include <QString>
#include <memory>

class QFileDialog;
class QWidget;

enum class MessageButtons { Ok, YesNo };
enum class MessageIcon { None, Exclamation, Information, Question, Critical };
enum class MessageAnswer { Ok, Yes, No };

struct FontChoice {
    bool accepted = false;
    QFont font;
    quint32 colour = 0; // 0x00BBGGRR
};

class Dialogs {
public:
    virtual ~Dialogs() = default;
    // An empty title means the application's own name.
    virtual MessageAnswer message(const QString& text, MessageButtons buttons, MessageIcon icon,
                                  const QString& title) = 0;
    // Returns the chosen path, or empty when cancelled.
    virtual QString openFileName(QWidget* parent, const QString& title, const QString& startFolder,
                                 const QStringList& filters, const QString& selectedFilter) = 0;
    virtual FontChoice font(QWidget* parent, const QFont& initial, quint32 colour) = 0;
};

// The open-file dialog the real dialogs show: it accepts a typed name of a file that does not
// exist yet.
std::unique_ptr<QFileDialog> makeOpenFileDialog(QWidget* parent, const QString& title, const QString& startFolder,
                                                const QStringList& filters, const QString& selectedFilter);

Dialogs& dialogs();
// Replaces the dialogs (tests); nullptr restores the real ones.
void setDialogs(std::unique_ptr<Dialogs> d);
