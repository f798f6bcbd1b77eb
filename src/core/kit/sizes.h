#pragma once
#include <QList>
#include <QString>
#include <QStringList>

class Row;

// The garment sizes, in the one order every table, screen, reader and printed
// document uses: columns xs s m l xl xxl xxxl fs, captioned XS S M L XL XXL XXXL FS.
constexpr int SIZE_COUNT = 8;

// "xs", "s", "m", "l", "xl", "xxl", "xxxl", "fs"
const QStringList& size_columns();
// "XS", "S", "M", "L", "XL", "XXL", "XXXL", "FS"
const QStringList& size_captions();
// The extra size columns some tables carry beside the eight: "xxxs", "xxs".
const QStringList& extra_size_columns();
// Their captions: "XXXS", "XXS".
const QStringList& extra_size_captions();
// The eight column names for a statement, each with the prefix:
// size_column_list("d.") -> "d.xs, d.s, d.m, d.l, d.xl, d.xxl, d.xxxl, d.fs".
QString size_column_list(const QString& prefix = {});

// One row of size quantities (XS first) and their total.
class SizeQty {
public:
    SizeQty() = default;
    // Up to eight values, XS first; the rest are 0.
    explicit SizeQty(const QList<double>& values);
    // The eight size columns of a query row read by name (an absent column reads 0).
    static SizeQty from_row(const Row& row);

    double at(int size) const;
    void set(int size, double qty);
    // The eight values, XS first.
    QList<double> values() const;
    // The sum of the eight.
    double total() const;
    // The eight values as plain number texts ("0" for none), XS first.
    QStringList texts() const;

    SizeQty& operator+=(const SizeQty& other);
    bool operator==(const SizeQty& other) const;

private:
    double qty_[SIZE_COUNT] = {};
};
