/*
 * Records the statements a screen sends between start and stop through the statement observer,
 * keeping only row-reading ones with their values and times, then replays those with
 * replay_plainly. Call start before the timed steps, stop after them, then replay.
 */
#include "tools/bench_floor.h"

#include "core/data/row_stream.h"

#include <QElapsedTimer>

#include <mysql.h>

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
    // Trimmed and uppercased so leading spaces or lowercase keywords still match.
    const QString head = sql.trimmed().left(12).toUpper();
    // GET_LOCK and RELEASE_LOCK calls begin with SELECT too; leaving them out keeps the replay
    // from taking or freeing locks.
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
    // Values are bound before the clock starts, so only sending and fetching are timed.
    QList<QByteArray> texts;
    for (const auto& [sql, values] : selects_)
        texts << statement_with_values(sql, values).toUtf8();
    MYSQL* mysql = client_connection();
    QElapsedTimer clock;
    clock.start();
    for (qsizetype i = 0; i < texts.size(); ++i) {
        const QByteArray& text = texts[i];
        if (mysql_real_query(mysql, text.constData(), static_cast<unsigned long>(text.size())) != 0)
            throw DbError(QString::fromUtf8(mysql_error(mysql)), selects_[size_t(i)].first, selects_[size_t(i)].second);
        Fetched f;
        if (MYSQL_RES* result = mysql_use_result(mysql)) {
            f.columns = int(mysql_num_fields(result));
            while (mysql_fetch_row(result))
                ++f.rows;
            // mysql_fetch_row returns null both at the end and on an error, so errno tells them
            // apart.
            const bool failed = mysql_errno(mysql) != 0;
            mysql_free_result(result);
            if (failed)
                throw DbError(QString::fromUtf8(mysql_error(mysql)), selects_[size_t(i)].first,
                              selects_[size_t(i)].second);
        }
        if (fetched)
            fetched->push_back(f);
    }
    return clock.nsecsElapsed() / 1e6;
}
