#pragma once
// A label that works as a link: a double-click, or Return or Space while it has the focus, opens
// it. It is reached with Tab and marks itself while it has the focus.
#include <QLabel>

class PrefsLinkLabel : public QLabel {
    Q_OBJECT
public:
    explicit PrefsLinkLabel(const QString& text, QWidget* parent = nullptr);

signals:
    void activated();

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
};
