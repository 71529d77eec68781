#include <QApplication>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QApplication::setApplicationName("Travune");
    QApplication::setOrganizationName("Travune");
    return 0;
}
