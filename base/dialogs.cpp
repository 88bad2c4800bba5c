#include "base/dialogs.h"

#include <QApplication>
#include <QFileDialog>
#include <QFontDialog>
#include <QMessageBox>

namespace {

class QtDialogs final : public Dialogs {
public:
    MessageAnswer message(const QString& text, MessageButtons buttons, MessageIcon icon, const QString& title) override
    {
        QMessageBox box;
        box.setWindowTitle(title.isEmpty() ? QApplication::applicationDisplayName() : title);
        box.setText(text);
        switch (icon) {
        case MessageIcon::None: box.setIcon(QMessageBox::NoIcon); break;
        case MessageIcon::Exclamation: box.setIcon(QMessageBox::Warning); break;
        case MessageIcon::Information: box.setIcon(QMessageBox::Information); break;
        case MessageIcon::Question: box.setIcon(QMessageBox::Question); break;
        case MessageIcon::Critical: box.setIcon(QMessageBox::Critical); break;
        }
        if (buttons == MessageButtons::YesNo) {
            box.setStandardButtons(QMessageBox::Yes | QMessageBox::No);
            box.setDefaultButton(QMessageBox::Yes);
            return box.exec() == QMessageBox::Yes ? MessageAnswer::Yes : MessageAnswer::No;
        }
        box.setStandardButtons(QMessageBox::Ok);
        box.exec();
        return MessageAnswer::Ok;
    }

    QString openFileName(QWidget* parent, const QString& title, const QString& startFolder,
                         const QStringList& filters, const QString& selectedFilter) override
    {
        const std::unique_ptr<QFileDialog> dialog = makeOpenFileDialog(parent, title, startFolder, filters, selectedFilter);
        if (dialog->exec() != QDialog::Accepted)
            return QString();
        return dialog->selectedFiles().value(0);
    }

    FontChoice font(QWidget* parent, const QFont& initial, quint32 colour) override
    {
        FontChoice choice;
        choice.font = QFontDialog::getFont(&choice.accepted, initial, parent);
        choice.colour = colour;
        return choice;
    }
};

std::unique_ptr<Dialogs>& slot()
{
    static std::unique_ptr<Dialogs> d;
    return d;
}

} // namespace

std::unique_ptr<QFileDialog> makeOpenFileDialog(QWidget* parent, const QString& title, const QString& startFolder,
                                                const QStringList& filters, const QString& selectedFilter)
{
    auto dialog = std::make_unique<QFileDialog>(parent, title, startFolder, filters.join(QStringLiteral(";;")));
    // An open dialog that also takes the name of a file not there yet: the picker then offers to
    // create it.
    dialog->setAcceptMode(QFileDialog::AcceptOpen);
    dialog->setFileMode(QFileDialog::AnyFile);
    dialog->selectNameFilter(selectedFilter);
    return dialog;
}

Dialogs& dialogs()
{
    if (!slot())
        slot() = std::make_unique<QtDialogs>();
    return *slot();
}

void setDialogs(std::unique_ptr<Dialogs> d) { slot() = std::move(d); }
