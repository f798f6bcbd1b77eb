#pragma once
#include <QList>
#include <QString>
#include <optional>

class QLineEdit;
class SizeRow;

// Quantities, rates and percentages that cannot be meant, refused before
// anything is stored. Each check reads its box with typed_number() and gives the
// refusal to show, naming the box, or nothing when the value may be stored.
struct Refusal {
    QString text;
    QString title;
    QLineEdit* box = nullptr;  // the box refused; it gets the focus
};

// A negative number in the box: "<what> cannot be negative" / "Invalid <what>".
std::optional<Refusal> refuse_negative(QLineEdit* box, const QString& what);
// A negative number in any of the boxes (the first such box is named): "<what>
// cannot be negative" / "Invalid <what>".
std::optional<Refusal> refuse_negative_any(const QList<QLineEdit*>& boxes, const QString& what);
// A negative number in any size box: "Qty cannot be negative" / "Invalid Qty".
std::optional<Refusal> refuse_negative_sizes(const SizeRow* sizes);
// A percentage outside 0 to 100: "<what> must be between 0 and 100" / "Invalid <what>".
std::optional<Refusal> refuse_outside_percent(QLineEdit* box, const QString& what);

// The first refusal of a list of checks, or nothing.
std::optional<Refusal> first_refusal(std::initializer_list<std::optional<Refusal>> checks);

// Shows the refusal (information icon) and puts the focus on its box; false
// when there is none, so a screen writes `if (refused(...)) return;`.
bool refused(const std::optional<Refusal>& refusal);
