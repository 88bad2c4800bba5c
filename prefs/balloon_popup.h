#pragma once
// A help balloon attached to one control: a frameless, always-on-top popup with a bold title and
// an icon above the text. It shows itself when the pointer has rested on its owner for the initial
// delay and hides after the display time, when the pointer leaves, when the owner is clicked or
// when its window stops being the active one.
#include <QColor>
#include <QPixmap>
#include <QPointer>
#include <QTimer>
#include <QWidget>

class BalloonPopup : public QWidget {
    Q_OBJECT
public:
    enum Icon { NoIcon = 0, Information = 1, Warning = 2, Error = 3 };

    struct Look {
        QString title;
        int icon = NoIcon;
        QColor textColour; // invalid: the system's tooltip colours
        QColor backColour;
        bool centred = false; // the stem points at the owner's bottom centre instead of the pointer
        bool balloon = true;  // rounded with a stem; otherwise a plain rectangle
    };

    // text holds its own line breaks (CR LF); it is shown as it is, ampersands included.
    BalloonPopup(QWidget* owner, const QString& text, const Look& look, int initialDelay, int displayTime);
    ~BalloonPopup() override;

    QWidget* owner() const { return owner_; }
    QString text() const { return text_; }
    const Look& look() const { return look_; }
    int initialDelay() const { return restTimer_.interval(); }
    int displayTime() const { return hideTimer_.interval(); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    void pointerMoved(const QPoint& globalPos);
    // The pointer rests on the owner, and the owner's window is the active one.
    bool pointerOnOwner() const;
    void popUp();
    void popDown();
    void render(const QPoint& stemTip, bool stemAbove);

    QPointer<QWidget> owner_;
    QString text_;
    Look look_;
    QTimer restTimer_;
    QTimer hideTimer_;
    QPoint pointer_;
    bool waitForLeave_ = false;
    QPixmap picture_;
};
