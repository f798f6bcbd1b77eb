#pragma once
#include "core/data/db.h"

#include <QString>
#include <QVariantList>
#include <utility>
#include <vector>

// How many rows and columns a statement returned to the floor.
struct Fetched {
    qlonglong rows = 0;
    int columns = 0;
};

// The statements a screen sends while a benchmark case is timed, and the
// floor they set: the same SELECT statements sent again on the same
// connection through the MariaDB client library, each row taken as the
// server streams it (mysql_use_result, mysql_fetch_row): nothing stored,
// no value converted.
class StatementTally {
public:
    // Listens to every statement from now on (set_statement_observer).
    void start();
    // Stops listening; what was heard stays.
    void stop();

    // The SELECT statements heard, with their bound values and ms.
    const std::vector<std::pair<QString, QVariantList>>& selects() const { return selects_; }
    const std::vector<double>& select_ms() const { return select_ms_; }
    // ms of every statement heard (rows read included).
    double statements_ms() const { return nsecs_ / 1e6; }

    // Sends the SELECT statements heard again, their values in them as
    // literals the client library escaped, and streams their rows; returns
    // the ms that took and, in `fetched`, the rows and columns of each.
    double replay_plainly(std::vector<Fetched>* fetched = nullptr) const;

private:
    void hear(const QString& sql, const QVariantList& values, qint64 nsecs);

    bool listening_ = false;
    qint64 nsecs_ = 0;
    std::vector<std::pair<QString, QVariantList>> selects_;
    std::vector<double> select_ms_;
};
