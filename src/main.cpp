/*
 * Sets up the Qt application and process, registers the screens, runs startup, then enters the
 * event loop.
 */
#include "core/app/screen_host.h"
#include "screens/all_screens.h"
#include "core/app/startup.h"

#include <QApplication>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QApplication::setApplicationName("garment-erp");
    tune_process();
    register_all_screens();
    // A nonzero startup status ends the program before the event loop starts.
    if (const int status = main_startup())
        return status;
    return app.exec();
}
