#pragma once
// A test whose program connects through a relay that can hold the server's
// answers back (support/answer_cut.h), with a short read timeout, and reads
// what another workstation sees.

#include "core/app/startup.h"
#include "support/answer_cut.h"
#include "support/harness.h"

#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QString>

#include <gtest/gtest.h>

#include <memory>

// `Base` is the test's own fixture; its SetUp opens the program's connection,
// which this one then opens again through the relay.
template <class Base>
struct OverRelay : Base {
    void SetUp() override
    {
        Base::SetUp();
        relay = std::make_unique<AnswerCut>(test_server_settings().port.toInt());
        ConnectionSettings s = test_server_settings();
        s.port = QString::number(relay->port());
        s.timeout_seconds = 2;
        open_connection("127.0.0.1", test_database_name(), s);
    }
    void TearDown() override
    {
        Base::TearDown();
        relay.reset();
    }

    // The first value `sql` reads on another workstation's connection, as
    // text; a failure when the statement fails.
    QString looked_up(const QString& sql)
    {
        QString text;
        {
            QSqlDatabase other = open_workstation("looker");
            QSqlQuery q(other);
            if (!q.exec(sql))
                ADD_FAILURE() << sql.toStdString() << ": " << q.lastError().text().toStdString();
            else if (q.next())
                text = q.value(0).toString();
            other.close();
        }
        QSqlDatabase::removeDatabase("looker");
        return text;
    }

    // A count another workstation reads; -1 when the statement fails.
    int stored(const QString& sql)
    {
        const QString text = looked_up(sql);
        return text.isEmpty() ? -1 : text.toInt();
    }

    std::unique_ptr<AnswerCut> relay;
};
