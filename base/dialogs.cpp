#include "base/dialogs.h"

#include <QApplication>
#include <QCheckBox>
#include <QFileDialog>
#include <QFontDialog>
#include <QGroupBox>
#include <QMessageBox>

namespace {

// Qt's font dialog has no option to leave its effects out: the group that holds the strikeout
// and underline boxes is hidden.
void hideEffects(QFontDialog& dialog)
{
    for (QGroupBox* group : dialog.findChildren<QGroupBox*>()) {
        if (!group->findChildren<QCheckBox*>().isEmpty())
            group->hide();
    }
}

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

    QString openFileName(QWidget* parent, const QString& title, const QString& startFolder, const QStringList& filters,
                         const QString& selectedFilter) override
    {
        const std::unique_ptr<QFileDialog> dialog =
            makeOpenFileDialog(parent, title, startFolder, filters, selectedFilter);
        if (dialog->exec() != QDialog::Accepted)
            return QString();
        return dialog->selectedFiles().value(0);
    }

    FontChoice font(QWidget* parent, const QFont& initial, quint32 colour) override
    {
        // Face, style and size only: no effects section, so underline and colour (which the
        // dialog does not offer) come back as they went in.
        QFontDialog dialog(initial, parent);
        dialog.setOption(QFontDialog::DontUseNativeDialog);
        hideEffects(dialog);
        FontChoice choice;
        choice.accepted = dialog.exec() == QDialog::Accepted;
        choice.font = choice.accepted ? dialog.selectedFont() : initial;
        choice.font.setUnderline(initial.underline());
        choice.font.setStrikeOut(initial.strikeOut());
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
