#include "widget/framework.h"

#include <QApplication>

WidgetForm* WidgetForms::Create(int /*style*/, const QString& caption, bool, int width, int height, bool)
{
    return new WidgetForm(caption, width, height);
}

int WidgetForms::EnterMessageLoop(bool, bool)
{
    running_ = true;
    const int code = QApplication::exec();
    running_ = false;
    return code;
}

CairoRoot& Cairo()
{
    static CairoRoot* root = new CairoRoot; // lives as long as the process; widgets may outlive main()
    return *root;
}
