#include "tools/bench_floor.h"

#include <QElapsedTimer>

void StatementTally::start()
{
    listening_ = true;
    nsecs_ = 0;
    selects_.clear();
    select_ms_.clear();
    set_statement_observer(
        [this](const QString& sql, const QVariantList& values, qint64 nsecs) { hear(sql, values, nsecs); });
}

void StatementTally::stop()
{
    listening_ = false;
    set_statement_observer({});
}

void StatementTally::hear(const QString& sql, const QVariantList& values, qint64 nsecs)
{
    if (!listening_)
        return;
    nsecs_ += nsecs;
    const QString head = sql.trimmed().left(12).toUpper();
    if ((head.startsWith("SELECT") || head.startsWith("WITH")) && !sql.contains("GET_LOCK", Qt::CaseInsensitive) &&
        !sql.contains("RELEASE_LOCK", Qt::CaseInsensitive))
    {
        selects_.emplace_back(sql, values);
        select_ms_.push_back(nsecs / 1e6);
    }
}

double StatementTally::replay_plainly(std::vector<Fetched>* fetched) const
{
    if (fetched)
        fetched->clear();
    QElapsedTimer clock;
    clock.start();
    for (const auto& [sql, values] : selects_) {
        const Fetched f = db_fetch_only(sql, values);
        if (fetched)
            fetched->push_back(f);
    }
    return clock.nsecsElapsed() / 1e6;
}
