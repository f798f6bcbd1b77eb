#include "core/screen_host.h"
#include "core/startup.h"

#include <QApplication>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QApplication::setApplicationName("garment-erp");
    register_all_screens();
    if (const int status = main_startup())
        return status;
    return app.exec();
}
