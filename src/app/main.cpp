#include "datafile/WeltU.h"
#include "ui/VuskMainU.h"

#include <QApplication>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QApplication::setOrganizationName(QStringLiteral("Quendrix"));
    QApplication::setApplicationName(QStringLiteral("Vusk"));

    // The world exists before the main window and outlives it.
    TWelt welt;
    const bool beta = QApplication::arguments().contains(QStringLiteral("/BETA"), Qt::CaseInsensitive);
    int result;
    {
        TFormMain form(beta);
        form.show();
        result = QApplication::exec();
    }
    return result;
}
