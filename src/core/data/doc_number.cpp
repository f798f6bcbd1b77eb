#include "core/data/doc_number.h"

#include "core/data/db.h"
#include "core/data/identifier.h"

int next_doc_number(const QString& header_table)
{
    const QVariant top =
        db_value("SELECT MAX(tran_no) FROM " + quoted_identifier(table_name(header_table)));
    return top.isNull() ? 1 : top.toInt() + 1;
}

DocNumber::DocNumber(const QString& header_table) : table_(table_name(header_table))
{
}

int DocNumber::propose()
{
    owned_ = 0;
    loaded_ = {};
    return next_doc_number(table_);
}

void DocNumber::opened(int number)
{
    owned_ = number;
    loaded_ = RowStamp::of(table_, "tran_no", number);
}

QString DocNumber::lock_name() const
{
    return company_lock_name("docno", table_);
}

NumberClaim DocNumber::claim(int asked) const
{
    NumberClaim c;
    c.asked = asked;
    if (asked < 1) {
        // A blank or mistyped number box reads 0; saving it would take the
        // next number behind the user's back.
        c.not_a_number = true;
        return c;
    }
    // Locking reads see what other workstations committed, whatever snapshot
    // the surrounding transaction has.
    const bool taken = db_value("SELECT COUNT(*) FROM " + quoted_identifier(table_) +
                                    " WHERE tran_no = ? FOR UPDATE",
                                {asked})
                           .toInt() > 0;
    if (taken && owns(asked)) {
        c.number = asked;
        c.update = true;
        return c;
    }
    int number = asked;
    if (taken) {
        const QVariant top = db_value("SELECT MAX(tran_no) FROM " + quoted_identifier(table_) + " FOR UPDATE");
        number = top.toInt() + 1;
    }
    c.number = number > max_doc_number ? 0 : number;
    return c;
}

void DocNumber::finish(const NumberClaim& c, const RowStamp& stored)
{
    if (c.number <= 0)
        return;
    owned_ = c.number;
    loaded_ = stored;
    if (!c.update)
        made_.insert(c.number);
}
