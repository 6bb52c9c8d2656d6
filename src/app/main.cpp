#include "core/ProgramBaslangici.h"

#include <QApplication>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("VELDKAS"));
    return programiBaslat();
}
