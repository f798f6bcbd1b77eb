/*
 * Prints the values tests compare in a form a reader recognises: texts in quotes, variants with
 * their type name, dates as day/month/year, figures by their own text, and fields and rows through
 * the text printer. The header's templates send any QObject pointer to print_object and any Field
 * pointer to print_field, and the literal formatters print through the QString printer here.
 */
#include "support/printers.h"

#include "billing/invoice_amounts.h"
#include "core/data/db.h"
#include "core/data/decimal.h"
#include "core/kit/fields.h"

#include <QApplication>
#include <QByteArray>
#include <QDate>
#include <QVariant>
#include <QWidget>

#include <algorithm>

void PrintTo(const QString& text, std::ostream* os)
{
    *os << '"' << text.toStdString() << '"';
}

void PrintTo(const QByteArray& bytes, std::ostream* os)
{
    *os << "bytes \"" << bytes.toStdString() << '"';
}

void PrintTo(const QVariant& value, std::ostream* os)
{
    // An invalid QVariant prints as no value rather than as an empty quoted text, so an empty
    // string and a missing value stay apart in a failure.
    if (!value.isValid()) {
        *os << "no value";
        return;
    }
    // The type name follows the text, so 12 held as a number and "12" held as a string print
    // differently.
    PrintTo(value.toString(), os);
    *os << " (" << value.typeName() << ')';
}

void PrintTo(const QDate& date, std::ostream* os)
{
    *os << (date.isValid() ? date.toString("dd/MM/yyyy").toStdString() : std::string("no date"));
}

void PrintTo(const Decimal& figure, std::ostream* os)
{
    *os << figure.text().toStdString();
}

void PrintTo(const Field& field, std::ostream* os)
{
    *os << "Field \"" << field.caption().toStdString() << "\" (" << field.column().toStdString() << ") ";
    PrintTo(field.text(), os);
}

void PrintTo(const Row& row, std::ostream* os)
{
    *os << '{';
    for (int i = 0; i < row.count(); ++i) {
        *os << (i ? ", " : "") << row.name(i).toStdString() << ' ';
        PrintTo(row.text(i), os);
    }
    *os << '}';
}

void PrintTo(TaxHeads heads, std::ostream* os)
{
    *os << (heads == TaxHeads::CgstSgst ? "CGST + SGST" : "IGST");
}

void print_object(const QObject* object, std::ostream* os)
{
    if (!object) {
        *os << "nullptr";
        return;
    }
    // Only a widget that still lives is read: a test may compare a pointer
    // to one already closed.
    const QWidgetList widgets = QApplication::allWidgets();
    // Only addresses are compared here; the object is not touched until it is found among the live
    // widgets. A QObject that is not a widget is never in this list, so it prints by address as
    // well.
    const bool alive =
        std::any_of(widgets.begin(), widgets.end(), [object](const QWidget* w) { return w == object; });
    if (alive)
        *os << object->metaObject()->className() << " \"" << object->objectName().toStdString() << '"';
    else
        *os << "object at " << static_cast<const void*>(object);
}

void print_field(const Field* field, std::ostream* os)
{
    if (field)
        PrintTo(*field, os);
    else
        *os << "no field";
}
