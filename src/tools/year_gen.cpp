// Fills a company database with a synthetic year of a mid-size factory (see
// tools/year_data.h). The database and its tables must exist; every table the
// year fills is emptied first.
//
//   year_gen --database NAME [--host 127.0.0.1] [--port 3306] [--user NAME] [--scale 1.0]
//            [--last-day dd/mm/yyyy]
//
// --last-day ends the year on that day instead of 31/03/2018 (the demo
// company's sample ends on the day it is filled).
// The password of the account is read from the environment (GERP_DB_PASSWORD),
// so it never shows in the process list.
#include "core/app/startup.h"
#include "core/data/db.h"
#include "tools/year_data.h"

#include <QCoreApplication>
#include <QDate>
#include <QElapsedTimer>

#include <cstdio>

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    QString host = "127.0.0.1", database;
    ConnectionSettings settings;
    settings.password = qEnvironmentVariable("GERP_DB_PASSWORD");
    settings.timeout_seconds = 600;
    double scale = 1.0;
    QDate last_day;
    const QStringList args = app.arguments();
    for (int i = 1; i + 1 < args.size(); i += 2) {
        const QString& key = args[i];
        const QString& value = args[i + 1];
        if (key == "--host")
            host = value;
        else if (key == "--port")
            settings.port = value;
        else if (key == "--user")
            settings.user = value;
        else if (key == "--database")
            database = value;
        else if (key == "--scale")
            scale = value.toDouble();
        else if (key == "--last-day") {
            last_day = QDate::fromString(value, "dd/MM/yyyy");
            if (!last_day.isValid()) {
                std::fprintf(stderr, "year_gen: --last-day takes a date as dd/mm/yyyy, not %s\n", qPrintable(value));
                return 2;
            }
        }
        else {
            std::fprintf(stderr, "Unknown option %s\n", qPrintable(key));
            return 2;
        }
    }
    if (database.isEmpty() || scale <= 0) {
        std::fprintf(stderr, "usage: year_gen --database NAME [--host H] [--port P] [--user U] [--scale F] "
                             "[--last-day dd/mm/yyyy]\n");
        return 2;
    }
    try {
        open_connection(host, database, settings);
        QElapsedTimer clock;
        clock.start();
        generate_year(scale, [&](const QString& line) {
            std::printf("%7.1f s  %s\n", clock.elapsed() / 1000.0, qPrintable(line));
            std::fflush(stdout);
        }, last_day);
        std::printf("The year is in %s (scale %g) after %.1f s.\n", qPrintable(database), scale,
                    clock.elapsed() / 1000.0);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "year_gen: %s\n", e.what());
        return 1;
    }
    return 0;
}
