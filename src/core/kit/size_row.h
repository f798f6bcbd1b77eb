#pragma once
#include <QList>
#include <QStringList>
#include <QWidget>

class QLineEdit;
class EnterChain;

// The eight size boxes XS S M L XL XXL XXXL FS, captions above them, and a
// read-only total box beside them that shows, as the user types, the sum of
// the boxes read with val() in plain number text ("0" when all are empty).
// Enter moves to the next box (Enter in FS leaves the focus there unless an
// EnterChain of the screen carries on), Up to the previous one (never before XS).
//
// The screen names the boxes: new SizeRow({"s1_0", ..., "s1_7"}, "tqty", this).
class SizeRow : public QWidget {
    Q_OBJECT
public:
    static constexpr int COUNT = 8;
    // "XS", "S", "M", "L", "XL", "XXL", "XXXL", "FS"
    static const QStringList CAPTIONS;

    // Names the eight boxes (XS first) and the total box, captioned "Tot Pc".
    SizeRow(const QStringList& box_names, const QString& total_name, QWidget* parent = nullptr);

    // The eight values read with val(), XS first.
    QList<double> values() const;
    // Writes up to eight values as plain number text, XS first.
    void set_values(const QList<double>& values);
    // Empties the eight boxes and the total box.
    void clear();
    // The sum of the eight values.
    double total() const;

    // Box i (0 = XS .. 7 = FS).
    QLineEdit* box(int i) const { return boxes_.value(i); }
    const QList<QLineEdit*>& boxes() const { return boxes_; }
    QLineEdit* total_box() const { return total_box_; }

signals:
    // A box changed (typed or set); the total box is up to date.
    void changed();

private:
    void update_total();

    QList<QLineEdit*> boxes_;
    QLineEdit* total_box_;
    EnterChain* keys_;
};
