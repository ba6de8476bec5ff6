// The yardstick of the cold-start measurement: a plain Qt program that shows an empty dialog.
#include <QApplication>
#include <QDialog>

#include "common/ColdStartProbe.h"

int main(int argc, char** argv) {
    QApplication application(argc, argv);
    QDialog dialog;
    dialog.resize(509, 355);
    dialog.show();
    if (!qmx::bench::WaitUntilShown()) return 1;
    qmx::bench::ReportShown();
    return 0;
}
