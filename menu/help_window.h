#pragma once
// The one-page help window: the help picture in a window of its own.
#include <QWidget>

class QLabel;

class HelpWindow : public QWidget {
    Q_OBJECT
public:
    HelpWindow();
    // The picture box that fills the window.
    QLabel* picHelp() const { return picHelp_; }
    // A click on the help picture (or its key) hides the window.
    void clickPicture();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    QLabel* picHelp_ = nullptr;
};
