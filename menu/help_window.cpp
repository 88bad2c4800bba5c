#include "menu/help_window.h"

#include "base/run_time_files.h"
#include "menu/sounds.h"
#include "platform/platform.h"

#include <QCloseEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPixmap>

namespace {

// The help picture is drawn for this size; the window fits it exactly.
constexpr int kPictureWidth = 681;
constexpr int kPictureHeight = 520;

} // namespace

HelpWindow::HelpWindow()
{
    setObjectName(QStringLiteral("helpForm"));
    setWindowTitle(QStringLiteral("Kelvo Help"));
    // A fixed page: no maximise button.
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint
                   | Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint);
    setFixedSize(kPictureWidth, kPictureHeight);

    picHelp_ = new QLabel(this);
    picHelp_->setObjectName(QStringLiteral("picHelp"));
    picHelp_->setGeometry(0, 0, kPictureWidth, kPictureHeight);
    picHelp_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    // A missing picture leaves the box blank.
    const QPixmap picture = QPixmap::fromImage(
        pictureFromFile(platform::folders().programFolder() + QStringLiteral("/resources/images/help.png")));
    if (!picture.isNull())
        picHelp_->setPixmap(picture);
    picHelp_->installEventFilter(this);
    picHelp_->setAccessibleName(QStringLiteral("Kelvo One-Page Help"));
    picHelp_->setAccessibleDescription(QStringLiteral("Escape, Return or Space closes it, as a click does"));
}

void HelpWindow::keyPressEvent(QKeyEvent* event)
{
    // The keyboard's click on the picture.
    const int key = event->key();
    if (event->modifiers() == Qt::NoModifier
        && (key == Qt::Key_Escape || key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Space)) {
        clickPicture();
        return;
    }
    QWidget::keyPressEvent(event);
}

void HelpWindow::closeEvent(QCloseEvent* event)
{
    // The window manager's close button: a close accepted here would take the native window down
    // with it; the window is only hidden, and the next opening shows the same one.
    event->ignore();
    hide();
}

bool HelpWindow::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == picHelp_ && event->type() == QEvent::MouseButtonRelease) {
        auto* mouse = static_cast<QMouseEvent*>(event);
        // A click is a left press and release over the picture.
        if (mouse->button() == Qt::LeftButton && picHelp_->rect().contains(mouse->position().toPoint())) {
            clickPicture();
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

void HelpWindow::clickPicture()
{
    hide();
    playSound(QStringLiteral("ting.wav"));
}
