#pragma once
#include <QString>
#include <functional>

// Called with each statement's text just before the statement helpers of db.h
// run it; none by default. Tests of racing workstations hold each one there,
// so that they all reach the same statement at the same moment.
using StatementGate = std::function<void(const QString& sql)>;
void set_statement_gate(StatementGate gate);
