// The preferences window's floor: a bare Qt program that builds, from nothing, a dialog the size
// of the widget's preferences window with eight panels behind a row of eight panel buttons, each
// panel holding the kinds of controls the real one does (captions, check boxes, drop-down lists,
// a slider, a text field, a framed group), and shows it. Nothing else: no settings, no pictures,
// no timers. bench/run measures its start with first_paint, to the settled first frame.
#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSlider>
#include <QStackedWidget>
#include <QVBoxLayout>

namespace {

const char* const kPanels[] = {"General", "Config.", "Fonts", "Sounds", "Position", "Development", "Window", "About"};

QWidget* panel(const QString& name)
{
    auto* page = new QWidget;
    auto* column = new QVBoxLayout(page);
    auto* group = new QGroupBox(name);
    auto* inner = new QVBoxLayout(group);
    for (int i = 0; i < 3; ++i) {
        auto* row = new QHBoxLayout;
        row->addWidget(new QLabel(QStringLiteral("%1 setting %2:").arg(name).arg(i + 1)));
        auto* list = new QComboBox;
        for (int item = 0; item < 6; ++item)
            list->addItem(QStringLiteral("Choice %1").arg(item + 1));
        row->addWidget(list);
        inner->addLayout(row);
        inner->addWidget(new QLabel(QStringLiteral("What the setting above does, in a sentence or two of help "
                                                   "text that wraps inside the panel.")));
        inner->addWidget(new QCheckBox(QStringLiteral("%1 option %2").arg(name).arg(i + 1)));
    }
    auto* slider = new QSlider(Qt::Horizontal);
    slider->setRange(0, 100);
    slider->setTickPosition(QSlider::TicksBelow);
    inner->addWidget(slider);
    inner->addWidget(new QLineEdit(QStringLiteral("a value")));
    column->addWidget(group);
    column->addStretch();
    return page;
}

} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QDialog dialog;
    dialog.setWindowTitle(QStringLiteral("Preferences floor"));
    auto* layout = new QVBoxLayout(&dialog);
    auto* buttons = new QHBoxLayout;
    auto* pages = new QStackedWidget;
    auto* group = new QButtonGroup(&dialog);
    int index = 0;
    for (const char* name : kPanels) {
        auto* button = new QPushButton(QString::fromLatin1(name));
        button->setCheckable(true);
        button->setMinimumHeight(76); // a picture above its caption, as on the real panel buttons
        group->addButton(button, index++);
        buttons->addWidget(button);
        pages->addWidget(panel(QString::fromLatin1(name)));
    }
    group->button(0)->setChecked(true);
    QObject::connect(group, &QButtonGroup::idClicked, pages, &QStackedWidget::setCurrentIndex);
    layout->addLayout(buttons);
    layout->addWidget(pages, 1);
    auto* bottom = new QHBoxLayout;
    bottom->addWidget(new QPushButton(QStringLiteral("Help")));
    bottom->addStretch();
    bottom->addWidget(new QPushButton(QStringLiteral("Save")));
    bottom->addWidget(new QPushButton(QStringLiteral("Close")));
    layout->addLayout(bottom);
    dialog.resize(598, 710); // the real window's size at the default font
    dialog.show();
    return app.exec();
}
