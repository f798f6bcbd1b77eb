#pragma once
#include "core/data/decimal.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <array>

// The garment sizes, in the one order every table, screen, reader and printed
// document uses: columns xs s m l xl xxl xxxl fs, captioned XS S M L XL XXL XXXL FS.
constexpr int SIZE_COUNT = 8;

// Pieces of each size, XS first, exactly.
using SizePieces = std::array<Decimal, SIZE_COUNT>;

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
