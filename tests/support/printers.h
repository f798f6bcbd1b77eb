#pragma once
// How a failing test prints what it compares. Every test gets this header
// (tests/CMakeLists.txt puts it before each test source): GoogleTest finds
// these by the types' own namespace, so a failure prints a figure as "12.5",
// a text as its characters, a box as its field (caption, column, text), a
// row as its columns and a widget by its class and object name, instead of
// their bytes or addresses.

#include <QObject>
#include <QString>

#include <gtest/gtest-printers.h>

#include <ostream>
#include <string>
#include <type_traits>

class Decimal;
class Field;
class QByteArray;
class QDate;
class QVariant;
class Row;
enum class TaxHeads;

void PrintTo(const QString& text, std::ostream* os);
void PrintTo(const QByteArray& bytes, std::ostream* os);
void PrintTo(const QVariant& value, std::ostream* os);
void PrintTo(const QDate& date, std::ostream* os);
void PrintTo(const Decimal& figure, std::ostream* os);
// Field "Qty" (po_det.qty) "12": the caption, the column it is stored in and the text the box shows.
void PrintTo(const Field& field, std::ostream* os);
// {tran_no "5", party "ACME"}: each column by name.
void PrintTo(const Row& row, std::ostream* os);

void PrintTo(TaxHeads heads, std::ostream* os);

// QLineEdit "txt_qty" (or a nullptr); what a focus check compares.
void print_object(const QObject* object, std::ostream* os);
void print_field(const Field* field, std::ostream* os);

template <class T>
    requires std::is_base_of_v<QObject, std::remove_cv_t<T>>
void PrintTo(T* object, std::ostream* os)
{
    print_object(object, os);
}

template <class T>
    requires std::is_same_v<std::remove_cv_t<T>, Field>
void PrintTo(T* field, std::ostream* os)
{
    print_field(field, os);
}

// A text compared with a literal prints the literal as text too (GoogleTest
// prints a C string compared with anything but a std::string as an address).
namespace testing::internal {

template <>
class FormatForComparison<const char*, QString> {
public:
    static std::string Format(const char* text) { return PrintToString(QString::fromUtf8(text)); }
};
template <>
class FormatForComparison<char*, QString> {
public:
    static std::string Format(const char* text) { return PrintToString(QString::fromUtf8(text)); }
};
template <>
class FormatForComparison<const char*, QVariant> {
public:
    static std::string Format(const char* text) { return PrintToString(QString::fromUtf8(text)); }
};
template <>
class FormatForComparison<char*, QVariant> {
public:
    static std::string Format(const char* text) { return PrintToString(QString::fromUtf8(text)); }
};

} // namespace testing::internal
