#include <QApplication>
#include <QWidget>
#include <algorithm>

#include "shell/ModMain.h"

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QApplication::setApplicationName("Travune");
    QApplication::setOrganizationName("Travune");
    // A dialog before the main window (the first-run test) must not end the program when it
    // closes; the splash switches this on once the main window is shown.
    QApplication::setQuitOnLastWindowClosed(false);

    Main();

    const QWidgetList windows = QApplication::topLevelWidgets();
    const bool anyOpen =
        std::any_of(windows.begin(), windows.end(), [](QWidget* w) { return w->isVisible(); });
    if (!anyOpen) return 0;  // the first-run test was abandoned
    return app.exec();
}
